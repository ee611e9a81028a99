#include "runtime/verify/entry_table.h"

#include <cstring>

#include "runtime/text/hex_digit.h"

namespace corvane::verify {

namespace {

// Hexadecimal digits into `bytes`; false for another character or length.
bool FromHex(std::string_view hex, char* bytes, std::size_t size) {
  if (hex.size() != 2 * size) return false;
  for (std::size_t i = 0; i < size; ++i) {
    const int high = HexDigitValue(hex[2 * i]), low = HexDigitValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    bytes[i] = static_cast<char>(high << 4 | low);
  }
  return true;
}

std::string ToHex(std::string_view bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const unsigned char byte : bytes) hex += {kDigits[byte >> 4], kDigits[byte & 15]};
  return hex;
}

}  // namespace

void EntryTable::Add(const ListEntry& listed) {
  Entry entry;
  entry.line = static_cast<std::uint32_t>(listed.line);
  entry.name = names_.Add(listed.name);
  entry.name_size = static_cast<std::uint32_t>(listed.name.size());
  if (listed.digest) {
    const std::size_t size = ByteLengthOf(listed.digest->algorithm);
    entry.algorithm = static_cast<std::uint8_t>(listed.digest->algorithm);
    entry.digests = digests_.Reserve(2 * size);
    FromHex(listed.digest->hex, digests_.At(entry.digests), size);
  } else {
    entry.status = Status::Malformed;
    entry.reason = static_cast<std::uint8_t>(listed.fault.value_or(LineFault::NoFormat));
  }
  entries_.push_back(entry);
}

void EntryTable::AddGiven(std::string_view name, Algorithm algorithm, std::optional<std::uint64_t> size,
                          Status status, std::uint8_t reason) {
  Entry entry;
  entry.name = names_.Add(name);
  entry.name_size = static_cast<std::uint32_t>(name.size());
  entry.algorithm = static_cast<std::uint8_t>(algorithm);
  entry.digests = digests_.Reserve(ByteLengthOf(algorithm));
  entry.size = size.value_or(Entry::kUnknownSize);
  entry.status = status;
  entry.reason = reason;
  entry.flags = Entry::kGiven | Entry::kFirst;
  entries_.push_back(entry);
}

std::string_view EntryTable::expected(const Entry& entry) const {
  const std::optional<Algorithm> algorithm = entry.algorithm_value();
  if (!algorithm || entry.Has(Entry::kGiven)) return {};
  return {digests_.At(entry.digests), ByteLengthOf(*algorithm)};
}

bool EntryTable::SetComputed(Entry& entry, std::string_view hex) {
  const std::optional<Algorithm> algorithm = entry.algorithm_value();
  if (!algorithm) return false;
  const std::size_t size = ByteLengthOf(*algorithm);
  char* computed = digests_.At(entry.digests) + (entry.Has(Entry::kGiven) ? 0 : size);
  if (!FromHex(hex, computed, size)) return false;
  return !entry.Has(Entry::kGiven) && std::memcmp(computed, digests_.At(entry.digests), size) == 0;
}

Row EntryTable::RowOf(std::size_t index) const {
  const Entry& entry = entries_[index];
  Row row;
  row.line = entry.line;
  row.name = std::string(name(entry));
  row.algorithm = entry.algorithm_value();
  row.status = entry.status;
  switch (entry.status) {
    case Status::Missing:
    case Status::Unreadable: row.file_error = static_cast<FileError>(entry.reason); break;
    case Status::Malformed: row.fault = static_cast<LineFault>(entry.reason); break;
    case Status::Refused: row.refusal = static_cast<Refusal>(entry.reason); break;
    case Status::Skipped: row.skip = static_cast<WalkedFile::Skip>(entry.reason); break;
    default: break;
  }
  row.outside = entry.Has(Entry::kOutside);
  row.through_link = entry.Has(Entry::kThroughLink);
  if (entry.size != Entry::kUnknownSize) row.size = entry.size;
  if (row.algorithm && entry.Has(Entry::kGiven)) {
    if (entry.status == Status::Computed) row.computed = ToHex({digests_.At(entry.digests), ByteLengthOf(*row.algorithm)});
  } else if (row.algorithm) {
    const std::string_view bytes = expected(entry);
    row.expected = ToHex(bytes);
    if (entry.status == Status::Match || entry.status == Status::Mismatch)
      row.computed = ToHex({bytes.data() + bytes.size(), bytes.size()});
  }
  return row;
}

}  // namespace corvane::verify
