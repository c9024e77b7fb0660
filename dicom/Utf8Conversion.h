#pragma once
// UTF-8 to wide text and back, for every place where text moves between the wide interface and
// narrow storage (DICOM values, JSON and XML, clipboard payloads, file names, settings).
// Malformed input never fails: it becomes U+FFFD, one per broken sequence, so stored and
// exchanged text converts the same way everywhere.
//
// Wide text here holds one code point per unit. A four-byte sequence therefore becomes one unit;
// a UTF-16 surrogate pair met in wide input is still joined into its code point on the way out.
#include <cstddef>
#include <string>

// Decodes exactly `count` bytes into `out` (emptied first; a null `bytes` leaves it empty).
// A zero byte inside the range is decoded like any other character.
void Utf8ToWide(const char* bytes, std::size_t count, std::wstring& out);

// Encodes `count` wide units into `out` (emptied first). A count of -1 means up to the
// terminating zero unit; a null pointer or a count of 0 leaves `out` empty.
void WideToUtf8(const wchar_t* text, std::ptrdiff_t count, std::string& out);

// The UTF-8 form of the whole string; empty for an empty string.
std::string WideToUtf8String(const std::wstring& text);

// The UTF-8 form of a NUL-terminated text; empty for a null pointer or an empty text.
std::string WideToUtf8Ptr(const wchar_t* text);
