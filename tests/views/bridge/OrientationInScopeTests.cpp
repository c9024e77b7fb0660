// The frames' turn and flip of an image view asked for its scope, in segment scope: the scope
// manager hands it to the view's segment, which keeps it for every image and has each of its
// views take it, so that every view of the segment shows its picture turned, and a view of
// another segment keeps its own. A phantom of four quadrants of their own grey is read from the
// headless screen at the quadrants' centres.
#include "frames/roles/IFrameView.h"
#include "frames/roles/ScopeType.h"
#include "imagedata/ImageProcessingType.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "tests/TestProgramPaths.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/CornerTextsHidden.h"
#include "tests/views/RulersHidden.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/views/frames/FramePhantom.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ScopeManagerCast.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bridgetest {
namespace {

using Operation = ImageData::ImageProcessingType::OrientationOperation;

// The quadrants of a picture, in reading order.
enum Quadrant { TopLeft, TopRight, BottomLeft, BottomRight };
using Greys = std::array<int, 4>;

constexpr int kSide = 8;
constexpr int kPaneWidth = 512;
constexpr int kPaneHeight = 512;

// The stored value of the phantom's pixel: each quadrant of the 8 x 8 image has its own.
std::uint16_t QuadrantValue(int x, int y)
{
    const bool right = x >= kSide / 2;
    const bool bottom = y >= kSide / 2;
    static constexpr std::uint16_t kValues[] = {300, 200, 0, 100};
    return kValues[(bottom ? 2 : 0) + (right ? 1 : 0)];
}

class OrientationInScope : public BridgeScene {
protected:
    void SetUp() override
    {
        images = ImportStack(2, [](int) {
            framestest::PhantomSpec spec;
            spec.frames = 1;
            spec.value = [](int, int x, int y) { return QuadrantValue(x, y); };
            spec.windowCentre = "150";
            spec.windowWidth = "300";
            return spec;
        });
        ASSERT_EQ(images.size(), 2u);
        manager = AsSegmentManager(frame->GetSegmentManager());
        ASSERT_NE(manager, nullptr);
        scope = AsScopeManager(frame->GetScopeManager());
        ASSERT_NE(scope, nullptr);
        ASSERT_TRUE(scope->SetScopeType(ScopeType::Segment));
        const auto series = utility::downcast<odm::SeriesBase_C>(images.front()->GetSeries());
        ASSERT_TRUE(series);

        // The turned segment: a pane of two cells side by side, one image in each.
        turnedPane = MakePane();
        ASSERT_NE(turnedPane, nullptr);
        turnedPane->MoveWindow(0, 0, kPaneWidth, kPaneHeight, FALSE);
        turnedSegment = manager->CreateSegmentForPane(CSegmentManager::kImageSegment, turnedPane);
        ASSERT_NE(turnedSegment, nullptr);
        ASSERT_TRUE(turnedPane->SetGrid(2, 1));
        turnedSegment->SetImageSelection(ImageSelection(series), true, images.front(), {0, 0}, nullptr, false, 0, -1.0,
                                         false);
        // A segment of its own beside it shows the same series.
        otherPane = host->MakePane(0, 0, kPaneWidth / 2, kPaneHeight);
        ASSERT_NE(otherPane, nullptr);
        otherPane->MoveWindow(kPaneWidth + 8, 0, kPaneWidth / 2, kPaneHeight, FALSE);
        otherSegment = manager->CreateSegmentForPane(CSegmentManager::kImageSegment, otherPane);
        ASSERT_NE(otherSegment, nullptr);
        otherSegment->SetImageSelection(ImageSelection(series), true, images.front(), {0, 0}, nullptr, false, 0, -1.0,
                                        false);

        views = {ImageViewOfCell(*turnedPane, 0), ImageViewOfCell(*turnedPane, 1), ImageViewOfCell(*otherPane, 0)};
        for (CImageView* view : views) {
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(view->GetCurrentImage());
            view->SetBackgroundMode(3);
        }
        EXPECT_EQ(views[0]->GetCurrentImage(), images[0]);
        EXPECT_EQ(views[1]->GetCurrentImage(), images[1]);
        ASSERT_TRUE(qvtest::PumpUntil([this] {
            for (CImageView* view : views)
                if (view->GetOnDemandLoader().GetStatus(true) != OnDemandLoad::Queue::detail::Status::Loaded)
                    return false;
            return true;
        }));
        unturned = ReadAll();
        KeepScreenshot("unturned");
        for (const Greys& greys : unturned)
            ASSERT_TRUE(AllDiffer(greys)) << "the quadrants must tell a turn: " << Describe(greys);
    }
    void TearDown() override
    {
        views = {};
        // The panes' views go while the frame's managers and the services are still there.
        host.reset();
        frame.reset();
    }

    static bool AllDiffer(const Greys& greys)
    {
        for (std::size_t i = 0; i < greys.size(); ++i)
            for (std::size_t j = i + 1; j < greys.size(); ++j)
                if (greys[i] < 0 || greys[i] == greys[j])
                    return false;
        return true;
    }
    static std::string Describe(const Greys& greys)
    {
        std::string text;
        for (const int grey : greys)
            text += (text.empty() ? "" : " ") + std::to_string(grey);
        return text;
    }

    // The grey at the centre of each quadrant of the view's square picture, which the fitted view
    // centres in its cell at the cell's width; -1 where it cannot be read or is not grey.
    Greys ReadQuadrants(CImageView& view) const
    {
        view.Invalidate(FALSE);
        ::UpdateWindow(view.m_hWnd);
        const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        RECT client{};
        view.GetClientRect(&client);
        const int side = std::min(client.right, client.bottom);
        const int left = (client.right - side) / 2;
        const int top = (client.bottom - side) / 2;
        Greys greys{};
        for (int q = 0; q < 4; ++q) {
            POINT at{left + side / 4 + (q % 2) * side / 2, top + side / 4 + (q / 2) * side / 2};
            ::MapWindowPoints(view.m_hWnd, host->window.m_hWnd, &at, 1);
            COLORREF colour = CLR_INVALID;
            const bool read = screen && screen->ReadWindowPixel(host->window.m_hWnd, at, colour);
            const bool grey = GetRValue(colour) == GetGValue(colour) && GetGValue(colour) == GetBValue(colour);
            greys[static_cast<std::size_t>(q)] = read && grey ? GetRValue(colour) : -1;
        }
        return greys;
    }
    std::vector<Greys> ReadAll() const
    {
        std::vector<Greys> all;
        for (CImageView* view : views)
            all.push_back(ReadQuadrants(*view));
        return all;
    }

    // The host's screenshot, kept beside the test program to be looked at.
    void KeepScreenshot(const std::string& name) const
    {
        const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        const std::filesystem::path folder = qvtest::BesideThisProgram("orientation-in-scope-screens");
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        std::string file = name + ".png";
        std::replace(file.begin(), file.end(), ' ', '-');
        std::string error;
        EXPECT_TRUE(screen && screen->SaveWindowScreenshot(host->window.m_hWnd, folder / file, error)) << error;
    }

    // Plain 8-bit grey, as the program's own settings choose by default; the pictures alone.
    ImageDataTests::ScopedTestSettings plainGrey;
    viewstest::CornerTextsHidden noCornerTexts;
    viewstest::RulersHidden noRulers;
    viewstest::SegmentServicesScope segmentServices;
    std::vector<ImagePtr> images;
    CSegmentManager* manager = nullptr;
    CScopeManager* scope = nullptr;
    CMultipleViewPane* turnedPane = nullptr;
    CMultipleViewPane* otherPane = nullptr;
    CSegment* turnedSegment = nullptr;
    CSegment* otherSegment = nullptr;
    // The two views of the turned segment, then the other segment's view.
    std::array<CImageView*, 3> views{};
    std::vector<Greys> unturned;
};

TEST_F(OrientationInScope, EveryViewOfTheSegmentShowsItsPictureTurnedAndTheOtherSegmentKeepsItsOwn)
{
    struct Case {
        const char* name;
        Operation operation;
        // Where each quadrant of the turned picture comes from in the unturned one.
        std::array<Quadrant, 4> from;
    };
    const Case cases[] = {
        {"a quarter turn clockwise", Operation::TurnRight, {BottomLeft, TopLeft, BottomRight, TopRight}},
        {"a quarter turn anticlockwise", Operation::TurnLeft, {TopRight, BottomRight, TopLeft, BottomLeft}},
        {"mirrored left to right", Operation::FlipLeftRight, {TopRight, TopLeft, BottomRight, BottomLeft}},
        {"mirrored top to bottom", Operation::FlipTopBottom, {BottomLeft, BottomRight, TopLeft, TopRight}},
    };
    // As the frames' commands hand it on: to the active view, for its scope.
    IFrameView& active = *views[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        active.ChangeOrientation(c.operation, true);
        const std::vector<Greys> shown = ReadAll();
        KeepScreenshot(std::string("after ") + c.name);
        for (std::size_t v = 0; v < 2; ++v) {
            SCOPED_TRACE("view " + std::to_string(v) + " of the segment");
            Greys expected{};
            for (std::size_t q = 0; q < 4; ++q)
                expected[q] = unturned[v][static_cast<std::size_t>(c.from[q])];
            EXPECT_EQ(shown[v], expected) << "shows " << Describe(shown[v]) << ", unturned " << Describe(unturned[v]);
        }
        EXPECT_EQ(views[1]->GetProcessingType().orientation, views[0]->GetProcessingType().orientation);
        EXPECT_EQ(shown[2], unturned[2]) << "the other segment's view turned";
        EXPECT_EQ(views[2]->GetProcessingType().orientation, 0);

        // And back, through the scope as well.
        active.ChangeOrientation(Operation::Reset, true);
        EXPECT_EQ(ReadAll(), unturned);
    }
}

TEST_F(OrientationInScope, TurnsAddUpInEveryView)
{
    IFrameView& active = *views[0];
    // Two quarter turns clockwise are a half turn; a third and a fourth bring the picture back.
    const std::array<Quadrant, 4> halfTurn{BottomRight, BottomLeft, TopRight, TopLeft};
    active.ChangeOrientation(Operation::TurnRight, true);
    active.ChangeOrientation(Operation::TurnRight, true);
    const std::vector<Greys> shown = ReadAll();
    KeepScreenshot("after a half turn");
    for (std::size_t v = 0; v < 2; ++v) {
        SCOPED_TRACE("view " + std::to_string(v));
        Greys expected{};
        for (std::size_t q = 0; q < 4; ++q)
            expected[q] = unturned[v][static_cast<std::size_t>(halfTurn[q])];
        EXPECT_EQ(shown[v], expected) << Describe(shown[v]);
    }
    active.ChangeOrientation(Operation::TurnRight, true);
    active.ChangeOrientation(Operation::TurnRight, true);
    EXPECT_EQ(ReadAll(), unturned);
}

}
}
