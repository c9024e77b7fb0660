/*
 * Keeps an ordered list of owned subtraction entries and rebuilds it from a mask frame and a range
 * of positions. Both builders sort out their arguments, empty the list, append entries through a
 * shared helper and record the range last. Shifts applied to the whole group are also summed, and
 * the helper gives the sums to entries built later, so a rebuild keeps the alignment.
 */
#include "imagedata/SubtractionMasksGroup.h"

namespace ImageData {

SubtractionMasksGroup::SubtractionMasksGroup(const SubtractionMasksGroup& other)
    : frameCount(other.frameCount), rangeFirst(other.rangeFirst), rangeLast(other.rangeLast)
{
    masks.reserve(other.masks.size());
    for (const auto& mask : other.masks)
        masks.push_back(std::make_unique<SubtractionMask>(*mask));
}

SubtractionMasksGroup& SubtractionMasksGroup::operator=(const SubtractionMasksGroup& other)
{
    if (this != &other) {
        // Copying first means that an allocation that throws leaves this group unchanged. The
        // totals restart at 0, while the copied entries keep the shifts they already hold.
        SubtractionMasksGroup copy(other);
        masks = std::move(copy.masks);
        frameCount = copy.frameCount;
        columnShiftTotal = 0;
        rowShiftTotal = 0;
        rangeFirst = copy.rangeFirst;
        rangeLast = copy.rangeLast;
    }
    return *this;
}

std::size_t SubtractionMasksGroup::AddMask(std::unique_ptr<SubtractionMask> mask)
{
    // Null is not stored, since the loops over the entries dereference them without a check.
    if (mask != nullptr)
        masks.push_back(std::move(mask));
    rangeFirst = rangeLast = -1;
    return masks.size();
}

SubtractionMask* SubtractionMasksGroup::GetMask(std::size_t index) const
{
    return index < masks.size() ? masks[index].get() : nullptr;
}

std::size_t SubtractionMasksGroup::GetMaskIndexOfFrame(std::int32_t frame) const
{
    for (std::size_t i = 0; i < masks.size(); ++i)
        if (masks[i]->liveFrame == frame)
            return i;
    return 0;
}

void SubtractionMasksGroup::Clear()
{
    while (!masks.empty())
        masks.pop_back();
}

void SubtractionMasksGroup::RemoveLast()
{
    if (!masks.empty())
        masks.pop_back();
    rangeFirst = rangeLast = -1;
}

bool SubtractionMasksGroup::HasCommonSingleMaskFrame() const
{
    if (masks.empty() || masks.front()->maskFrames.empty())
        return false;
    const std::int32_t common = masks.front()->maskFrames.front();
    for (const auto& mask : masks) {
        if (mask->maskFrames.size() > 1)
            return false;
        const std::int32_t frame = mask->maskFrames.empty() ? 0 : mask->maskFrames.front();
        if (frame != common)
            return false;
    }
    return true;
}

void SubtractionMasksGroup::ShiftAllColumns(double dx)
{
    for (const auto& mask : masks)
        mask->AddColumnShift(dx);
    columnShiftTotal += dx;
}

void SubtractionMasksGroup::ShiftAllRows(double dy)
{
    for (const auto& mask : masks)
        mask->AddRowShift(dy);
    rowShiftTotal += dy;
}

std::int32_t SubtractionMasksGroup::MapFramePosition(std::int32_t position) const
{
    // With 10 frames, position 12 gives frame 2 and position 10 stays 10. The count is subtracted
    // once, so the result stays within the image only up to position 20. An unknown count (-1)
    // leaves the position unchanged.
    return frameCount >= 0 && position > frameCount ? position - frameCount : position;
}

void SubtractionMasksGroup::AppendBuiltEntry(std::int32_t position, std::int32_t maskFrame)
{
    auto mask = std::make_unique<SubtractionMask>();
    // The live frame is wrapped here, but the mask frame is stored as given, so a builder that
    // advances it has to wrap it first.
    mask->SetLiveFrame(MapFramePosition(position));
    mask->SetMaskFrames(std::vector<std::int32_t>{maskFrame});
    mask->AddColumnShift(columnShiftTotal);
    mask->AddRowShift(rowShiftTotal);
    AddMask(std::move(mask));
}

namespace {

struct MaskRange {
    std::int32_t mask = 0;
    std::int32_t first = 0;
    std::int32_t last = 0;
};

// The builders take their three numbers in the order the calling control gives them.
MaskRange OrderedArguments(SubtractionMasksGroup::BuildOrder order, std::int32_t a, std::int32_t b, std::int32_t c)
{
    switch (order) {
    case SubtractionMasksGroup::BuildOrder::MaskFirstLast:
        return {a, b, c};
    case SubtractionMasksGroup::BuildOrder::LastMaskFirst:
        return {b, c, a};
    case SubtractionMasksGroup::BuildOrder::FirstMaskLast:
        return {b, a, c};
    }
    return {};
}

}

void SubtractionMasksGroup::BuildFixedMask(BuildOrder order, std::int32_t a, std::int32_t b, std::int32_t c)
{
    const auto [mask, first, last] = OrderedArguments(order, a, b, c);
    Clear();
    for (std::int32_t position = first; position <= last; ++position) {
        // The first-frame slider compares the position itself, the others the frame it shows.
        const std::int32_t compared = order == BuildOrder::FirstMaskLast ? position : MapFramePosition(position);
        // Mask 3 over positions 1 to 5 of a longer image gives live frames 1, 2, 4 and 5.
        if (compared != mask)
            AppendBuiltEntry(position, mask);
    }
    // Set after the loop, because each AddMask resets the range to -1.
    rangeFirst = first;
    rangeLast = last;
}

void SubtractionMasksGroup::BuildMovingMask(BuildOrder order, std::int32_t a, std::int32_t b, std::int32_t c)
{
    auto [mask, first, last] = OrderedArguments(order, a, b, c);
    std::int32_t end = last;
    // Mask 2 over positions 1 to 5 of a 5-frame image stops at position 4, pairing live frames 1
    // to 4 with mask frames 2 to 5. Position 5 would wrap the mask back to frame 1.
    if (order == BuildOrder::MaskFirstLast && mask >= first && mask <= last)
        end = last - 1;
    Clear();
    for (std::int32_t position = first; position <= end; ++position) {
        if (mask > frameCount)
            mask = 1;
        AppendBuiltEntry(position, mask);
        ++mask;
    }
    // The range is kept as asked for, even when one position fewer was built.
    rangeFirst = first;
    rangeLast = last;
}

bool SubtractionMasksGroup::operator==(const SubtractionMasksGroup& other) const
{
    // Entries are compared pairwise in order; frame count, shift totals and build range do not
    // take part.
    if (masks.size() != other.masks.size())
        return false;
    for (std::size_t i = 0; i < masks.size(); ++i)
        if (!(*masks[i] == *other.masks[i]))
            return false;
    return true;
}

}
