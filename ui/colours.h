#pragma once
#include <QColor>

// Colours of the system are written as the platform wrote them, $BBGGRR (blue in the high
// byte): $C18300 is R 0x00, G 0x83, B 0xC1, a blue.
constexpr QRgb bgrToRgb(unsigned bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
inline QColor bgrColour(unsigned bgr) { return QColor::fromRgb(bgrToRgb(bgr)); }

namespace Colours {
constexpr unsigned Focus = 0x8CFFFF;          // field with the focus
constexpr unsigned FocusLight = 0xE1FFFF;     // the same in a few windows
constexpr unsigned Resting = 0xF3F3F3;        // field at rest, most windows
constexpr unsigned RestingMain = 0xF4ECE3;    // main window
constexpr unsigned RestingSearch = 0xF2E9DF;  // search field of the look-ups and main window
constexpr unsigned RestingWarm = 0xF7F0EA;    // a few other windows
constexpr unsigned MessageBlue = 0xC18300;    // message windows (12681984)
}
