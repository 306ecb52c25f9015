#pragma once
// A number written out in Russian words: the integer part in groups of three digits with the
// gender and plural form of each group's name, the fraction to hundredths.

#include <string>
#include <string_view>

namespace veltox {

// Every word of the result ends with one blank, the last one included. The text is a number
// text as the validation accepts it (the empty text is 0); one that is not a number throws
// CalcFailure. Magnitudes below 0,005 read as "ноль "; above the триллиард group the count of
// триллиарды is itself written out (10^18 gives "одна тысяча триллиардов ").
std::string NumberToWords(std::string_view numberText);

}  // namespace veltox
