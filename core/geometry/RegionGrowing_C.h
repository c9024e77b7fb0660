#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/geometry/Bitmap.h"

namespace zolib {

// Grows the 4-connected region of pixels within [low, high] around a seed of an 8-bit slice
// into a mask (255 for members), by a scanline fill with an explicit stack.
class RegionGrowing_C {
public:
    // image: width x height bytes row-major, not owned; it must outlive this object.
    RegionGrowing_C(const std::uint8_t* image, int width, int height);
    virtual ~RegionGrowing_C();

    // False, nothing changed, for a seed outside the image.
    bool Grow(int x, int y, bool reset);
    // Grows again with the current interval from the pixels of the current region; returns
    // whether any growing took place.
    bool Regrow();
    bool FillSpan(int x, int y);

    const Bitmap& GetRegion() const { return *m_region; }

    // Read and written by the callers.
    std::uint32_t count = 0;
    std::uint8_t low = 128;
    std::uint8_t high = 128;

private:
    bool InRange(int x, int y) const
    {
        const std::uint8_t v = m_image[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
        return low <= v && v <= high;
    }

    const std::uint8_t* m_image;
    std::unique_ptr<Bitmap> m_region;
    std::unique_ptr<Bitmap> m_previous;
    int m_width;
    int m_height;
    int m_seedX = 0;
    int m_seedY = 0;
    std::uint8_t m_seedValue = 0;
    std::vector<std::uint64_t> m_stack; // x in the low 32 bits, y in the high 32 bits
};

}
