#pragma once
// Operations on the action sheet: stepping through it, its lines, returning to a record,
// opening one for editing, deleting one and the chain recomputation of the linked records
// after an edit.

#include <string>

namespace veltox {

class Calculator;

// Undo from record 2 upward, Redo while records follow the current one; otherwise nothing.
void Undo(Calculator& calc);
void Redo(Calculator& calc);

// line: the selected line of the sheet window, from 0; -1 when none is selected.
// True when the record was restored (the main window then comes forward).
bool ReturnToRecord(Calculator& calc, int line);
// The record the edit dialog opens on, 0 when the line holds none. The autosave is written
// first, so that the file holds the sheet from before the edit should the program end while
// the dialog is open. 0 too when the error window loaded the autosave meanwhile.
int EditRecord(Calculator& calc, int line);
// The edit dialog's "%": the four operators take their percent form, any other action stays.
std::string PercentAction(const std::string& action);
// A recomputation that fails asks whether to go on; No puts back the sheet and angle unit as
// they were before the deletion or the edit, from memory, and rewrites the autosave from them.
void DeleteRecord(Calculator& calc, int line);

void RecomputeChain(Calculator& calc, const std::string& number1, const std::string& action,
                    bool allFollowing, int start, const std::string& number2);
// After a change of the constants store: the whole sheet from record 1.
void RecomputeWholeSheet(Calculator& calc);

}  // namespace veltox
