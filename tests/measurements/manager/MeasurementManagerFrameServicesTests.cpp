// What the frames get from the measurement manager once the measurements registered their
// services: the state's manager, the scopes that hold measurements, the edit of a view, and
// counted handles that outlive the store's reference.
#include "measurements/manager/MeasurementManagerFrameServices.h"

#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementObjects.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "frames/neighbours/ViewTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/RegisterMeasurementServices.h"
#include "measurements/manager/CMeasurementManager.h"
#include "platform/mfc/core/CWinThread.h"
#include "tests/measurements/manager/StoreScene.h"
#include "views/base/CBaseView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace storetest {
namespace {

using Measurement::Matches;

// A view of a chosen kind; what it shows is up to the section answers below.
class KindView final : public CBaseView {
public:
    explicit KindView(frames::ViewType type) : m_type(frames::ToKind(type)) {}
    std::uint32_t GetViewType() override { return m_type; }
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }

private:
    // Holds what ToKind makes of the enum, so GetViewType can hand out the plain number the base
    // class asks for.
    const std::uint32_t m_type;
};

// Each section view computes its image with the section the test gives it.
class ViewSections final : public measurements::SectionStandIn {
public:
    // Looks the view up by address. A view missing from the list gets null, which is how a test
    // gives a view no section. The list holds const pointers, so the cast is needed to return one
    // through this interface.
    ISection* GetSectionOfView(CBaseView& view) override
    {
        for (const auto& [known, section] : sections) {
            if (known == &view)
                return const_cast<ISection*>(section);
        }
        return nullptr;
    }
    std::vector<std::pair<const CBaseView*, const ISection*>> sections;
};

// The calling thread's frame, never shown, whose active view the test chooses.
class ListingFrame final : public CGenericFrameWnd {
public:
    explicit ListingFrame(IFrameView& active) : CGenericFrameWnd(1, 0), m_active(active) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    IFrameView* GetActiveView() override { return &m_active; }

private:
    // Borrowed: the view has to be declared before the frame, so that it outlives it.
    IFrameView& m_active;
};

// Makes the frame the calling thread's main window while it lives.
class ThreadFrameScope {
public:
    explicit ThreadFrameScope(CWnd& frame) : m_previous(AfxGetThread())
    {
        // The main window is set before the thread object becomes current, so whoever asks the
        // current thread finds the frame at once.
        m_thread.m_pMainWnd = &frame;
        platform::SetCurrentThreadObject(&m_thread);
    }
    ~ThreadFrameScope()
    {
        // The frame is borrowed, so the pointer to it is dropped before m_thread itself is
        // destroyed; the thread object that was current earlier is then put back.
        m_thread.m_pMainWnd = nullptr;
        platform::SetCurrentThreadObject(m_previous);
    }
    ThreadFrameScope(const ThreadFrameScope&) = delete;
    ThreadFrameScope& operator=(const ThreadFrameScope&) = delete;

private:
    // Declared ahead of m_thread, so the current thread object is read before the substitute is
    // constructed.
    CWinThread* const m_previous;
    CWinThread m_thread;
};

class MeasurementFrameServices : public StoreScene {
protected:
    void SetUp() override
    {
        StoreScene::SetUp();
        // A state left by an earlier test goes first, then the services are registered, then a new
        // state is made. The manager fetched below therefore belongs to a state created after the
        // registration.
        if (Global_C::Existing() != nullptr)
            Global_C::Destroy();
        measurements::RegisterMeasurementServices();
        Global_C::Instance();
        manager = GetMeasurementManagerServices().GetMeasurementManager();
        // A fatal failure here keeps the test body from running, so the tests can use the pointer
        // without checking it.
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override
    {
        // The state goes while the services are still registered; the slots are emptied
        // afterwards, so the next test starts without them. From here on the manager pointer
        // dangles.
        Global_C::Destroy();
        state::MemberMaker<state::Measurements>::Register(nullptr);
        SetMeasurementManagerServices(nullptr);
        SetMeasurementObjectServices(nullptr);
        StoreScene::TearDown();
    }

    // The four of the scene, in the state's manager.
    void FillStore() { AddFour(*manager); }

    MeasurementManagerServices& Frames() { return GetMeasurementManagerServices(); }

    // Owned by the state, not by the fixture: it is invalid once Global_C::Destroy() has run, even
    // if a new state is made.
    CMeasurementManager* manager = nullptr;
};

TEST_F(MeasurementFrameServices, TheFramesReachTheStatesManager)
{
    EXPECT_EQ(manager, dynamic_cast<CMeasurementManager*>(Global_C::Instance().GetMeasurements()));
    EXPECT_EQ(manager, CMeasurementManager::FromState());
    EXPECT_EQ(Frames().GetMeasurementContainer(*manager), &manager->GetContainer());
    EXPECT_EQ(Frames().GetCurrentTool(*manager), frames::NONE);
    // Set on the manager itself and read back through the frames' services, which shows that they
    // report the current tool and not an earlier answer.
    manager->SetMeasurementType(frames::AREA);
    EXPECT_EQ(Frames().GetCurrentTool(*manager), frames::AREA);
    // Without a state there is no manager.
    Global_C::Destroy();
    EXPECT_EQ(Frames().GetMeasurementManager(), nullptr);
    // TearDown destroys the state unconditionally, so one is put back. The fixture's manager is
    // not fetched again and must not be used after this.
    Global_C::Instance();
}

TEST_F(MeasurementFrameServices, TheScopesThatHoldMeasurementsFollowTheStore)
{
    FillStore();
    KindView sectionView(frames::ViewType::Section);
    KindView otherSectionView(frames::ViewType::Section);
    KindView plainView(frames::ViewType::Bitmap);
    ViewSections sectionAnswers;
    // The plain view is left out on purpose, so its section is null. The scene's indices start at
    // 0 while the case names count from 1: section 1 is sections[0].
    sectionAnswers.sections = {{&sectionView, sections[0].get()}, {&otherSectionView, sections[1].get()}};
    // Declared after sectionAnswers and so destroyed before it; the override must not outlast the
    // object it refers to.
    const auto installed = measurements::OverrideSectionServices(sectionAnswers);

    struct Case {
        const char* name;
        // A callable and not a stored answer, because each question is put twice: with four
        // measurements and again after three are removed.
        std::function<bool()> ask;
        bool withFour;  // with the scene's four stored
        bool withFirst; // with measurement 0 alone
    };
    MeasurementManagerServices& frames = Frames();
    const Case cases[] = {
        {"study of series 1", [&] { return frames.HasStudyMeasurements(*manager, series[0]); }, true, true},
        {"study of series 2", [&] { return frames.HasStudyMeasurements(*manager, series[1]); }, true, false},
        {"study of series 3", [&] { return frames.HasStudyMeasurements(*manager, series[2]); }, false, false},
        {"no series' study", [&] { return frames.HasStudyMeasurements(*manager, nullptr); }, false, false},
        {"series 1", [&] { return frames.HasSeriesMeasurements(*manager, series[0]); }, true, true},
        {"series 2", [&] { return frames.HasSeriesMeasurements(*manager, series[1]); }, true, false},
        {"no series", [&] { return frames.HasSeriesMeasurements(*manager, nullptr); }, false, false},
        {"a section view on section 1", [&] { return frames.HasViewMeasurements(*manager, sectionView); }, true, false},
        {"a section view on section 2", [&] { return frames.HasViewMeasurements(*manager, otherSectionView); }, false,
         false},
        {"a bitmap view", [&] { return frames.HasViewMeasurements(*manager, plainView); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ask(), c.withFour);
    }
    EXPECT_EQ(frames.GetMeasurementCount(*manager), 4u);

    // Starts at 1 to leave measurement 0 in the store: 4 - 3 = 1. The study of series 2, series 2
    // and the view on section 1 turn from true to false, while series 1 and its study stay true.
    for (int index = 1; index < 4; ++index)
        manager->RemoveMeasurement(stored[index].get(), Matches::All);
    EXPECT_EQ(frames.GetMeasurementCount(*manager), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", measurement 0 alone");
        EXPECT_EQ(c.ask(), c.withFirst);
    }
}

TEST_F(MeasurementFrameServices, TheEditOfAViewIsAnsweredForThatViewOnly)
{
    FillStore();
    KindView editing(frames::ViewType::Bitmap);
    KindView other(frames::ViewType::Bitmap);
    const std::int32_t key = CMeasurementManager::ViewKeyOf(&editing);
    // With equal keys the checks on the other view would prove nothing, so the test stops here.
    ASSERT_NE(key, CMeasurementManager::ViewKeyOf(&other));
    MeasurementManagerServices& frames = Frames();
    CMeasurementManager::EditState& edit = manager->GetEditState();

    // Creating: a working copy without a selection.
    const MeasurementPtr made = Make(0, nullptr, 0, nullptr, 0);
    edit.SetWorkingCopy(key, made, 0);
    EXPECT_TRUE(frames.IsCreatingInView(*manager, editing));
    EXPECT_FALSE(frames.IsCreatingInView(*manager, other));
    // The measurement still being made is the view's active one: the view keeps its tool for it.
    EXPECT_EQ(frames.GetActiveMeasurementOf(*manager, editing).get(), made.get());
    EXPECT_EQ(frames.GetActiveMeasurementOf(*manager, other), nullptr);

    // Editing a stored one: its view has it as its active and selected measurement.
    edit.Clear();
    // The working copy was cleared first, so the stored measurement alone can be the active one.
    // Having a selection is what makes this an edit and not a creation.
    edit.SetSelected(key, stored[2], 0);
    EXPECT_FALSE(frames.IsCreatingInView(*manager, editing));
    EXPECT_EQ(frames.GetActiveMeasurementOf(*manager, editing).get(), stored[2].get());
    EXPECT_EQ(frames.GetActiveMeasurementOf(*manager, other), nullptr);
    // The frames ask by the number the view gives them.
    EXPECT_EQ(frames.GetSelectedMeasurementOf(editing.GetImageNumber()).get(), stored[2].get());
    EXPECT_EQ(frames.GetSelectedMeasurementOf(other.GetImageNumber()), nullptr);
    // Zero stands for no view here and finds nothing, even while an edit is under way.
    EXPECT_EQ(frames.GetSelectedMeasurementOf(0), nullptr);

    // The walks of the frames, with and without a filter.
    MeasurementContainer& container = *frames.GetMeasurementContainer(*manager);
    stored[1]->Lock();
    const MeasurementPredicate isLocked = [&](CMeasurement& measurement) { return frames.IsLocked(measurement); };
    EXPECT_TRUE(frames.AnyOf(container, isLocked));
    // Measurement 1 is locked but filtered out, and measurement 0 passes the filter but is not
    // locked, so nothing meets both.
    EXPECT_FALSE(frames.AnyOf(
        container, [&](CMeasurement& m) { return &m == stored[0].get(); }, isLocked));
    // An empty predicate as the filter lets the measurements through, so the locked one is found
    // again.
    EXPECT_TRUE(frames.AnyOf(container, MeasurementPredicate(), isLocked));
    edit.Clear();
}

TEST_F(MeasurementFrameServices, TheListShowsTheWorkingCopyFirstInPlaceOfTheStoredOneWhileTheActiveViewEdits)
{
    FillStore();
    KindView active(frames::ViewType::Bitmap);
    KindView other(frames::ViewType::Bitmap);
    // The view comes before the frame and the frame before the scope. Destruction runs the other
    // way, so the thread lets go of the frame while it still exists.
    ListingFrame frame(active);
    const ThreadFrameScope scope(frame);
    utility::intrusive_ptr<CMeasurement> copy;
    // The clone is a separate object, so the address comparison below can tell the working copy
    // from stored[2].
    stored[2]->Clone(copy);
    CMeasurementManager::EditState& edit = manager->GetEditState();
    const std::vector<CMeasurement*> storeOrder = {stored[0].get(), stored[1].get(), stored[2].get(), stored[3].get()};

    struct Case {
        const char* name;
        const CBaseView* editing; // null: no edit
        // Whether stored[2] is selected as well as having a working copy; without effect when
        // editing is null.
        bool selected;
        std::vector<CMeasurement*> listed;
    };
    const Case cases[] = {
        {"no edit", nullptr, true, storeOrder},
        {"the active view edits measurement 2",
         &active,
         true,
         {copy.get(), stored[0].get(), stored[1].get(), stored[3].get()}},
        {"another view edits it", &other, true, storeOrder},
        {"the active view makes a new one", &active, false, storeOrder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty edit; otherwise the last one, which sets no selection,
        // could still find the one made by the case before.
        edit.Clear();
        if (c.editing != nullptr) {
            const std::int32_t key = CMeasurementManager::ViewKeyOf(c.editing);
            if (c.selected)
                edit.SetSelected(key, stored[2], 0);
            edit.SetWorkingCopy(key, copy, 0);
        }
        std::vector<CMeasurement*> listed;
        manager->ForEachListed([&](CMeasurement& measurement) { listed.push_back(&measurement); });
        // Compares addresses in order. When the active view edits measurement 2, the copy leads
        // and 0, 1 and 3 follow; a copy without a selection is not listed at all.
        EXPECT_EQ(listed, c.listed);
    }
    edit.Clear();
}

TEST_F(MeasurementFrameServices, ASelectedHandleKeepsItsMeasurementUntilItIsReleased)
{
    FillStore();
    // No view is needed: the selection is stored under this number and asked for by the same
    // number.
    const std::int32_t key = 41;
    manager->GetEditState().SetSelected(key, stored[0], 0);
    std::shared_ptr<CMeasurement> handle = Frames().GetSelectedMeasurementOf(key);
    ASSERT_NE(handle, nullptr);

    // A plain address that counts as no reference. It stays valid after stored[0] is reset because
    // the handle keeps the object, and must not be followed after handle.reset().
    const CMeasurement* held = stored[0].get();
    // The store, the edit and the scene give up their references in turn, which leaves the handle
    // as the last one.
    EXPECT_TRUE(manager->RemoveMeasurement(held, Matches::All));
    EXPECT_TRUE(manager->GetEditState().Clear());
    stored[0] = nullptr;
    // The counter is shared by all measurements of this type, so it is zeroed just before the part
    // being measured: 0 while the handle lives, 1 after its release.
    StoreTestMeasurement::destroyed = 0;
    EXPECT_EQ(handle->GetUID(), held->GetUID());
    EXPECT_EQ(StoreTestMeasurement::destroyed.load(), 0);
    handle.reset();
    EXPECT_EQ(StoreTestMeasurement::destroyed.load(), 1);
}

TEST_F(MeasurementFrameServices, LettingGoOfTheLinkedViewsTellsEveryLinkedMeasurement)
{
    FillStore();
    stored[1]->SetLinkState(kMeasurementNotLinked);
    KindView view(frames::ViewType::Bitmap);
    // The first walk hands the view to the linked measurements and the release makes a second one
    // with null. Measurement 0 thus counts 2 updates and ends with no view, while the unlinked
    // measurement 1 stays at 0.
    manager->ForEachLinkedMeasurement(&view);
    Frames().ReleaseLinkedMeasurementViews(*manager);
    EXPECT_EQ(stored[0]->linkedUpdates, 2);
    EXPECT_EQ(stored[0]->lastLinkedView, nullptr);
    EXPECT_EQ(stored[1]->linkedUpdates, 0);
}

}
}
