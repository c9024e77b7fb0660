// Filling the panes of an applied layout with the open series: one series per empty view, the
// private class and series without images passed over, pinned views that show something and
// analysis or waveform views passed over without using a series up.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CWinApp.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/layouts/FillLayoutSamples.h"
#include "objectmodel/FusionSettings.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/IQuantitativeAnalysisView.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/IWaveformView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/LayoutFillSeries.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// A cell view that records what it is shown and the notifications of a replaced active view; a
// pinned one is occupied while its context holds the image it shows.
class FillCellView : public workspacetest::WindowCellView, public IViewContext, public CNotificationTarget {
public:
    using WindowCellView::WindowCellView;
    // Undoes the registration made in CreateImageViewInPane, so the manager is not left with a
    // destroyed view. It also runs for a view whose window could not be created and which was not
    // registered yet.
    ~FillCellView() override { NotificationManagerHolder::Get().Unregister(*this); }

    // The image last shown, or one a test stored in shown directly to make the view occupied; null
    // until then.
    ImagePtr GetCurrentImage() const override { return shown; }
    SeriesPtr GetSeriesObject() const override { return nullptr; }
    // The state and the record are updated before onShow runs, so the callback already finds the
    // view showing the new image.
    void ShowObjectAtFrame(const ImagePtr& image, std::int32_t frame, bool keepViewSettings, bool passThrough) override
    {
        shown = image;
        shows.push_back({frame, keepViewSettings, passThrough});
        if (onShow)
            onShow(image);
    }

    const NotificationMap& GetNotificationMap() const override
    {
        // Static, so the entries live as long as the map built from them on the first call.
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&FillCellView::OnActiveViewChanged>(NotificationCode::ActiveViewChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

    struct Show {
        std::int32_t frame;
        bool keepViewSettings;
        bool passThrough;
    };
    // One entry for each call of ShowObjectAtFrame, in call order. An image put into shown by hand
    // leaves no entry, which lets a test tell its own setup from what the fill did.
    std::vector<Show> shows;
    int notified = 0;
    // Empty unless a test sets it; lets a test imitate what the segment would do when the view
    // shows an image.
    std::function<void(const ImagePtr&)> onShow;

private:
    INT_PTR OnActiveViewChanged(UINT_PTR, UINT_PTR)
    {
        ++notified;
        return 1;
    }
};

// Keeps the recording of FillCellView, so a test can prove that no series was shown here, while
// the added interface is what marks the view as an analysis view.
class FillAnalysisView : public FillCellView, public IQuantitativeAnalysisView {
public:
    using FillCellView::FillCellView;
    IQuantitativeAnalysis* GetAnalysis() const override { return nullptr; }
    CSegment* GetAttachedSegment() const override { return nullptr; }
    void ShowImage(const ImagePtr&) override {}
    odm::QuantitativeAnalysis* GetStudyAnalysis() const override { return nullptr; }
    void SetAnalysis(const utility::intrusive_ptr<odm::QuantitativeAnalysis>&, bool) override {}
    void SetSegment(CSegment*) override {}
};

// Differs from a plain view by the waveform interface alone; the inherited record shows whether a
// series reached it.
class FillWaveformView : public FillCellView, public IWaveformView {
public:
    using FillCellView::FillCellView;
    bool GetObjectStudyInstanceUid(std::string&) const override { return false; }
};

// A fusion view without a registration to any image: the pane replaces it to show an image.
class FillFusionView : public FillCellView, public IFusionView {
public:
    using FillCellView::FillCellView;
    const FusionSettings& GetFusionSettings() const override { return m_settings; }
    ImagePtr GetFusedImage() const override { return nullptr; }
    // False for any image, so the view cannot take a series itself. If refuseNewViews is set as
    // well, its cell cannot show the series at all.
    bool HasCorrelationWithSeriesOf(const ImagePtr&) const override { return false; }

private:
    FusionSettings m_settings;
};

// Which class CreateImageViewInPane makes for the next cell.
enum class FillViewKind { Plain, Analysis, Waveform, Fusion };

// Makes the panes' cell views: of the kinds queued, then plain ones.
class FillViewServices : public workspacetest::WorkspaceNeighbours {
public:
    // The journal is kept by reference and must outlive the views made here.
    explicit FillViewServices(workspacetest::CellViewJournal& journal) : m_journal(journal) {}

    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    // Answers null for a pane of another class and while refuseNewViews is set; in both cases the
    // queue of kinds stays untouched.
    ISegmentView* CreateImageViewInPane(ISegmentPane& segmentPane, const ImageData::ViewSettings*) override
    {
        auto* pane = dynamic_cast<CMultipleViewPane*>(&segmentPane);
        if (pane == nullptr || refuseNewViews)
            return nullptr;
        // The kind is used up even if the window then cannot be created. With Analysis and
        // Waveform queued, a grid of three cells gets those two and then a plain view.
        const FillViewKind kind = kinds.empty() ? FillViewKind::Plain : kinds.front();
        if (!kinds.empty())
            kinds.pop_front();
        FillCellView* view = nullptr;
        if (kind == FillViewKind::Analysis)
            view = new FillAnalysisView(m_journal, 0xB);
        else if (kind == FillViewKind::Waveform)
            view = new FillWaveformView(m_journal, 0xB);
        else if (kind == FillViewKind::Fusion)
            view = new FillFusionView(m_journal, 0xB);
        else
            view = new FillCellView(m_journal, 0xB);
        // Set before the window is created, so the view already knows its pane during creation.
        view->pane = pane;
        // A view without a window has no other owner yet, so it is deleted here and the caller
        // gets null.
        if (!view->Create(nullptr, L"", WS_CHILD, RECT{}, pane, CMultipleViewPane::kViewControlId)) {
            delete view;
            return nullptr;
        }
        m_journal.alive.insert(view);
        // Without this the view would not hear of ActiveViewChanged and its notified count would
        // stay at 0.
        NotificationManagerHolder::Get().Register(*view);
        return view;
    }

    std::deque<FillViewKind> kinds;
    bool refuseNewViews = false; // no view can be made from now on

private:
    workspacetest::CellViewJournal& m_journal;
    workspacetest::StandInValueRatio m_ratio;
};

class FillPanes : public filllayouttest::FillSampleStudies {
protected:
    // The services are installed before a test can add a pane, because the views of a grid are
    // made through them. They write to the journal of host, which is therefore declared first.
    FillPanes() : services(std::make_shared<FillViewServices>(host.journal))
    {
        workspacetest::UseWorkspaceNeighbours(services);
    }
    ~FillPanes() override
    {
        // This body runs before host is destroyed, so the panes still exist when they give up
        // their segment.
        for (CMultipleViewPane* pane : panes)
            pane->SetSegment(nullptr);
    }

    // A pane of that grid with views of the kinds given (plain for the rest); null on failure.
    CMultipleViewPane* AddPane(std::int32_t columns, std::int32_t rows, std::deque<FillViewKind> kinds = {})
    {
        // Replaces what an earlier pane left in the queue, and must come before the grid is set,
        // since that is when the kinds are taken.
        services->kinds = std::move(kinds);
        CMultipleViewPane* pane = host.MakePane(0, 0, 400, 300);
        EXPECT_NE(pane, nullptr);
        if (pane == nullptr || !pane->SetGrid(columns, rows))
            return nullptr;
        // Only a pane whose grid could be set is recorded. The order of the AddPane calls becomes
        // the order in which the fill visits the panes.
        panes.push_back(pane);
        return pane;
    }
    // Null if the cell has no view or one that is not a FillCellView.
    static FillCellView* ViewAt(CMultipleViewPane* pane, std::int32_t cell)
    {
        return dynamic_cast<FillCellView*>(pane->GetView(cell));
    }
    // The queue of the series of those instance UIDs, in that order.
    static FillSeriesQueue QueueOf(const std::vector<std::string>& seriesUids)
    {
        FillSeriesQueue queue;
        for (const std::string& uid : seriesUids) {
            queue.push_back(SeriesOf(uid));
            // A series that is not open is reported with its UID but stays in the queue as null.
            EXPECT_TRUE(queue.back()) << uid;
        }
        return queue;
    }
    static ImagePtr FirstOf(const std::string& seriesUid) { return FirstImageOf(SeriesOf(seriesUid)); }

    workspacetest::PaneHost host;
    std::shared_ptr<FillViewServices> services;
    // Pointers only: the fixture does not delete the panes.
    std::vector<CMultipleViewPane*> panes;
};

TEST_F(FillPanes, EachViewGetsOneSeriesShownFromItsFirstImageAndIsToldOfIt)
{
    ASSERT_TRUE(OpenSamples());
    CMultipleViewPane* pane = AddPane(2, 1);
    ASSERT_NE(pane, nullptr);
    FillPanesWithSeries(panes, QueueOf({filllayouttest::kCtSeriesUid, filllayouttest::kMrSeriesUid}));
    for (std::int32_t cell = 0; cell < 2; ++cell) {
        FillCellView* view = ViewAt(pane, cell);
        ASSERT_NE(view, nullptr);
        // Stops the test before shows[0] is read from an empty record, and also proves that the
        // view was not shown a second series.
        ASSERT_EQ(view->shows.size(), 1u) << cell;
        EXPECT_EQ(view->shows[0].frame, 0);
        EXPECT_FALSE(view->shows[0].keepViewSettings);
        EXPECT_TRUE(view->shows[0].passThrough);
        // The view is told once for its own series and not again when its neighbour gets one.
        EXPECT_EQ(view->notified, 1) << cell;
    }
    EXPECT_EQ(ViewAt(pane, 0)->shown, FirstOf(filllayouttest::kCtSeriesUid));
    EXPECT_EQ(ViewAt(pane, 1)->shown, FirstOf(filllayouttest::kMrSeriesUid));
}

// Three series meet a grid of four cells and a single cell. The first series occupies the whole
// grid through its segment, the second goes to the next pane, and the third finds no view left.
TEST_F(FillPanes, ASharedPaneTakesOneSeriesAndTheNextGoesToTheNextPane)
{
    ASSERT_TRUE(OpenSamples());
    CMultipleViewPane* grid = AddPane(2, 2);
    CMultipleViewPane* next = AddPane(1, 1);
    ASSERT_TRUE(grid != nullptr && next != nullptr);
    // The grid's segment shows the series as soon as one of its views does.
    workspacetest::TestSegment segment;
    grid->SetSegment(&segment);
    const std::vector<std::string> order = {filllayouttest::kCtSeriesUid, filllayouttest::kMrSeriesUid,
                                            filllayouttest::kSecondMrSeriesUid};
    for (std::int32_t cell = 0; cell < 4; ++cell) {
        // The view is handed only an image, so the callback finds the series by comparing first
        // images and puts it into the segment. From then on the grid counts as filled although
        // three of its cells are empty.
        ViewAt(grid, cell)->onShow = [&segment, order](const ImagePtr& image) {
            for (const std::string& uid : order) {
                if (FirstOf(uid) == image)
                    segment.Fill(SeriesOf(uid));
            }
        };
    }
    FillPanesWithSeries(panes, QueueOf(order));
    EXPECT_EQ(ViewAt(grid, 0)->shown, FirstOf(order[0]));
    // Without the check of the segment these cells would have taken the second and third series.
    for (std::int32_t cell = 1; cell < 4; ++cell)
        EXPECT_TRUE(ViewAt(grid, cell)->shows.empty()) << cell;
    EXPECT_EQ(ViewAt(next, 0)->shown, FirstOf(order[1]));
}

TEST_F(FillPanes, ThePrivateClassAndSeriesWithoutImagesArePassedOver)
{
    ASSERT_TRUE(OpenSamples());
    CMultipleViewPane* pane = AddPane(1, 1);
    ASSERT_NE(pane, nullptr);
    FillSeriesQueue queue;
    queue.push_back(SeriesOf(filllayouttest::kPrivateSeriesUid));
    // A series made without any image, so there is nothing to show from it.
    queue.push_back(odm::SeriesBase_C::Create(nullptr));
    queue.push_back(SeriesOf(filllayouttest::kMrSeriesUid));
    ASSERT_TRUE(queue.front());
    // Confirms that the sample really carries the private class; otherwise the series would be
    // passed over for another reason or not at all.
    ASSERT_EQ(FirstImageOf(queue.front())->GetSopClassUid(), filllayouttest::kPrivateSopClassUid);
    FillPanesWithSeries(panes, std::move(queue));
    // A single show means the two unsuitable series did not reach the view even briefly, and the
    // one cell stayed free for the third in the queue.
    ASSERT_EQ(ViewAt(pane, 0)->shows.size(), 1u);
    EXPECT_EQ(ViewAt(pane, 0)->shown, FirstOf(filllayouttest::kMrSeriesUid));
}

TEST_F(FillPanes, APinnedViewThatShowsAnObjectPassesTheSeriesOn)
{
    ASSERT_TRUE(OpenSamples());
    CMultipleViewPane* pane = AddPane(2, 1);
    ASSERT_NE(pane, nullptr);
    FillCellView* pinned = ViewAt(pane, 0);
    pinned->pinState = PinState::ByUser;
    // Stored directly instead of through ShowObjectAtFrame, so shows stays empty and an entry in
    // it could come only from the fill.
    pinned->shown = FirstOf(filllayouttest::kSecondMrSeriesUid);
    FillPanesWithSeries(panes, QueueOf({filllayouttest::kCtSeriesUid}));
    EXPECT_TRUE(pinned->shows.empty());
    EXPECT_EQ(pinned->shown, FirstOf(filllayouttest::kSecondMrSeriesUid));
    // The only series queued arrives in the second cell, so the pinned view did not use it up.
    EXPECT_EQ(ViewAt(pane, 1)->shown, FirstOf(filllayouttest::kCtSeriesUid));
}

TEST_F(FillPanes, APinnedViewThatRefusesTheSeriesPassesItOn)
{
    ASSERT_TRUE(OpenSamples());
    CMultipleViewPane* pane = AddPane(2, 1, {FillViewKind::Fusion});
    ASSERT_NE(pane, nullptr);
    // The pinned fusion view cannot show an image it is not registered with, and no view can be
    // made in its place.
    ViewAt(pane, 0)->pinState = PinState::ByUser;
    // Set only after AddPane, because the grid's own views come from the same function and would
    // be refused too.
    services->refuseNewViews = true;
    FillPanesWithSeries(panes, QueueOf({filllayouttest::kCtSeriesUid}));
    EXPECT_TRUE(ViewAt(pane, 0)->shows.empty());
    // A view that did not take the series is not told of a change either.
    EXPECT_EQ(ViewAt(pane, 0)->notified, 0);
    EXPECT_EQ(ViewAt(pane, 1)->shown, FirstOf(filllayouttest::kCtSeriesUid));
}

TEST_F(FillPanes, AnEmptyPinnedViewTakesTheSeriesAndUsesItUp)
{
    ASSERT_TRUE(OpenSamples());
    CMultipleViewPane* pane = AddPane(2, 1);
    ASSERT_NE(pane, nullptr);
    // Pinned while shown is still null: the pin alone does not make the view occupied.
    ViewAt(pane, 0)->pinState = PinState::ByUser;
    FillPanesWithSeries(panes, QueueOf({filllayouttest::kCtSeriesUid, filllayouttest::kMrSeriesUid}));
    EXPECT_EQ(ViewAt(pane, 0)->shown, FirstOf(filllayouttest::kCtSeriesUid));
    // The second series here shows that the first was used up by the pinned view and not offered
    // again.
    EXPECT_EQ(ViewAt(pane, 1)->shown, FirstOf(filllayouttest::kMrSeriesUid));
}

TEST_F(FillPanes, AnalysisAndWaveformViewsNeitherReceiveNorUseUpASeries)
{
    ASSERT_TRUE(OpenSamples());
    // Two kinds for three cells, so the third cell holds a plain view.
    CMultipleViewPane* mixed = AddPane(3, 1, {FillViewKind::Analysis, FillViewKind::Waveform});
    CMultipleViewPane* next = AddPane(1, 1);
    ASSERT_TRUE(mixed != nullptr && next != nullptr);
    // Makes sure the special views really sit in cells 0 and 1; with plain views there the checks
    // below would test something else.
    ASSERT_NE(dynamic_cast<IQuantitativeAnalysisView*>(mixed->GetView(0)), nullptr);
    ASSERT_NE(dynamic_cast<IWaveformView*>(mixed->GetView(1)), nullptr);
    FillPanesWithSeries(panes, QueueOf({filllayouttest::kCtSeriesUid, filllayouttest::kMrSeriesUid}));
    EXPECT_TRUE(ViewAt(mixed, 0)->shows.empty());
    EXPECT_TRUE(ViewAt(mixed, 1)->shows.empty());
    // CT skips two cells and lands in the third, which leaves MR for the next pane. Had a special
    // view used up a series, MR would be here.
    EXPECT_EQ(ViewAt(mixed, 2)->shown, FirstOf(filllayouttest::kCtSeriesUid));
    EXPECT_EQ(ViewAt(next, 0)->shown, FirstOf(filllayouttest::kMrSeriesUid));
}

TEST_F(FillPanes, NoOpenStudyShowsNothing)
{
    CMultipleViewPane* pane = AddPane(2, 2);
    ASSERT_NE(pane, nullptr);
    // No samples are opened, so the queue is empty and the fill must leave the four views alone.
    FillPanesWithSeries(panes, CollectSeriesForFill());
    for (std::int32_t cell = 0; cell < 4; ++cell)
        EXPECT_TRUE(ViewAt(pane, cell)->shows.empty()) << cell;
}

TEST_F(FillPanes, WithoutAMainFrameTheFillAnswersFalse)
{
    CWinApp* application = AfxGetApp();
    // With a main window the fill would have a frame to work on, so the case cannot be tested
    // then. A missing application counts as having no main frame.
    if (application != nullptr && application->m_pMainWnd != nullptr)
        GTEST_SKIP() << "this test program runs with a main window";
    EXPECT_FALSE(CLayoutInfoManager::FillLayoutWithSeries());
}

}
