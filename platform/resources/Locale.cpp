#include "platform/resources/Locale.h"

#include "platform/base/LastError.h"
#include "platform/base/UserLocale.h"

#include <cstdio>
#include <cstring>

LCID GetUserDefaultLCID()
{
    return platform::UserLocale().lcid;
}

LANGID GetUserDefaultLangID()
{
    return static_cast<LANGID>(platform::UserLocale().lcid & 0xFFFF);
}

int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size)
{
    const platform::KnownLocale* known =
        locale == LOCALE_USER_DEFAULT ? &platform::UserLocale() : platform::FindLocale(locale);
    if (known == nullptr || size < 0 || (size > 0 && data == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    char text[16];
    switch (type) {
    case LOCALE_IDEFAULTLANGUAGE:
        std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(known->lcid & 0xFFFF));
        break;
    case LOCALE_IDEFAULTCODEPAGE:
        std::snprintf(text, sizeof text, "%u", known->oemCodePage);
        break;
    case LOCALE_IDEFAULTANSICODEPAGE:
        std::snprintf(text, sizeof text, "%u", known->ansiCodePage);
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int needed = static_cast<int>(std::strlen(text)) + 1;
    if (size == 0)
        return needed;
    if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (int i = 0; i < needed; ++i)
        data[i] = static_cast<wchar_t>(text[i]);
    return needed;
}
