/*
 * Changes and searches the constants store and keeps the list and the action sheet in step with
 * it. Deleting, clearing and saving a constant end in AfterChange, which marks the list for a
 * rebuild and then recomputes the sheet. The search is one loop that hands control to a callback
 * before each constant; StopSearch can run in that callback and reaches the loop through the
 * shared state in calc.search.
 */
#include "operations/ConstantCommands.h"

#include "core/Calculator.h"
#include "core/CatchAndReport.h"
#include "engineering/ConstantFiles.h"
#include "operations/ActionSheet.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"

namespace veltox {

namespace {

// The Latin letters a to z as capitals; every other byte (Cyrillic included) stays, so the
// Cyrillic letters are compared exactly.
std::string LatinUpper(std::string text) {
  // Works byte by byte: 'q' is 113, and 113 - 97 + 65 gives 81, which is 'Q'.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// An empty wanted text would be part of every field; FindConstants returns before that can happen.
bool Matches(const std::string& field, const std::string& wanted, SearchMatch match) {
  return match == SearchMatch::WholeField ? field == wanted
                                          : field.find(wanted) != std::string::npos;
}

// The list shows the store anew, and the records that name a constant take its new value.
void AfterChange(Calculator& calc) {
  // Raised before the recomputation, which may stop to ask the user when a record fails.
  RefreshConstList(calc.commands);
  RecomputeWholeSheet(calc);
}

}  // namespace

void RefreshConstList(CommandState& commands) { ++commands.constListRevision; }

void DeleteConstant(Calculator& calc, int selected) {
  CatchAndReport(calc, [&] {
    if (selected < 0 || selected >= calc.constants.Count()) return;
    const std::string question =
        calc.messages()[Msg::ConstDeleteOne] + calc.constants.NameAt(selected) + " ?";
    if (calc.dialogs.Ask(question, Question::YesNo) == Answer::Yes)
      calc.constants.DeleteAt(selected);
    AfterChange(calc);
  });
}

void ClearConstants(Calculator& calc) {
  CatchAndReport(calc, [&] {
    if (calc.dialogs.Ask(calc.messages()[Msg::ConstDeleteAll], Question::YesNo) == Answer::Yes)
      calc.constants.Clear();
    AfterChange(calc);
  });
}

void MoveConstantUp(Calculator& calc, int selected) {
  CatchAndReport(calc, [&] {
    if (selected >= 1) calc.constants.Swap(selected, selected - 1);
    RefreshConstList(calc.commands);
  });
}

void MoveConstantDown(Calculator& calc, int selected) {
  CatchAndReport(calc, [&] {
    if (selected >= 0) calc.constants.Swap(selected, selected + 1);
    RefreshConstList(calc.commands);
  });
}

void SaveConstantList(Calculator& calc) {
  SaveConstantsFile(calc);
  RefreshConstList(calc.commands);
}

void LoadConstantList(Calculator& calc) {
  OpenConstantsFile(calc);
  RefreshConstList(calc.commands);
}

// ---- the add-and-edit dialog ----

Constant NewConstantFields(Clock& clock) {
  // Nothing is stored until SaveConstant runs. As that goes by name, saving a second constant
  // under the unchanged "NewConst" would replace the first.
  return Constant{"NewConst", "0", clock.ShortDate() + " || " + clock.LongTime()};
}

Constant ConstantFieldsAt(const ConstantsStore& store, int i) {
  return Constant{store.NameAt(i), store.ValueAt(i), store.CommentAt(i)};
}

bool SaveConstant(Calculator& calc, const std::string& name, const std::string& value,
                  const std::string& comment) {
  bool written = false;
  CatchAndReport(calc, [&] {
    DialogGate& dialogs = calc.dialogs;
    if (!IsValidConstantName(name, dialogs, calc.messages())) return;
    if (!CheckNumberText(NumberCheckIn(calc), value, false)) return;
    if (CharacterCount(comment) > kMaxConstantTextChars) {
      const MessageTable& m = calc.messages();
      dialogs.ShowError("052", m[Msg::ConstAddFailed] + m[Msg::ConstCommentTooLong] +
                                   std::to_string(kMaxConstantTextChars) + m[Msg::Characters]);
      return;
    }
    int i = calc.constants.IndexOfName(name);
    // A new name takes the slot just past the last one: with 5 constants in slots 0 to 4 it goes
    // to slot 5.
    if (i < 0) i = calc.constants.Count();
    written = calc.constants.PutAt(i, name, value, comment);
    if (!written) dialogs.ShowError("052", calc.messages()[Msg::ConstAddFailed]);
    AfterChange(calc);
  });
  return written;
}

// ---- the search ----

void FindConstants(Calculator& calc, const std::string& text, SearchBy by, SearchMatch match,
                   const std::function<void()>& between) {
  ConstantSearch& search = calc.search;
  // StopSearch enables Find before the loop has noticed the request, so it is this flag, not the
  // button, that keeps the callback from starting a second search inside the first.
  if (search.running) return;
  CatchAndReport(calc, [&] {
    const std::string wanted = LatinUpper(text);
    if (wanted.empty()) return;
    if (by == SearchBy::Value && !CheckNumberText(NumberCheckIn(calc), wanted, false)) return;

    // Set only after the checks above, so a refused text leaves the earlier results in place.
    // stopRequested is cleared here because a stop leaves it set.
    search.running = true;
    search.stopRequested = false;
    search.stopEnabled = true;
    search.findEnabled = false;
    search.found.Clear();
    const MessageTable& m = calc.messages();
    search.status = m[Msg::Searching];
    search.progressMax = calc.constants.Count();
    search.progress = 0;
    // The store is read afresh for every constant: the input handled in between may change it.
    for (int i = 0; i < calc.constants.Count(); ++i) {
      if (between) between();
      if (search.stopRequested) {
        search.status = m[Msg::SearchStopped] + std::to_string(search.found.Count());
        search.progress = 0;
        search.running = false;
        return;
      }
      search.progress = i;
      const ConstantsStore& store = calc.constants;
      // The callback may have deleted constants since the loop's own test: at i = 4 of 5, one
      // deletion leaves 4 and slot 4 is gone.
      if (i >= store.Count()) break;
      const bool hit = by == SearchBy::Name ? Matches(LatinUpper(store.NameAt(i)), wanted, match)
                                            : Matches(store.ValueAt(i), wanted, match);
      if (hit) {
        const Constant c = store.RecordAt(i);
        search.found.PutAt(search.found.Count(), c.name, c.value, c.comment);
      }
    }
    const int n = search.found.Count();
    search.status = n > 0 ? m[Msg::SearchFinished] + std::to_string(n) : m[Msg::NothingFound];
    search.progress = 0;
    search.stopEnabled = false;
    search.findEnabled = true;
    search.running = false;
  });
  // A failure must not leave the dialog unable to search again.
  if (search.running) {
    // The finished and the stopped search both clear running, so it is still set here only when
    // the lambda was left by an exception.
    search.running = false;
    search.stopEnabled = false;
    search.findEnabled = true;
  }
}

void StopSearch(ConstantSearch& search) {
  // Only a request: running stays set until the loop reads this flag after a callback.
  search.stopRequested = true;
  search.stopEnabled = false;
  search.findEnabled = true;
}

void ClearFoundConstants(ConstantSearch& search) { search.found.Clear(); }

void InsertFoundConstant(Calculator& calc, int line) {
  CatchAndReport(calc, [&] {
    if (line < 0 || line >= calc.search.found.Count()) return;
    const std::string name = calc.search.found.NameAt(line);
    BeginNumberEntry(calc);
    calc.entry.inputText = name;
  });
}

int FoundConstantSlot(const ConstantSearch& search, const ConstantsStore& store, int line) {
  if (line < 0 || line >= search.found.Count()) return -1;
  // The name as stored, so a constant with an empty name is found as well.
  return store.IndexOfName(search.found.RecordAt(line).name);
}

// Results are copies, so an edit in the store does not reach them by itself. line counts in the
// results and slot in the store, each tested against its own count.
void FoundConstantEdited(ConstantSearch& search, const ConstantsStore& store, int line, int slot) {
  ConstantsStore& found = search.found;
  if (line < 0 || line >= found.Count() || slot < 0 || slot >= store.Count()) return;
  const Constant c = store.RecordAt(slot);
  found.PutAt(line, c.name, c.value, c.comment);
}

}  // namespace veltox
