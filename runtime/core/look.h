#pragma once
// How the result box looks, the same on every system: the colours of its
// texts and marks, each readable against the box's own white at 4.5:1 or
// more (WCAG AA), and the marks as figures of lines in a unit square, which
// a binding draws at whatever size the window has.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/adapter.h"

namespace corvane::look {

// Colours are 0xBBGGRR, red in the low byte, as the form writes them.
inline constexpr std::uint32_t kText = 0x000000;      // a digest on the box's white
inline constexpr std::uint32_t kHint = 0x6B6B6B;      // the hint of an empty box
inline constexpr std::uint32_t kStale = 0x6B6B6B;     // a digest whose input has changed
inline constexpr std::uint32_t kMatch = 0x007A00;     // green
inline constexpr std::uint32_t kMismatch = 0x0000CC;  // red
inline constexpr std::uint32_t kUnknown = 0x0059B3;   // orange: a ? and the warning sign

// WCAG 2's contrast ratio of two colours: from 1 (alike) to 21.
double ContrastRatio(std::uint32_t a, std::uint32_t b);

struct Point {
  double x, y;  // 0..1, from the top left
};

// A mark as lines: strokes of `width` (in the square's units), round at
// their ends, and dots: filled circles a little wider than a stroke, so
// that they read as dots beside it.
struct Figure {
  std::uint32_t colour;
  double width;
  std::vector<std::vector<Point>> strokes;
  std::vector<Point> dots;
  double dot_radius() const { return width * 0.6; }
};

// A mark's side beside text of a font `em` pixels high (its size in
// pixels): a little taller than the text, so that it reads beside it at
// every size. 14 pixels beside the form's 12-pixel font.
int MarkSide(double em);
// The space between a mark and the box's edge.
inline int MarkGap(int side) { return (side + 3) / 7; }

// A tooltip's lines are at most this many columns wide, a Chinese
// character taking two: a readable measure, whatever the screen.
inline constexpr int kTooltipColumns = 72;

// `text` with each of its lines broken into lines of at most `columns`:
// after a space (which the break takes), beside a Chinese character (not
// before closing punctuation, not after opening), after a path separator
// or a hyphen; a word longer than a line (a digest) is cut where it is full.
std::u16string Wrapped(std::u16string_view text, int columns = kTooltipColumns);

// The mark beside a digest; nullopt for none.
std::optional<Figure> FigureOf(Mark mark);
// What the mark says (UTF-8); empty for none.
const char* WordsOf(Mark mark);
// The sign before a digest of another file than the input box shows.
Figure WarningFigure();

}  // namespace corvane::look
