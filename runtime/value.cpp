#include "runtime/value.h"

namespace corvane {

Value::Value(ValueKind kind, std::string data, std::unique_ptr<ValueTag> tag)
    : kind_(kind), data_(std::move(data)), tag_(std::move(tag)) {}

Value::~Value() = default;

Value* Value::NewText(std::string cp936, std::unique_ptr<ValueTag> tag) {
  return new Value(ValueKind::Text, std::move(cp936), std::move(tag));
}

Value* Value::NewBytes(std::string bytes, std::unique_ptr<ValueTag> tag) {
  return new Value(ValueKind::Bytes, std::move(bytes), std::move(tag));
}

Value* Value::NewFailure(std::string cp936_message) {
  return new Value(ValueKind::Failure, std::move(cp936_message), nullptr);
}

const Value& EmptyText() {
  static const Value* const empty = Value::NewText({});
  return *empty;
}

const Value& EmptyBytes() {
  static const Value* const empty = Value::NewBytes({});
  return *empty;
}

}  // namespace corvane
