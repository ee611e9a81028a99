// Explorer's context menu for every file (a per-user verb under
// HKCU\Software\Classes\*\shell, no administrator needed; Windows 11 shows
// it under "显示更多选项") and a "Send to" shortcut, on the user's request.

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

#include "runtime/shell/integrations.h"

namespace corvane {

namespace {

constexpr wchar_t kAllFiles[] = L"Software\\Classes\\*";
constexpr wchar_t kShell[] = L"Software\\Classes\\*\\shell";
constexpr wchar_t kVerb[] = L"Software\\Classes\\*\\shell\\Corvane";
constexpr wchar_t kCommand[] = L"Software\\Classes\\*\\shell\\Corvane\\command";
constexpr wchar_t kVerbName[] = L"用 Corvane 计算 MD5";
constexpr wchar_t kShortcutName[] = L"Corvane（计算 MD5）.lnk";

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

std::wstring ReadString(HKEY root, const wchar_t* key, const wchar_t* value) {
  wchar_t data[2048];
  DWORD size = sizeof data;
  if (RegGetValueW(root, key, value, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS) return {};
  return data;
}

bool WriteString(const wchar_t* key, const wchar_t* value, const std::wstring& data) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
    return false;
  const LONG status = RegSetValueExW(opened, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                     static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(opened);
  return status == ERROR_SUCCESS;
}

// A key the verb needed, deleted once nothing else is in it.
void DeleteIfEmpty(const wchar_t* key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return;
  DWORD subkeys = 0, values = 0;
  const bool empty = RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                                      nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                     subkeys == 0 && values == 0;
  RegCloseKey(opened);
  if (empty) RegDeleteKeyW(HKEY_CURRENT_USER, key);
}

// COM for the shell's objects, for as long as one is used.
class Com {
 public:
  Com() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~Com() {
    if (initialized_) CoUninitialize();
  }

 private:
  bool initialized_;
};

// Hands a new shell link and its file to `use`; false when the shell makes
// none, else what `use` says.
template <typename Use>
bool WithShellLink(Use use) {
  const Com com;
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return false;
  IPersistFile* file = nullptr;
  bool done = false;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    done = use(*link, *file);
    file->Release();
  }
  link->Release();
  return done;
}

// The user's "Send to" folder; made only when a shortcut is to go in it.
std::wstring SendToFolder(bool create) {
  PWSTR folder = nullptr;
  std::wstring path;
  const DWORD flags = create ? static_cast<DWORD>(KF_FLAG_CREATE) : static_cast<DWORD>(KF_FLAG_DEFAULT);
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_SendTo, flags, nullptr, &folder))) path = folder;
  CoTaskMemFree(folder);
  return path;
}

class WindowsIntegrations final : public Integrations {
 public:
  explicit WindowsIntegrations(std::wstring program) : program_(std::move(program)) {}

  std::size_t count() const override { return 2; }

  std::string Name(std::size_t offer) const override {
    return offer == kExplorerMenu ? "资源管理器右键菜单" : "“发送到”菜单";
  }

  Presence State(std::size_t offer) const override {
    return offer == kExplorerMenu ? VerbState() : ShortcutState();
  }

  bool Add(std::size_t offer) override {
    const bool added = offer == kExplorerMenu ? AddVerb() : AddShortcut();
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return added;
  }

  bool Remove(std::size_t offer) override {
    bool removed = true;
    if (offer == kExplorerMenu) {
      const LONG status = RegDeleteTreeW(HKEY_CURRENT_USER, kVerb);
      removed = status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
      for (const wchar_t* parent : {kShell, kAllFiles}) DeleteIfEmpty(parent);
    } else {
      const std::wstring shortcut = ShortcutPath();
      removed = !shortcut.empty() && (DeleteFileW(shortcut.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND);
    }
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return removed;
  }

 private:
  static constexpr std::size_t kExplorerMenu = 0;

  std::wstring Command() const { return Quoted(program_) + L" \"%1\""; }

  Presence VerbState() const {
    const std::wstring command = ReadString(HKEY_CURRENT_USER, kCommand, nullptr);
    if (command.empty()) return Presence::Absent;
    return _wcsicmp(command.c_str(), Command().c_str()) == 0 ? Presence::Here : Presence::Elsewhere;
  }

  bool AddVerb() const {
    return WriteString(kVerb, nullptr, kVerbName) && WriteString(kVerb, L"Icon", Quoted(program_) + L",0") &&
           WriteString(kCommand, nullptr, Command());
  }

  static std::wstring ShortcutPath(bool create = false) {
    const std::wstring folder = SendToFolder(create);
    return folder.empty() ? folder : folder + L"\\" + kShortcutName;
  }

  Presence ShortcutState() const {
    const std::wstring shortcut = ShortcutPath();
    if (shortcut.empty() || GetFileAttributesW(shortcut.c_str()) == INVALID_FILE_ATTRIBUTES) return Presence::Absent;
    wchar_t target[MAX_PATH] = L"";
    WithShellLink([&](IShellLinkW& link, IPersistFile& file) {
      return SUCCEEDED(file.Load(shortcut.c_str(), STGM_READ)) && SUCCEEDED(link.GetPath(target, MAX_PATH, nullptr, 0));
    });
    return _wcsicmp(target, program_.c_str()) == 0 ? Presence::Here : Presence::Elsewhere;
  }

  bool AddShortcut() const {
    const std::wstring shortcut = ShortcutPath(true);
    if (shortcut.empty()) return false;
    return WithShellLink([&](IShellLinkW& link, IPersistFile& file) {
      link.SetPath(program_.c_str());
      link.SetDescription(kVerbName);
      link.SetIconLocation(program_.c_str(), 0);
      return SUCCEEDED(file.Save(shortcut.c_str(), TRUE));
    });
  }

  std::wstring program_;
};

}  // namespace

std::unique_ptr<Integrations> SystemIntegrations(const std::filesystem::path& program) {
  return std::make_unique<WindowsIntegrations>(program.native());
}

}  // namespace corvane
