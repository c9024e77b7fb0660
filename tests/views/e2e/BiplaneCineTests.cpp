// Biplane cine from start to screen: two multi-frame series linked as the two planes of one
// acquisition, each shown in the view of its own pane of the test thread's frame. Starting cine
// in the selected plane hands its schedule to the other, so that the ticks of the test's clock
// step both planes to the same frame; stopping it stops the other on the same frame.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/ui/dialogs/StoredSetting.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/views/frames/FramePhantom.h"
#include "views/services/FrameViewServices.h"
#include "workspace/segments/CSegment_Image.h"
#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace biplanecinetest {
namespace {

using bridgetest::ImagePtr;

std::atomic<std::uint32_t> g_now{0};
std::uint32_t TestNow()
{
    return g_now.load();
}

class ProfileApplication final : public Profile::IApplication {
public:
    std::wstring GetProfileName() const override { return L"Quenry Vada\\Biplane Cine Tests"; }
    bool IsPreReleaseBuild() const override { return false; }
};

// The test thread's frame: the panes of its working area are the scene's two planes.
class BiplaneFrame final : public CGenericFrameWnd {
public:
    BiplaneFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    void GetPanes(std::vector<IFramePane*>& panes) override { panes.assign(planes.begin(), planes.end()); }

    std::vector<CMultipleViewPane*> planes;
};

// The views' answers to the frames and the working areas' own services, for one test.
struct RealServices {
    RealServices()
    {
        views::RegisterFrameViewServices();
        SetWorkingAreaServices(std::make_unique<WorkspaceWorkingAreaServices>());
    }
    ~RealServices()
    {
        SetWorkingAreaServices(nullptr);
        SetViewBaseServices(nullptr);
    }
    RealServices(const RealServices&) = delete;
    RealServices& operator=(const RealServices&) = delete;
};

// Frame k of plane A holds 100 k, of plane B 100 k + 50: both four frames, told apart on screen.
class BiplaneCine : public bridgetest::BridgeScene {
protected:
    BiplaneCine()
    {
        static ProfileApplication profile;
        Profile::RegisterApp(&profile);
        g_now = 0;
        CImageView::SetCineClockSource(&TestNow);
    }
    ~BiplaneCine() override
    {
        for (CImageView* view : {viewA, viewB})
            if (view != nullptr)
                view->StopCine(false);
        qvtest::DrainQueue();
        // The panes' views know the frame: they go before it.
        for (CMultipleViewPane* pane : biplane.planes)
            pane->SetSegment(nullptr);
        host.reset();
        CImageView::SetCineClockSource(nullptr);
        Settings::ResetCache();
    }

    ImagePtr ImportPlane(const std::string& name, std::uint16_t offset)
    {
        framestest::PhantomSpec spec;
        spec.frames = 4;
        spec.value = [offset](int frame, int, int) { return static_cast<std::uint16_t>(100 * frame + offset); };
        spec.windowCentre = "150";
        spec.windowWidth = "300";
        const std::string path = framestest::WritePhantom(raw, name, spec);
        if (path.empty())
            return nullptr;
        const auto object = raw.Add(path);
        if (!object)
            return nullptr;
        CDICOMServices loader(nullptr, nullptr);
        loader.LoadStudyObjects(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()}, nullptr);
        for (const ImagePtr& image : ImagesOf(object->GetStudyInstanceUID()))
            if (image->GetDicomObject()->GetSOPInstanceUID() == object->GetSOPInstanceUID())
                return image;
        return nullptr;
    }

    // Both planes imported and linked, each shown in the one view of its pane with cine set up,
    // plane A's view selected; false when a step failed.
    [[nodiscard]] bool ShowPlanes()
    {
        imageA = ImportPlane("plane-a.dcm", 0);
        imageB = ImportPlane("plane-b.dcm", 50);
        if (!imageA || !imageB)
            return Failed("import");
        const auto seriesA = imageA->GetSeries();
        const auto seriesB = imageB->GetSeries();
        if (!seriesA || !seriesB || seriesA == seriesB)
            return Failed("two series");
        seriesA->SetLinkedSeries(seriesB);
        seriesB->SetLinkedSeries(seriesA);
        // Side by side on the host: plane A left, plane B right.
        CMultipleViewPane* paneA = host->MakePane(0, 0, kPlaneSide, kPlaneSide);
        CMultipleViewPane* paneB = host->MakePane(1, 0, kPlaneSide, kPlaneSide);
        if (paneA == nullptr || paneB == nullptr)
            return Failed("panes");
        paneB->MoveWindow(kPlaneSide, 0, kPlaneSide, kPlaneSide);
        biplane.planes = {paneA, paneB};
        paneA->SetSegment(&segmentA);
        paneB->SetSegment(&segmentB);
        viewA = ImageViewOfCell(*paneA, 0);
        viewB = ImageViewOfCell(*paneB, 0);
        if (viewA == nullptr || viewB == nullptr)
            return Failed("views");
        if (viewA->GetFrame() != &biplane || viewB->GetFrame() != &biplane)
            return Failed("the views' frame");
        for (auto [view, image] : {std::pair{viewA, imageA}, std::pair{viewB, imageB}}) {
            view->ShowObject(CImageView::ImagePosition{image, -1, -1}, 0, false, false);
            view->SetWindowLevel(PhantomWindow(), false);
            view->SetupCine(true);
        }
        qvtest::DrainQueue();
        for (CImageView* view : {viewA, viewB})
            view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        if (viewA->GetCurrentImage() != imageA || viewB->GetCurrentImage() != imageB)
            return Failed("shown images");
        // Selecting a view of one pane clears the selection of the frame's other panes: plane A's
        // view is the one selected.
        if (!paneA->SelectView(0) || !viewA->IsSelectedInPane() || viewB->IsSelectedInPane())
            return Failed("selection");
        return true;
    }

    static bool Failed(const char* step)
    {
        ADD_FAILURE() << "could not set up: " << step;
        return false;
    }

    // One tick of the cine thread for both planes and the draw thread's deliveries.
    void TickBoth(std::uint32_t time)
    {
        g_now = time;
        for (CImageView* view : {viewA, viewB}) {
            view->OnCineTick();
            view->OnCineFrameMessage(0, 0);
        }
    }

    // Window 150/300 over the stored values 0 to 350.
    static ImageData::WindowLevelPreset PhantomWindow()
    {
        ImageData::WindowLevelPreset preset;
        preset.centre = 150;
        preset.width = 300;
        preset.shape = ImageData::WindowLevelPreset::kShapeLinear;
        preset.kind = ImageData::WindowLevelPreset::kKindUser;
        return preset;
    }

    // The grey DICOM's linear window 150/300 gives a stored value.
    static int GreyOfValue(int value)
    {
        const double y = ((value - (150 - 0.5)) / (300 - 1) + 0.5) * 255;
        return static_cast<int>(std::lround(std::clamp(y, 0.0, 255.0)));
    }

    // The grey at the centre of a plane's view (0 left, 1 right); -1 when it cannot be read or
    // is not grey.
    int CentreGrey(int plane) const
    {
        COLORREF colour = CLR_INVALID;
        const POINT centre{plane * kPlaneSide + kPlaneSide / 2, kPlaneSide / 2};
        if (!screen || !screen->ReadWindowPixel(host->window.m_hWnd, centre, colour))
            return -1;
        if (GetRValue(colour) != GetGValue(colour) || GetGValue(colour) != GetBValue(colour))
            return -1;
        return GetRValue(colour);
    }

    static std::int32_t CineFrameOf(CImageView& view)
    {
        CImageView::CineState& cine = view.GetCineState();
        const std::lock_guard lock(cine.cineLock);
        return cine.currentFrame;
    }

    static constexpr int kPlaneSide = 400;

    ImageDataTests::ScopedTestSettings plainGrey;
    std::shared_ptr<platform::DisplayHeadless> screen =
        std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    BiplaneFrame biplane;
    workspacetest::ThreadFrame asMainWindow{&biplane};
    RealServices real;
    CSegment_Image segmentA;
    CSegment_Image segmentB;
    ImagePtr imageA;
    ImagePtr imageB;
    CImageView* viewA = nullptr;
    CImageView* viewB = nullptr;
};

TEST_F(BiplaneCine, StartingOnePlaneStartsTheOtherInStepAndStoppingOneStopsTheOtherOnItsFrame)
{
    const uitest::StoredSetting sync(L"IsBiplaneSyncOn", 1);
    const uitest::StoredSetting sameSlice(L"IsBiplaneSameSliceSync", 1);
    ASSERT_TRUE(sync.Written() && sameSlice.Written());
    Settings::ResetCache();
    ASSERT_TRUE(ShowPlanes());
    ASSERT_TRUE(CGenericFrameWnd::HasLinkedSeries(viewA));
    ASSERT_EQ(CGenericFrameWnd::GetLinkedViews(viewA), std::vector<IFrameImageView*>{viewB});

    g_now = 1000;
    viewA->PlayCineForward(false);

    ASSERT_TRUE(viewA->IsCinePlaying());
    EXPECT_TRUE(viewB->IsCinePlaying()) << "the other plane took over the cine";
    {
        CImageView::CineState& a = viewA->GetCineState();
        CImageView::CineState& b = viewB->GetCineState();
        const std::scoped_lock locks(a.cineLock, b.cineLock);
        EXPECT_EQ(b.frameSource, a.frameSource);
        EXPECT_EQ(b.currentFrame, a.currentFrame);
        EXPECT_EQ(b.startFrame, a.startFrame);
        EXPECT_EQ(b.startTime, a.startTime);
        EXPECT_EQ(b.frameTime, a.frameTime);
        EXPECT_EQ(b.lastUpdateTime, a.lastUpdateTime);
        EXPECT_EQ(b.framePeriod, a.framePeriod);
        EXPECT_EQ(b.sweepMode, a.sweepMode);
        EXPECT_EQ(b.state, CImageView::kCineForward);
        EXPECT_EQ(b.direction, a.direction);
        EXPECT_EQ(b.running, a.running);
        EXPECT_EQ(b.stepMode, a.stepMode);
        ASSERT_GT(a.framePeriod, 0);
    }
    const double period = viewA->GetCineState().framePeriod;

    // Both planes step together through the four frames and loop.
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE("tick " + std::to_string(step));
        TickBoth(static_cast<std::uint32_t>(1000 + step * period + 1));
        EXPECT_EQ(CineFrameOf(*viewA), step % 4);
        EXPECT_EQ(CineFrameOf(*viewB), step % 4) << "the other plane plays in step";
        EXPECT_EQ(viewB->GetFrameIndex(false), viewA->GetFrameIndex(false));
        // On screen too: plane A shows 100 k, plane B 100 k + 50.
        EXPECT_NEAR(CentreGrey(0), GreyOfValue(100 * (step % 4)), 1);
        EXPECT_NEAR(CentreGrey(1), GreyOfValue(100 * (step % 4) + 50), 1);
    }
    const std::filesystem::path file = qvtest::BesideThisProgram("views-e2e-biplane-cine.png");
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(host->window.m_hWnd, file, error)) << error;

    // Stopped on frame 1: the other plane stops there too and no longer steps.
    viewA->StopCine(false);
    EXPECT_FALSE(viewA->IsCinePlaying());
    EXPECT_FALSE(viewB->IsCinePlaying()) << "stopping one plane stops the other";
    EXPECT_EQ(viewA->GetFrameIndex(false), 1);
    EXPECT_EQ(viewB->GetFrameIndex(false), 1);
    TickBoth(static_cast<std::uint32_t>(1000 + 8 * period + 1));
    qvtest::DrainQueue();
    EXPECT_EQ(viewB->GetFrameIndex(false), 1);
    EXPECT_NEAR(CentreGrey(1), GreyOfValue(150), 1) << "plane B stays on its frame 1";
}

TEST_F(BiplaneCine, WithoutBiplaneSyncTheOtherPlaneStaysStill)
{
    const uitest::StoredSetting sync(L"IsBiplaneSyncOn", 0);
    ASSERT_TRUE(sync.Written());
    Settings::ResetCache();
    ASSERT_TRUE(ShowPlanes());

    g_now = 1000;
    viewA->PlayCineForward(false);
    TickBoth(static_cast<std::uint32_t>(1000 + 2 * viewA->GetCineState().framePeriod + 1));

    EXPECT_TRUE(viewA->IsCinePlaying());
    EXPECT_FALSE(viewB->IsCinePlaying());
    EXPECT_EQ(CineFrameOf(*viewA), 2);
    EXPECT_EQ(viewB->GetFrameIndex(false), 0);
}

}
}
