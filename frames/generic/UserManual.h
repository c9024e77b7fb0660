#pragma once
// The user manual: a PDF in the program's folder named after the interface language, opened
// with the desktop's viewer.
#include "platform/base/Types.h"

#include <string>

namespace frames {

// "Quenry_<code>.pdf" for the stored interface language (a code that is not three characters
// counts as "enu"), or the English manual when that one cannot be read; empty when neither can,
// with the last error of the second attempt.
std::wstring FindUserManual();

// Opens the manual for the user. A missing manual shows the path of the English manual with the
// system's text of the error, a
// viewer that does not start the hint to install one; both in boxes owned by `owner`.
void OpenUserManual(HWND owner);

}
