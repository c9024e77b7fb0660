// A finished rotating projection shown in the image view it was computed for, in the pane of a
// working area whose image segment shows the source series: the view is pinned and shows the
// stored projection, and its segment steps through the projection's frames, one a wheel notch.
#include "mpr/projection/CSimpleMIP.h"
#include "mpr/sections/SectionOrientation.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/mpr/SectionPaneScene.h"
#include "tests/mpr/projection/ProjectionJobScene.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "views/image/CImageView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ScrollStepUnits.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace mprtest {
namespace {

// The segment services make and delete the frame's segment manager: a base listed before the
// scene, so that they outlive the scene's frame.
struct SegmentServicesFirst {
    viewstest::SegmentServicesScope segmentServices;
};

class ProjectionShownInPane : private SegmentServicesFirst, public ProjectionJobScene {
protected:
    ProjectionShownInPane() { frame.storeResult = true; }

    // Phantom series, every one in before the windows are made (the import serves none), and a
    // pane in an image segment of the frame's segment manager: the frame's only pane.
    void SetUp() override
    {
        PhantomSpec spec;
        spec.slices = 6;
        for (int k = 0; k < kSources; ++k) {
            sources.push_back(ImportPhantom(spec, "1.2.826.0.1.3680043.9.7433.14" + std::to_string(k)));
            ASSERT_TRUE(sources.back());
        }
        Frame();
        area.emplace(RECT{0, 0, 400, 300});
        pane = ShowFirstPane(*area, 400, 300);
        ASSERT_NE(pane, nullptr);
        frame.panes = {pane};
        segment = ImageSegmentFor(frame, pane);
        ASSERT_NE(segment, nullptr);
    }
    void TearDown() override
    {
        frame.panes.clear();
        if (area)
            EndSectionPaneScene(*area);
    }

    // The next source series in the pane's first view, the pane `columns` cells wide, its views
    // made anew by the segment.
    void ShowSource(int columns)
    {
        ASSERT_LT(m_nextSource, sources.size());
        series = sources[m_nextSource++];
        ASSERT_TRUE(pane->SetGrid(0, 0));
        segment = pane->GetSegment();
        ASSERT_NE(segment, nullptr);
        ASSERT_TRUE(pane->SetGrid(columns, 1));
        ASSERT_TRUE(pane->SelectView(0));
        segment->SetImageSelection(ImageSelection(series), true, series->GetFirstImage(), {0, 0}, nullptr, false, 0,
                                   -1.0, false);
        view = dynamic_cast<CImageView*>(pane->GetView(0));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetCurrentImage(), series->GetFirstImage());
    }

    // The study's one finished projection of the series.
    utility::intrusive_ptr<odm::Image> StoredProjection() const
    {
        const std::vector<utility::intrusive_ptr<odm::Image>> images = StoredProjections(series);
        return images.size() == 1 ? images.front() : nullptr;
    }

    static constexpr int kSources = 2;
    std::vector<importtest::SeriesPtr> sources;
    importtest::SeriesPtr series; // the one shown
    std::optional<workspacetest::WorkingAreaWindow<>> area;
    CMultipleViewPane* pane = nullptr;
    CSegment* segment = nullptr;
    CImageView* view = nullptr;

private:
    std::size_t m_nextSource = 0;
};

// The view the job was computed for shows frame 0 of the stored projection, and the segment it
// shows holds the projection's series: a wheel step goes to the next frame of the projection and
// a step back to the one before, never to an image of the source series. A section view of the
// source series made afterwards in the pane's other cell takes a segment of its own with that
// series, and leaves the projection's view and its segment as they were.
TEST_F(ProjectionShownInPane, TheViewShowsTheProjectionAndTheWheelStepsItsFrames)
{
    const struct {
        const char* what;
        int columns;       // of the pane's grid, one row
        bool sectionAfter; // a section view of the source in the second cell once the projection shows
    } cases[] = {
        {"the pane's only view", 1, false},
        {"beside a section view of the source made afterwards", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowSource(c.columns);
        CMIPCreateInfo request = RequestFor(series);
        request.view = view;
        RunJob(request);
        const utility::intrusive_ptr<odm::Image> projection = StoredProjection();
        ASSERT_TRUE(projection) << "stored and imported";
        ASSERT_EQ(projection->GetFrameCount(false), 72);
        ASSERT_EQ(view->GetCurrentImage(), projection);
        EXPECT_EQ(view->GetCurrentFrame(), 0);

        if (c.sectionAfter) {
            CSectionView* section =
                ReplaceWithSectionView(dynamic_cast<CBaseView*>(pane->GetView(1)), odm::SeriesSubset(series), nullptr,
                                       nullptr, mpr::kOrientationAxial, 0, 0, nullptr);
            ASSERT_NE(section, nullptr);
            section->SendMessage(WM_TIMER, reinterpret_cast<UINT_PTR>(section->GetSafeHwnd()), 0);
            ASSERT_EQ(pane->GetView(1), section);
            ASSERT_NE(section->GetSegment(), nullptr);
            EXPECT_NE(section->GetSegment(), view->GetSegment());
            EXPECT_EQ(section->GetSegment()->GetSeries(), series);
            EXPECT_EQ(view->GetCurrentImage(), projection) << "the projection's view keeps it";
        }
        CSegment* shown = view->GetSegment();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(static_cast<odm::Series*>(shown->GetSeries().get()), projection->GetSeries().get())
            << "the view's segment holds another series";

        const struct {
            const char* what;
            std::int32_t delta;
            std::int32_t frame;
        } steps[] = {
            {"a notch forward shows frame 1", 1, 1},
            {"two more show frame 3", 2, 3},
            {"a notch back shows frame 2", -1, 2},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            shown = view->GetSegment();
            ASSERT_NE(shown, nullptr);
            shown->Scroll(step.delta, kScrollUnitWheel, kScrollStepWhole);
            EXPECT_EQ(view->GetCurrentImage(), projection);
            EXPECT_EQ(view->GetCurrentFrame(), step.frame);
        }
    }
}

}
}
