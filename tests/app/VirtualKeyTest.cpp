// Key presses to virtual-key codes: by physical key on X11, by Qt key where the platform
// gives no native code, and the Windows code as it comes.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "ui/VirtualKey.h"

namespace veltox {
namespace {

// One key press and the code expected for it. Press turns the middle three fields into the event;
// what only labels a failure, and vk is only compared.
struct KeyCase {
  const char* what;
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  quint32 scanCode;  // X11 keycode
  int vk;
};

// The native virtual key stays 0 unless a test passes one, which is how the X11 and Qt-key tests
// leave it out.
QKeyEvent Press(const KeyCase& c, quint32 nativeVirtualKey = 0) {
  return QKeyEvent(QEvent::KeyPress, c.qtKey, c.modifiers, c.scanCode, nativeVirtualKey, 0);
}

// The keycode outweighs the character typed: keycode 24 gives 81 for both Q and Й, and keycode 10
// gives 49 with or without Shift. On the number pad the keycode is not enough, because NumLock
// changes the meaning: keycode 79 gives 103 when the Qt key is 7 but 36 when it is Home, and
// keycode 91 gives 110 or 46.
TEST(VirtualKeyTest, X11KeycodesNameThePhysicalKey) {
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
  const KeyCase cases[] = {
      {"Shift+8 types *", Qt::Key_Asterisk, Qt::ShiftModifier, 17, 56},
      {"1", Qt::Key_1, none, 10, 49},
      {"Shift+1 types !", Qt::Key_Exclam, Qt::ShiftModifier, 10, 49},
      {"0", Qt::Key_0, none, 19, 48},
      {"Q", Qt::Key_Q, none, 24, 81},
      {"Russian Й on Q", 0x419, none, 24, 81},
      {"Russian Я on Z", 0x42F, none, 52, 90},
      {"Russian С on C", 0x421, none, 54, 67},
      {"Z", Qt::Key_Z, none, 52, 90},
      {"Backspace", Qt::Key_Backspace, none, 22, 8},
      {"Return", Qt::Key_Return, none, 36, 13},
      {"pad Enter", Qt::Key_Enter, pad, 104, 13},
      {"Delete", Qt::Key_Delete, none, 119, 46},
      {"Escape", Qt::Key_Escape, none, 9, 27},
      {"F2", Qt::Key_F2, none, 68, 113},
      {"F10", Qt::Key_F10, none, 76, 121},
      {"main +/= key", Qt::Key_Plus, Qt::ShiftModifier, 21, 187},
      {"main minus", Qt::Key_Minus, none, 20, 189},
      {"main comma", Qt::Key_Comma, none, 59, 188},
      {"main period", Qt::Key_Period, none, 60, 190},
      {"Russian Б on the comma key", 0x411, none, 59, 188},
      {"pad 7", Qt::Key_7, pad, 79, 103},
      {"pad 7 without NumLock", Qt::Key_Home, pad, 79, 36},
      {"pad 0", Qt::Key_0, pad, 90, 96},
      {"pad 5 without NumLock", Qt::Key_Clear, pad, 84, 12},
      {"pad decimal", Qt::Key_Period, pad, 91, 110},
      {"pad decimal, Russian layout", Qt::Key_Comma, pad, 91, 110},
      {"pad decimal without NumLock", Qt::Key_Delete, pad, 91, 46},
      {"pad +", Qt::Key_Plus, pad, 86, 107},
      {"pad -", Qt::Key_Minus, pad, 82, 109},
      {"pad *", Qt::Key_Asterisk, pad, 63, 106},
      {"pad /", Qt::Key_Slash, pad, 106, 111},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(ToVirtualKey(Press(c), NativeKeys::X11Keycode), c.vk) << c.what;
}

// Each row has scan code 0, so only the Qt key and its modifiers are left to go by. The keypad
// modifier separates keys that type the same character: an asterisk with Shift is the 8 key, 56,
// while one from the pad is 106; a plus is 187 on the main block and 107 on the pad. A key that
// cannot be told gives 0.
TEST(VirtualKeyTest, WithoutANativeCodeTheQtKeyDecides) {
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers pad = Qt::KeypadModifier;
  // The hexadecimal keys are the Unicode code points of Cyrillic letters, for which Qt has no
  // named keys. They map by their place on the Russian layout, not by sound: 0x419 gives 81, the
  // code of Q, and the lower-case 0x439 gives the same. The row for 8 must stay first, as the
  // check after the loop takes it by index.
  const KeyCase cases[] = {
      {"8", Qt::Key_8, none, 0, 56},
      {"Shift+8 (US)", Qt::Key_Asterisk, Qt::ShiftModifier, 0, 56},
      {"pad *", Qt::Key_Asterisk, pad, 0, 106},
      {"pad 5", Qt::Key_5, pad, 0, 101},
      {"pad 9", Qt::Key_9, pad, 0, 105},
      {"pad decimal", Qt::Key_Period, pad, 0, 110},
      {"pad decimal, Russian layout", Qt::Key_Comma, pad, 0, 110},
      {"pad +", Qt::Key_Plus, pad, 0, 107},
      {"pad -", Qt::Key_Minus, pad, 0, 109},
      {"pad /", Qt::Key_Slash, pad, 0, 111},
      {"pad Enter", Qt::Key_Enter, pad, 0, 13},
      {"main +", Qt::Key_Plus, none, 0, 187},
      {"main minus", Qt::Key_Minus, none, 0, 189},
      {"main period", Qt::Key_Period, none, 0, 190},
      {"main comma", Qt::Key_Comma, none, 0, 188},
      {"A", Qt::Key_A, none, 0, 65},
      {"Shift+P", Qt::Key_P, Qt::ShiftModifier, 0, 80},
      {"Russian Й", 0x419, none, 0, 81},
      {"Russian й, lower case", 0x439, none, 0, 81},
      {"Russian Ш", 0x428, none, 0, 73},
      {"Russian З", 0x417, none, 0, 80},
      {"Russian Ь", 0x42C, none, 0, 77},
      {"Russian К", 0x41A, none, 0, 82},
      {"Russian В", 0x412, none, 0, 68},
      {"Russian А", 0x410, none, 0, 70},
      {"Russian Ч", 0x427, none, 0, 88},
      {"Russian Я", 0x42F, none, 0, 90},
      {"Russian Ю", 0x42E, none, 0, 190},
      {"Russian Ё", 0x401, none, 0, 192},
      {"Backspace", Qt::Key_Backspace, none, 0, 8},
      {"Return", Qt::Key_Return, none, 0, 13},
      {"Delete", Qt::Key_Delete, none, 0, 46},
      {"F2", Qt::Key_F2, none, 0, 113},
      {"unknown", Qt::Key_unknown, none, 0, 0},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(ToVirtualKey(Press(c), NativeKeys::None), c.vk) << c.what;
  // An X11 event without a keycode (a synthetic one) falls back on the Qt key.
  EXPECT_EQ(ToVirtualKey(Press(cases[0]), NativeKeys::X11Keycode), 56);
}

TEST(VirtualKeyTest, WindowsGivesTheCodeItself) {
  // The vk field is not read in this test; the expected codes are written out in the checks.
  const KeyCase padDecimal{"pad decimal", Qt::Key_Comma, Qt::KeypadModifier, 83, 110};
  EXPECT_EQ(ToVirtualKey(Press(padDecimal, 110), NativeKeys::WindowsVirtualKey), 110);
  // Scan code 9 is Escape in the X11 table, which would give 27. Expecting 56 shows that the scan
  // code is not read as an X11 keycode in this mode.
  const KeyCase shift8{"Shift+8", Qt::Key_Asterisk, Qt::ShiftModifier, 9, 56};
  EXPECT_EQ(ToVirtualKey(Press(shift8, 56), NativeKeys::WindowsVirtualKey), 56);
  // Without one, the Qt key decides.
  EXPECT_EQ(ToVirtualKey(Press(shift8, 0), NativeKeys::WindowsVirtualKey), 56);
}

}  // namespace
}  // namespace veltox
