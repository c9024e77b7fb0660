#pragma once
// The locales the program's users run, with the platform's identifier and code pages for each,
// and the user's own, taken from the locale environment (LC_ALL, then LC_MESSAGES, then LANG).
#include "platform/base/Types.h"

namespace platform {

struct KnownLocale {
    const char* name;   // language_TERRITORY as in the locale environment
    DWORD lcid;
    unsigned ansiCodePage;
    unsigned oemCodePage;
};

// The user's locale; one the layer does not know, "C" and "POSIX" answer English (United
// States).
const KnownLocale& UserLocale();
// The locale of an identifier; null for one the layer does not know.
const KnownLocale* FindLocale(DWORD lcid);

}
