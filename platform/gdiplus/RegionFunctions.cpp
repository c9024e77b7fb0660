/*
 * Implements the flat region functions. A region is kept as a recipe, a flag for starting infinite
 * and a list of steps that pair a path's shape with a combine mode, and nothing is computed until
 * it is filled. Combine is the one place here that adds steps; FillRegionSteps receives the flag
 * and the list when painting.
 */
#include "platform/gdiplus/GraphicsDrawing.h"

#include <utility>

using Gdiplus::Status;
using platform::gdiplus::IsStarted;
using platform::gdiplus::Marked;

namespace {

// A range test, which relies on the modes being consecutive from replace to complement.
bool IsCombineMode(GpCombineMode mode)
{
    return mode >= Gdiplus::CombineModeReplace && mode <= Gdiplus::CombineModeComplement;
}

void Combine(GpRegion& region, const platform::gdiplus::PathShape& shape, GpCombineMode mode)
{
    // What a replacing path leaves of the region before it is nothing.
    if (mode == Gdiplus::CombineModeReplace) {
        // Both parts have to go: steps left behind or an infinite start would still count under
        // the new path. After three steps, a replace leaves one.
        region.steps.clear();
        region.startsInfinite = false;
    }
    region.steps.push_back(platform::gdiplus::RegionStep{shape, mode});
}

}

GpStatus GdipCreateRegion(GpRegion** region)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (region == nullptr)
        return Gdiplus::InvalidParameter;
    auto made = std::make_unique<GpRegion>();
    *region = made.get();
    platform::gdiplus::RegisterObject(*region, std::move(made));
    return Gdiplus::Ok;
}

GpStatus GdipCreateRegionPath(GpPath* path, GpRegion** region)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    Marked<GpPath> marked;
    const Status status = marked.Take(path);
    if (status != Gdiplus::Ok)
        return status;
    if (region == nullptr)
        return Gdiplus::InvalidParameter;
    auto made = std::make_unique<GpRegion>();
    // Replace makes the region exactly the path, whatever a new region starts as.
    Combine(*made, marked->shape, Gdiplus::CombineModeReplace);
    *region = made.get();
    platform::gdiplus::RegisterObject(*region, std::move(made));
    return Gdiplus::Ok;
}

GpStatus GdipCombineRegionPath(GpRegion* region, GpPath* path, GpCombineMode mode)
{
    return platform::gdiplus::WithMarked<GpRegion>(region, [&](GpRegion& r) {
        Marked<GpPath> marked;
        const Status status = marked.Take(path);
        if (status != Gdiplus::Ok)
            return status;
        if (!IsCombineMode(mode))
            return Gdiplus::InvalidParameter;
        // Complement passes the range test above, so it gets its own answer: a known mode that is
        // not carried out, as opposed to an invalid one.
        if (mode == Gdiplus::CombineModeComplement)
            return Gdiplus::NotImplemented;
        Combine(r, marked->shape, mode);
        return Gdiplus::Ok;
    });
}

GpStatus GdipFillRegion(GpGraphics* graphics, GpBrush* brush, GpRegion* region)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    Marked<GpGraphics> markedGraphics;
    Status status = markedGraphics.Take(graphics);
    if (status != Gdiplus::Ok)
        return status;
    Marked<platform::gdiplus::BrushObject> markedBrush;
    status = markedBrush.Take(brush);
    if (status != Gdiplus::Ok)
        return status;
    Marked<GpRegion> markedRegion;
    status = markedRegion.Take(region);
    if (status != Gdiplus::Ok)
        return status;
    // A finite start with no steps covers nothing. An infinite start with no steps covers
    // everything and must go on to be painted.
    if (!markedRegion->startsInfinite && markedRegion->steps.empty())
        return Gdiplus::Ok;
    return platform::gdiplus::FillRegionSteps(*markedGraphics, markedBrush->fill, markedRegion->startsInfinite,
                                              markedRegion->steps);
}

GpStatus GdipDeleteRegion(GpRegion* region)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    return platform::gdiplus::FreeObject(region, &GpRegion::Accepts);
}
