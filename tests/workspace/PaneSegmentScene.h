#pragma once
// Real segments of the manager's kinds, each bound to stand-in panes that hold image views in
// their cells, showing series imported through the study model (CT5N and CT2) or nothing: the
// scene the edits of segments by pane (linking, merging, removing a pane, synchronising by pane)
// work on.
#include "tests/workspace/CellPaneStandIns.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_MPR.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace workspacetest {

// An image view of a pane: its segment is the pane's (or its pinned segment's while pinned), it
// shows what the segment gives it, and it may stand in a mammography frame.
class PaneImageView : public cellpanetest::ImageView {
public:
    bool IsInMammoFrame() const override { return inMammoFrame; }

    bool inMammoFrame = false;
};

// A pane of one column whose cells a replacement changes, with a selected view; it records the
// grids it is given.
class ScenePane : public cellpanetest::Pane {
public:
    ISegmentView* GetSelectedView() const override { return selectedView; }
    bool SetGrid(std::int32_t columns, std::int32_t rows) override
    {
        grids.emplace_back(columns, rows);
        return true;
    }

    ISegmentView* selectedView = nullptr;
    std::vector<std::pair<std::int32_t, std::int32_t>> grids;
};

// A segment of a kind no class exists for: the manager cannot make another of it.
class KindlessSegment : public TestSegment {
public:
    static constexpr std::int32_t kKind = 4;
    std::int32_t GetSegmentType() const override { return kKind; }
};

// The segments and their panes; a fixture that imports the series holds it beside its import.
class PaneSegments {
public:
    PaneSegments() = default;
    PaneSegments(const PaneSegments&) = delete;
    PaneSegments& operator=(const PaneSegments&) = delete;

    // A listed segment of the kind over `paneCount` new panes of `cells` image views each, showing
    // the series (none: empty) but not drawn yet; null when the kind has no class.
    CSegment* ShowInNewPanes(std::int32_t kind, int paneCount, const SeriesPtr& series, int cells = 1,
                             bool inMammoFrame = false)
    {
        std::unique_ptr<CSegment> ownedSegment = CSegmentManager::CreateSegment(kind);
        CSegment* segment = ownedSegment.get();
        EXPECT_NE(segment, nullptr);
        if (segment == nullptr)
            return nullptr;
        manager.AssignPanes(segment, NewPanes(paneCount, cells, inMammoFrame));
        manager.AddSegment(std::move(ownedSegment));
        if (series)
            segment->SetImageSelection(ImageSelection(series, {}), false, nullptr, PackedPosition::None(), nullptr,
                                       false, 0, -1.0, false);
        return segment;
    }

    // As ShowInNewPanes with one view a pane, and the views drawn.
    CSegment* MakeSegment(std::int32_t kind, int paneCount, const SeriesPtr& series, bool inMammoFrame = false)
    {
        CSegment* segment = ShowInNewPanes(kind, paneCount, series, 1, inMammoFrame);
        if (segment != nullptr && series)
            segment->UpdateAllViews(true, false);
        return segment;
    }

    // A listed segment of a kind without a class, with one new pane.
    KindlessSegment* MakeKindlessSegment()
    {
        auto ownedSegment = std::make_unique<KindlessSegment>();
        auto* segment = ownedSegment.get();
        segment->AddPane(*NewPanes(1, 1, false).front());
        manager.AddSegment(std::move(ownedSegment));
        return segment;
    }

    std::vector<ISegmentPane*> NewPanes(int paneCount, int cells, bool inMammoFrame = false)
    {
        std::vector<ISegmentPane*> made;
        for (int index = 0; index < paneCount; ++index) {
            ScenePane& pane = panes.emplace_back();
            for (int cell = 0; cell < cells; ++cell) {
                PaneImageView& view = views.emplace_back();
                view.pane = &pane;
                view.inMammoFrame = inMammoFrame;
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
        auto& pane = static_cast<ScenePane&>(*segment.GetPanes().at(paneIndex));
        ISegmentView* displaced = pane.views.front();
        cellpanetest::SectionView& section = sections.emplace_back();
        section.pane = &pane;
        pane.views.front() = &section;
        EXPECT_TRUE(manager.OnViewReplaced(displaced, &section, true));
        return dynamic_cast<CSegment_MPR*>(section.GetSegment());
    }

    void Show(CSegment& segment, const SeriesPtr& series)
    {
        if (!series)
            return;
        segment.SetImageSelection(ImageSelection(series, {}), false, nullptr, PackedPosition::None(), nullptr, false, 0,
                                  -1.0, false);
        segment.UpdateAllViews(true, false);
    }

    // The pane at `index` of the segment.
    static ISegmentPane* PaneOf(const CSegment* segment, std::size_t index = 0)
    {
        return segment != nullptr && index < segment->GetPanes().size() ? segment->GetPanes()[index] : nullptr;
    }

    static std::vector<ISegmentPane*> PanesOf(const CSegment* segment)
    {
        return segment != nullptr ? segment->GetPanes() : std::vector<ISegmentPane*>{};
    }

    // Whether each pane names the segment and the segment lists them in that order.
    static void ExpectBound(const CSegment* segment, const std::vector<ISegmentPane*>& panes)
    {
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->GetPanes(), panes);
        for (const ISegmentPane* pane : panes)
            EXPECT_EQ(pane->GetSegment(), segment);
    }

    // Whether any view of the segment shows an image.
    static bool ShowsImages(const CSegment* segment)
    {
        return segment != nullptr && segment->GetViewAtOrAfter(true, nullptr) != nullptr;
    }

    // The automatic link of `follower` to `leader`'s group, as the synchronisation makes it.
    static void Follow(CSegment& follower, CSegment& leader)
    {
        leader.LeadSyncGroup().RecordLink(follower, SyncLink::kAutomatic, true);
    }

    static bool TakesPartInSynchronisation(const CSegment* segment) { return segment->IsPrimaryOrSecondary(); }

    // Declared before the manager so that they outlive the segments, which let them go.
    std::deque<ScenePane> panes;
    std::deque<PaneImageView> views;
    std::deque<cellpanetest::SectionView> sections;
    CSegmentManager manager;
};

// CT5N and CT2 imported, with the segments and panes beside them.
class PaneSegmentScene : public SegmentImportFixture, public PaneSegments {
protected:
    void SetUp() override
    {
        ct5n = ImportCT5N();
        ct2 = ImportCT2();
        ASSERT_TRUE(ct5n);
        ASSERT_TRUE(ct2);
    }

    SeriesPtr ct5n;
    SeriesPtr ct2;
};

}
