// What checking costs at its worst: a mismatch of a text, whose likely cause
// is sought by digesting the text in every way it might have been written
// (24 ways), for 100,000 characters of Chinese and ASCII; and finding a file
// in a checksum list of 100,000 lines that names it last.
//   build/main/bench/check_bench

#include <benchmark/benchmark.h>

#include <string>

#include "runtime/check/checksum_list.h"
#include "runtime/check/mismatch_cause.h"
#include "runtime/check/verdict.h"
#include "runtime/text/cp936.h"

namespace {

corvane::Subject LongText(std::size_t characters) {
  std::u16string text;
  while (text.size() < characters) text += u"计算 checksum 校验 ";
  text.resize(characters);
  const std::string gbk = corvane::cp936::FromUtf16(text);
  return {false, gbk, gbk.size()};
}

void BM_MismatchOfALongText(benchmark::State& state, corvane::Algorithm algorithm) {
  const corvane::Subject subject = LongText(static_cast<std::size_t>(state.range(0)));
  const corvane::WrittenDigest expected{algorithm, std::string(corvane::HexLengthOf(algorithm), '0')};
  for (auto _ : state) benchmark::DoNotOptimize(corvane::CauseOfMismatch(subject, expected));
}

BENCHMARK_CAPTURE(BM_MismatchOfALongText, md5, corvane::Algorithm::Md5)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MismatchOfALongText, sha256, corvane::Algorithm::Sha256)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MismatchOfALongText, sha512, corvane::Algorithm::Sha512)->Arg(100000)->Unit(benchmark::kMillisecond);

// A SHA256SUMS of a large release: every line names another file but the last.
void BM_ListingInALongList(benchmark::State& state) {
  const std::string digest(64, 'a');
  std::string list;
  for (int64_t i = 0; i < state.range(0); ++i) list += digest + "  pool/main/包 " + std::to_string(i) + ".deb\n";
  list += digest + "  ./dists/发行.iso\n";
  const corvane::NameMatcher matcher{"/srv/mirror", "/srv/mirror/dists/发行.iso", false};
  for (auto _ : state) {
    const corvane::Listing listing = corvane::ListingFor(list, matcher, corvane::Algorithm::Sha256, false);
    if (listing.digests.size() != 1) state.SkipWithError("the file is not found in the list");
  }
}

BENCHMARK(BM_ListingInALongList)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
