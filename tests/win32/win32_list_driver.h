#pragma once
// The list window scenarios' driver on the Win32 binding: the real list
// view, statics and buttons of the list window the program opened last.

#include <windows.h>

#include <cstdint>
#include <memory>

#include "runtime/win32/win32_adapter.h"
#include "tests/scenarios/list_driver.h"

namespace corvane::testing {

// The key a window receives for `key`, as both drivers send it.
inline WPARAM VirtualKey(Key key) {
  switch (key) {
    case Key::Enter: return VK_RETURN;
    case Key::Space: return VK_SPACE;
    case Key::Escape: return VK_ESCAPE;
    case Key::Help: return VK_F1;
  }
  return 0;
}

// Drives the list window `window` (an id of the adapter's) while it is open.
std::unique_ptr<ListDriver> MakeWin32ListDriver(win32::Win32Adapter& adapter, std::uint32_t window);

}  // namespace corvane::testing
