#include "runtime/core/runtime_core.h"

#include "runtime/commands.h"
#include "runtime/core/data_operations.h"
#include "runtime/core/value_tags.h"

namespace corvane {

RuntimeCore::RuntimeCore(std::span<const Form* const> forms, Adapter& adapter)
    : adapter_(adapter),
      run_(adapter),
      host_(forms, adapter, run_),
      dialogs_(host_, adapter),
      inputs_(host_, adapter, run_),
      shown_(host_, adapter, inputs_, dialogs_),
      checked_(host_, run_, inputs_),
      given_(host_, adapter, run_, dialogs_, lists_),
      menu_(host_, adapter, run_) {
  host_.SetHooks({
      .program_wrote =
          [this](ControlRef box, const Origin* read) {
            inputs_.ProgramWrote(box, read);
            shown_.Unshow(box);
          },
      .user_wrote =
          [this](ControlRef box) {
            inputs_.UserWrote(box);
            shown_.Unshow(box);
          },
      .settled = [this] { shown_.Refresh(); },
  });
  adapter_.Attach(*this);
}

RuntimeCore::~RuntimeCore() = default;

// ---- The window's life

void RuntimeCore::LoadWindow(std::uint32_t window_id) {
  if (!host_.Load(window_id)) return;
  menu_.Offer(window_id);
  given_.Start(window_id);
}

void RuntimeCore::RunMessageLoop(std::int32_t) {
  if (host_.AnyOpen()) adapter_.RunLoop();
}

void RuntimeCore::ExitProgram(std::int32_t status) {
  if (exit_) {
    exit_(status);
  } else {
    adapter_.Exit(status);
  }
}

// ---- Properties

Result RuntimeCore::ReadProperty(ControlAddress address, Property property, std::int32_t) {
  const auto control = host_.Find(address);
  if (!control) return {};
  return property == Property::FileName ? Result{0, dialogs_.Read(*control)} : host_.Read(*control, property);
}

void RuntimeCore::WriteProperty(ControlAddress address, Property property, std::int32_t, std::int32_t integer) {
  if (const auto control = host_.Find(address)) host_.Write(*control, property, integer);
}

// Showing a digest is where it is checked: against the digest expected of
// what it is of.
void RuntimeCore::WriteProperty(ControlAddress address, Property property, std::int32_t, const Value* text) {
  const auto control = host_.Find(address);
  const FormEntry* entry = control ? host_.EntryOf(*control) : nullptr;
  if (!entry || entry->type != TypeCode::EditBox || property != Property::Content) return;
  if (const DigestMade* made = text ? text->TagAs<DigestMade>() : nullptr) {
    shown_.Show(*control, text->data(), *made);
    return lists_.Shown(*made);
  }
  const ReadText* read = text ? text->TagAs<ReadText>() : nullptr;
  host_.ShowText(*control, text ? text->data() : std::string(), text && text->IsFailure(), read ? &read->origin : nullptr);
}

void RuntimeCore::ReleaseValue(Value* value) {
  if (value == &EmptyText() || value == &EmptyBytes()) return;  // the constants live for the whole run
  delete value;  // and with it what the runtime knew of it
}

// ---- Commands

Result RuntimeCore::RunCommand(Command command, std::span<const Argument> arguments) {
  if (arguments.empty()) return {};
  const Argument& first = arguments[0];
  if (command == kCloseWindow) {
    host_.Close(first.object.window);
    return {};
  }
  if (command == kShowOpenDialog) return {dialogs_.Show(first.object) ? 1 : 0, nullptr};
  if (arguments.size() != 1 || !first.value) return {};
  if (command == kDigestText) return {0, checked_.Digest(*first.value)};
  if (command == kReadWholeFile) return {0, ReadWholeFileOperation(*first.value, open_)};
  if (command == kTextToBytes) return {0, TextToBytesOperation(*first.value)};
  return {};
}

}  // namespace corvane
