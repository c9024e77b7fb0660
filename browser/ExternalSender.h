#pragma once
// The external study-sending application installed beside the program: found by the
// registration of its local server's class and the existence of the server's program file.
// Nothing here starts it or talks to it.
#include "platform/base/Guid.h"

#include <string>

struct ExternalSenderInfo {
    GUID classId{};
    bool found = false;
    bool detected = false;
    std::wstring displayName;
};

namespace externalsender {
inline constexpr wchar_t kClassIdString[] = L"{7D5A3F40-2C1B-4E8A-9B51-3A6C0F2D9E17}";
inline constexpr wchar_t kDefaultDisplayName[] = L"External study sender";
inline constexpr wchar_t kSecondDisplayName[] = L"External study sender (legacy)";
// Lower case: the server path is compared in lower case.
inline constexpr wchar_t kServerFileName[] = L"qvsender";
}

// The process-wide descriptor, detected on its first use (once per process, whatever the
// outcome). Any thread.
const ExternalSenderInfo& GetExternalSenderInfo();

// One detection into `info` (sets detected, and found with the display name when the server
// exists). Exposed for the tests, which run it over registry values of their own.
void DetectExternalSender(ExternalSenderInfo& info);

// Installs the descriptor's display name as the studies sources' external-sender detector.
void RegisterExternalSenderDetector();
