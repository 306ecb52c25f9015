#include "tools/NumberToWords.h"

#include <cmath>
#include <cstddef>

#include "core/NumberText.h"

namespace veltox {
namespace {

// Every entry carries its trailing blank: a result is the plain concatenation of entries.
constexpr std::string_view kZero = "ноль ";
constexpr std::string_view kMinus = "минус ";
constexpr std::string_view kWhole = "целых ";
constexpr std::string_view kTenth = "десятая ";
constexpr std::string_view kTenths = "десятых ";
constexpr std::string_view kHundredth = "сотая ";
constexpr std::string_view kHundredths = "сотых ";
constexpr std::string_view kOneFeminine = "одна ";
constexpr std::string_view kTwoFeminine = "две ";
constexpr std::string_view kUnits[10] = {"",      "один ",  "два ",  "три ",    "четыре ",
                                         "пять ", "шесть ", "семь ", "восемь ", "девять "};
// 10 to 19, spelled as the program always has ("шестьнадцать ").
constexpr std::string_view kTeens[10] = {
    "десять ",     "одиннадцать ",  "двенадцать ", "тринадцать ",   "четырнадцать ",
    "пятнадцать ", "шестьнадцать ", "семнадцать ", "восемнадцать ", "девятнадцать "};
constexpr std::string_view kTens[10] = {"",
                                        "",
                                        "двадцать ",
                                        "тридцать ",
                                        "сорок ",
                                        "пятьдесят ",
                                        "шестьдесят ",
                                        "семьдесят ",
                                        "восемьдесят ",
                                        "девяносто "};
constexpr std::string_view kHundreds[10] = {"",           "сто ",      "двести ",   "триста ",
                                            "четыреста ", "пятьсот ",  "шестьсот ", "семьсот ",
                                            "восемьсот ", "девятьсот "};

enum class Gender { Masculine, Feminine };

struct GroupName {
  std::string_view genitivePlural;    // after 0, 5 to 9 and 11 to 19
  std::string_view nominative;        // after 1
  std::string_view genitiveSingular;  // after 2, 3, 4
  Gender gender;                      // of the count
};

// Indexed by the group's power of a thousand: units, тысячи, ... триллиарды.
constexpr int kTopGroup = 5;
constexpr GroupName kGroups[kTopGroup + 1] = {
    {"", "", "", Gender::Masculine},
    {"тысяч ", "тысяча ", "тысячи ", Gender::Feminine},
    {"миллионов ", "миллион ", "миллиона ", Gender::Masculine},
    {"миллиардов ", "миллиард ", "миллиарда ", Gender::Masculine},
    {"триллионов ", "триллион ", "триллиона ", Gender::Masculine},
    {"триллиардов ", "триллиард ", "триллиарда ", Gender::Masculine},
};

std::string_view UnitWord(int u, Gender gender) {
  if (gender == Gender::Feminine && u == 1) return kOneFeminine;
  if (gender == Gender::Feminine && u == 2) return kTwoFeminine;
  return kUnits[u];
}

// The form of a group's name after a count whose last two digits are t and u.
std::string_view NameAfter(int t, int u, const GroupName& name) {
  if (t == 1) return name.genitivePlural;
  if (u == 1) return name.nominative;
  if (u >= 2 && u <= 4) return name.genitiveSingular;
  return name.genitivePlural;
}

// A group of zero writes nothing, not even its name: 1 000 000 is "один миллион ".
void AppendGroup(std::string& out, int g, const GroupName& name) {
  if (g == 0) return;
  const int t = g / 10 % 10;
  const int u = g % 10;
  out += kHundreds[g / 100];
  if (t == 1) {
    out += kTeens[u];
  } else {
    out += kTens[t];
    out += UnitWord(u, name.gender);
  }
  out += NameAfter(t, u, name);
}

int DigitAt(std::string_view digits, std::size_t fromEnd) {
  return fromEnd < digits.size() ? digits[digits.size() - 1 - fromEnd] - '0' : 0;
}

// The value of the three digits of group k (k = 0 for the units).
int GroupValue(std::string_view digits, int k) {
  const std::size_t low = 3 * static_cast<std::size_t>(k);
  return DigitAt(digits, low + 2) * 100 + DigitAt(digits, low + 1) * 10 + DigitAt(digits, low);
}

// digits: a decimal integer without leading zeros, at least 1.
void AppendInteger(std::string& out, std::string_view digits) {
  constexpr std::size_t kBelowTop = 3 * static_cast<std::size_t>(kTopGroup);
  if (digits.size() > kBelowTop + 3) {
    // No names beyond the триллиард: its count is written out as a number of its own.
    const std::string_view count = digits.substr(0, digits.size() - kBelowTop);
    AppendInteger(out, count);
    out += NameAfter(DigitAt(count, 1), DigitAt(count, 0), kGroups[kTopGroup]);
    digits.remove_prefix(count.size());
  }
  for (int k = kTopGroup; k >= 0; --k) AppendGroup(out, GroupValue(digits, k), kGroups[k]);
}

// f from 1 to 99; a zero units digit reads as tenths.
void AppendHundredths(std::string& out, int f) {
  const int t = f / 10;
  const int u = f % 10;
  if (u == 0) {
    out += UnitWord(t, Gender::Feminine);
    out += t == 1 ? kTenth : kTenths;
    return;
  }
  if (t == 1) {
    out += kTeens[u];
    out += kHundredths;
    return;
  }
  out += kTens[t];
  out += UnitWord(u, Gender::Feminine);
  out += u == 1 ? kHundredth : kHundredths;
}

struct Rounded {
  std::string integer;  // decimal digits without leading zeros; empty below one
  int hundredths;
};

// |x| rounded to hundredths on at most 18 significant digits, halves away from zero.
Rounded RoundToHundredths(long double magnitude) {
  const std::string fixed = FixedPointText(magnitude, 2);
  Rounded r{{}, 0};
  const std::size_t e = fixed.find('E');
  if (e != std::string::npos) {
    // From 10^18 on the text comes in exponent form: no hundredths are left.
    for (std::size_t i = 0; i < e; ++i)
      if (fixed[i] != ',') r.integer += fixed[i];
    const std::size_t length = static_cast<std::size_t>(std::stoi(fixed.substr(e + 1))) + 1;
    r.integer.resize(length, '0');
    return r;
  }
  const std::size_t comma = fixed.find(',');
  r.integer = fixed.substr(0, comma);
  r.hundredths = (fixed[comma + 1] - '0') * 10 + (fixed[comma + 2] - '0');
  const std::size_t first = r.integer.find_first_not_of('0');
  r.integer.erase(0, first == std::string::npos ? r.integer.size() : first);
  return r;
}

}  // namespace

std::string NumberToWords(std::string_view numberText) {
  const long double x = NumberValue(numberText.empty() ? std::string_view("0") : numberText);
  const Rounded r = RoundToHundredths(std::fabs(x));
  // Nothing is left to write out below 0,005; a sign alone would say nothing either.
  if (r.integer.empty() && r.hundredths == 0) return std::string(kZero);

  std::string out;
  if (x < 0) out += kMinus;
  if (!r.integer.empty()) AppendInteger(out, r.integer);
  if (r.hundredths != 0) {
    if (r.integer.empty()) out += kZero;
    out += kWhole;
    AppendHundredths(out, r.hundredths);
  }
  return out;
}

}  // namespace veltox
