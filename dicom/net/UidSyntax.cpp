/*
 * Checks a UID in a single pass that closes a component at each dot and at the end of the text.
 */
#include "dicom/net/UidSyntax.h"

#include <cstddef>

namespace zodcm::net {

bool IsWellFormedUid(std::string_view text)
{
    constexpr std::size_t kMaxLength = 64;
    if (text.empty() || text.size() > kMaxLength)
        return false;
    std::size_t componentStart = 0;
    // Runs one index past the end to close the last component: "1.2." fails there with length 0.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '.') {
            const std::size_t length = i - componentStart;
            if (length == 0 || (length > 1 && text[componentStart] == '0'))
                return false;
            componentStart = i + 1;
        } else if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

}
