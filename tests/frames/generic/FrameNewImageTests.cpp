#include "frames/generic/CGenericFrameWnd.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

namespace frame_new_image_tests {

using framestest::FrameTest;
using studytest::kRoot;
using studytest::SampleStore;
using SeriesPtr = studytest::SeriesPtr;
using ObjectPtr = studytest::ObjectPtr;

// A test frame that records the new images it hears of, and whose object outlives its window,
// so that what reaches it after its destruction shows.
class ListeningFrame : public framestest::TestFrame {
public:
    struct Heard {
        SeriesPtr series;
        DWORD thread;
    };
    std::vector<Heard> heard;
    using TestFrame::TakePendingSeries;

protected:
    void OnNewImageAdded(const SeriesPtr& series) override
    {
        heard.push_back({series, ::GetCurrentThreadId()});
        TestFrame::OnNewImageAdded(series);
    }
    void PostNcDestroy() override {}
};

class FrameNewImages : public FrameTest {
protected:
    // Files the image on a worker thread, as the loaders do, while this thread serves the
    // frame's calls; false when the filing did not end in time.
    [[nodiscard]] static bool FileOnWorker(const SeriesPtr& series, const ObjectPtr& object)
    {
        auto filing = std::async(std::launch::async, [&] { SampleStore::AddImage(series, object); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (filing.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            qvtest::DrainQueue();
        }
        filing.get();
        return true;
    }

    studytest::GlobalStateGuard m_state;
    SampleStore m_store;
    studytest::StudyCloser m_closer;
};

TEST_F(FrameNewImages, AnImageFiledIntoAnOpenStudyReachesTheFrameOnceOnItsThread)
{
    const std::string studyUid = kRoot + "110.1";
    const auto study = m_closer.Keep(Study_C::Create(studytest::MakeRecord(studyUid), false));
    const SeriesPtr series = SampleStore::MakeSeries(study, studyUid + ".1", 1, "MR");
    const ObjectPtr object = m_store.Add({"MR_small.dcm", studyUid, studyUid + ".1", studyUid + ".1.1"});
    ASSERT_TRUE(object);

    auto* frame = new ListeningFrame;
    m_application.m_pMainWnd = frame;
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));

    ASSERT_TRUE(FileOnWorker(series, object));
    ASSERT_EQ(frame->heard.size(), 1u);
    EXPECT_EQ(frame->heard[0].series, series);
    EXPECT_EQ(frame->heard[0].thread, ::GetCurrentThreadId());
    // The frame keeps the series for its next announcement until it takes them.
    const CGenericFrameWnd::SeriesSet pending{series};
    EXPECT_EQ(frame->TakePendingSeries(false), pending);
    EXPECT_EQ(frame->TakePendingSeries(true), pending);
    EXPECT_TRUE(frame->TakePendingSeries(false).empty());

    // Once the window is destroyed the frame hears of no image any more.
    frame->DestroyWindow();
    m_application.m_pMainWnd = nullptr;
    const ObjectPtr later = m_store.Add({"MR_small.dcm", studyUid, studyUid + ".1", studyUid + ".1.2"});
    ASSERT_TRUE(later);
    ASSERT_TRUE(FileOnWorker(series, later));
    EXPECT_EQ(frame->heard.size(), 1u);
    delete frame;
}

}
