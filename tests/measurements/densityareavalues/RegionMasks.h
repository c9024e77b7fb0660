#pragma once
// Region masks drawn by hand for the density area's statistics and label search: rows of text
// where '#' marks a set pixel, or a rule per pixel, on a mask of the region's bounding box plus the
// border of one pixel and the two spare ones that a region's mask has.
#include "core/geometry/Bitmap.h"
#include "measurements/objects/RegionStatistics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace densityareavaluestest {

struct RegionMask {
    std::unique_ptr<zolib::Bitmap> mask;
    measurements::RegionBounds bounds;
};

// A mask of (extentX + 3) x (extentY + 3) pixels for a region whose bounding box starts at image
// pixel (minX, minY) and spans extentX x extentY pixels beyond its first; pixel (i, j) of the
// mask is set when `set(i, j)` (mask coordinates: the region's first column and row are 1).
inline RegionMask MakeRegionMask(std::int32_t minX, std::int32_t minY, std::int32_t extentX, std::int32_t extentY,
                                 const std::function<bool(std::int32_t, std::int32_t)>& set)
{
    RegionMask region;
    region.bounds = {minX, minY, minX + extentX, minY + extentY};
    region.mask = std::make_unique<zolib::Bitmap>(extentX + 3, extentY + 3, true);
    for (std::int32_t j = 0; j < extentY + 3; ++j)
        for (std::int32_t i = 0; i < extentX + 3; ++i)
            if (set(i, j))
                region.mask->SetAt(j * (extentX + 3) + i, 255);
    return region;
}

// The same from rows of text, one character per mask pixel including the border: '#' set, any
// other character clear. The bounds follow from the mask's size.
inline RegionMask DrawRegionMask(std::int32_t minX, std::int32_t minY, const std::vector<std::string>& rows)
{
    const auto height = static_cast<std::int32_t>(rows.size());
    const auto width = static_cast<std::int32_t>(rows.front().size());
    return MakeRegionMask(minX, minY, width - 3, height - 3, [&](std::int32_t i, std::int32_t j) {
        return static_cast<std::size_t>(i) < rows[static_cast<std::size_t>(j)].size() &&
               rows[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] == '#';
    });
}

}
