/*
 * Holds the processing chosen for an image (subtraction, anatomic background, filter, orientation)
 * and merges one set of choices into another. The choices are bits in flags, with masks,
 * filterLevel and orientation holding their details. Each group also has a Set mark saying that a
 * choice was made, even the choice of off, while changed records an alteration. A selective Merge
 * replays just the marked groups of the source through the ordinary setters, so these must keep
 * bits, details and marks in step.
 */
#include "imagedata/ImageProcessingType.h"
#include "imagedata/Orientation.h"
#include "imagedata/SubtractionMasksGroup.h"

namespace ImageData {

ImageProcessingType::ImageProcessingType() = default;
ImageProcessingType::~ImageProcessingType() = default;

ImageProcessingType::ImageProcessingType(const ImageProcessingType& other)
    : masks(other.masks != nullptr ? std::make_unique<SubtractionMasksGroup>(*other.masks) : nullptr),
      flags(other.flags), orientation(other.orientation), changed(other.changed), filterLevel(other.filterLevel),
      orientationSet(other.orientationSet), filterSet(other.filterSet), subtractionSet(other.subtractionSet),
      backgroundSet(other.backgroundSet)
{
}

ImageProcessingType& ImageProcessingType::operator=(const ImageProcessingType& other)
{
    if (this != &other) {
        // The deep copy is finished before any member is touched, so if copying the masks throws,
        // this object keeps its old state.
        ImageProcessingType copy(other);
        masks = std::move(copy.masks);
        flags = copy.flags;
        orientation = copy.orientation;
        changed = copy.changed;
        filterLevel = copy.filterLevel;
        orientationSet = copy.orientationSet;
        filterSet = copy.filterSet;
        subtractionSet = copy.subtractionSet;
        backgroundSet = copy.backgroundSet;
    }
    return *this;
}

// Afterwards all four Set marks are true, so a selective Merge from this object passes on every
// group.
void ImageProcessingType::Reset()
{
    ClearSubtraction();
    SetAnatomicBackground(false);
    ResetOrientation();
    SetFilter(0, 0);
}

void ImageProcessingType::UseViewMasks(const SubtractionMasksGroup& group)
{
    // Copied before the old masks go, since group may be the very object that masks holds.
    auto copy = std::make_unique<SubtractionMasksGroup>(group);
    masks = std::move(copy);
    flags = (flags & ~kSubtractImageMasks) | kSubtractViewMasks;
    changed = true;
    subtractionSet = true;
}

void ImageProcessingType::UseImageMasks()
{
    masks.reset();
    flags = (flags & ~kSubtractViewMasks) | kSubtractImageMasks;
    changed = true;
    subtractionSet = true;
}

void ImageProcessingType::ClearSubtraction()
{
    if ((flags & kSubtractionFlags) != 0) {
        flags &= ~kSubtractionFlags;
        masks.reset();
        changed = true;
    }
    // Marked even when subtraction was already off, so that an explicit off reaches the target of
    // a selective Merge.
    subtractionSet = true;
}

void ImageProcessingType::SetSubtraction(bool on, const SubtractionMasksGroup* group, const bool* background)
{
    if (on && group != nullptr)
        UseViewMasks(*group);
    else if (on)
        UseImageMasks();
    else
        ClearSubtraction();
    if (background != nullptr)
        SetAnatomicBackground(*background);
}

void ImageProcessingType::SetAnatomicBackground(bool on)
{
    flags = on ? flags | kAnatomicBackground : flags & ~kAnatomicBackground;
    changed = true;
    backgroundSet = true;
}

void ImageProcessingType::SetFilter(std::uint32_t kind, std::int32_t level)
{
    // Bits of kind outside kFilterFlags are ignored, and setting the same filter again leaves
    // changed alone.
    if ((kind & kFilterFlags) != (flags & kFilterFlags) || level != filterLevel) {
        flags = (flags & ~kFilterFlags) | (kind & kFilterFlags);
        filterLevel = level;
        changed = true;
    }
    filterSet = true;
}

void ImageProcessingType::GetFilter(std::uint32_t& kind, std::int32_t& level) const
{
    kind = flags & kFilterFlags;
    level = filterLevel;
}

void ImageProcessingType::TakeOrientation(std::int32_t code)
{
    orientation = code;
    // Keeps kOriented set exactly when the code is not 0.
    flags = code != 0 ? flags | kOriented : flags & ~kOriented;
    changed = true;
    orientationSet = true;
}

void ImageProcessingType::SetOrientation(const std::int32_t* code, bool compose, bool resetAllowed)
{
    if (code == nullptr) {
        ResetOrientation();
        return;
    }
    // Composes only onto an orientation chosen earlier; without one the new code is taken as it
    // is.
    TakeOrientation(compose && orientationSet ? ComposeOrientation(orientation, *code, resetAllowed) : *code);
}

void ImageProcessingType::ApplyOrientationOperation(OrientationOperation operation)
{
    std::int32_t code = kOrientationReset;
    switch (operation) {
    case OrientationOperation::Reset:
        code = kOrientationReset;
        break;
    case OrientationOperation::TurnRight:
        code = kOrientationTurnRight;
        break;
    case OrientationOperation::TurnLeft:
        code = kOrientationTurnLeft;
        break;
    case OrientationOperation::FlipLeftRight:
        code = kOrientationFlipLeftRight;
        break;
    case OrientationOperation::FlipTopBottom:
        code = kOrientationFlipTopBottom;
        break;
    }
    TakeOrientation(ComposeOrientation(orientation, code, true));
}

void ImageProcessingType::ResetOrientation()
{
    if ((flags & kOriented) != 0) {
        orientation = 0;
        flags &= ~kOriented;
        changed = true;
    }
    orientationSet = true;
}

// Unlike ResetOrientation, leaves changed alone and drops the Set mark, so a selective Merge from
// this object skips orientation.
void ImageProcessingType::ClearOrientationQuietly()
{
    if (orientationSet) {
        orientation = 0;
        flags &= ~kOriented;
    }
    orientationSet = false;
}

void ImageProcessingType::ClearFilterQuietly()
{
    if (filterSet) {
        flags &= ~kFilterFlags;
        filterLevel = 0;
    }
    filterSet = false;
}

void ImageProcessingType::Merge(const ImageProcessingType* source, bool selective, bool resetAllowed)
{
    if (source == nullptr) {
        Reset();
        return;
    }
    if (!selective) {
        *this = *source;
        return;
    }
    if (source->subtractionSet) {
        const bool on = source->IsSubtracted();
        // Null unless view masks are in use; SetSubtraction reads on without a group as image
        // masks. The background is passed as null because it has its own Set mark, tested next.
        const SubtractionMasksGroup* group = (source->flags & kSubtractViewMasks) != 0 ? source->masks.get() : nullptr;
        SetSubtraction(on, group, nullptr);
    }
    if (source->backgroundSet)
        SetAnatomicBackground((source->flags & kAnatomicBackground) != 0);
    if (source->filterSet)
        SetFilter(source->flags & kFilterFlags, source->filterLevel);
    if (source->orientationSet)
        SetOrientation(&source->orientation, true, resetAllowed);
}

// The changed and Set marks take no part, so a background switched on and off again compares equal
// to one never touched.
bool ImageProcessingType::operator==(const ImageProcessingType& other) const
{
    return flags == other.flags && ((flags & kOriented) == 0 || orientation == other.orientation);
}

}
