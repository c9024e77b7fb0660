/*
 * Validates a UID character by character, judging each component when its closing dot or the
 * text's end is reached.
 */
#include "dicom/net/WellFormedUid.h"

namespace zodcm::net {

bool IsWellFormedUid(std::string_view uid) noexcept
{
    if (uid.empty() || uid.size() > 64)
        return false;
    std::size_t componentStart = 0;
    for (std::size_t at = 0; at <= uid.size(); ++at) {
        if (at == uid.size() || uid[at] == '.') {
            const std::size_t length = at - componentStart;
            // "1.0.2" passes, its "0" having length 1; "1.02" fails.
            if (length == 0 || (length > 1 && uid[componentStart] == '0'))
                return false;
            componentStart = at + 1;
        } else if (uid[at] < '0' || uid[at] > '9') {
            return false;
        }
    }
    return true;
}

}
