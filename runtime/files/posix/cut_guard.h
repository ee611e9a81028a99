#pragma once
// Mapped windows of files that may be cut short while they are read.
// Touching a page past a mapped file's end raises SIGBUS, which would end
// the program. One handler for the whole process, installed with the first
// window and chained to the one before it, catches only a fault inside a
// window guarded here: it puts a page of zeros over the faulting page,
// marks the window cut and lets the digest go on, to be thrown away. Any
// other SIGBUS goes where it went before.

#include <cstddef>

namespace corvane::cut_guard {

// Guards the `length` bytes at `begin`: a handle for Cut and Release, or -1
// when every place is taken (the caller then reads the file instead).
int Guard(const void* begin, std::size_t length);
// Whether a fault was caught in the window of `handle`.
bool Cut(int handle);
// Stops guarding a window, before it is unmapped.
void Release(int handle);

}  // namespace corvane::cut_guard
