/*
 * Whole-text UID tests; the binary search works only because the header asserts strictly ascending
 * order.
 */
#include "dicom/SopClassUids.h"

bool IsPresentationStateSopClass(std::string_view uid) noexcept
{
    return std::binary_search(PresentationStateSopClasses.begin(), PresentationStateSopClasses.end(), uid);
}

bool IsMammoCadSrSopClass(std::string_view uid) noexcept
{
    return uid == MammoCadSrSopClass;
}
