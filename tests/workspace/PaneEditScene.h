#pragma once
// Real segments of the manager bound to stand-in panes, each pane holding image views in its
// cells, over series imported through the study model: what the edits of segments by pane
// (removing a pane, synchronising by pane) are tested on.
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "workspace/CSegment.h"
#include "workspace/CSegmentManager.h"
#include "workspace/CSegment_MPR.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace paneedittest {

using pinnedtest::ImagePtr;
using pinnedtest::SeriesPtr;

// A view's segment is its pane's, or its pinned segment while pinned, as for the views of a
// working area.
template <class Base>
class InPane : public Base {
public:
    CSegment* GetSegment() const override
    {
        if (this->pinState != ISegmentView::kNotPinned && this->pinnedSegment)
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

class SectionView : public InPane<pinnedtest::SectionView> {};

// A pane of one column whose cells a replacement changes; it has a tag, a selected view and
// records the grids it is given.
class Pane : public workspacetest::StandInPane {
public:
    std::int32_t GetTag() const override { return tag; }
    ISegmentView* GetSelectedView() const override { return selectedView; }
    bool ReplaceView(std::int32_t cell, ISegmentView* view, bool, bool) override
    {
        if (cell < 0 || static_cast<std::size_t>(cell) >= views.size())
            return false;
        views[static_cast<std::size_t>(cell)] = view;
        return true;
    }
    void SetGrid(std::int32_t columns, std::int32_t rows) override { grids.emplace_back(columns, rows); }

    std::int32_t tag = 0;
    ISegmentView* selectedView = nullptr;
    std::vector<std::pair<std::int32_t, std::int32_t>> grids;
};

// The frames' panes as the segments' panes, for the panes it was told of.
class PaneMappingServices : public workspacetest::AddressBridgeServices {
public:
    ISegmentPane* AsSegmentPane(CMultipleViewPane& pane) override
    {
        const auto found = toSegment.find(&pane);
        return found != toSegment.end() ? found->second : nullptr;
    }
    std::map<CMultipleViewPane*, ISegmentPane*> toSegment;
};

class PaneEditScene : public workspacetest::SegmentImportFixture {
protected:
    void SetUp() override
    {
        ct5n = ImportCT5N();
        ASSERT_TRUE(ct5n);
    }

    // A listed segment of the kind over `paneCount` new panes of `cells` image views each, showing
    // the series; null when the kind has no class.
    CSegment* ShowInNewPanes(std::int32_t kind, int paneCount, const SeriesPtr& series, int cells = 1)
    {
        CSegment* segment = CSegmentManager::CreateSegment(kind);
        EXPECT_TRUE(segment);
        if (segment == nullptr)
            return nullptr;
        manager.AssignPanes(segment, NewPanes(paneCount, cells));
        manager.AddSegment(segment);
        segment->SetImageSelection(ImageSelection(series, {}), false, nullptr, PackedPosition::None(), nullptr, false,
                                   0, -1.0, false);
        return segment;
    }

    std::vector<ISegmentPane*> NewPanes(int paneCount, int cells)
    {
        std::vector<ISegmentPane*> made;
        for (int index = 0; index < paneCount; ++index) {
            Pane& pane = panes.emplace_back();
            for (int cell = 0; cell < cells; ++cell) {
                ImageView& view = views.emplace_back();
                view.pane = &pane;
                pane.views.push_back(&view);
            }
            made.push_back(&pane);
        }
        return made;
    }

    // A section view takes the first cell of the pane of `segment`: its MPR segment, listed by
    // that segment.
    CSegment_MPR* DropSectionView(std::size_t paneIndex, const CSegment& segment)
    {
        auto& pane = static_cast<Pane&>(*segment.GetPanes().at(paneIndex));
        ISegmentView* displaced = pane.views.front();
        SectionView& section = sections.emplace_back();
        section.pane = &pane;
        pane.views.front() = &section;
        EXPECT_TRUE(manager.OnViewReplaced(displaced, &section, true));
        return dynamic_cast<CSegment_MPR*>(section.GetSegment());
    }

    [[nodiscard]] static std::vector<ISegmentPane*> PanesOf(const CSegment* segment)
    {
        return segment != nullptr ? segment->GetPanes() : std::vector<ISegmentPane*>{};
    }

    SeriesPtr ct5n;
    // The panes and views outlive the manager, whose segments let them go when they die.
    std::deque<Pane> panes;
    std::deque<ImageView> views;
    std::deque<SectionView> sections;
    CSegmentManager manager;
};

}
