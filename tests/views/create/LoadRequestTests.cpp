// The loader requests of a view beyond its shown slice: the rest of the shown series, asked for
// only by the views that prefetch, with the view's priority; and the priorities of the view's
// loading element and of both its pending requests, which follow the selection in the pane.
// The loader is the loading scene's own, its worker held inside a first request so that the
// views' requests stay queued where the test reads them.
#include "app/notify/NotificationManagerHolder.h"
#include "objectmodel/SeriesBaseInfo_C.h"
#include "studies/LoaderTestSetup.h"
#include "studies/OnDemandPriority.h"
#include "tests/views/create/PaneViews.h"
#include "tests/views/loading/LoadingViewScene.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using loadingtest::ObjectPtr;
using loadingtest::Placeholder;
using loadingtest::SeriesPtr;
using loadingtest::Task;

// A loading view of the type the test sets, with its owner request in view.
class TypedLoadingView : public loadingtest::LoadingTestView {
public:
    std::uint32_t GetViewType() override { return viewType; }
    Task PendingOwnerRequest()
    {
        const std::lock_guard lock(m_viewLock);
        return m_pendingOwnerRequest;
    }

    std::uint32_t viewType = 11;
};

class LoadRequestScene : public loadingtest::LoadingScene {
protected:
    void TearDown() override
    {
        loader.gate.Open();
        for (auto& made : m_views) {
            if (made->m_hWnd != nullptr)
                made->DestroyWindow();
        }
        m_views.clear();
        m_blocker = {};
        LoadingScene::TearDown();
        for (const SeriesPtr& series : m_ownSeries)
            series->Clear();
    }

    // A view of the loading scene's frame with the loader's access, its loading element a
    // counting queue.
    TypedLoadingView& NewView(std::uint32_t type = 11)
    {
        auto made = std::make_unique<TypedLoadingView>();
        made->viewType = type;
        made->SetLoaderAccess(loader.Access());
        made->UseCountingQueue();
        EXPECT_TRUE(made->CreateEx(0, nullptr, L"view", WS_CHILD, 0, 0, 50, 50, frame.m_hWnd, nullptr));
        m_views.push_back(std::move(made));
        return *m_views.back();
    }

    SeriesPtr NewSeries(const std::string& uid)
    {
        odm::SeriesBaseInfo_C information;
        information.SetSeriesUID(uid);
        m_ownSeries.push_back(odm::SeriesBase_C::Create(nullptr, information));
        return m_ownSeries.back();
    }

    static Placeholder AddPlaceholder(const SeriesPtr& series, const std::string& uid)
    {
        const Placeholder placeholder(new odm::VirtualImage_C(
            "1.2.840.10008.5.1.4.1.1.2", uid, 1, series, nullptr,
            ObjectPtr(new loadertest::StatusObject(uid, LocalStudies::OnDemandLoadStatus::Waiting))));
        series->AddVirtualImage(placeholder);
        return placeholder;
    }

    // The worker takes a request of a series of its own and stays inside its load: every later
    // request waits in the queue.
    void HoldTheWorker()
    {
        const SeriesPtr series = NewSeries("1.2.50");
        m_blocker = loader.Access()().LoadImage(
            series, AddPlaceholder(series, "1.2.50.1"), [] {}, OnDemandLoad::PriorityTop);
        ASSERT_FALSE(m_blocker.IsEmpty());
        loader.gate.WaitForArrivals(1);
    }

    // The priority names of the listed requests for the instance (a placeholder's request) or,
    // with an empty instance, for the whole series.
    std::vector<std::string> ListedPriorities(const std::string& seriesUid, const std::string& instanceUid)
    {
        std::vector<std::string> priorities;
        const Json::Value status = loader.Access()().ImageStatus();
        for (const Json::Value& entry : status["list"]) {
            if (entry["seriesUID"].asString() == seriesUid && entry["instanceUID"].asString() == instanceUid)
                priorities.push_back(entry["priority"].asString());
        }
        return priorities;
    }

private:
    std::vector<std::unique_ptr<TypedLoadingView>> m_views;
    std::vector<SeriesPtr> m_ownSeries;
    Task m_blocker;
};

// --- Which views ask for the rest of their series ------------------------------------------------------

TEST_F(LoadRequestScene, OnlyViewsThatPrefetchAskForTheRestOfTheShownSeries)
{
    struct Case {
        const char* name;
        std::uint32_t type;
        bool prefetchSwitchedOff;
        bool requested;
    };
    const Case cases[] = {
        {"image view", 11, false, true},
        {"bitmap view", 3, false, true},
        {"print-composer cell", 267, false, false},
        {"exported image view", 43, false, false},
        {"image view, prefetch switched off", 11, true, false},
        // The switch holds for plain image views only.
        {"fusion image view, prefetch switched off", 75, true, true},
    };
    HoldTheWorker();
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string uid = "1.2.60." + std::to_string(++index);
        const SeriesPtr series = NewSeries(uid);
        const Placeholder placeholder = AddPlaceholder(series, uid + ".1");
        TypedLoadingView& view = NewView(c.type);
        if (c.prefetchSwitchedOff) {
            // The loader reads the switch only while another test option makes its setup active.
            Json::Value setup;
            setup["imageOptions"]["disableSeriesPrefetch"] = true;
            setup["imageOptions"]["disableBatch"] = true;
            OnDemandLoad::ApplyTestSetup(setup);
            ASSERT_TRUE(OnDemandLoad::TestSetupActive().load());
        }
        // Showing the slice is what asks.
        view.ShowVirtualSlice(odm::VirtualSlice(placeholder), series, true);
        EXPECT_EQ(view.PendingOwnerRequest().IsEmpty(), !c.requested);
        EXPECT_EQ(ListedPriorities(uid, "").size(), c.requested ? 1u : 0u) << "the whole series is asked for";
        EXPECT_EQ(view.RequestShownImageLoad(), c.requested);
        OnDemandLoad::ApplyTestSetup(Json::Value());
        EXPECT_EQ(view.PendingOwnerRequest().IsEmpty(), !c.requested);
    }
}

// Showing slices one after another: the rest of a series with placeholders still to load is
// asked for once, at the view's priority, and kept while slices of the same series follow; a
// slice of another series asks for that one instead, and a series with nothing left to load is
// not asked for.
TEST_F(LoadRequestScene, ShowingASliceAsksForTheRestOfItsSeriesOnce)
{
    HoldTheWorker();
    const SeriesPtr first = NewSeries("1.2.63");
    const Placeholder firstA = AddPlaceholder(first, "1.2.63.1");
    const Placeholder firstB = AddPlaceholder(first, "1.2.63.2");
    const SeriesPtr second = NewSeries("1.2.64");
    const Placeholder secondA = AddPlaceholder(second, "1.2.64.1");
    const SeriesPtr loaded = NewSeries("1.2.65");
    const auto loadedImage = qvtest::TestImage::Make(
        ObjectPtr(new loadertest::StatusObject("1.2.65.1", LocalStudies::OnDemandLoadStatus::Loaded)), loaded);
    TypedLoadingView& view = NewView();
    const std::string priority = OnDemandLoad::PriorityToText(view.GetLoadPriority());

    struct Step {
        const char* name;
        odm::VirtualSlice slice;
        SeriesPtr owner;
        // The series whose whole-series request the view holds afterwards (null: none).
        SeriesPtr asked;
        const char* askedUid;
        // Whether that request is the one held before the step.
        bool sameRequest;
    };
    const Step steps[] = {
        {"a placeholder of the first series", odm::VirtualSlice(firstA), first, first, "1.2.63", false},
        {"the same placeholder again", odm::VirtualSlice(firstA), first, first, "1.2.63", true},
        {"another placeholder of the first series", odm::VirtualSlice(firstB), first, first, "1.2.63", true},
        {"a placeholder of the second series", odm::VirtualSlice(secondA), second, second, "1.2.64", false},
        {"an image of a series with nothing to load",
         odm::VirtualSlice(utility::intrusive_ptr<odm::Image>(loadedImage)), loaded, nullptr, "", false},
    };
    std::weak_ptr<OnDemandLoad::detail::Task::Callback> before;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        view.ShowVirtualSlice(step.slice, step.owner, false);
        const Task request = view.PendingOwnerRequest();
        if (step.asked == nullptr) {
            EXPECT_TRUE(request.IsEmpty());
        } else {
            ASSERT_FALSE(request.IsEmpty());
            EXPECT_EQ(request.series, step.asked);
            EXPECT_EQ(before.lock() == request.callback, step.sameRequest) << "the request held before";
            EXPECT_EQ(ListedPriorities(step.askedUid, ""), std::vector<std::string>{priority})
                << "the whole series is asked for once, at the view's priority";
        }
        EXPECT_TRUE(ListedPriorities("1.2.65", "").empty());
        before = request.callback;
    }
}

TEST_F(LoadRequestScene, NothingIsAskedForWithoutSeriesOrPlaceholdersAndAStoppedLoaderIsNoRequest)
{
    TypedLoadingView& view = NewView();
    EXPECT_FALSE(view.RequestShownImageLoad()) << "no slice shown";

    const SeriesPtr loaded = NewSeries("1.2.61");
    const auto image = qvtest::TestImage::Make(
        ObjectPtr(new loadertest::StatusObject("1.2.61.1", LocalStudies::OnDemandLoadStatus::Loaded)), loaded);
    view.ShowVirtualSlice(odm::VirtualSlice(utility::intrusive_ptr<odm::Image>(image)), loaded, true);
    EXPECT_FALSE(view.RequestShownImageLoad()) << "a series without placeholders has nothing to load";
    EXPECT_TRUE(view.PendingOwnerRequest().IsEmpty());

    // The loader stops: it queues nothing, and the view does not report a request it lacks.
    AddPlaceholder(loaded, "1.2.61.2");
    loader.Stop();
    EXPECT_FALSE(view.RequestShownImageLoad());
    EXPECT_TRUE(view.PendingOwnerRequest().IsEmpty());
}

// The whole-series request ends once the series holds no placeholder; its completion reaches the
// view through the frame and reloads it, and the finished request is let go.
TEST_F(LoadRequestScene, TheLoadedSeriesReloadsTheViewOnItsThreadAndLetsTheRequestGo)
{
    const SeriesPtr series = NewSeries("1.2.62");
    const auto shown = qvtest::TestImage::Make(
        ObjectPtr(new loadertest::StatusObject("1.2.62.1", LocalStudies::OnDemandLoadStatus::Loaded)), series);
    AddPlaceholder(series, "1.2.62.2");
    TypedLoadingView& view = NewView();
    ASSERT_EQ(view.Frame(), &frame);
    view.ShowVirtualSlice(odm::VirtualSlice(utility::intrusive_ptr<odm::Image>(shown)), series, true);
    ASSERT_FALSE(view.PendingOwnerRequest().IsEmpty()) << "showing asks for the rest of the series";

    loader.gate.Open();
    ASSERT_TRUE(qvtest::PumpUntil([&] { return view.deferredReloads == 1; }));
    EXPECT_GE(frame.callsFromOtherThreads.load(), 1) << "handed over by a loader thread";
    EXPECT_FALSE(series->HasVirtualImages());
    EXPECT_TRUE(view.PendingOwnerRequest().IsEmpty()) << "nothing left to ask for";
    EXPECT_TRUE(view.applied.empty()) << "a reload, not a loaded image";
}

// --- Priorities that follow the selection in the pane --------------------------------------------------

struct SelectionCase {
    const char* name;
    // The view selected first is pinned to a segment of its own.
    bool formerPinned;
    // The priority of the second view before it is selected, and of the first one afterwards.
    std::int32_t secondBefore;
    std::int32_t firstAfter;
};

void PrintTo(const SelectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class SelectionPriorities : public LoadRequestScene, public ::testing::WithParamInterface<SelectionCase> {
protected:
    void TearDown() override
    {
        for (TypedLoadingView* made : {m_first, m_second}) {
            if (made != nullptr) {
                made->SetPinState(PinState::NotPinned, nullptr);
                made->SetPane(nullptr);
            }
        }
        m_segment.reset();
        m_pinned.reset();
        LoadRequestScene::TearDown();
    }

    // Both views of the pane's segment, the first selected, each showing a placeholder of its
    // own series, which asks for the rest of it.
    void BuildPane(bool firstPinned)
    {
        HoldTheWorker();
        m_first = &NewView();
        m_second = &NewView();
        m_firstSide = std::make_unique<createtest::ViewSide>(*m_first);
        m_secondSide = std::make_unique<createtest::ViewSide>(*m_second);
        pane.sides = {m_firstSide.get(), m_secondSide.get()};
        pane.selected = m_firstSide.get();
        m_segment = CSegmentManager::CreateSegment(CSegmentManager::kImageSegment);
        ASSERT_NE(m_segment, nullptr);
        if (firstPinned) {
            m_pinned = CSegmentManager::CreateSegment(CSegmentManager::kImageSegment);
            m_firstSide->pinState = PinState::ByUser;
        }
        m_segment->SetPanes({&pane});
        m_first->SetPane(&pane);
        m_second->SetPane(&pane);
        if (firstPinned) {
            ASSERT_TRUE(m_first->SetPinState(PinState::ByUser, m_pinned.get()));
        }
        Show(*m_first, "1.2.70");
        Show(*m_second, "1.2.80");
    }

    void Show(TypedLoadingView& view, const std::string& uid)
    {
        const SeriesPtr series = NewSeries(uid);
        AddPlaceholder(series, uid + ".2");
        view.ShowVirtualSlice(odm::VirtualSlice(AddPlaceholder(series, uid + ".1")), series, false);
        ASSERT_FALSE(view.PendingOwnerRequest().IsEmpty()) << "showing asks for the rest of the series";
    }

    // The view's element and both of its listed requests are at `priority`.
    void ExpectPriority(TypedLoadingView& view, const std::string& uid, std::int32_t priority)
    {
        EXPECT_EQ(view.GetOnDemandLoader().GetPriority(), priority) << "the loading element";
        const std::vector<std::string> expected{OnDemandLoad::PriorityToText(priority)};
        EXPECT_EQ(ListedPriorities(uid, uid + ".1"), expected) << "the shown placeholder's request";
        EXPECT_EQ(ListedPriorities(uid, ""), expected) << "the request for the rest of the series";
        EXPECT_EQ(view.PendingOwnerRequest().IsEmpty(), false);
    }

    static void SendLoadPriorityNotification()
    {
        NotificationManagerHolder::Get().Send(CBaseView::kNotifyLoadPriority);
    }

    createtest::SidePane pane;
    TypedLoadingView* m_first = nullptr;
    TypedLoadingView* m_second = nullptr;
    std::unique_ptr<createtest::ViewSide> m_firstSide;
    std::unique_ptr<createtest::ViewSide> m_secondSide;
    std::unique_ptr<CSegment> m_segment;
    std::unique_ptr<CSegment> m_pinned;
};

TEST_P(SelectionPriorities, SelectingAnotherViewMovesTheElementAndBothRequests)
{
    const SelectionCase& c = GetParam();
    BuildPane(c.formerPinned);
    ASSERT_FALSE(HasFailure());
    SendLoadPriorityNotification();
    EXPECT_EQ(m_first->GetLoadPriority(), 0);
    EXPECT_EQ(m_second->GetLoadPriority(), c.secondBefore);
    ExpectPriority(*m_first, "1.2.70", 0);
    ExpectPriority(*m_second, "1.2.80", c.secondBefore);

    pane.selected = m_secondSide.get();
    SendLoadPriorityNotification();
    EXPECT_EQ(m_second->GetLoadPriority(), 0);
    EXPECT_EQ(m_first->GetLoadPriority(), c.firstAfter);
    ExpectPriority(*m_second, "1.2.80", 0);
    ExpectPriority(*m_first, "1.2.70", c.firstAfter);
}

INSTANTIATE_TEST_SUITE_P(Pane, SelectionPriorities,
                         ::testing::Values(SelectionCase{"same segment", false, 1, 1},
                                           SelectionCase{"former view pinned", true, 2, 2}),
                         [](const ::testing::TestParamInfo<SelectionCase>& param) {
                             return std::string(param.param.formerPinned ? "FormerViewPinned" : "SameSegment");
                         });

}
