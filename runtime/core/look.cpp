#include "runtime/core/look.h"

#include <algorithm>
#include <cmath>

#include "runtime/words/messages.h"

namespace corvane::look {

namespace {

double Linear(std::uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t bgr) {
  return 0.2126 * Linear(bgr & 0xFF) + 0.7152 * Linear((bgr >> 8) & 0xFF) + 0.0722 * Linear((bgr >> 16) & 0xFF);
}

// An arc of a circle, as a stroke of short lines.
std::vector<Point> Arc(Point centre, double radius, double from_degrees, double to_degrees) {
  std::vector<Point> points;
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    const double angle = (from_degrees + (to_degrees - from_degrees) * i / kSteps) * 3.14159265358979 / 180;
    points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return points;
}

bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || c >= 0x20000;
}

// Punctuation that never starts a line, and that never ends one.
constexpr std::u16string_view kNoLineStart = u"，。、；：？！）」』”’》〉】,.;:?!)]}…%";
constexpr std::u16string_view kNoLineEnd = u"（「『“‘《〈【([{";

// One character of a UTF-16 text: where it starts and how many units it takes.
struct Unit {
  char32_t c;
  std::size_t size;
};

Unit UnitAt(std::u16string_view text, std::size_t i) {
  const char16_t high = text[i];
  if (high >= 0xD800 && high <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
    return {0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), 2};
  return {high, 1};
}

// Whether a line may end before `i` (and the next begin there).
bool BreaksBefore(std::u16string_view text, std::size_t i) {
  if (i == 0 || i >= text.size() || (text[i] >= 0xDC00 && text[i] <= 0xDFFF)) return false;
  const char16_t before = text[i - 1], here = text[i];
  if (here == u' ') return false;
  if (before == u' ') return true;
  if (kNoLineStart.find(here) != std::u16string_view::npos || kNoLineEnd.find(before) != std::u16string_view::npos)
    return false;
  if (before == u'/' || before == u'\\' || before == u'-') return true;
  const bool wide_before = IsWide(before >= 0xDC00 && before <= 0xDFFF && i >= 2 ? UnitAt(text, i - 2).c : before);
  return wide_before || IsWide(UnitAt(text, i).c);
}

void WrapLine(std::u16string_view line, int columns, std::u16string& out) {
  std::size_t start = 0;  // of the line being filled
  while (true) {
    int width = 0;
    std::size_t i = start, cut = std::u16string_view::npos;
    for (; i < line.size(); i += UnitAt(line, i).size) {
      if (i > start && BreaksBefore(line, i)) cut = i;
      const Unit unit = UnitAt(line, i);
      const int w = IsWide(unit.c) ? 2 : 1;
      if (width + w > columns && i > start) break;
      width += w;
    }
    if (i >= line.size()) {
      out.append(line.substr(start));
      return;
    }
    if (cut == std::u16string_view::npos || cut <= start) cut = i;  // no place to break: where it is full
    std::size_t end = cut, next = cut;
    while (end > start && line[end - 1] == u' ') --end;
    while (next < line.size() && line[next] == u' ') ++next;
    out.append(line.substr(start, end - start));
    if (next >= line.size()) return;  // only spaces were left
    out += u'\n';
    start = next;
  }
}

}  // namespace

int MarkSide(double em) { return static_cast<int>(std::lround(em * 7 / 6)); }

std::u16string Wrapped(std::u16string_view text, int columns) {
  std::u16string out;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(u'\n', start);
    WrapLine(text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start), columns,
             out);
    if (end == std::u16string_view::npos) return out;
    out += u'\n';
    start = end + 1;
  }
}

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<Figure> FigureOf(Mark mark) {
  switch (mark) {
    case Mark::None: return std::nullopt;
    case Mark::Match: return Figure{kMatch, 0.14, {{{0.15, 0.55}, {0.4, 0.8}, {0.88, 0.22}}}, {}};
    case Mark::Mismatch:
      return Figure{kMismatch, 0.14, {{{0.2, 0.2}, {0.8, 0.8}}, {{0.8, 0.2}, {0.2, 0.8}}}, {}};
    case Mark::Unknown: {
      // A question mark: a hook that ends in a stroke down, and a dot.
      std::vector<Point> hook = Arc({0.5, 0.33}, 0.2, 200, 400);
      hook.push_back({0.5, 0.62});
      return Figure{kUnknown, 0.13, {hook}, {{0.5, 0.84}}};
    }
    case Mark::Stale: {
      // A clock: its face and two hands; the digest is from before.
      return Figure{kStale, 0.1, {Arc({0.5, 0.5}, 0.38, 0, 360), {{0.5, 0.28}, {0.5, 0.5}, {0.68, 0.6}}}, {}};
    }
  }
  return std::nullopt;
}

Figure WarningFigure() {
  return Figure{kUnknown, 0.1, {{{0.5, 0.1}, {0.92, 0.88}, {0.08, 0.88}, {0.5, 0.1}}, {{0.5, 0.38}, {0.5, 0.62}}},
                {{0.5, 0.76}}};
}

const char* WordsOf(Mark mark) {
  switch (mark) {
    case Mark::Match: return messages::kMarkMatch;
    case Mark::Mismatch: return messages::kMarkMismatch;
    case Mark::Unknown: return messages::kMarkUnknown;
    case Mark::Stale: return messages::kMarkStale;
    case Mark::None: break;
  }
  return "";
}

}  // namespace corvane::look
