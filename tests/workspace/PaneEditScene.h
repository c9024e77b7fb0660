#pragma once
// Real segments of the manager bound to stand-in panes, each pane holding image views in its
// cells, over series imported through the study model: what the edits of segments by pane
// (removing a pane, synchronising by pane) are tested on.
#include "tests/workspace/CellPaneStandIns.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "workspace/CSegment.h"
#include "workspace/CSegmentManager.h"
#include "workspace/CSegment_MPR.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace paneedittest {

using pinnedtest::ImagePtr;
using pinnedtest::SeriesPtr;

using ImageView = cellpanetest::ImageView;
using SectionView = cellpanetest::SectionView;

// A pane of one column whose cells a replacement changes, with a selected view; it records the
// grids it is given.
class Pane : public cellpanetest::Pane {
public:
    ISegmentView* GetSelectedView() const override { return selectedView; }
    void SetGrid(std::int32_t columns, std::int32_t rows) override { grids.emplace_back(columns, rows); }

    ISegmentView* selectedView = nullptr;
    std::vector<std::pair<std::int32_t, std::int32_t>> grids;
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
