#include "runtime/check/subject.h"

#include "runtime/text/cp936.h"
#include "runtime/text/path_text.h"

namespace corvane {

std::filesystem::path Subject::FilePath() const { return path.empty() ? PathOf(cp936::ToUtf16(cp936)) : path; }

std::string Subject::ListedName() const { return file ? PathUtf8(FilePath().filename()) : "-"; }

}  // namespace corvane
