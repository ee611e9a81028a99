#pragma once
// The values that cross the runtime's boundary: texts, byte strings and
// failures. A value the runtime hands back belongs to the caller, who hands it
// back with ReleaseValue exactly once; null (no value) is never released.

#include <cstdint>
#include <memory>
#include <string>

namespace corvane {

// What the runtime that made a value knows of it beyond its data: where it
// was read, what it is of, where its bytes come from. The runtime defines
// it; the value owns it, so that it goes when the value is released. The
// handlers never look inside.
class ValueTag {
 public:
  virtual ~ValueTag() = default;
};

enum class ValueKind { Text, Bytes, Failure };

class Value {
 public:
  // A text: code page 936 bytes; c_str() keeps the terminating zero.
  static Value* NewText(std::string cp936, std::unique_ptr<ValueTag> tag = nullptr);
  // A byte string: its bytes in memory, or (with a tag that holds their
  // source) none, read from the source when they are consumed.
  static Value* NewBytes(std::string bytes, std::unique_ptr<ValueTag> tag = nullptr);
  // Why a value could not be had, as a text for the user.
  static Value* NewFailure(std::string cp936_message);

  ~Value();
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;

  ValueKind kind() const { return kind_; }
  bool IsFailure() const { return kind_ == ValueKind::Failure; }
  // The text, the failure's message, or a byte string's bytes in memory.
  const std::string& data() const { return data_; }
  // The tag of the kind `Tag` the runtime gave the value, or null.
  template <typename Tag>
  Tag* TagAs() const {
    return dynamic_cast<Tag*>(tag_.get());
  }

 private:
  Value(ValueKind kind, std::string data, std::unique_ptr<ValueTag> tag);

  ValueKind kind_;
  std::string data_;
  std::unique_ptr<ValueTag> tag_;
};

// The program's two constants: they stand in for null where a value is passed
// on, live for the whole run and are never released.
const Value& EmptyText();
const Value& EmptyBytes();

}  // namespace corvane
