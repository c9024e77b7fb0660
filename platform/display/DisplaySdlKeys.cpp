/*
 * Turns an SDL scancode into the virtual key and scan code an input record carries, using constant
 * tables and no other state. Keys whose scancodes run consecutively in SDL (letters, digits, F1 to
 * F10, F13 to F24) are found by their offset into the run; the rest by a search through the rows.
 * The display thread asks for each key press and release it reads, and sends no key record for a
 * scancode that is not found.
 */
#include "platform/display/DisplaySdlKeys.h"

#include "platform/window/InputFunctions.h"

#include <SDL.h>

#include <array>

namespace platform {
namespace {

// One key that is looked up by equality, so the order of the rows carries no meaning; a scancode
// should stand in one row only, as the first match wins.
struct KeyRow {
    SDL_Scancode scancode;
    int virtualKey;
    // Not unique: keypad 7 and Home both have 0x47, and only the virtual key tells them apart.
    // Return and keypad Enter give the same pair, VK_RETURN with 0x1C.
    UINT scanCode;
};

// Letters and digits are generated below; this table holds every other key.
constexpr KeyRow kKeyRows[] = {
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, 0x0E},
    {SDL_SCANCODE_TAB, VK_TAB, 0x0F},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0x1B},
    {SDL_SCANCODE_RETURN, VK_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, VK_LCONTROL, 0x1D},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0x28},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29},
    {SDL_SCANCODE_LSHIFT, VK_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0x2B},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, VK_OEM_2, 0x35},
    {SDL_SCANCODE_RSHIFT, VK_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, VK_LMENU, 0x38},
    {SDL_SCANCODE_SPACE, VK_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0x3A},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 0x46},
    {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7, 0x47},
    {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8, 0x48},
    {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9, 0x49},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0x4A},
    {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4, 0x4B},
    {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5, 0x4C},
    {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, 0x4E},
    {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1, 0x4F},
    {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2, 0x50},
    {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3, 0x51},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, 0x56},
    {SDL_SCANCODE_F11, VK_F1 + 10, 0x57},
    {SDL_SCANCODE_F12, VK_F1 + 11, 0x58},
    // Keys with the extended prefix.
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C},
    {SDL_SCANCODE_RCTRL, VK_RCONTROL, 0x1D},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0x35},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0x37},
    {SDL_SCANCODE_RALT, VK_RMENU, 0x38},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, 0x45},
    {SDL_SCANCODE_HOME, VK_HOME, 0x47},
    {SDL_SCANCODE_UP, VK_UP, 0x48},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, 0x49},
    {SDL_SCANCODE_LEFT, VK_LEFT, 0x4B},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, 0x4D},
    {SDL_SCANCODE_END, VK_END, 0x4F},
    {SDL_SCANCODE_DOWN, VK_DOWN, 0x50},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0x51},
    {SDL_SCANCODE_INSERT, VK_INSERT, 0x52},
    {SDL_SCANCODE_DELETE, VK_DELETE, 0x53},
    {SDL_SCANCODE_LGUI, VK_LWIN, 0x5B},
    {SDL_SCANCODE_RGUI, VK_RWIN, 0x5C},
    {SDL_SCANCODE_APPLICATION, VK_APPS, 0x5D},
    {SDL_SCANCODE_HELP, VK_HELP, 0},
    {SDL_SCANCODE_KP_CLEAR, VK_CLEAR, 0x4C},
};

// Set-1 scan codes of the letters A to Z and of the digits 1 to 9 and 0, in SDL's order.
constexpr std::array<UINT, 26> kLetterScanCodes = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                   0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                   0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr std::array<UINT, 10> kFunctionScanCodes1To10 = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40,
                                                          0x41, 0x42, 0x43, 0x44};
// The last code leaves the run (0x6E, then 0x76), so F24 could not be computed by adding to F13's
// code.
constexpr std::array<UINT, 12> kFunctionScanCodes13To24 = {0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
                                                           0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x76};

}

// Depends on the key's position alone, not on the keyboard layout, the modifiers or Num Lock:
// keypad 7 gives VK_NUMPAD0 + 7 in either state. On false, codes is left untouched.
bool KeyCodesOfScancode(int scancode, KeyCodes& codes)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        const int index = scancode - SDL_SCANCODE_A;
        // Virtual keys of letters equal their capitals in ASCII. Q has index 16: 'A' + 16 is 'Q',
        // with scan code 0x10.
        codes = KeyCodes{static_cast<UINT>('A' + index), kLetterScanCodes[static_cast<std::size_t>(index)]};
        return true;
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
        // SDL orders the digits 1 to 9, then 0, as the keyboard does; so do the scan codes.
        const int index = scancode - SDL_SCANCODE_1;
        // The 0 key has index 9, and '1' + 9 would be ':', so it is singled out. Its scan code
        // needs no exception: 0x02 + 9 is 0x0B.
        const UINT digit = scancode == SDL_SCANCODE_0 ? '0' : static_cast<UINT>('1' + index);
        codes = KeyCodes{digit, static_cast<UINT>(0x02 + index)};
        return true;
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        const int index = scancode - SDL_SCANCODE_F1;
        codes = KeyCodes{static_cast<UINT>(VK_F1 + index), kFunctionScanCodes1To10[static_cast<std::size_t>(index)]};
        return true;
    }
    // F11 and F12 are in the rows, because SDL's scancodes for F13 onwards do not follow F12
    // directly.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) {
        const int index = scancode - SDL_SCANCODE_F13;
        // VK_F1 + 12 is VK_F13, so F24, at index 11, becomes VK_F1 + 23 with scan code 0x76.
        codes = KeyCodes{static_cast<UINT>(VK_F1 + 12 + index), kFunctionScanCodes13To24[static_cast<std::size_t>(index)]};
        return true;
    }
    for (const KeyRow& row : kKeyRows) {
        if (row.scancode == scancode) {
            // A row with scan code 0, as Help has, still counts as found.
            codes = KeyCodes{static_cast<UINT>(row.virtualKey), row.scanCode};
            return true;
        }
    }
    return false;
}

}
