#pragma once
// Where the chunks of one input go: every algorithm wanted is fed each
// chunk once, from the one read. A Feed hands out the space the next chunk
// is read into, then takes it; two kinds: in turn (in_turn.h) and side by
// side (side_by_side.h).

#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/digest/job.h"

namespace corvane::digest {

class Feed {
 public:
  virtual ~Feed() = default;
  // Where the next chunk is to be read; it may wait until there is room.
  virtual std::span<std::uint8_t> Space() = 0;
  // The first `count` bytes of the space handed out last hold the next chunk.
  virtual void Take(std::size_t count) = 0;
  // The next chunk, left where it is: it must stay readable until Settled
  // counts it. It may wait until there is room.
  virtual void Lend(std::span<const std::uint8_t> chunk) = 0;
  // How many chunks, from the first, every algorithm is done with.
  virtual std::uint64_t Settled() = 0;
  // Every digest, once the input ended; the feed is then spent. A feed
  // dropped without it stops at once, leaving the rest undigested.
  virtual Digests Finish() = 0;
};

}  // namespace corvane::digest
