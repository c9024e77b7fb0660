#pragma once
// The values of a LUT Data element as the data set holds them, in the form a value-of-interest
// table takes them: words for the word representations, else bytes.
#include <cstddef>
#include <cstdint>

class DcmElement;

namespace ImageDataLut {

struct LutDataValues {
    // Exactly one is set when there are values. Words for OW, US and SS and for the toolkit's
    // "US or OW" and "US or SS or OW" forms (signed words as they are stored), bytes for any
    // other representation.
    const std::uint16_t* words = nullptr;
    const std::uint8_t* bytes = nullptr;
    // In bytes; 0 without values.
    std::size_t length = 0;

    bool Empty() const noexcept { return length == 0; }
    // The first value's bytes, whichever form they have; null without values.
    const std::uint8_t* Data() const noexcept
    {
        return words != nullptr ? reinterpret_cast<const std::uint8_t*>(words) : bytes;
    }
};

// The element's values, pointing into the element (valid while it holds them). Empty for an
// element without values and for one whose values cannot be had. The caller decides beforehand
// whether the values are there to take: asking for values the data set left in the file reads
// them from it.
LutDataValues GetLutDataValues(DcmElement& element);

}
