#include "runtime/win32/visual_styles.h"

#include <commctrl.h>

namespace corvane::win32 {

namespace {

// Manifests the system ships that depend on common controls 6: Windows'
// shell32 has one (resource 124), Wine's uxtheme another (resource 1).
struct Source {
  const wchar_t* module;
  int resource;
};
constexpr Source kSources[] = {{L"shell32.dll", 124}, {L"uxtheme.dll", 1}};

HANDLE ContextFrom(const Source& source) {
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  ACTCTXW context{};
  context.cbSize = sizeof context;
  context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_ASSEMBLY_DIRECTORY_VALID;
  context.lpSource = source.module;
  context.lpAssemblyDirectory = system;
  context.lpResourceName = MAKEINTRESOURCEW(source.resource);
  return CreateActCtxW(&context);
}

// Only common controls 6 know a cue banner: the proof they are the ones used.
bool CueBannersWork() {
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  const bool works = edit && SendMessageW(edit, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(L"?")) == TRUE;
  if (edit) DestroyWindow(edit);
  return works;
}

}  // namespace

VisualStyles::VisualStyles() {
  for (const Source& source : kSources) {
    const HANDLE context = ContextFrom(source);
    if (context == INVALID_HANDLE_VALUE) continue;
    ULONG_PTR cookie = 0;
    if (ActivateActCtx(context, &cookie)) {
      const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
      InitCommonControlsEx(&classes);
      if (CueBannersWork()) {
        context_ = context, cookie_ = cookie, active_ = true;
        return;
      }
      DeactivateActCtx(0, cookie);
    }
    ReleaseActCtx(context);
  }
}

VisualStyles::~VisualStyles() {
  if (!active_) return;
  DeactivateActCtx(0, cookie_);
  ReleaseActCtx(context_);
}

}  // namespace corvane::win32
