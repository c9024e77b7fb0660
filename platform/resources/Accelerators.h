#pragma once
// Accelerator tables: loaded from a module's resources, or made from entries, and the
// translation of key presses into commands.
//
// In a pack an accelerator table is a run of 8-byte entries, each
//   u16 flags (FVIRTKEY, FSHIFT, FCONTROL, FALT), u16 key, u16 command, u16 0.
#include "platform/base/Types.h"

#include "platform/window/Messages.h"

struct HACCEL__ {
    int unused;
};
using HACCEL = HACCEL__*;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FNOINVERT = 0x02;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

inline constexpr UINT WM_COMMAND = 0x0111;

// The table `name` of `module` (null: the current resource module). Null with the error of the
// look-up when absent, ERROR_INVALID_DATA when the table is malformed.
HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name);
HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// Copies up to `count` entries into `entries` (or answers the count when `entries` is null).
int CopyAcceleratorTableW(HACCEL table, ACCEL* entries, int count);

// When `message` is a WM_KEYDOWN or WM_SYSKEYDOWN (or, for character entries, a WM_CHAR or
// WM_SYSCHAR) that matches an entry of `table` with the state of Shift, Ctrl and Alt as
// GetKeyState reports it, sends WM_COMMAND to `window` with the command in the low word of
// wParam and 1 in the high word, and answers TRUE. Other messages are left alone.
int TranslateAcceleratorW(HWND window, HACCEL table, MSG* message);
