/*
 * Answers scale and look queries through two registered function pointers, with fixed answers
 * while a pointer is null, and scales pixel sizes.
 */
#include "settings/DisplayServices.h"

#include <atomic>
#include <climits>

namespace Settings {
namespace {

constinit std::atomic<DisplayScaleLookup> g_scale{nullptr};
constinit std::atomic<LookOffer> g_looks{nullptr};

}

void SetDisplayScaleLookup(DisplayScaleLookup lookup)
{
    g_scale.store(lookup);
}

double GetDisplayScale()
{
    const DisplayScaleLookup lookup = g_scale.load();
    return lookup != nullptr ? lookup() : 1.0;
}

int ScaleByDisplay(int pixels)
{
    // 15 pixels at 1.25 give 18.75 and so 18; the cut is toward zero, so -15 gives -18. The
    // negated test below also sends a NaN to INT_MIN, since a NaN fails every such comparison.
    const double scaled = pixels * GetDisplayScale();
    // A stored value far out of range must not overflow the conversion.
    if (!(scaled > static_cast<double>(INT_MIN)))
        return INT_MIN;
    if (scaled >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(scaled);
}

void SetLookOffer(LookOffer offer)
{
    g_looks.store(offer);
}

bool OffersLook(int look)
{
    const LookOffer offer = g_looks.load();
    return offer != nullptr ? offer(look) : look >= 1 && look <= 5;
}

}
