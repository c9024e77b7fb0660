#pragma once
// The identifier of a C-FIND request: the matching keys of a FindRequest and the return keys of
// its level, with texts encoded in the device's character set.
#include <string>

class DcmDataset;

namespace zodcm::net {
struct FindRequest;

// Fills `keys` (expected empty) for `request`. `characterSet` is the device's (0008,0005) value:
// it is sent as the request's own, and every text is encoded in it; empty means the default
// repertoire, and no (0008,0005) is sent.
// False, with the reason in `reason` and nothing to send, when a text holds a character the
// set cannot carry (the encoder would write "?", a wildcard that widens the query), holds a
// backslash (a value separator that would turn one key into several), is not UTF-8, or when a
// UID the level needs is missing.
[[nodiscard]] bool MakeFindKeys(const FindRequest& request, const std::string& characterSet, DcmDataset& keys,
                                std::string& reason);

}
