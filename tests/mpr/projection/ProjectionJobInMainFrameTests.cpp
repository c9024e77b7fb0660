// The rotating projection run by the real main frame, on the headless host: the frame asks the
// section views' services for the job, shows the progress window (the headless one) bound to it
// and waits; the job hands its result over through the frame's message, whose answer sets the
// job's event, and the 72 frames it holds then are the kernels' results.
#include "app/core/MainFrameServices.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/SectionViews.h"
#include "mpr/SectionsAndProjectionsRegistration.h"
#include "mpr/projection/CCalcMIP.h"
#include "mpr/projection/CSimpleMIP.h"
#include "mpr/views/SectionViewServicesImpl.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "studies/CProgressDlg.h"
#include "studies/HeadlessProgressDlg.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/mpr/SectionScene.h"
#include "tests/mpr/projection/ProjectionOracle.h"
#include "views/services/ViewsRegistration.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"
#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace mprtest {
namespace {

// The section views' answers, with what the frame's thread finds in the job when it finishes it.
class FinishRecorder final : public SectionViewStandIn {
public:
    std::unique_ptr<CWorkerThread> CreateProjectionJob(CGenericFrameWnd& frame, const CMIPCreateInfo& info,
                                                       bool quiet) override
    {
        ++created;
        return m_sections.CreateProjectionJob(frame, info, quiet);
    }
    IFrameView* GetProjectionJobView(CWorkerThread& job) override { return m_sections.GetProjectionJobView(job); }
    utility::intrusive_ptr<odm::SeriesBase_C> GetProjectionJobSeries(CWorkerThread& job) override
    {
        return m_sections.GetProjectionJobSeries(job);
    }
    void FinishProjectionJob(CWorkerThread& job) override
    {
        finished = CSimpleMIP::FinishHandOver(&job, [this](CSimpleMIP& mip) {
            for (CEmptyMIP* accumulator : mip.GetAccumulators()) {
                for (const ResultMirror mirror : {ResultMirror::No, ResultMirror::Yes}) {
                    std::vector<std::uint16_t> frame(static_cast<std::size_t>(accumulator->GetWidth()) *
                                                     static_cast<std::size_t>(accumulator->GetHeight()));
                    EXPECT_TRUE(accumulator->CopyResult(frame.data(), mirror));
                    (mirror == ResultMirror::No ? direct : mirrored).push_back(std::move(frame));
                }
            }
        });
    }

    int created = 0;
    bool finished = false;
    std::vector<std::vector<std::uint16_t>> direct;   // the 36 directions 0, 5, ..., 175 degrees
    std::vector<std::vector<std::uint16_t>> mirrored; // the same, each row reversed

private:
    mpr::SectionViewServicesImpl m_sections;
};

class ProjectionJobInMainFrame : public SectionScene {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
        SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
        frames::RegisterFrameServices();
        RegisterScreenSegmentServices();
        RegisterWorkingAreaServices();
        views::RegisterViews();
        mpr::RegisterSectionsAndProjections();
        CProgressDlg::RegisterMaker(
            [this](const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent) {
                captions.push_back(caption);
                return std::unique_ptr<CProgressDlg>(
                    std::make_unique<HeadlessProgressDlg>(caption, worker, cancellable, parent));
            });
    }
    void TearDown() override
    {
        if (frame != nullptr && ::IsWindow(frame->GetSafeHwnd()) != FALSE)
            frame->DestroyWindow();
        m_application.m_pMainWnd = nullptr;
        qvtest::DrainQueue();
        CProgressDlg::RegisterMaker(nullptr);
        SetWorkingAreaServices(nullptr);
        SetScreenSegmentServices(nullptr);
        SetSectionViewServices(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }

    // Made once the series are in: the import's news of new images go to this thread's windows.
    bool LoadMainFrame()
    {
        frame = new CMainFrame();
        m_application.m_pMainWnd = frame;
        if (frame->LoadFrame(kMainFrameResourceId, WS_OVERLAPPEDWINDOW) == FALSE) {
            m_application.m_pMainWnd = nullptr;
            frame = nullptr;
            return false;
        }
        qvtest::DrainQueue();
        return true;
    }

    CMainFrame* frame = nullptr; // deletes itself with its window
    std::vector<std::wstring> captions;

private:
    CWinApp m_application{L"Projection Job In Main Frame"};
    std::shared_ptr<platform::DisplayHeadless> m_screen;
};

TEST_F(ProjectionJobInMainFrame, TheFrameRunsTheJobBehindItsProgressWindowAndItsAnswerSetsTheJobsEvent)
{
    const importtest::SeriesPtr series = ImportCtVolume();
    ASSERT_TRUE(series);
    ASSERT_TRUE(LoadMainFrame());
    FinishRecorder recorder;
    const auto registered = OverrideSectionViewServices(recorder);

    CMIPCreateInfo info;
    info.startImage = series->GetFirstImage();
    info.volume = odm::SeriesSubset(series, {});
    ASSERT_TRUE(frame->RunProjectionJob(info, true));
    EXPECT_EQ(recorder.created, 1);
    EXPECT_EQ(captions, std::vector<std::wstring>{LoadStringText(IDS_MIP_PROGRESSDLG)});
    ASSERT_TRUE(recorder.finished) << "the frame took the hand-over of a job waiting for it";

    // The 72 frames: 36 directions and their mirror images, which are the opposite directions.
    ASSERT_EQ(recorder.direct.size(), 36u);
    ASSERT_EQ(recorder.mirrored.size(), 36u);
    const int width = static_cast<int>(std::sqrt(2.0) * kCtSize + 0.5);
    // The directions of 0 and 90 degrees hold the column and row maxima of every slice; the
    // others follow from the kernels' own tests and the mirror images checked below.
    const CtProjectionOracle oracle = MakeCtProjectionOracle(ctPaths, width);
    ASSERT_EQ(oracle.slices.size(), static_cast<std::size_t>(kCtSlices));
    for (int row = 0; row < kCtSlices; ++row) {
        SCOPED_TRACE("slice " + std::to_string(row));
        EXPECT_EQ(RowOf(recorder.direct[kDirection0], width, row), oracle.rowsAt0[static_cast<std::size_t>(row)]);
        EXPECT_EQ(RowOf(recorder.direct[kDirection90], width, row), oracle.rowsAt90[static_cast<std::size_t>(row)]);
    }
    for (std::size_t d = 0; d < recorder.direct.size(); ++d) {
        SCOPED_TRACE("direction " + std::to_string(d * 5));
        ASSERT_EQ(recorder.direct[d].size(), static_cast<std::size_t>(width) * kCtSlices);
        for (int row = 0; row < kCtSlices; ++row) {
            const auto first = recorder.direct[d].begin() + static_cast<std::ptrdiff_t>(row) * width;
            std::vector<std::uint16_t> reversed(first, first + width);
            std::reverse(reversed.begin(), reversed.end());
            const auto mirroredRow = recorder.mirrored[d].begin() + static_cast<std::ptrdiff_t>(row) * width;
            ASSERT_TRUE(std::equal(reversed.begin(), reversed.end(), mirroredRow)) << "row " << row;
        }
    }
}

}
}
