#pragma once
// Settings of the signature panes: the rectangle of the signature information pane
// ("Settings\SignatureInformationPane") and the time-stamp services offered for signing.
#include "platform/base/Types.h"

#include <string>
#include <vector>

namespace Settings {

// Cached until ResetCache; a rectangle of all zeros counts as unread and is read again.
RECT GetSignatureInformationPaneRect();
// Caches the rectangle and writes "Top", "Left", "Bottom", "Right"; the result of the last write.
bool SaveSignatureInformationPaneRect(const RECT& rect);

// Replaces `services` by the non-empty addresses of "PredefSignatureTSAList" in "Settings", or by
// the built-in RFC 3161 services when none is stored. Read on every call. Always true.
bool GetPredefSignatureTSAList(std::vector<std::wstring>& services);

}
