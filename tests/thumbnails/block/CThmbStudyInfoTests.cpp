/*
 * Drives single study blocks on a bare palette window, without the palette's own synchronisation,
 * and checks what they show, which events they follow and how they are torn down. Blocks come from
 * CreateBlock and are held by a pointer whose deleter closes the grids before the block, so each
 * must end before the fixture destroys the palette and tooltip windows. Study events are raised
 * directly on the study, and their effect is read from the block's pending series and its
 * stale-counts mark. Display settings must be stored before a block is made, because it reads them
 * while being made.
 */
#include "thumbnails/model/CThmbStudyInfo.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "core/events/domain.h"
#include "core/dicomtext/DicomDateTime.h"
#include "dicom/STUDY.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/threads/Synchronization.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/neighbours/Signatures.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/app/ReceiverMapTable.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/thumbnails/StudyBlockPtr.h"
#include "tests/workspace/ThreadFrame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <thread>
#include <vector>

namespace {

// The block's settings are stored under a profile of these tests' own.
class BlockTestsProfile final : public Profile::IApplication {
public:
    std::wstring GetProfileName() const override { return L"Quenry Vada\\Study Block Tests"; }
    bool IsPreReleaseBuild() const override { return false; }
};

// The two display settings a new block reads, stored for one scope and gone again after it.
class DisplaySettings {
public:
    // An empty optional removes the entry instead of writing a value, so the block then falls back
    // on its default.
    DisplaySettings(std::optional<int> mode, std::optional<int> singleMode)
    {
        // Static because the registration keeps a pointer to it, which must outlive this scope.
        static BlockTestsProfile profile;
        Profile::RegisterApp(&profile);
        Put(L"ThumbnailsMode", mode);
        Put(L"ThumbnailsSingleMode", singleMode);
        // Settings are cached, so without this the block could still get the values from before
        // the writes.
        Settings::ResetCache();
    }
    // Removes both entries whether or not they were written, then drops the cache, so the next
    // scope does not start from these values.
    ~DisplaySettings()
    {
        Profile::DeleteValue(L"Settings", L"ThumbnailsMode");
        Profile::DeleteValue(L"Settings", L"ThumbnailsSingleMode");
        Settings::ResetCache();
    }
    DisplaySettings(const DisplaySettings&) = delete;
    DisplaySettings& operator=(const DisplaySettings&) = delete;

private:
    static void Put(const wchar_t* entry, std::optional<int> value)
    {
        if (value)
            EXPECT_TRUE(Profile::WriteInt(L"Settings", entry, *value));
        else
            Profile::DeleteValue(L"Settings", entry);
    }
};

using thumbnailstest::BlockPtr;
using thumbnailstest::FilterSignature;

// A linked distance of the store that only belongs to its study, stored on planes or not;
// nothing asks it to draw here.
utility::intrusive_ptr<CMeasurement> StudyMeasurement(utility::intrusive_ptr<Study_C> owner, bool onPlanes)
{
    // HasAnnotations counts a measurement only while it is linked, so it starts linked; a test
    // switches the state to see the count follow. The storage mode decides whether the print
    // composer's palette leaves it out.
    const utility::intrusive_ptr<CMeasurement> measurement(
        new grouptest::GroupOwner(frames::DISTANCE, std::move(owner)));
    measurement->SetLinkState(kMeasurementLinked);
    measurement->SetStorageMode(onPlanes ? kStoredOnPlanes : 0);
    return measurement;
}

using workspacetest::KindFrame;

// A time of day in the study records' unit, 1/10000 s.
constexpr std::int32_t TimeOfDay(int hour, int minute, int second)
{
    // 07:05:09 is (7 * 60 + 5) * 60 + 9 = 25,509 seconds, so 255,090,000. The last second of a day
    // gives 863,990,000, which still fits into 32 bits.
    return ((hour * 60 + minute) * 60 + second) * 10000;
}

// A date or time of -1 means there is none. Every study made here has the same UID and patient, so
// two of them differ only as objects.
utility::intrusive_ptr<Study_C> MakeStudy(std::int32_t date, std::int32_t time)
{
    STUDY record;
    record.studyInstanceUID = "1.2.826.0.1.3680043.10.543.77.1";
    record.patientName = "Doe^Jane";
    record.patientID = "P1";
    record.studyDate = date;
    record.studyTime = time;
    return Study_C::Create(record, false);
}

// A palette window as the blocks see it (a plain window with the palette's fields) with its
// tooltip control, on the headless screen.
class StudyBlock : public ::testing::Test {
protected:
    // The palette window comes first because the tooltip control is created as its child. The
    // palette only points to the fixture's tooltip and does not own it.
    void SetUp() override
    {
        ASSERT_TRUE(palette.CreateEx(0, nullptr, L"palette", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr));
        ASSERT_TRUE(tooltip.Create(&palette, TTS_ALWAYSTIP | TTS_NOPREFIX));
        palette.m_tooltipCtrl = &tooltip;
    }
    // Runs after the test body, when its local blocks are already gone. The tooltip goes before
    // its parent, and the checks cover a SetUp that failed half way.
    void TearDown() override
    {
        if (::IsWindow(tooltip.m_hWnd) != FALSE)
            tooltip.DestroyWindow();
        if (::IsWindow(palette.m_hWnd) != FALSE)
            palette.DestroyWindow();
    }

    // A null study is allowed and gives a block with only its fixed grids. The block keeps using
    // the fixture's palette and tooltip, so it must not outlive the test body.
    BlockPtr MakeBlock(utility::intrusive_ptr<Study_C> study)
    {
        return BlockPtr(CThmbStudyInfo::CreateBlock(std::move(study), &palette, &tooltip));
    }

    // Declared before the windows, so it is made before them and released after them.
    std::shared_ptr<platform::DisplayHeadless> display = qvtest::UseHeadlessScreen();
    CThumbnailPaletteWnd palette;
    CToolTipCtrl tooltip;
};

TEST_F(StudyBlock, HeaderDateTextIsTheShortDateAndTheTimeOnlyWhenTheDateIsWhole)
{
    const int march5 = DicomDateTime::DateToJulian(2024, 3, 5);
    wchar_t shortDate[50] = {};
    // %x depends on the locale, so the expected text is formatted at run time instead of being
    // written out.
    const std::size_t length = DicomDateTime::FormatDateW(march5, L"%x", std::size(shortDate), shortDate);
    ASSERT_GT(length, 0u);
    const std::wstring date(shortDate, length);

    struct Case {
        const char* what;
        std::int32_t date;
        std::int32_t time;
        std::wstring expected;
    };
    // The time is appended only to a date: 07:05:09 with no date leaves the header text empty
    // rather than showing a lone time.
    const Case cases[] = {
        {"date without time", march5, -1, date},
        {"date and time", march5, TimeOfDay(7, 5, 9), date + L" 07:05:09"},
        {"time without a date", -1, TimeOfDay(7, 5, 9), L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto study = MakeStudy(c.date, c.time);
        const BlockPtr block = MakeBlock(study);
        EXPECT_EQ(block->m_studyDateTime, c.expected);
        EXPECT_EQ(block->m_studyName, study->GetPatientName());
    }
}

TEST_F(StudyBlock, IsAHiddenChildOfThePaletteWithTheAnnotationsGridBeforeTheAllImagesGrid)
{
    const BlockPtr block = MakeBlock(MakeStudy(-1, -1));
    ASSERT_TRUE(::IsWindow(block->m_hWnd));
    EXPECT_EQ(::GetParent(block->m_hWnd), palette.m_hWnd);
    // The exact style also shows that the block starts hidden: WS_VISIBLE (0x10000000) is not
    // among its bits.
    EXPECT_EQ(block->GetStyle(), DWORD{0x46000000});
    EXPECT_EQ(block->GetDlgCtrlID(), 111);

    ASSERT_EQ(block->m_grids.size(), 2u);
    // Compared index by index, because the order of the fixed grids counts and not just their
    // presence.
    const std::int32_t kinds[] = {CThumbGridInfo::kAnnotationsGrid, CThumbGridInfo::kAllImagesGrid};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& record = block->m_grids[i]->GetGridInfo();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->GetKind(), kinds[i]);
        EXPECT_EQ(record->GetSubKind(), CThumbGridInfo::kNoSubKind);
    }
    // A block without a study keeps its fixed grids and empty texts.
    const BlockPtr empty = MakeBlock(nullptr);
    EXPECT_EQ(empty->m_grids.size(), 2u);
    EXPECT_TRUE(empty->m_studyName.empty());
    EXPECT_TRUE(empty->m_studyDateTime.empty());
    EXPECT_FALSE(empty->HasAnnotations());
}

// The strip is made hidden with the block, and the study's events are followed from then on; a
// palette without a window gets neither.
TEST_F(StudyBlock, MakesItsTabStripAndSubscribesOnlyOnAPaletteWindow)
{
    const auto study = MakeStudy(-1, -1);
    const auto series = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
    const BlockPtr block = MakeBlock(study);
    const HWND strip = block->m_tabs.GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(strip));
    EXPECT_EQ(::GetParent(strip), palette.m_hWnd);
    EXPECT_EQ(block->m_tabs.GetDlgCtrlID(), 110);
    EXPECT_EQ(block->m_tabs.GetStyle(), DWORD{0x4601C080});
    RECT rect{1, 1, 1, 1};
    block->m_tabs.GetWindowRect(&rect);
    EXPECT_EQ(rect.right - rect.left, 0);
    EXPECT_EQ(rect.bottom - rect.top, 0);
    study->VirtualSeriesUpdated.Emit(series);
    // The emitted series landing in the pending set is how the subscription is seen from outside.
    // It is emptied before the second emission, so that one counts afresh.
    EXPECT_EQ(block->m_updatedVirtualSeries.size(), 1u);
    // Asking again keeps the one window and the one subscription per event.
    EXPECT_TRUE(block->CreateTabControl());
    EXPECT_EQ(block->m_tabs.GetSafeHwnd(), strip);
    block->m_updatedVirtualSeries.clear();
    study->VirtualSeriesUpdated.Emit(series);
    EXPECT_EQ(block->m_updatedVirtualSeries.size(), 1u);

    // This palette object has no window, so a strip cannot be created under it, and its block does
    // not subscribe either.
    CThumbnailPaletteWnd unmade;
    const BlockPtr orphan(CThmbStudyInfo::CreateBlock(study, &unmade, nullptr));
    EXPECT_FALSE(orphan->CreateTabControl());
    EXPECT_FALSE(::IsWindow(orphan->m_tabs.GetSafeHwnd()));
    // Both blocks belong to the same study, so one emission tells them apart: the subscribed block
    // is marked and the orphan is not.
    study->VirtualImageReplaced.Emit();
    EXPECT_FALSE(orphan->m_countsChanged);
    EXPECT_TRUE(block->m_countsChanged);
}

TEST_F(StudyBlock, EffectiveDisplayModeFollowsTheSingleModeRuleAndTheSignatureFilter)
{
    struct Case {
        const char* what;
        std::optional<int> mode;
        std::optional<int> singleMode;
        // Unset: the block keeps the flags it was made with.
        std::optional<bool> singleImage;
        std::optional<bool> singleSeries;
        bool signature;
        std::int32_t expected;
    };
    // Single mode turns only the tabbed mode: 0 becomes 1 when the study has a single image or a
    // single series. Mode 2 stays 2 even with both flags set. A signature filter goes before all
    // of this and gives 3 whatever is stored.
    const Case cases[] = {
        {"new block, defaults: single image shows separated", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         false, 1},
        {"new block, single mode off", 0, 0, std::nullopt, std::nullopt, false, 0},
        {"tabbed with several images and grids", 0, 1, false, false, false, 0},
        {"tabbed with a single series", 0, 1, false, true, false, 1},
        {"all is never replaced", 2, 1, true, true, false, 2},
        {"separated stays", 1, 0, false, false, false, 1},
        {"signature filter over tabbed", 0, 1, true, true, true, 3},
        {"signature filter over all", 2, 0, false, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DisplaySettings settings(c.mode, c.singleMode);
        // Made after the settings are stored and inside their scope, since a new block takes its
        // modes from them.
        const BlockPtr block = MakeBlock(MakeStudy(-1, -1));
        // A new block starts as if its study held a single image.
        if (c.singleImage)
            block->m_singleImageSeries = *c.singleImage;
        else
            EXPECT_TRUE(block->m_singleImageSeries);
        if (c.singleSeries)
            block->m_singleSeries = *c.singleSeries;
        else
            EXPECT_FALSE(block->m_singleSeries);
        if (c.signature)
            block->m_signatureFilter = utility::intrusive_ptr<sig::Signature>(new FilterSignature);
        EXPECT_EQ(block->GetSeriesDisplayMode(), c.expected);
        if (c.signature) {
            EXPECT_FALSE(block->HasAnnotations());
        }
    }
}

TEST_F(StudyBlock, AccessibleChildrenAreTheTabStripThenTheShownGrids)
{
    // Single mode is off because a new block starts as if its study held a single image, and with
    // the mode on that would turn tabbed into separated and take the strip out of the children.
    DisplaySettings settings(0, 0);
    const auto study = MakeStudy(-1, -1);
    const BlockPtr block = MakeBlock(study);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(
            block->UpdateSeriesGrid(odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()))));
    std::vector<CAccessibleChild*> seriesGrids;
    for (const auto& grid : block->m_grids) {
        // Only the grids made for the two series are collected; the annotations and all-images
        // grids are in the same list but not among the children expected below.
        if (grid->GetGridInfo()->GetKind() == CThumbGridInfo::kSeriesGrid)
            seriesGrids.push_back(static_cast<CAccessibleChildWnd*>(grid.get()));
    }
    ASSERT_EQ(seriesGrids.size(), 2u);
    // The cast goes through the same base as for the grids, so that the pointers can be compared
    // with what GetAccessibleChild returns.
    CAccessibleChild* const strip = static_cast<CAccessibleChildWnd*>(&block->m_tabs);

    struct Case {
        const char* what;
        std::int32_t mode;
        bool signature;
        std::int32_t shown;
        int count;
        std::vector<CAccessibleChild*> children; // from index 0, then one index beyond
    };
    // The strip counts as a child in tabbed and signature mode and always comes first: 1 strip + 2
    // grids = 3 children. In signature mode the series grids are not shown, so 0 grids leave 1
    // child.
    const Case cases[] = {
        {"tabbed: the strip, then the series grids", 0, false, 2, 3, {strip, seriesGrids[0], seriesGrids[1], nullptr}},
        {"separated: the series grids alone", 1, false, 2, 2, {seriesGrids[0], seriesGrids[1], nullptr}},
        {"all", 2, false, 2, 2, {seriesGrids[0], seriesGrids[1], nullptr}},
        {"signature mode without signature grids: the strip only", 0, true, 0, 1, {strip, nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode is set on the block itself, so one block with the same two grids serves all the
        // cases.
        block->m_seriesDisplayMode = c.mode;
        block->m_signatureFilter = c.signature ? utility::intrusive_ptr<sig::Signature>(new FilterSignature) : nullptr;
        EXPECT_EQ(block->CountShownGrids(), c.shown);
        EXPECT_EQ(block->GetAccessibleChildCount(), c.count);
        EXPECT_EQ(block->GetAccessibleChild(-1), nullptr);
        // Each list ends with a null for the index just past the last child; like -1 above, it
        // must give null.
        for (std::size_t i = 0; i < c.children.size(); ++i)
            EXPECT_EQ(block->GetAccessibleChild(static_cast<int>(i)), c.children[i]) << "child " << i;
    }
}

TEST_F(StudyBlock, AnnotationsAreTheStudysLinkedMeasurementsThoseOnPlanesIncludedOutsideThePrintComposer)
{
    managertest::RegisteredMeasurements registered;
    ASSERT_NE(registered.manager, nullptr);
    const auto study = MakeStudy(-1, -1);
    // Has the same UID as the first study, so its block staying without annotations shows that
    // measurements are matched by the study object.
    const auto other = MakeStudy(-1, -1);
    const BlockPtr block = MakeBlock(study);
    const BlockPtr otherBlock = MakeBlock(other);
    EXPECT_FALSE(block->HasAnnotations());

    const utility::intrusive_ptr<CMeasurement> onPlanes = StudyMeasurement(study, true);
    registered.manager->AddMeasurement(onPlanes);
    EXPECT_TRUE(block->HasAnnotations()) << "a palette outside the print composer counts plane measurements";
    EXPECT_FALSE(otherBlock->HasAnnotations());
    onPlanes->SetLinkState(kMeasurementNotLinked);
    EXPECT_FALSE(block->HasAnnotations());
    onPlanes->SetLinkState(kMeasurementLinked);
    block->m_signatureFilter = utility::intrusive_ptr<sig::Signature>(new FilterSignature);
    EXPECT_FALSE(block->HasAnnotations()) << "signature mode shows no annotations";
    block->m_signatureFilter = nullptr;

    // The print composer's palette leaves measurements on planes out, and counts the others.
    KindFrame mainFrame(frames::kMainFrameKind);
    // The same measurement on planes is asked about under both frames. Only the print composer's
    // kind leaves it out, so the result changes with the frame alone.
    KindFrame printComposer(frames::kDicomPrintFrameKind);
    palette.m_frame = &mainFrame;
    EXPECT_TRUE(block->HasAnnotations());
    palette.m_frame = &printComposer;
    EXPECT_FALSE(block->HasAnnotations());
    // Not stored on planes, so it counts even in the print composer.
    registered.manager->AddMeasurement(StudyMeasurement(study, false));
    EXPECT_TRUE(block->HasAnnotations());
    // The frames are locals declared after the blocks and so are destroyed before them; the
    // palette must not keep pointing to one while the blocks are torn down.
    palette.m_frame = nullptr;
    registered.manager->RemoveAllMeasurements(Measurement::Matches::All);
}

TEST_F(StudyBlock, EachToolTakesTheNextIdentifierAndAMaskHidesOnlyItsZones)
{
    const BlockPtr block = MakeBlock(MakeStudy(-1, -1));
    CThmbStudyInfo::CToolTipInfo& tip = block->m_toolTip;
    const RECT header{0, 0, 100, 20};
    tip.Show(1, header, [] { return std::wstring(L"study"); });
    EXPECT_EQ(tip.m_toolId, 1000001u);
    EXPECT_EQ(tooltip.GetToolCount(), 1);

    // The same zone and rectangle still make a new tool: the old one is removed and the next
    // identifier is taken, so the tooltip control holds one tool at a time.
    tip.Show(1, header, [] { return std::wstring(L"study again"); });
    EXPECT_EQ(tip.m_toolId, 1000002u);
    EXPECT_EQ(tooltip.GetToolCount(), 1) << "the earlier tool was removed";
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    EXPECT_TRUE(tooltip.GetToolInfo(info, &palette, 1000002));
    // The control stores no text, only the mark that it asks for one when it is about to show, so
    // the text provider has to stay for as long as the tool does.
    EXPECT_EQ(info.lpszText, LPSTR_TEXTCALLBACK);
    EXPECT_EQ(info.rect.right, 100);

    struct Case {
        std::int32_t zone;
        std::int32_t mask;
        bool kept;
    };
    // A tool goes when its zone shares a bit with the mask. 51 is 32 + 16 + 2 + 1, so it takes
    // zone 1 and leaves zone 4; 12 is 8 + 4, so it takes zone 8 and leaves zone 1. A mask of 0 is
    // the exception that takes everything.
    const Case cases[] = {
        {1, 12, true},                                 // the grid strips leave a study-header tool
        {1, 51, false},                                // the header zones take it
        {8, 12, false}, {4, 51, true}, {32, 0, false}, // 0 takes any zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zone << " mask " << c.mask);
        // A tool kept by the case before is replaced here, so the count is 1 at most and does not
        // add up over the cases.
        tip.Show(c.zone, header, [] { return std::wstring(L"text"); });
        tip.Hide(c.mask);
        EXPECT_EQ(tip.m_toolId != 0, c.kept);
        EXPECT_EQ(tooltip.GetToolCount(), c.kept ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(tip.m_textProvider), c.kept);
    }
    tip.Hide(0);
    EXPECT_EQ(tip.m_zone, 0);
    // Two calls before the table and five in it make seven, hence 1000007; hiding does not give an
    // identifier back.
    EXPECT_EQ(tip.m_lastId, 1000007u) << "identifiers are never handed out twice";
}

TEST_F(StudyBlock, TwoUpdatesOfOneSeriesLeaveOneEntryAndTheCountEventsMarkTheCounts)
{
    const auto study = MakeStudy(-1, -1);
    const BlockPtr block = MakeBlock(study);
    const auto first = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
    const auto second = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
    study->VirtualSeriesUpdated.Emit(first);
    study->VirtualSeriesUpdated.Emit(first);
    EXPECT_EQ(block->m_updatedVirtualSeries.size(), 1u);
    study->VirtualSeriesUpdated.Emit(second);
    EXPECT_EQ(block->m_updatedVirtualSeries.size(), 2u);

    EXPECT_FALSE(block->m_countsChanged);
    study->VirtualImageReplaced.Emit();
    // Reads the mark and clears it in one step, so the next event has to set it again by itself.
    EXPECT_TRUE(block->m_countsChanged.exchange(false));
    study->NewImageAdded.Emit(utility::intrusive_ptr<Slice_C>());
    EXPECT_TRUE(block->m_countsChanged.exchange(false));

    // Subscribing again replaces the subscriptions instead of adding to them.
    block->SubscribeStudyEvents();
    block->m_updatedVirtualSeries.clear();
    study->VirtualSeriesUpdated.Emit(first);
    EXPECT_EQ(block->m_updatedVirtualSeries.size(), 1u);
}

TEST_F(StudyBlock, NewImageRaisedOnAnotherThreadMarksTheCountsOnTheBlocksThread)
{
    const auto study = MakeStudy(-1, -1);
    const BlockPtr block = MakeBlock(study);
    // The raiser queues the handler's call for this thread and signals this thread's wait event;
    // the call runs only when this thread serves its queue. A signal left from earlier calls is
    // taken first.
    const HANDLE queued = events::detail::domain::Current()->WaitEvent()->Handle();
    (void)WaitForSingleObject(queued, 0);
    std::atomic<bool> emitted{false};
    std::thread raiser([&] {
        study->NewImageAdded.Emit(utility::intrusive_ptr<Slice_C>());
        emitted = true;
    });
    // Wakes as soon as the call is queued. The ten seconds only bound a failing run, and the
    // result is judged after the join.
    const DWORD wait = WaitForSingleObject(queued, 10000);
    // Both flags are read before this thread serves its queue. Still false, they show that the
    // handler did not run on the raising thread and that Emit waits there until it has run here.
    const bool markedBeforeServed = block->m_countsChanged.load();
    const bool emittedBeforeServed = emitted.load();
    const bool served = qvtest::PumpUntil([&] { return emitted.load(); });
    // Joined before the first ASSERT: a failed ASSERT returns from the test, and destroying a
    // thread that is still joinable ends the whole process.
    raiser.join();
    ASSERT_EQ(wait, WAIT_OBJECT_0) << "the handler's call was queued for the block's thread";
    EXPECT_FALSE(markedBeforeServed);
    EXPECT_FALSE(emittedBeforeServed);
    ASSERT_TRUE(served);
    EXPECT_TRUE(block->m_countsChanged);
}

TEST_F(StudyBlock, DestroyGridsEndsTheSubscriptionsOnceAndTheBlockThenGoesQuietly)
{
    const auto study = MakeStudy(-1, -1);
    BlockPtr block = MakeBlock(study);
    const auto series = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
    const HWND strip = block->m_tabs.GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(strip));
    // Gives DestroyGrids a shown tool to take away; without it the count of 0 below would hold
    // from the start.
    block->m_toolTip.Show(1, RECT{0, 0, 10, 10}, [] { return std::wstring(L"study"); });
    // The copy holds the grids after the block has dropped its own list, so that their closing can
    // still be checked.
    const CThmbStudyInfo::GridList grids = block->m_grids;

    block->DestroyGrids();
    EXPECT_TRUE(block->m_grids.empty());
    EXPECT_FALSE(::IsWindow(strip));
    for (const auto& grid : grids)
        EXPECT_FALSE(grid->GetGridInfo()) << "each grid was closed";
    EXPECT_EQ(tooltip.GetToolCount(), 0);
    study->VirtualSeriesUpdated.Emit(series);
    study->VirtualImageReplaced.Emit();
    EXPECT_TRUE(block->m_updatedVirtualSeries.empty());
    EXPECT_FALSE(block->m_countsChanged);

    // Has to be repeatable, because the deleter calls it once more when the block is released.
    block->DestroyGrids();
    EXPECT_EQ(tooltip.GetToolCount(), 0);
    // The handle is read first, since the block cannot be asked for it after the reset.
    const HWND window = block->m_hWnd;
    block.reset();
    EXPECT_FALSE(::IsWindow(window));
    // Nothing of the block is reached any more (the sanitizer would tell).
    study->VirtualSeriesUpdated.Emit(series);
    study->NewImageAdded.Emit(utility::intrusive_ptr<Slice_C>());
}

TEST_F(StudyBlock, ListensToTheApplicationLookOnly)
{
    const BlockPtr block = MakeBlock(MakeStudy(-1, -1));
    qvtest::ExpectOwnNotificationCodes("CThmbStudyInfo", block->GetNotificationMap());
    // Registered by CreateBlock: the look change drops the header icon.
    const std::uint16_t maskBits[2] = {0, 0xFFFF};
    // A monochrome icon takes both masks from one bitmap of double height, the AND mask above the
    // XOR mask, so a 1 by 1 icon needs 1 by 2 pixels.
    const HBITMAP mask = ::CreateBitmap(1, 2, 1, 1, maskBits);
    ICONINFO info{TRUE, 0, 0, mask, nullptr};
    // The icon gets its own copy of the mask, which can therefore be deleted right after. The icon
    // itself passes to the block.
    block->m_headerIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(mask);
    ASSERT_NE(block->m_headerIcon, nullptr);
    // The icon is checked right after the call, so the block has to handle the code before Send
    // returns.
    NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged);
    EXPECT_EQ(block->m_headerIcon, nullptr);
}

TEST_F(StudyBlock, HeaderFontsAreTheGlobalOnesTurnedOnlyInAVerticalPalette)
{
    const BlockPtr block = MakeBlock(MakeStudy(-1, -1));
    CGlobalData& global = GetGlobalData();
    CFont* normal = nullptr;
    CFont* bold = nullptr;
    palette.m_vertical = false;
    block->GetHeaderFonts(normal, bold);
    EXPECT_EQ(normal, &global.fontRegular);
    EXPECT_EQ(bold, &global.fontBold);

    // The palette's direction is read at each call, so the same block changes from the global
    // fonts to its own turned ones without being made again.
    palette.m_vertical = true;
    block->GetHeaderFonts(normal, bold);
    ASSERT_EQ(normal, &block->m_fontVertical);
    ASSERT_EQ(bold, &block->m_fontVerticalBold);
    const std::pair<CFont*, CFont*> pairs[] = {{normal, &global.fontRegular}, {bold, &global.fontBold}};
    for (const auto& [turned, original] : pairs) {
        LOGFONTW made{};
        LOGFONTW source{};
        ASSERT_NE(turned->GetLogFont(&made), 0);
        ASSERT_NE(original->GetLogFont(&source), 0);
        // Both angles are in tenths of a degree: 90 degrees for the line and 270 for the
        // characters. Height, weight and face must stay those of the global font.
        EXPECT_EQ(made.lfEscapement, 900);
        EXPECT_EQ(made.lfOrientation, 2700);
        EXPECT_EQ(made.lfHeight, source.lfHeight);
        EXPECT_EQ(made.lfWeight, source.lfWeight);
        EXPECT_EQ(std::u16string(made.lfFaceName), std::u16string(source.lfFaceName));
    }
    // An unchanged global font is not made again.
    const HGDIOBJ first = block->m_fontVertical.GetSafeHandle();
    // The returned pointers would be the same even if the fonts were made anew, so the GDI handle
    // is compared instead.
    block->GetHeaderFonts(normal, bold);
    EXPECT_EQ(block->m_fontVertical.GetSafeHandle(), first);
}

}
