#include "core/KeyTable.h"

namespace veltox {

std::string_view KeyTableLookup(int vk) {
  static constexpr std::string_view kDigits[] = {"b1", "b2", "b3", "b4", "b5",
                                                 "b6", "b7", "b8", "b9"};
  if (vk >= '1' && vk <= '9') return kDigits[vk - '1'];
  if (vk >= 97 && vk <= 105) return kDigits[vk - 97];  // numeric pad 1..9
  switch (vk) {
    case 8:   // Backspace
    case 46:  // Delete
      return "sbbk";
    case 13:
      return "sbravn";
    case '0':
    case 96:
      return "bNull1";
    case 110:  // numeric-pad decimal point
      return "bdecl";
    case 107:
      return "sbplus";
    case 109:
      return "sbminus";
    case 106:
      return "sbumn";
    case 111:
      return "sbdel";
    case 'C':
      return "sbclear";
    case 'D':
      return "LForm.Return";
    case 'F':
      return "BringToFront";
    case 'I':
      return "sbint";
    case 'M':
      return "sbmpl";
    case 'P':
      return "sbprc";
    case 'Q':
    case 113:  // F2
      return "sbsqr";
    case 'R':
      return "sbmrc";
    case 'X':
      return "LForm.Edit";
    case 'Z':
      return "sbokg";
    default:
      return {};
  }
}

}  // namespace veltox
