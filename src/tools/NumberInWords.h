#pragma once
// The number-in-words window's own texts and its handlers; the window only shows them.

#include <string>

namespace veltox {

class Calculator;

struct NumberInWords {
  std::string numberText;  // the number to convert, as typed
  std::string wordsText;   // the words of the last conversion; empty until the first

  // Converts numberText (empty counts as "0"); a text that is not a number is reported by the
  // validation and the words stay as they were.
  void Convert(Calculator& calc);
  // Puts the words on the clipboard.
  void CopyWords(Calculator& calc);
  // The main window's "Число прописью": its current number, or the value of the constant it
  // names, is converted.
  void ConvertInputNumber(Calculator& calc);
};

}  // namespace veltox
