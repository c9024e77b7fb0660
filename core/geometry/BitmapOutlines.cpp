// The members of Bitmap that convert between masks and chain-coded outlines.
#include "core/geometry/Bitmap.h"

#include <cstddef>
#include <memory>

#include "core/geometry/FreemanCode.h"

namespace zolib {

// Works on a thresholded copy, scanned row by row: the first set pixel starts a chain, the chain's
// region is then erased, and the scan goes on. Chains are appended, so the result is also true
// when array already held some and this call finds none.
bool Bitmap::TraceOutlines(FreemanCodeArray& array, std::uint8_t value, TraceMode mode, bool traceHoles,
                           int minimumLength, CleanUp cleanUp) const
{
    const int w = m_width;
    const int h = m_height;
    const int count = w * h;
    Bitmap work(w, h, true);
    std::uint8_t* p = work.GetPixels();
    for (int i = 0; i < count; ++i) {
        const std::uint8_t v = m_pixels[static_cast<std::size_t>(i)];
        bool selected = false;
        switch (mode) {
        case TraceMode::Equal:
            selected = v == value;
            break;
        case TraceMode::AtLeast:
            selected = v >= value;
            break;
        case TraceMode::AtMost:
            selected = v <= value;
            break;
        }
        p[i] = selected ? 1 : 0;
    }
    // Passing 1 keeps the mask to 0 and 1, which the parity test below relies on.
    switch (cleanUp) {
    case CleanUp::Dilate4:
        work.Dilate4(1);
        break;
    case CleanUp::Dilate8:
        work.Dilate8(1);
        break;
    case CleanUp::Erode4:
        work.Erode4(1);
        break;
    case CleanUp::Erode8:
        work.Erode8(1);
        break;
    case CleanUp::Open4:
        work.Open4(1);
        break;
    case CleanUp::Close4:
        work.Close4(1);
        break;
    case CleanUp::None:
        break;
    }
    // A zero border keeps the outline follower inside the mask.
    for (int x = 0; x < w; ++x)
        p[x] = p[(h - 1) * w + x] = 0;
    for (int y = 0; y < h; ++y)
        p[y * w] = p[y * w + w - 1] = 0;

    for (int i = 0; i < count; ++i) {
        const std::uint8_t v = p[i];
        if (v == 0)
            continue;
        const int x = i % w;
        const int y = i / w;
        const bool hole = v % 2 == 0; // the value's parity follows the nesting depth
        // A lone pixel has no neighbour to step to, so its chain is just the start point, kept
        // only when the minimum length is 0.
        if (CountNeighbours8(p, w, i) == 0) {
            if (minimumLength == 0) {
                auto chain = std::make_unique<FreemanCode>();
                chain->SetStart(x, y);
                chain->SetHole(hole);
                array.Add(std::move(chain));
            }
            p[i] = 0;
            continue;
        }
        auto chain = std::make_unique<FreemanCode>();
        chain->SetStart(x, y);
        chain->SetHole(hole);
        TraceOutline(p, w, x, y, *chain);
        int minX, minY, maxX, maxY;
        chain->GetBounds(minX, minY, maxX, maxY);
        Bitmap region(chain->GetWidth(), chain->GetHeight(), true);
        chain->RasterizeOriented(region);
        const std::uint8_t* r = region.GetPixels();
        const int rw = region.GetWidth();
        for (int j = 0; j < region.GetHeight(); ++j)
            for (int k = 0; k < rw; ++k) {
                if (r[j * rw + k] == 0)
                    continue;
                std::uint8_t& pixel = p[(minY + j) * w + minX + k];
                // Set pixels of the region are cleared and, with traceHoles, zero pixels get the
                // next number for the scan to meet later. For a ring around a dot, the ring's 1s
                // become 0 and the hole becomes 2; tracing the hole clears it and turns the dot,
                // zeroed before, into 3, an outer outline again.
                pixel = traceHoles && pixel == 0 ? static_cast<std::uint8_t>(v + 1) : 0;
            }
        // Erasing comes before this test, so a dropped chain is not met again, while its holes are
        // still traced and judged on their own length.
        if (chain->GetLength() > minimumLength)
            array.Add(std::move(chain));
    }
    return array.GetSize() > 0;
}

bool Bitmap::FillRegion(FreemanCode& chain, std::uint8_t value)
{
    int minX, minY, maxX, maxY;
    chain.GetBounds(minX, minY, maxX, maxY);
    if (maxX == minX || maxY == minY)
        return false;
    Bitmap region(chain.GetWidth(), chain.GetHeight(), true);
    chain.RasterizeParity(region);
    // Row by row without branches, so that the copy runs at the speed of the memory.
    unsigned changed = 0;
    const int rw = region.GetWidth();
    for (int j = 0; j < region.GetHeight(); ++j) {
        const std::uint8_t* source = region.GetPixels() + static_cast<std::ptrdiff_t>(j) * rw;
        std::uint8_t* target = m_pixels.get() + static_cast<std::ptrdiff_t>(minY + j) * m_width + minX;
        for (int k = 0; k < rw; ++k) {
            const bool inside = source[k] != 0;
            // Must compare before the store below overwrites the pixel. Pixels of the box outside
            // the region get their own value written back.
            changed |= static_cast<unsigned>(inside && target[k] != value);
            target[k] = inside ? value : target[k];
        }
    }
    return changed != 0;
}

// Order matters, as a later chain paints over an earlier one; TraceOutlines adds an outer outline
// before the holes inside it. A hole painted with value 1 gets 255, so it stays nonzero. 128
// negates to itself, so with that value holes look like the rest. The chains in the array are left
// closed.
bool Bitmap::PaintFreemanCodes(FreemanCodeArray& array, std::uint8_t value, bool clearFirst, bool holesSameValue)
{
    if (clearFirst)
        Fill(0);
    for (int i = 0; i < array.GetSize(); ++i) {
        FreemanCode& chain = *array.GetAt(i);
        chain.Close();
        int minX, minY, maxX, maxY;
        chain.GetBounds(minX, minY, maxX, maxY);
        Bitmap region(chain.GetWidth(), chain.GetHeight(), true);
        chain.Rasterize(region);
        // Holes are painted with the negated value so that readers can tell them apart.
        const std::uint8_t paint =
            holesSameValue || !chain.IsHole() ? value : static_cast<std::uint8_t>(-static_cast<int>(value));
        const int rw = region.GetWidth();
        for (int j = 0; j < region.GetHeight(); ++j)
            for (int k = 0; k < rw; ++k)
                if (region.GetAt(j * rw + k) != 0)
                    m_pixels[static_cast<std::size_t>((minY + j) * m_width + minX + k)] = paint;
    }
    return true;
}

}
