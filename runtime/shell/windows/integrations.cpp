// Explorer's context menu for every file (a per-user verb under
// HKCU\Software\Classes\*\shell, no administrator needed; Windows 11 shows
// it under "显示更多选项") and a "Send to" shortcut, on the user's request.

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <iterator>
#include <string>
#include <vector>

#include "runtime/shell/integrations.h"

namespace corvane {

namespace {

constexpr wchar_t kAllFiles[] = L"Software\\Classes\\*";
constexpr wchar_t kShell[] = L"Software\\Classes\\*\\shell";
constexpr wchar_t kVerb[] = L"Software\\Classes\\*\\shell\\Corvane";
constexpr wchar_t kCommand[] = L"Software\\Classes\\*\\shell\\Corvane\\command";
// The keys above the verb that adding it had to make, named in the verb's own
// key: a later run removes those and no other (Windows often has `*` and
// `*\shell` already, empty or holding other programs' verbs; `Software\Classes`
// is always there and never removed).
constexpr wchar_t kMadeKeys[] = L"CorvaneMadeKeys";
constexpr const wchar_t* kParents[] = {kAllFiles, kShell};
constexpr wchar_t kVerbName[] = L"用 Corvane 计算 MD5";
constexpr wchar_t kShortcutName[] = L"Corvane（计算 MD5）.lnk";

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

std::wstring ReadString(HKEY root, const wchar_t* key, const wchar_t* value) {
  wchar_t data[2048];
  DWORD size = sizeof data;
  if (RegGetValueW(root, key, value, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS) return {};
  return data;
}

bool WriteValue(const wchar_t* key, const wchar_t* value, DWORD type, const std::wstring& data) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
    return false;
  const LONG status = RegSetValueExW(opened, value, 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                                     static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(opened);
  return status == ERROR_SUCCESS;
}

bool WriteString(const wchar_t* key, const wchar_t* value, const std::wstring& data) {
  return WriteValue(key, value, REG_SZ, data);
}

// Opens `key`, making it where it is missing; `made` says which.
bool MakeKey(const wchar_t* key, bool& made) {
  HKEY opened = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_READ, nullptr, &opened, &disposition) != ERROR_SUCCESS)
    return false;
  RegCloseKey(opened);
  made = disposition == REG_CREATED_NEW_KEY;
  return true;
}

// The names in a list of strings (REG_MULTI_SZ); none when it is missing.
std::vector<std::wstring> ReadNames(const wchar_t* key, const wchar_t* value) {
  wchar_t data[512];
  DWORD size = sizeof data - 2 * sizeof(wchar_t);
  if (RegGetValueW(HKEY_CURRENT_USER, key, value, RRF_RT_REG_MULTI_SZ, nullptr, data, &size) != ERROR_SUCCESS) return {};
  data[size / sizeof(wchar_t)] = data[size / sizeof(wchar_t) + 1] = L'\0';
  std::vector<std::wstring> names;
  for (const wchar_t* name = data; *name; name += wcslen(name) + 1) names.emplace_back(name);
  return names;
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

  Offer What(std::size_t offer) const override { return offer == kExplorerMenu ? Offer::ExplorerMenu : Offer::SendTo; }

  // E for Explorer, T for "Send to".
  char AccessKey(std::size_t offer) const override { return offer == kExplorerMenu ? 'E' : 'T'; }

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
      removed = RemoveVerb();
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
    std::wstring made;  // a list of strings, each ended by a zero
    bool ok = true;
    for (const wchar_t* parent : kParents) {
      bool new_key = false;
      ok = ok && MakeKey(parent, new_key);
      if (new_key) made.append(parent).push_back(L'\0');
    }
    ok = ok && WriteString(kVerb, nullptr, kVerbName) && WriteString(kVerb, L"Icon", Quoted(program_) + L",0") &&
         WriteString(kCommand, nullptr, Command());
    // Adding again keeps the first record: the keys made then are still ours.
    if (!made.empty()) ok = WriteValue(kVerb, kMadeKeys, REG_MULTI_SZ, made) && ok;
    if (!ok) RemoveVerb();  // nothing half-made stays
    return ok;
  }

  // The verb, and of the keys above it those its adding made, once empty.
  static bool RemoveVerb() {
    const std::vector<std::wstring> made = ReadNames(kVerb, kMadeKeys);
    const LONG status = RegDeleteTreeW(HKEY_CURRENT_USER, kVerb);
    // Deepest first; a name that is not one of the verb's parents is no key of ours.
    for (auto parent = std::rbegin(kParents); parent != std::rend(kParents); ++parent)
      for (const std::wstring& name : made)
        if (_wcsicmp(name.c_str(), *parent) == 0) DeleteIfEmpty(*parent);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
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
