// Which views the section lines of the CT fixture's views show in, and what a registration, a
// removal and the tracker's clearing redraw: the views' paints and update regions tell a redraw
// that paints at once from an invalidation left for the next paint.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/neighbours/CurvedReformation.h"
#include "mpr/neighbours/ThreeDViews.h"
#include "mpr/sections/SectionLineRegistry.h"
#include "mpr/sections/SectionOrientation.h"
#include "settings/CachedGetters.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/mpr/lines/SectionLineScene.h"
#include "tests/workspace/embedded/EmbeddedWindowTestArea.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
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
        EXPECT_EQ(line->GetGrabbedPart(), mpr::kGrabbedNothing);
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
    const struct {
        std::int32_t mode;
        double thickness;
        double expected;
        const char* what;
    } cases[] = {
        {1, 6.0, 6.0, "a maximum slab of 6 mm"},
        {0, 6.0, 0.0, "no slab: 0"},
        {3, 8.0, 8.0, "an average slab of 8 mm"},
        {0, 8.0, 0.0, "off again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        own->SetSlab(c.mode, c.thickness, false);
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
    const LineRemovedOnExit sectionLine(section);
    Tracker()->SetSection(&section, &transversal, 0.0, false);
    const mpr::SectionLine* own = Tracker()->FindLine(&section);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->AppliesTo(*sagittal)) << "it crosses the sagittal view";
    EXPECT_FALSE(own->ShowsIn(*sagittal));
    EXPECT_FALSE(Tracker()->IsShownInView(sagittal, &transversal));

    EXPECT_FALSE(Tracker()->IsShownInView(nullptr, axial));
    EXPECT_FALSE(Tracker()->IsShownInView(sagittal, nullptr));
}

TEST_F(SectionLineTracking, NoLineShowsWhileTheOwnersPaneHasItsUpdatesOffOrWhileTheSettingIsOff)
{
    pane->SetUpdatesOn(false);
    EXPECT_FALSE(Tracker()->IsShownInView(sagittal, axial));
    pane->SetUpdatesOn(true);
    EXPECT_TRUE(Tracker()->IsShownInView(sagittal, axial));

    ASSERT_TRUE(Settings::SetIsSectionLineVisible(false));
    EXPECT_FALSE(Tracker()->IsShownInView(sagittal, axial));
    EXPECT_TRUE(Tracker()->HasLineInView(sagittal)) << "the line is still there, only hidden";
    ASSERT_TRUE(Settings::SetIsSectionLineVisible(true));
    EXPECT_TRUE(Tracker()->IsShownInView(sagittal, axial));
}

// The frame that holds an embedded working area, as the frames that host one do, over a host
// window of its own; and the area with one pane of section views of the series in its inner
// working area, in a segment of the scene's frame.
class EmbeddingFrame final : public CFrameWnd, public CEmbeddedWorkingAreaGenericOwner {
public:
    explicit EmbeddingFrame(const RECT& rect)
    {
        hostCreated = m_host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                                      nullptr, 0) != FALSE;
    }
    ~EmbeddingFrame() override
    {
        if (m_host.GetSafeHwnd() != nullptr)
            m_host.DestroyWindow();
    }
    EmbeddingFrame(const EmbeddingFrame&) = delete;
    EmbeddingFrame& operator=(const EmbeddingFrame&) = delete;

    CWnd* GetHostWindow() override { return &m_host; }
    CFrameWnd* GetFrame() override { return this; }
    void OnEmbeddedWorkingAreaClosed() override {}
    IFrameWorkingArea* GetMainWorkingArea() override { return nullptr; }

    bool hostCreated = false;

private:
    CWnd m_host;
};

class EmbeddedSectionViews {
public:
    EmbeddedSectionViews(const RECT& rect, CSegmentManager& manager, const importtest::SeriesPtr& series)
        : m_owner(rect)
    {
        failedAt = "the area";
        if (!m_owner.hostCreated || !m_area->CreateInOwner(&m_owner))
            return;
        failedAt = "the pane";
        CWorkingAreaWnd* inner = m_area->GetInnerWorkingArea();
        if (inner == nullptr || inner->CreatePane(m_pane) < 0 || m_pane == nullptr)
            return;
        m_pane->MoveWindow(0, 0, 200, 200);
        m_pane->ShowWindow(SW_SHOW);
        failedAt = "the segment";
        if (m_pane->GetSegment() == nullptr &&
            manager.CreateSegmentForPane(CSegmentManager::kImageSegment, m_pane) == nullptr)
            return;
        failedAt = "the grid";
        if (!m_pane->SetGrid(0, 0) || !m_pane->SetGrid(2, 1))
            return;
        failedAt = "the section views";
        for (int cell = 0; cell < 2; ++cell) {
            auto* old = dynamic_cast<CBaseView*>(m_pane->GetView(cell));
            CSectionView* view =
                old != nullptr ? ReplaceWithSectionView(old, odm::SeriesSubset(series), nullptr, nullptr,
                                                        cell == 0 ? mpr::kOrientationAxial : mpr::kOrientationSagittal,
                                                        0, 0, nullptr)
                               : nullptr;
            if (view == nullptr)
                return;
            view->SendMessage(WM_TIMER, reinterpret_cast<UINT_PTR>(view->GetSafeHwnd()), 0);
            (cell == 0 ? axial : sagittal) = view;
        }
        // The pane now belongs to the embedding frame, as the frames' embedded areas' panes do.
        m_pane->SetOwnerFrame(&m_owner);
        failedAt = "";
    }
    ~EmbeddedSectionViews()
    {
        if (m_area->GetSafeHwnd() != nullptr)
            m_area->DestroyWindow();
        m_area.reset();
        m_owner.SetEmbeddedWorkingArea(nullptr);
    }
    EmbeddedSectionViews(const EmbeddedSectionViews&) = delete;
    EmbeddedSectionViews& operator=(const EmbeddedSectionViews&) = delete;

    CSectionView* axial = nullptr;
    CSectionView* sagittal = nullptr;
    // What could not be made; empty when all was.
    const char* failedAt = "";

private:
    EmbeddingFrame m_owner;
    std::unique_ptr<embeddedwindowtest::WindowTestArea> m_area = std::make_unique<embeddedwindowtest::WindowTestArea>();
    CMultipleViewPane* m_pane = nullptr;
};

TEST_F(SectionLineTracking, ALineDoesNotShowAcrossTheBorderOfAnEmbeddedWorkingArea)
{
    CSegmentManager* manager = AsSegmentManager(frame.GetSegmentManager());
    ASSERT_NE(manager, nullptr);
    EmbeddedSectionViews first{RECT{400, 0, 600, 200}, *manager, series};
    EmbeddedSectionViews second{RECT{400, 200, 600, 400}, *manager, series};
    ASSERT_STREQ(first.failedAt, "");
    ASSERT_STREQ(second.failedAt, "");

    const struct {
        const char* what;
        CBaseView* view;
        CSectionView* owner;
        bool shown;
    } cases[] = {
        {"neither embedded", sagittal, axial, true},
        {"both in the same embedded area", first.sagittal, first.axial, true},
        {"the view embedded, the owner not", first.sagittal, axial, false},
        {"the owner embedded, the view not", sagittal, first.axial, false},
        {"both embedded, but not in the same area", second.sagittal, first.axial, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tracker()->IsShownInView(c.view, c.owner), c.shown);
    }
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
    const zolib::Plane movedPlane =
        mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, centre + zolib::Point3{0, 0, 5.0});
    const zolib::Plane sagittalPlane = mpr::MakeStandardSectionPlane(mpr::kOrientationSagittal, centre);
    section.SetPlane(axialPlane);
    const LineRemovedOnExit sectionLine(section);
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
        {"moved along its normal: the views it lies in paint at once", movedPlane, false, Redrawn::No, Redrawn::No,
         Redrawn::PaintedNow, Redrawn::PaintedNow},
        {"moved back, deferred: they are invalidated", axialPlane, true, Redrawn::No, Redrawn::No, Redrawn::Invalidated,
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
    pane->SetUpdatesOn(false);
    const RedrawRecorder recorder(Views());
    tracker.SetSection(&section, imageView, 0.0, false);
    pane->SetUpdatesOn(true);
    for (CBaseView* view : Views())
        EXPECT_STREQ(Name(recorder.Of(view)), Name(Redrawn::No));
}

TEST_F(SectionLineTracking, ANewLineAndARemovedOneInvalidateTheViewsTheyLieIn)
{
    mpr::SectionLineTracker& tracker = *Tracker();
    mpr::CSection& section = axial->GetSectionObject();
    tracker.RemoveSection(&section);
    ASSERT_EQ(tracker.FindLine(&section), nullptr);
    const struct {
        const char* what;
        void (*act)(mpr::SectionLineTracker&, CSectionView&);
        bool lineAfter;
    } actions[] = {
        {"added",
         [](mpr::SectionLineTracker& t, CSectionView& v) { t.SetSection(&v.GetSectionObject(), &v, 0.0, false); },
         true},
        {"removed", [](mpr::SectionLineTracker& t, CSectionView& v) { t.RemoveSection(&v.GetSectionObject()); }, false},
    };
    for (const auto& c : actions) {
        SCOPED_TRACE(c.what);
        Settle();
        const RedrawRecorder recorder(Views());
        c.act(tracker, *axial);
        EXPECT_EQ(tracker.FindLine(&section) != nullptr, c.lineAfter);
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

// The stored direction-indicator position while it lives; the default comes back after.
class StoredIndicatorPosition {
public:
    explicit StoredIndicatorPosition(int value)
    {
        Profile::WriteInt(L"Settings", L"SectionDirectionIndicatorPosition", value);
        Settings::ResetCache();
    }
    ~StoredIndicatorPosition()
    {
        Profile::DeleteValue(L"Settings", L"SectionDirectionIndicatorPosition");
        Settings::ResetCache();
    }
    StoredIndicatorPosition(const StoredIndicatorPosition&) = delete;
    StoredIndicatorPosition& operator=(const StoredIndicatorPosition&) = delete;
};

TEST_F(SectionLineTracking, TheIndicatorsSitWhereTheSettingPutThemWhenTheLineWasMade)
{
    const struct {
        int stored;
        double fraction;
        double first;
        double second;
    } cases[] = {
        {60, 0.3, 0.2, 0.8}, {150, 0.5, 0.0, 1.0}, // beyond 100: clamped to the ends
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const StoredIndicatorPosition stored(c.stored);
        mpr::CSection section;
        Bind(section, series);
        section.SetPlane(axial->GetSectionPlane());
        const LineRemovedOnExit sectionLine(section);
        Tracker()->SetSection(&section, axial, 0.0, false);
        const mpr::SectionLine* line = Tracker()->FindLine(&section);
        ASSERT_NE(line, nullptr);
        EXPECT_DOUBLE_EQ(line->GetIndicatorFraction(), c.fraction);
        const auto segment = line->GetSegment(*sagittal, false, 0.0, false);
        const auto handles = line->GetHandles(*sagittal, false);
        ASSERT_TRUE(segment);
        ASSERT_TRUE(handles);
        const zolib::Point2 along = segment->second - segment->first;
        const auto share = [&](const zolib::Point2& point) {
            return zolib::Point2::Dot(point - segment->first, along) / zolib::Point2::Dot(along, along);
        };
        EXPECT_NEAR(share(handles->indicators[0]), c.first, 1e-9);
        EXPECT_NEAR(share(handles->indicators[1]), c.second, 1e-9);
    }
    // The setting is read when a line is made: a change later leaves the lines as they are.
    const double before = Tracker()->FindLine(&axial->GetSectionObject())->GetIndicatorFraction();
    const StoredIndicatorPosition changed(20);
    Tracker()->SetSectionView(axial, false);
    EXPECT_DOUBLE_EQ(Tracker()->FindLine(&axial->GetSectionObject())->GetIndicatorFraction(), before);
}

// A curved-reformation view as far as the lines ask: its type, and a pane to tell its working
// area by.
class CurvedReformationStandInView final : public CSectionView {
public:
    CurvedReformationStandInView() : CSectionView(nullptr, 0, nullptr) {}
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::CurvedReformation); }
};

// The curved reformation's answer: the stand-in view has view data, and it reformats `shown`.
class ReformattedSeries final : public mpr::CurvedReformationStandIn {
public:
    std::shared_ptr<const mpr::CprViewData> GetCprViewData(CBaseView& view) override
    {
        if (&view != cprView)
            return nullptr;
        auto data = std::make_shared<mpr::CprViewData>();
        data->series = shown;
        return data;
    }
    CBaseView* cprView = nullptr;
    utility::intrusive_ptr<odm::Series> shown;
};

TEST_F(SectionLineTracking, ACurvedReformationViewShowsTheLinesOfTheKindsOneToFourInTheOwnersWorkingArea)
{
    // Another area beside the scene's, for a reformation view outside the owner's area.
    workspacetest::WorkingAreaWindow<> other{RECT{400, 0, 600, 200}};
    ASSERT_TRUE(other.created);
    CMultipleViewPane* otherPane = other.AddPane().pane;
    ASSERT_NE(otherPane, nullptr);

    CurvedReformationStandInView cpr;
    ReformattedSeries reformation;
    reformation.cprView = &cpr;
    reformation.shown = series;
    const auto reformationInUse = mpr::OverrideCurvedReformationServices(reformation);

    // The section's plane is parallel to the reformation's image plane (it has none): only the
    // reformation's own rule can make the line apply.
    mpr::CSection section;
    Bind(section, series);
    section.SetPlane(axial->GetSectionPlane());
    const LineRemovedOnExit sectionLine(section);
    Tracker()->SetSection(&section, axial, 0.0, false);
    const mpr::SectionLine* line = Tracker()->FindLine(&section);
    ASSERT_NE(line, nullptr);

    const struct {
        const char* what;
        std::int32_t kind;
        CMultipleViewPane* cprPane;
        bool shownSeries;
        bool applies;
    } cases[] = {
        {"kind A in the owner's area", mpr::kSectionKindA, pane, true, true},
        {"kind C", mpr::kSectionKindC, pane, true, true},
        {"kind B", mpr::kSectionKindB, pane, true, true},
        {"a transversal section", mpr::kSectionKindCprTransversal, pane, true, true},
        {"a free section", 0, pane, true, false},
        {"a kind beyond the transversal one", mpr::kSectionKindCprTransversal + 1, pane, true, false},
        {"in another working area", mpr::kSectionKindA, otherPane, true, false},
        {"in no working area", mpr::kSectionKindA, nullptr, true, false},
        {"of another series", mpr::kSectionKindA, pane, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        section.SetSectionKind(c.kind);
        cpr.SetPane(c.cprPane);
        reformation.shown = c.shownSeries ? series : nullptr;
        EXPECT_EQ(line->AppliesTo(cpr), c.applies);
        EXPECT_EQ(Tracker()->HasLineInView(&cpr), c.applies);
    }
    cpr.SetPane(nullptr);
}

TEST_F(SectionLineTracking, TheReformationViewsHaveASettingOfTheirOwn)
{
    CurvedReformationStandInView cpr;
    cpr.SetPane(pane);
    ReformattedSeries reformation;
    reformation.cprView = &cpr;
    reformation.shown = series;
    const auto reformationInUse = mpr::OverrideCurvedReformationServices(reformation);
    // A section view of kind A, whose line a reformation view shows.
    CSectionView* owner = Replace(kCoronalCell, mpr::kOrientationCoronal, mpr::kSectionKindA);
    ASSERT_NE(owner, nullptr);
    coronal = owner;

    const struct {
        bool inReformations;
        bool elsewhere;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "in reformations " << c.inReformations << ", elsewhere " << c.elsewhere);
        ASSERT_TRUE(Settings::SetIsSectionLineInCPRVisible(c.inReformations));
        ASSERT_TRUE(Settings::SetIsSectionLineVisible(c.elsewhere));
        EXPECT_EQ(Tracker()->IsShownInView(&cpr, owner), c.inReformations);
        EXPECT_EQ(Tracker()->IsShownInView(sagittal, owner), c.elsewhere);
    }
    ASSERT_TRUE(Settings::SetIsSectionLineInCPRVisible(true));
    ASSERT_TRUE(Settings::SetIsSectionLineVisible(true));
    cpr.SetPane(nullptr);
}

// The 3D views' answer: the stand-in 3D view has a section at index 1 only.
class SectionAtIndexOne final : public mpr::ThreeDViewStandIn {
public:
    mpr::CSection* GetSectionOf3DView(IFrameView& view3D, int index) override
    {
        return &view3D == view && index == 1 ? section : nullptr;
    }
    IFrameView* view = nullptr;
    mpr::CSection* section = nullptr;
};

TEST_F(SectionLineTracking, ThreeDViewsAndOtherOwnersRegisterTheirSectionsWithoutASlab)
{
    WindowlessSectionView view3D;
    mpr::CSection section;
    Bind(section, series);
    section.Set3DSection(true);
    section.SetPlane(axial->GetSectionPlane());
    const LineRemovedOnExit sectionLine(section);
    SectionAtIndexOne threeD;
    threeD.view = &view3D;
    threeD.section = &section;
    const auto threeDInUse = mpr::OverrideThreeDViewServices(threeD);
    mpr::SectionLineTracker& tracker = *Tracker();

    // Indexes without a section, and no view, register nothing.
    tracker.Set3DViewSection(&view3D, 0);
    tracker.Set3DViewSection(&view3D, 2);
    tracker.Set3DViewSection(nullptr, 1);
    EXPECT_EQ(tracker.FindLine(&section), nullptr);
    tracker.Set3DViewSection(&view3D, 1);
    const mpr::SectionLine* line = tracker.FindLine(&section);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetOwner(), &view3D);
    EXPECT_DOUBLE_EQ(line->GetThickness(), 0.0);
    EXPECT_DOUBLE_EQ(line->GetHandle1Fraction(), 0.5) << "a 3D section's handles";

    // A new owner's registration updates the line, which keeps the owner it was made with and
    // drops a slab.
    tracker.SetSection(&section, &view3D, 4.0, false);
    ASSERT_DOUBLE_EQ(line->GetThickness(), 4.0);
    tracker.SetSectionOwner(&section, axial);
    EXPECT_EQ(tracker.FindLine(&section), line);
    EXPECT_EQ(line->GetOwner(), &view3D);
    EXPECT_DOUBLE_EQ(line->GetThickness(), 0.0);

    // A section seen first through SetSectionOwner gets its line with that owner.
    mpr::CSection other;
    Bind(other, series);
    other.SetPlane(sagittal->GetSectionPlane());
    const LineRemovedOnExit otherLine(other);
    const std::size_t lines = tracker.GetLineCount();
    tracker.SetSectionOwner(nullptr, axial);
    EXPECT_EQ(tracker.GetLineCount(), lines);
    tracker.SetSectionOwner(&other, imageView);
    ASSERT_NE(tracker.FindLine(&other), nullptr);
    EXPECT_EQ(tracker.FindLine(&other)->GetOwner(), imageView);
    EXPECT_DOUBLE_EQ(tracker.FindLine(&other)->GetThickness(), 0.0);
}
}
}
