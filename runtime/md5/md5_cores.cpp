// The cores built in, for the tests (each against the reference) and the
// benchmark (each beside the others).

#include "runtime/md5/md5_block.h"

namespace corvane {

namespace {

constexpr Md5Core kCores[] = {
    {"reference", Md5BlocksReference},
    {"fast", Md5BlocksFast},
};

}  // namespace

std::span<const Md5Core> Md5Cores() { return kCores; }

}  // namespace corvane
