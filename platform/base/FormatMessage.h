#pragma once
// The text of an error code. Only the system's own texts are known: FORMAT_MESSAGE_FROM_SYSTEM
// into the caller's buffer, with or without FORMAT_MESSAGE_IGNORE_INSERTS (the texts have no
// inserts). The language is always the layer's English.
#include "platform/base/Types.h"

#include <cstdarg>

inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;

// Writes the text of `messageId` with its terminating null into `buffer` (`size` characters):
// the layer's text for the error codes of LastError.h, "Unknown error n." for any other. Answers
// the number of characters written without the null; 0 with the last error
// ERROR_INVALID_PARAMETER for another source or a missing buffer, ERROR_INSUFFICIENT_BUFFER
// when the text does not fit.
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                     va_list* arguments);
