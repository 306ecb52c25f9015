#pragma once
// The store of up to 700 named constants. Names are matched exactly and the first match wins.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/Constant.h"
#include "core/DialogGate.h"
#include "core/MessageTable.h"
#include "core/NumberText.h"

namespace veltox {

class ConstantsStore {
 public:
  static constexpr int kCapacity = 700;
  // The longest name the program keeps, in bytes of UTF-8: the constant files read no longer
  // one. Every bound on a text that may name a constant follows from it.
  static constexpr std::size_t kMaxNameLength = kMaxNumberTextLength;

  // dialogs and messages report a write beyond the last slot ("050").
  ConstantsStore(DialogGate& dialogs, const MessageTable& messages);

  int Count() const { return count_; }
  int IndexOfName(const std::string& name) const;
  std::string NameAt(int i) const;
  std::string ValueAt(int i) const;
  std::string CommentAt(int i) const;
  Constant RecordAt(int i) const;
  // The name as stored, "" for no slot; valid until the store next changes.
  std::string_view RawNameAt(int i) const;
  // False after reporting "050" when i is beyond the last slot. The texts are copied straight
  // into the slot, which may hold one of them already.
  bool PutAt(int i, std::string_view name, std::string_view value, std::string_view comment);
  bool DeleteAt(int i);
  void Clear();
  void Swap(int i, int j);
  std::string LookupValue(const std::string& name) const;
  // "name = value   // comment", as the engineering window lists a constant: one line, a line
  // break of the comment shown as a blank.
  std::string ListLine(int i) const;
  // Grows with every change of the slots; the lists that show the store rebuild when it moves.
  unsigned Revision() const { return revision_; }

 private:
  DialogGate& dialogs_;
  const MessageTable& messages_;
  std::array<Constant, kCapacity> slots_;
  int count_ = 0;
  unsigned revision_ = 0;
};

}  // namespace veltox
