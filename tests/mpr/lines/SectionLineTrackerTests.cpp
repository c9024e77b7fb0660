// Which views the section lines of the CT fixture's views show in, and what a registration, a
// removal and the tracker's clearing redraw: the views' paints and update regions tell a redraw
// that paints at once from an invalidation left for the next paint.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/sections/SectionLineRegistry.h"
#include "mpr/sections/SectionOrientation.h"
#include "settings/CachedGetters.h"
#include "tests/mpr/lines/SectionLineScene.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using SectionLineTracking = SectionLineScene;

// A view of the kind of a curved reformation's transversal views, as far as the lines ask.
class CprTransversalStandIn final : public CSectionView {
public:
    CprTransversalStandIn() : CSectionView(nullptr, mpr::kSectionKindCprTransversal, nullptr) {}
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::CprTransversal); }
};

// What happened to a view since the scene settled.
enum class Redrawn { No, Invalidated, PaintedNow };

const char* Name(Redrawn redrawn)
{
    switch (redrawn) {
    case Redrawn::No:
        return "not redrawn";
    case Redrawn::Invalidated:
        return "invalidated";
    case Redrawn::PaintedNow:
        return "painted now";
    }
    return "?";
}

// The paint counts of the views when the recording began, and what each view had since.
class RedrawRecorder {
public:
    explicit RedrawRecorder(const std::vector<CBaseView*>& views)
    {
        for (CBaseView* view : views)
            m_paints[view] = view->GetPaintCount();
    }
    Redrawn Of(CBaseView* view) const
    {
        if (view->GetPaintCount() != m_paints.at(view))
            return Redrawn::PaintedNow;
        RECT update{};
        return ::GetUpdateRect(view->GetSafeHwnd(), &update, FALSE) != FALSE ? Redrawn::Invalidated : Redrawn::No;
    }

private:
    std::map<CBaseView*, std::uint32_t> m_paints;
};

TEST_F(SectionLineTracking, TheSectionViewsRegisterTheirLinesAndRemoveThemAsTheyGo)
{
    for (CSectionView* view : {axial, sagittal, coronal}) {
        const mpr::SectionLine* line = Tracker()->FindLine(&view->GetSectionObject());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetOwner(), view);
        EXPECT_EQ(line->GetSeries(), series);
        EXPECT_EQ(line->GetState(), 0);
        EXPECT_EQ(line->GetGrabbedPart(), -1);
        EXPECT_DOUBLE_EQ(line->GetIndicatorFraction(), 0.4);
        EXPECT_DOUBLE_EQ(line->GetThickness(), 0.0) << "no slab";
        EXPECT_TRUE(line->GetPlane() == view->GetSectionPlane());
    }
    // A new plane is the line's at once.
    const zolib::Point3 centre = axial->GetSectionObject().GetVolumeObject()->GetCenter();
    axial->SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, centre + zolib::Point3{0, 0, 7.5}), true);
    EXPECT_TRUE(Tracker()->FindLine(&axial->GetSectionObject())->GetPlane() == axial->GetSectionPlane());
    // A view that goes takes its line with it.
    const mpr::CSection* gone = &coronal->GetSectionObject();
    ASSERT_NE(Replace(kCoronalCell, mpr::kOrientationCoronal), nullptr);
    coronal = nullptr;
    EXPECT_EQ(Tracker()->FindLine(gone), nullptr);
    EXPECT_EQ(Tracker()->GetLineCount(), 3u) << "axial, sagittal and the new coronal view";
}

TEST_F(SectionLineTracking, TheSlabThicknessOfTheSegmentGoesWithTheLineWhileItsModeIsOn)
{
    CSegment* own = axial->GetSegment();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->GetSeries());
    // The fixture's series offers no slab thickness, so its segment's thickness stays unset (-1).
    const struct {
        std::int32_t mode;
        double expected;
        const char* what;
    } cases[] = {
        {1, -1.0, "a maximum slab: the segment's thickness, unset"},
        {0, 0.0, "no slab: 0"},
        {3, -1.0, "an average slab"},
        {0, 0.0, "off again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        own->SetSlabMode(c.mode);
        Tracker()->SetSectionView(axial, false);
        EXPECT_DOUBLE_EQ(Tracker()->FindLine(&axial->GetSectionObject())->GetThickness(), c.expected);
    }
}

TEST_F(SectionLineTracking, ALineShowsInTheViewsOfItsSeriesButNeverInOrOfATransversalView)
{
    CprTransversalStandIn transversal;
    const mpr::SectionLine* line = Tracker()->FindLine(&axial->GetSectionObject());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->ShowsIn(*sagittal));
    EXPECT_TRUE(Tracker()->IsShownInView(sagittal, axial));
    EXPECT_TRUE(Tracker()->IsSectionLineShownInView(sagittal, axial));
    EXPECT_FALSE(line->ShowsIn(transversal)) << "in a transversal view";
    EXPECT_FALSE(Tracker()->IsShownInView(&transversal, axial));

    // The transversal view's own line shows nowhere.
    mpr::CSection& section = transversal.GetSectionObject();
    Bind(section, series);
    section.SetPlane(axial->GetSectionPlane());
    Tracker()->SetSection(&section, &transversal, 0.0, false);
    const mpr::SectionLine* own = Tracker()->FindLine(&section);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->AppliesTo(*sagittal)) << "it crosses the sagittal view";
    EXPECT_FALSE(own->ShowsIn(*sagittal));
    EXPECT_FALSE(Tracker()->IsShownInView(sagittal, &transversal));
    Tracker()->RemoveSection(&section);

    EXPECT_FALSE(Tracker()->IsShownInView(nullptr, axial));
    EXPECT_FALSE(Tracker()->IsShownInView(sagittal, nullptr));
}

TEST_F(SectionLineTracking, NoLineShowsWhileTheOwnersPaneHasItsUpdatesOffOrWhileTheSettingIsOff)
{
    pane->SetUpdatesEnabled(false);
    EXPECT_FALSE(Tracker()->IsShownInView(sagittal, axial));
    pane->SetUpdatesEnabled(true);
    EXPECT_TRUE(Tracker()->IsShownInView(sagittal, axial));

    ASSERT_TRUE(Settings::SetIsSectionLineVisible(false));
    EXPECT_FALSE(Tracker()->IsShownInView(sagittal, axial));
    EXPECT_TRUE(Tracker()->HasLineInView(sagittal)) << "the line is still there, only hidden";
    ASSERT_TRUE(Settings::SetIsSectionLineVisible(true));
    EXPECT_TRUE(Tracker()->IsShownInView(sagittal, axial));
}

TEST_F(SectionLineTracking, ALineDoesNotShowAcrossTheBorderOfAnEmbeddedWorkingArea)
{
    // A second area of its own beside the scene's, with a sagittal view of the series.
    workspacetest::WorkingAreaWindow<> other{RECT{400, 0, 600, 200}};
    ASSERT_TRUE(other.created);
    other->ShowWindow(SW_SHOW);
    CMultipleViewPane* otherPane = other.AddPane().pane;
    ASSERT_NE(otherPane, nullptr);
    otherPane->MoveWindow(0, 0, 200, 200);
    otherPane->ShowWindow(SW_SHOW);
    CSegmentManager* manager = AsSegmentManager(frame.GetSegmentManager());
    ASSERT_NE(manager->CreateSegmentForPane(CSegmentManager::kImageSegment, otherPane), nullptr);
    ASSERT_TRUE(otherPane->SetGrid(0, 0));
    ASSERT_TRUE(otherPane->SetGrid(1, 1));
    auto* old = dynamic_cast<CBaseView*>(otherPane->GetView(0));
    ASSERT_NE(old, nullptr);
    CSectionView* outside = ReplaceWithSectionView(old, odm::SeriesSubset(series), nullptr, nullptr,
                                                   mpr::kOrientationSagittal, 0, 0, nullptr);
    ASSERT_NE(outside, nullptr);
    outside->SendMessage(WM_TIMER, reinterpret_cast<UINT_PTR>(outside->GetSafeHwnd()), 0);

    const struct {
        const char* what;
        std::int32_t sceneMode;
        std::int32_t otherMode;
        bool inScene;
        bool outside;
    } cases[] = {
        {"neither area embedded", 0, 0, true, true},
        {"the owner's area embedded", CWorkingAreaWnd::kEmbeddedHostMode, 0, true, false},
        {"only the other area embedded", 0, CWorkingAreaWnd::kEmbeddedHostMode, true, false},
        {"both embedded, but not the same", CWorkingAreaWnd::kEmbeddedHostMode, CWorkingAreaWnd::kEmbeddedHostMode,
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        area->SetHostMode(c.sceneMode);
        other->SetHostMode(c.otherMode);
        EXPECT_EQ(Tracker()->IsShownInView(sagittal, axial), c.inScene);
        EXPECT_EQ(Tracker()->IsShownInView(outside, axial), c.outside);
    }
    area->SetHostMode(0);
    other->DestroyWindow();
}

TEST_F(SectionLineTracking, ARegistrationRedrawsTheViewsOfTheLineAndWithATurnThoseOfTheOldLine)
{
    mpr::SectionLineTracker& tracker = *Tracker();
    // A section of the series that the test turns, owned by the image view: no view is computed
    // from it, so every view of the pane is one that may show its line.
    mpr::CSection section;
    Bind(section, series);
    const zolib::Point3 centre = section.GetVolumeObject()->GetCenter();
    const zolib::Plane axialPlane = mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, centre);
    const zolib::Plane sagittalPlane = mpr::MakeStandardSectionPlane(mpr::kOrientationSagittal, centre);
    section.SetPlane(axialPlane);
    tracker.SetSection(&section, imageView, 0.0, false);
    const struct {
        const char* what;
        zolib::Plane plane;
        bool defer;
        Redrawn image;
        Redrawn axialView;
        Redrawn sagittalView;
        Redrawn coronalView;
    } cases[] = {
        {"moved along its normal: the views it lies in paint at once", axialPlane, false, Redrawn::No, Redrawn::No,
         Redrawn::PaintedNow, Redrawn::PaintedNow},
        {"the same, deferred: they are invalidated", axialPlane, true, Redrawn::No, Redrawn::No, Redrawn::Invalidated,
         Redrawn::Invalidated},
        // Turned to sagittal: the line now lies in the axial images, the axial and the coronal
        // view; the sagittal view, parallel now, showed the old line.
        {"turned: the views of the old line too", sagittalPlane, false, Redrawn::PaintedNow, Redrawn::PaintedNow,
         Redrawn::PaintedNow, Redrawn::PaintedNow},
        // Back to axial: the axial images and the axial view showed the sagittal line.
        {"turned back, deferred", axialPlane, true, Redrawn::Invalidated, Redrawn::Invalidated, Redrawn::Invalidated,
         Redrawn::Invalidated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settle();
        const RedrawRecorder recorder(Views());
        section.SetPlane(c.plane);
        tracker.SetSection(&section, imageView, 0.0, c.defer);
        EXPECT_STREQ(Name(recorder.Of(imageView)), Name(c.image));
        EXPECT_STREQ(Name(recorder.Of(axial)), Name(c.axialView));
        EXPECT_STREQ(Name(recorder.Of(sagittal)), Name(c.sagittalView));
        EXPECT_STREQ(Name(recorder.Of(coronal)), Name(c.coronalView));
    }

    // A pane whose updates are off is left alone.
    Settle();
    pane->SetUpdatesEnabled(false);
    const RedrawRecorder recorder(Views());
    tracker.SetSection(&section, imageView, 0.0, false);
    pane->SetUpdatesEnabled(true);
    for (CBaseView* view : Views())
        EXPECT_STREQ(Name(recorder.Of(view)), Name(Redrawn::No));
    tracker.RemoveSection(&section);
}

TEST_F(SectionLineTracking, ANewLineAndARemovedOneInvalidateTheViewsTheyLieIn)
{
    mpr::SectionLineTracker& tracker = *Tracker();
    mpr::CSection& section = axial->GetSectionObject();
    tracker.RemoveSection(&section);
    ASSERT_EQ(tracker.FindLine(&section), nullptr);
    for (const char* what : {"added", "removed"}) {
        SCOPED_TRACE(what);
        Settle();
        const RedrawRecorder recorder(Views());
        if (std::string(what) == "added")
            tracker.SetSection(&section, axial, 0.0, false);
        else
            tracker.RemoveSection(&section);
        EXPECT_EQ(tracker.FindLine(&section) != nullptr, std::string(what) == "added");
        EXPECT_STREQ(Name(recorder.Of(imageView)), Name(Redrawn::No));
        EXPECT_STREQ(Name(recorder.Of(sagittal)), Name(Redrawn::Invalidated));
        EXPECT_STREQ(Name(recorder.Of(coronal)), Name(Redrawn::Invalidated));
    }
    // Nothing to remove: nothing happens.
    Settle();
    const RedrawRecorder recorder(Views());
    tracker.RemoveSection(&section);
    tracker.RemoveSection(nullptr);
    tracker.SetSection(nullptr, axial, 0.0, false);
    for (CBaseView* view : Views())
        EXPECT_STREQ(Name(recorder.Of(view)), Name(Redrawn::No));
    EXPECT_FALSE(tracker.HasLineInView(nullptr));
}

TEST_F(SectionLineTracking, ClearingTheStateLeavesNoLineAndTheViewsRegisterAgain)
{
    ASSERT_TRUE(Tracker()->HasLineInView(sagittal));
    Global_C::Instance().GetSectionLines()->Clear();
    EXPECT_EQ(Tracker()->GetLineCount(), 0u);
    EXPECT_FALSE(Tracker()->HasLineInView(sagittal));
    EXPECT_EQ(Tracker()->GetState(), 0);
    // The section views reach the tracker through their registry.
    mpr::GetSectionLineRegistry().SetSectionView(axial, false);
    EXPECT_TRUE(Tracker()->HasLineInView(sagittal));
    EXPECT_FALSE(Tracker()->HasLineInView(imageView)) << "the axial line lies in no axial image";
}

}
}
