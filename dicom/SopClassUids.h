#pragma once
// SOP classes that the import and the report model recognise by UID, kept in one place so that
// no caller repeats the literals. UIDs compare as whole texts: no trimming, so a UID followed by
// a blank or a NUL (as a padded element value may carry) is not recognised.
#include <algorithm>
#include <array>
#include <string_view>

// The five softcopy presentation-state classes (grayscale, color, pseudo-color, blending and
// XA/XRF grayscale), as an ordered set: ascending as text.
inline constexpr std::array<std::string_view, 5> PresentationStateSopClasses = {
    "1.2.840.10008.5.1.4.1.1.11.1",
    "1.2.840.10008.5.1.4.1.1.11.2",
    "1.2.840.10008.5.1.4.1.1.11.3",
    "1.2.840.10008.5.1.4.1.1.11.4",
    "1.2.840.10008.5.1.4.1.1.11.5",
};
static_assert(std::ranges::adjacent_find(PresentationStateSopClasses, std::ranges::greater_equal()) ==
                  PresentationStateSopClasses.end(),
              "a set: strictly ascending");

// Mammography CAD SR Storage.
inline constexpr std::string_view MammoCadSrSopClass = "1.2.840.10008.5.1.4.1.1.88.50";

// True when `uid` is exactly one of the five presentation-state classes.
bool IsPresentationStateSopClass(std::string_view uid) noexcept;
// True when `uid` is exactly the Mammography CAD SR class.
bool IsMammoCadSrSopClass(std::string_view uid) noexcept;
