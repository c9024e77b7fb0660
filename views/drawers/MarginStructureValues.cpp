/*
 * Answers the rendering's questions about a structure from its margin, through the ROI services.
 * Each query first passes the same gate, so a null structure or one without a margin gets the
 * fallback before any margin value is read. Only the geometry also depends on the margin being
 * visible.
 */
#include "views/drawers/MarginStructureValues.h"

#include "frames/neighbours/Rois.h"

namespace views {

namespace {

constexpr int kNoDisplayMode = -1;
constexpr double kNoTransparency = 100.0;

bool HasMargin(IStructure* structure)
{
    return structure != nullptr && GetRoiServices().HasMargin(*structure);
}

}

std::optional<StructureGeometry> MarginGeometry(IStructure* structure)
{
    if (!HasMargin(structure) || !GetRoiServices().IsMarginVisible(*structure))
        return std::nullopt;
    return StructureGeometry{utility::intrusive_ptr<IStructure>(structure), true};
}

int MarginDisplayMode(IStructure* structure)
{
    return HasMargin(structure) ? GetRoiServices().GetMarginDisplayMode(*structure) : kNoDisplayMode;
}

double MarginTransparency(IStructure* structure)
{
    if (!HasMargin(structure))
        return kNoTransparency;
    // The top byte as a fraction: 0x80FF4010 gives 128 / 255, about 0.502.
    return static_cast<double>(GetRoiServices().GetMarginColorValue(*structure) >> 24) / 255.0;
}

void MarginColorValue(IStructure* structure, std::uint32_t& colorValue)
{
    if (HasMargin(structure))
        colorValue = GetRoiServices().GetMarginColorValue(*structure);
}

void MarginColor(IStructure* structure, std::uint32_t& color)
{
    if (HasMargin(structure))
        color = GetRoiServices().GetMarginColorValue(*structure) & 0x00FFFFFF;
}

}
