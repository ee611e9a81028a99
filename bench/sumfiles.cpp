// sumfiles [-a md5|sha1|sha256|sha512] PATH...: the digest of every file
// given and of every file under each folder given, through the same run a
// list window of files stands on (runtime/verify), printed as `md5sum`
// prints it: "HEX  NAME" a line, the names relative to the folder the
// paths share, sorted; what cannot be read or is no file is said on
// standard error and makes the exit status 1. So that the whole process
// can be timed beside `find … -exec md5sum {} +` and `md5sum` over the
// same files, and its lines checked by `md5sum -c`.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/check/sum_lines.h"
#include "runtime/files/absolute_path.h"
#include "runtime/verify/list_run.h"

namespace {

using corvane::Algorithm;
using corvane::verify::Status;

std::optional<Algorithm> AlgorithmNamed(const char* name) {
  if (!std::strcmp(name, "md5")) return Algorithm::Md5;
  if (!std::strcmp(name, "sha1")) return Algorithm::Sha1;
  if (!std::strcmp(name, "sha256")) return Algorithm::Sha256;
  if (!std::strcmp(name, "sha512")) return Algorithm::Sha512;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  corvane::verify::ListRun::Given given;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "-a") && i + 1 < argc) {
      const std::optional<Algorithm> algorithm = AlgorithmNamed(argv[++i]);
      if (!algorithm) return std::fprintf(stderr, "sumfiles: unknown algorithm %s\n", argv[i]), 2;
      given.algorithm = *algorithm;
    } else {
      given.paths.push_back(corvane::AbsolutePath(argv[i]));
    }
  }
  if (given.paths.empty()) return std::fprintf(stderr, "usage: sumfiles [-a md5|sha1|sha256|sha512] PATH...\n"), 2;
  corvane::verify::ListRun run(std::move(given), {});
  run.Wait();
  std::string out;
  int status = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const corvane::verify::Row row = run.row(i);
    if (row.status == Status::Computed) {
      out += corvane::SumLine({row.name, row.computed});
    } else {
      std::fprintf(stderr, "sumfiles: %s: not read\n", row.name.c_str());
      status = 1;
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return status;
}
