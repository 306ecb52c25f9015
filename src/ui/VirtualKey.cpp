/*
 * Turns a Qt key event into a Windows virtual-key code, so that the same code stands for the same
 * key on each platform. ToVirtualKey first tries the native data of the event, in the form
 * PlatformNativeKeys reports: a ready code on Windows, a keycode to look up under X11 or Wayland.
 * When that gives 0, it falls back to the Qt key, which depends on the keyboard layout and is
 * therefore less exact. A result of 0 means that no code is known.
 */
#include "ui/VirtualKey.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>

namespace veltox {

namespace {

// The numbers are those of the Windows VK_ constants and must stay so. Digits and Latin letters
// are missing because their codes equal their ASCII capitals, such as 'A' for 65.
enum Vk : int {
  kBack = 8,
  kTab = 9,
  kClear = 12,
  kReturn = 13,
  kShift = 16,
  kControl = 17,
  kMenu = 18,
  kPause = 19,
  kCapital = 20,
  kEscape = 27,
  kSpace = 32,
  kPrior = 33,
  kNext = 34,
  kEnd = 35,
  kHome = 36,
  kLeft = 37,
  kUp = 38,
  kRight = 39,
  kDown = 40,
  kSnapshot = 44,
  kInsert = 45,
  kDelete = 46,
  kLWin = 91,
  kRWin = 92,
  kApps = 93,
  kNumpad0 = 96,
  kMultiply = 106,
  kAdd = 107,
  kSubtract = 109,
  kDecimal = 110,
  kDivide = 111,
  kF1 = 112,
  kNumLock = 144,
  kScroll = 145,
  kOem1 = 186,
  kOemPlus = 187,
  kOemComma = 188,
  kOemMinus = 189,
  kOemPeriod = 190,
  kOem2 = 191,
  kOem3 = 192,
  kOem4 = 219,
  kOem5 = 220,
  kOem6 = 221,
  kOem7 = 222,
  kOem102 = 226,
};

// X11 keycodes of the evdev driver (Linux input code + 8), for the PC 105-key keyboard.
constexpr std::array<quint8, 136> MakeX11Table() {
  // Entries not set below stay 0, which callers take as "no code".
  std::array<quint8, 136> t{};
  t[9] = kEscape;
  // Keycodes 10 to 18 are the keys 1 to 9; 0 follows at 19 because it stands at the right end of
  // the row.
  for (int i = 0; i < 9; ++i) t[10 + i] = '1' + i;
  t[19] = '0';
  t[20] = kOemMinus;
  t[21] = kOemPlus;
  t[22] = kBack;
  t[23] = kTab;
  // Letters go by position on a US keyboard, so keycode 24 gives 'Q' whatever layout is active.
  const char row1[] = "QWERTYUIOP";
  for (int i = 0; i < 10; ++i) t[24 + i] = row1[i];
  t[34] = kOem4;
  t[35] = kOem6;
  t[36] = kReturn;
  t[37] = kControl;
  const char row2[] = "ASDFGHJKL";
  for (int i = 0; i < 9; ++i) t[38 + i] = row2[i];
  t[47] = kOem1;
  t[48] = kOem7;
  t[49] = kOem3;
  t[50] = kShift;
  t[51] = kOem5;
  const char row3[] = "ZXCVBNM";
  for (int i = 0; i < 7; ++i) t[52 + i] = row3[i];
  t[59] = kOemComma;
  t[60] = kOemPeriod;
  t[61] = kOem2;
  t[62] = kShift;
  t[63] = kMultiply;
  t[64] = kMenu;
  t[65] = kSpace;
  t[66] = kCapital;
  // F1 to F10 are consecutive, 67 to 76, but F11 and F12 lie apart at 95 and 96 and are set
  // separately.
  for (int i = 0; i < 10; ++i) t[67 + i] = kF1 + i;
  t[77] = kNumLock;
  t[78] = kScroll;
  t[82] = kSubtract;
  t[86] = kAdd;
  t[94] = kOem102;
  t[95] = kF1 + 10;
  t[96] = kF1 + 11;
  t[104] = kReturn;  // numeric-pad Enter
  t[105] = kControl;
  t[106] = kDivide;
  // The right-hand Ctrl and Alt share the code of the left-hand ones, as both Shift keys do.
  t[107] = kSnapshot;
  t[108] = kMenu;
  t[110] = kHome;
  t[111] = kUp;
  t[112] = kPrior;
  t[113] = kLeft;
  t[114] = kRight;
  t[115] = kEnd;
  t[116] = kDown;
  t[117] = kNext;
  t[118] = kInsert;
  t[119] = kDelete;
  t[127] = kPause;
  t[133] = kLWin;
  t[134] = kRWin;
  t[135] = kApps;
  return t;
}

// Built at compile time, so a lookup costs one index. Every code must fit in a byte; the largest
// here is 226.
constexpr auto kX11Table = MakeX11Table();

// Numeric-pad keycodes 79..91 that carry a digit or the decimal point: the code with NumLock
// on, and the navigation code with NumLock off.
struct PadKey {
  quint8 keycode;
  quint8 numLockOn;
  quint8 numLockOff;
};
// Keycodes 82 and 86, the pad's minus and plus, are absent because NumLock does not change them;
// they are in the main table.
constexpr PadKey kPadKeys[] = {
    {79, kNumpad0 + 7, kHome}, {80, kNumpad0 + 8, kUp},    {81, kNumpad0 + 9, kPrior},
    {83, kNumpad0 + 4, kLeft}, {84, kNumpad0 + 5, kClear}, {85, kNumpad0 + 6, kRight},
    {87, kNumpad0 + 1, kEnd},  {88, kNumpad0 + 2, kDown},  {89, kNumpad0 + 3, kNext},
    {90, kNumpad0, kInsert},   {91, kDecimal, kDelete},
};

// Stands in for the NumLock state: for a pad key Qt reports Home or 7, depending on whether it
// navigates or types.
bool IsNavigationKey(int key) {
  switch (key) {
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Clear:
    case Qt::Key_Right:
    case Qt::Key_End:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
      return true;
    default:
      return false;
  }
}

// The Russian ЙЦУКЕН layout over the US keys, for the capitals U+0410..U+042F.
constexpr quint8 kCyrillic[32] = {
    'F', kOemComma, 'D',   'U', 'L', 'T',   kOem1,      'P',  // А Б В Г Д Е Ж З
    'B', 'Q',       'R',   'K', 'V', 'Y',   'J',        'G',  // И Й К Л М Н О П
    'H', 'C',       'N',   'E', 'A', kOem4, 'W',        'X',  // Р С Т У Ф Х Ц Ч
    'I', 'O',       kOem6, 'S', 'M', kOem7, kOemPeriod, 'Z',  // Ш Щ Ъ Ы Ь Э Ю Я
};

// Codes of the pad keys that differ from the main keys with the same character. It returns 0 for
// the rest, such as Home with NumLock off, and the caller then goes on to the common mapping.
int KeypadKey(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return kNumpad0 + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Asterisk:
      return kMultiply;
    case Qt::Key_Plus:
      return kAdd;
    case Qt::Key_Minus:
      return kSubtract;
    // Which of the two the decimal key types depends on the layout, so both give the same code.
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return kDecimal;
    case Qt::Key_Slash:
      return kDivide;
    case Qt::Key_Enter:
    case Qt::Key_Return:
      return kReturn;
    default:
      return 0;
  }
}

}  // namespace

NativeKeys PlatformNativeKeys() {
#ifdef Q_OS_WIN
  return NativeKeys::WindowsVirtualKey;
#else
  const QString platform = QGuiApplication::platformName();
  // Both platforms supply keycodes with the offset of 8 that the table is built on. Other
  // platforms, such as offscreen, get None and are served by the Qt key alone.
  if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
    return NativeKeys::X11Keycode;
  return NativeKeys::None;
#endif
}

int ToVirtualKey(const QKeyEvent& event, NativeKeys native) {
  switch (native) {
    case NativeKeys::WindowsVirtualKey:
      // An event made by the program rather than the keyboard may carry no native code; 0 leads to
      // the Qt key below.
      if (event.nativeVirtualKey() != 0) return static_cast<int>(event.nativeVirtualKey());
      break;
    case NativeKeys::X11Keycode:
      // The Qt key goes along because the keycode alone cannot tell a pad digit from navigation.
      if (int vk = VirtualKeyFromX11Keycode(event.nativeScanCode(), event.key())) return vk;
      break;
    case NativeKeys::None:
      break;
  }
  return VirtualKeyFromQtKey(event.key(), event.modifiers());
}

int VirtualKeyFromX11Keycode(quint32 keycode, int qtKey) {
  // The pad keys are looked at first, since their entries in the table are 0. Keycode 79 gives 103
  // (pad 7) with Qt::Key_7 and 36 (Home) with Qt::Key_Home.
  for (const PadKey& p : kPadKeys)
    if (p.keycode == keycode) return IsNavigationKey(qtKey) ? p.numLockOff : p.numLockOn;
  // The bound check keeps keycodes of 136 and above, such as media keys, from reading past the
  // table.
  return keycode < kX11Table.size() ? kX11Table[keycode] : 0;
}

int VirtualKeyFromQtKey(int key, Qt::KeyboardModifiers modifiers) {
  // Must come before the digit test: a pad 5 is 101, while the 5 of the main row is 53, and both
  // arrive as Qt::Key_5.
  if (modifiers & Qt::KeypadModifier)
    if (int vk = KeypadKey(key)) return vk;
  // Qt numbers digits and Latin capitals by their ASCII codes, as Windows does, so they pass
  // through unchanged.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
  // Qt reports a Cyrillic letter by its Unicode value, and the table leads back to the US key
  // under it: Ф is U+0424, index 20, which gives 'A'.
  if (key >= 0x410 && key <= 0x42F) return kCyrillic[key - 0x410];
  if (key >= 0x430 && key <= 0x44F) return kCyrillic[key - 0x430];
  // Ё lies outside the two alphabet ranges in Unicode, so it needs its own test for both cases.
  if (key == 0x401 || key == 0x451) return kOem3;  // Ё
  // Both numberings are consecutive, so F24 gives 112 + 23 = 135.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return kF1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return kBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab, though it is the same physical key.
    case Qt::Key_Backtab:
      return kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kReturn;
    case Qt::Key_Escape:
      return kEscape;
    case Qt::Key_Space:
      return kSpace;
    case Qt::Key_PageUp:
      return kPrior;
    case Qt::Key_PageDown:
      return kNext;
    case Qt::Key_End:
      return kEnd;
    case Qt::Key_Home:
      return kHome;
    case Qt::Key_Left:
      return kLeft;
    case Qt::Key_Up:
      return kUp;
    case Qt::Key_Right:
      return kRight;
    case Qt::Key_Down:
      return kDown;
    case Qt::Key_Insert:
      return kInsert;
    case Qt::Key_Delete:
      return kDelete;
    case Qt::Key_Clear:
      return kClear;
    case Qt::Key_Pause:
      return kPause;
    case Qt::Key_Print:
      return kSnapshot;
    case Qt::Key_Shift:
      return kShift;
    case Qt::Key_Control:
      return kControl;
    case Qt::Key_Alt:
      return kMenu;
    case Qt::Key_CapsLock:
      return kCapital;
    case Qt::Key_NumLock:
      return kNumLock;
    case Qt::Key_ScrollLock:
      return kScroll;
    // The Qt key does not say which side was pressed, so the left key's code stands for both.
    case Qt::Key_Meta:
      return kLWin;
    case Qt::Key_Menu:
      return kApps;
    // Shifted digits of the US layout.
    case Qt::Key_ParenRight:
      return '0';
    case Qt::Key_Exclam:
      return '1';
    case Qt::Key_At:
      return '2';
    case Qt::Key_NumberSign:
      return '3';
    case Qt::Key_Dollar:
      return '4';
    case Qt::Key_Percent:
      return '5';
    case Qt::Key_AsciiCircum:
      return '6';
    case Qt::Key_Ampersand:
      return '7';
    // Here it is Shift+8 of the main row; the pad's asterisk has already left through KeypadKey as
    // 106.
    case Qt::Key_Asterisk:
      return '8';
    case Qt::Key_ParenLeft:
      return '9';
    // From here on, each pair is the plain and the shifted character of one US key, so Shift does
    // not alter the code.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
      return kOem1;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      return kOemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Less:
      return kOemComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return kOemMinus;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return kOemPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question:
      return kOem2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
      return kOem3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      return kOem4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
      return kOem5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return kOem6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
      return kOem7;
    default:
      return 0;
  }
}

}  // namespace veltox
