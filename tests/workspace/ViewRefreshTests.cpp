// Bringing a segment's views up to date and what stands around them: every view of the grid
// updated in grid order (with its renderer reset when asked) after a running analysis ROI edit
// ended, the working areas' scroll bars told once each and only while a view is visible, a
// bitmap view's zoom and pan handed to the segment for all its images, and the reference lines
// of another segment's view over real series with a stand-in registration and section-line
// records.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "platform/window/PaintFunctions.h"
#include "settings/CachedGetters.h"
#include "tests/WindowClassOnce.h"
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/OneCorrelationRegistrations.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/IViewContext.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace viewrefreshtest {

using workspacetest::SeriesPtr;
using workspacetest::StandInView;
using workspacetest::TestSegment;

using workspacetest::AreaPane;
using workspacetest::CountingArea;

class RefreshView : public StandInView {
public:
    bool IsVisible() const override { return visible; }
    void ResetRenderer() override { ++rendererResets; }
    // Returns false and leaves the outputs untouched unless the view is a bitmap view. The three
    // values differ from each other, so a caller that swaps zoom and pan is noticed.
    bool GetZoomAndPan(double& zoom, double& panX, double& panY) const override
    {
        if (!bitmap)
            return false;
        zoom = 2.5;
        panX = -12.0;
        panY = 7.5;
        return true;
    }
    bool visible = true;
    bool bitmap = false;
    int rendererResets = 0;
};

// Records the views it updates and the zoom and pan it is given.
class RefreshSegment : public TestSegment {
public:
    // One recorded call with its arguments as given. The pointers are kept only to be compared.
    struct ZoomCall {
        ISegmentView* view;
        double zoom, panX, panY;
        bool forward, tellGroup;
        const odm::Series* series;
        const odm::IStudy* study;
    };
    // Records the call in place of a real update. The cast demands that the views given to this
    // segment are RefreshView objects or derived from it.
    void UpdateView(ISegmentView& view, bool forceImage) override
    {
        updated.push_back(&view);
        forced.push_back(forceImage);
        // The reset count is copied at the moment of the update, which is what lets a test see
        // that the reset came before it and not after.
        resetsWhenUpdated.push_back(static_cast<RefreshView&>(view).rendererResets);
        // The exchange clears the field before the removal, so only one update takes a view out.
        // The removal happens in the middle of UpdateAllViews, whose walk therefore has to cope
        // with a grid that changes under it.
        if (ISegmentView* leaving = std::exchange(leavesOnUpdate, nullptr))
            RemoveViewFromGrid(leaving);
    }
    void SetZoomAndPan(ISegmentView* view, double zoom, double panX, double panY, bool forward, bool tellGroup,
                       const odm::Series* series, const odm::IStudy* study) override
    {
        zoomCalls.push_back({view, zoom, panX, panY, forward, tellGroup, series, study});
    }
    // This list and the two below it grow together, one entry for each update, and are not emptied
    // between calls: two rounds over three views leave six entries.
    std::vector<ISegmentView*> updated;
    std::vector<bool> forced;
    std::vector<int> resetsWhenUpdated;
    std::vector<ZoomCall> zoomCalls;
    // Taken out of the grid by the next update, as a view that goes while the views update.
    ISegmentView* leavesOnUpdate = nullptr;
};

class ViewRefresh : public ::testing::Test {
protected:
    // A pane in the area with `count` views, given to the segment; the views stack in pane order.
    AreaPane& NewPane(CountingArea* area, std::size_t count)
    {
        // Held by pointer, so that the returned reference and the views' pointers to their pane
        // survive later calls that make the vector grow.
        m_panes.push_back(std::make_unique<AreaPane>());
        AreaPane& pane = *m_panes.back();
        // May be null: such a pane belongs to no working area.
        pane.area = area;
        for (std::size_t i = 0; i < count; ++i) {
            m_views.push_back(std::make_unique<RefreshView>());
            m_views.back()->pane = &pane;
            pane.views.push_back(m_views.back().get());
        }
        segment.AddPane(pane);
        return pane;
    }
    static RefreshView& ViewAt(const AreaPane& pane, std::size_t cell)
    {
        return *static_cast<RefreshView*>(pane.views[cell]);
    }
    // Reaches the views of all panes made by the fixture, whatever area they are in.
    void SetAllVisible(bool visible)
    {
        for (const auto& view : m_views)
            view->visible = visible;
    }

    // The areas are declared before the panes that point to them and the segment after both, so
    // destruction runs from the segment back to the areas and no pointer outlives its target.
    CountingArea first;
    CountingArea second;

private:
    std::vector<std::unique_ptr<AreaPane>> m_panes;
    std::vector<std::unique_ptr<RefreshView>> m_views;

protected:
    RefreshSegment segment;
};

TEST_F(ViewRefresh, EveryViewOfTheGridIsUpdatedInGridOrderWithItsRendererResetFirstWhenAsked)
{
    const AreaPane& pane = NewPane(&first, 3);
    segment.RebuildViewMap(false);
    // The grid's map order is by address; the update follows it.
    std::vector<ISegmentView*> expected;
    // Read from the grid itself, because the order by address depends on where the views were
    // allocated and cannot be written down beforehand.
    for (const auto& entry : segment.GetViewGrid())
        expected.push_back(entry.first);

    segment.UpdateAllViews(true, true);
    EXPECT_EQ(segment.updated, expected);
    EXPECT_EQ(segment.forced, std::vector<bool>(3, true));
    EXPECT_EQ(segment.resetsWhenUpdated, std::vector<int>(3, 1)) << "the renderer is reset before the update";

    segment.UpdateAllViews(false, false);
    // Three updates from each call make six. The reset count stays at 1, so the second call reset
    // nothing.
    EXPECT_EQ(segment.updated.size(), 6u);
    EXPECT_FALSE(segment.forced.back());
    EXPECT_EQ(ViewAt(pane, 0).rendererResets, 1);
}

TEST_F(ViewRefresh, AViewThatLeavesTheGridWhileTheViewsUpdateIsNotUpdated)
{
    NewPane(&first, 3);
    segment.RebuildViewMap(false);
    std::vector<ISegmentView*> order;
    for (const auto& entry : segment.GetViewGrid())
        order.push_back(entry.first);
    // The last view in grid order leaves during the first update, before its own turn. Of the
    // three views the first two are still updated, which shows that the walk goes on after the
    // removal.
    segment.leavesOnUpdate = order.back();

    segment.UpdateAllViews(false, true);

    EXPECT_EQ(segment.updated, std::vector<ISegmentView*>(order.begin(), order.end() - 1));
    EXPECT_EQ(static_cast<RefreshView*>(order.back())->rendererResets, 0);
}

TEST_F(ViewRefresh, EachWorkingAreaShowsItsScrollBarsOnceAndOnlyWhileAViewIsVisible)
{
    NewPane(&first, 2);
    NewPane(&first, 1);
    const AreaPane& third = NewPane(&second, 1);
    // A pane without a working area: its view is updated like the others, but there are no scroll
    // bars to tell.
    NewPane(nullptr, 1);
    segment.RebuildViewMap(false);

    segment.UpdateAllViews(false, false);
    EXPECT_EQ(first.updates, 1) << "two panes of one area";
    EXPECT_EQ(second.updates, 1);

    // With all views hidden neither the direct call nor the full update may reach an area, so both
    // counts stay at 1.
    SetAllVisible(false);
    segment.UpdateWorkingAreaScrollBars();
    segment.UpdateAllViews(false, false);
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(second.updates, 1);
    // The panes hold 2 + 1 + 1 + 1 = 5 views, and UpdateAllViews ran twice, which makes 10. The
    // direct scroll bar call adds no update.
    EXPECT_EQ(segment.updated.size(), 10u) << "hidden views are still brought up to date";

    // One visible view anywhere in the grid is enough, also in another area.
    ViewAt(third, 0).visible = true;
    segment.UpdateWorkingAreaScrollBars();
    // The views of the first area are all still hidden. Visibility is judged over the whole grid
    // and not for each area, so this area is told as well.
    EXPECT_EQ(first.updates, 2);
    EXPECT_EQ(second.updates, 2);
}

// Records the series each palette is told.
class SeriesTellingPalettes : public ThumbnailPaletteStandIn {
public:
    void SetActiveSeries(CThumbnailPaletteWnd& palette,
                         const utility::intrusive_ptr<odm::SeriesBase_C>& series) override
    {
        told.emplace_back(&palette, series.get());
    }
    // Static, because the services object is handed over when it is registered and the test keeps
    // no pointer to it. The series is stored as a bare address for comparison and is not kept
    // alive by the list.
    static inline std::vector<std::pair<CThumbnailPaletteWnd*, const odm::SeriesBase_C*>> told;
};

// The recording palette services while it lives, also when a case stops early.
struct TellingPalettesRegistered {
    TellingPalettesRegistered() { SetThumbnailPaletteServices(std::make_unique<SeriesTellingPalettes>()); }
    ~TellingPalettesRegistered()
    {
        // The recorder is taken out before the list is emptied, and the next test starts with no
        // entries.
        SetThumbnailPaletteServices(nullptr);
        SeriesTellingPalettes::told.clear();
    }
    TellingPalettesRegistered(const TellingPalettesRegistered&) = delete;
    TellingPalettesRegistered& operator=(const TellingPalettesRegistered&) = delete;
};

TEST_F(ViewRefresh, ThePalettesOfTheThreadsFrameAreToldTheSeriesOnlyWhileAViewIsVisible)
{
    // Declared before the frame and therefore destroyed after it, so the recording services are
    // still registered while the frame and its bar are taken down.
    const TellingPalettesRegistered registered;
    // The frame's window is a plain one, so that the frame can hold its main thumbnails bar.
    workspacetest::KindFrame frame(frames::kMainFrameKind);
    // A popup without the visible style: it gives the frame a real handle and does not appear on
    // the screen.
    const HWND window = ::CreateWindowExW(0, qvtest::WindowClassOnce(L"ViewRefreshFrame", &DefWindowProcW), L"",
                                          WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(frame.Attach(window));
    ASSERT_NE(frame.CreateThumbnailsBar(false, true), nullptr);
    ASSERT_EQ(frame.GetThumbnailPalettes().size(), 1u);
    CThumbnailPaletteWnd* palette = frame.GetThumbnailPalettes().front();
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("palette", 3, 1.0));
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
    NewPane(&first, 2);
    segment.RebuildViewMap(false);
    {
        // The braces limit how long the frame is the thread's main window. The check after them
        // relies on the earlier thread object being back.
        const workspacetest::ThreadFrame threadFrame(&frame);

        segment.UpdateAllViews(false, false);
        // Two views are visible, yet the palette is told once: the message goes out per palette
        // and not per view.
        ASSERT_EQ(SeriesTellingPalettes::told.size(), 1u);
        EXPECT_EQ(SeriesTellingPalettes::told.front().first, palette);
        EXPECT_EQ(SeriesTellingPalettes::told.front().second, series.get());

        SetAllVisible(false);
        segment.UpdateAllViews(false, false);
        segment.NotifyThumbnailPalettes();
        EXPECT_EQ(SeriesTellingPalettes::told.size(), 1u) << "no view visible";
    }
    // The views are shown again so that the missing frame is the only thing left that can stop the
    // message. With them hidden, the check below would pass for the wrong reason.
    SetAllVisible(true);
    segment.NotifyThumbnailPalettes();
    EXPECT_EQ(SeriesTellingPalettes::told.size(), 1u) << "no frame of the thread";

    // The bar is removed while the frame still has its window. The handle is then detached and
    // destroyed by hand, because the test created it itself.
    frame.RemoveThumbnailsBar(palette, false);
    EXPECT_TRUE(frame.GetThumbnailPalettes().empty());
    ::DestroyWindow(frame.Detach());
}

TEST_F(ViewRefresh, ABitmapViewsZoomAndPanGoToAllImagesOfTheSegment)
{
    const AreaPane& pane = NewPane(&first, 2);
    segment.RebuildViewMap(false);
    ViewAt(pane, 0).bitmap = true;

    // GetZoomAndPan returns false for this view, so there are no values to hand on. A null view is
    // accepted and has no effect either.
    segment.OnViewZoomPanChanged(&ViewAt(pane, 1));
    segment.OnViewZoomPanChanged(nullptr);
    EXPECT_TRUE(segment.zoomCalls.empty()) << "no bitmap view, no zoom";

    segment.OnViewZoomPanChanged(&ViewAt(pane, 0));
    ASSERT_EQ(segment.zoomCalls.size(), 1u);
    const RefreshSegment::ZoomCall& call = segment.zoomCalls.front();
    EXPECT_EQ(call.view, &ViewAt(pane, 0));
    EXPECT_DOUBLE_EQ(call.zoom, 2.5);
    EXPECT_DOUBLE_EQ(call.panX, -12.0);
    EXPECT_DOUBLE_EQ(call.panY, 7.5);
    EXPECT_TRUE(call.forward) << "a secondary hands the change to its primary";
    EXPECT_TRUE(call.tellGroup);
    // No series and no study are named, so nothing narrows the change to a part of the segment's
    // images.
    EXPECT_EQ(call.series, nullptr);
    EXPECT_EQ(call.study, nullptr);
}

// --- Reference lines of another segment's view, and the analysis ROI editor -----------------

class LineCorrelation : public odm::CorrelationBase_C {
public:
    LineCorrelation() : odm::CorrelationBase_C("1.2.3.1", "1.2.3.2", 1) {}
    zolib::Plane MapPlane(const zolib::Plane& plane) const override { return plane; }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override { return point; }
    zolib::Transformation3 GetTransformation() const override { return {}; }
    std::int32_t GetType() const override { return 1; }
};

using LineRegistrations = workspacetest::OneCorrelationRegistrations;

// Lists one view as showing the section line of one section view.
class LineSectionLines : public state::SectionLines {
public:
    // True for the one recorded pair only. Both addresses have to match, so other views on the
    // same section get false.
    bool IsSectionLineShownInView(const CBaseView* view, const CBaseView* sectionView) const override
    {
        return view == shownIn && sectionView == section;
    }
    static inline const CBaseView* shownIn = nullptr;
    static inline const CBaseView* section = nullptr;
};

// The state is static because the state object makes the editor through a registered maker, and
// the tests steer and read it through the class. EndEdit only counts: `editing` stays as the test
// set it.
class RecordingRoiEditor : public state::RoiEditor {
public:
    bool IsEditing() const override { return editing; }
    void EndEdit() override { ++ends; }
    void Reset() override { ++resets; }
    static inline bool editing = false;
    static inline int ends = 0;
    static inline int resets = 0;
};

class LineView : public RefreshView, public IViewContext {
public:
    utility::intrusive_ptr<odm::Image> GetCurrentImage() const override { return shown; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override { return series; }
    bool IsReferenceLineDrawerOn() const override { return drawerOn; }
    void Redraw(std::uint32_t flags) override { redraws.push_back(flags); }
    SeriesPtr series;
    // On by default, so that a new view can show lines and a test has to name each obstacle
    // itself.
    bool drawerOn = true;
    std::vector<std::uint32_t> redraws;
};

// Adds the section side to a view, which lets it serve as the source section in the section line
// test.
class SectionLineView : public LineView, public workspacetest::StandInSectionSide {};

class ReferenceLines : public ::testing::Test {
protected:
    // The setting is read before a test can change it, and the destructor puts it back.
    ReferenceLines() : m_firstLast(Settings::GetReferenceLineVisibleFirstLast())
    {
        // The makers have to be in place before Global_C::Instance() runs below, since the state
        // object gets its members from them.
        state::MemberMaker<state::Registrations>::Register([] { return std::make_unique<LineRegistrations>(); });
        state::MemberMaker<state::SectionLines>::Register([] { return std::make_unique<LineSectionLines>(); });
        state::MemberMaker<state::RoiEditor>::Register([] { return std::make_unique<RecordingRoiEditor>(); });
        workspacetest::UseWorkspaceNeighbours(std::make_shared<workspacetest::AddressBridgeServices>());
        // A state object an earlier test left behind holds members made without these makers.
        Global_C::Destroy();
        Global_C::Instance();
    }
    ~ReferenceLines() override
    {
        Settings::SetReferenceLineVisibleFirstLast(m_firstLast);
        workspacetest::UseWorkspaceNeighbours(nullptr);
        // The state object goes before its makers are withdrawn. The static fields are cleared
        // afterwards, as they would otherwise carry the correlation, the view addresses and the
        // counts into the next test.
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(nullptr);
        state::MemberMaker<state::SectionLines>::Register(nullptr);
        state::MemberMaker<state::RoiEditor>::Register(nullptr);
        LineRegistrations::correlation.reset();
        LineSectionLines::shownIn = LineSectionLines::section = nullptr;
        RecordingRoiEditor::editing = false;
        RecordingRoiEditor::ends = RecordingRoiEditor::resets = 0;
    }
    LineView& NewView(const SeriesPtr& series)
    {
        m_views.push_back(std::make_unique<LineView>());
        m_views.back()->series = series;
        // Placed straight into the grid without a pane. The size is read after the new view was
        // added, so the first view gets row 0 and the second row 1. A null series is allowed.
        segment.Place(*m_views.back(), {0, static_cast<std::int32_t>(m_views.size()) - 1});
        return *m_views.back();
    }

    // Has to stand above the three series, whose initialisers call it: members are initialised in
    // the order of declaration.
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr source = keeper.SeriesOf(workspacetest::AxialStack("source", 2, 1.0));
    const SeriesPtr other = keeper.SeriesOf(workspacetest::AxialStack("other", 2, 1.0));
    const SeriesPtr correlated = keeper.SeriesOf(workspacetest::AxialStack("correlated", 2, 1.0));

private:
    bool m_firstLast;
    std::vector<std::unique_ptr<LineView>> m_views;

protected:
    RefreshSegment segment;
};

// RDW_UPDATENOW makes the window paint before the call returns, whereas an invalidated view waits
// for its next paint message. The tests compare the whole value, so a redraw with other flags
// fails.
constexpr std::uint32_t kRedrawAtOnce = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

TEST_F(ReferenceLines, OnlyViewsThatCanShowTheLinesAreRedrawnAndAnotherSeriesWithoutCorrelationIsOnlyInvalidated)
{
    // Only this pair of series is correlated. `other` is left out on purpose and stands for a
    // series to which the lines cannot be carried over.
    LineRegistrations::from = source.get();
    LineRegistrations::to = correlated.get();
    LineRegistrations::correlation = utility::intrusive_ptr<odm::CorrelationBase_C>(new LineCorrelation());
    // Not placed in the segment: it plays the view of another segment from which the lines come.
    LineView sourceView;
    sourceView.series = source;
    LineView& unrelated = NewView(other);
    LineView& linked = NewView(correlated);
    LineView& same = NewView(source);
    LineView& drawerOff = NewView(source);
    drawerOff.drawerOn = false;
    LineView& flagged = NewView(source);
    // The mark sits on the image and not on the view, so the view needs a current image. The other
    // views in this test have none.
    flagged.shown = workspacetest::ImagesOf(source).front();
    flagged.shown->SetKeepsReferenceLinesOff(true);
    LineView& noSeries = NewView(nullptr);

    segment.UpdateReferenceLines(&sourceView, true);
    struct Expected {
        const char* what;
        const LineView& view;
        int invalidations;
        std::vector<std::uint32_t> redraws;
    };
    const Expected shown[] = {
        {"another series without a correlation", unrelated, 1, {}},
        {"a series the source's correlates with", linked, 0, {kRedrawAtOnce}},
        {"the source's series", same, 0, {kRedrawAtOnce}},
        {"a switched-off drawer", drawerOff, 0, {}},
        {"an image that keeps lines off", flagged, 0, {}},
        {"a view without a series", noSeries, 0, {}},
    };
    for (const Expected& e : shown) {
        EXPECT_EQ(e.view.invalidations, e.invalidations) << e.what;
        EXPECT_EQ(e.view.redraws, e.redraws) << e.what;
    }

    // Dropping the lines needs no correlation and no painting at once: the views that could show
    // them are invalidated. The three that could not are left alone by both calls, hence the sum
    // of 0.
    segment.UpdateReferenceLines(&sourceView, false);
    EXPECT_EQ(unrelated.invalidations, 2);
    EXPECT_EQ(linked.invalidations, 1) << "dropping the lines invalidates";
    EXPECT_EQ(linked.redraws.size(), 1u);
    EXPECT_EQ(same.invalidations, 1);
    EXPECT_EQ(drawerOff.invalidations + flagged.invalidations + noSeries.invalidations, 0);

    // Now `linked` is in the same position as `unrelated`: its series differs from the source's
    // and nothing connects them. Its invalidations go from 1 to 2 and its single redraw stays the
    // only one.
    LineRegistrations::correlation.reset();
    segment.UpdateReferenceLines(&sourceView, true);
    EXPECT_EQ(linked.invalidations, 2) << "without the correlation the view is only invalidated";
    EXPECT_EQ(linked.redraws.size(), 1u);
}

TEST_F(ReferenceLines, AViewThatShowsTheSourceSectionsLineIsOnlyInvalidatedUnlessFirstAndLastLinesShow)
{
    SectionLineView section;
    section.series = source;
    LineView& crossed = NewView(source);
    LineView& plain = NewView(source);
    LineSectionLines::shownIn = workspacetest::AsBridgedView(crossed);
    LineSectionLines::section = workspacetest::AsBridgedView(section);

    Settings::SetReferenceLineVisibleFirstLast(false);
    segment.UpdateReferenceLines(&section, true);
    EXPECT_EQ(crossed.invalidations, 1);
    EXPECT_TRUE(crossed.redraws.empty());
    // This view shows the same series but is not in the section line records, so it is redrawn at
    // once. The record alone makes the difference between the two views.
    EXPECT_EQ(plain.redraws, std::vector<std::uint32_t>{kRedrawAtOnce});

    Settings::SetReferenceLineVisibleFirstLast(true);
    segment.UpdateReferenceLines(&section, true);
    // Exactly one entry: the first call added none, and with the setting on the record no longer
    // holds the redraw back.
    EXPECT_EQ(crossed.redraws, std::vector<std::uint32_t>{kRedrawAtOnce});
}

TEST_F(ReferenceLines, UpdatingTheViewsEndsARunningRoiEditElseDropsTheEditorsTarget)
{
    NewView(source);
    RecordingRoiEditor::editing = true;
    segment.UpdateAllViews(false, false);
    EXPECT_EQ(RecordingRoiEditor::ends, 1);
    EXPECT_EQ(RecordingRoiEditor::resets, 0);

    // Switched off by hand, because the recording editor does not leave its editing state when
    // EndEdit is called.
    RecordingRoiEditor::editing = false;
    segment.UpdateAllViews(false, false);
    // Still 1 from the first call. Each update either ends the edit or resets the editor, never
    // both.
    EXPECT_EQ(RecordingRoiEditor::ends, 1);
    EXPECT_EQ(RecordingRoiEditor::resets, 1);
}

}
