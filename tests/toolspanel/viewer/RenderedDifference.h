#pragma once
// An image file rendered by DCMTK through a window, and how a view's picture on the screen differs
// from it: the largest difference over every fourth row and column inside a margin, and where it
// is. A view smooths what it shows at another scale, so only pixels whose neighbours within
// `flatReach` render as they do are probed.
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace qvtest {

// The file's `pixelCount` pixels through the window, 8 bits a pixel; empty on failure.
inline std::vector<std::uint8_t> RenderedThrough(const std::string& path, double centre, double width,
                                                 std::size_t pixelCount)
{
    DicomImage image(path.c_str());
    if (image.getStatus() != EIS_Normal || !image.setWindow(centre, width))
        return {};
    const auto* pixels = static_cast<const std::uint8_t*>(image.getOutputData(8));
    if (pixels == nullptr)
        return {};
    return std::vector<std::uint8_t>(pixels, pixels + pixelCount);
}

struct RenderedDifference {
    int largest = 0;
    int x = 0, y = 0;
    int screen = 0, rendered = 0;
    int probed = 0;
};

// `rendered` holds columns x rows grey pixels; each probe reads the screen at the pixel's
// place moved by `offset` image pixels (0.5 for its centre).
inline RenderedDifference CompareWithRendered(const Screenshot& shot, const ImagePlace& place,
                                              const std::vector<std::uint8_t>& rendered, int columns, int rows,
                                              int margin, int flatReach, double offset)
{
    RenderedDifference difference;
    const auto pixel = [&](int x, int y) {
        return static_cast<int>(rendered[static_cast<std::size_t>(y * columns + x)]);
    };
    for (int y = margin; y < rows - margin; y += 4) {
        for (int x = margin; x < columns - margin; x += 4) {
            const POINT at = place.At(x + offset, y + offset);
            const int screen = Grey(shot.At(at.x, at.y));
            const int expected = pixel(x, y);
            bool flat = true;
            for (int dy = -flatReach; dy <= flatReach; ++dy)
                for (int dx = -flatReach; dx <= flatReach; ++dx)
                    flat = flat && std::abs(pixel(x + dx, y + dy) - expected) <= 1;
            if (!flat)
                continue;
            ++difference.probed;
            if (std::abs(screen - expected) > difference.largest) {
                difference.largest = std::abs(screen - expected);
                difference.x = x;
                difference.y = y;
                difference.screen = screen;
                difference.rendered = expected;
            }
        }
    }
    return difference;
}

}
