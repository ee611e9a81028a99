// What checking costs at its worst: a mismatch of a text, whose likely cause
// is sought by digesting the text in every way it might have been written
// (24 ways), for 100,000 characters of Chinese and ASCII; finding a file in
// a checksum list of 100,000 lines that names it last; reading a tool's
// whole output as large as a clipboard is read (64 KiB); and reading the
// lists beside a file, once, in a folder of 2,000 files with such a list.
//   build/main/bench/check_bench

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/check/checksum_list.h"
#include "runtime/check/checksum_lookup.h"
#include "runtime/check/expectation.h"
#include "runtime/check/mismatch_cause.h"
#include "runtime/check/verdict.h"
#include "runtime/check/written_value.h"
#include "runtime/core/read_beside.h"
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

// PowerShell's Get-FileHash over a folder, its table copied whole: 64 KiB.
void BM_ReadingAToolsOutput(benchmark::State& state) {
  std::string table = "\r\nAlgorithm       Hash" + std::string(67, ' ') + "Path\r\n---------       ----" +
                      std::string(67, ' ') + "----\r\n";
  for (int i = 0; table.size() < (64 << 10) - 200; ++i)
    table += "SHA256          " + std::string(64, 'A') + "       C:\\Users\\me\\Downloads\\文件 " + std::to_string(i) +
             ".iso\r\n";
  for (auto _ : state) {
    const corvane::WrittenValue value = corvane::ReadWrittenValue(table);
    if (value.found.size() < 400) state.SkipWithError("the table's rows are not read");
  }
}

BENCHMARK(BM_ReadingAToolsOutput)->Unit(benchmark::kMillisecond);

// A mirror's folder: 2,000 files and a SHA256SUMS of 100,000 lines, read
// once for a digest of one of its files.
void BM_ReadingTheListsBesideAFile(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("corvane-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string list;
  for (int i = 0; i < 100000; ++i) list += std::string(64, 'a') + "  包 " + std::to_string(i) + ".deb\n";
  for (int i = 0; i < 2000; ++i) std::ofstream(dir / fs::u8path("包 " + std::to_string(i) + ".deb")) << i;
  std::ofstream(dir / "SHA256SUMS") << list;
  const corvane::Subject file{true, corvane::cp936::FromUtf8((dir / fs::u8path("包 1999.deb")).string()), 4};
  for (auto _ : state) {
    const corvane::Beside beside = corvane::ReadBeside(file.FilePath());
    if (!corvane::FindExpectation(file, {}, beside)) state.SkipWithError("the file is not found in its list");
  }
  fs::remove_all(dir);
}

BENCHMARK(BM_ReadingTheListsBesideAFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
