#pragma once
// Root reads every file and lists every folder: a case about permissions
// runs its check as the unprivileged user "nobody", in a child process
// that has become that user first; run by an ordinary user, it runs as is.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace corvane::testing {

// Whether `check` holds, run as an ordinary user; a failure to become one
// fails the test that asked.
inline bool AsOrdinaryUser(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child < 0) return ADD_FAILURE() << "no child process", false;
  if (child == 0) {
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
    ::_exit(!dropped ? 2 : check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return ADD_FAILURE() << "the child did not end", false;
  if (WEXITSTATUS(status) == 2) return ADD_FAILURE() << "could not become an ordinary user", false;
  return WEXITSTATUS(status) == 0;
}

}  // namespace corvane::testing
