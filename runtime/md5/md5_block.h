#pragma once
// The MD5 compression function in its several implementations (cores): the
// portable reference, kept for the tests and the benchmark's comparison,
// and the fast core, which the program runs.

#include <cstddef>
#include <cstdint>
#include <span>

namespace corvane {

// Compresses `count` 64-byte blocks into `state`.
using Md5BlockFunction = void (*)(std::uint32_t state[4], const std::uint8_t* blocks, std::size_t count);

struct Md5Core {
  const char* name;
  Md5BlockFunction blocks;
};

// RFC 1321's rounds as a loop over a table, plainly.
void Md5BlocksReference(std::uint32_t state[4], const std::uint8_t* blocks, std::size_t count);
// The 64 steps unrolled, with as little as can be on the dependency chain.
void Md5BlocksFast(std::uint32_t state[4], const std::uint8_t* blocks, std::size_t count);

// Every core built in, the portable reference first.
std::span<const Md5Core> Md5Cores();

// The core the program runs, chosen when it is built. The fast core is
// plain C++ and the fastest on every target, so there is nothing to choose
// at run time; a core for one processor's instructions, beside one that
// runs everywhere, would bring that choice back on its own target only.
inline constexpr Md5BlockFunction kMd5Blocks = Md5BlocksFast;

}  // namespace corvane
