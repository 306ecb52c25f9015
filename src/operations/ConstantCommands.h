#pragma once
// The commands on the constants store that the engineering window and the constant dialogs
// run: delete, clear, move, the add-and-edit dialog's save, the search, and the constant
// files. Every change of the store is followed by a rebuild of the lists that show it, and a
// change a recorded expression may depend on by a recomputation of the whole sheet.

#include <functional>
#include <string>

#include "core/Constant.h"

namespace veltox {

class Calculator;
class Clock;
class ConstantsStore;
struct CommandState;
struct ConstantSearch;

// The engineering window's list is to be rebuilt (its selection is dropped).
void RefreshConstList(CommandState& commands);

// selected: the line of the constants list, -1 for none.
void DeleteConstant(Calculator& calc, int selected);  // delconst, asks first
void ClearConstants(Calculator& calc);                // delall, asks first
void MoveConstantUp(Calculator& calc, int selected);
void MoveConstantDown(Calculator& calc, int selected);

// The engineering window's Savespsc and Loadspsc: through the constants file dialogs.
void SaveConstantList(Calculator& calc);
void LoadConstantList(Calculator& calc);

// ---- the add-and-edit dialog ----

// What the dialog opens with to add a constant: "NewConst", "0" and the date and time.
Constant NewConstantFields(Clock& clock);
// What it opens with to edit slot i.
Constant ConstantFieldsAt(const ConstantsStore& store, int i);
// Saves by the name: a name already in the store replaces that constant, any other adds one.
// True when it was written; a refused text or a full store has been reported.
bool SaveConstant(Calculator& calc, const std::string& name, const std::string& value,
                  const std::string& comment);

// ---- the search ----

enum class SearchBy { Name, Value };
enum class SearchMatch { WholeField, PartOfField };

// Fills the search's results with copies of the matching constants. between runs before each
// constant: it lets the windows handle pending input, so a stop request can end the search.
void FindConstants(Calculator& calc, const std::string& text, SearchBy by, SearchMatch match,
                   const std::function<void()>& between);
void StopSearch(ConstantSearch& search);
void ClearFoundConstants(ConstantSearch& search);
// line: the selected line of the results list, -1 for none.
void InsertFoundConstant(Calculator& calc, int line);
// The main store's slot of the result on that line; -1 when there is none.
int FoundConstantSlot(const ConstantSearch& search, const ConstantsStore& store, int line);
// After the edit dialog opened on slot closes: the result on that line takes its contents.
void FoundConstantEdited(ConstantSearch& search, const ConstantsStore& store, int line, int slot);

}  // namespace veltox
