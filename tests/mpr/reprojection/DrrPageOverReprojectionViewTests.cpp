// The DRR page over the real reprojection view on the headless host: a section view of the CT
// fixture is the active view of a working area's pane; the page's Update makes a reprojection
// view in that pane, the computation (a fake that hands fixed sums back in its job from the
// worker thread) fills it through the page on the interface thread, the view takes the active
// view's cell and shows the sums through its default window; the same parameters again compute
// nothing, changed ones compute into the same view, and a pane destroyed or a cancel during the
// computation leaves nothing touched that went.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/SectionViews.h"
#include "imagedata/Reprojection.h"
#include "mpr/reprojection/CReprojectionView.h"
#include "mpr/sections/CSection.h"
#include "mpr/views/CSectionView.h"
#include "mpr/views/SectionViewServicesImpl.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/WindowFunctions.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"
#include "studies/HeadlessProgressDlg.h"
#include "tests/MessageQueue.h"
#include "tests/WindowScreenshot.h"
#include "tests/mpr/SectionPaneScene.h"
#include "tests/mpr/SectionScene.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "toolspanel/drr/DrrJob.h"
#include "toolspanel/pages/CToolsDrrTab.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mprtest {
namespace {

// The main frame the page reaches: its active view is the selected view of the test's pane.
class DrrFrame final : public CGenericFrameWnd {
public:
    DrrFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    IFrameView* GetActiveView() override
    {
        return pane != nullptr ? dynamic_cast<IFrameView*>(pane->GetView(pane->GetSelectedCell())) : nullptr;
    }
    CMultipleViewPane* pane = nullptr;
};

// The registered answers, noting the thread of every call that reads or writes a reprojection
// view: the view is painted on the interface thread, and only that thread may touch it.
class ThreadNotingSections final : public mpr::SectionViewServicesImpl {
public:
    odm::SeriesSubset GetReprojectionSource(CReprojectionView& view) override
    {
        Note("GetReprojectionSource");
        return SectionViewServicesImpl::GetReprojectionSource(view);
    }
    ReprojectionParameters GetReprojectionParameters(CReprojectionView& view) override
    {
        Note("GetReprojectionParameters");
        return SectionViewServicesImpl::GetReprojectionParameters(view);
    }
    std::int32_t GetReprojectionOutputSize(CReprojectionView& view) override
    {
        Note("GetReprojectionOutputSize");
        return SectionViewServicesImpl::GetReprojectionOutputSize(view);
    }
    void SetReprojectionParameters(CReprojectionView& view, const ReprojectionParameters& parameters) override
    {
        Note("SetReprojectionParameters");
        SectionViewServicesImpl::SetReprojectionParameters(view, parameters);
    }
    void SetReprojectionSelection(CReprojectionView& view, const odm::SeriesSubset& selection) override
    {
        Note("SetReprojectionSelection");
        SectionViewServicesImpl::SetReprojectionSelection(view, selection);
    }
    bool SetReprojectionResult(CReprojectionView& view, const std::vector<std::int32_t>& sums, std::int32_t minimum,
                               std::int32_t maximum) override
    {
        Note("SetReprojectionResult");
        return SectionViewServicesImpl::SetReprojectionResult(view, sums, minimum, maximum);
    }
    void SetReprojectionUpVector(CReprojectionView& view, const zolib::Point3& up) override
    {
        Note("SetReprojectionUpVector");
        SectionViewServicesImpl::SetReprojectionUpVector(view, up);
    }
    void SetReprojectionComputed(CReprojectionView& view) override
    {
        Note("SetReprojectionComputed");
        SectionViewServicesImpl::SetReprojectionComputed(view);
    }

    struct Call {
        std::string name;
        std::thread::id thread;
    };
    std::vector<Call> Calls()
    {
        const std::lock_guard lock(m_lock);
        return m_calls;
    }
    bool Called(const std::string& name)
    {
        const std::lock_guard lock(m_lock);
        return std::any_of(m_calls.begin(), m_calls.end(), [&](const Call& call) { return call.name == name; });
    }

private:
    void Note(const char* name)
    {
        const std::lock_guard lock(m_lock);
        m_calls.push_back({name, std::this_thread::get_id()});
    }
    std::mutex m_lock; // The worker would note its calls on its own thread.
    std::vector<Call> m_calls;
};

// The fixed sums the fake computation hands over, worked so that the default window (width 4096,
// centre 2047.5) shows column c of the upper half of the film as grey c and of the lower half as
// grey 255 - c: the sums run from 1000 to 1000 + 48 x 255 = 13240, so a step of 48 is one grey.
constexpr std::int32_t kLow = 1000;
constexpr std::int32_t kHigh = kLow + 48 * 255;
std::int32_t SumAt(int size, int row, int column)
{
    return kLow + 48 * (row < size / 2 ? column : 255 - column);
}

class DrrPageOverReprojectionView : public SectionScene {
protected:
    void SetUp() override
    {
        pane = ShowFirstPane(area, 400, 300);
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(ImageSegmentFor(frame, pane), nullptr);
        ASSERT_TRUE(pane->SetGrid(0, 0));
        ASSERT_TRUE(pane->SetGrid(1, 1));
        ASSERT_TRUE(pane->SelectView(0));
        series = ImportCtVolume();
        ASSERT_TRUE(series);
        // The frame's window once the series are in: the import tells this thread's windows of
        // the new images, which its own wait would not serve.
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"Frame", WS_POPUP, 500, 0, 320, 240, nullptr, nullptr));
        frame.pane = pane;

        auto* old = dynamic_cast<CBaseView*>(pane->GetView(0));
        ASSERT_NE(old, nullptr);
        section = ReplaceWithSectionView(old, odm::SeriesSubset(series), nullptr, nullptr, mpr::kOrientationAxial, 0, 0,
                                         nullptr);
        ASSERT_NE(section, nullptr);
        HoldImages(VolumeListOf(series), LocalStudies::OnDemandLoadStatus::Loaded);
        section->SendMessage(WM_TIMER, reinterpret_cast<UINT_PTR>(section->GetSafeHwnd()), 0);
        qvtest::DrainQueue();
        ASSERT_EQ(frame.GetActiveView(), static_cast<IFrameView*>(section));

        page = std::make_unique<CToolsDrrTab>([this](toolspanel::DrrJob& job, CWorkerThread& worker) {
            ++computations;
            computedOn = std::this_thread::get_id();
            jobs.push_back(job);
            if (during)
                during->wait();
            if (worker.cancelRequested.load())
                return std::intptr_t{0};
            const int size = job.imageSize;
            std::vector<std::int32_t> sums(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
            for (int row = 0; row < size; ++row)
                for (int column = 0; column < size; ++column)
                    sums[static_cast<std::size_t>(row * size + column)] = SumAt(size, row, column);
            job.image = toolspanel::DrrImage{std::move(sums), kLow, kHigh};
            job.upVector = zolib::Point3{0.0, 0.0, 1.0};
            return std::intptr_t{0};
        });
        ASSERT_TRUE(page->Create(IDD_TOOLS_DRR_TAB, &frame));
        page->ShowWindow(SW_SHOW);
        page->UpdateFromView();
        qvtest::DrainQueue();
    }
    void TearDown() override
    {
        if (page && page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
        page.reset();
        frame.pane = nullptr;
        EndSectionPaneScene(area);
        if (::IsWindow(frame.GetSafeHwnd()) != FALSE) {
            frameWindowWent = true;
            frame.DestroyWindow();
        }
    }
    ~DrrPageOverReprojectionView() override
    {
        // A frame that never had a window is not deleted by one.
        if (!frameWindowWent)
            delete &frame;
        qvtest::UseStandardHeadlessDisplay();
    }

    void PressUpdate()
    {
        page->SendMessage(WM_COMMAND,
                          MAKELONG(static_cast<WORD>(CToolsDrrTab::kUpdateId), static_cast<WORD>(BN_CLICKED)),
                          reinterpret_cast<LPARAM>(page->GetDlgItem(CToolsDrrTab::kUpdateId)->GetSafeHwnd()));
        qvtest::DrainQueue();
    }
    // Update pressed while the computation waits: once the progress window is open, `act` runs
    // on the interface thread with the worker, then the computation goes on.
    void PressUpdateActingMeanwhile(const std::function<void(CWorkerThread&)>& act)
    {
        std::latch released(1);
        during = &released;
        CProgressDlg::RegisterMaker(
            [&](const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent) {
                auto made = std::make_unique<HeadlessProgressDlg>(caption, worker, cancellable, parent);
                made->onOpened = [&act, &released, &worker](HeadlessProgressDlg&) {
                    act(worker);
                    released.count_down();
                };
                return made;
            });
        PressUpdate();
        CProgressDlg::RegisterMaker(nullptr);
        during = nullptr;
    }
    // The window size typed into its edit.
    void TypeWindowSize(const wchar_t* text)
    {
        CWnd* edit = page->GetDlgItem(CToolsDrrTab::kWindowSizeId);
        edit->SetWindowText(text);
        page->SendMessage(WM_COMMAND,
                          MAKELONG(static_cast<WORD>(CToolsDrrTab::kWindowSizeId), static_cast<WORD>(EN_CHANGE)),
                          reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
    }
    // The reprojection view in the pane's first cell, or null.
    CReprojectionView* ShownReprojection()
    {
        auto* shown = dynamic_cast<IFrameView*>(pane->GetView(0));
        return shown != nullptr ? GetSectionViewServices().AsReprojectionView(*shown) : nullptr;
    }

    // The segment services make and delete the frame's segment manager: they outlive the frame.
    SectionPaneRegistration registered;
    ThreadNotingSections noting;
    app::ServiceOverride<SectionViewServices> notingInPlace = OverrideSectionViewServices(noting);
    viewstest::SegmentServicesScope segmentServices;
    // A frame window deletes itself when it goes.
    DrrFrame& frame = *new DrrFrame;
    bool frameWindowWent = false;
    workspacetest::ThreadFrame threadFrame{&frame};
    workspacetest::WorkingAreaWindow<> area{RECT{0, 0, 400, 300}};
    CMultipleViewPane* pane = nullptr;
    CSectionView* section = nullptr;
    importtest::SeriesPtr series;
    std::unique_ptr<CToolsDrrTab> page;
    std::atomic<int> computations{0};
    std::thread::id computedOn;
    // What each computation was handed.
    std::vector<toolspanel::DrrJob> jobs;
    // Set while a computation is to wait for the test's act.
    std::latch* during = nullptr;
};

TEST_F(DrrPageOverReprojectionView, UpdateShowsTheSumsInANewViewInTheActiveCellAndAgainComputesNothing)
{
    SectionViewServices& sections = GetSectionViewServices();
    PressUpdate();
    ASSERT_EQ(computations.load(), 1);
    // The page's computation ran on a worker thread; every read and write of the view was the
    // interface thread's, the hand-over of the image and the computed flag among them.
    EXPECT_NE(computedOn, std::this_thread::get_id());
    for (const char* name : {"SetReprojectionResult", "SetReprojectionUpVector", "SetReprojectionComputed"})
        EXPECT_TRUE(noting.Called(name)) << name;
    for (const ThreadNotingSections::Call& call : noting.Calls())
        EXPECT_EQ(call.thread, std::this_thread::get_id()) << call.name << " off the interface thread";

    CReprojectionView* view = ShownReprojection();
    ASSERT_NE(view, nullptr) << "the active cell does not hold a reprojection view";
    EXPECT_EQ(::GetParent(view->GetSafeHwnd()), pane->GetSafeHwnd());
    EXPECT_NE(::IsWindowVisible(view->GetSafeHwnd()), FALSE);
    EXPECT_TRUE(sections.IsReprojectionComputed(*view));
    EXPECT_EQ(sections.GetReprojectionSource(*view).series, series);
    // Anterior: the preset the page starts with; the job carried the view's inputs.
    EXPECT_EQ(sections.GetReprojectionParameters(*view).direction, 0);
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_EQ(jobs[0].selection.series, series);
    EXPECT_EQ(jobs[0].imageSize, 256);
    EXPECT_EQ(jobs[0].parameters.direction, 0);

    // Probes of the film, worked by hand: column c above the middle row is grey c, below it
    // 255 - c. The source keeps (s - 1000) x 4095 / 12240 truncated, = c x 4095 / 255 for the
    // upper half; the default window maps that to grey (v - 2047) / 4095 + 0.5 of 255.
    struct Probe {
        int row;
        int column;
        std::uint16_t stored;
        int grey;
    };
    const Probe probes[] = {
        {64, 32, 513, 32},    // 32 x 4095 / 255 = 513.9
        {64, 224, 3597, 224}, // 224 x 4095 / 255 = 3597.2
        {192, 32, 3581, 223}, // the lower half: column 223 of the ramp
        {192, 224, 497, 31},
    };
    const utility::intrusive_ptr<ImageData::Reprojection>& source = view->GetProjectionSource();
    ASSERT_TRUE(source);
    const ImageData::FrameData film = source->GetFrame(0);
    ASSERT_TRUE(film.IsValid());
    ASSERT_EQ(source->geometry.width, 256U);
    ASSERT_EQ(source->geometry.height, 256U);
    view->UpdateWindow();
    qvtest::DrainQueue();
    qvtest::SaveWhenAsked(view->GetSafeHwnd(), "drr-page-reprojection-view.png");
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << "film pixel (" << probe.column << ", " << probe.row << ")");
        std::uint16_t value = 0;
        std::memcpy(&value,
                    static_cast<const std::uint8_t*>(film.pixels) +
                        static_cast<std::size_t>(probe.row) * source->geometry.rowStride +
                        2 * static_cast<std::size_t>(probe.column),
                    sizeof value);
        EXPECT_EQ(value, probe.stored);
        const zolib::Point2 at = view->NormalizedToView({(probe.column + 0.5) / 256.0, (probe.row + 0.5) / 256.0}, 0);
        const COLORREF colour =
            qvtest::ScreenPixel(view->GetSafeHwnd(), POINT{static_cast<LONG>(at.x), static_cast<LONG>(at.y)});
        ASSERT_NE(colour, CLR_INVALID);
        EXPECT_NEAR(static_cast<int>(GetGValue(colour)), probe.grey, 1);
    }

    // The page mirrors the computed view now; the same parameters again compute nothing.
    EXPECT_EQ(page->GetParameters().takenFromView, 1);
    PressUpdate();
    EXPECT_EQ(computations.load(), 1);
    EXPECT_EQ(pane->GetView(0), static_cast<ISegmentView*>(view));
}

// Update on the reprojection view that is active already: changed parameters, or a view that
// projects another subset than the page's, are computed into that same view.
TEST_F(DrrPageOverReprojectionView, ChangedParametersOrAnotherSubsetAreComputedIntoTheActiveReprojectionView)
{
    SectionViewServices& sections = GetSectionViewServices();
    PressUpdate();
    CReprojectionView* view = ShownReprojection();
    ASSERT_NE(view, nullptr);
    const odm::SeriesSubset whole(series);
    ASSERT_EQ(sections.GetReprojectionSource(*view), whole);
    struct Case {
        const char* name;
        std::function<void()> change;
        double windowSize; // the job's
    };
    const Case cases[] = {
        {"another window size", [this] { TypeWindowSize(L"260"); }, 260.0},
        {"another subset in the view",
         [&sections, view, this] { sections.SetReprojectionSelection(*view, odm::SeriesSubset(series, {1})); }, 260.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = computations.load();
        c.change();
        PressUpdate();
        ASSERT_EQ(computations.load(), before + 1);
        EXPECT_EQ(ShownReprojection(), view) << "a new view was made";
        EXPECT_EQ(jobs.back().parameters.windowSize, c.windowSize);
        // The page's selection, the whole series, is what the view projects again.
        EXPECT_EQ(jobs.back().selection, whole);
        EXPECT_EQ(sections.GetReprojectionSource(*view), whole);
        EXPECT_TRUE(sections.IsReprojectionComputed(*view));
        EXPECT_EQ(sections.GetReprojectionParameters(*view).windowSize, c.windowSize);
    }
}

// While the computation runs, the progress window's loop serves the interface: the pane can go
// (a layout change, the study closed) or the user cancels. Nothing that went is touched (the
// address checks would tell), and a view made for the run is deleted once and put in no cell.
enum class Meanwhile { Cancel, DestroyPane };
struct DuringComputation {
    const char* name;
    bool existing; // the active view is a computed reprojection view already
    Meanwhile meanwhile;
};

class DrrPageDuringComputation : public DrrPageOverReprojectionView,
                                 public ::testing::WithParamInterface<DuringComputation> {};

TEST_P(DrrPageDuringComputation, TouchesNothingThatWent)
{
    const DuringComputation& c = GetParam();
    SectionViewServices& sections = GetSectionViewServices();
    CReprojectionView* existing = nullptr;
    if (c.existing) {
        PressUpdate();
        existing = ShownReprojection();
        ASSERT_NE(existing, nullptr);
        TypeWindowSize(L"260");
    }
    const std::int32_t holders = series->use_count();
    const HWND paneWindow = pane->GetSafeHwnd();
    PressUpdateActingMeanwhile([&](CWorkerThread& worker) {
        if (c.meanwhile == Meanwhile::Cancel) {
            worker.Cancel();
            return;
        }
        // The frame finds no active view once the pane is gone.
        frame.pane = nullptr;
        ::DestroyWindow(paneWindow);
    });
    EXPECT_EQ(computations.load(), c.existing ? 2 : 1);
    // The jobs kept by the fake hold the series too.
    jobs.clear();
    if (c.meanwhile == Meanwhile::DestroyPane) {
        EXPECT_EQ(::IsWindow(paneWindow), FALSE);
        // The views let go of the series: a new view deleted by the page, an existing one with
        // its window.
        EXPECT_LT(series->use_count(), holders);
        return;
    }
    // Cancelled: the cell keeps what it held; the new view is gone, the existing one is not
    // computed for the new window size.
    if (c.existing) {
        EXPECT_EQ(ShownReprojection(), existing);
        EXPECT_FALSE(sections.IsReprojectionComputed(*existing));
    } else {
        EXPECT_EQ(ShownReprojection(), nullptr);
        EXPECT_EQ(pane->GetView(0), static_cast<ISegmentView*>(section));
        EXPECT_EQ(series->use_count(), holders);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DrrPageDuringComputation,
                         ::testing::Values(DuringComputation{"NewViewCancelled", false, Meanwhile::Cancel},
                                           DuringComputation{"NewViewPaneDestroyed", false, Meanwhile::DestroyPane},
                                           DuringComputation{"ActiveViewCancelled", true, Meanwhile::Cancel},
                                           DuringComputation{"ActiveViewPaneDestroyed", true, Meanwhile::DestroyPane}),
                         [](const ::testing::TestParamInfo<DuringComputation>& one) { return one.param.name; });
}
}
