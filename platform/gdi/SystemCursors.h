#pragma once
// The system's own cursors, drawn by this module: one shared cursor each for the process.
#include "platform/base/Types.h"

// Identifiers of the system cursors, as LoadCursorW takes them for a null module.
inline const LPCWSTR IDC_ARROW = reinterpret_cast<LPCWSTR>(32512);
inline const LPCWSTR IDC_WAIT = reinterpret_cast<LPCWSTR>(32514);
inline const LPCWSTR IDC_SIZENWSE = reinterpret_cast<LPCWSTR>(32642);
inline const LPCWSTR IDC_SIZENESW = reinterpret_cast<LPCWSTR>(32643);
inline const LPCWSTR IDC_SIZEWE = reinterpret_cast<LPCWSTR>(32644);
inline const LPCWSTR IDC_SIZENS = reinterpret_cast<LPCWSTR>(32645);
inline const LPCWSTR IDC_SIZEALL = reinterpret_cast<LPCWSTR>(32646);
inline const LPCWSTR IDC_NO = reinterpret_cast<LPCWSTR>(32648);   // a struck-through circle
inline const LPCWSTR IDC_HAND = reinterpret_cast<LPCWSTR>(32649); // a hand pointing up, for links

namespace platform {

// The shared cursor of that identifier, made at first use and never destroyed (DestroyCursor of
// it is refused); null (ERROR_INVALID_PARAMETER) for an identifier not listed above. 32 x 32
// monochrome cursors, white with a black outline.
HCURSOR GetSystemCursor(LPCWSTR identifier);

}
