#pragma once
// Real segments of the manager's kinds, each bound to stand-in panes that hold one image view a
// cell, showing series imported through the study model (CT5N and CT2) or nothing: the scene the
// edits of segments by pane work on.
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/CSegment.h"
#include "workspace/CSegmentManager.h"
#include "workspace/CSegmentSyncGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace workspacetest {

// An image view of a pane: its segment is the pane's, it shows what the segment gives it, and it
// may stand in a mammography frame.
class PaneImageView : public pinnedtest::ImageView {
public:
    CSegment* GetSegment() const override { return pane != nullptr ? pane->GetSegment() : nullptr; }
    void ShowImage(const pinnedtest::ImagePtr& image, PackedPosition, std::uint32_t, const ImageData::ViewSettings&,
                   bool) override
    {
        shown = image;
    }
    void ShowObject(const pinnedtest::ImagePtr& image, PackedPosition, std::uint32_t) override { shown = image; }
    bool IsInMammoFrame() const override { return inMammoFrame; }

    bool inMammoFrame = false;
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

    // A listed segment of the kind with `paneCount` new panes of one view each, showing the series
    // (none: empty).
    CSegment* MakeSegment(std::int32_t kind, int paneCount, const SeriesPtr& series, bool inMammoFrame = false)
    {
        std::vector<ISegmentPane*> made;
        for (int i = 0; i < paneCount; ++i)
            made.push_back(&MakePane(inMammoFrame));
        CSegment* segment = manager.CreateSegmentForPane(kind, made.front());
        EXPECT_NE(segment, nullptr);
        if (segment == nullptr)
            return nullptr;
        if (paneCount > 1)
            manager.AssignPanes(segment, made);
        Show(*segment, series);
        return segment;
    }

    // A listed segment of a kind without a class, with one new pane.
    KindlessSegment* MakeKindlessSegment()
    {
        auto* segment = new KindlessSegment;
        segment->AddPane(MakePane(false));
        manager.AddSegment(segment);
        return segment;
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
    std::deque<StandInPane> panes;
    std::deque<PaneImageView> views;
    CSegmentManager manager;

private:
    StandInPane& MakePane(bool inMammoFrame)
    {
        StandInPane& pane = panes.emplace_back();
        PaneImageView& view = views.emplace_back();
        view.pane = &pane;
        view.inMammoFrame = inMammoFrame;
        pane.views.push_back(&view);
        return pane;
    }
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
