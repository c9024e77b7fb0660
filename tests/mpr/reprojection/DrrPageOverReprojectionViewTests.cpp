// The DRR page over the real reprojection view on the headless host: a section view of the CT
// fixture is the active view of a working area's pane; the page's Update makes a reprojection
// view in that pane, the computation (a fake that hands fixed sums from its worker thread) fills
// it on the view's own thread, the view takes the active view's cell and shows the sums through its default window, and a
// second Update with the same parameters computes nothing.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/SectionViews.h"
#include "imagedata/Reprojection.h"
#include "mpr/reprojection/CReprojectionView.h"
#include "mpr/sections/CSection.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/base/SystemInfo.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "studies/CWorkerThread.h"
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
#include <memory>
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

// The windows of this thread that answered a message another thread sent them, while the
// recorder lives. One recorder at a time: the hook has no room for an object of its own.
class CrossThreadSends {
public:
    CrossThreadSends()
    {
        s_windows.clear();
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &CrossThreadSends::Hook, nullptr, GetCurrentThreadId());
    }
    ~CrossThreadSends()
    {
        if (m_hook != nullptr)
            UnhookWindowsHookEx(m_hook);
    }
    CrossThreadSends(const CrossThreadSends&) = delete;
    CrossThreadSends& operator=(const CrossThreadSends&) = delete;

    bool IsSet() const { return m_hook != nullptr; }
    static bool Reached(HWND window)
    {
        return std::find(s_windows.begin(), s_windows.end(), window) != s_windows.end();
    }

private:
    static LRESULT Hook(int code, WPARAM fromThisThread, LPARAM lParam)
    {
        if (code == HC_ACTION && fromThisThread == 0)
            s_windows.push_back(reinterpret_cast<const CWPSTRUCT*>(lParam)->hwnd);
        return CallNextHookEx(nullptr, code, fromThisThread, lParam);
    }
    static inline std::vector<HWND> s_windows;
    HHOOK m_hook = nullptr;
};

// The fixed sums the fake computation hands over: a ramp across the film, brighter to the right
// and downwards.
constexpr std::int32_t kLow = 1000;
std::int32_t SumAt(int row, int column)
{
    return kLow + 31 * column + 17 * row;
}

// The 16-bit value the view keeps of a sum: the range mapped onto 0 .. 4095, truncated.
std::uint16_t StoredFor(std::int32_t sum, std::int32_t low, std::int32_t high)
{
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(sum - low) * 4095 / (high - low));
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

        page = std::make_unique<CToolsDrrTab>([this](const toolspanel::DrrJob& job, CWorkerThread&) {
            ++computations;
            computedOn = std::this_thread::get_id();
            SectionViewServices& sections = GetSectionViewServices();
            const std::int32_t size = sections.GetReprojectionOutputSize(*job.view);
            std::vector<std::int32_t> sums(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
            for (int row = 0; row < size; ++row)
                for (int column = 0; column < size; ++column)
                    sums[static_cast<std::size_t>(row * size + column)] = SumAt(row, column);
            high = SumAt(size - 1, size - 1);
            sections.SetReprojectionResult(*job.view, sums, kLow, high);
            sections.SetReprojectionUpVector(*job.view, {0.0, 0.0, 1.0});
            sections.SetReprojectionComputed(*job.view);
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

    // The segment services make and delete the frame's segment manager: they outlive the frame.
    SectionPaneRegistration registered;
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
    std::int32_t high = 0;
};

TEST_F(DrrPageOverReprojectionView, UpdateShowsTheSumsInANewViewInTheActiveCellAndAgainComputesNothing)
{
    SectionViewServices& sections = GetSectionViewServices();
    const CrossThreadSends sends;
    ASSERT_TRUE(sends.IsSet());
    PressUpdate();
    ASSERT_EQ(computations.load(), 1);
    // The page's computation ran on a worker thread, not on the view's.
    EXPECT_NE(computedOn, std::this_thread::get_id());

    auto* shown = dynamic_cast<IFrameView*>(pane->GetView(0));
    ASSERT_NE(shown, nullptr);
    CReprojectionView* view = sections.AsReprojectionView(*shown);
    ASSERT_NE(view, nullptr) << "the active cell does not hold a reprojection view";
    EXPECT_EQ(::GetParent(view->GetSafeHwnd()), pane->GetSafeHwnd());
    EXPECT_NE(::IsWindowVisible(view->GetSafeHwnd()), FALSE);
    EXPECT_TRUE(sections.IsReprojectionComputed(*view));
    // The worker handed the sums to the view's own thread, which alone touches its graph (and
    // may be painting it meanwhile).
    EXPECT_TRUE(CrossThreadSends::Reached(view->GetSafeHwnd()));
    EXPECT_EQ(sections.GetReprojectionSource(*view).series, series);
    // Anterior: the preset the page starts with.
    EXPECT_EQ(sections.GetReprojectionParameters(*view).direction, 0);

    // The sums reached the view's source as the 16-bit values of the range, every pixel.
    const utility::intrusive_ptr<ImageData::Reprojection>& source = view->GetProjectionSource();
    ASSERT_TRUE(source);
    const ImageData::FrameData film = source->GetFrame(0);
    ASSERT_TRUE(film.IsValid());
    const int size = sections.GetReprojectionOutputSize(*view);
    ASSERT_EQ(source->geometry.width, static_cast<std::uint32_t>(size));
    ASSERT_EQ(source->geometry.height, static_cast<std::uint32_t>(size));
    int wrong = 0;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            std::uint16_t value = 0;
            std::memcpy(&value,
                        static_cast<const std::uint8_t*>(film.pixels) +
                            static_cast<std::size_t>(row) * source->geometry.rowStride +
                            2 * static_cast<std::size_t>(column),
                        sizeof value);
            if (value != StoredFor(SumAt(row, column), kLow, high) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << column << ", " << row << ") holds " << value;
        }
    }

    // The painted view shows the ramp through the default window: dark at its start, bright at
    // its end, neither the background.
    view->UpdateWindow();
    qvtest::DrainQueue();
    qvtest::SaveWhenAsked(view->GetSafeHwnd(), "drr-page-reprojection-view.png");
    const auto greyAt = [view](double x, double y) {
        const zolib::Point2 at = view->NormalizedToView({x, y}, 0);
        const COLORREF colour =
            qvtest::ScreenPixel(view->GetSafeHwnd(), POINT{static_cast<LONG>(at.x), static_cast<LONG>(at.y)});
        EXPECT_NE(colour, CLR_INVALID);
        return static_cast<int>(GetGValue(colour));
    };
    const int start = greyAt(0.05, 0.05);
    const int end = greyAt(0.95, 0.95);
    const int expectedStart = StoredFor(SumAt(13, 13), kLow, high) * 255 / 4095;
    const int expectedEnd = StoredFor(SumAt(243, 243), kLow, high) * 255 / 4095;
    EXPECT_NEAR(start, expectedStart, 3);
    EXPECT_NEAR(end, expectedEnd, 3);

    // The page mirrors the computed view now; the same parameters again compute nothing.
    EXPECT_EQ(page->GetParameters().takenFromView, 1);
    PressUpdate();
    EXPECT_EQ(computations.load(), 1);
    EXPECT_EQ(pane->GetView(0), static_cast<ISegmentView*>(view));
}

}
}
