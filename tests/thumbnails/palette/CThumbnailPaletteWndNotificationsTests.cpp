// The palette's notifications: its map is its row of the receiver table, each code reaches its
// handler while the window is registered and none after, and what the frame's active pane shows
// becomes the palette's displayed record.
#include "tests/app/ReceiverMapTable.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/thumbnails/palette/CadReportsRegistered.h"
#include "tests/thumbnails/palette/PaletteScene.h"
#include "tests/workspace/SegmentStandIns.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/DisplaySettingsApplied.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "presentation/keyobjects/CObjectSelectionImageSet.h"
#include "views/image/CImageView.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

namespace palettetest {
namespace {

// Records what reaches the operations that later work of the palette fills in.
class RecordingPalette final : public CThumbnailPaletteWnd {
public:
    // This override and the three below only count or store the call and leave out the base
    // implementation, so a test sees that an operation was reached without its effects on the
    // palette.
    void ApplyPendingUpdates() override { ++pendingUpdates; }
    void RedrawAllBlocks() override { ++blockRedraws; }
    void OnMeasurementsChanged(UINT_PTR, UINT_PTR) override { ++measurementChanges; }
    void RedrawSeries(const SeriesPtr& series) override { redrawnSeries.push_back(series); }
    // Unlike the other overrides this one passes each message on, because the window must still be
    // created, painted and destroyed as usual while the erase messages are counted.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND)
            ++erases;
        return CThumbnailPaletteWnd::WindowProc(message, wParam, lParam);
    }

    int pendingUpdates = 0;
    int blockRedraws = 0;
    int measurementChanges = 0;
    int erases = 0;
    std::vector<SeriesPtr> redrawnSeries;
};

class PaletteNotifications : public PaletteScene {
protected:
    // Replaces the palette that the base fixture holds before any window exists. SetUp then
    // creates the window on the recording object, and Recording() relies on this type for its
    // unchecked cast.
    PaletteNotifications() { palette = std::make_unique<RecordingPalette>(); }
    void SetUp() override { ASSERT_TRUE(palette->Create(&parent)); }

    RecordingPalette& Recording() { return static_cast<RecordingPalette&>(*palette); }
    // Sends to this one palette and returns the manager's result. The second payload value is 0
    // throughout; the first is 0 unless a test passes one, which for codes that carry a pointer
    // means a null payload.
    INT_PTR Send(NotificationCode code, UINT_PTR first = 0)
    {
        return NotificationManagerHolder::Get().SendTo(*palette, static_cast<std::uint32_t>(code), first, 0);
    }
};

TEST(PaletteNotificationMap, HandlesExactlyTheCodesOfItsRow)
{
    // No Create here: the map can be read from a palette that has no window.
    const CThumbnailPaletteWnd palette;
    qvtest::ExpectOwnNotificationCodes("CThumbnailPaletteWnd", palette.GetNotificationMap());
}

TEST_F(PaletteNotifications, EachForwardedCodeReachesItsOperation)
{
    // One code and how often each of the three operations must run after it has been sent once.
    // The zeros count as much as the ones: they catch a code that reaches a second operation as
    // well.
    struct Case {
        NotificationCode code;
        int pendingUpdates;
        int blockRedraws;
        int measurementChanges;
    };
    const Case cases[] = {
        {NotificationCode::IdleUpdate, 1, 0, 0},
        {NotificationCode::OptionsChanged, 0, 1, 0},
        {NotificationCode::PresentationStateObjectsChanged, 0, 1, 0},
        {NotificationCode::PresentationStateImagesChanged, 0, 1, 0},
        {NotificationCode::ModalityPresetsChanged, 0, 1, 0},
        {NotificationCode::MeasurementListChanged, 0, 0, 1},
        {NotificationCode::MeasuredValuesChanged, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        RecordingPalette& recording = Recording();
        // All three counters start again for each code, since the palette is shared by the whole
        // loop. Without this, OptionsChanged would still see the 1 that IdleUpdate left in
        // pendingUpdates.
        recording.pendingUpdates = recording.blockRedraws = recording.measurementChanges = 0;
        Send(c.code);
        EXPECT_EQ(recording.pendingUpdates, c.pendingUpdates);
        EXPECT_EQ(recording.blockRedraws, c.blockRedraws);
        EXPECT_EQ(recording.measurementChanges, c.measurementChanges);
    }
}

TEST_F(PaletteNotifications, AppliedDisplaySettingsRedrawTheSeriesOfTheImageOrTheSeriesNamed)
{
    const itemstest::ImagePtr image = AddImage();
    ASSERT_TRUE(image);
    // A second series of the same study, so the test tells the two redraws apart by series and not
    // by study.
    const itemstest::SeriesPtr other = studytest::SampleStore::MakeSeries(study, itemstest::kRoot + "1.2", 2);

    // The payload is 0 here, a null pointer, which the handler has to accept without redrawing
    // anything.
    Send(NotificationCode::SeriesOpened);
    EXPECT_TRUE(Recording().redrawnSeries.empty()) << "no payload, nothing";

    // Only the image is set, so the palette has to find the series through it; the second payload
    // names its series directly. Both objects are locals passed by address and stay alive to the
    // end of the test.
    frames::DisplaySettingsApplied ofImage;
    ofImage.image = image;
    Send(NotificationCode::SeriesOpened, reinterpret_cast<UINT_PTR>(&ofImage));
    frames::DisplaySettingsApplied ofSeries;
    ofSeries.series = other;
    Send(NotificationCode::SeriesOpened, reinterpret_cast<UINT_PTR>(&ofSeries));
    // The match is exact in number and order: one entry for each of the two payloads and none from
    // the empty send before them.
    EXPECT_THAT(Recording().redrawnSeries, ::testing::ElementsAre(series, other));
}

TEST_F(PaletteNotifications, ReportsChangedRecountsEveryBlockAndLaysOutAgain)
{
    // Declared outside the inner scope because the study has to outlive the registration. The
    // reports are registered only while the study is made, and the count of 2 expected below is
    // taken after that registration has ended.
    itemstest::StudyPtr counted;
    {
        const CadReportsRegistered registered;
        counted = OtherStudy("4");
    }
    CThmbStudyInfo* block = AddBlock(study, 0, 100);
    CThmbStudyInfo* withReports = AddBlock(counted, 100, 100);
    CThmbStudyInfo* empty = AddBlock(nullptr, 200, 100);
    // The starting counts 7, 5 and 3 all differ from the expected 0, 2 and 0, so a block that the
    // handler passes over keeps its old number and fails the test.
    block->m_reportsCount = 7;
    withReports->m_reportsCount = 5;
    empty->m_reportsCount = 3;
    // The layout flag and the update region are both cleared just before the send, so that what is
    // found afterwards comes from the notification and not from adding the blocks.
    palette->m_layoutStale = false;
    ::ValidateRect(palette->m_hWnd, nullptr);
    Send(NotificationCode::ReportsChanged);
    EXPECT_EQ(block->m_reportsCount, 0u) << "the scene's study holds no mammography CAD report";
    EXPECT_EQ(withReports->m_reportsCount, 2u);
    EXPECT_EQ(empty->m_reportsCount, 0u) << "a block without a study";
    EXPECT_TRUE(palette->m_layoutStale);
    RECT update{};
    EXPECT_NE(::GetUpdateRect(palette->m_hWnd, &update, FALSE), FALSE);
}

// The view texts changed: the whole palette is invalidated with erasing, and every block redraws
// the grids it shows.
TEST_F(PaletteNotifications, ViewTextsChangedInvalidatesThePaletteWithErasingAndRedrawsEveryBlock)
{
    CThmbStudyInfo* block = AddBlock(study, 0, 100);
    const CThmbStudyInfo::GridPtr grid = block->UpdateSeriesGrid(series);
    ASSERT_TRUE(grid);
    // A window that is hidden or has no area gathers no update region, so the grid needs a size
    // and must be shown before its redraw can be observed.
    grid->MoveWindow(0, 0, 200, 100, FALSE);
    grid->ShowGrid(SW_SHOW);
    // Messages left over from creating and showing the windows are handled first and the windows
    // validated after that. In the opposite order a late message could invalidate them again and
    // pass for the effect of the notification.
    qvtest::DrainQueue();
    ::ValidateRect(palette->m_hWnd, nullptr);
    ::ValidateRect(grid->m_hWnd, nullptr);
    Send(NotificationCode::ViewTextsChanged);
    RECT update{};
    // The last argument has to stay FALSE. With TRUE, GetUpdateRect would erase the background
    // itself, and the painting further down would then have no erase left to count.
    EXPECT_NE(::GetUpdateRect(palette->m_hWnd, &update, FALSE), FALSE);
    EXPECT_EQ(CRect(update), CRect(0, 0, kParentWidth, kParentHeight));
    EXPECT_NE(::GetUpdateRect(grid->m_hWnd, &update, FALSE), FALSE) << "the block's grid redraws";
    // Erasing was asked for: painting the palette erases its background first.
    Recording().erases = 0;
    ::UpdateWindow(palette->m_hWnd);
    // UpdateWindow has the window paint at once, and BeginPaint sends WM_ERASEBKGND only if the
    // invalidation asked for it. An invalidation without erasing would leave the count at 0.
    EXPECT_EQ(Recording().erases, 1);
}

TEST_F(PaletteNotifications, AfterItsWindowIsDestroyedThePaletteHearsNothing)
{
    // Only the window goes; the C++ object lives on in the fixture, so its counters can still be
    // read after the sends.
    palette->DestroyWindow();
    // Both codes raise a counter while the window exists, as the table test shows, so the zeros
    // below mean that the palette is no longer reached.
    Send(NotificationCode::IdleUpdate);
    Send(NotificationCode::OptionsChanged);
    EXPECT_EQ(Recording().pendingUpdates, 0);
    EXPECT_EQ(Recording().blockRedraws, 0);
    // The blocks keep pointing at the control; only its window went.
    ASSERT_NE(palette->m_tooltipCtrl, nullptr);
    EXPECT_FALSE(::IsWindow(palette->m_tooltipCtrl->m_hWnd));
    EXPECT_EQ(palette->m_tooltipCtrl->GetSafeHwnd(), nullptr);
}

// A frame whose active pane is the test's.
class PaneFrame final : public CGenericFrameWnd {
public:
    PaneFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    IFramePane* GetActivePane() override { return pane; }
    // Null until a test sets it, which stands for a frame without an active pane. The frame does
    // not own the pane.
    IFramePane* pane = nullptr;
};

// An image view that shows the image a test gives it.
class ShowingView final : public CImageView {
public:
    // Sets just the image of the position kept by the base class; the test creates no window for
    // the view.
    void Show(const utility::intrusive_ptr<odm::Image>& image) { m_shownPosition.image = image; }
};

// The palette learns what is displayed along a chain: its frame, the frame's active pane, then
// that pane's selected view and segment. Each test sets up the links and lets the palette look
// again, by the ActiveViewChanged notification, by a direct call or by creating the window.
class DisplayedSeries : public PaletteScene {
protected:
    void SetUp() override
    {
        // The frame is set before Create because creating the window already asks what the active
        // pane shows. At this point the frame has no pane, so a test starts without a displayed
        // record.
        palette->m_frame = &frame;
        ASSERT_TRUE(palette->Create(&parent));
        framePane.segment = &segment;
    }
    // Runs before any member is destroyed. The frame is a member of this fixture and the palette
    // belongs to the base, and C++ destroys the derived members first.
    void TearDown() override
    {
        // The frame goes before the palette: the palette no longer tells it.
        palette->m_frame = nullptr;
    }

    // The frame's active pane shows `shown`, selected.
    void ShowInPane(CImageView& shown)
    {
        // The pane gets a pointer to the view, so the view must outlive each look the palette
        // takes at the pane. Index 0 selects the only view in the list.
        framePane.views = {&shown};
        framePane.selected = 0;
        frame.pane = &framePane;
    }
    // The segment shows the key objects of `selection`.
    void ShowKeyObjects(const utility::intrusive_ptr<kos::ObjectSelection>& selection)
    {
        // The predicate accepts whatever it is given, so nothing of the selection is filtered out.
        // The segment is handed the scene's series too, yet the palette is expected to name the
        // selection and not that series.
        segment.Show(std::make_unique<presentation::CObjectSelectionImageSet>(selection,
                                                                              [](auto&, bool&, bool) { return true; }),
                     series);
    }

    PaneFrame frame;
    framestest::FakePane framePane;
    workspacetest::TestSegment segment;
    // Has no current image, so what the palette displays depends on the segment alone. ShowingView
    // serves the test that needs an image.
    CImageView view;
};

TEST_F(DisplayedSeries, WithoutAnActivePaneTheRecordStays)
{
    // The frame's pane is still null here, and the record set by hand must survive the
    // notification. An active pane without a selected view is a different case: it clears the
    // record.
    const CThumbnailPaletteWnd::RecordPtr kept(
        new CThumbGridInfo(study, CThumbGridInfo::kWaveformsGrid, CThumbGridInfo::kNoSubKind));
    palette->m_displayedSeries = kept;
    NotificationManagerHolder::Get().SendTo(*palette, static_cast<std::uint32_t>(NotificationCode::ActiveViewChanged));
    EXPECT_EQ(palette->m_displayedSeries, kept);
}

TEST_F(DisplayedSeries, AKeyObjectSegmentGivesAKeyObjectRecordOfItsSelection)
{
    const utility::intrusive_ptr<kos::ObjectSelection> selection(new itemstest::StandInSelection);
    ShowKeyObjects(selection);
    ShowInPane(view);
    NotificationManagerHolder::Get().SendTo(*palette, static_cast<std::uint32_t>(NotificationCode::ActiveViewChanged));
    ASSERT_NE(palette->m_displayedSeries, nullptr);
    EXPECT_EQ(palette->m_displayedSeries->GetKind(), CThumbGridInfo::kKeyObjectGrid);
    EXPECT_EQ(palette->m_displayedSeries->GetSubKind(), CThumbGridInfo::kNoSubKind);
    EXPECT_EQ(palette->m_displayedSeries->GetKeyObjectSelection(), selection);
}

// An image view with a current image names that image's series, whatever series its segment
// was filled from.
TEST_F(DisplayedSeries, AnImageViewWithACurrentImageGivesASeriesRecordOfThatImagesSeries)
{
    const itemstest::ImagePtr image = AddImage();
    ASSERT_TRUE(image);
    // The segment is filled from a series other than the image's. If the palette asked the segment
    // first, the record would name this series and the test would fail.
    const itemstest::SeriesPtr segmentSeries = studytest::SampleStore::MakeSeries(study, itemstest::kRoot + "1.3", 1);
    segment.Fill(segmentSeries);
    ShowingView showing;
    showing.Show(image);
    ShowInPane(showing);
    palette->OnUpdateDisplayedSeries();
    ASSERT_NE(palette->m_displayedSeries, nullptr);
    EXPECT_EQ(palette->m_displayedSeries->GetKind(), CThumbGridInfo::kSeriesGrid);
    EXPECT_EQ(palette->m_displayedSeries->GetSeries(), series);
    EXPECT_EQ(palette->m_displayedSeries->GetObject(), study);
}

// Creating the window asks what the active pane shows only when the pane has a selected view.
TEST_F(DisplayedSeries, TheWindowAsksForTheShownRecordOnlyWithASelectedView)
{
    const utility::intrusive_ptr<kos::ObjectSelection> selection(new itemstest::StandInSelection);
    ShowKeyObjects(selection);
    framePane.views = {&view};
    frame.pane = &framePane;
    // The pass without a selected view comes first, while the record is still null from SetUp. Run
    // second, it could meet the record that the other pass left behind.
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "a selected view" : "no selected view");
        // The first pass destroys the window that SetUp made and the second the one made by the
        // first, so that Create runs anew each time.
        palette->DestroyWindow();
        framePane.selected = selected ? 0 : -1;
        ASSERT_TRUE(palette->Create(&parent));
        if (selected) {
            ASSERT_NE(palette->m_displayedSeries, nullptr);
            EXPECT_EQ(palette->m_displayedSeries->GetKeyObjectSelection(), selection);
        } else {
            EXPECT_EQ(palette->m_displayedSeries, nullptr);
        }
    }
}

TEST_F(DisplayedSeries, AnImageViewWithoutImageGivesASeriesRecordOfTheSegmentsSeries)
{
    // The view has no image, so the palette has to fall back on the series that filled the
    // segment.
    segment.Fill(series);
    ShowInPane(view);
    palette->OnUpdateDisplayedSeries();
    ASSERT_NE(palette->m_displayedSeries, nullptr);
    EXPECT_EQ(palette->m_displayedSeries->GetKind(), CThumbGridInfo::kSeriesGrid);
    EXPECT_EQ(palette->m_displayedSeries->GetSeries(), series);

    // A pane without a selected view shows nothing the palette names.
    framePane.selected = -1;
    // The pane is still active and its segment still filled, but without a selection the record is
    // cleared instead of kept.
    palette->OnUpdateDisplayedSeries();
    EXPECT_EQ(palette->m_displayedSeries, nullptr);
}

// A change of record redraws the grids of the blocks that show the new or the old one, and the
// palette; a block that shows neither stays as it is.
TEST_F(DisplayedSeries, AChangeRedrawsTheBlocksOfTheNewAndTheOldRecord)
{
    // Each block gets a study and a series of its own, so a record belongs to exactly one block.
    // The third is never displayed and shows that the redraw stays limited.
    const itemstest::StudyPtr otherStudy = OtherStudy("2");
    const itemstest::SeriesPtr otherSeries =
        studytest::SampleStore::MakeSeries(otherStudy, itemstest::kRoot + "2.1", 1);
    const itemstest::StudyPtr thirdStudy = OtherStudy("3");
    const itemstest::SeriesPtr thirdSeries =
        studytest::SampleStore::MakeSeries(thirdStudy, itemstest::kRoot + "3.1", 1);
    struct Shown {
        CThmbStudyInfo* block;
        CThmbStudyInfo::GridPtr grid;
    };
    std::vector<Shown> shown;
    for (const auto& [blockStudy, blockSeries] :
         {std::pair{study, series}, std::pair{otherStudy, otherSeries}, std::pair{thirdStudy, thirdSeries}}) {
        CThmbStudyInfo* block = AddBlock(blockStudy, static_cast<int>(shown.size()) * 100, 100);
        const CThmbStudyInfo::GridPtr grid = block->UpdateSeriesGrid(blockSeries);
        ASSERT_TRUE(grid);
        // The grid lies where its block does: the third one is added when the list holds two
        // entries, so both start at 200. The grids do not overlap, and each keeps an update region
        // of its own.
        grid->MoveWindow(0, static_cast<int>(shown.size()) * 100, 200, 100, FALSE);
        grid->ShowGrid(SW_SHOW);
        shown.push_back({block, grid});
    }
    // True while the window has an update region waiting. Asking with FALSE neither erases nor
    // validates, so the answer does not change what is tested next.
    const auto redrawn = [](const CWnd& window) {
        RECT update{};
        return ::GetUpdateRect(window.m_hWnd, &update, FALSE) != FALSE;
    };
    const auto validateAll = [&] {
        qvtest::DrainQueue();
        ::ValidateRect(palette->m_hWnd, nullptr);
        for (const Shown& s : shown)
            ::ValidateRect(s.grid->m_hWnd, nullptr);
    };
    ShowInPane(view);

    // The first change goes from no record to the scene's series. Only the first block shows it,
    // and the missing old record adds no other block.
    segment.Fill(series);
    validateAll();
    palette->OnUpdateDisplayedSeries();
    EXPECT_TRUE(redrawn(*shown[0].grid));
    EXPECT_FALSE(redrawn(*shown[1].grid));
    EXPECT_FALSE(redrawn(*shown[2].grid));
    EXPECT_TRUE(redrawn(*palette));

    // The old record is now the scene's series and the new one the second block's, so two grids
    // redraw. Validating again in between keeps the first change from being counted here.
    segment.Fill(otherSeries);
    validateAll();
    palette->OnUpdateDisplayedSeries();
    EXPECT_TRUE(redrawn(*shown[0].grid)) << "the old record's block";
    EXPECT_TRUE(redrawn(*shown[1].grid)) << "the new record's block";
    EXPECT_FALSE(redrawn(*shown[2].grid));
}

// With no record before and none after, every block redraws all its grids.
TEST_F(DisplayedSeries, NothingShownBeforeAndAfterRedrawsEveryBlocksGrids)
{
    std::vector<CThmbStudyInfo::GridPtr> grids;
    for (const auto& [blockStudy, suffix] : {std::pair{study, "1.1"}, std::pair{OtherStudy("2"), "2.1"}}) {
        CThmbStudyInfo* block = AddBlock(blockStudy, static_cast<int>(grids.size()) * 100, 100);
        // The suffix gets a 9 appended, which makes the series identifiers end in 1.19 and 2.19,
        // one for each study.
        const CThmbStudyInfo::GridPtr grid =
            block->UpdateSeriesGrid(studytest::SampleStore::MakeSeries(blockStudy, itemstest::kRoot + suffix + "9", 1));
        ASSERT_TRUE(grid);
        grid->MoveWindow(0, static_cast<int>(grids.size()) * 100, 200, 100, FALSE);
        grid->ShowGrid(SW_SHOW);
        grids.push_back(grid);
    }
    // The pane must be active though nothing in it is selected: without an active pane the update
    // would leave the record as it is and this case would not be reached.
    framePane.selected = -1;
    frame.pane = &framePane;
    palette->m_displayedSeries = nullptr;
    qvtest::DrainQueue();
    for (const CThmbStudyInfo::GridPtr& grid : grids)
        ::ValidateRect(grid->m_hWnd, nullptr);
    palette->OnUpdateDisplayedSeries();
    EXPECT_EQ(palette->m_displayedSeries, nullptr);
    for (const CThmbStudyInfo::GridPtr& grid : grids) {
        RECT update{};
        EXPECT_NE(::GetUpdateRect(grid->m_hWnd, &update, FALSE), FALSE);
    }
}

// A block's strip repaints when its selected tab holds the new or the old record: a series tab
// whose record equals it, or the key-object tab holding it. A strip whose selected tab holds
// neither stays as it is.
TEST_F(DisplayedSeries, AStripRepaintsWhenItsSelectedTabHoldsTheNewOrTheOldRecord)
{
    const utility::intrusive_ptr<kos::ObjectSelection> selection(new itemstest::StandInSelection);
    const itemstest::SeriesPtr otherSeries = studytest::SampleStore::MakeSeries(study, itemstest::kRoot + "1.4", 1);
    // Makes a new record at each call, so the one in a tab is a different object from the one the
    // palette makes for itself. The two can match only by content.
    const auto seriesRecord = [&](const itemstest::SeriesPtr& of) {
        CThumbnailPaletteWnd::RecordPtr record(
            new CThumbGridInfo(study, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
        record->SetSeries(of);
        return record;
    };
    const CThumbnailPaletteWnd::RecordPtr keyObjectRecord(
        new CThumbGridInfo(study, CThumbGridInfo::kKeyObjectGrid, CThumbGridInfo::kNoSubKind));
    keyObjectRecord->SetKeyObjectSelection(selection);
    // Each block's strip holds the series tab of `series`; the second block has it selected, the
    // others a tab of their own added after it.
    std::vector<CThmbStudyInfo*> blocks;
    // The order fixes what each block stands for below: the first has the key-object tab selected,
    // the second, with a null entry, the shared series tab, and the third the other series' tab.
    for (const CThumbnailPaletteWnd::RecordPtr& own :
         {keyObjectRecord, CThumbnailPaletteWnd::RecordPtr(), seriesRecord(otherSeries)}) {
        CThmbStudyInfo* block = AddBlock(study, static_cast<int>(blocks.size()) * 100, 100);
        CThumbnailsTabCtrl& strip = block->m_tabs;
        int selected = strip.AddGrid(seriesRecord(series));
        ASSERT_GE(selected, 0);
        if (own != nullptr) {
            selected = strip.AddGrid(own);
            ASSERT_GE(selected, 0);
        }
        // The tab control sends its parent no TCN_SELCHANGE for this message, so the selection is
        // set without the palette being told of a click.
        strip.SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(selected));
        strip.MoveWindow(0, static_cast<int>(blocks.size()) * 100, 200, 23, FALSE);
        strip.ShowWindow(SW_SHOW);
        blocks.push_back(block);
    }
    ShowInPane(view);
    const auto showKeyObjects = [&] { ShowKeyObjects(selection); };
    // The cases depend on their order, as each starts from the record the one before it left. The
    // second goes from the series to the key objects and so repaints the first two strips; the
    // third goes on to the other series and repaints the first and the last.
    const struct {
        const char* change;
        std::function<void()> show;
        bool keyObjectStrip, seriesStrip, otherStrip;
    } cases[] = {
        {"to the series", [&] { segment.Fill(series); }, false, true, false},
        {"from the series to a key-object segment", showKeyObjects, true, true, false},
        {"from a key-object segment to another series", [&] { segment.Fill(otherSeries); }, true, false, true},
        {"from that series to a key-object segment", showKeyObjects, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Changes only the segment's content. The pane keeps pointing at the same segment, so the
        // palette sees the change when it looks again below.
        c.show();
        qvtest::DrainQueue();
        for (CThmbStudyInfo* block : blocks)
            ::ValidateRect(block->m_tabs.m_hWnd, nullptr);
        palette->OnUpdateDisplayedSeries();
        // Tells whether a repaint is pending, not whether one has run: the strip keeps its update
        // region until it is painted or validated.
        const auto repainted = [](CThmbStudyInfo* block) {
            RECT update{};
            return ::GetUpdateRect(block->m_tabs.m_hWnd, &update, FALSE) != FALSE;
        };
        EXPECT_EQ(repainted(blocks[0]), c.keyObjectStrip) << "the key-object tab selected";
        EXPECT_EQ(repainted(blocks[1]), c.seriesStrip) << "the series tab selected";
        EXPECT_EQ(repainted(blocks[2]), c.otherStrip) << "the other series' tab selected";
    }
}
}
}
