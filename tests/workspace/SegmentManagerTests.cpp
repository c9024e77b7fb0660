// The segment manager over recording segments, stand-in panes and views, a stand-in frame made
// the test thread's main window, the process's notification manager with a recording receiver,
// and series of pydicom's CT5N and CT2 imported through the study model.
#include "app/notify/NotificationCode.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "objectmodel/FusionSettings.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/workspace/OneViewBridge.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/ThreadFrame.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_Fusion_Image.h"
#include "workspace/segments/CSegment_Image.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/SegmentManagerCast.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace managertest {

using workspacetest::SeriesPtr;

// The unsigned form of -1, 4294967295. A lock taken with this number leaves the set of locked
// groups as it was.
constexpr std::uint32_t kNoGroup = static_cast<std::uint32_t>(-1);

using SegmentsChangedRecorder = framestest::NotificationRecorder<NotificationCode::SegmentDisplayModeChanged>;

using workspacetest::KindFrame;
using workspacetest::ThreadFrame;

// A pane whose tag the test picks. The default of 1 lets the manager announce a change to the
// pane, while a tag of 0 keeps it silent.
class TaggedPane : public workspacetest::StandInPane {
public:
    explicit TaggedPane(std::int32_t paneTag = 1) : tag(paneTag) {}
    std::int32_t GetTag() const override { return tag; }
    // Public, so that a test can change the tag of a pane already in use, as the view-clearing
    // test does when it goes from 0 to 2.
    std::int32_t tag;
};

// A view that accepts a pin state from the manager and counts the calls, so a test can tell "not
// called" from "called with the values it already had".
class PinnableView : public workspacetest::StandInView {
public:
    bool SetPinState(PinState state, CSegment* pinnedSegment) override
    {
        pinState = state;
        segment = pinnedSegment;
        ++pinStateChanges;
        // Worked out after the new state is stored, so the answer describes the state just set and
        // not the one before.
        return IsPinned();
    }
    int pinStateChanges = 0;
};

// A segment of a chosen kind that records what the manager asks of it and binds the panes it is
// given; its answers to image removal and study closing are set by the test.
class RecordingSegment : public workspacetest::TestSegment {
public:
    // The counter behind `destroyed` is borrowed and is written when the segment goes, so it has
    // to be there for as long as the segment is. Null means that nobody counts.
    explicit RecordingSegment(std::int32_t segmentKind = 0, int* destroyed = nullptr)
        : kind(segmentKind), m_destroyed(destroyed)
    {
    }
    ~RecordingSegment() override
    {
        // The count lives outside the segment because after a replacement or a conversion the
        // segment can no longer be asked.
        if (m_destroyed != nullptr)
            ++*m_destroyed;
    }

    std::int32_t GetSegmentType() const override { return kind; }
    void SetPanes(const std::vector<ISegmentPane*>& panes) override
    {
        // Samples the manager's flag in the middle of the assignment, the one moment when it
        // should be up. A segment built without `Listed` has no manager here and records false.
        sawAssigningFlag = manager != nullptr && manager->IsAssigningPanes();
        // Thrown before anything is stored, so a refusal leaves both the pane list and the panes'
        // own pointers as they were.
        if (refusePanes)
            throw std::runtime_error("panes refused");
        // Replaces the list without unbinding panes that drop out of it. Such a pane goes on
        // pointing here until the test clears its pointer itself.
        m_panes = panes;
        for (ISegmentPane* pane : panes)
            pane->SetSegment(this);
    }
    bool OnImageRemoved(const ImagePtr&) override
    {
        ++imageRemovals;
        // False tells the manager that nothing is left to show, and it then empties the segment;
        // true keeps the segment as it is.
        return keepsShowing;
    }
    bool OnStudyClosing(const std::string&) override
    {
        ++studyClosings;
        // The same answer as for a removed image: false leads to the segment being emptied, true
        // spares it.
        return keepsShowing;
    }
    void ResetAllViewSettings(std::int32_t) override { ++settingResets; }
    void SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr&, PackedPosition,
                           const FusionSettings*, bool, std::int32_t, double, bool) override
    {
        // Counts requests to empty the segment: a selection without a series, sent with
        // notification. The images stay in place, so the segment still counts as showing its study
        // and can be emptied a second time.
        if (!selection.series && notify)
            ++emptied;
    }
    void SetDisplayMode(SegmentDisplayMode mode) override { m_displayMode = mode; }
    // Counted apart from `emptied`, because a pinned segment is cleared through this call and
    // other segments through an empty selection.
    void Clear() override { ++clears; }
    void Scroll(std::int32_t steps, std::int32_t unit, std::int32_t stepKind) override
    {
        // Keeps the three arguments in call order, so that a swap between them on the way through
        // the manager shows up.
        scrolls.push_back({steps, unit, stepKind});
    }
    void RebuildImageSet() override { ++rebuilds; }
    // The views the test placed stay where they are.
    void RebuildViewMap(bool restorePosition) override { viewMapRebuilds.push_back(restorePosition); }
    void RefreshImageSet() override { ++refreshes; }

    // Can be changed after the segment is listed; the fusion test turns a listed segment into the
    // fusion kind this way.
    std::int32_t kind;
    // Filled in by `Listed` and not owned. It stays null in segments that a test builds directly.
    CSegmentManager* manager = nullptr;
    bool refusePanes = false;
    bool sawAssigningFlag = false;
    bool keepsShowing = false;
    int imageRemovals = 0;
    int studyClosings = 0;
    int settingResets = 0;
    int emptied = 0;
    int clears = 0;
    int rebuilds = 0;
    // One entry per call, holding the flag it was given, so a test checks the number of calls and
    // their arguments together.
    std::vector<bool> viewMapRebuilds;
    int refreshes = 0;
    std::vector<std::array<std::int32_t, 3>> scrolls;

private:
    int* m_destroyed;
};

// Lists a recording segment of the kind with the manager and hands it back.
RecordingSegment& Listed(CSegmentManager& manager, std::int32_t kind = 0, int* destroyed = nullptr)
{
    auto ownedSegment = std::make_unique<RecordingSegment>(kind, destroyed);
    // Taken before the move, which empties the owning pointer. The manager owns the segment from
    // then on, and the returned reference is good until the manager replaces or deletes it.
    auto* segment = ownedSegment.get();
    segment->manager = &manager;
    manager.AddSegment(std::move(ownedSegment));
    return *segment;
}

// ---------------------------------------------------------------------------- creation

TEST(SegmentManagerCreation, KindCodesWithoutAClassGiveNull)
{
    // `CreateSegment` hands over a raw pointer that the caller owns, hence the wrapping here and
    // below.
    const std::unique_ptr<CSegment> image(CSegmentManager::CreateSegment(CSegmentManager::kImageSegment));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSegmentType(), CSegmentManager::kImageSegment);
    // The kind code alone does not prove the class, since a segment reports its code itself and
    // two classes can report the same one. The cast checks the class.
    EXPECT_NE(dynamic_cast<CSegment_Image*>(image.get()), nullptr);
    const std::unique_ptr<CSegment> fusion(CSegmentManager::CreateSegment(CSegmentManager::kFusionSegment));
    ASSERT_NE(fusion, nullptr);
    EXPECT_EQ(fusion->GetSegmentType(), CSegmentManager::kFusionSegment);
    EXPECT_NE(dynamic_cast<CSegment_Fusion_Image*>(fusion.get()), nullptr);

    // Mammography, MPR and pinned segments have their classes; the MPR segment reports the
    // pinned kind.
    const std::unique_ptr<CSegment> mammography(CSegmentManager::CreateSegment(CSegmentManager::kMammoSegment));
    ASSERT_NE(mammography, nullptr);
    EXPECT_EQ(mammography->GetSegmentType(), CSegmentManager::kMammoSegment);
    const std::unique_ptr<CSegment> mpr(CSegmentManager::CreateSegment(CSegmentManager::kMprSegment));
    ASSERT_NE(mpr, nullptr);
    EXPECT_EQ(mpr->GetSegmentType(), CSegmentManager::kPinnedSegment);
    // Since both report the pinned kind, this predicate and `IsPlainPinnedSegment` are what tell
    // an MPR segment from a plain pinned one.
    EXPECT_TRUE(mpr->IsMprSegment());
    const std::unique_ptr<CSegment> pinned(CSegmentManager::CreateSegment(CSegmentManager::kPinnedSegment));
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(pinned->GetSegmentType(), CSegmentManager::kPinnedSegment);
    EXPECT_TRUE(pinned->IsPlainPinnedSegment());

    // The rest never exist.
    for (const std::int32_t kind : {4, 6, 17, -1, 1000}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(CSegmentManager::CreateSegment(kind), nullptr);
        CSegmentManager manager;
        TaggedPane pane;
        // A kind without a class must fail without traces: no entry in the list and no segment
        // bound to the pane.
        EXPECT_EQ(manager.CreateSegmentForPane(kind, &pane), nullptr);
        EXPECT_TRUE(manager.GetSegments().empty());
        EXPECT_EQ(pane.GetSegment(), nullptr);
    }
}

// The pane points to the segment but the segment does not list the pane, so the refusal rests on
// the pane's own pointer. It holds for a kind that has a class, such as 0.
TEST(SegmentManagerCreation, ABoundPaneGetsNoNewSegment)
{
    CSegmentManager manager;
    RecordingSegment& bound = Listed(manager);
    TaggedPane pane;
    pane.SetSegment(&bound);
    for (const std::int32_t kind : {0, 3}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(manager.CreateSegmentForPane(kind, &pane), nullptr);
        EXPECT_EQ(manager.GetSegments().size(), 1u);
        EXPECT_EQ(pane.GetSegment(), &bound);
    }
    EXPECT_EQ(manager.CreateSegmentForPane(0, nullptr), nullptr);
}

// The reverse of the test above: the segment lists the pane, but the pane has no segment.
TEST(SegmentManagerCreation, APaneListedByASegmentGetsThatSegment)
{
    TaggedPane pane; // outlives the segments
    CSegmentManager manager;
    RecordingSegment& listing = Listed(manager);
    listing.AddPane(pane);
    // Removes the pane's pointer while the segment's list keeps the pane, so the manager can find
    // the match in its segments alone.
    pane.SetSegment(nullptr);
    // Returns the segment that is already there; the list still has one entry afterwards.
    EXPECT_EQ(manager.CreateSegmentForPane(0, &pane), &listing);
    EXPECT_EQ(manager.GetSegments().size(), 1u);
}

TEST(SegmentManagerCreation, ThePaneSegmentFollowsTheKindOfTheThreadFrame)
{
    struct Case {
        int frameKind; // 0: no frame
        std::int32_t defaultKind;
    };
    for (const Case c : {Case{0, 0}, Case{frames::kMainFrameKind, 0}, Case{frames::kTouchModeFrameKind, 0},
                         Case{frames::kMammographyFrameKind, 1}}) {
        SCOPED_TRACE(c.frameKind);
        // Kind 0 leaves the pointer null, which stands for a thread without a main window. That
        // case must give kind 0 too.
        std::unique_ptr<KindFrame> frame = c.frameKind != 0 ? std::make_unique<KindFrame>(c.frameKind) : nullptr;
        // Has to last for the whole pass, because the default kind is read twice below, once for
        // the check and once for the creation.
        const ThreadFrame threadFrame(frame.get());
        EXPECT_EQ(CSegmentManager::GetDefaultSegmentKind(), c.defaultKind);

        TaggedPane pane;
        CSegmentManager manager;
        CSegment* made = manager.CreateSegmentForPane(CSegmentManager::GetDefaultSegmentKind(), &pane);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetSegmentType(), c.defaultKind);
        EXPECT_EQ(pane.GetSegment(), made);
        // The binding goes both ways: the pane points to the new segment and the new segment lists
        // exactly this pane.
        EXPECT_EQ(made->GetPanes(), std::vector<ISegmentPane*>{&pane});
        ASSERT_EQ(manager.GetSegments().size(), 1u);
        EXPECT_EQ(manager.GetSegments().front(), made);
    }
}

// ---------------------------------------------------------------------------- panes and notification 53

TEST(SegmentManagerPanes, AssigningPanesAnnouncesTheChangeUnlessAPaneHasTagZero)
{
    // The tags of the assigned panes and the number of announcements expected from one assignment.
    struct Case {
        std::vector<std::int32_t> tags;
        std::size_t notifications;
    };
    // A single zero is enough to silence the change, wherever it stands: {1, 0} gives 0
    // announcements, {2, 1} gives 1. An empty list has no zero in it and so announces once.
    const std::vector<Case> cases = {
        {{1}, 1}, {{2, 1}, 1}, {{1, 0}, 0}, {{0}, 0}, {{}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.tags));
        // Declared before the manager so that the panes outlast the segment that lists them. They
        // are held by pointer because the addresses in `panes` must survive the growth of this
        // vector.
        std::vector<std::unique_ptr<TaggedPane>> owned;
        CSegmentManager manager;
        RecordingSegment& segment = Listed(manager);
        std::vector<ISegmentPane*> panes;
        for (const std::int32_t tag : c.tags) {
            owned.push_back(std::make_unique<TaggedPane>(tag));
            panes.push_back(owned.back().get());
        }
        // Created right before the assignment, so that the count below belongs to this call and
        // not to the set-up.
        SegmentsChangedRecorder recorder;
        manager.AssignPanes(&segment, panes);
        // The pair of checks pins the flag's span: up while the segment takes its panes, down
        // again once the call has returned.
        EXPECT_TRUE(segment.sawAssigningFlag);
        EXPECT_FALSE(manager.IsAssigningPanes());
        EXPECT_EQ(segment.GetPanes(), panes);
        ASSERT_EQ(recorder.received.size(), c.notifications);
        for (const auto& delivery : recorder.received)
            EXPECT_EQ(delivery, std::make_pair(UINT_PTR{0}, UINT_PTR{0}));
        // The announcement is delivered on the thread that made the assignment, not handed to
        // another one.
        for (const DWORD thread : recorder.threads)
            EXPECT_EQ(thread, ::GetCurrentThreadId());
    }
}

// The flag has to come down on the exceptional path as well, or the manager would go on reporting
// an assignment that has ended.
TEST(SegmentManagerPanes, TheAssigningFlagEndsWhenTheSegmentThrows)
{
    TaggedPane pane;
    CSegmentManager manager;
    RecordingSegment& segment = Listed(manager);
    segment.refusePanes = true;
    SegmentsChangedRecorder recorder;
    EXPECT_THROW(manager.AssignPanes(&segment, {&pane}), std::runtime_error);
    EXPECT_TRUE(segment.sawAssigningFlag);
    EXPECT_FALSE(manager.IsAssigningPanes());
    // The pane has tag 1, so a completed assignment would have announced itself. The exception
    // leaves before that point.
    EXPECT_TRUE(recorder.received.empty());

    // A null segment is accepted and ignored: no exception and no announcement, although the
    // pane's tag would allow one.
    manager.AssignPanes(nullptr, {&pane});
    EXPECT_TRUE(recorder.received.empty());
}

// ---------------------------------------------------------------------------- replacing segments

class SegmentReplacement : public ::testing::Test {
protected:
    // Puts the segment to be replaced in the middle, at index 1 of three, so that a replacement
    // added at either end would be noticed. The list and the counter are declared above the
    // references and so exist before `Listed` uses them.
    SegmentReplacement()
        : first(Listed(manager)),
          old(Listed(manager, CSegmentManager::kFusionSegment, &oldDestroyed)),
          last(Listed(manager))
    {
        // The order a, b matters, since a replacement is compared with the old segment's panes in
        // order.
        old.AddPane(a);
        old.AddPane(b);
    }

    // The panes outlive the segments.
    TaggedPane a;
    TaggedPane b;
    CSegmentManager manager;
    int oldDestroyed = 0;
    int newDestroyed = 0;
    RecordingSegment& first;
    // Refers to a deleted segment once a replacement or conversion has succeeded. From then on
    // tests look at `oldDestroyed` and at the list instead.
    RecordingSegment& old;
    RecordingSegment& last;
};

TEST_F(SegmentReplacement, TheSamePanesInAnotherOrderFail)
{
    auto replacement = std::make_unique<RecordingSegment>(0, &newDestroyed);
    // Lists b, a where the old segment lists a, b. The same panes in another order are not
    // accepted as the same set.
    replacement->AddPane(b);
    replacement->AddPane(a);
    // `ReplaceSegment` takes a reference to an owning pointer of the base class, which it empties
    // on success and leaves filled on refusal. A pointer to the derived class cannot be bound to
    // it.
    auto offered = std::unique_ptr<CSegment>(std::move(replacement));
    EXPECT_FALSE(manager.ReplaceSegment(&old, offered));
    EXPECT_NE(offered, nullptr) << "a refused segment stays with the caller";
    EXPECT_EQ(manager.GetSegments()[1], &old);
    EXPECT_EQ(oldDestroyed, 0);
}

TEST_F(SegmentReplacement, TheNewSegmentTakesTheOldOnesEntryAndPanes)
{
    std::unique_ptr<CSegment> offered = std::make_unique<RecordingSegment>(0, &newDestroyed);
    CSegment* replacement = offered.get();
    // The new segment takes the panes before it takes the entry. Without the same panes in the
    // same order, the replacement below would be refused.
    manager.AssignPanes(replacement, old.GetPanes());
    ASSERT_TRUE(manager.ReplaceSegment(&old, offered));
    EXPECT_EQ(offered, nullptr) << "the list took the new segment";
    EXPECT_EQ(oldDestroyed, 1);
    const CSegmentManager::SegmentList expected = {&first, replacement, &last};
    EXPECT_EQ(manager.GetSegments(), expected);
    EXPECT_EQ(a.GetSegment(), replacement);
    EXPECT_EQ(b.GetSegment(), replacement);
}

TEST_F(SegmentReplacement, NullAndUnlistedSegmentsAreRefused)
{
    RecordingSegment unlisted;
    std::unique_ptr<CSegment> replacement = std::make_unique<RecordingSegment>();
    // Neither an unlisted nor a null old segment has an entry to give, so both calls fail and the
    // same replacement can be offered again.
    EXPECT_FALSE(manager.ReplaceSegment(&unlisted, replacement));
    EXPECT_FALSE(manager.ReplaceSegment(nullptr, replacement));
    std::unique_ptr<CSegment> none;
    EXPECT_FALSE(manager.ReplaceSegment(&old, none));
    EXPECT_NE(replacement, nullptr);
    EXPECT_EQ(manager.GetSegments().size(), 3u);
}

// A segment whose synchronisation cannot be handed over stays, and its panes point back to it.
TEST_F(SegmentReplacement, ARefusedHandOverLeavesThePanesWithTheOldSegment)
{
    RecordingSegment follower;
    // Gives the old segment a follower, so replacing it means handing a synchronisation over to
    // the new one.
    follower.Follow(old, true);
    // The replacement follows a segment of its own, so it cannot take the old one's place.
    RecordingSegment leader;
    auto replacement = std::make_unique<RecordingSegment>(0, &newDestroyed);
    replacement->Follow(leader, true);
    // The panes now point to the replacement. The refusal therefore has something to undo, which
    // the checks on a and b below confirm.
    manager.AssignPanes(replacement.get(), old.GetPanes());
    auto offered = std::unique_ptr<CSegment>(std::move(replacement));
    EXPECT_FALSE(manager.ReplaceSegment(&old, offered));
    EXPECT_EQ(manager.GetSegments()[1], &old);
    EXPECT_EQ(a.GetSegment(), &old);
    EXPECT_EQ(b.GetSegment(), &old);
    // Deletes the refused replacement, which had been assigned both panes. Its end must not clear
    // the pointers that lead back to the old segment.
    offered.reset();
    EXPECT_EQ(a.GetSegment(), &old);
}

TEST_F(SegmentReplacement, AConvertedSegmentKeepsTheEntryAndThePanes)
{
    // No frame is installed in this test, so the default kind is the image kind. The fusion
    // segment is replaced within its entry and both panes move over in their order.
    CSegment* converted = manager.ConvertToDefaultKind(&old);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(oldDestroyed, 1);
    EXPECT_NE(dynamic_cast<CSegment_Image*>(converted), nullptr);
    const CSegmentManager::SegmentList expected = {&first, converted, &last};
    EXPECT_EQ(manager.GetSegments(), expected);
    EXPECT_EQ(converted->GetPanes(), (std::vector<ISegmentPane*>{&a, &b}));
    EXPECT_EQ(a.GetSegment(), converted);
    EXPECT_EQ(b.GetSegment(), converted);
}

TEST_F(SegmentReplacement, ConversionToTheDefaultKindReplacesTheEntry)
{
    // A fourth entry without panes: conversion does not depend on having any. The spare counter
    // `newDestroyed` tracks this segment here.
    RecordingSegment& paneless = Listed(manager, CSegmentManager::kFusionSegment, &newDestroyed);
    CSegment* converted = manager.ConvertToDefaultKind(&paneless);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(newDestroyed, 1);
    EXPECT_EQ(converted->GetSegmentType(), CSegmentManager::kImageSegment);
    EXPECT_EQ(manager.GetSegments().back(), converted);

    RecordingSegment unlisted;
    // A segment outside the list cannot be converted, nor can null; both give null.
    EXPECT_EQ(manager.ConvertToDefaultKind(&unlisted), nullptr);
    EXPECT_EQ(manager.ConvertToDefaultKind(nullptr), nullptr);
}

// The manager deletes its segments in list order: a primary before the segment that follows it,
// and a follower before its primary; neither leaves the other pointing to a deleted segment.
TEST(SegmentManagerLifetime, SynchronisedSegmentsDieWithTheManagerInEitherOrder)
{
    for (const bool primaryFirst : {true, false}) {
        SCOPED_TRACE(primaryFirst);
        TaggedPane a, b; // outlive the manager
        int destroyed = 0;
        {
            CSegmentManager manager;
            auto ownedPrimary = std::make_unique<RecordingSegment>(0, &destroyed);
            auto ownedFollower = std::make_unique<RecordingSegment>(0, &destroyed);
            // Taken before the moves below, after which the owning pointers are empty.
            RecordingSegment* primary = ownedPrimary.get();
            RecordingSegment* follower = ownedFollower.get();
            // The two conditions are mirror images, so both segments get listed in either pass:
            // primary then follower for true, follower then primary for false.
            manager.AddSegment(std::move(primaryFirst ? ownedPrimary : ownedFollower));
            manager.AddSegment(std::move(primaryFirst ? ownedFollower : ownedPrimary));
            manager.AssignPanes(primary, {&a});
            manager.AssignPanes(follower, {&b});
            follower->Follow(*primary, true);
            // Checks that the link exists before the manager ends, as the test would prove nothing
            // otherwise. The primary is found even when the follower stands before it in the list.
            ASSERT_EQ(manager.FindSynchronisedSegment(-1), primary);
        }
        EXPECT_EQ(destroyed, 2);
        // Neither pane may keep a pointer to a segment that went with the manager.
        EXPECT_EQ(a.GetSegment(), nullptr);
        EXPECT_EQ(b.GetSegment(), nullptr);
    }
}

// A segment that notes, as it goes, which segments its manager still lists.
class ListWatchingSegment : public RecordingSegment {
public:
    using Seen = std::vector<std::pair<const CSegment*, CSegmentManager::SegmentList>>;
    // Both references are used in the destructor, so the manager's list must still be readable and
    // the record still alive at that point.
    ListWatchingSegment(CSegmentManager& watched, Seen& seen) : m_watched(watched), m_seen(seen) {}
    // Stores a copy of the list as it stands at this moment. The segment's own address is kept for
    // comparison and must not be followed afterwards.
    ~ListWatchingSegment() override { m_seen.emplace_back(this, m_watched.GetSegments()); }

private:
    CSegmentManager& m_watched;
    Seen& m_seen;
};

// A deleted segment has left the list before it goes, and a replaced one has its successor in its
// entry by then; what the manager still lists when it ends goes in list order.
TEST(SegmentManagerLifetime, ASegmentLeavesTheListBeforeItIsDeleted)
{
    using SegmentList = CSegmentManager::SegmentList;
    TaggedPane a, b, c; // outlive the manager
    // Declared outside the manager's block because the last entries are written while the manager
    // is ending.
    ListWatchingSegment::Seen seen;
    SegmentList lastListed;
    {
        CSegmentManager manager;
        // Makes a watching segment, lists it and gives it a single pane, so that taking this pane
        // away leaves it with none.
        const auto listed = [&](TaggedPane& pane) {
            CSegment* segment = manager.AddSegment(std::make_unique<ListWatchingSegment>(manager, seen));
            manager.AssignPanes(segment, {&pane});
            return segment;
        };
        CSegment* first = listed(a);
        CSegment* doomed = listed(b);
        CSegment* replaced = listed(c);

        // Removes the one pane of the middle segment, which deletes the segment.
        ASSERT_TRUE(manager.RemovePaneFromSegment(&b, true, true));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].first, doomed);
        // By then the entry is gone: of the three listed segments, the record shows the first and
        // the third.
        EXPECT_EQ(seen[0].second, (SegmentList{first, replaced}));

        std::unique_ptr<CSegment> successor = std::make_unique<ListWatchingSegment>(manager, seen);
        CSegment* next = successor.get();
        manager.AssignPanes(next, {&c});
        ASSERT_TRUE(manager.ReplaceSegment(replaced, successor));
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].first, replaced);
        // The successor already stands at index 1 when the replaced segment goes, so code that
        // runs during the deletion finds no gap and no stale entry.
        EXPECT_EQ(seen[1].second, (SegmentList{first, next}));

        // Drops the two records made so far, so that what follows holds just the deletions at the
        // manager's end. The list is copied now because it goes with the manager.
        seen.clear();
        lastListed = manager.GetSegments();
    }
    std::vector<const CSegment*> gone;
    for (const auto& [segment, list] : seen)
        gone.push_back(segment);
    // Compares addresses alone, as the segments behind them are gone. Equal vectors mean that the
    // first listed was the first deleted.
    EXPECT_EQ(gone, (std::vector<const CSegment*>(lastListed.begin(), lastListed.end())));
}

// ---------------------------------------------------------------------------- update-group locks

TEST(SegmentManagerLocks, NestedLocksOfOneNumberHoldUntilTheOuterEnds)
{
    CSegmentManager manager;
    // The locks work on the manager's own set through this reference. It is a multiset, so two
    // locks of the same number hold two entries.
    std::multiset<std::uint32_t>& locked = manager.GetLockedUpdateGroups();
    {
        const CSegmentManager::CLockUpdateGroup outer(4, locked);
        {
            const CSegmentManager::CLockUpdateGroup inner(4, locked);
            const CSegmentManager::CLockUpdateGroup other(7, locked);
            // At this point the set holds 4, 4 and 7. When the inner block ends, one 4 and the 7
            // go, and the remaining 4 keeps the group locked for the outer lock.
            EXPECT_EQ(locked.count(4), 2u);
        }
        EXPECT_TRUE(manager.IsUpdateGroupLocked(4));
        EXPECT_FALSE(manager.IsUpdateGroupLocked(7));
    }
    EXPECT_FALSE(manager.IsUpdateGroupLocked(4));
    EXPECT_TRUE(locked.empty());
}

TEST(SegmentManagerLocks, ALockOfNoGroupAddsAndRemovesNothing)
{
    CSegmentManager manager;
    std::multiset<std::uint32_t>& locked = manager.GetLockedUpdateGroups();
    // Placed by hand to catch both mistakes at once: a lock that added an entry would make the
    // count 2, and one that removed an entry at its end would make it 0.
    locked.insert(kNoGroup);
    {
        const CSegmentManager::CLockUpdateGroup none(kNoGroup, locked);
        EXPECT_EQ(locked.count(kNoGroup), 1u);
    }
    EXPECT_EQ(locked.count(kNoGroup), 1u);
}

// ---------------------------------------------------------------------------- look-ups, modes and predicates

TEST(SegmentManagerLookups, ViewsAndPanesFindTheirSegments)
{
    TaggedPane p0, p1, p2;
    CSegmentManager manager;
    RecordingSegment& first = Listed(manager);
    RecordingSegment& second = Listed(manager);
    first.AddPane(p0);
    second.AddPane(p1);
    second.AddPane(p2);
    workspacetest::StandInView v0, v1;
    first.Place(v0, {0, 0});
    second.Place(v1, {0, 0});

    EXPECT_EQ(manager.FindSegmentOfView(&v1), &second);
    EXPECT_EQ(manager.FindSegmentOfView(nullptr), nullptr);
    // The second segment lists p1 and p2, so p2 is found at segment index 1 and, below, at pane
    // index 1.
    EXPECT_EQ(manager.GetSegmentIndexOfPane(&p2), 1);
    TaggedPane stray;
    EXPECT_EQ(manager.GetSegmentIndexOfPane(&stray), -1);
    // A start value that no look-up returns, so an output left unwritten cannot pass for a valid
    // index or for the -1 of a failed search.
    std::int32_t segmentIndex = -5, paneIndex = -5;
    EXPECT_TRUE(manager.GetPaneLocation(&p2, &segmentIndex, &paneIndex));
    EXPECT_EQ(segmentIndex, 1);
    EXPECT_EQ(paneIndex, 1);
    // The pane index may be left out by passing null. A pane that no segment lists gives false.
    EXPECT_FALSE(manager.GetPaneLocation(&stray, &segmentIndex, nullptr));

    EXPECT_EQ(manager.GetActiveSegment(), nullptr);
    // The active segment follows from the views: it is the segment that holds the selected one,
    // and there is none while no view is selected.
    v1.selected = true;
    EXPECT_EQ(manager.GetActiveSegment(), &second);

    EXPECT_EQ(manager.FindSynchronisedSegment(-1), nullptr);
    first.LeadSyncGroup();
    second.LeadSyncGroup();
    // With -1 the first synchronised segment in list order is returned, although both lead a group
    // by now. The number 2 picks the one that came to lead second, and 3 matches none.
    EXPECT_EQ(manager.FindSynchronisedSegment(-1), &first);
    EXPECT_EQ(manager.FindSynchronisedSegment(2), &second);
    EXPECT_EQ(manager.FindSynchronisedSegment(3), nullptr);

    EXPECT_TRUE(manager.HasSynchronisedSegments());
    EXPECT_TRUE(manager.HasSeveralSegmentsWithPanes());
    EXPECT_TRUE(manager.CanSynchronisePanes());
    EXPECT_TRUE(manager.HasMultiPaneSegment());
}

// An MPR segment remembers its source's panes without owning them; listed before its source, or
// still remembering a pane the source has given away, it is never the segment of a pane.
TEST(SegmentManagerLookups, AnMprSegmentIsNeverThePanesSegment)
{
    TaggedPane p0, p1, loose; // outlive the segments
    CSegmentManager manager;
    auto ownedMpr = std::make_unique<CSegment_MPR>();
    auto* mpr = ownedMpr.get();
    // Listed first on purpose. A search that took the first segment knowing the pane would stop at
    // the MPR segment, index 0, instead of reaching the source at index 1.
    manager.AddSegment(std::move(ownedMpr));
    RecordingSegment& source = Listed(manager);
    source.AddPane(p0);
    source.AddPane(p1);
    source.AddPane(loose);
    mpr->CopyFrom(source, false);
    ASSERT_TRUE(mpr->HasPane(&p1));

    EXPECT_EQ(manager.FindSegmentOfPane(&p1), &source);
    EXPECT_EQ(manager.GetSegmentIndexOfPane(&p0), 1);
    std::int32_t segmentIndex = -5, paneIndex = -5;
    EXPECT_TRUE(manager.GetPaneLocation(&p1, &segmentIndex, &paneIndex));
    EXPECT_EQ(segmentIndex, 1);
    EXPECT_EQ(paneIndex, 1);

    // The source gives a pane away; only the MPR segment's copy of the list still holds it.
    source.SetPanes({&p0, &p1});
    // The recording segment does not unbind a pane that it drops, so the test does this itself to
    // make the pane truly loose.
    loose.SetSegment(nullptr);
    ASSERT_TRUE(mpr->HasPane(&loose));
    EXPECT_EQ(manager.GetSegmentIndexOfPane(&loose), -1);
    EXPECT_FALSE(manager.GetPaneLocation(&loose, &segmentIndex, &paneIndex));
    // A pane listed by an ordinary segment would get that segment back. The MPR segment's
    // remembered pane does not count, so a new segment is made and takes index 2, after the MPR
    // segment and the source.
    CSegment* made = manager.CreateSegmentForPane(0, &loose);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, mpr);
    EXPECT_EQ(loose.GetSegment(), made);
    EXPECT_EQ(manager.GetSegmentIndexOfPane(&loose), 2);
}

TEST(SegmentManagerLookups, PredicatesOfOnePaneEach)
{
    TaggedPane pane;
    CSegmentManager manager;
    RecordingSegment& only = Listed(manager);
    // A second segment without panes: several segments are listed, yet one has a pane, which is
    // too few for the predicates below.
    Listed(manager);
    only.AddPane(pane);
    EXPECT_FALSE(manager.HasSynchronisedSegments());
    EXPECT_FALSE(manager.HasSeveralSegmentsWithPanes());
    EXPECT_FALSE(manager.CanSynchronisePanes());
    EXPECT_FALSE(manager.HasMultiPaneSegment());
}

TEST(SegmentManagerModes, DisplayModesReachTheSegmentsAndAnnounceTheChange)
{
    CSegmentManager manager;
    RecordingSegment& first = Listed(manager);
    RecordingSegment& second = Listed(manager);
    workspacetest::StandInView view;
    SegmentsChangedRecorder recorder;

    // This view belongs to no segment and the next call passes no view at all. Both change nothing
    // and so must stay silent.
    manager.SetDisplayMode(&view, SegmentDisplayMode::Matrix);
    manager.SetDisplayMode(nullptr, SegmentDisplayMode::Matrix);
    EXPECT_TRUE(recorder.received.empty());

    view.segment = &second;
    manager.SetDisplayMode(&view, SegmentDisplayMode::Matrix);
    EXPECT_EQ(second.GetDisplayMode(), SegmentDisplayMode::Matrix);
    EXPECT_EQ(first.GetDisplayMode(), SegmentDisplayMode::Stack);
    // One announcement for one changed segment.
    EXPECT_EQ(recorder.received.size(), 1u);

    manager.SetDisplayModeOfAll(SegmentDisplayMode::All);
    EXPECT_EQ(first.GetDisplayMode(), SegmentDisplayMode::All);
    EXPECT_EQ(second.GetDisplayMode(), SegmentDisplayMode::All);
    // Changing both segments together adds a single announcement, giving a total of 2 and not 3.
    EXPECT_EQ(recorder.received.size(), 2u);
}

TEST(SegmentManagerModes, OnlyTheActiveSegmentScrolls)
{
    CSegmentManager manager;
    RecordingSegment& idle = Listed(manager);
    RecordingSegment& active = Listed(manager);
    workspacetest::StandInView view;
    view.selected = true;
    // The view is selected but placed in no segment, so there is no active segment and the request
    // is dropped.
    manager.ScrollActiveSegment(1, 0, 1);
    EXPECT_TRUE(active.scrolls.empty());

    active.Place(view, {0, 0});
    manager.ScrollActiveSegment(3, 2, 1);
    ASSERT_EQ(active.scrolls.size(), 1u);
    EXPECT_EQ(active.scrolls.front(), (std::array<std::int32_t, 3>{3, 2, 1}));
    EXPECT_TRUE(idle.scrolls.empty());
}

TEST(SegmentManagerModes, ASegmentLeftWithoutViewsReturnsToTheDefaultKind)
{
    CSegmentManager manager;
    int destroyed = 0;
    RecordingSegment& image = Listed(manager, CSegmentManager::kImageSegment, &destroyed);
    // Already of the default kind, so it is rebuilt in place even though it has no views. The null
    // call that follows is ignored.
    manager.RebuildSegment(&image);
    manager.RebuildSegment(nullptr);
    EXPECT_EQ(destroyed, 0);
    // The view map is rebuilt keeping the position.
    EXPECT_EQ(image.viewMapRebuilds, std::vector<bool>{true});

    RecordingSegment& fusion = Listed(manager, CSegmentManager::kFusionSegment, &destroyed);
    workspacetest::StandInView view;
    fusion.Place(view, {0, 0});
    // A fusion segment that still has a view keeps its kind; having no views is the condition for
    // the conversion.
    manager.RebuildSegment(&fusion);
    EXPECT_EQ(destroyed, 0);

    RecordingSegment& viewless = Listed(manager, CSegmentManager::kFusionSegment, &destroyed);
    manager.RebuildSegment(&viewless);
    EXPECT_EQ(destroyed, 1);
    // The third segment was converted within its entry, so the count stays at 3 and index 2 now
    // holds an image segment.
    ASSERT_EQ(manager.GetSegments().size(), 3u);
    EXPECT_EQ(manager.GetSegments()[2]->GetSegmentType(), CSegmentManager::kImageSegment);
}

TEST(SegmentManagerViews, ADestroyedPinnedViewsSegmentLeavesItsSynchronisationBeforeItIsDeleted)
{
    CSegmentManager manager;
    RecordingSegment& pinned = Listed(manager, CSegmentManager::kPinnedSegment);
    RecordingSegment& primary = Listed(manager);
    // Makes the pinned segment a follower of the primary, so that deleting it has a
    // synchronisation to leave first.
    ASSERT_TRUE(primary.LinkSecondary(SyncLink::kAutomatic, &pinned));
    ASSERT_EQ(pinned.GetPrimarySegment(), &primary);
    PinnableView view;
    view.segment = &pinned;
    // Being pinned by another view counts as pinned too, so the view's end takes the segment with
    // it just as in the user-pinned case.
    view.pinState = PinState::ByOtherView;
    pinned.Place(view, {0, 0});

    manager.OnViewDestroyed(&view);

    ASSERT_EQ(manager.GetSegments(), std::vector<CSegment*>{&primary});
    // Its only follower gone, the primary leads no group any more.
    EXPECT_EQ(primary.GetSyncGroup(), nullptr);
    EXPECT_FALSE(primary.IsSynchronised());
}

TEST(SegmentManagerViews, ADestroyedPinnedViewTakesItsSegmentAlong)
{
    CSegmentManager manager;
    int destroyed = 0;
    RecordingSegment& pinned = Listed(manager, CSegmentManager::kPinnedSegment, &destroyed);
    RecordingSegment& other = Listed(manager);
    PinnableView view;
    view.segment = &pinned;
    pinned.Place(view, {0, 0});

    view.pinState = PinState::NotPinned;
    // The view is not pinned, so its segment stays even though the segment is of the pinned kind.
    manager.OnViewDestroyed(&view);
    EXPECT_EQ(manager.GetSegments().size(), 2u);

    // The view's segment must be the first that holds it.
    view.pinState = PinState::ByUser;
    view.segment = &other;
    // Now both segments hold the view. The first in the list is the pinned one, but the view names
    // the other, and this mismatch keeps the manager from deleting anything or touching the pin
    // state.
    other.Place(view, {0, 0});
    manager.OnViewDestroyed(&view);
    EXPECT_EQ(manager.GetSegments().size(), 2u);
    EXPECT_EQ(view.pinStateChanges, 0);

    view.segment = &pinned;
    // Pinned, and named by the same segment that is first to hold it: the segment is deleted, and
    // the view ends up unpinned and without a segment.
    manager.OnViewDestroyed(&view);
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(manager.GetSegments().size(), 1u);
    EXPECT_EQ(manager.GetSegments().front(), &other);
    EXPECT_EQ(view.pinState, PinState::NotPinned);
    EXPECT_EQ(view.segment, nullptr);
}

TEST(SegmentManagerViews, ClearingAViewClearsItsSegmentAndAnnouncesTaggedPanes)
{
    CSegmentManager manager;
    RecordingSegment& segment = Listed(manager);
    workspacetest::StandInView view;
    TaggedPane pane(0);
    view.pane = &pane;
    SegmentsChangedRecorder recorder;
    // The view has a pane but is placed in no segment, so there is nothing to clear and the answer
    // is false, as for null.
    EXPECT_FALSE(manager.ClearView(&view));
    EXPECT_FALSE(manager.ClearView(nullptr));

    segment.Place(view, {0, 0});
    EXPECT_TRUE(manager.ClearView(&view));
    EXPECT_EQ(segment.emptied, 1);
    // The segment was emptied, but its pane has tag 0, so the change is not announced.
    EXPECT_TRUE(recorder.received.empty());

    pane.tag = 2;
    EXPECT_TRUE(manager.ClearView(&view));
    // The recording segment keeps its views when emptied, which is why the same view can be
    // cleared again, this time with a tag that lets the announcement through.
    EXPECT_EQ(segment.emptied, 2);
    EXPECT_EQ(recorder.received.size(), 1u);
}

// A pinned segment that gives up after a few clearings, so that a walk that never ends fails.
class FinitePinnedSegment final : public RecordingSegment {
public:
    FinitePinnedSegment() : RecordingSegment(CSegmentManager::kPinnedSegment) {}
    void Clear() override
    {
        // Counts first, so the fifth clearing is the one that throws. The test below needs two,
        // which leaves room without letting an endless walk hang the run.
        RecordingSegment::Clear();
        if (clears > 4)
            throw std::runtime_error("the walk does not end");
    }
};

TEST(SegmentManagerViews, APinnedSegmentIsClearedInPlace)
{
    CSegmentManager manager;
    auto ownedPinned = std::make_unique<FinitePinnedSegment>();
    auto* pinned = ownedPinned.get();
    manager.AddSegment(std::move(ownedPinned));
    RecordingSegment& image = Listed(manager);
    // No view at its first cell: nothing to clear.
    EXPECT_FALSE(manager.ClearSegment(pinned));
    EXPECT_EQ(pinned->clears, 0);

    PinnableView view;
    view.segment = pinned;
    pinned->Place(view, {0, 0});
    view.pinState = PinState::ByUser;
    EXPECT_TRUE(manager.ClearSegment(pinned));
    EXPECT_EQ(pinned->clears, 1);
    // The pinned segment is cleared through `Clear` and keeps its entry; it is not sent the empty
    // selection that other segments get.
    EXPECT_EQ(pinned->emptied, 0);
    EXPECT_EQ(manager.GetSegments().front(), pinned);

    // A view pinned away by a view of another class cannot go back to its pane's segment yet:
    // the pinned segment stays, is cleared once, and the walk over every study still ends.
    view.pinState = PinState::ByOtherView;
    EXPECT_NO_THROW(manager.OnStudyClosing({}));
    EXPECT_EQ(pinned->clears, 2);
    EXPECT_EQ(image.emptied, 1);
    ASSERT_EQ(manager.GetSegments().size(), 2u);
    EXPECT_EQ(manager.GetSegments().front(), pinned);
}

// ---------------------------------------------------------------------------- removing images and closing studies

class SegmentManagerContent : public workspacetest::SegmentImportFixture {
protected:
    // Imports both series before any test runs. The study UIDs are compared because tests that
    // close one study and expect the other to stay would mean nothing if the two were equal.
    void SetUp() override
    {
        ct5n = ImportCT5N();
        ct2 = ImportCT2();
        ASSERT_TRUE(ct5n);
        ASSERT_TRUE(ct2);
        ct5nStudy = ct5n->GetStudyInstanceUID();
        ct2Study = ct2->GetStudyInstanceUID();
        ASSERT_FALSE(ct5nStudy.empty());
        ASSERT_NE(ct5nStudy, ct2Study);
    }

    // A listed recording segment showing the series (none: empty).
    RecordingSegment& Showing(const SeriesPtr& series, std::int32_t kind = 0, int* destroyed = nullptr)
    {
        RecordingSegment& segment = Listed(manager, kind, destroyed);
        // Without a series no image set is installed, which gives a listed segment that shows no
        // study.
        if (series)
            segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
        return segment;
    }

    // The series are declared before the manager, so they outlive it and the segments that show
    // them.
    SeriesPtr ct5n;
    SeriesPtr ct2;
    std::string ct5nStudy;
    std::string ct2Study;
    CSegmentManager manager;
};

TEST_F(SegmentManagerContent, ImageRemovalWalksOnPastAClearedSegment)
{
    int convertedAway = 0;
    // The first is cleared by conversion: its entry is replaced while the walk runs.
    RecordingSegment& fusion = Showing(ct5n, CSegmentManager::kFusionSegment, &convertedAway);
    RecordingSegment& emptiedToo = Showing(ct5n);
    RecordingSegment& otherStudy = Showing(ct2);
    RecordingSegment& keeps = Showing(ct5n);
    keeps.keepsShowing = true;
    // Kept for an address comparison after the walk; the segment itself is gone by then.
    CSegment* const fusionPointer = &fusion;

    // Removes the third of the five images. Three segments show its study and are asked about it;
    // the one showing the other study is not.
    manager.OnImageRemoved(workspacetest::ImagesOf(ct5n)[2]);

    EXPECT_EQ(convertedAway, 1);
    ASSERT_EQ(manager.GetSegments().size(), 4u);
    EXPECT_NE(manager.GetSegments()[0], fusionPointer);
    EXPECT_EQ(manager.GetSegments()[0]->GetSegmentType(), CSegmentManager::kImageSegment);
    // Exactly one call: replacing the entry before it made the walk neither skip this segment nor
    // visit it twice.
    EXPECT_EQ(emptiedToo.imageRemovals, 1);
    EXPECT_EQ(emptiedToo.emptied, 1);
    EXPECT_EQ(emptiedToo.settingResets, 1);
    EXPECT_EQ(otherStudy.imageRemovals, 0);
    EXPECT_EQ(otherStudy.emptied, 0);
    EXPECT_EQ(keeps.imageRemovals, 1);
    EXPECT_EQ(keeps.emptied, 0);

    // A null image reaches no segment, as the unchanged count shows.
    manager.OnImageRemoved(nullptr);
    EXPECT_EQ(keeps.imageRemovals, 1);
}

TEST_F(SegmentManagerContent, ClosingEveryStudyClearsEverySegment)
{
    RecordingSegment& first = Showing(ct5n);
    RecordingSegment& second = Showing(ct2);
    RecordingSegment& empty = Showing(nullptr);
    int convertedAway = 0;
    // The returned reference is not kept, because closing the studies replaces this segment.
    Showing(ct2, CSegmentManager::kFusionSegment, &convertedAway);
    first.keepsShowing = true; // not asked: without a UID every segment is cleared

    manager.OnStudyClosing({});

    for (const RecordingSegment* segment : {&first, &second, &empty}) {
        EXPECT_EQ(segment->studyClosings, 0);
        EXPECT_EQ(segment->emptied, 1);
        EXPECT_EQ(segment->settingResets, 1);
    }
    // A segment of another kind is converted to the frame's default kind first.
    EXPECT_EQ(convertedAway, 1);
    ASSERT_EQ(manager.GetSegments().size(), 4u);
    EXPECT_EQ(manager.GetSegments()[3]->GetSegmentType(), CSegmentManager::kImageSegment);
}

// In a mammography frame a 2D segment becomes a mammography segment first.
TEST_F(SegmentManagerContent, ClosingEveryStudyInAMammographyFrameConvertsTheSegmentsToMammography)
{
    KindFrame mammography(frames::kMammographyFrameKind);
    // The default kind is read from the thread's main window, so the frame has to be in place
    // before the studies are closed, and it must outlast this object.
    const ThreadFrame threadFrame(&mammography);
    int destroyed = 0;
    Showing(ct5n, CSegmentManager::kImageSegment, &destroyed);

    manager.OnStudyClosing({});

    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(manager.GetSegments().size(), 1u);
    EXPECT_EQ(manager.GetSegments().front()->GetSegmentType(), CSegmentManager::kMammoSegment);
    EXPECT_FALSE(manager.GetSegments().front()->HasImages());
}

TEST_F(SegmentManagerContent, ClosingOneStudyClearsOnlyWhatShowsNothingElse)
{
    RecordingSegment& emptied = Showing(ct5n);
    RecordingSegment& keeps = Showing(ct5n);
    keeps.keepsShowing = true;
    RecordingSegment& otherStudy = Showing(ct2);
    RecordingSegment& empty = Showing(nullptr);

    manager.OnStudyClosing(ct5nStudy);
    EXPECT_EQ(emptied.studyClosings, 1);
    EXPECT_EQ(emptied.emptied, 1);
    EXPECT_EQ(keeps.studyClosings, 1);
    EXPECT_EQ(keeps.emptied, 0);
    for (const RecordingSegment* untouched : {&otherStudy, &empty}) {
        // Zero calls, not just no emptying: the manager first checks whether a segment shows the
        // study and asks those that do.
        EXPECT_EQ(untouched->studyClosings, 0);
        EXPECT_EQ(untouched->emptied, 0);
    }

    // A UID that no segment shows changes nothing.
    manager.OnStudyClosing("1.2.826.0.1.3680043.10.543.160.1");
    EXPECT_EQ(emptied.studyClosings, 1);
    EXPECT_EQ(otherStudy.emptied, 0);
}

TEST_F(SegmentManagerContent, StudyAndSeriesBroadcastsReachTheSegmentsThatShowThem)
{
    RecordingSegment& first = Showing(ct5n);
    RecordingSegment& second = Showing(ct2);
    RecordingSegment& empty = Showing(nullptr);

    manager.RebuildSegmentsOfStudy(ct2Study);
    EXPECT_EQ(first.rebuilds, 0);
    EXPECT_EQ(second.rebuilds, 1);
    EXPECT_EQ(empty.rebuilds, 0);

    manager.RefreshSegmentsShowingSeries(ct5n.get());
    EXPECT_EQ(first.refreshes, 1);
    EXPECT_EQ(second.refreshes, 0);
    // Null stands for no restriction, so even the segment without images is refreshed. The counts
    // go from 1, 0 and 0 to 2, 1 and 1.
    manager.RefreshSegmentsShowingSeries(nullptr);
    EXPECT_EQ(first.refreshes, 2);
    EXPECT_EQ(second.refreshes, 1);
    EXPECT_EQ(empty.refreshes, 1);
}

// ---------------------------------------------------------------------------- the frames' screen-segment services

class ScreenSegmentAnswers : public SegmentManagerContent {
protected:
    void SetUp() override
    {
        // The series have to be imported before the tests use them, so the base set-up comes
        // first, followed by the services that the frames call.
        SegmentManagerContent::SetUp();
        RegisterScreenSegmentServices();
    }
    // The registration reaches beyond this object, so it is taken back here and later tests do not
    // find it.
    void TearDown() override { SetScreenSegmentServices(nullptr); }
};

TEST_F(ScreenSegmentAnswers, TheFrameMakesItsManagerAndTheManagerAnswers)
{
    ScreenSegmentServices& services = GetScreenSegmentServices();
    KindFrame frame(frames::kMainFrameKind);
    CSegmentManager* made = AsSegmentManager(services.CreateSegmentManager(frame));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetSegments().empty());
    // The service made this manager, so it goes back to the service for deletion; the rest of the
    // test uses the fixture's own.
    services.DeleteSegmentManager(made);

    RecordingSegment& first = Showing(ct5n);
    RecordingSegment& second = Showing(ct2);
    RecordingSegment unlisted;
    EXPECT_EQ(manager.GetSegmentCount(), 2);
    EXPECT_TRUE(manager.HasTwoSegmentsWithImages());
    CSegmentManager lone;
    Listed(lone);
    lone.AddSegment(std::make_unique<RecordingSegment>());
    // Two segments are listed but neither has images, so the answer depends on what they show and
    // not on their number.
    EXPECT_FALSE(lone.HasTwoSegmentsWithImages());
    EXPECT_EQ(first.GetSlabMode(), 0);
    first.SetSlabState(1, 5.0);
    EXPECT_EQ(first.GetSlabMode(), 1);
    // The frames ask with their own pointer to the segment.
    EXPECT_TRUE(manager.ContainsSegment(static_cast<const IFrameSegment*>(&second)));
    EXPECT_FALSE(manager.ContainsSegment(static_cast<const IFrameSegment*>(&unlisted)));
    EXPECT_EQ(first.GetSegmentType(), CSegmentManager::kImageSegment);
    EXPECT_TRUE(first.ContainsStudy(ct5nStudy));
    EXPECT_FALSE(second.ContainsStudy(ct5nStudy));
    EXPECT_EQ(manager.GetActiveSegment(), nullptr);

    SegmentsChangedRecorder recorder;
    manager.SetDisplayModeOfAll(SegmentDisplayMode::Matrix);
    EXPECT_EQ(first.GetDisplayMode(), SegmentDisplayMode::Matrix);
    EXPECT_EQ(second.GetDisplayMode(), SegmentDisplayMode::Matrix);
    EXPECT_EQ(recorder.received.size(), 1u);

    manager.OnStudyClosing(ct2Study);
    EXPECT_EQ(first.emptied, 0);
    EXPECT_EQ(second.emptied, 1);
    manager.OnStudyClosing({});
    EXPECT_EQ(first.emptied, 1);
    // The recording segment still holds its images after the first emptying, so closing every
    // study empties it again: 1 becomes 2.
    EXPECT_EQ(second.emptied, 2);

    manager.OnImageRemoved(workspacetest::ImagesOf(ct5n)[0]);
    EXPECT_EQ(first.imageRemovals, 1);
    EXPECT_EQ(second.imageRemovals, 0);
}

using workspacetest::OneViewBridge;
using workspacetest::RegisteredBridge;

TEST_F(ScreenSegmentAnswers, TheDisplayModeCommandReachesTheSegmentOfTheFrameView)
{
    RecordingSegment& first = Showing(ct5n);
    RecordingSegment& second = Showing(ct2);
    first.SetDisplayMode(SegmentDisplayMode::Stack);
    second.SetDisplayMode(SegmentDisplayMode::Stack);
    workspacetest::StandInView view;
    view.segment = &second;
    IFrameView& frameView = OneViewBridge::FrameViewOf(view);
    SegmentsChangedRecorder recorder;

    // Without the bridge the frame's view has no segment.
    manager.SetDisplayMode(frameView, SegmentDisplayMode::Matrix);
    EXPECT_EQ(second.GetDisplayMode(), SegmentDisplayMode::Stack);
    EXPECT_TRUE(recorder.received.empty());

    {
        // Registered for this one call; the checks after the block read what the segment stored.
        const RegisteredBridge bridge(view);
        manager.SetDisplayMode(frameView, SegmentDisplayMode::Matrix);
    }
    EXPECT_EQ(second.GetDisplayMode(), SegmentDisplayMode::Matrix);
    EXPECT_EQ(first.GetDisplayMode(), SegmentDisplayMode::Stack);
    EXPECT_EQ(recorder.received.size(), 1u);
}

// A recording segment that also keeps what it was asked to show.
class ShowingSegment final : public RecordingSegment {
public:
    // One record type for three ways of showing something. Fields that a call does not supply keep
    // neutral values, so a test reads those its own call fills.
    struct Shown {
        ImagePtr image;
        std::int32_t frame = 0;
        bool keep = false;
        bool frameFlag = false;
        std::int32_t slabMode = 0;
        double thickness = 0.0;
        // The address of the caller's set, kept for comparison; the record does not own it.
        const CImageSet* set = nullptr;
        ImageSelection selection;
    };
    using RecordingSegment::RecordingSegment;
    bool ShowImageInView(ISegmentView*, const ImagePtr& image, std::int32_t frame, bool keep, bool frameFlag) override
    {
        shown.push_back({image, frame, keep, frameFlag, 0, 0.0, nullptr, {}});
        return true;
    }
    void SetImageSet(const CImageSet* set, PackedPosition, ImagePtr& image, std::int32_t slabMode, double thickness,
                     bool) override
    {
        shown.push_back({image, 0, false, false, slabMode, thickness, set, {}});
    }
    // Replaces the counting override of the base class, so `emptied` stays at 0 in this class and
    // an emptying request appears as a record without a series.
    void SetImageSelection(const ImageSelection& selection, bool, const ImagePtr& image, PackedPosition,
                           const FusionSettings*, bool, std::int32_t slabMode, double thickness, bool) override
    {
        shown.push_back({image, 0, false, false, slabMode, thickness, nullptr, selection});
    }
    std::vector<Shown> shown;
};

// What the frames show in one of their views reaches the view's segment only through the bridge.
class ScreenSegmentShowing : public ScreenSegmentAnswers {
protected:
    void SetUp() override
    {
        ScreenSegmentAnswers::SetUp();
        auto ownedSegment = std::make_unique<ShowingSegment>();
        segment = ownedSegment.get();
        segments.AddSegment(std::move(ownedSegment));
        // The links are set in both directions, since view, pane and segment each hold their own:
        // the view names its segment and pane, the pane its view and segment, and the segment
        // lists the pane and holds the view at its first cell.
        view.segment = segment;
        view.pane = &pane;
        pane.views = {&view};
        pane.SetSegment(segment);
        segment->AddPane(pane);
        segment->Place(view, {0, 0});
        images = workspacetest::ImagesOf(ct5n);
        // The tests below use entries up to index 4, so a shorter series has to stop them here.
        ASSERT_EQ(images.size(), 5u);
    }

    IFrameView& FrameView() { return OneViewBridge::FrameViewOf(view); }

    workspacetest::StandInPane pane;
    workspacetest::StandInView view;
    // Declared after the pane and view, which its segment still reads when it goes.
    CSegmentManager segments;
    // Borrowed: `segments` owns it. This manager is separate from the one inherited from the base
    // fixture.
    ShowingSegment* segment = nullptr;
    std::vector<workspacetest::ImagePtr> images;
};

TEST_F(ScreenSegmentShowing, AnObjectReachesTheSegmentWithTheFrameAndBothFlags)
{
    segments.ShowObjectInView(FrameView(), images[2], 3, true, false);
    EXPECT_TRUE(segment->shown.empty()) << "no bridge: no segment view";

    const RegisteredBridge bridge(view);
    segments.ShowObjectInView(FrameView(), images[2], 3, true, false);
    // The flags are the reverse of the first call's, true and false against false and true, so a
    // manager that swapped them or sent a constant would fail.
    segments.ShowObjectInView(FrameView(), images[4], 0, false, true);
    ASSERT_EQ(segment->shown.size(), 2u);
    EXPECT_EQ(segment->shown[0].image, images[2]);
    EXPECT_EQ(segment->shown[0].frame, 3);
    EXPECT_TRUE(segment->shown[0].keep);
    EXPECT_FALSE(segment->shown[0].frameFlag);
    EXPECT_EQ(segment->shown[1].image, images[4]);
    EXPECT_FALSE(segment->shown[1].keep);
    EXPECT_TRUE(segment->shown[1].frameFlag);
}

TEST_F(ScreenSegmentShowing, AnImageSetStartsAtTheGivenEntryWithTheSlab)
{
    CImageSet set(images);
    segments.ShowImageSetInView(FrameView(), set, 2, 1, 5.0);
    EXPECT_TRUE(segment->shown.empty()) << "no bridge: no segment view";

    const RegisteredBridge bridge(view);
    segments.ShowImageSetInView(FrameView(), set, 2, 1, 5.0);
    // A start of -1 lies outside the set. The set is still passed on, but without a first image,
    // whereas a start of 2 gives the third image.
    segments.ShowImageSetInView(FrameView(), set, -1, 0, -1.0);
    ASSERT_EQ(segment->shown.size(), 2u);
    // The same address, so the segment gets the caller's own set and not a copy.
    EXPECT_EQ(segment->shown[0].set, &set);
    EXPECT_EQ(segment->shown[0].image, images[2]);
    EXPECT_EQ(segment->shown[0].slabMode, 1);
    EXPECT_EQ(segment->shown[0].thickness, 5.0);
    EXPECT_EQ(segment->shown[1].set, &set);
    EXPECT_FALSE(segment->shown[1].image) << "a start outside the set gives no first image";
    EXPECT_EQ(segment->shown[1].thickness, -1.0);
}

TEST_F(ScreenSegmentShowing, AFusionReachesAFusionSegmentAndIsRefusedWithoutTheBridge)
{
    // The listed segment reports the fusion kind before the call, so the manager can show the
    // fusion in it and the records stay reachable through `segment`.
    segment->kind = CSegmentManager::kFusionSegment;
    FusionSettings fusion;
    // Both series need a valid correlation between them; settings without one are refused below
    // even with the bridge in place.
    fusion.SetSeriesPair({ct5n, {}}, {ct2, {}}, correlationtest::Correlate(ct5n->GetSeriesUID(), ct2->GetSeriesUID()));
    ASSERT_TRUE(fusion.IsCorrelationValid());
    EXPECT_FALSE(segments.ShowFusionInView(fusion, FrameView(), images[1], 2, 4.0));
    EXPECT_TRUE(segment->shown.empty());

    const RegisteredBridge bridge(view);
    EXPECT_FALSE(segments.ShowFusionInView(FusionSettings(), FrameView(), images[1], 2, 4.0)) << "no valid fusion";
    ASSERT_TRUE(segments.ShowFusionInView(fusion, FrameView(), images[1], 2, 4.0));
    // One record in all: neither the call without the bridge nor the one with empty settings got
    // as far as the segment.
    ASSERT_EQ(segment->shown.size(), 1u);
    EXPECT_EQ(segment->shown[0].selection.series, ct5n) << "the fusion's base series";
    EXPECT_EQ(segment->shown[0].image, images[1]);
    EXPECT_EQ(segment->shown[0].slabMode, 2);
    EXPECT_EQ(segment->shown[0].thickness, 4.0);
}

TEST_F(ScreenSegmentAnswers, ASegmentLeadingASynchronisationIsReported)
{
    RecordingSegment& first = Showing(ct5n);
    Showing(ct2);
    EXPECT_FALSE(manager.HasSynchronisedSegments());
    // Leading a group is enough to count as synchronised; no follower is added here.
    first.LeadSyncGroup();
    EXPECT_TRUE(manager.HasSynchronisedSegments());
}
}
