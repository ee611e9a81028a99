#pragma once
// The words of a check: why a written value is no digest, what a list says
// that cannot be used, what an expectation could not use, the cause of a
// mismatch, and the verdict's headline and description, each built from
// the values the check returns (runtime/check/). UTF-8.

#include <string>

#include "runtime/check/findings.h"
#include "runtime/check/subject.h"
#include "runtime/check/verdict.h"

namespace corvane::words {

// "有 31 位十六进制数字，不是 MD5（32 位）、…的摘要", "是空的".
std::string ForValueProblem(const ValueProblem& problem);
// What follows a list's name: "列出的“sub/a.iso”在另一个文件夹中".
std::string ForListNote(const ListNote& note);
// "MD5SUMS 为这个文件列出了两个不同的摘要", without a full stop.
std::string ForFinding(const Finding& finding);
// "预期值是这段文字末尾加一个换行（LF，echo 会这样做）后计算的 MD5。"
std::string ForCause(const Cause& cause);

// "文件 PATH（N 字节）的 MD5 摘要" or "文字“TEXT”（N 个 GBK 字节）的 MD5 摘要".
std::string DescribeSubject(const Subject& subject);

struct VerdictWords {
  // Short, the verdict first ("不一致：SHA-256 与 SHA256SUMS 不符", "一致：MD5
  // 与 MD5SUMS 相符", "无法核对：…"), naming a list by its file name, for a
  // screen reader to say before anything else; empty when unchecked.
  std::string headline;
  // The subject; then each expected digest with what it was compared with,
  // ✓ or ✗ (a digest other than the MD5 with its value), the one expected on
  // a mismatch and its likely cause; what could not be used and why; or why
  // what was given cannot be checked.
  std::string description;
};

VerdictWords ForVerdict(const Subject& subject, const Verdict& verdict);

}  // namespace corvane::words
