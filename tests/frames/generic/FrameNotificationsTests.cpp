// The frames' notification handlers over fake views, delivered through the notification manager:
// the generic map's codes and handlers, and the main frame's Delete key with its questions.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/HasFailedObject.h"
#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "settings/SettingsCache.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/ui/dialogs/StoredSetting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace framenotifications_tests {

using namespace viewfakes;

// Walks the entries up to the one with a null handler, which ends the table. Codes of the base map
// are not included.
std::vector<std::uint32_t> CodesOf(const NotificationMap& map)
{
    std::vector<std::uint32_t> codes;
    for (const NotificationMapEntry* entry = map.entries; entry->handler != nullptr; ++entry)
        codes.push_back(entry->code);
    return codes;
}

TEST(FrameNotificationMap, TheGenericMapListsItsCodesInOrderAndTheMainFrameChainsToIt)
{
    FakeServices fakes;
    ViewTestFrame frame;
    const NotificationMap& generic = frame.GetNotificationMap();
    // The vectors are compared element by element, so a reordered map fails as well as one with a
    // missing or extra code.
    EXPECT_EQ(CodesOf(generic), (std::vector<std::uint32_t>{69, 70, 68, 114, 126, 112, 129, 134, 135}));
    EXPECT_EQ(generic.base, &CNotificationTarget::RootNotificationMap());
    CMainFrame main;
    ASSERT_NE(main.GetNotificationMap().base, nullptr);
    EXPECT_EQ(main.GetNotificationMap().base, &CGenericFrameWnd::GenericNotificationMap());
}

// One pane of four views registered with the notification manager: two image views of series
// A, one image view of series B and one 3D view; a second pane with one image view of A.
class FrameNotifications : public ::testing::Test {
protected:
    FrameNotifications()
    {
        // The area and its panes are in place before the frame is constructed. That is why the
        // frame is optional: a plain member would be built before this body runs.
        area.panes = {&left, &right};
        TheWorld().areas = {&area};
        frame.emplace();
        a = odm::SeriesBase_C::Create(nullptr);
        b = odm::SeriesBase_C::Create(nullptr);
        // The views are named in table order: a1 is view1, b1 view2, volume view3 and a2 view4.
        // All four share one segment, so its counter adds up the marks of all cells.
        const struct {
            View* view;
            FakePane* pane;
            const SeriesPtr* series;
            bool image;
        } layout[] = {
            {&a1, &left, &a, true}, {&b1, &left, &b, true}, {&volume, &left, &a, false}, {&a2, &right, &a, true}};
        int index = 0;
        for (const auto& place : layout) {
            place.view->name = "view" + std::to_string(++index);
            place.view->frame = &*frame;
            place.view->pane = place.pane;
            place.view->segment = &segment;
            place.view->imageView = place.image;
            place.pane->views.push_back(viewfakes::As<IFrameView>(place.view));
            Show(*place.view, *place.series);
        }
        // Registered last, when the views are complete, since the frame can be sent notifications
        // from here on.
        NotificationManagerHolder::Get().Register(*frame);
    }
    // Runs before any member is destroyed, so the manager lets go of the frame while it still
    // exists.
    ~FrameNotifications() override { NotificationManagerHolder::Get().Unregister(*frame); }

    static INT_PTR Send(NotificationCode code, UINT_PTR first = 0, UINT_PTR second = 0)
    {
        return NotificationManagerHolder::Get().Send(code, first, second);
    }
    // A notification carries the series as a bare integer, so the pointer is first converted to
    // odm::Series. A base class may lie at another address than the whole object, and the integer
    // keeps no type to correct that later.
    static UINT_PTR Argument(const SeriesPtr& series)
    {
        return reinterpret_cast<UINT_PTR>(static_cast<odm::Series*>(series.get()));
    }

    // Members are destroyed in reverse order, so the frame at the end goes first, while its views,
    // panes and the fakes still exist.
    FakeServices fakes;
    FakeWorkingArea area;
    FakePane left, right;
    Segment segment;
    View a1, b1, volume, a2;
    SeriesPtr a, b;
    std::optional<ViewTestFrame> frame;
};

// The 3D view shows series A, yet it is repainted for series B too: only image views are compared
// with the notified series. Stale marks are wider still; for series B two views repaint but all
// four cells are marked.
TEST_F(FrameNotifications, ARepaintForASeriesSkipsOnlyTheImageViewsOfOtherSeries)
{
    struct Case {
        const char* what;
        const SeriesPtr* series;
        std::vector<int> invalidations; // a1, b1, volume, a2
    };
    const Case cases[] = {
        {"series A", &a, {1, 0, 1, 1}},
        {"series B", &b, {0, 1, 1, 0}},
        {"no series: every view", nullptr, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The views live through all cases, so their counters are cleared for each one.
        for (View* view : {&a1, &b1, &volume, &a2})
            view->invalidations = 0;
        segment.staleMarks = 0;
        Send(NotificationCode::MeasurementsChanged, c.series != nullptr ? Argument(*c.series) : 0);
        EXPECT_EQ((std::vector<int>{a1.invalidations, b1.invalidations, volume.invalidations, a2.invalidations}),
                  c.invalidations);
        EXPECT_EQ(segment.staleMarks, 4) << "every cell's segment, repainted or not";
    }
}

TEST_F(FrameNotifications, RegistrationsAndSplitsGoToTheSegmentManagerWhenThereIsOne)
{
    ASSERT_NE(frame->GetSegmentManager(), nullptr);
    // Both codes end in the same call of the segment manager, which records true for the first and
    // false for the second.
    Send(NotificationCode::CorrelationsChanged, 1);
    Send(NotificationCode::CorrelationEditEnded, 0);
    EXPECT_EQ(TheWorld().segmentManager.correlationChanges, (std::vector<bool>{true, false}));
    Send(NotificationCode::SeriesChanged, Argument(b));
    // The raw pointer sent has to come back as an owning pointer to the same series.
    EXPECT_EQ(TheWorld().segmentManager.selectionsReapplied, (std::vector<SeriesPtr>{b}));
}

// A frame that records what its series-changed slot was given.
class SeriesChangeFrame final : public CGenericFrameWnd {
public:
    SeriesChangeFrame() : CGenericFrameWnd(0, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    // Only records; the base handler is not called, so the test sees the arguments and none of the
    // generic frame's reaction.
    void OnSeriesChanged(const SeriesPtr& series, int changeKind) override { changes.emplace_back(series, changeKind); }
    std::vector<std::pair<SeriesPtr, int>> changes;
};

TEST(FrameSeriesChanges, TheNotifiedSeriesAndKindReachTheSlot)
{
    FakeServices fakes;
    SeriesChangeFrame frame;
    NotificationManagerHolder::Get().Register(frame);
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    // The study model sends its series type, not the series object's own.
    const auto* sent = static_cast<odm::Series*>(series.get());
    NotificationManagerHolder::Get().Send(NotificationCode::ObjectDisplayChanged, reinterpret_cast<UINT_PTR>(sent), 3);
    NotificationManagerHolder::Get().Send(NotificationCode::ObjectDisplayChanged, 0, 0);
    // Unregistered before the first ASSERT, which leaves the test on failure; the manager would
    // otherwise keep a pointer to a destroyed local frame.
    NotificationManagerHolder::Get().Unregister(frame);
    ASSERT_EQ(frame.changes.size(), 2u);
    EXPECT_EQ(frame.changes[0].first, series);
    EXPECT_EQ(frame.changes[0].second, 3);
    // A zero argument arrives as a null series and is still delivered, not dropped.
    EXPECT_EQ(frame.changes[1].first, nullptr) << "every series";
}

// Three conditions must meet: one of the two measuring modes, the value ratio tool, and too few
// areas to start again. Each of the last three rows breaks just one of them.
TEST_F(FrameNotifications, AValueRatioWithoutTwoAreasEndsTheMeasuringModeOfTheActiveView)
{
    struct Case {
        const char* what;
        int mode;
        int tool;
        bool canStart;
        bool ends;
    };
    const Case cases[] = {
        {"measuring a value ratio, too few areas", 20, 16, false, true},
        {"the same during a drag", 21, 16, false, true},
        {"enough areas remain", 20, 16, true, false},
        {"another tool", 20, 3, false, false},
        {"not measuring", 8, 16, false, false},
    };
    // Makes a1 the active view, as it is the first one in the left pane.
    left.selected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is cleared for each case, so a true left by an earlier row cannot pass for a
        // new one.
        a1.measuringEnded = false;
        frame->SetFrameViewMode(c.mode);
        TheWorld().currentTool = c.tool;
        TheWorld().canStartValueRatio = c.canStart;
        Send(NotificationCode::MeasurementListChanged);
        EXPECT_EQ(a1.measuringEnded, c.ends);
    }
}

// A loaded image whose stored object failed, or did not.
class StatusObject final : public objectmodeltest::FakeDicomObject {
public:
    // The status is fixed at construction, so each case needs its own object.
    StatusObject(DcmDataset& data, LocalStudies::OnDemandLoadStatus status) : FakeDicomObject(data), m_status(status) {}
    LocalStudies::OnDemandLoadStatus GetOnDemandLoadStatus() override { return m_status; }

private:
    LocalStudies::OnDemandLoadStatus m_status;
};

TEST_F(FrameNotifications, AFailedObjectIsOnlyTheOneWhoseLoadFailed)
{
    using Status = LocalStudies::OnDemandLoadStatus;
    // Waiting matters here: an object that has not arrived yet must not be reported as failed.
    for (Status status : {Status::Loaded, Status::Waiting, Status::Failed}) {
        SCOPED_TRACE(static_cast<int>(status));
        DcmDataset data;
        data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.4");
        data.putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.10.543.111.1");
        a1.image =
            Slice_C::Create(utility::intrusive_ptr<LocalStudies::IDicomObject>(new StatusObject(data, status)), a);
        IFrameImageView* view = a1.AsFrameImageView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(frames::HasFailedObject(*view), status == Status::Failed);
    }
    // Without an image there is no object to ask, and the answer is false.
    a1.image = nullptr;
    EXPECT_FALSE(frames::HasFailedObject(*a1.AsFrameImageView())) << "no image";
}

// --- The main frame's Delete key ------------------------------------------------------------------

struct BoxLog {
    std::vector<std::pair<std::wstring, UINT>> shown; // text, style
    // What the box returns to its caller; a test sets it before pressing the key.
    int answer = IDYES;
    // Stays false when no box was shown, so it is checked only in cases that expect a question.
    bool heldWhileAsked = false;
};

// The message box replacement is a plain function without a context argument, so it shares its log
// with the tests through this static object. It outlives each test and has to be reset.
BoxLog& TheBoxLog()
{
    static BoxLog log;
    return log;
}

// The measurement the question is about, which must stay held while the box is open.
const Measurement*& TheAskedMeasurement()
{
    static const Measurement* measurement = nullptr;
    return measurement;
}

// Takes the place of the real message box: records text and style, notes whether the measurement
// is held at that moment, and answers at once without waiting for a user.
int RecordingBox(HWND, LPCWSTR text, LPCWSTR, UINT style, WORD)
{
    TheBoxLog().shown.emplace_back(text, style);
    if (TheAskedMeasurement() != nullptr)
        TheBoxLog().heldWhileAsked = TheAskedMeasurement()->holds > 0;
    return TheBoxLog().answer;
}

// Sets up a main frame with one active view and one selected measurement, both on image 7, and
// replaces the message box. Tests then change one of these conditions and press a key.
class DeleteKey : public ::testing::Test {
protected:
    DeleteKey()
    {
        area.panes = {&pane};
        TheWorld().areas = {&area};
        TheWorld().managerToken = 1;
        frame.emplace();
        view.name = "view";
        view.frame = &*frame;
        view.pane = &pane;
        view.imageNumber = 7;
        pane.views = viewfakes::Cells({&view});
        pane.selected = 0;
        TheWorld().selectedMeasurement = &measurement;
        // Equal to the view's image number, which is what makes the selection belong to the active
        // view.
        TheWorld().selectedImage = 7;
        TheAskedMeasurement() = &measurement;
        TheBoxLog() = BoxLog{};
        // The replacement is global, so the destructor removes it; it also clears the asked
        // measurement, which points into this fixture.
        platform::RegisterMessageBoxReplacement(&RecordingBox);
        NotificationManagerHolder::Get().Register(*frame);
    }
    ~DeleteKey() override
    {
        NotificationManagerHolder::Get().Unregister(*frame);
        platform::RemoveMessageBoxReplacement();
        TheAskedMeasurement() = nullptr;
    }

    // As the keyboard filter reports a key: its virtual-key code; 0 back means consumed.
    static INT_PTR Press(UINT key)
    {
        return NotificationManagerHolder::Get().Send(NotificationCode::KeyPressed, key, 0);
    }
    static constexpr INT_PTR kConsumed = 0;
    static constexpr INT_PTR kPassedOn = 1;

    FakeServices fakes;
    FakeWorkingArea area;
    FakePane pane;
    View view;
    Measurement measurement;
    std::optional<CMainFrame> frame;
};

// A locked measurement is asked about whatever the setting says, and with its own text and icon.
// The first row answers No and still deletes, which shows that the answer plays no part when no
// box appears.
TEST_F(DeleteKey, TheLockAndTheSettingDecideTheQuestionAndTheAnswerTheDeletion)
{
    struct Case {
        const char* what;
        int ask;
        bool locked;
        int answer;
        UINT question; // 0: none
        UINT icon;
        bool deleted;
    };
    const Case cases[] = {
        {"no question asked", 0, false, IDNO, 0, 0, true},
        {"asked, yes", 1, false, IDYES, IDS_IF_DELETE_ANNOTATION, MB_ICONQUESTION, true},
        {"asked, no", 1, false, IDNO, IDS_IF_DELETE_ANNOTATION, MB_ICONQUESTION, false},
        {"locked always asks, yes", 0, true, IDYES, IDS_DELETE_LOCK_MSR, MB_ICONWARNING, true},
        {"locked always asks, no", 1, true, IDNO, IDS_DELETE_LOCK_MSR, MB_ICONWARNING, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uitest::StoredSetting ask(L"AskDeleteAnnotations", c.ask);
        ASSERT_TRUE(ask.Written());
        // The setting was just written to the store, but a cached value would hide it, so the
        // cache is dropped before the key is pressed.
        Settings::ResetCache();
        measurement.locked = c.locked;
        TheBoxLog() = BoxLog{};
        TheBoxLog().answer = c.answer;
        TheWorld().measurementCalls.clear();
        view.invalidations = 0;
        // The key counts as consumed even when the user answers No.
        EXPECT_EQ(Press(VK_DELETE), kConsumed);
        if (c.question == 0) {
            EXPECT_TRUE(TheBoxLog().shown.empty());
        } else {
            ASSERT_EQ(TheBoxLog().shown.size(), 1u);
            // The expected text is loaded from the string table by its identifier, so the check
            // does not depend on the wording.
            EXPECT_EQ(TheBoxLog().shown[0].first, LoadStringText(c.question));
            EXPECT_EQ(TheBoxLog().shown[0].second, MB_YESNO | c.icon);
            EXPECT_TRUE(TheBoxLog().heldWhileAsked);
        }
        EXPECT_EQ(measurement.holds, 0) << "the handle goes with the key's handling";
        // The end step comes first and happens in every case; only the deletion depends on the
        // answer. A refused question still repaints the view once.
        const std::vector<std::string> expected =
            c.deleted ? std::vector<std::string>{"end", "delete"} : std::vector<std::string>{"end"};
        EXPECT_EQ(TheWorld().measurementCalls, expected);
        EXPECT_EQ(view.invalidations, 1);
    }
    // The last stored setting has gone out of scope, so the value cached from it must not reach
    // later tests.
    Settings::ResetCache();
}

TEST_F(DeleteKey, OtherKeysOtherImagesAndNoActiveViewAreNotHandled)
{
    EXPECT_EQ(Press(VK_DELETE - 1), kPassedOn) << "another key";
    EXPECT_EQ(Press('D'), kPassedOn) << "a letter goes on to the other receivers";
    EXPECT_TRUE(TheWorld().measurementCalls.empty());
    // The active view still shows image 7, so a selection on image 8 is not its own.
    TheWorld().selectedImage = 8;
    EXPECT_EQ(Press(VK_DELETE), kPassedOn) << "the selection belongs to another image";
    // The host has number 8 and the nested view keeps 7. The press succeeds only if the host's
    // number is compared with the selection.
    View host;
    host.imageNumber = 8;
    view.host = &host;
    // Emptied so that the calls found below can only come from the next press.
    TheWorld().measurementCalls.clear();
    EXPECT_EQ(Press(VK_DELETE), kConsumed) << "a nested view deletes on its host's image";
    EXPECT_FALSE(TheWorld().measurementCalls.empty());
    pane.selected = -1;
    EXPECT_EQ(Press(VK_DELETE), kPassedOn) << "no active view";
}

// Two frames are the least that can play, and one is refused. The rows without a series or with a
// 3D view have five frames, so the frame count cannot be the reason for their refusal.
TEST_F(DeleteKey, CineNeedsAnImageViewOfASeriesWithMoreThanOneFrame)
{
    struct Case {
        const char* what;
        bool imageView;
        bool series;
        int frames;
        bool canPlay;
    };
    const Case cases[] = {
        {"two frames", true, true, 2, true},
        {"one frame", true, true, 1, false},
        {"no series", true, false, 5, false},
        {"a 3D view", false, true, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.imageView = c.imageView;
        // A null series leaves the view without one.
        Show(view, c.series ? odm::SeriesBase_C::Create(nullptr) : nullptr);
        view.frameCount = c.frames;
        EXPECT_EQ(frame->ActiveViewCanPlayCine(), c.canPlay);
    }
    pane.selected = -1;
    EXPECT_FALSE(frame->ActiveViewCanPlayCine()) << "no active view";
}

// The main frame makes its correlation list only once the registrations exist; without one, the
// commands that ask first go on without a word.
TEST_F(DeleteKey, WithoutACorrelationListNothingWarns)
{
    // The precondition of the test: with no list dialog, visibility and warning must both answer
    // false instead of relying on the dialog, and no box may appear.
    ASSERT_EQ(frame->GetCorrelationListDialog(), nullptr);
    EXPECT_FALSE(frame->IsCorrelationDialogVisible());
    EXPECT_FALSE(frame->WarnIfCorrelationDialogOpen());
    EXPECT_TRUE(TheBoxLog().shown.empty());
}

}
