/*
 * Fills, edits and compares a single subtraction entry, built either from a stored item or through
 * setters. The operation steers the rest: both list setters refuse once it is time interval
 * differencing, because the mask then follows from the live frame and the offset. Operation and
 * live frame therefore have to be set before the offset.
 */
#include "imagedata/SubtractionMask.h"
#include "imagedata/SubtractionItem.h"
#include <utility>

namespace ImageData {
namespace {

bool FillFrom16Bit(std::vector<std::int32_t>& target, const std::uint16_t* values, std::size_t count)
{
    // A null pointer leaves the target as it was, while a non-null one with count 0 empties it and
    // still succeeds.
    if (values == nullptr)
        return false;
    target.assign(values, values + count);
    return true;
}

}

// The lists are copied directly, without the setters' refusal, so an item for time interval
// differencing keeps its recorded mask frames.
SubtractionMask::SubtractionMask(const SubtractionItem& item)
    : operation(item.operation != 0 ? kTimeIntervalDifferencing : kAverageSubtraction),
      viewingMode(kViewingNative), maskFrames(item.maskFrames), liveFrame(item.liveFrame),
      averagingFrames(item.averagingFrames), columnShift(item.columnShift), rowShift(item.rowShift),
      tidOffset(item.tidOffset)
{
}

bool SubtractionMask::SetOperation(std::string_view text)
{
    operation = text == "TID" ? kTimeIntervalDifferencing : kAverageSubtraction;
    return true;
}

bool SubtractionMask::IsKnownOperation(std::string_view text) { return text == "AVG_SUB" || text == "TID"; }

bool SubtractionMask::SetViewingMode(std::string_view text)
{
    if (text == "SUB")
        viewingMode = kViewingSubtracted;
    else if (text == "NAT")
        viewingMode = kViewingNative;
    return true;
}

bool SubtractionMask::SetMaskFrames(const std::uint16_t* values, std::size_t count)
{
    return operation != kTimeIntervalDifferencing && FillFrom16Bit(maskFrames, values, count);
}

bool SubtractionMask::SetAveragingFrames(const std::uint16_t* values, std::size_t count)
{
    return operation != kTimeIntervalDifferencing && FillFrom16Bit(averagingFrames, values, count);
}

bool SubtractionMask::SetMaskFrames(std::vector<std::int32_t> frames)
{
    if (frames.empty() || operation == kTimeIntervalDifferencing)
        return false;
    maskFrames = std::move(frames);
    return true;
}

bool SubtractionMask::SetAveragingFrames(std::vector<std::int32_t> frames)
{
    if (frames.empty() || operation == kTimeIntervalDifferencing)
        return false;
    averagingFrames = std::move(frames);
    return true;
}

void SubtractionMask::SetTidOffset(std::int32_t offset)
{
    tidOffset = offset;
    // With live frame 12 and offset 3 the mask list becomes just frame 9. A live frame set
    // afterwards does not move it.
    if (operation == kTimeIntervalDifferencing)
        maskFrames.assign(1, liveFrame - offset);
}

bool SubtractionMask::operator==(const SubtractionMask& other) const
{
    return maskFrames == other.maskFrames && averagingFrames == other.averagingFrames &&
           liveFrame == other.liveFrame && columnShift == other.columnShift && rowShift == other.rowShift &&
           operation == other.operation && viewingMode == other.viewingMode;
}

}
