// The scope manager of a frame: its set-up by frame kind from the stored settings, the stored
// scope type and the posted scope change, the segments a scope covers over series imported
// through the study model, and which segments take a widened orientation or zoom-and-pan change.
#include "workspace/segments/CScopeManager.h"

#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ScopeManagerCast.h"
#include "workspace/segments/SegmentManagerCast.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "tests/app/notify/NotifyTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/SeriesContextView.h"
#include "tests/workspace/ThreadFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace scopesetuptest {

using workspacetest::ImagePtr;
using workspacetest::KindFrame;
using workspacetest::PlainView;
using workspacetest::SeriesPtr;
using workspacetest::ThreadFrame;
using ScopeChanges = framestest::NotificationRecorder<NotificationCode::ScopeChanged>;

// Serves both as the default when a value is read and as the mark for "do not write" in
// StoredScope. A test therefore cannot store -1 itself through StoreScope.
constexpr int kNothingStored = -1;
const wchar_t* const kSection = L"Settings";
// The order must match the array in StoreScope, which pairs values and names by position.
const wchar_t* const kStoredNames[] = {L"ScopeType", L"UseRelativeWL", L"MammoScopeType", L"MammoUseRelativeWL"};

int Stored(const wchar_t* name)
{
    // Reads through Profile and not through Settings, so a check sees what was really written and
    // not a cached value.
    return static_cast<int>(Profile::ReadInt(kSection, name, kNothingStored));
}

// What the settings hold for the scope, written before a manager is made.
struct StoredScope {
    // Cases fill these by position and may stop early: {7} stores only the scope type, and {0, 0,
    // 2, 1} gives the main frame 0 and 0 and the mammography frame 2 and 1.
    int scopeType = kNothingStored;
    int relative = kNothingStored;
    int mammoScopeType = kNothingStored;
    int mammoRelative = kNothingStored;
};

void StoreScope(const StoredScope& values)
{
    const int all[] = {values.scopeType, values.relative, values.mammoScopeType, values.mammoRelative};
    for (std::size_t i = 0; i < std::size(all); ++i)
        if (all[i] != kNothingStored)
            Profile::WriteInt(kSection, kStoredNames[i], all[i]);
    // The cache may hold values from before the writes. Without this reset a manager made next
    // could be set up from those.
    Settings::ResetCache();
}

// Every scope setting removed, the screen segments' services registered and this thread bound to
// its delivery window, so that a posted scope change reaches a receiver here when pumped.
class ScopeSettingsFixture {
protected:
    // Runs before the test body, so each test starts without stored scope values, even if an
    // earlier one was cut short. The services have to be registered before a frame is asked for
    // its managers.
    ScopeSettingsFixture()
    {
        ForgetStoredScope();
        RegisterScreenSegmentServices();
        m_bound = NotificationManagerHolder::Get().BindCurrentThread();
    }
    ~ScopeSettingsFixture()
    {
        // Undoes only a binding made here. If the constructor could not bind the thread, there is
        // nothing to give back.
        if (m_bound)
            NotificationManagerHolder::Get().UnbindCurrentThread();
        SetScreenSegmentServices(nullptr);
        ForgetStoredScope();
    }
    // A copy would unbind the thread and take the services away a second time when destroyed.
    ScopeSettingsFixture(const ScopeSettingsFixture&) = delete;
    ScopeSettingsFixture& operator=(const ScopeSettingsFixture&) = delete;

    static void ForgetStoredScope()
    {
        for (const wchar_t* name : kStoredNames)
            Profile::DeleteValue(kSection, name);
        Settings::ResetCache();
    }

private:
    bool m_bound = false;
};

// The settings fixture is a base class, so its constructor has finished before a test makes its
// first manager and its destructor runs after the test's local frames and managers are gone.
class ScopeSetUp : public ::testing::Test, protected ScopeSettingsFixture {};

// ---------------------------------------------------------------------------- set-up by frame kind

TEST_F(ScopeSetUp, TheFrameKindChoosesTheStoredScopeAndTheSwitches)
{
    // The expected values after `stored` are what the manager reports right after construction,
    // without a call to SetScopeType.
    struct Case {
        const char* name;
        int kind;
        StoredScope stored;
        int scopeType;
        bool relative;
        bool mainFrameSwitches; // zoom and pan, orientation
        bool mammography;
        bool setter;
    };
    // The rows give the two frame kinds different stored values, so that reading the wrong pair
    // shows. For {0, 0, 2, 1} the mammography frame must report 2 and true, where the main frame's
    // pair would give 0 and false. A stored mammography type of 1 becomes 3, and with nothing
    // stored the defaults are 3 and true against 0 and false in the main frame.
    const Case cases[] = {
        {"main frame, nothing stored", frames::kMainFrameKind, {}, 0, false, true, false, true},
        {"main frame, study scope with relative window/level",
         frames::kMainFrameKind,
         {2, 1, 0, 0},
         2,
         true,
         true,
         false,
         true},
        {"main frame, a stored type outside 0-3 is taken as it stands",
         frames::kMainFrameKind,
         {7},
         7,
         false,
         true,
         false,
         true},
        {"mammography frame, nothing stored", frames::kMammographyFrameKind, {}, 3, true, false, true, true},
        {"mammography frame, series scope stored reads as all",
         frames::kMammographyFrameKind,
         {2, 0, 1, 0},
         3,
         false,
         false,
         true,
         true},
        {"mammography frame, study scope", frames::kMammographyFrameKind, {0, 0, 2, 1}, 2, true, false, true, true},
        {"touch frame reads nothing", frames::kTouchModeFrameKind, {2, 1, 2, 1}, 0, false, false, false, false},
        {"another kind reads nothing", 1, {3, 1, 3, 1}, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture clears the settings once per test, not per row. Without this a value left by
        // the row before would reach a row that stores nothing.
        ForgetStoredScope();
        StoreScope(c.stored);
        KindFrame frame(c.kind);
        // The settings are read while the manager is constructed, so they have to be in place by
        // now.
        const CScopeManager manager(&frame);
        EXPECT_EQ(static_cast<int>(manager.GetScopeType()), c.scopeType);
        EXPECT_EQ(manager.UsesRelativeWindowLevel(), c.relative);
        EXPECT_EQ(manager.IsZoomPanEnabled(), c.mainFrameSwitches);
        EXPECT_EQ(manager.IsOrientationEnabled(), c.mainFrameSwitches);
        EXPECT_EQ(manager.IsMammographyMode(), c.mammography);
        EXPECT_EQ(manager.HasScopeTypeSetter(), c.setter);
        // These five switches are on for each frame kind in the table, also for the kinds that
        // read no settings.
        for (const bool on : {manager.IsWindowLevelEnabled(), manager.IsInvertEnabled(), manager.IsFilterEnabled(),
                              manager.IsResetEnabled(), manager.IsSubtractionEnabled()})
            EXPECT_TRUE(on);
    }
}

// ---------------------------------------------------------------------------- the stored scope type

TEST_F(ScopeSetUp, AChangedScopeTypeIsCorrectedStoredAndAnnouncedByFrameKind)
{
    // The columns after `chosen` describe what a choice leaves behind: the type in the manager,
    // the two stored values and the number of posted announcements.
    struct Case {
        const char* name;
        int kind;
        StoredScope stored;
        int chosen;
        int inManager;
        int storedScopeType; // after the choice; kNothingStored when nothing was written
        int storedMammoScopeType;
        std::size_t notifications;
    };
    // The active type is compared before a bad one is corrected: 7 chosen over 0 becomes 0, is
    // stored and announced, but 7 chosen over a stored 7 stays 7 and writes nothing. A mammography
    // frame turns a chosen 1 into 0, although a stored 1 is read as 3. It stores its choice under
    // its own name and announces nothing. The touch frame has no setter, so 7 is neither corrected
    // nor stored.
    const Case cases[] = {
        {"main frame, study scope", frames::kMainFrameKind, {}, 2, 2, 2, kNothingStored, 1},
        {"main frame, type 7 becomes segment scope", frames::kMainFrameKind, {}, 7, 0, 0, kNothingStored, 1},
        {"main frame, type 5 from study scope", frames::kMainFrameKind, {2}, 5, 0, 0, kNothingStored, 1},
        {"main frame, a negative type", frames::kMainFrameKind, {3}, -1, 0, 0, kNothingStored, 1},
        {"main frame, the active scope", frames::kMainFrameKind, {2}, 2, 2, kNothingStored, kNothingStored, 0},
        {"main frame, a stored 7 chosen again", frames::kMainFrameKind, {7}, 7, 7, kNothingStored, kNothingStored, 0},
        {"mammography frame, series scope becomes segment scope",
         frames::kMammographyFrameKind,
         {},
         1,
         0,
         kNothingStored,
         0,
         0},
        {"mammography frame, study scope", frames::kMammographyFrameKind, {}, 2, 2, kNothingStored, 2, 0},
        {"mammography frame, type 9", frames::kMammographyFrameKind, {}, 9, 0, kNothingStored, 0, 0},
        {"mammography frame, the active scope",
         frames::kMammographyFrameKind,
         {},
         3,
         3,
         kNothingStored,
         kNothingStored,
         0},
        {"touch frame keeps it in the manager",
         frames::kTouchModeFrameKind,
         {},
         2,
         2,
         kNothingStored,
         kNothingStored,
         0},
        {"touch frame, type 7 stays", frames::kTouchModeFrameKind, {}, 7, 7, kNothingStored, kNothingStored, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetStoredScope();
        StoreScope(c.stored);
        KindFrame frame(c.kind);
        CScopeManager manager(&frame);
        // What the set-up read is gone, so that only a write of the choice shows.
        ForgetStoredScope();
        // Listens from here on, after the manager was made, so only the choice below can be
        // counted.
        ScopeChanges here;

        // The answer is true in each row, also when the type was already active and nothing was
        // done. It does not tell whether something changed.
        EXPECT_TRUE(manager.SetScopeType(static_cast<ScopeType>(c.chosen)));

        EXPECT_EQ(static_cast<int>(manager.GetScopeType()), c.inManager);
        EXPECT_EQ(Stored(L"ScopeType"), c.storedScopeType);
        EXPECT_EQ(Stored(L"MammoScopeType"), c.storedMammoScopeType);
        EXPECT_TRUE(here.received.empty()) << "posted, never delivered during the call";
        // Delivers what was posted to this thread. Before this the list must be empty, after it
        // the expected number must be there, which tells posting from sending.
        qvtest::PumpQueued();
        ASSERT_EQ(here.received.size(), c.notifications);
        for (const auto& [sender, payload] : here.received) {
            EXPECT_EQ(sender, 0u);
            EXPECT_EQ(payload, 0u);
        }
    }
}

TEST_F(ScopeSetUp, TheScopeChangeReachesAReceiverOnAnotherThreadAfterTheCallReturned)
{
    CNotificationManager& notifications = NotificationManagerHolder::Get();
    qvtest::LoopThread loop(notifications);
    // Held in an optional so that the recorder can be made and destroyed on the loop thread while
    // the variable lives here.
    std::optional<ScopeChanges> far;
    const NotificationContextPtr context = GetThreadNotificationContext();
    loop.Run([&] {
        // The loop thread takes over this thread's notification context before its recorder is
        // made. The order matters, because the recorder is to listen in the same context in which
        // the manager announces.
        AdoptThreadNotificationContext(context);
        far.emplace();
    });
    // The list belongs to the loop thread while that thread is running, so it is counted there and
    // only the number is brought back.
    const auto farCount = [&] {
        std::size_t count = 0;
        loop.Run([&] { count = far->received.size(); });
        return count;
    };

    // The other thread is held busy while the choice is made.
    std::atomic<bool> busy{false};
    // Ends the spinning of the task below. Both flags are captured by reference, so the task has
    // to be released before this test ends.
    std::atomic<bool> release{false};
    notifications.PostToThread(
        loop.Id(),
        [&] {
            busy.store(true);
            while (!release.load())
                std::this_thread::yield();
        },
        true);
    // From here on the loop thread is known to sit inside the task. Without the wait it might
    // still be free to take the announcement, and the check below would prove nothing.
    ASSERT_TRUE(qvtest::PumpUntil([&] { return busy.load(); }));

    KindFrame frame(frames::kMainFrameKind);
    CScopeManager manager(&frame);
    EXPECT_TRUE(manager.SetScopeType(ScopeType::Study));
    // Held busy, the other thread cannot have taken it yet: the call did not wait for it.
    const bool deliveredDuringTheCall = !far->received.empty();
    release.store(true);
    EXPECT_FALSE(deliveredDuringTheCall);

    // The count is polled, as the delivery happens on the other thread some time after the
    // release.
    ASSERT_TRUE(qvtest::PumpUntil([&] { return farCount() == 1; }));
    std::vector<DWORD> threads;
    // Copies the result and destroys the recorder on the thread that made it, before the loop
    // ends.
    loop.Run([&] {
        threads = far->threads;
        far.reset();
    });
    // One entry with the loop's thread id: the announcement came once and ran on the receiver's
    // own thread, not on the one that made the choice.
    EXPECT_EQ(threads, std::vector<DWORD>{loop.Id()});
    EXPECT_EQ(Stored(L"ScopeType"), static_cast<int>(ScopeType::Study));
}

// ---------------------------------------------------------------------------- the frames' calls

TEST_F(ScopeSetUp, TheFramesMakeTheirManagerThroughTheServicesExceptTheDicomPrintFrame)
{
    ScreenSegmentServices& services = GetScreenSegmentServices();
    KindFrame print(frames::kDicomPrintFrameKind);
    // A DICOM print frame gets no manager, whether the services are asked directly or the frame
    // is. Deleting null must be accepted, since a frame of that kind has nothing else to hand
    // back.
    EXPECT_EQ(services.CreateScopeManager(print), nullptr);
    EXPECT_EQ(print.GetScopeManager(), nullptr);
    services.DeleteScopeManager(nullptr);

    // Stored before the main frame exists, because its manager reads the setting when it is made.
    // Type 1 is the series scope expected below.
    StoreScope({1});
    ScopeChanges here;
    {
        KindFrame main(frames::kMainFrameKind);
        CScopeManager* manager = AsScopeManager(main.GetScopeManager());
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(main.GetScopeManager(), manager) << "made once";
        EXPECT_TRUE(manager->HasScopeTypeSetter());
        EXPECT_EQ(manager->GetScopeType(), ScopeType::Series);
        manager->SetScopeType(ScopeType::All);
        EXPECT_EQ(manager->GetScopeType(), ScopeType::All);
        EXPECT_EQ(Stored(L"ScopeType"), static_cast<int>(ScopeType::All));
        // The frame lets its manager go with itself, setter included (the sanitiser's check).
    }
    // The frame and its manager are already destroyed when the posted announcement is delivered.
    // It must arrive all the same, so it may not depend on either of them.
    qvtest::PumpQueued();
    EXPECT_EQ(here.received.size(), 1u);

    // By now the settings hold the choice made above. A touch frame still gets a manager, but one
    // without a setter that would store further choices.
    KindFrame touch(frames::kTouchModeFrameKind);
    ASSERT_NE(touch.GetScopeManager(), nullptr);
    EXPECT_FALSE(AsScopeManager(touch.GetScopeManager())->HasScopeTypeSetter());
}

// ---------------------------------------------------------------------------- the segments a scope covers

// A segment of a chosen kind code.
class KindSegment : public workspacetest::TestSegment {
public:
    explicit KindSegment(std::int32_t kind) : m_kind(kind) {}
    std::int32_t GetSegmentType() const override { return m_kind; }

private:
    std::int32_t m_kind;
};

// Three segments in the main frame's segment manager, in this order: CT5N and CT2N (one study)
// and CT2 (another study); the view shows CT5N in the first.
class ScopeSegments : public workspacetest::SegmentImportFixture, protected ScopeSettingsFixture {
protected:
    void SetUp() override
    {
        ImportCT5NWithCT2N(ct5n, ct2n);
        ct2 = ImportCT2();
        // The study scope can be told from the others only if two series share a study and the
        // third does not. The asserts that follow check this about the imported data before a test
        // relies on it.
        ASSERT_TRUE(ct5n && ct2n && ct2);
        ASSERT_EQ(ct2n->GetImageCount(), 2);
        ASSERT_EQ(ct5n->GetStudy(), ct2n->GetStudy());
        ASSERT_NE(ct5n->GetStudy(), ct2->GetStudy());

        // The scope finds its segments through the thread's frame and not through the frame it was
        // made for, so `frame` has to be set for this thread.
        threadFrame.emplace(&frame);
        manager = AsSegmentManager(frame.GetSegmentManager());
        ASSERT_NE(manager, nullptr);
        for (const SeriesPtr& series : {ct5n, ct2n, ct2}) {
            auto ownedSegment = std::make_unique<workspacetest::TestSegment>();
            // Kept before the ownership moves to the manager. The list `segments` then gives the
            // tests fixed indexes 0, 1 and 2 for CT5N, CT2N and CT2.
            auto* segment = ownedSegment.get();
            segment->Fill(series);
            manager->AddSegment(std::move(ownedSegment));
            segments.push_back(segment);
        }
        view.segment = segments[0];
        view.series = ct5n;
        view.shown = workspacetest::ImagesOf(ct5n)[0];
    }
    // Takes the frame away from the thread while it still exists, ahead of the members and the
    // services.
    void TearDown() override { threadFrame.reset(); }

    // The covered segments by their index in `segments`.
    std::vector<int> Indices(const std::vector<CSegment*>& covered) const
    {
        // Keeps the order of `covered`, so the comparisons also check the order of the segments. A
        // segment that is not one of the three shows up as -1 and is not lost.
        std::vector<int> result;
        for (CSegment* segment : covered) {
            const auto found = std::find(segments.begin(), segments.end(), segment);
            result.push_back(found == segments.end() ? -1 : static_cast<int>(found - segments.begin()));
        }
        return result;
    }

    SeriesPtr ct5n;
    SeriesPtr ct2n;
    SeriesPtr ct2;
    KindFrame frame{frames::kMainFrameKind};
    std::optional<ThreadFrame> threadFrame;
    CSegmentManager* manager = nullptr;
    std::vector<workspacetest::TestSegment*> segments; // owned by the manager
    workspacetest::SeriesContextView view;
};

TEST_F(ScopeSegments, EachScopeCoversItsSegmentsAndFilter)
{
    enum class Filter { None, Series, Study };
    // The view always shows CT5N. `withoutSegment` takes only its segment away, so that the scope
    // has nothing but the series to go by.
    struct Case {
        const char* name;
        int scopeType;
        std::vector<int> groups; // group index of each segment; empty: none
        std::vector<int> links;  // link flags of each segment; empty: none
        bool withoutSegment;
        std::vector<int> covered;
        Filter filter;
    };
    // A group counts when its index is not -1 and link bit 0x1 is set on the view's segment. So
    // {4, -1, 4} with 0x1 adds segment 2, 0x7 does so too because it contains the bit, and 0x2
    // does not. In the wider scopes the bit on segment 0 alone is enough. In the study scope with
    // all three in group 4 the study gives 0 and 1, and the group adds 2 without listing 1 twice.
    const Case cases[] = {
        {"segment scope", 0, {}, {}, false, {0}, Filter::None},
        {"series scope", 1, {}, {}, false, {0}, Filter::Series},
        {"study scope", 2, {}, {}, false, {0, 1}, Filter::Study},
        {"all segments", 3, {}, {}, false, {0, 1, 2}, Filter::None},
        {"a type outside 0-3 is segment scope", 7, {}, {}, false, {0}, Filter::None},
        {"a negative type is segment scope", -4, {}, {}, false, {0}, Filter::None},
        {"segment scope over a linked group", 0, {4, -1, 4}, {0x1, 0, 0x1}, false, {0, 2}, Filter::None},
        {"segment scope over a CPR pair", 0, {4, -1, 4}, {0x7, 0, 0x7}, false, {0, 2}, Filter::None},
        {"a group without link bit 0x1 stays one segment", 0, {4, -1, 4}, {0x2, 0, 0x2}, false, {0}, Filter::None},
        {"the group widens series scope", 1, {4, -1, 4}, {0x1, 0, 0}, false, {0, 2}, Filter::Series},
        {"the group widens study scope", 2, {4, 4, 4}, {0x1, 0, 0}, false, {0, 1, 2}, Filter::Study},
        {"group -1 with link bit 0x1 is no group", 0, {-1, -1, -1}, {0x1, 0x1, 0x1}, false, {0}, Filter::None},
        {"a view without a segment in segment scope", 0, {}, {}, true, {}, Filter::None},
        {"a view without a segment in study scope", 2, {}, {}, true, {0, 1}, Filter::Study},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The segments are shared by the rows, so group and link flags are written for each one
        // even when the row has none. Otherwise the group of the row before would still apply.
        for (std::size_t i = 0; i < segments.size(); ++i) {
            segments[i]->SetGroupIndex(c.groups.empty() ? -1 : c.groups[i]);
            segments[i]->SetLinkFlags(c.links.empty() ? 0 : c.links[i]);
        }
        view.segment = c.withoutSegment ? nullptr : segments[0];
        // A touch frame's manager keeps a chosen type as it is. This is how 7 and -4 reach the
        // collecting code, where a main frame would have corrected them to 0. It also stores
        // nothing that could affect the next row. The segments still come from the thread's main
        // frame.
        KindFrame touch(frames::kTouchModeFrameKind);
        CScopeManager scope(&touch);
        scope.SetScopeType(static_cast<ScopeType>(c.scopeType));

        // Both outputs start with wrong content, the segment and the study of CT2. A row passes
        // only if the call replaces the list and clears the filter it does not set.
        std::vector<CSegment*> covered{segments[2]};
        CScopeManager::ScopeFilter filter{ct2, ct2->GetStudy()};
        ASSERT_TRUE(scope.CollectScopeSegments(&view, covered, filter));
        EXPECT_EQ(Indices(covered), c.covered);
        EXPECT_EQ(filter.series, c.filter == Filter::Series ? ct5n : SeriesPtr());
        EXPECT_EQ(filter.study, c.filter == Filter::Study ? ct5n->GetStudy() : utility::intrusive_ptr<odm::IStudy>());
    }
}

TEST_F(ScopeSegments, AStoredTypeOutsideTheScopesActsAsSegmentScope)
{
    // The other way to an odd type: SetScopeType would correct it for a main frame, but a stored
    // one is taken over at construction and so has to be handled when the segments are collected.
    StoreScope({7});
    CScopeManager scope(&frame);
    ASSERT_EQ(static_cast<int>(scope.GetScopeType()), 7);
    std::vector<CSegment*> covered;
    CScopeManager::ScopeFilter filter;
    ASSERT_TRUE(scope.CollectScopeSegments(&view, covered, filter));
    EXPECT_EQ(Indices(covered), std::vector<int>{0});
    EXPECT_FALSE(filter.series);
    EXPECT_FALSE(filter.study);
}

TEST_F(ScopeSegments, WithoutFrameManagerViewContextOrSeriesTheScopeCannotBeTold)
{
    CScopeManager scope(&frame);
    // The widest scope is used, so an empty list below cannot come from a narrow choice.
    scope.SetScopeType(ScopeType::All);
    std::vector<CSegment*> covered;
    CScopeManager::ScopeFilter filter;
    // Fills the outputs before each question, so that a refusal is seen to empty them and not
    // merely to leave them alone.
    const auto answer = [&](ISegmentView* asked) {
        covered = {segments[0]};
        filter = {ct5n, ct5n->GetStudy()};
        const bool told = scope.CollectScopeSegments(asked, covered, filter);
        // All segments when told, left empty when not; the all scope has no filter.
        EXPECT_EQ(covered.size(), told ? segments.size() : 0u);
        EXPECT_FALSE(filter.series);
        EXPECT_FALSE(filter.study);
        return told;
    };
    // Shows that the scope can be told with everything in place. Each refusal after it then comes
    // from the one thing that was taken away.
    ASSERT_TRUE(answer(&view));

    EXPECT_FALSE(answer(nullptr)) << "no view";
    workspacetest::StandInView noContext;
    // Has a segment but offers no context with a series, so a segment alone is not enough to tell
    // the scope.
    noContext.segment = segments[0];
    EXPECT_FALSE(answer(&noContext)) << "no view context";
    PlainView plain;
    EXPECT_FALSE(answer(&plain)) << "not even an image view";
    view.series = nullptr;
    EXPECT_FALSE(answer(&view)) << "no series";
    // A series object that exists but belongs to no study is refused as well, even though the all
    // scope sets no study filter.
    view.series = odm::SeriesBase_C::Create(nullptr);
    EXPECT_FALSE(answer(&view)) << "a series without a study";
    view.series = ct5n;
    {
        // Hides the fixture's frame for this block. When the block ends, the frame is in effect
        // again, as the last check of the test requires.
        const ThreadFrame none(nullptr);
        EXPECT_FALSE(answer(&view)) << "no frame";
    }
    {
        // The frame makes no segment manager without the screen segments' services.
        KindFrame bare(frames::kMainFrameKind);
        // Taken away after the frame is made and before it is first asked for its segment manager,
        // so the frame ends up without one. The services are registered again below because the
        // rest of the test needs them.
        SetScreenSegmentServices(nullptr);
        const ThreadFrame other(&bare);
        EXPECT_FALSE(answer(&view)) << "no segment manager";
        RegisterScreenSegmentServices();
    }
    // After everything was put back the answer must be complete again, so none of the refusals
    // left something behind.
    EXPECT_TRUE(answer(&view));
}

// ---------------------------------------------------------------------------- segments that take widened changes

TEST_F(ScopeSegments, WidenedOrientationAndZoomReachSegmentsByKind)
{
    // An image of CT2 is made to refer to the one the view shows. The two checks that follow make
    // sure that exactly one of them has references, because the pinned rows differ in nothing
    // else.
    ImagePtr referencing = workspacetest::ImagesOf(ct2)[0];
    referencing->AddSourceReference({referencing->GetSopClassUid(), view.shown->GetInstanceKey().uid, -1});
    ASSERT_TRUE(referencing->HasSourceReferences());
    ASSERT_FALSE(view.shown->HasSourceReferences());

    // What stands in the first cell: nothing, a view that is no image view, an image view without
    // an image, an ordinary image, or the image with references.
    enum class First { None, Plain, Empty, Plain2D, Referencing };
    struct Case {
        const char* name;
        std::int32_t kind;
        First first;
        bool accepts;
    };
    // For the kinds other than pinned the kind alone decides: image, mammography and fusion accept
    // without a first view, while MPR, 4 and 6 refuse even an ordinary image. A pinned segment is
    // judged by its first view. It needs an image view there, and accepts unless the image refers
    // to others, so an image view that is still empty is accepted.
    const Case cases[] = {
        {"2D image", CSegmentManager::kImageSegment, First::None, true},
        {"mammography", CSegmentManager::kMammoSegment, First::None, true},
        {"fusion", CSegmentManager::kFusionSegment, First::None, true},
        {"MPR", CSegmentManager::kMprSegment, First::Plain2D, false},
        {"kind 4", 4, First::Plain2D, false},
        {"kind 6", 6, First::Plain2D, false},
        {"pinned without a view", CSegmentManager::kPinnedSegment, First::None, false},
        {"pinned, a view that is no image view", CSegmentManager::kPinnedSegment, First::Plain, false},
        {"pinned, an image view without an image", CSegmentManager::kPinnedSegment, First::Empty, true},
        {"pinned, an image without references", CSegmentManager::kPinnedSegment, First::Plain2D, true},
        {"pinned, an image that refers to others", CSegmentManager::kPinnedSegment, First::Referencing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The views are declared before the segment and so outlive it. It never holds a view that
        // is already destroyed.
        PlainView plain;
        workspacetest::StandInView imageView;
        // A second view after the first one would give the opposite answer: only the first is asked.
        workspacetest::StandInView second;
        KindSegment segment(c.kind);
        second.shown = c.accepts ? referencing : view.shown;
        segment.SetGrid({1, 2});
        segment.Place(second, {0, 1});
        switch (c.first) {
        case First::None:
            break;
        case First::Plain:
            segment.Place(plain, {0, 0});
            break;
        case First::Empty:
        case First::Plain2D:
        case First::Referencing:
            // Empty gives no image, Referencing the CT2 image and Plain2D the image of the
            // fixture's view, so the three cases share one placement.
            imageView.shown = c.first == First::Empty         ? nullptr
                              : c.first == First::Referencing ? referencing
                                                              : view.shown;
            segment.Place(imageView, {0, 0});
            break;
        }
        // A pinned segment without a first view gets a grid without cells, since `second` has
        // already been placed and must not be taken for the first.
        if (c.first == First::None && c.kind == CSegmentManager::kPinnedSegment)
            segment.SetGrid({0, 0});
        EXPECT_EQ(CScopeManager::AcceptsScopedOperation(&segment), c.accepts);
    }
    // A missing segment is refused and not dereferenced, so callers may pass on a null result of a
    // lookup.
    EXPECT_FALSE(CScopeManager::AcceptsScopedOperation(nullptr));
}

}
