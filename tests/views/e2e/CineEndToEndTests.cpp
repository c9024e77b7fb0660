// Cine from start to screen: a four-frame phantom played in an image view through the
// application's real cine thread and draw thread, ticks posted at times of the test's clock, and
// every delivered frame compared with DCMTK's own rendering of that frame.
#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/resources/ResourceModule.h"
#include "settings/Profile.h"
#include "tests/MessageQueue.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/frames/FramesImportScene.h"
#include "views/cine/CCineDrawThread.h"
#include "views/cine/CCineThread.h"
#include "views/image/CImageView.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace cinee2etest {
namespace {

using imageviewtest::ImagePtr;

constexpr auto kLongEnough = std::chrono::seconds(10);
constexpr int kSide = 32;
// The window over the values 0 to 331 of the four frames: four distinct greys.
constexpr double kCentre = 150;
constexpr double kWidth = 300;

// The clock of both cine threads; the test sets every time they see.
std::atomic<std::uint32_t> g_now{0};
std::uint32_t TestNow()
{
    return g_now.load();
}

// The thread steps real image views, as the application's own makers do.
void StepView(CImageView* view)
{
    view->OnCineTick();
}
std::unique_ptr<ICineThread> MakeCineThread()
{
    return std::make_unique<CCineThread>(&TestNow, &StepView);
}
std::unique_ptr<ICineDrawThread> MakeCineDrawThread()
{
    return std::make_unique<CCineDrawThread>(&TestNow);
}

class ProfileApplication final : public Profile::IApplication {
public:
    std::wstring GetProfileName() const override { return L"Quenry Vada\\Cine End To End Tests"; }
    bool IsPreReleaseBuild() const override { return false; }
};

// The image-view scene with the application object on the test thread (its main thread, so that
// the cine timer is the test thread's), the real cine threads on the test's clock, and a phantom
// whose frame k holds 100 k plus a small ramp, so that a misplaced pixel shows.
class CineEndToEnd : public framestest::FramesImportScene {
protected:
    CineEndToEnd()
    {
        static ProfileApplication profile;
        Profile::RegisterApp(&profile);
        g_now = 0;
        CImageView::SetCineClockSource(nullptr);
        RegisterCineThreadMakers(&MakeCineThread, &MakeCineDrawThread);
        NotificationManagerHolder::Get().BindCurrentThread();
        const HINSTANCE texts = AfxGetResourceHandle();
        application = std::make_unique<CQuenryApp>();
        AfxSetResourceHandle(texts);
        // The application is the test thread's thread object now: the scene's frame stays its
        // main window.
        application->m_pMainWnd = frame.get();
        screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    }
    ~CineEndToEnd() override
    {
        if (view)
            view->StopCine(false);
        application->StopCineThreads();
        RegisterCineThreadMakers(nullptr, nullptr);
        qvtest::DrainQueue();
        view.reset();
        application->m_pMainWnd = nullptr;
        application.reset();
    }

    static std::uint16_t PhantomValue(int frame, int x, int y)
    {
        return static_cast<std::uint16_t>(100 * frame + (x + y) / 2);
    }

    // The phantom shown at one view pixel per image pixel, painted once and set up for cine at a
    // period of 100 ms; false when a step failed.
    [[nodiscard]] bool ShowPhantom()
    {
        if (!MakeView())
            return false;
        framestest::PhantomSpec spec;
        spec.frames = 4;
        spec.columns = kSide;
        spec.rows = kSide;
        spec.value = &PhantomValue;
        spec.windowCentre = "150";
        spec.windowWidth = "300";
        path = framestest::WritePhantom(raw, "cine-e2e.dcm", spec);
        if (path.empty())
            return false;
        const auto object = raw.Add(path);
        if (!object)
            return false;
        const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        if (images.empty())
            return false;
        image = images.front();
        view->ShowObject(At(image), 0, false, false);
        ImageData::WindowLevelPreset preset;
        preset.centre = kCentre;
        preset.width = kWidth;
        preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
        preset.kind = ImageData::WindowLevelPreset::kKindUser;
        view->SetWindowLevel(preset, false);
        view->SetZoomMode(3, true);
        view->Invalidate(FALSE);
        ::UpdateWindow(view->m_hWnd);
        view->SetupCine(true);
        view->SetCineSpeed(100);
        // What the load left queued is handled before the view is painted again.
        qvtest::DrainQueue();
        ::RedrawWindow(view->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return view->GetCurrentImage() == image;
    }

    // Both threads made at 0 of the test's clock, cine started forward at 1000: the cine clock
    // stood until then, so cine time t is the test's 1000 + t. The first tick, at 0, computes
    // nothing (frame 0 is on screen) and puts the view's window into the draw thread's set: the
    // draw pass of a tick is poked before the views are stepped, so the pass of the very first
    // tick may miss the window.
    [[nodiscard]] bool StartCine()
    {
        if (application->GetCineThread() == nullptr || application->GetCineDrawThread() == nullptr)
            return false;
        g_now = kStart;
        view->PlayCineForward(false);
        if (!view->IsCineRunning() || application->GetCineClock() != 0 || !Tick(0))
            return false;
        qvtest::DrainQueue();
        return view->GetCineState().preparedFrame.load() == nullptr && view->GetCineFrame() == 0;
    }

    CCineThread* CineThread() const { return dynamic_cast<CCineThread*>(application->GetCineThread()); }

    // A tick at cine time `time`, posted to the cine thread; returns once the thread stepped the
    // view. The test thread does not pump meanwhile, so the draw thread's send of this tick is
    // served only after the frame was computed.
    [[nodiscard]] bool Tick(std::uint32_t time)
    {
        CCineThread* thread = CineThread();
        if (thread == nullptr)
            return false;
        g_now = kStart + time;
        if (thread->PostThreadMessageW(kCineMessage, g_now.load(), 0) == FALSE)
            return false;
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> handled = done->get_future();
        NotificationManagerHolder::Get().PostToThread(
            thread->m_nThreadID, [done] { done->set_value(); }, true);
        return handled.wait_for(kLongEnough) == std::future_status::ready;
    }

    // The tick, then the test thread serves the draw thread's send until the computed frame is on
    // screen.
    [[nodiscard]] bool TickAndShow(std::uint32_t time, std::int32_t frame)
    {
        if (!Tick(time))
            return false;
        return qvtest::PumpUntil(
            [&] { return view->GetCineState().preparedFrame.load() == nullptr && view->GetCineFrame() == frame; });
    }

    // The pixels the view shows for the image's pixels, row by row; empty when the image does not
    // map one image pixel to one view pixel or a pixel cannot be read.
    std::vector<int> ShownGreys()
    {
        std::vector<int> greys;
        const std::optional<POINT> origin = view->ImageToViewPoint(zolib::Point2(0, 0), 0);
        if (!origin || !screen)
            return {};
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const std::optional<POINT> at = view->ImageToViewPoint(zolib::Point2(x, y), 0);
                if (!at || at->x != origin->x + x || at->y != origin->y + y)
                    return {};
                COLORREF colour = CLR_INVALID;
                if (!screen->ReadWindowPixel(host.window.m_hWnd, *at, colour))
                    return {};
                if (GetRValue(colour) != GetGValue(colour) || GetGValue(colour) != GetBValue(colour))
                    return {};
                greys.push_back(GetRValue(colour));
            }
        }
        return greys;
    }

    // DCMTK's rendering of frame `frame` with the same window.
    std::vector<int> DcmtkGreys(int frame) const
    {
        DicomImage dicom(path.c_str());
        if (dicom.getStatus() != EIS_Normal || !dicom.setWindow(kCentre, kWidth))
            return {};
        const auto* pixels = static_cast<const Uint8*>(dicom.getOutputData(8, static_cast<unsigned long>(frame)));
        if (pixels == nullptr)
            return {};
        return std::vector<int>(pixels, pixels + kSide * kSide);
    }

    // Whether the view shows frame `frame` as DCMTK renders it, within one grey level.
    void ExpectShowsFrame(int frame)
    {
        const std::vector<int> shown = ShownGreys();
        const std::vector<int> expected = DcmtkGreys(frame);
        ASSERT_EQ(shown.size(), expected.size()) << "frame " << frame;
        ASSERT_FALSE(expected.empty());
        int worst = 0;
        for (std::size_t i = 0; i < shown.size(); ++i)
            worst = std::max(worst, std::abs(shown[i] - expected[i]));
        EXPECT_LE(worst, 1) << "frame " << frame;
        EXPECT_EQ(view->GetFrameIndex(false), static_cast<unsigned>(frame));
    }

    static constexpr std::uint32_t kStart = 1000;
    ImageDataTests::ScopedTestSettings plainGrey;
    std::unique_ptr<CQuenryApp> application;
    std::shared_ptr<platform::DisplayHeadless> screen;
    std::string path;
    ImagePtr image;
};

TEST_F(CineEndToEnd, TicksAHundredMillisecondsApartShowTheFramesAsDcmtkRendersThem)
{
    ASSERT_TRUE(ShowPhantom());
    ASSERT_TRUE(StartCine());
    // The phantom's four frames are four distinct greys under the window.
    ASSERT_NE(DcmtkGreys(0), DcmtkGreys(1));
    ASSERT_NE(DcmtkGreys(2), DcmtkGreys(3));

    ExpectShowsFrame(0);
    for (std::int32_t k = 1; k < 4; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        ASSERT_TRUE(TickAndShow(static_cast<std::uint32_t>(100 * k), k));
        ExpectShowsFrame(k);
    }
    // Looping, frame 0 follows frame 3.
    ASSERT_TRUE(TickAndShow(400, 0));
    ExpectShowsFrame(0);
}

TEST_F(CineEndToEnd, AModalStateHoldsTheFrameAndShiftsTheScheduleByTheTimeHeld)
{
    ASSERT_TRUE(ShowPhantom());
    ASSERT_TRUE(StartCine());
    ASSERT_TRUE(TickAndShow(100, 1));
    CGenericFrameWnd* viewFrame = view->GetFrame();
    ASSERT_NE(viewFrame, nullptr);
    const CImageView::CineState& cine = view->GetCineState();

    viewFrame->BeginModalState();
    // Frame 2 is computed at 200, but its delivery finds the modal state: the frame stays.
    ASSERT_TRUE(Tick(200));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return cine.held && cine.preparedFrame.load() == nullptr; }));
    EXPECT_EQ(view->GetCineFrame(), 1);
    ExpectShowsFrame(1);
    ASSERT_TRUE(Tick(700));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return view->GetCineState().lastUpdateTime == 700u; }));
    EXPECT_EQ(view->GetCineFrame(), 1);
    ExpectShowsFrame(1);
    EXPECT_EQ(view->GetCineState().startTime, 600u) << "shifted by the 600 ms held since frame 1";
    viewFrame->EndModalState();

    // Released: the first delivery ends the hold; frame 2 is due 200 ms after the shifted start,
    // not before.
    ASSERT_TRUE(Tick(780));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !view->GetCineState().held; }));
    ASSERT_TRUE(Tick(790));
    qvtest::DrainQueue();
    EXPECT_EQ(view->GetCineState().preparedFrame.load(), nullptr);
    EXPECT_EQ(view->GetCineFrame(), 1);
    ASSERT_TRUE(TickAndShow(800, 2));
    ExpectShowsFrame(2);
}

}
}
