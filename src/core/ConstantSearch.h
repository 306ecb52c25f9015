#pragma once
// The state of the constant search: its results, a second store of the same kind as the main
// one, and what the search dialog shows while it runs.

#include <string>

#include "core/ConstantsStore.h"
#include "core/MessageTable.h"

namespace veltox {

struct ConstantSearch {
  ConstantSearch(DialogGate& dialogs, const MessageTable& messages) : found(dialogs, messages) {}

  ConstantsStore found;  // copies of the found constants, in the main store's order
  bool stopRequested = false;
  // A search is on the stack: the input handled between two constants must not start another.
  bool running = false;
  bool findEnabled = true;
  bool stopEnabled = false;
  std::string status;
  int progress = 0;
  int progressMax = 100;
};

}  // namespace veltox
