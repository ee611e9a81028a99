#pragma once
// What the open-file dialog is asked, the same on every system: the
// program's words for its title and filter, and where it starts.

#include <string_view>

#include "runtime/core/adapter.h"

namespace corvane {

// The dialog starts in the folder of the file chosen last (`previous`),
// where the user most likely finds the next; with none, where the system
// starts it.
FileQuestion OpenFileQuestion(std::u16string_view previous);

}  // namespace corvane
