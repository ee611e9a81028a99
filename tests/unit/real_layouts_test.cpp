// Checksums as publishers and tools print them: each layout, as found in a
// download folder or in a tool's output, gives a verdict, or says why not.
// Every file here holds "abc"; every list and output gives its digests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/check/checksum_lookup.h"
#include "runtime/check/expectation.h"
#include "runtime/check/verdict.h"
#include "runtime/core/read_beside.h"
#include "runtime/hash/hasher.h"
#include "runtime/text/unicode.h"
#include "runtime/words/check_words.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

std::string Hex(Algorithm algorithm) { return HexDigest(algorithm, "abc"); }
const std::string kMd5 = Hex(Algorithm::Md5), kSha1 = Hex(Algorithm::Sha1), kSha256 = Hex(Algorithm::Sha256),
                  kSha384 = Hex(Algorithm::Sha384), kSha512 = Hex(Algorithm::Sha512);
// Digests of other files, and of algorithms Corvane does not compute, of the lengths of its own.
const std::string kOther32 = HexDigest(Algorithm::Md5, "other"), kOther40 = HexDigest(Algorithm::Sha1, "other"),
                  kOther64 = HexDigest(Algorithm::Sha256, "other"), kOther128 = HexDigest(Algorithm::Sha512, "other");

std::string Upper(std::string text) {
  for (char& c : text) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return text;
}

// gpg's groups: `size` digits each, `per_line` a line, later lines indented.
std::string Groups(const std::string& hex, std::size_t size, std::size_t per_line = 99, std::size_t indent = 0,
                   const std::string& separator = " ") {
  std::string out;
  for (std::size_t i = 0, n = 0; i < hex.size(); i += size, ++n) {
    if (n && n % per_line == 0) {
      out += "\n" + std::string(indent, ' ');
    } else if (n) {
      out += separator;
    }
    out += hex.substr(i, size);
  }
  return out;
}

// gpg's MD5: pairs of digits, two spaces between the halves.
std::string GpgMd5(const std::string& hex) { return Groups(Upper(hex), 2).replace(23, 1, "  "); }

// A table's cell: `text` in `width` columns, at its left or right.
std::string Left(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }
std::string Right(const std::string& text, std::size_t width) { return std::string(width - text.size(), ' ') + text; }

std::string Base64(const std::string& hex) {
  constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes, out;
  for (std::size_t i = 0; i < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const unsigned chunk = static_cast<unsigned char>(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0);
    out += kDigits[chunk >> 18 & 63];
    out += kDigits[chunk >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[chunk >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[chunk & 63] : '=';
  }
  return out;
}

// Windows PowerShell 5's `>`: UTF-16LE with its byte order mark, CRLF.
std::string Utf16Le(const std::string& utf8) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : unicode::Utf8ToUtf16(utf8)) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

std::string Clearsigned(const std::string& text) {
  return "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n" + text +
         "-----BEGIN PGP SIGNATURE-----\n\niQIzBAEBCAAdFiEEuEQcyN6LvZ3l7C4xSkXEeAU8B0kFAmVqUa0ACgkQSkXEeAU8\n"
         "B0nKwA/+L0bC8m1v5Jr7cW8kT3Q4e3Q=\n=Xa1b\n-----END PGP SIGNATURE-----\n";
}

Digests AllOfAbc() {
  Digests digests;
  for (Algorithm algorithm : kAlgorithms) digests[algorithm] = Hex(algorithm);
  return digests;
}

class RealLayouts : public ::testing::Test {
 protected:
  RealLayouts() {
    dir_ = fs::temp_directory_path() / ("corvane-layouts-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  ~RealLayouts() override { fs::remove_all(dir_); }
  Subject Download(const std::string& name) {
    std::ofstream(dir_ / fs::u8path(name), std::ios::binary) << "abc";
    return {true, (dir_ / fs::u8path(name)).string(), 3};
  }
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / fs::u8path(name), std::ios::binary) << content;
  }
  void Clear() {
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
  }
  fs::path dir_;
};

bool Says(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool Checks(const Expectation& expectation, Algorithm algorithm) {
  for (const auto* digests : {&expectation.digests, &expectation.beside})
    for (const ExpectedDigest& one : *digests)
      if (one.digest.algorithm == algorithm) return true;
  return false;
}

// What a verdict should be: a match in each algorithm named (each found
// beside the file or in the text), or, with none named, no match and
// these words.
struct Outcome {
  std::vector<Algorithm> checked;
  std::string said = {};
};

void ExpectOutcome(const Subject& subject, const Verdict& verdict, const std::optional<Expectation>& expected,
                   const Outcome& outcome, const std::string& what) {
  const std::string description = words::ForVerdict(subject, verdict).description;
  if (!outcome.checked.empty()) {
    EXPECT_EQ(verdict.agreement, Agreement::Match) << what << "\n" << description;
    ASSERT_TRUE(expected) << what;
    for (Algorithm algorithm : outcome.checked) EXPECT_TRUE(Checks(*expected, algorithm)) << what << ": " << NameOf(algorithm);
  } else {
    EXPECT_NE(verdict.agreement, Agreement::Match) << what << "\n" << description;
    EXPECT_NE(verdict.agreement, Agreement::Mismatch) << what << "\n" << description;
  }
  if (!outcome.said.empty()) {
    EXPECT_TRUE(Says(description, outcome.said)) << what << "\n" << description;
  }
}

using A = Algorithm;

// ---- Lists beside the download

struct ListCase {
  const char* source;  // who writes it so
  std::string file;    // the download
  std::string list;    // the list's name
  std::string content;
  Outcome outcome;
};

TEST_F(RealLayouts, ListsBesideTheDownload) {
  const std::string gpg_sha512 = "spark-3.5.0-bin-hadoop3.tgz: " + Groups(Upper(kSha512), 8, 5, 31) + "\n";
  const std::string seven_zip_mds =
      "hadoop-2.7.7.tar.gz:    MD5 = " + GpgMd5(kMd5) + "\n" +
      "hadoop-2.7.7.tar.gz:   SHA1 = " + Groups(Upper(kSha1), 4) + "\n" +
      "hadoop-2.7.7.tar.gz: RMD160 = " + Groups(Upper(kOther40), 4) + "\n" +
      "hadoop-2.7.7.tar.gz: SHA224 = " + Groups(Upper(kOther64.substr(0, 56)), 8, 5, 30) + "\n" +
      "hadoop-2.7.7.tar.gz: SHA256 = " + Groups(Upper(kSha256), 8, 5, 30) + "\n" +
      "hadoop-2.7.7.tar.gz: SHA384 = " + Groups(Upper(kSha384), 8, 5, 30) + "\n" +
      "hadoop-2.7.7.tar.gz: SHA512 = " + Groups(Upper(kSha512), 8, 5, 30) + "\n";
  const ListCase cases[] = {
      // Ubuntu's releases: the sum tools' binary lines.
      {"Ubuntu", "ubuntu-22.04.3-desktop-amd64.iso", "SHA256SUMS",
       kSha256 + " *ubuntu-22.04.3-desktop-amd64.iso\n" + kOther64 + " *ubuntu-22.04.3-live-server-amd64.iso\n",
       {{A::Sha256}}},
      // Debian's cd images.
      {"Debian", "debian-12.4.0-amd64-netinst.iso", "SHA512SUMS",
       kOther128 + "  debian-12.4.0-amd64-DVD-1.iso\n" + kSha512 + "  debian-12.4.0-amd64-netinst.iso\n", {{A::Sha512}}},
      // Fedora: a clear-signed CHECKSUM named after the release, BSD lines.
      {"Fedora", "Fedora-Workstation-Live-x86_64-39-1.5.iso", "Fedora-Workstation-39-1.5-x86_64-CHECKSUM",
       Clearsigned("# Fedora-Workstation-Live-x86_64-39-1.5.iso: 2295853056 bytes\n"
                   "SHA256 (Fedora-Workstation-Live-x86_64-39-1.5.iso) = " + kSha256 + "\n"),
       {{A::Sha256}}},
      // Rocky Linux: the image's own NAME.CHECKSUM.
      {"Rocky Linux", "Rocky-9.3-x86_64-minimal.iso", "Rocky-9.3-x86_64-minimal.iso.CHECKSUM",
       "# Rocky-9.3-x86_64-minimal.iso: 1825701888 bytes\nSHA256 (Rocky-9.3-x86_64-minimal.iso) = " + kSha256 + "\n",
       {{A::Sha256}}},
      // Arch Linux: sha256sums.txt beside b2sums.txt, whose BLAKE2b digests are
      // SHA-512's length; here b2sums.txt holds SHA-512's value and must not count.
      {"Arch Linux", "archlinux-2024.01.01-x86_64.iso", "sha256sums.txt",
       kSha256 + "  archlinux-2024.01.01-x86_64.iso\n" + kOther64 + "  archlinux-bootstrap-x86_64.tar.gz\n",
       {{A::Sha256}}},
      {"Arch Linux, b2sums.txt alone", "archlinux-2024.01.01-x86_64.iso", "b2sums.txt",
       kSha512 + "  archlinux-2024.01.01-x86_64.iso\n",
       {{}, "b2sums.txt 为这个文件列出的值是 BLAKE2b 摘要，Corvane 不计算这种算法"}},
      // Gentoo: the image's .DIGESTS, clear-signed, BLAKE2b and SHA-512 of one length under headers.
      {"Gentoo", "install-amd64-minimal-20240107T170309Z.iso",
       "install-amd64-minimal-20240107T170309Z.iso.DIGESTS",
       Clearsigned("# BLAKE2B HASH\n" + kOther128 + "  install-amd64-minimal-20240107T170309Z.iso\n" + kOther128 +
                   "  install-amd64-minimal-20240107T170309Z.iso.CONTENTS.gz\n# SHA512 HASH\n" + kSha512 +
                   "  install-amd64-minimal-20240107T170309Z.iso\n" + kOther128 +
                   "  install-amd64-minimal-20240107T170309Z.iso.CONTENTS.gz\n"),
       {{A::Sha512}}},
      // FreeBSD: CHECKSUM.SHA256-RELEASE and CHECKSUM.SHA512-RELEASE, BSD lines.
      {"FreeBSD", "FreeBSD-14.0-RELEASE-amd64-disc1.iso", "CHECKSUM.SHA256-FreeBSD-14.0-RELEASE-amd64",
       "SHA256 (FreeBSD-14.0-RELEASE-amd64-bootonly.iso) = " + kOther64 +
           "\nSHA256 (FreeBSD-14.0-RELEASE-amd64-disc1.iso) = " + kSha256 + "\n",
       {{A::Sha256}}},
      {"FreeBSD, SHA-512", "FreeBSD-14.0-RELEASE-amd64-disc1.iso", "CHECKSUM.SHA512-FreeBSD-14.0-RELEASE-amd64",
       "SHA512 (FreeBSD-14.0-RELEASE-amd64-disc1.iso) = " + kSha512 + "\n", {{A::Sha512}}},
      // OpenBSD: SHA256.sig, signify's signature with the list embedded.
      {"OpenBSD", "install74.iso", "SHA256.sig",
       "untrusted comment: verify with openbsd-74-base.pub\nRWRoyQmAD08ajTsrEHXc4v1EphCcJUzlFZ8gxLaXJu0gXN0OeCeM2RVMBdr"
       "lhIB1jtOi6W7VmvRCDvCl5xo35a8rwMS2JrK2Hg0=\nSHA256 (INSTALL.amd64) = " + kOther64 +
           "\nSHA256 (install74.iso) = " + kSha256 + "\n",
       {{A::Sha256}}},
      // NetBSD: a list named for its algorithm alone.
      {"NetBSD", "NetBSD-10.0-amd64.iso", "MD5", "MD5 (NetBSD-10.0-amd64.iso) = " + kMd5 + "\n", {{A::Md5}}},
      // Alpine: the image's own .sha256.
      {"Alpine", "alpine-standard-3.19.0-x86_64.iso", "alpine-standard-3.19.0-x86_64.iso.sha256",
       kSha256 + "  alpine-standard-3.19.0-x86_64.iso\n", {{A::Sha256}}},
      // Linux Mint's sha256sum.txt.
      {"Linux Mint", "linuxmint-21.2-cinnamon-64bit.iso", "sha256sum.txt",
       kSha256 + " *linuxmint-21.2-cinnamon-64bit.iso\n", {{A::Sha256}}},
      // openSUSE: the "Current" image's own list names the snapshot it stands for.
      {"openSUSE", "openSUSE-Tumbleweed-DVD-x86_64-Current.iso", "openSUSE-Tumbleweed-DVD-x86_64-Current.iso.sha256",
       kSha256 + "  openSUSE-Tumbleweed-DVD-x86_64-Snapshot20240110-Media.iso\n",
       {{}, "中列出的是“openSUSE-Tumbleweed-DVD-x86_64-Snapshot20240110-Media.iso”"}},
      // Slackware: CHECKSUMS.md5 with "./" paths.
      {"Slackware", "slackware64-15.0-install-dvd.iso", "CHECKSUMS.md5",
       "These are individual MD5 message digests for each file.\n\nMD5 message digest                Filename\n" +
           kOther32 + "  ./ChangeLog.txt\n" + kMd5 + "  ./slackware64-15.0-install-dvd.iso\n",
       {{A::Md5}}},
      // Node.js: SHASUMS256.txt, and its clear-signed SHASUMS256.txt.asc.
      {"Node.js", "node-v20.10.0-linux-x64.tar.xz", "SHASUMS256.txt",
       kOther64 + "  node-v20.10.0-darwin-arm64.tar.gz\n" + kSha256 + "  node-v20.10.0-linux-x64.tar.xz\n",
       {{A::Sha256}}},
      {"Node.js, signed", "node-v20.10.0-linux-x64.tar.xz", "SHASUMS256.txt.asc",
       Clearsigned(kSha256 + "  node-v20.10.0-linux-x64.tar.xz\n"), {{A::Sha256}}},
      // Go: the archive's own .sha256, a bare value without a line end.
      {"Go", "go1.21.5.linux-amd64.tar.gz", "go1.21.5.linux-amd64.tar.gz.sha256", kSha256, {{A::Sha256}}},
      // Rust's standalone installers.
      {"Rust", "rust-1.75.0-x86_64-unknown-linux-gnu.tar.xz", "rust-1.75.0-x86_64-unknown-linux-gnu.tar.xz.sha256",
       kSha256 + "  rust-1.75.0-x86_64-unknown-linux-gnu.tar.xz\n", {{A::Sha256}}},
      // Adoptium's JDKs: NAME.sha256.txt.
      {"Adoptium", "OpenJDK21U-jdk_x64_linux_hotspot_21.0.1_12.tar.gz",
       "OpenJDK21U-jdk_x64_linux_hotspot_21.0.1_12.tar.gz.sha256.txt",
       kSha256 + "  OpenJDK21U-jdk_x64_linux_hotspot_21.0.1_12.tar.gz\n", {{A::Sha256}}},
      // Apache Maven: a bare SHA-512; Tomcat: a binary line.
      {"Apache Maven", "apache-maven-3.9.6-bin.tar.gz", "apache-maven-3.9.6-bin.tar.gz.sha512", kSha512 + "\n",
       {{A::Sha512}}},
      {"Apache Tomcat", "apache-tomcat-10.1.17.tar.gz", "apache-tomcat-10.1.17.tar.gz.sha512",
       kSha512 + " *apache-tomcat-10.1.17.tar.gz\n", {{A::Sha512}}},
      // Apache Spark: gpg --print-md SHA512, in capitals, wrapped.
      {"Apache Spark", "spark-3.5.0-bin-hadoop3.tgz", "spark-3.5.0-bin-hadoop3.tgz.sha512", gpg_sha512, {{A::Sha512}}},
      // Apache Hadoop: gpg --print-mds, RIPEMD-160 of SHA-1's length among them.
      {"Apache Hadoop, .mds", "hadoop-2.7.7.tar.gz", "hadoop-2.7.7.tar.gz.mds", seven_zip_mds,
       {{A::Md5, A::Sha1, A::Sha256, A::Sha384, A::Sha512}}},
      {"Apache Hadoop", "hadoop-3.3.6.tar.gz", "hadoop-3.3.6.tar.gz.sha512",
       "SHA512 (hadoop-3.3.6.tar.gz) = " + kSha512 + "\n", {{A::Sha512}}},
      // GoReleaser: PROJECT_VERSION_checksums.txt.
      {"GoReleaser (GitHub CLI)", "gh_2.40.1_linux_amd64.tar.gz", "gh_2.40.1_checksums.txt",
       kOther64 + "  gh_2.40.1_linux_arm64.tar.gz\n" + kSha256 + "  gh_2.40.1_linux_amd64.tar.gz\n", {{A::Sha256}}},
      // HashiCorp: PRODUCT_VERSION_SHA256SUMS.
      {"HashiCorp", "terraform_1.6.6_linux_amd64.zip", "terraform_1.6.6_SHA256SUMS",
       kSha256 + "  terraform_1.6.6_linux_amd64.zip\n", {{A::Sha256}}},
      // Blender: one .sha256 for the whole release.
      {"Blender", "blender-4.0.2-linux-x64.tar.xz", "blender-4.0.2.sha256",
       kOther64 + "  blender-4.0.2-windows-x64.msi\n" + kSha256 + "  blender-4.0.2-linux-x64.tar.xz\n",
       {{A::Sha256}}},
      // CMake: RELEASE-SHA-256.txt.
      {"CMake", "cmake-3.28.1-linux-x86_64.tar.gz", "cmake-3.28.1-SHA-256.txt",
       kSha256 + "  cmake-3.28.1-linux-x86_64.tar.gz\n", {{A::Sha256}}},
      // kernel.org: a clear-signed sha256sums.asc.
      {"kernel.org", "linux-6.6.8.tar.xz", "sha256sums.asc", Clearsigned(kSha256 + "  linux-6.6.8.tar.xz\n"),
       {{A::Sha256}}},
      // Cygwin: sha512.sum.
      {"Cygwin", "setup-x86_64.exe", "sha512.sum", kSha512 + "  setup-x86_64.exe\n", {{A::Sha512}}},
      // Tor Browser: sha256sums-signed-build.txt.
      {"Tor Browser", "tor-browser-linux-x86_64-13.0.8.tar.xz", "sha256sums-signed-build.txt",
       kSha256 + "  tor-browser-linux-x86_64-13.0.8.tar.xz\n", {{A::Sha256}}},
      // A list made on Windows with PowerShell 5's `>`: UTF-16LE, CRLF, a ".\" path in other capitals.
      {"sha256sum > SHA256SUMS in Windows PowerShell", "setup.iso", "SHA256SUMS",
       Utf16Le(kSha256 + " *.\\SETUP.ISO\r\n"), {{A::Sha256}, "写作“.\\SETUP.ISO”，与文件名只差大小写"}},
      // certutil's output saved with cmd's `>`.
      {"certutil > NAME.sha256", "setup.exe", "setup.exe.sha256",
       "SHA256 hash of setup.exe:\r\n" + kSha256 + "\r\nCertUtil: -hashfile command completed successfully.\r\n",
       {{A::Sha256}}},
      // A 64-digit line in MD5SUMS: said, never taken for MD5 nor read by its length.
      {"a SHA-256 in MD5SUMS", "data.iso", "MD5SUMS", kSha256 + "  data.iso\n",
       {{}, "MD5SUMS 为这个文件列出的值标明是 MD5，却有 64 位十六进制数字"}},
      // Bitcoin Core's SHA256SUMS.
      {"Bitcoin Core", "bitcoin-26.0-x86_64-linux-gnu.tar.gz", "SHA256SUMS",
       kSha256 + "  bitcoin-26.0-x86_64-linux-gnu.tar.gz\n", {{A::Sha256}}},
      // Maven Central: a bare SHA-1 beside each artifact.
      {"Maven Central", "commons-lang3-3.14.0.jar", "commons-lang3-3.14.0.jar.sha1", kSha1, {{A::Sha1}}},
      // PostgreSQL's source tarballs.
      {"PostgreSQL", "postgresql-16.1.tar.bz2", "postgresql-16.1.tar.bz2.sha256",
       kSha256 + "  postgresql-16.1.tar.bz2\n", {{A::Sha256}}},
      // A mirror's list that names the file in a folder below it.
      {"a mirror's top-level list", "pkg.deb", "MD5SUMS", kMd5 + "  ./pool/main/pkg.deb\n",
       {{}, "MD5SUMS 列出的“./pool/main/pkg.deb”在另一个文件夹中"}},
  };
  for (const ListCase& c : cases) {
    Clear();
    const Subject file = Download(c.file);
    Write(c.list, c.content);
    const Beside beside = ReadBeside(file.FilePath());
    const std::optional<Expectation> expected = FindExpectation(file, {}, beside);
    ExpectOutcome(file, Judge(AllOfAbc(), file, expected, {Source::Typed, &beside}), expected, c.outcome, c.source);
  }
}

// ---- What users paste: a tool's whole output, a web page's value

struct PastedCase {
  const char* source;
  std::string text;
  Outcome outcome;
};

TEST_F(RealLayouts, WhatUsersPaste) {
  const Subject file = Download("x.iso");
  const std::string path = file.FilePath().string();
  const std::string ruler64 = std::string(64, '-'), ruler = ruler64 + " ------------ ------------\n";
  const std::string seven_zip =
      "\n7-Zip 23.01 (x64) : Copyright (c) 1999-2023 Igor Pavlov : 2023-06-20\n\nScanning\n1 file, 3 bytes (1 KiB)\n\n" +
      Left("SHA256", 65) + Right("Size", 12) + " Name\n" + ruler + Upper(kSha256) + " " + Right("3", 12) + " x.iso\n" +
      ruler + Upper(kSha256) + " " + Right("3", 12) + "\n\nSize: 3\n\nSHA256 for data:              " + Upper(kSha256) +
      "\n\nEverything is Ok\n";
  const std::string seven_zip_all =
      Left("CRC32", 9) + Left("CRC64", 17) + Left("SHA256", 65) + Left("SHA1", 41) + Left("BLAKE2sp", 65) +
      Right("Size", 13) + "  Name\n" + "-------- ---------------- " + ruler64 + " " + std::string(40, '-') + " " +
      ruler64 + " ------------- ------------\n" + "352441C2 2CD8094A1A277627 " + Upper(kSha256) + " " +
      Upper(kSha1) + " " + Upper(kOther64) + " " + Right("3", 13) + "  x.iso\n";
  const std::string gpg_mds = "x.iso:    MD5 = " + GpgMd5(kMd5) + "\n" +
                              "x.iso:   SHA1 = " + Groups(Upper(kSha1), 4) + "\n" +
                              "x.iso: RMD160 = " + Groups(Upper(kOther40), 4) + "\n" +
                              "x.iso: SHA256 = " + Groups(Upper(kSha256), 8, 5, 16) + "\n" +
                              "x.iso: SHA384 = " + Groups(Upper(kSha384), 8, 5, 16) + "\n" +
                              "x.iso: SHA512 = " + Groups(Upper(kSha512), 8, 5, 16) + "\n";
  std::string zero_width;  // a web page that lets a long value break anywhere
  for (std::size_t i = 0; i < kSha256.size(); i += 8) zero_width += kSha256.substr(i, 8) + "\u200B";
  const PastedCase cases[] = {
      // certutil -hashfile x.iso SHA256, English Windows 10.
      {"certutil", "SHA256 hash of x.iso:\r\n" + kSha256 + "\r\nCertUtil: -hashfile command completed successfully.\r\n",
       {{A::Sha256}}},
      // certutil on Windows 7: "of file", the bytes spaced.
      {"certutil, Windows 7", "SHA1 hash of file x.iso:\r\n" + Groups(kSha1, 2) +
                                  "\r\nCertUtil: -hashfile command completed successfully.\r\n",
       {{A::Sha1}}},
      // certutil in Chinese Windows.
      {"certutil, Chinese", "SHA256 的 x.iso 哈希:\r\n" + kSha256 + "\r\nCertUtil: -hashfile 命令成功完成。\r\n",
       {{A::Sha256}}},
      {"certutil, Chinese Windows 7", "MD5 哈希(文件 x.iso):\r\n" + Groups(kMd5, 2) + "\r\nCertUtil: -hashfile 命令成功完成。",
       {{A::Md5}}},
      // certutil run on a file of the same name elsewhere.
      {"certutil, another folder", "SHA256 hash of sub\\x.iso:\r\n" + kSha256 + "\r\n",
       {{}, "无法核对：列出的是“sub\\x.iso”，不是“x.iso”"}},
      // PowerShell's Get-FileHash: its table, a path the console cut short, its list.
      {"Get-FileHash",
       "\r\nAlgorithm       Hash                                                                   Path\r\n"
       "---------       ----                                                                   ----\r\n"
       "SHA256          " + Upper(kSha256) + "       " + path + "\r\n\r\n",
       {{A::Sha256}}},
      {"Get-FileHash, a narrow console",
       "Algorithm       Hash                                                                   Path\r\n"
       "---------       ----                                                                   ----\r\n"
       "SHA256          " + Upper(kSha256) + "       " + path.substr(0, path.size() - 3) + "...\r\n",
       {{A::Sha256}}},
      {"Get-FileHash | Format-List",
       "\r\nAlgorithm : SHA384\r\nHash      : " + Upper(kSha384) + "\r\nPath      : " + path + "\r\n\r\n",
       {{A::Sha384}}},
      // OpenSSL 3, OpenSSL 1.1, and a pipe.
      {"openssl dgst, OpenSSL 3", "SHA2-256(x.iso)= " + kSha256 + "\n", {{A::Sha256}}},
      {"openssl md5, OpenSSL 1.1", "MD5(x.iso)= " + kMd5, {{A::Md5}}},
      {"openssl sha512 < x.iso", "SHA2-512(stdin)= " + kSha512, {{A::Sha512}}},
      // 7-Zip's `7z h -scrcSHA256 x.iso`: the row and "for data", never "for data and names".
      {"7-Zip", seven_zip, {{A::Sha256}}},
      {"7-Zip, every algorithm: BLAKE2sp is SHA-256's length", seven_zip_all, {{A::Sha256, A::Sha1}}},
      {"7-Zip over a folder", "SHA256 for data:              " + Upper(kSha256) +
                                  "-00000002\nSHA256 for data and names:    " + Upper(kSha256) + "\n",
       {{}, "无法核对"}},
      // shasum (Perl) and its --tag; macOS md5; BSD's -r; FCIV.
      {"shasum -a 256", kSha256 + "  x.iso\n", {{A::Sha256}}},
      {"shasum --tag", "SHA256 (x.iso) = " + kSha256 + "\n", {{A::Sha256}}},
      {"md5 on macOS", "MD5 (x.iso) = " + kMd5, {{A::Md5}}},
      {"sha256 -r on FreeBSD", kSha256 + " x.iso", {{A::Sha256}}},
      {"FCIV", "//\r\n// File Checksum Integrity Verifier version 2.05.\r\n//\r\n" + kMd5 + " x.iso\r\n", {{A::Md5}}},
      // gpg --print-md SHA256: capitals in groups of eight, wrapped.
      {"gpg --print-md SHA256", "x.iso: " + Groups(Upper(kSha256), 8, 5, 7), {{A::Sha256}}},
      {"gpg --print-md MD5", "x.iso: " + GpgMd5(kMd5), {{A::Md5}}},
      {"gpg --print-mds", gpg_mds, {{A::Md5, A::Sha1, A::Sha256, A::Sha384, A::Sha512}}},
      // PyPI's hashes table; BLAKE2b-256 is SHA-256's length.
      {"PyPI", "Algorithm\tHash digest\t\nSHA256\t" + kSha256 + "\tCopy\nMD5\t" + kMd5 + "\tCopy\nBLAKE2b-256\t" +
                   kOther64 + "\tCopy\n",
       {{A::Sha256, A::Md5}, "另有一个值是 BLAKE2b-256 摘要，Corvane 不计算这种算法"}},
      // Subresource Integrity, alone, in HTML, in a lock file.
      {"Subresource Integrity", "sha384-" + Base64(kSha384), {{A::Sha384}}},
      {"SRI in HTML", "<script src=\"x.js\" integrity=\"sha512-" + Base64(kSha512) + "\" crossorigin=\"anonymous\"></script>",
       {{A::Sha512}}},
      {"package-lock.json", "      \"integrity\": \"sha512-" + Base64(kSha512) + "\",", {{A::Sha512}}},
      // coreutils' cksum --base64.
      {"cksum -a sha256 --base64", "SHA256 (x.iso) = " + Base64(kSha256), {{A::Sha256}}},
      // Web pages: no-break and zero-width spaces; a heading over the value.
      {"a web page", "SHA-256:\u00A0" + zero_width + "\u00A0", {{A::Sha256}}},
      {"a heading over the value", "SHA-256 checksum\n\n" + Upper(kSha256) + "\n", {{A::Sha256}}},
      {"a Chinese download page", "MD5校验值：" + Upper(kMd5), {{A::Md5}}},
      // GitHub's release assets and container registries.
      {"GitHub release asset", "sha256:" + kSha256, {{A::Sha256}}},
      {"docker inspect", "Digest: sha256:" + kSha256, {{A::Sha256}}},
      // A UUID is no dash-grouped MD5.
      {"a UUID", "123e4567-e89b-12d3-a456-426614174000", {{}, "UUID"}},
  };
  for (const PastedCase& c : cases) {
    const ExpectationInputs inputs{unicode::Utf8ToUtf16(c.text), std::nullopt};
    const Beside beside = ReadBeside(file.FilePath());
    const std::optional<Expectation> expected = FindExpectation(file, inputs, beside);
    ExpectOutcome(file, Judge(AllOfAbc(), file, expected, {Source::Typed, &beside}), expected, c.outcome, c.source);
  }
}

}  // namespace
}  // namespace corvane
