#pragma once
// The subtraction entries of one multi-frame image, in display order: entry n tells which live
// frame is shown as displayed frame n and which mask frames are subtracted from it.
#include "imagedata/SubtractionMask.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace ImageData {

class SubtractionMasksGroup {
public:
    // The three argument orders of the builders, one per slider of the subtraction tool.
    enum class BuildOrder {
        MaskFirstLast,   // (mask, first, last): the mask slider
        LastMaskFirst,   // (last, mask, first): the last-frame slider
        FirstMaskLast,   // (first, mask, last): the first-frame slider
    };

    // `frameCount` is the image's number of frames, -1 when unknown.
    explicit SubtractionMasksGroup(std::int32_t frameCount = -1) : frameCount(frameCount) {}
    // Deep copy; the copy starts with shift totals 0, so its rebuilds carry no earlier shift.
    SubtractionMasksGroup(const SubtractionMasksGroup& other);
    SubtractionMasksGroup& operator=(const SubtractionMasksGroup& other);
    virtual ~SubtractionMasksGroup() = default;
    // A deep copy of `group`; null for null.
    static std::unique_ptr<SubtractionMasksGroup> CopyOf(const SubtractionMasksGroup* group)
    {
        return group != nullptr ? std::make_unique<SubtractionMasksGroup>(*group) : nullptr;
    }

    // Appends an entry (owned from now on); the build range is forgotten. Returns the count.
    std::size_t AddMask(std::unique_ptr<SubtractionMask> mask);
    SubtractionMask* GetMask(std::size_t index) const;
    std::size_t GetMaskCount() const { return masks.size(); }
    // Index of the first entry that shows live frame `frame`; 0 when none does.
    std::size_t GetMaskIndexOfFrame(std::int32_t frame) const;
    void Clear();
    void RemoveLast();
    // True when every entry subtracts the same single mask frame (an entry without mask frames
    // counts as frame 0) and the first entry has one.
    bool HasCommonSingleMaskFrame() const;
    void ShiftAllColumns(double dx);
    void ShiftAllRows(double dy);

    // One entry per frame position of the range, skipping positions that show the mask frame.
    void BuildFixedMask(BuildOrder order, std::int32_t a, std::int32_t b, std::int32_t c);
    // One entry per frame position, the mask frame advancing with the live frame.
    void BuildMovingMask(BuildOrder order, std::int32_t a, std::int32_t b, std::int32_t c);

    // The frame a position beyond the image's frame count wraps to.
    std::int32_t MapFramePosition(std::int32_t position) const;

    bool operator==(const SubtractionMasksGroup& other) const;

    std::vector<std::unique_ptr<SubtractionMask>> masks;
    std::int32_t frameCount;
    double columnShiftTotal = 0;
    double rowShiftTotal = 0;
    std::int32_t rangeFirst = -1;
    std::int32_t rangeLast = -1;

private:
    void AppendBuiltEntry(std::int32_t position, std::int32_t maskFrame);
};

}
