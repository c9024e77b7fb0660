#pragma once
// The scene of the loading tests: a headless screen, a generic frame with a window as the test
// thread's main window (so that loader threads reach the thread through it), a loader of the
// test's own whose workers are held inside a placeholder load until a gate opens, placeholders of
// a series without study, and a view of the smallest kind with its loading state in view.
#include "frames/generic/CGenericFrameWnd.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWinThread.h"
#include "studies/OnDemandLoaderCore.h"
#include "studies/ViewLoadQueue.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/objectmodel/TestImage.h"
#include "tests/studies/LoaderTestSupport.h"
#include "tests/views/base/BaseViewStandIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace loadingtest {

using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;
using Placeholder = utility::intrusive_ptr<odm::VirtualImage_C>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using Task = OnDemandLoad::Image::detail::Task;
using OnDemandLoad::detail::Loader;

// The test thread's frame, with a window of its own but none of a frame's content. It records
// the calls that other threads hand to it and, when the test asks, tells when one arrives.
class LoadingTestFrame final : public CGenericFrameWnd {
public:
    LoadingTestFrame() : CGenericFrameWnd(1, 0), m_thread(::GetCurrentThreadId()) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    int CreateFrameContent(CREATESTRUCTW*) override { return 0; }

    void RunInFrameThread(const std::function<void()>& work) override
    {
        if (::GetCurrentThreadId() != m_thread) {
            ++callsFromOtherThreads;
            if (arrival != nullptr)
                std::exchange(arrival, nullptr)->set_value();
        }
        CGenericFrameWnd::RunInFrameThread([&] {
            work();
            if (::GetCurrentThreadId() == m_thread) {
                if (afterRunHere)
                    afterRunHere();
                ++callsRunHere;
            }
        });
    }

    std::atomic<int> callsFromOtherThreads{0};
    std::atomic<int> callsRunHere{0};
    // Runs on the frame's thread right after a call handed to it, before any other message.
    std::function<void()> afterRunHere;
    // Set when a call from another thread arrives, before it is handed to this thread.
    std::promise<void>* arrival = nullptr;

protected:
    // The scene owns the frame object; its window goes without taking the object along.
    void PostNcDestroy() override {}

private:
    const DWORD m_thread;
};

// A loader whose workers stop inside every placeholder load until the gate opens; the load then
// replaces the placeholder by an image of its instance, as a read of the object would.
class HeldLoader {
public:
    HeldLoader()
    {
        Loader::Options options;
        options.makeServices = [this] { return std::make_unique<loadertest::CountingServices>(m_log); };
        options.loadPlaceholder = [this](CDICOMServices*, const SeriesPtr& series, const Placeholder& placeholder) {
            gate.Pass();
            if (!placeholder->IsPending())
                return;
            const ObjectPtr object(new loadertest::StatusObject(placeholder->GetSopInstanceUid(),
                                                                LocalStudies::OnDemandLoadStatus::Loaded));
            series->ReplaceVirtualImageByImage(qvtest::TestImage::Make(object, series));
        };
        m_loader = std::make_unique<Loader>(std::move(options));
    }
    ~HeldLoader() { Stop(); }
    // Opens the gate and joins the workers; later requests are refused.
    void Stop()
    {
        gate.Open();
        if (!m_stopped)
            m_loader->Stop();
        m_stopped = true;
    }
    HeldLoader(const HeldLoader&) = delete;
    HeldLoader& operator=(const HeldLoader&) = delete;

    OnDemandLoad::Queue::LoaderAccess Access()
    {
        return [this]() -> Loader& { return *m_loader; };
    }
    // The instance UIDs of the image requests the loader lists, in service order.
    std::vector<std::string> ListedImages()
    {
        std::vector<std::string> uids;
        const Json::Value status = m_loader->ImageStatus();
        for (const Json::Value& entry : status["list"])
            uids.push_back(entry["instanceUID"].asString());
        return uids;
    }

    loadertest::Gate gate;

private:
    loadertest::ServicesLog m_log;
    std::unique_ptr<Loader> m_loader;
    bool m_stopped = false;
};

// A load queue that counts what the view asks of it and reports the status the test sets.
class CountingQueue final : public OnDemandLoad::Queue::Instance {
public:
    OnDemandLoad::Queue::Status GetStatus(bool) override { return status; }
    void Reset() override { ++resets; }
    void Update(bool force) override { (force ? forcedUpdates : updates) += 1; }
    void UpdateCine() override {}
    OnDemandLoad::Queue::Progress GetProgress() override { return {2, 5}; }

    OnDemandLoad::Queue::Status status = OnDemandLoad::Queue::Status::Loaded;
    int resets = 0;
    int updates = 0;
    int forcedUpdates = 0;
};

// The smallest view, with its loading state read and its deferred updates recorded.
class LoadingTestView : public viewstest::BaseViewStandIn {
public:
    bool ApplyDeferredUpdate(LoadedImageRequest request) override
    {
        applied.push_back(std::move(request));
        return true;
    }
    bool BuildViewStateJson(Json::Value& state) override
    {
        if (!viewStateBuilt)
            return false;
        state["built"] = ++viewStateBuilds;
        return true;
    }
    std::wstring GetTitle() override { return title; }
    void OnBeforeCloseStudy(const std::string& studyUid) override { closingStudies.push_back(studyUid); }

    Task PendingImageRequest()
    {
        const std::lock_guard lock(m_viewLock);
        return m_pendingImageRequest;
    }
    odm::VirtualSlice ShownSlice()
    {
        const std::lock_guard lock(m_viewLock);
        return m_shownSlice;
    }
    bool HasDeferredUpdate()
    {
        const std::lock_guard lock(m_viewLock);
        return m_deferredUpdate.index() != 0;
    }
    UINT_PTR DeferredUpdateTimer()
    {
        const std::lock_guard lock(m_viewLock);
        return m_deferredUpdateTimer;
    }
    UINT_PTR LoadingAnimationTimer() const { return m_loadingAnimationTimer; }
    Animate::CWaiting* LoadingImage() const { return m_loadingImage.get(); }
    CGenericFrameWnd* Frame() const { return m_frame; }
    Json::Value& Document() { return m_viewJson; }
    // Takes the queue as the view's loading element before the view makes its own.
    CountingQueue& UseCountingQueue()
    {
        auto queue = std::make_unique<CountingQueue>();
        CountingQueue& kept = *queue;
        m_loadingElement = std::move(queue);
        return kept;
    }

    std::vector<LoadedImageRequest> applied;
    std::vector<std::string> closingStudies;
    bool viewStateBuilt = true;
    int viewStateBuilds = 0;
    std::wstring title = L"Empty view";
};

class LoadingScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        m_previousThread = AfxGetThread();
        platform::SetCurrentThreadObject(&m_thread);
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300),
                                   nullptr, 0));
        m_thread.m_pMainWnd = &frame;
        view = std::make_unique<LoadingTestView>();
        view->SetLoaderAccess(loader.Access());
        ASSERT_TRUE(view->CreateEx(0, nullptr, L"view", WS_CHILD | WS_VISIBLE, 0, 0, 200, 150, frame.m_hWnd, nullptr));
    }
    void TearDown() override
    {
        loader.gate.Open();
        if (view != nullptr && view->m_hWnd != nullptr)
            view->DestroyWindow();
        view.reset();
        loader.Stop();
        qvtest::DrainQueue();
        m_thread.m_pMainWnd = nullptr;
        if (frame.m_hWnd != nullptr)
            frame.DestroyWindow();
        platform::SetCurrentThreadObject(m_previousThread);
        for (const SeriesPtr& series : m_series)
            series->Clear();
        qvtest::UseStandardHeadlessDisplay();
    }

    // A placeholder still waiting for its object, in a series without study.
    Placeholder NewPlaceholder(const std::string& uid)
    {
        if (m_series.empty())
            m_series.push_back(odm::SeriesBase_C::Create(nullptr));
        const SeriesPtr& series = m_series.front();
        const Placeholder placeholder(new odm::VirtualImage_C(
            "1.2.840.10008.5.1.4.1.1.2", uid, 1, series, nullptr,
            ObjectPtr(new loadertest::StatusObject(uid, LocalStudies::OnDemandLoadStatus::Waiting))));
        series->AddVirtualImage(placeholder);
        return placeholder;
    }
    SeriesPtr Series() const { return m_series.empty() ? nullptr : m_series.front(); }

    HeldLoader loader;
    LoadingTestFrame frame;
    std::unique_ptr<LoadingTestView> view;

private:
    std::shared_ptr<platform::DisplayHeadless> m_screen;
    CWinThread m_thread;
    CWinThread* m_previousThread = nullptr;
    std::vector<SeriesPtr> m_series;
};

}
