/*
 * Keeps the constants in the first count_ slots, without gaps, and finds them by position or by
 * name. PutAt, DeleteAt, Clear and Swap raise revision_ when they go through, so a changed number
 * means the contents may have moved. Reads at a bad position give Err or an empty view and show no
 * error.
 */
#include "core/ConstantsStore.h"

#include <utility>

namespace veltox {

namespace {
constexpr const char* kErr = "Err";
}

ConstantsStore::ConstantsStore(DialogGate& dialogs, const MessageTable& messages)
    : dialogs_(dialogs), messages_(messages) {}

// Exact match; among duplicate names, which PutAt accepts, the lowest position wins.
int ConstantsStore::IndexOfName(const std::string& name) const {
  for (int i = 0; i < count_; ++i)
    if (slots_[i].name == name) return i;
  return -1;
}

std::string ConstantsStore::NameAt(int i) const {
  if (i < 0 || i >= count_ || slots_[i].name.empty()) return kErr;
  return slots_[i].name;
}

std::string ConstantsStore::ValueAt(int i) const {
  if (i < 0 || i >= count_ || slots_[i].value.empty()) return kErr;
  return slots_[i].value;
}

std::string ConstantsStore::CommentAt(int i) const {
  if (i < 0 || i >= count_) return kErr;
  return slots_[i].comment;
}

Constant ConstantsStore::RecordAt(int i) const {
  if (i < 0 || i >= count_) return Constant{"", kErr, ""};
  return slots_[i];
}

// The view points into the slot: don't keep it across a change to the store.
std::string_view ConstantsStore::RawNameAt(int i) const {
  if (i < 0 || i >= count_) return {};
  return slots_[i].name;
}

bool ConstantsStore::PutAt(int i, std::string_view name, std::string_view value,
                           std::string_view comment) {
  // Slots stay contiguous: a write past the end appends.
  if (i > count_) i = count_;
  // A full store refuses only appends; its existing slots can still be replaced. With 3 constants,
  // position 10 has become 3 here and count_ ends at 4.
  if (i < 0 || i >= kCapacity) {
    dialogs_.ShowError("050", messages_[Msg::ConstLimit]);
    return false;
  }
  Constant& slot = slots_[i];
  slot.name.assign(name);
  slot.value.assign(value);
  slot.comment.assign(comment);
  if (i == count_) ++count_;
  ++revision_;
  return true;
}

bool ConstantsStore::DeleteAt(int i) {
  if (i < 0 || i >= count_) {
    dialogs_.ShowError("050", messages_[Msg::ConstCannotDelete]);
    return false;
  }
  for (int k = i; k + 1 < count_; ++k) slots_[k] = std::move(slots_[k + 1]);
  // Deleting the last constant shifts nothing, so this is what erases it.
  slots_[count_ - 1] = Constant{};
  --count_;
  ++revision_;
  return true;
}

void ConstantsStore::Clear() {
  for (int i = 0; i < count_; ++i) slots_[i] = Constant{};
  count_ = 0;
  ++revision_;
}

void ConstantsStore::Swap(int i, int j) {
  if (i < 0 || j < 0 || i >= count_ || j >= count_) return;
  std::swap(slots_[i], slots_[j]);
  ++revision_;
}

// Unlike ValueAt, gives a found constant's empty value as it is, not Err.
std::string ConstantsStore::LookupValue(const std::string& name) const {
  const int i = IndexOfName(name);
  return i < 0 ? kErr : slots_[i].value;
}

std::string ConstantsStore::ListLine(int i) const {
  std::string line = NameAt(i) + " = " + ValueAt(i) + "   // " + CommentAt(i);
  // A comment may span lines; a list shows one line per constant, the breaks as blanks.
  std::string oneLine;
  oneLine.reserve(line.size());
  for (size_t k = 0; k < line.size(); ++k) {
    // Skips the CR of a CR LF pair, so the pair leaves one blank, not two.
    if (line[k] == '\r' && k + 1 < line.size() && line[k + 1] == '\n') continue;
    oneLine += line[k] == '\r' || line[k] == '\n' ? ' ' : line[k];
  }
  return oneLine;
}

}  // namespace veltox
