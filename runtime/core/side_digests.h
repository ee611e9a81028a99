#pragma once
// The digests a check asks for beside the MD5 (SHA-1, SHA-256, SHA-512),
// taken from the same chunks as the MD5, so the input is read once. For a
// large input they run on a thread of their own, chunk by chunk beside the
// MD5; a small one is digested in turn, where a thread would cost more.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "runtime/hash/hasher.h"

namespace corvane {

class SideDigests {
 public:
  SideDigests(const std::vector<Algorithm>& algorithms, bool on_a_thread);
  ~SideDigests();
  SideDigests(const SideDigests&) = delete;
  SideDigests& operator=(const SideDigests&) = delete;

  // Starts digesting `chunk`; it must stay valid until Wait() returns.
  void Begin(std::span<const std::uint8_t> chunk);
  // Returns once the chunk begun last is digested.
  void Wait();
  // The digests by algorithm, lowercase hexadecimal; once, at the end.
  std::map<Algorithm, std::string> Finish();

 private:
  void Feed(std::span<const std::uint8_t> chunk);
  void Run();

  std::vector<std::pair<Algorithm, std::unique_ptr<Hasher>>> hashers_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::span<const std::uint8_t> chunk_;
  bool busy_ = false;
  bool stopping_ = false;
};

}  // namespace corvane
