#pragma once
// Views whose segment is their pane's (or their pinned segment's while pinned) and show what the
// segment gives them, and a pane of one column whose cells a replacement changes.
#include "frames/neighbours/ViewTypes.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/segments/ISegmentView.h"

#include <cstdint>
#include <vector>

namespace cellpanetest {

using pinnedtest::ImagePtr;

// A view's segment is its pane's, or its pinned segment while pinned, as for the views of a
// working area; it shows what the segment gives it.
template <class Base>
class InPane : public Base {
public:
    CSegment* GetSegment() const override
    {
        if (this->pinState != PinState::NotPinned && this->pinnedSegment)
            return this->pinnedSegment;
        return this->pane ? this->pane->GetSegment() : nullptr;
    }
};

class ImageView : public InPane<pinnedtest::ImageView> {
public:
    void ShowImage(const ImagePtr& image, PackedPosition, std::uint32_t, const ImageData::ViewSettings&, bool) override
    {
        shown = image;
    }
    void ShowObject(const ImagePtr& image, PackedPosition, std::uint32_t) override { shown = image; }
};

class FusionImageView : public ImageView, public pinnedtest::FusionSide {
public:
    FusionImageView() { kind = frames::ToKind(frames::ViewType::FusionImage); }
};

class SectionView : public InPane<pinnedtest::SectionView> {};
class View3D : public InPane<pinnedtest::View3D> {};

// A pane of one column whose cells a replacement changes; it records the cell frames it drew and
// lies in the working area it is given (none unless a test gives one).
class Pane : public workspacetest::StandInPane {
public:
    std::int32_t GetTag() const override { return tag; }
    ISegmentWorkingArea* GetWorkingArea() const override { return area; }
    void DrawCellFrame(std::int32_t cell) override { drawnFrames.push_back(cell); }
    bool ReplaceView(std::int32_t cell, ISegmentView* view, bool, bool) override
    {
        if (refuses || cell < 0 || static_cast<std::size_t>(cell) >= views.size())
            return false;
        views[static_cast<std::size_t>(cell)] = view;
        return true;
    }
    void Hold(ISegmentView& view, ISegmentPane*& paneOfView)
    {
        paneOfView = this;
        views.push_back(&view);
    }

    std::int32_t tag = 0;
    ISegmentWorkingArea* area = nullptr;
    bool refuses = false;
    std::vector<std::int32_t> drawnFrames;
};

}
