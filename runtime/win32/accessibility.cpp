/*
 * Gives window controls accessible names and descriptions through the accessibility property
 * services, and announces results to screen readers. The constructor joins the thread to COM and
 * creates the services object; the setters and Announce use that object when it exists and return
 * false or skip that step otherwise. Announce marks the box as a polite live region, raises a UI
 * Automation notification where the system has that function, and then sends the live-region
 * event.
 */
#include "runtime/win32/accessibility.h"

#include <initguid.h>
#include <oleacc.h>

#include "runtime/win32/system_function.h"

namespace corvane::win32 {

namespace {

// UI Automation's live setting of an element, and the event its change
// raises (for older headers).
// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
DEFINE_GUID(kLiveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb);
constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED
constexpr int kPolite = 1;                     // LiveSetting: Polite

// UiaHostProviderFromHwnd and UiaRaiseNotificationEvent, looked up by name:
// Windows before 10 (1709), and Wine, lack the second.
using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
constexpr int kActionCompleted = 2;          // NotificationKind_ActionCompleted
constexpr int kImportantMostRecent = 3;      // NotificationProcessing_ImportantMostRecent

bool Notify(HWND box, const std::wstring& text) {
  // Both lookups run once per process because they are function statics; either may come back
  // null, and then no notification is raised.
  static const auto host = SystemFunction<HostProvider>(L"uiautomationcore.dll", "UiaHostProviderFromHwnd");
  static const auto raise = SystemFunction<RaiseNotification>(L"uiautomationcore.dll", "UiaRaiseNotificationEvent");
  IUnknown* provider = nullptr;
  bool raised = false;
  if (host && raise && SUCCEEDED(host(box, &provider)) && provider) {
    BSTR display = SysAllocString(text.c_str());
    BSTR activity = SysAllocString(L"corvane-result");
    // ImportantMostRecent lets a newer notification with the same activity string replace one
    // still queued.
    raised = SUCCEEDED(raise(provider, kActionCompleted, kImportantMostRecent, display, activity));
    SysFreeString(display);
    SysFreeString(activity);
    provider->Release();
  }
  return raised;
}

}  // namespace

Accessibility::Accessibility() {
  // SUCCEEDED also counts S_FALSE (COM already initialised on this thread), which still needs its
  // matching CoUninitialize, so the destructor balances both cases.
  com_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              reinterpret_cast<void**>(&services_))))
    services_ = nullptr;
}

Accessibility::~Accessibility() {
  if (services_) services_->Release();
  if (com_) CoUninitialize();
}

bool Accessibility::SetString(HWND control, const GUID& property, const std::wstring& text) {
  return services_ &&
         SUCCEEDED(services_->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, property, text.c_str()));
}

bool Accessibility::SetName(HWND control, const std::wstring& name) { return SetString(control, PROPID_ACC_NAME, name); }

bool Accessibility::SetDescription(HWND control, const std::wstring& description) {
  return SetString(control, PROPID_ACC_DESCRIPTION, description);
}

void Accessibility::Announce(HWND box, const std::wstring& text) {
  if (services_) {
    VARIANT live;
    VariantInit(&live);
    live.vt = VT_I4;
    live.lVal = kPolite;
    services_->SetHwndProp(box, OBJID_CLIENT, CHILDID_SELF, kLiveSettingProperty, live);
  }
  Notify(box, text);
  // This event is sent even when no notification was raised.
  NotifyWinEvent(kLiveRegionChanged, box, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace corvane::win32
