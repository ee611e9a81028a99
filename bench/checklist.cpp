// checklist [--workers N] LIST: every file a checksum list names, verified
// through the same run a list window stands on (runtime/verify), printed as
// `sha256sum -c` prints it: "NAME: OK", "NAME: FAILED", "NAME: FAILED open
// or read", in the list's order, with its warnings at the end; the exit
// status is 1 on any failure, or when the list gives no line that can be
// checked. So that the run can be timed as a whole process beside
// `sha256sum -c`, `md5sum -c` and openssl, and its verdicts compared with
// theirs. A list naming itself is passed over, since it cannot hold its own
// digest.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/verify/list_run.h"

namespace {

using corvane::FileError;
using corvane::verify::Status;

const char* Why(FileError error) {
  switch (error) {
    case FileError::NoName: return "No file named";
    case FileError::NotFound: return "No such file or directory";
    case FileError::NoPermission: return "Permission denied";
    case FileError::Locked: return "Locked by another program";
    case FileError::IsFolder: return "Is a directory";
    case FileError::NotRegular: return "Not a regular file";
    case FileError::BadName: return "Invalid name";
    case FileError::NameTooLong: return "File name too long";
    case FileError::ChangedWhileRead: return "Changed while it was read";
    case FileError::ReadError: return "Input/output error";
  }
  return "Error";
}

const char* Why(corvane::Refusal refusal) {
  switch (refusal) {
    case corvane::Refusal::Empty: return "No file named";
    case corvane::Refusal::BadName: return "Invalid name";
    case corvane::Refusal::NetworkPath: return "Refused: a network path";
    case corvane::Refusal::DevicePath: return "Refused: a device path";
    case corvane::Refusal::DeviceName: return "Refused: a device name";
    case corvane::Refusal::DriveRelative: return "Refused: relative to a drive's current folder";
    case corvane::Refusal::AlternateStream: return "Refused: an alternate data stream";
  }
  return "Refused";
}

// As the sum tools print a name: a name holding a line break is escaped,
// its line marked by a leading backslash.
std::string Printed(const std::string& name) {
  if (name.find('\n') == std::string::npos) return name;
  std::string printed = "\\";
  for (const char c : name) {
    if (c == '\\') {
      printed += "\\\\";
    } else if (c == '\n') {
      printed += "\\n";
    } else {
      printed += c;
    }
  }
  return printed;
}

void Warn(std::size_t count, const char* one, const char* many) {
  if (count) std::fprintf(stderr, "checklist: WARNING: %zu %s\n", count, count == 1 ? one : many);
}

}  // namespace

int main(int argc, char** argv) {
  corvane::verify::ListRun::Options options;
  int at = 1;
  if (argc > 3 && std::strcmp(argv[1], "--workers") == 0) {
    options.workers = static_cast<unsigned>(std::atoi(argv[2]));
    at = 3;
  }
  if (at + 1 != argc) {
    std::fprintf(stderr, "usage: checklist [--workers N] LIST\n");
    return 2;
  }
  const std::string list = argv[at];
  corvane::verify::ListRun run(list, options);
  run.Wait();
  if (const auto error = run.list_error()) {
    std::fprintf(stderr, "checklist: %s: %s\n", list.c_str(), Why(*error));
    return 1;
  }
  std::string out;
  std::size_t unreadable = 0, mismatched = 0, malformed = 0, checked = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const corvane::verify::Row row = run.row(i);
    const std::string name = Printed(row.name);
    switch (row.status) {
      case Status::Match:
        out += name + ": OK\n";
        ++checked;
        break;
      case Status::Mismatch:
        out += name + ": FAILED\n";
        ++mismatched, ++checked;
        break;
      case Status::Missing:
      case Status::Unreadable:
      case Status::Refused:
        std::fprintf(stderr, "checklist: %s: %s\n", name.c_str(),
                     row.refusal ? Why(*row.refusal) : Why(row.file_error.value_or(FileError::ReadError)));
        out += name + ": FAILED open or read\n";
        ++unreadable, ++checked;
        break;
      case Status::Malformed: ++malformed; break;
      case Status::ListItself: ++checked; break;
      case Status::Pending:
      case Status::Cancelled: out += name + ": FAILED open or read\n"; ++unreadable, ++checked; break;
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  if (!checked) {
    std::fprintf(stderr, "checklist: %s: no properly formatted checksum lines found\n", list.c_str());
    return 1;
  }
  Warn(malformed, "line is improperly formatted", "lines are improperly formatted");
  Warn(unreadable, "listed file could not be read", "listed files could not be read");
  Warn(mismatched, "computed checksum did NOT match", "computed checksums did NOT match");
  return unreadable || mismatched ? 1 : 0;
}
