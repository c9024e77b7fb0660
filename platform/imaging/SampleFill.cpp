/*
 * Refuses a null pointer or an empty run, then fills with std::fill.
 */
#include "platform/imaging/SampleFill.h"

#include <algorithm>

bool FillSamples16(std::int16_t* samples, std::ptrdiff_t count, std::int16_t value)
{
    if (samples == nullptr || count <= 0)
        return false;
    std::fill(samples, samples + count, value);
    return true;
}
