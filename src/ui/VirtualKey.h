#pragma once
// Turns a Qt key press into the Windows virtual-key code the hot-key table is written in.
// The code names the physical key, so Shift+8 is still the 8 key and the Russian layout's
// Й is the Q key.

#include <QtCore/qnamespace.h>

class QKeyEvent;

namespace veltox {

// What the platform tells about the physical key of an event.
enum class NativeKeys {
  WindowsVirtualKey,  // nativeVirtualKey() is the code itself
  X11Keycode,         // nativeScanCode() is an X11 (evdev) keycode: xcb and Wayland
  None,               // only the Qt key and modifiers
};

NativeKeys PlatformNativeKeys();

// 0 when the key has no code the program knows.
int ToVirtualKey(const QKeyEvent& event, NativeKeys native = PlatformNativeKeys());

// qtKey tells the two meanings of a numeric-pad key apart (NumLock on: digits, off: arrows).
int VirtualKeyFromX11Keycode(quint32 keycode, int qtKey);

// For events without a native code; the numeric pad is told by Qt::KeypadModifier, shifted
// digits follow the US layout.
int VirtualKeyFromQtKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace veltox
