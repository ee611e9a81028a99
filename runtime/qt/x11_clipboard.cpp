#include "runtime/qt/x11_clipboard.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/text/unicode.h"

namespace corvane::qt {

namespace {

using Clock = std::chrono::steady_clock;
// An owner that does not answer within this is given up: a paste is not
// worth a frozen window.
constexpr auto kWait = std::chrono::milliseconds(250);

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

class Connection {
 public:
  Connection() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, 0, nullptr);
  }
  ~Connection() { xcb_disconnect(c_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool ok() const { return window_ != 0; }

  xcb_atom_t Atom(std::string_view name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  // The selection converted to `target`: its bytes and their type.
  std::optional<std::pair<xcb_atom_t, std::string>> Convert(xcb_atom_t selection, xcb_atom_t target,
                                                            Clock::time_point deadline) {
    const xcb_atom_t property = Atom("CORVANE_SELECTION");
    xcb_convert_selection(c_, window_, selection, target, property, XCB_CURRENT_TIME);
    xcb_flush(c_);
    if (!AwaitNotify(deadline)) return std::nullopt;
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c_, xcb_get_property(c_, 1, window_, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 28),
                               nullptr),
        &std::free);
    if (!reply || reply->type == XCB_ATOM_NONE) return std::nullopt;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::pair(reply->type, std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))));
  }

 private:
  // The owner's answer: the property holds the conversion, or none does.
  bool AwaitNotify(Clock::time_point deadline) {
    while (true) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
        const bool notify = (event->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
        const bool converted = notify && reinterpret_cast<xcb_selection_notify_event_t*>(event)->property != XCB_NONE;
        std::free(event);
        if (notify) return converted;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 || xcb_connection_has_error(c_)) return false;
      pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(left));
    }
  }

  xcb_connection_t* c_;
  xcb_window_t window_ = 0;
};

std::u16string FromLatin1(std::string_view bytes) { return std::u16string(bytes.begin(), bytes.end()); }

}  // namespace

std::optional<std::u16string> X11SelectionText(bool primary) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  Connection x;
  if (!x.ok()) return std::nullopt;
  const Clock::time_point deadline = Clock::now() + kWait;
  const xcb_atom_t selection = primary ? xcb_atom_t{XCB_ATOM_PRIMARY} : x.Atom("CLIPBOARD");
  const auto targets = x.Convert(selection, x.Atom("TARGETS"), deadline);
  if (!targets || targets->first != XCB_ATOM_ATOM) return std::nullopt;
  std::vector<xcb_atom_t> offered(targets->second.size() / sizeof(xcb_atom_t));
  std::memcpy(offered.data(), targets->second.data(), offered.size() * sizeof(xcb_atom_t));
  // The best text the owner offers: UTF-8 by its name, then Latin-1.
  const struct {
    xcb_atom_t target;
    bool utf8;
  } preferred[] = {
      {x.Atom("text/plain;charset=utf-8"), true},
      {x.Atom("UTF8_STRING"), true},
      {x.Atom("text/plain"), true},
      {XCB_ATOM_STRING, false},
  };
  for (const auto& want : preferred) {
    if (std::find(offered.begin(), offered.end(), want.target) == offered.end()) continue;
    const auto text = x.Convert(selection, want.target, deadline);
    // A large text comes in increments (INCR), which Qt reads well enough.
    if (!text || text->first == x.Atom("INCR")) return std::nullopt;
    return want.utf8 ? unicode::Utf8ToUtf16(text->second) : FromLatin1(text->second);
  }
  return std::nullopt;
}

}  // namespace corvane::qt
