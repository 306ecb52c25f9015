#include "engineering/ConstantFiles.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/NumberText.h"
#include "files/IniFile.h"
#include "files/IniWriter.h"

namespace veltox {

namespace {

constexpr const char* kErr = "Err";

std::string ConstSection(int index) { return "Const_" + std::to_string(index); }

// name equals the ASCII lower-case word but for the case of its letters, as a lookup matches.
bool SameLetters(std::string_view name, std::string_view word) {
  if (name.size() != word.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i]) return false;
  }
  return true;
}

// k of a section named as ConstSection(k) names it (letters in either case), -1 for any other.
int ConstSectionIndex(std::string_view section) {
  constexpr std::string_view kPrefix = "const_";
  if (section.size() <= kPrefix.size() || section.size() > kPrefix.size() + 3 ||
      !SameLetters(section.substr(0, kPrefix.size()), kPrefix))
    return -1;
  const std::string_view digits = section.substr(kPrefix.size());
  if (digits.size() > 1 && digits.front() == '0') return -1;
  int k = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    k = k * 10 + (c - '0');
  }
  return k;
}

// "maxnumber", 0 when missing or not an integer. A count of digits beyond the 64-bit range is
// still a count, of more constants than any store holds.
long long ReadCount(const IniFile& file) {
  constexpr long long kNotRead = std::numeric_limits<long long>::min();
  const long long n = file.ReadInteger("Main", "maxnumber", kNotRead);
  if (n != kNotRead) return n;
  const std::optional<std::string_view> text = file.ReadView("Main", "maxnumber");
  if (!text) return 0;
  std::string_view digits = *text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  const bool allDigits = !digits.empty() && digits.find_first_not_of("0123456789") == digits.npos;
  return allDigits ? std::numeric_limits<long long>::max() : 0;
}

// The raw names, so the pairwise scan compares without copying; refreshed after every dialog,
// since a dialog's own buttons may change the store while it is open.
std::vector<std::string> RawNames(const ConstantsStore& store) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(store.Count()));
  for (int i = 0; i < store.Count(); ++i) names.push_back(store.RecordAt(i).name);
  return names;
}

// Until a name that is not a number is confirmed; declining keeps the name it had.
std::optional<std::string> AskNewName(const ConstantsStore& store, int j, DialogGate& dialogs,
                                      const MessageTable& messages) {
  const std::string title = messages[Msg::RenameTitle] + store.NameAt(j) + "=" + store.ValueAt(j) +
                            " // " + store.CommentAt(j);
  std::string initial = store.RecordAt(j).name;
  for (;;) {
    std::optional<std::string> name =
        dialogs.InputText(title, messages[Msg::RenamePrompt], initial);
    if (!name || IsValidConstantName(*name, dialogs, messages)) return name;
    // The refused text stays in the field, so it can be corrected.
    initial = std::move(*name);
  }
}

// At most `questions` collision questions are asked, and a declined rename ends the check with
// the names as they are: a damaged file of hundreds of equal names would otherwise ask about
// every pair of them.
void SettleNameCollisions(ConstantsStore& store, DialogGate& dialogs, const MessageTable& messages,
                          int questions) {
  // Most loads bring no equal names: one pass over a hash set of the stored names settles that.
  {
    std::unordered_set<std::string_view> seen;
    seen.reserve(static_cast<std::size_t>(store.Count()));
    bool equalNames = false;
    for (int i = 0; i < store.Count() && !equalNames; ++i)
      equalNames = !seen.insert(store.RawNameAt(i)).second;
    if (!equalNames) return;
  }
  std::vector<std::string> names = RawNames(store);
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    int j = i + 1;
    while (j < static_cast<int>(names.size())) {
      if (names[i] != names[j]) {
        ++j;
        continue;
      }
      if (questions-- <= 0) return;
      const std::string question = messages[Msg::CollisionStart] + store.NameAt(i) + "=" +
                                   store.ValueAt(i) + " и " + store.NameAt(j) + "=" +
                                   store.ValueAt(j) + messages[Msg::CollisionEnd];
      const Answer answer = dialogs.Ask(question, Question::YesNo, messages[Msg::CollisionTitle]);
      names = RawNames(store);
      if (j >= static_cast<int>(names.size())) break;
      if (names[i] != names[j]) continue;  // changed while the question was open
      if (answer == Answer::Yes) {
        const Constant later = store.RecordAt(j);
        store.PutAt(i, later.name, later.value, later.comment);
        store.DeleteAt(j);
        names = RawNames(store);
        // The slot that moved into position j is compared next.
        continue;
      }
      const std::optional<std::string> newName = AskNewName(store, j, dialogs, messages);
      if (!newName) return;
      names = RawNames(store);
      if (j < static_cast<int>(names.size())) {
        const Constant renamed = store.RecordAt(j);
        store.PutAt(j, *newName, renamed.value, renamed.comment);
        names[j] = *newName;
      }
      ++j;
    }
  }
}

}  // namespace

void SaveConstants(const ConstantsStore& store, IniFile& file, const std::string& date) {
  // The version text does not depend on the support address the caller's table carries.
  const MessageTable texts;
  file.WriteString("Parameters", "version", texts[Msg::Version]);
  file.WriteString("Parameters", "Date", date);
  file.WriteString("Parameters", "type_const", kConstantsType);
  for (int i = 0; i < store.Count(); ++i) {
    const Constant c = store.RecordAt(i);
    const std::string section = ConstSection(i);
    file.WriteString(section, "name", c.name);
    file.WriteString(section, "znach", c.value);
    file.WriteString(section, "koment", c.comment);
  }
  file.WriteInteger("Main", "maxnumber", store.Count());
}

void WriteConstantSections(const ConstantsStore& store, IniWriter& file) {
  for (int i = 0; i < store.Count(); ++i) {
    const Constant c = store.RecordAt(i);
    file.Section(ConstSection(i));
    file.Key("name", c.name);
    file.Key("znach", c.value);
    file.Key("koment", c.comment);
  }
}

ConstantsLoad LoadConstants(ConstantsStore& store, const IniFile& file, DialogGate& dialogs,
                            const MessageTable& messages) {
  const long long n = ReadCount(file);
  // A negative count was not written by the program: read it as a file without constants.
  if (n <= 0) return ConstantsLoad::NotRead;
  int old = store.Count();
  if (old > 0) {
    switch (dialogs.Ask(messages[Msg::MergeQuestion], Question::YesNoCancel,
                        messages[Msg::MergeTitle])) {
      case Answer::Yes:
        break;
      case Answer::No:
        return ConstantsLoad::NotRead;
      case Answer::Cancel:
        store.Clear();
        old = store.Count();
        break;
    }
  }
  // A load never fills the last slot. Compared without adding: a damaged file's count may be
  // anywhere near the top of the 64-bit range.
  if (n >= ConstantsStore::kCapacity - old) {
    dialogs.ShowError("#050", messages[Msg::ConstLimit]);
    return ConstantsLoad::NotRead;
  }
  // One walk through the file finds each constant's texts where lookups of "Const_k" and its
  // keys would; a text not there reads as "Err". They are copied once, into the store.
  struct Texts {
    std::string_view name = kErr, value = kErr, comment = kErr;
  };
  std::vector<Texts> texts(static_cast<std::size_t>(n));
  file.ForEachKey([&](std::string_view section, std::string_view key, std::string_view text) {
    const int k = ConstSectionIndex(section);
    if (k < 0 || k >= static_cast<int>(n)) return;
    Texts& t = texts[static_cast<std::size_t>(k)];
    if (SameLetters(key, "name"))
      t.name = text;
    else if (SameLetters(key, "znach"))
      t.value = text;
    else if (SameLetters(key, "koment"))
      t.comment = text;
  });
  for (int k = 0; k < static_cast<int>(n); ++k) {
    const Texts& t = texts[static_cast<std::size_t>(k)];
    store.PutAt(old + k, t.name, t.value, t.comment);
  }
  SettleNameCollisions(store, dialogs, messages, static_cast<int>(n));
  return ConstantsLoad::Read;
}

bool ConstantSectionsFit(const IniFile& file) {
  // A count beyond the store's reads nothing (the load stops at "#050").
  const long long n = ReadCount(file);
  const int count = n > 0 && n < ConstantsStore::kCapacity ? static_cast<int>(n) : 0;
  for (int k = 0; k < count; ++k) {
    const std::string section = ConstSection(k);
    for (const char* key : {"name", "znach"}) {
      const std::optional<std::string_view> value = file.ReadView(section, key);
      if (value && value->size() > kMaxNumberTextLength) return false;
    }
  }
  return true;
}

void ResolveNameCollisions(ConstantsStore& store, DialogGate& dialogs,
                           const MessageTable& messages) {
  SettleNameCollisions(store, dialogs, messages, store.Count());
}

std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;  // not a continuation byte
  return count;
}

bool IsValidConstantName(const std::string& name, DialogGate& dialogs,
                         const MessageTable& messages) {
  if (IsNumberText(name)) {
    dialogs.ShowError("#054", messages[Msg::ConstIsNumber]);
    return false;
  }
  if (CharacterCount(name) > kMaxConstantTextChars) {
    dialogs.ShowError("#054", messages[Msg::ConstNameTooLong] +
                                  std::to_string(kMaxConstantTextChars) +
                                  messages[Msg::Characters]);
    return false;
  }
  return true;
}

}  // namespace veltox
