/*
 * Orders section cache keys by comparing them field by field. IsLess and IsEquivalent both rest on
 * Compare, so they cannot disagree about a pair of keys.
 */
#include "imagedata/CacheKey.h"
#include <cmath>
#include <cstdint>
#include <iterator>

namespace Section {
namespace {

constexpr double kPlaneTolerance = 1e-6;

// -1, 0 or 1 for a before, equal to or after b.
template <typename T>
int CompareExactly(const T& a, const T& b) noexcept
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareWithin(double a, double b) noexcept
{
    if (std::fabs(a - b) <= kPlaneTolerance)
        return 0;
    return a < b ? -1 : 1;
}

// The first differing field decides, and later ones are not looked at.
int Compare(const CacheKey& a, const CacheKey& b) noexcept
{
    if (const int c = CompareExactly(a.mode, b.mode))
        return c;
    // In mode 0 the parameter is ignored, so keys differing only in it are equivalent.
    if (a.mode != 0) {
        if (const int c = CompareWithin(a.modeParameter, b.modeParameter))
            return c;
    }
    // Compared as integers because the language leaves `<` between unrelated pointers unspecified.
    if (const int c = CompareExactly(reinterpret_cast<std::uintptr_t>(a.GetListAddress()),
                                     reinterpret_cast<std::uintptr_t>(b.GetListAddress())))
        return c;
    if (const int c = CompareExactly(a.width, b.width))
        return c;
    if (const int c = CompareExactly(a.height, b.height))
        return c;
    if (const int c = CompareExactly(a.bytesPerPixel, b.bytesPerPixel))
        return c;
    const double tolerant[] = {a.centre.x, b.centre.x, a.centre.y, b.centre.y, a.centre.z, b.centre.z,
                               a.rowAxis.x, b.rowAxis.x, a.rowAxis.y, b.rowAxis.y, a.rowAxis.z, b.rowAxis.z,
                               a.columnAxis.x, b.columnAxis.x, a.columnAxis.y, b.columnAxis.y};
    // The array holds pairs, a's value followed by b's, hence the step of two.
    for (std::size_t i = 0; i < std::size(tolerant); i += 2) {
        if (const int c = CompareWithin(tolerant[i], tolerant[i + 1]))
            return c;
    }
    return CompareExactly(a.columnAxis.z, b.columnAxis.z);
}

}

bool CacheKey::IsLess(const CacheKey& a, const CacheKey& b) noexcept { return Compare(a, b) < 0; }

bool CacheKey::IsEquivalent(const CacheKey& other) const noexcept { return Compare(*this, other) == 0; }

const void* CacheKey::GetListAddress() const noexcept { return imageList ? imageList->GetList() : nullptr; }

}
