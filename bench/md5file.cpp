// md5file [--also ALGORITHM] FILE: the digest of FILE through the program's
// own file path (the read and digest operations the calculate button runs),
// printed as md5sum prints it, so the two can be timed side by side as
// whole processes. --also sha1, sha256 or sha512 takes that digest from the
// same read too, as a check against a list of that algorithm does.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/data_operations.h"
#include "runtime/core/value_tags.h"
#include "runtime/digest/engine.h"
#include "runtime/text/cp936.h"

int main(int argc, char** argv) {
  std::vector<corvane::Algorithm> also{corvane::Algorithm::Md5};
  int first = 1;
  if (argc == 4 && std::strcmp(argv[1], "--also") == 0) {
    const auto algorithm = corvane::AlgorithmNamed(argv[2]);
    if (!algorithm) {
      std::fprintf(stderr, "md5file: no such algorithm: %s\n", argv[2]);
      return 2;
    }
    also.push_back(*algorithm);
    first = 3;
  }
  if (argc != first + 1) {
    std::fprintf(stderr, "usage: md5file [--also sha1|sha256|sha512] FILE\n");
    return 2;
  }
  const char* path = argv[first];
  const auto release = [](corvane::Value* v) { delete v; };
  using Held = std::unique_ptr<corvane::Value, decltype(release)>;
  Held name(corvane::Value::NewText(corvane::cp936::FromUtf8(path)), release);
  Held bytes(corvane::ReadWholeFileOperation(*name), release);
  if (bytes->IsFailure()) {
    std::fprintf(stderr, "md5file: %s: %s\n", path, corvane::cp936::ToUtf8(bytes->data()).c_str());
    return 1;
  }
  // As the window runs it: one job of the engine, waited for.
  corvane::digest::Engine engine;
  engine.Add(corvane::JobFor(*bytes, also));
  engine.Wait();
  Held digest(corvane::DigestValue(*bytes, std::move(engine.TakeFinished().front())), release);
  if (digest->IsFailure()) {
    std::fprintf(stderr, "md5file: %s: %s\n", path, corvane::cp936::ToUtf8(digest->data()).c_str());
    return 1;
  }
  for (const auto& [algorithm, hex] : digest->TagAs<corvane::DigestMade>()->digests)
    std::printf("%s  %s  (%s)\n", hex.c_str(), path, std::string(corvane::NameOf(algorithm)).c_str());
  return 0;
}
