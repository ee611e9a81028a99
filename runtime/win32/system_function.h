#pragma once
// A function of a system library looked up by name, for what older Windows
// versions (and Wine) lack: null where the library or the function is
// missing. The library, loaded on first use, stays for the whole run.

#include <windows.h>

namespace corvane::win32 {

template <typename Function>
Function SystemFunction(const wchar_t* library, const char* name) {
  HMODULE loaded = GetModuleHandleW(library);
  if (!loaded) loaded = LoadLibraryW(library);
  return loaded ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(loaded, name))) : nullptr;
}

}  // namespace corvane::win32
