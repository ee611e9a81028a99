// Where a listed name leads, under both systems' rules on any system: into
// the list's folder, outside it (checked, but marked), or nowhere (refused,
// with the reason, before anything is opened).

#include "runtime/check/listed_path.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Short aliases, so each case row reads: rules, folder, listed name, expected path.
constexpr PathRules kPosix = PathRules::Posix;
constexpr PathRules kWindows = PathRules::Windows;

// One case: under rules, listed resolved against folder should give path, the outside mark, and
// relative, the name relative to the folder. Both tables give every case a path, so none of them
// is a refusal.
struct Case {
  PathRules rules;
  std::string folder;
  std::string listed;
  std::string path;  // empty: refused
  bool outside = false;
  // Defaults to empty, so the outside cases need not give it; there resolved.relative must be
  // empty too.
  std::string relative = {};
};

TEST(ResolveListed, NamesResolveAgainstTheListsFolder) {
  // Names are normalised before joining. Empty and "." parts drop out, ".." takes back one part,
  // and by default a backslash is a separator even under Posix rules. For example,
  // "sub//./b/../a.iso" becomes sub, b, then back to sub, giving "/data/lists/sub/a.iso" with
  // relative "sub/a.iso". Relative always uses '/'.
  const Case cases[] = {
      {kPosix, "/data/lists", "a.iso", "/data/lists/a.iso", false, "a.iso"},
      {kPosix, "/data/lists", "./sub/a.iso", "/data/lists/sub/a.iso", false, "sub/a.iso"},
      {kPosix, "/data/lists", "sub//./b/../a.iso", "/data/lists/sub/a.iso", false, "sub/a.iso"},
      {kPosix, "/data/lists", "sub\\a.iso", "/data/lists/sub/a.iso", false, "sub/a.iso"},  // made on Windows
      {kPosix, "/data/lists", ".\\sub\\a.iso", "/data/lists/sub/a.iso", false, "sub/a.iso"},
      {kPosix, "/data/lists", "my file 计算.txt", "/data/lists/my file 计算.txt", false, "my file 计算.txt"},
      {kPosix, "/data/lists", "../lists/a.iso", "/data/lists/a.iso", false, "a.iso"},  // back where it was
      {kPosix, "/data/lists", "/data/lists/a.iso", "/data/lists/a.iso", false, "a.iso"},
      {kPosix, "/", "a.iso", "/a.iso", false, "a.iso"},
      // A name that may be a Windows one is a file's name on Linux.
      {kPosix, "/data", "C:file", "/data/C:file", false, "C:file"},
      {kPosix, "/data", "name:stream", "/data/name:stream", false, "name:stream"},
      {kPosix, "/data", "CON.txt", "/data/CON.txt", false, "CON.txt"},
      {kWindows, "C:\\data\\lists", "a.iso", "C:\\data\\lists\\a.iso", false, "a.iso"},
      {kWindows, "C:\\data\\lists", "sub/a.iso", "C:\\data\\lists\\sub\\a.iso", false, "sub/a.iso"},
      {kWindows, "C:\\data\\lists", ".\\Sub\\A.iso", "C:\\data\\lists\\Sub\\A.iso", false, "Sub/A.iso"},
      {kWindows, "C:\\data\\lists", "c:\\DATA\\lists\\a.iso", "c:\\DATA\\lists\\a.iso", false, "a.iso"},
      {kWindows, "\\\\server\\share\\lists", "a.iso", "\\\\server\\share\\lists\\a.iso", false, "a.iso"},
      {kWindows, "\\\\?\\C:\\data", "a.iso", "\\\\?\\C:\\data\\a.iso", false, "a.iso"},
  };
  for (const Case& c : cases) {
    const ListedPath resolved = ResolveListed(c.folder, c.listed, c.rules);
    // Asserted, so a refused case stops the loop before its empty path and relative are compared.
    ASSERT_FALSE(resolved.refused) << c.listed;
    EXPECT_EQ(resolved.path, c.path) << c.listed;
    EXPECT_EQ(resolved.outside, c.outside) << c.listed;
    EXPECT_EQ(resolved.relative, c.relative) << c.listed;
  }
}

// Absolute names and names that leave the folder are checked, but marked.
TEST(ResolveListed, ANameOutsideTheFolderIsMarked) {
  // Outside means not under the folder part by part. "/data/listsX/a" shares the text
  // "/data/lists" but not a whole part, so it is marked. Posix rules collapse a leading "//" to
  // "/", and a Windows name starting with a single backslash takes the folder's drive.
  const Case cases[] = {
      {kPosix, "/data/lists", "../a.iso", "/data/a.iso", true},
      {kPosix, "/data/lists", "sub/../../a.iso", "/data/a.iso", true},
      {kPosix, "/data/lists", "../../../../../etc/passwd", "/etc/passwd", true},
      {kPosix, "/data/lists", "/etc/passwd", "/etc/passwd", true},
      {kPosix, "/data/lists", "\\etc\\passwd", "/etc/passwd", true},
      {kPosix, "/data/lists", "/data/listsX/a", "/data/listsX/a", true},
      {kPosix, "/data/lists", "//server/share/a", "/server/share/a", true},  // only a local path on Linux
      {kWindows, "C:\\data\\lists", "..\\a.iso", "C:\\data\\a.iso", true},
      {kWindows, "C:\\data\\lists", "D:\\data\\lists\\a.iso", "D:\\data\\lists\\a.iso", true},
      {kWindows, "C:\\data\\lists", "C:\\Windows\\win.ini", "C:\\Windows\\win.ini", true},
      {kWindows, "C:\\data\\lists", "\\Windows\\win.ini", "C:\\Windows\\win.ini", true},  // the folder's drive
      {kWindows, "\\\\server\\share\\lists", "..\\..\\..\\other\\a", "\\\\server\\share\\other\\a", true},
  };
  for (const Case& c : cases) {
    const ListedPath resolved = ResolveListed(c.folder, c.listed, c.rules);
    ASSERT_FALSE(resolved.refused) << c.listed;
    EXPECT_EQ(resolved.path, c.path) << c.listed;
    EXPECT_TRUE(resolved.outside) << c.listed;
    EXPECT_EQ(resolved.relative, "") << c.listed;
  }
}

TEST(ResolveListed, WhatWouldReachBeyondTheDiskIsRefusedOnWindows) {
  const struct {
    std::string listed;
    Refusal refusal;
  } cases[] = {
      {"\\\\server\\share\\a.iso", Refusal::NetworkPath},
      {"//server/share/a.iso", Refusal::NetworkPath},
      {"\\/server\\share", Refusal::NetworkPath},
      {"\\\\attacker.example\\x", Refusal::NetworkPath},
      {"\\\\.\\PhysicalDrive0", Refusal::DevicePath},
      {"\\\\.\\C:", Refusal::DevicePath},
      {"\\\\?\\C:\\data\\a.iso", Refusal::DevicePath},
      {"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\a", Refusal::DevicePath},
      {"\\\\?\\UNC\\server\\share\\a", Refusal::DevicePath},
      {"//./pipe/name", Refusal::DevicePath},
      {"\\??\\C:\\a", Refusal::DevicePath},
      {"C:a.iso", Refusal::DriveRelative},
      {"d:", Refusal::DriveRelative},
      {"a.iso:Zone.Identifier", Refusal::AlternateStream},
      {"sub\\a.iso::$DATA", Refusal::AlternateStream},
      {"C:\\data\\a.iso:hidden", Refusal::AlternateStream},
      {"CON", Refusal::DeviceName},
      {"nul.txt", Refusal::DeviceName},
      {"sub\\COM1.log", Refusal::DeviceName},
      {"lpt9", Refusal::DeviceName},
      {"AUX .tar.gz", Refusal::DeviceName},
      {"CONOUT$", Refusal::DeviceName},
      {"COM\xC2\xB9", Refusal::DeviceName},
      {"", Refusal::Empty},
      {std::string("a\0b", 3), Refusal::BadName},
  };
  // Each name is resolved against C:\data\lists under Windows rules and must give its own reason
  // with an empty path. Device names are refused with an extension ("nul.txt"), in any case
  // ("lpt9"), with a blank before the dot ("AUX .tar.gz") or inside a subfolder.
  for (const auto& c : cases) {
    const ListedPath resolved = ResolveListed("C:\\data\\lists", c.listed, kWindows);
    EXPECT_EQ(resolved.refused, c.refusal) << c.listed;
    EXPECT_EQ(resolved.path, "") << c.listed << ": a refused name leads nowhere";
  }
  // Names that only look like devices are files.
  for (const std::string name : {"console.txt", "COM10", "com0", "LPT", "nul_.txt", "CONIN"})
    EXPECT_FALSE(ResolveListed("C:\\data", name, kWindows).refused) << name;
  // Empty names and names holding NUL are refused under Posix rules as well, where no drive or
  // device rule applies.
  EXPECT_EQ(ResolveListed("/data", "", kPosix).refused, Refusal::Empty);
  EXPECT_EQ(ResolveListed("/data", std::string("a\0b", 3), kPosix).refused, Refusal::BadName);
}

// A file listed twice in two spellings is one file: the same key.
TEST(ResolveListed, OneFileHasOneKeyHoweverItIsSpelt) {
  const struct {
    PathRules rules;
    std::string folder, a, b;
    bool same;
  } cases[] = {
      {kPosix, "/d", "a.iso", "./a.iso", true},
      {kPosix, "/d", "sub/a.iso", "sub\\a.iso", true},
      {kPosix, "/d", "a.iso", "/d/a.iso", true},
      {kPosix, "/d", "a.iso", "A.iso", false},
      {kWindows, "C:\\d", "a.iso", "A.ISO", true},
      {kWindows, "C:\\d", "sub/a.iso", "SUB\\a.iso", true},
      {kWindows, "C:\\d", "a.iso", "c:\\D\\a.iso", true},
      {kWindows, "C:\\d", "a.iso", "b.iso", false},
  };
  for (const auto& c : cases) {
    // key follows the rules' notion of sameness. Windows keys fold case and separators, so "a.iso"
    // and "c:\D\a.iso" agree. Posix keys keep case, so "a.iso" and "A.iso" are two files.
    const std::string a = ResolveListed(c.folder, c.a, c.rules).key, b = ResolveListed(c.folder, c.b, c.rules).key;
    EXPECT_EQ(a == b, c.same) << c.a << " / " << c.b;
  }
}

// On Linux a name may hold a backslash: asked so, it is one name.
TEST(ResolveListed, ABackslashCanBePartOfAPosixName) {
  // The fourth argument, false, keeps a backslash inside a Posix name, so "..\x" stays one name
  // within /d rather than leaving it. Windows rules ignore the argument.
  const ListedPath literal = ResolveListed("/d", "a\\b", kPosix, false);
  EXPECT_EQ(literal.path, "/d/a\\b");
  EXPECT_EQ(literal.relative, "a\\b");
  EXPECT_FALSE(literal.outside);
  EXPECT_EQ(ResolveListed("/d", "..\\x", kPosix, false).path, "/d/..\\x");
  EXPECT_EQ(ResolveListed("C:\\d", "a\\b", kWindows, false).path, "C:\\d\\a\\b") << "always a separator on Windows";
}

}  // namespace
}  // namespace corvane
