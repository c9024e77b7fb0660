// How a pane's views follow the notifications the pane handles, sent through the notification
// manager: a modality's rendering and enhancement settings reach only the graphs of views that
// show that modality (a fused view's too), with cine held around each change; a removed object
// and references that lead nowhere clear the views that showed them; accepted options refresh
// the other views of the pane shown beside a maximised one.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/DataProperties.h"
#include "imagedata/Graph.h"
#include "imagedata/PostZoomWindowLevel.h"
#include "imagedata/StageId.h"
#include "imagedata/ZoomPan.h"
#include "objectmodel/Image.h"
#include "objectmodel/SourceReference.h"
#include "settings/ModalitySettings.h"
#include "settings/SettingsCache.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/IViewContext.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using workspacetest::CellViewJournal;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// A bitmap view with a view context: a graph of the zoom/pan and window/level stages, the
// series a test gives it, and (for a fusion view) a fused view of its own.
class NotifiedView : public workspacetest::WindowCellView, public IViewContext {
public:
    // The graph member is already built when this body runs, so both stages can be handed a
    // pointer to it. The modality tests depend on these stages: without them a settings change
    // would have nothing to write to.
    NotifiedView(CellViewJournal& journal, std::int32_t kind) : WindowCellView(journal, kind), m_journal(journal)
    {
        graph->AppendStage(std::make_unique<ImageData::ZoomPan>(graph.get(), ImageData::DataProperties{}));
        graph->AppendStage(std::make_unique<ImageData::PostZoomWindowLevel>(graph.get(), ImageData::DataProperties{}));
    }

    // The shown image comes from WindowCellView and the series from this class. Tests set both
    // directly, and neither is derived from the other, so a view can have a series and no image.
    ImagePtr GetCurrentImage() const override { return shown; }
    SeriesPtr GetSeriesObject() const override { return series; }
    ImageData::Graph* GetImageGraph() const override { return graph.get(); }
    // Null unless a test supplies a fused view; ShowFourViews does so for cell 3 alone.
    ISegmentView* GetFusedView() const override { return fused.get(); }
    // Leaves "settings" and the view's number in the journal, the line that the test for accepted
    // options filters out and compares.
    void OnSettingsChanged() override { m_journal.calls.push_back("settings " + std::to_string(number)); }

    // Reads the mode back from the graph itself, not from the settings, so it shows what really
    // reached the view. The cast is used unchecked and relies on the constructor having put a
    // ZoomPan at kZoomPanStage.
    std::int32_t Interpolation() const
    {
        return dynamic_cast<const ImageData::ZoomPan*>(graph->GetStage(ImageData::kZoomPanStage))
            ->GetInterpolationMode();
    }

    SeriesPtr series;
    utility::intrusive_ptr<ImageData::Graph> graph{new ImageData::Graph};
    std::unique_ptr<NotifiedView> fused; // no window: it stands only for the fused layer

private:
    CellViewJournal& m_journal;
};

// A 3D view with a view context and a window of its own (no image view): whether it can still
// show its selection is the test's to say.
class NotifiedVolumeView final : public CWnd, public ISegmentView, public IViewContext, public I3DView {
public:
    explicit NotifiedVolumeView(CellViewJournal& journal) : m_journal(journal) {}

    // Returns a hidden, zero-sized child window of the pane, ready to be put into a cell with
    // ReplaceView. From then on the object lives as long as its window, and PostNcDestroy deletes
    // it.
    static NotifiedVolumeView* MakeIn(CMultipleViewPane& pane, CellViewJournal& journal)
    {
        auto* view = new NotifiedVolumeView(journal);
        if (!view->Create(nullptr, L"", WS_CHILD, RECT{}, &pane, CMultipleViewPane::kViewControlId)) {
            delete view;
            return nullptr;
        }
        return view;
    }

    ISegmentPane* GetPane() const override { return pane; }
    PinState GetPinState() const override { return PinState::NotPinned; }
    bool IsSelectedInPane() const override { return false; }
    std::int32_t GetViewKind() const override { return frames::ToKind(frames::ViewType::ThreeD); }
    ISegmentView* GetHostView() const override { return nullptr; }
    bool IsEmpty() const override { return false; }
    // Follows the real window handle, so the answer changes once the window is gone.
    bool HasWindow() const override { return m_hWnd != nullptr; }
    bool IsVisible() const override { return false; }
    void Invalidate(BOOL) override {}
    CSegment* GetSegment() const override { return nullptr; }
    // The interface asks for a changeable CWnd from a const method, hence the cast; the view is
    // its own window.
    CWnd* GetWnd() const override { return const_cast<NotifiedVolumeView*>(this); }
    void SetPane(ISegmentPane* newPane) override { pane = newPane; }
    // The selection passed in is ignored. The flag alone decides whether the view may stay when an
    // object of its series is removed.
    bool CanShowSelection(const ImageSelection&) const override { return canShow; }

    // There is no current image to compare with a removed one, so only the series can link this
    // view to it.
    ImagePtr GetCurrentImage() const override { return nullptr; }
    SeriesPtr GetSeriesObject() const override { return series; }

    void MarkForNewRendering() override {}
    bool IsFusionAvailable() const override { return false; }

    ISegmentPane* pane = nullptr;
    SeriesPtr series;
    bool canShow = true;

protected:
    // The last call the window makes on the object. The journal line has to be written before the
    // delete, because m_journal is a member, and nothing may touch the object afterwards. The view
    // must therefore be made with new, as MakeIn does.
    void PostNcDestroy() override
    {
        m_journal.calls.push_back("volume destroyed");
        delete this;
    }

private:
    CellViewJournal& m_journal;
};

// Makes the image views of these tests NotifiedView objects, which is what lets the fixture's View
// cast a cell's view to that type. Whatever is not overridden here comes from CellViewServices.
class NotifiedViewServices : public workspacetest::CellViewServices {
public:
    explicit NotifiedViewServices(CellViewJournal& journal) : CellViewServices(journal), m_journal(journal) {}
    ISegmentView* CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings*) override
    {
        // The view is created as a child of a CMultipleViewPane, so a pane of another type gets no
        // view.
        auto* multiple = dynamic_cast<CMultipleViewPane*>(&pane);
        return multiple != nullptr
                   ? workspacetest::WindowCellView::MakeViewIn(new NotifiedView(m_journal, 0xB), *multiple, m_journal)
                   : nullptr;
    }

private:
    CellViewJournal& m_journal;
};

// The stored rendering and enhancement settings of one modality, put back at the end.
class ModalityScope {
public:
    // Reads the four values as the object is made, so a scope has to be declared before the test's
    // first change to the settings. The modality is the first member because the others are
    // initialised by looking it up.
    explicit ModalityScope(std::string modality)
        : m_modality(std::move(modality)),
          m_interpolation(Settings::GetModalityInterpolationMode(m_modality)),
          m_supersampling(Settings::GetModalitySupersampling(m_modality)),
          m_airSuppression(Settings::GetModalityAirSuppression(m_modality)),
          m_smartInvert(Settings::GetModalitySmartInvert(m_modality))
    {
    }
    // The cache is reset after the writes, so later tests read the restored values and not those
    // cached during this one.
    ~ModalityScope()
    {
        Settings::SetModalityInterpolationMode(m_modality, m_interpolation);
        Settings::SetModalitySupersampling(m_modality, m_supersampling);
        Settings::SetModalityAirSuppression(m_modality, m_airSuppression);
        Settings::SetModalitySmartInvert(m_modality, m_smartInvert);
        Settings::ResetCache();
    }
    // A copy would write the same stored values back a second time, possibly over newer ones.
    ModalityScope(const ModalityScope&) = delete;
    ModalityScope& operator=(const ModalityScope&) = delete;

private:
    std::string m_modality;
    int m_interpolation;
    bool m_supersampling;
    bool m_airSuppression;
    bool m_smartInvert;
};

// Adds to the pane one CT and one MR series of two images each. The tests hand these to the views
// and then check which views a notification touched.
class PaneNotifications : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the pane is made, so that its image views are created as NotifiedView
        // objects. They write to the host's journal, the one the tests read.
        workspacetest::UseWorkspaceNeighbours(std::make_shared<NotifiedViewServices>(m_host.journal));
        m_pane = m_host.MakePane(0, 0, 400, 300);
        ASSERT_NE(m_pane, nullptr);
        m_ct = m_series.SeriesOf(workspacetest::AxialStack("ct", 2, 1.0));
        m_ct->SetModality("CT");
        m_mr = m_series.SeriesOf(workspacetest::AxialStack("mr", 2, 1.0));
        m_mr->SetModality("MR");
    }

    // Gives null when the cell holds another type of view, such as a NotifiedVolumeView.
    NotifiedView* View(int cell) const { return dynamic_cast<NotifiedView*>(m_pane->GetView(cell)); }
    // Cells 0 and 2 show CT, cell 1 MR, cell 3 a CT fusion with a fused MR view.
    void ShowFourViews()
    {
        // Sets series only; a test that needs a shown image sets it afterwards. A failed assertion
        // here leaves just this helper, not the test that called it.
        ASSERT_TRUE(m_pane->SetGrid(4, 1));
        for (int cell = 0; cell < 4; ++cell)
            ASSERT_NE(View(cell), nullptr);
        View(0)->series = m_ct;
        View(1)->series = m_mr;
        View(2)->series = m_ct;
        View(3)->series = m_ct;
        // The fused view belongs to the view in cell 3 and goes with it. Having MR inside a CT
        // view shows whether the two layers are told apart.
        View(3)->fused = std::make_unique<NotifiedView>(m_host.journal, 0xB);
        View(3)->fused->series = m_mr;
    }
    // The notification carries the address of the text as a number, so the text must outlive the
    // call; the tests pass string literals. A null modality arrives as 0.
    static INT_PTR SendModality(NotificationCode code, const char* modality)
    {
        return NotificationManagerHolder::Get().Send(code, 0, reinterpret_cast<UINT_PTR>(modality));
    }
    // Compares whole entries, so "destroyed 1" is not found in "destroyed 12".
    bool Logged(const std::string& call) const
    {
        const auto& calls = m_host.journal.calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    workspacetest::PaneHost m_host;
    workspacetest::SeriesKeeper m_series;
    CMultipleViewPane* m_pane = nullptr;
    SeriesPtr m_ct;
    SeriesPtr m_mr;
};

TEST_F(PaneNotifications, RenderingSettingsReachOnlyTheGraphsOfThatModality)
{
    // Declared before the first change, so it holds the values from before the test.
    ModalityScope mr("MR");
    Settings::SetModalityInterpolationMode("MR", 3);
    Settings::SetModalitySupersampling("MR", true);
    Settings::ResetCache();
    ShowFourViews();
    const std::int32_t before = View(0)->Interpolation();
    // If views started with mode 3, the checks for an unchanged mode could not tell a touched
    // graph from an untouched one.
    ASSERT_NE(before, 3);

    SendModality(NotificationCode::ModalitySettingsChanged, "MR");
    EXPECT_EQ(View(0)->Interpolation(), before);
    EXPECT_EQ(View(2)->Interpolation(), before);
    EXPECT_EQ(View(1)->Interpolation(), 3);
    EXPECT_TRUE(dynamic_cast<const ImageData::ZoomPan*>(View(1)->graph->GetStage(ImageData::kZoomPanStage))
                    ->GetSupersampling());
    // The fusion view's own CT graph stays; its fused MR graph takes the settings.
    EXPECT_EQ(View(3)->Interpolation(), before);
    EXPECT_EQ(View(3)->fused->Interpolation(), 3);

    // The code is compared byte for byte: neither another case nor a longer text matches.
    Settings::SetModalityInterpolationMode("mr", 2);
    // Mode 2 is now stored under "mr" while cell 1 still has 3. A comparison that ignored case
    // would accept the notification and alter cell 1; "MR " and "M" do the same for a longer text
    // and a mere beginning.
    Settings::ResetCache();
    for (const char* other : {"mr", "MR ", "M"}) {
        SCOPED_TRACE(other);
        SendModality(NotificationCode::ModalitySettingsChanged, other);
        EXPECT_EQ(View(1)->Interpolation(), 3);
    }
    // A notification without its modality changes nothing.
    SendModality(NotificationCode::ModalitySettingsChanged, nullptr);
    EXPECT_EQ(View(1)->Interpolation(), 3);
}

TEST_F(PaneNotifications, EnhancementSettingsReachOnlyTheGraphsOfThatModality)
{
    ModalityScope mr("MR");
    Settings::SetModalityAirSuppression("MR", true);
    Settings::SetModalitySmartInvert("MR", true);
    Settings::ResetCache();
    ShowFourViews();
    // Starting with the setting off is what gives the table below its meaning: a flag that is on
    // afterwards was put there by the notification.
    ASSERT_FALSE(View(0)->graph->IsAirSuppressionOn());

    SendModality(NotificationCode::ModalityPresetsChanged, "MR");
    // Cell 3 has two rows, one for its own CT graph and one for the fused MR graph. The column
    // changed is also the expected value of both flags, since both settings were stored as true.
    const struct {
        int cell;
        bool fused;
        bool changed;
    } expected[] = {{0, false, false}, {1, false, true}, {2, false, false}, {3, false, false}, {3, true, true}};
    for (const auto& row : expected) {
        SCOPED_TRACE(testing::Message() << "cell " << row.cell << (row.fused ? " fused" : ""));
        const ImageData::Graph& graph = row.fused ? *View(row.cell)->fused->graph : *View(row.cell)->graph;
        EXPECT_EQ(graph.IsAirSuppressionOn(), row.changed);
        EXPECT_EQ(graph.IsSmartInvertOn(), row.changed);
    }
}

TEST_F(PaneNotifications, RunningCineIsHeldAroundEachGraphChange)
{
    ShowFourViews();
    View(1)->cinePlaying = true;
    // Playing and running together are what make the pane hold this cine. Cell 0 has just the
    // first flag set, and it shows CT besides.
    View(1)->cineRunning = true;
    // Playing but not running at the moment: left alone.
    View(0)->cinePlaying = true;
    const int mrView = View(1)->number;
    // Drops what building the grid has logged, so that the journal can be compared as a whole.
    m_host.journal.calls.clear();
    SendModality(NotificationCode::ModalitySettingsChanged, "MR");
    // Exactly one suspend followed by one resume. A line from cell 0, or from cell 3, whose fused
    // MR graph is changed too, would make the comparison fail.
    const std::vector<std::string> expected{"suspend cine " + std::to_string(mrView),
                                            "resume cine " + std::to_string(mrView)};
    EXPECT_EQ(m_host.journal.calls, expected);
}

TEST_F(PaneNotifications, ARemovedObjectClearsTheImageViewThatShowedIt)
{
    ShowFourViews();
    const std::vector<ImagePtr> ct = workspacetest::ImagesOf(m_ct);
    const std::vector<ImagePtr> mr = workspacetest::ImagesOf(m_mr);
    ASSERT_EQ(ct.size(), 2u);
    // Cells 0 and 2 show different images of the same series, so a pane that cleared views by
    // series instead of by image would wrongly clear cell 2.
    View(0)->shown = ct[0];
    View(1)->shown = mr[0];
    View(2)->shown = ct[1];
    // The view in cell 0 is about to be destroyed, so its number is read now; its pointer must not
    // be used after the notification.
    const int showing = View(0)->number;
    NotifiedView* mrView = View(1);
    NotifiedView* otherCt = View(2);

    NotificationManagerHolder::Get().Send(NotificationCode::ObjectReplaced, 0, reinterpret_cast<UINT_PTR>(ct[0].get()));
    EXPECT_TRUE(Logged("destroyed " + std::to_string(showing)));
    // The cell is not left bare: another view stands where the destroyed one was.
    EXPECT_NE(m_pane->GetView(0), nullptr);
    EXPECT_EQ(View(1), mrView);
    EXPECT_EQ(View(2), otherCt);
    // Nothing to remove: nothing happens.
    const std::size_t calls = m_host.journal.calls.size();
    NotificationManagerHolder::Get().Send(NotificationCode::ObjectReplaced, 0, 0);
    EXPECT_EQ(m_host.journal.calls.size(), calls);
}

TEST_F(PaneNotifications, AVolumeViewOfTheSeriesGoesOnlyWhenItCanNoLongerShowItsSelection)
{
    ShowFourViews();
    const std::vector<ImagePtr> ct = workspacetest::ImagesOf(m_ct);
    for (const bool canShow : {true, false}) {
        SCOPED_TRACE(canShow ? "can show" : "cannot show");
        NotifiedVolumeView* volume = NotifiedVolumeView::MakeIn(*m_pane, m_host.journal);
        ASSERT_NE(volume, nullptr);
        volume->series = m_ct;
        volume->canShow = canShow;
        ASSERT_TRUE(m_pane->ReplaceView(1, volume, true, false));
        // Putting the second volume view in place of the first may log a destruction of its own.
        // Clearing the journal after ReplaceView keeps that line from being taken for the result
        // of the notification.
        m_host.journal.calls.clear();

        // The removed image belongs to the volume view's series but is shown by no view, so the
        // series is the one link to it.
        NotificationManagerHolder::Get().Send(NotificationCode::ObjectReplaced, 0,
                                              reinterpret_cast<UINT_PTR>(ct[1].get()));
        EXPECT_EQ(Logged("volume destroyed"), !canShow);
        // After the second round the object is gone, so its pointer is merely compared, never
        // followed.
        EXPECT_EQ(m_pane->GetView(1) == volume, canShow);
    }
}

TEST_F(PaneNotifications, ReferencesThatLeadNowhereClearTheView)
{
    ShowFourViews();
    const std::vector<ImagePtr> ct = workspacetest::ImagesOf(m_ct);
    const std::vector<ImagePtr> mr = workspacetest::ImagesOf(m_mr);
    // The CT image refers to an object no study holds; the MR image refers to nothing.
    odm::SourceReference missing;
    missing.sopInstanceUid = "1.2.826.0.1.3680043.10.543.121.gone.1";
    ct[0]->AddSourceReference(missing);
    View(0)->shown = ct[0];
    View(1)->shown = mr[0];
    const int referring = View(0)->number;
    NotifiedView* plain = View(1);

    // No object is passed along: the pane goes through the references of the images its views
    // show.
    NotificationManagerHolder::Get().Send(NotificationCode::MagnifierRefresh);
    EXPECT_TRUE(Logged("destroyed " + std::to_string(referring)));
    // Having no references at all is not the same as having one that cannot be found, so the MR
    // view must be the very same object as before.
    EXPECT_EQ(View(1), plain);
}

TEST_F(PaneNotifications, AcceptedOptionsRefreshTheOtherViewsBesideAMaximisedPane)
{
    // The area has panes of its own beside m_pane, but their views come from the services
    // installed in SetUp and so write to the same journal. It is local to the test and is
    // destroyed before the fixture's members.
    workspacetest::WorkingAreaWindow<> area;
    ASSERT_TRUE(area.created);
    const auto first = area.AddPane();
    const auto second = area.AddPane();
    ASSERT_NE(second.pane, nullptr);
    // One split at 0.5 and no row splits make a node of one row with two cells: cells[0][0] takes
    // the first pane and cells[0][1] the second.
    const std::int32_t split = area->SetSplitNode({0.5}, {}, -1);
    area->SetLeafNode(first.id, area->GetNode(split).cells[0][0]);
    area->SetLeafNode(second.id, area->GetNode(split).cells[0][1]);
    area->SetRootNodeId(split);
    ASSERT_TRUE(first.pane->SetGrid(3, 1));
    ASSERT_TRUE(second.pane->SetGrid(2, 1));
    // This selection settles two things: which pane MaximizeSelectedPane enlarges, and which view
    // is left out of the refresh.
    ASSERT_TRUE(first.pane->SelectView(1));
    const auto numberOf = [](const CMultipleViewPane* pane, int cell) {
        return dynamic_cast<const workspacetest::WindowCellView*>(pane->GetView(cell))->number;
    };
    const auto refreshed = [this] {
        std::vector<std::string> calls;
        for (const std::string& call : m_host.journal.calls) {
            // A match at position 0 means the entry begins with "settings "; other journal lines
            // are skipped.
            if (call.rfind("settings ", 0) == 0)
                calls.push_back(call);
        }
        return calls;
    };

    // Not maximised: no pane refreshes.
    NotificationManagerHolder::Get().Send(NotificationCode::GeneralOptionsChanged);
    EXPECT_TRUE(refreshed().empty());

    area->MaximizeSelectedPane();
    ASSERT_TRUE(area->IsPaneMaximized());
    NotificationManagerHolder::Get().Send(NotificationCode::GeneralOptionsChanged);
    // Cells 0 and 2 in cell order. The selected view in cell 1, both views of the second pane and
    // those of m_pane must add nothing.
    const std::vector<std::string> expected{"settings " + std::to_string(numberOf(first.pane, 0)),
                                            "settings " + std::to_string(numberOf(first.pane, 2))};
    EXPECT_EQ(refreshed(), expected);
}

}
