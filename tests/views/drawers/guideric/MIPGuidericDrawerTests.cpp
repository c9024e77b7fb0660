// The MIP guide over real image views of CT_small copies: which frames give it a size and a
// picture, where the box's visible edges come out (in the guide's colour, outlined in black) for
// an axial and a sagittal view, on a desktop of 32 and of 16 bits, through the frame buffer
// object or the hidden window's back buffer, and the camera its JSON tells.
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/views/drawers/guideric/GuidericScene.h"
#include "views/drawers/CInformationContainerDrawer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace guiderictest {
namespace {

using GuidericDrawer = GuidericScene;

struct Size {
    LONG width;
    LONG height;
};

Size SizeOf(views::CMIPGuidericDrawer& guide)
{
    RECT size{1, 2, 3, 4};
    guide.GetSize(size, nullptr);
    EXPECT_EQ(size.left, 0);
    EXPECT_EQ(size.top, 0);
    return {size.right - size.left, size.bottom - size.top};
}

TEST_F(GuidericDrawer, AsksForTheDefaultSizeAndPaintsOnlyWhereTheFrameHasAValidPlane)
{
    views::CMIPGuidericDrawer guide;
    ASSERT_TRUE(guide.Attach(view));
    // Nothing shown yet: no frame, no plane.
    EXPECT_EQ(SizeOf(guide).width, 0);
    EXPECT_EQ(PaintGuide(guide, 300)->CountOf(Ulmaro()), 0);

    struct Case {
        const char* name;
        std::vector<std::string> insertions;
        std::vector<std::string> erasures;
        bool planeOfItsOwn;
    };
    const Case cases[] = {
        // A single frame describes no plane of its own, though it lies in its image's plane.
        {"CT_small as stored", {}, {}, false},
        {"a frame with a plane of its own", kAxialWithSagittalFrame, {}, true},
        {"a frame with its image's plane as its own", kAxialFrame, {}, true},
        {"no orientation", {}, {"(0020,0037)"}, false},
        {"an orientation of zero vectors", {"(0020,0037)=0\\0\\0\\0\\0\\0"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Show(c.insertions, c.erasures));
        const Size size = SizeOf(guide);
        EXPECT_EQ(size.width, c.planeOfItsOwn ? -1 : 0);
        EXPECT_EQ(size.height, c.planeOfItsOwn ? -1 : 0);
        const auto picture = PaintGuide(guide, 300);
        EXPECT_EQ(picture->CountOf(Ulmaro()) > 0, c.planeOfItsOwn);
    }

    // A frame whose own plane record is not valid stands for no plane, though the image has one.
    ASSERT_TRUE(Show(kAxialFrame));
    std::vector<std::unique_ptr<ImagePlaneGeometry>> frames;
    frames.push_back(std::make_unique<ImagePlaneGeometry>(false));
    image->SetFramePlaneGeometries(std::move(frames));
    ASSERT_NE(view->GetFramePlaneGeometry(), nullptr);
    EXPECT_EQ(SizeOf(guide).width, 0);
    const auto picture = PaintGuide(guide, 300);
    EXPECT_EQ(picture->CountOf(Ulmaro()), 0);
    EXPECT_EQ(picture->CountOf(drawertest::PixelOf(kBackground)), 300 * 300);
}

TEST_F(GuidericDrawer, DrawsNothingWithoutTheFigureOrInACellOfFifteenPixels)
{
    ASSERT_TRUE(Show(kAxialFrame));
    views::CMIPGuidericDrawer guide;
    ASSERT_TRUE(guide.Attach(view));
    const int windows = CountTopLevelWindows();
    figure.figure = false;
    EXPECT_EQ(SizeOf(guide).width, -1);
    EXPECT_EQ(PaintGuide(guide, 300)->CountOf(drawertest::PixelOf(kBackground)), 300 * 300);
    // Without a figure no context is made for it.
    EXPECT_EQ(CountTopLevelWindows(), windows);
    figure.figure = true;

    struct Case {
        RECT cell;
        bool drawn;
    };
    const Case cases[] = {{{0, 0, 15, 100}, false}, {{0, 0, 100, 15}, false}, {{0, 0, 16, 16}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.right * 1000 + c.cell.bottom);
        drawertest::PixelTarget target(100, 100);
        target.dc.FillSolidRect(0, 0, 100, 100, kBackground);
        figure.figureDraws = 0;
        guide.DrawAt(&target.dc, c.cell);
        EXPECT_EQ(figure.figureDraws, c.drawn ? 2 : 0);
        EXPECT_EQ(target.CountOf(drawertest::PixelOf(kBackground)) < 100 * 100, c.drawn);
    }
    guide.SetVisible(false);
    figure.figureDraws = 0;
    EXPECT_EQ(PaintGuide(guide, 300)->CountOf(drawertest::PixelOf(kBackground)), 300 * 300);
    EXPECT_EQ(figure.figureDraws, 0);
}

// Where the box's front face comes out in a 300-pixel cell, worked from the camera (the model's
// axes are the program's patient x, z and -y, and the program's patient x and y are DICOM's
// negated) and the ortho projection of 300 units across: the column of a point is its screen x
// + 149.5, the row 149.5 - its screen y.
//   axial: the eye lies at model -y (below the feet), screen right is model -x and up is model
//   -z, so the face y = -100.5 fills columns 119 to 210 and rows 129 to 190, its diagonal from
//   the top right corner to the bottom left one;
//   sagittal: the eye lies at model -x, screen right is model +z and up model +y, so the face
//   x = -60.5 fills columns 129 to 190 and rows 49 to 250, its diagonal from the bottom left
//   corner to the top right one.
struct FrontFace {
    int left, top, right, bottom;
    // Two points inside, near the corners the diagonal does not touch.
    POINT inside[2];
};
constexpr FrontFace kAxialFace{119, 129, 210, 190, {{125, 135}, {204, 184}}};
constexpr FrontFace kSagittalFace{129, 49, 190, 250, {{135, 55}, {184, 244}}};

void ExpectFrontFace(const drawertest::PixelTarget& picture, const FrontFace& face, std::uint32_t ulmaro)
{
    const std::uint32_t grey = drawertest::PixelOf(kBackground);
    const int midX = (face.left + face.right) / 2;
    const int midY = (face.top + face.bottom) / 2;
    struct Probe {
        int x, y;
        std::uint32_t colour;
    };
    const Probe probes[] = {
        // Each edge, its outline on both sides and the cell behind, two pixels off.
        {face.left, midY, ulmaro},
        {face.left - 1, midY, 0},
        {face.left + 1, midY, 0},
        {face.left - 2, midY, grey},
        {face.right, midY, ulmaro},
        {face.right + 1, midY, 0},
        {face.right - 1, midY, 0},
        {face.right + 2, midY, grey},
        {midX, face.top, ulmaro},
        {midX, face.top - 1, 0},
        {midX, face.top + 1, 0},
        {midX, face.top - 2, grey},
        {midX, face.bottom, ulmaro},
        {midX, face.bottom + 1, 0},
        {midX, face.bottom - 1, 0},
        {midX, face.bottom + 2, grey},
        // The face's inside shows the cell: the figure's faces are transparent.
        {face.inside[0].x, face.inside[0].y, grey},
        {face.inside[1].x, face.inside[1].y, grey},
        // Outside the box.
        {5, 5, grey},
        {294, 294, grey},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(std::to_string(probe.x) + ", " + std::to_string(probe.y));
        EXPECT_EQ(picture.At(probe.x, probe.y), probe.colour);
    }
    // The diagonal crosses the face's centre.
    int onDiagonal = 0;
    for (int y = midY - 2; y <= midY + 2; ++y)
        for (int x = midX - 2; x <= midX + 2; ++x)
            onDiagonal += picture.At(x, y) == ulmaro ? 1 : 0;
    EXPECT_GT(onDiagonal, 0);
    // Nothing but the guide's colour, its outline and the cell.
    EXPECT_EQ(picture.CountOf(ulmaro) + picture.CountOf(0) + picture.CountOf(grey), 300 * 300);
}

TEST_F(GuidericDrawer, ShowsTheVisibleEdgesOfTheFigureOutlinedInBlackOnEitherDesktopDepth)
{
    struct Case {
        const char* name;
        std::vector<std::string> insertions;
        int desktopBits;
        const FrontFace& face;
        // The hidden window's format, as the figure's services read it.
        int alphaBits;
        int depthBits;
    };
    const Case cases[] = {
        {"axial, 32 bits", kAxialFrame, 32, kAxialFace, 8, 24},
        {"sagittal, 32 bits", kSagittalFrame, 32, kSagittalFace, 8, 24},
        {"axial frame with a sagittal plane", kAxialWithSagittalFrame, 32, kSagittalFace, 8, 24},
        // No alpha in the window: the picture comes from the frame buffer object's textures.
        {"axial, 16 bits", kAxialFrame, 16, kAxialFace, 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Screen().SetScreenFormat(c.desktopBits, 96));
        ASSERT_TRUE(Show(c.insertions));
        // Made on this desktop.
        views::CMIPGuidericDrawer guide;
        ASSERT_TRUE(guide.Attach(view));
        figure.fboRecord = {};
        figure.litDraws = 0;
        const auto picture = PaintGuide(guide, 300);
        drawertest::SaveWhenAsked(*picture, (std::string("guideric-") + std::to_string(&c - cases) + ".png").c_str());
        ExpectFrontFace(*picture, c.face, Ulmaro());
        EXPECT_EQ(figure.contextAlphaBits, c.alphaBits);
        EXPECT_EQ(figure.contextDepthBits, c.depthBits);
        // The trial, then the kept one sized to 256 x 256 and then to the cell.
        EXPECT_EQ(figure.fboRecord.made, 2);
        EXPECT_EQ(figure.fboRecord.live, 1);
        EXPECT_EQ(figure.fboRecord.sizes, (std::vector<std::pair<int, int>>{{10, 11}, {256, 256}, {300, 300}}));
        // The figure goes unlit.
        EXPECT_EQ(figure.litDraws, 0);
    }
    ASSERT_TRUE(Screen().SetScreenFormat(32, 96));
}

TEST_F(GuidericDrawer, TheHiddenWindowsBackBufferGivesTheSamePictureWithoutAFrameBufferObject)
{
    ASSERT_TRUE(Show(kAxialFrame));
    constexpr int kSide = 200;
    std::unique_ptr<drawertest::PixelTarget> throughFbo;
    {
        views::CMIPGuidericDrawer guide;
        ASSERT_TRUE(guide.Attach(view));
        throughFbo = PaintGuide(guide, kSide);
        ASSERT_EQ(figure.fboRecord.live, 1);
    }
    ASSERT_GT(throughFbo->CountOf(Ulmaro()), 100);

    struct Case {
        const char* name;
        bool fbos;
        FboFailure failure;
    };
    const Case cases[] = {
        {"no frame buffer objects", false, FboFailure::None},
        {"the trial fails", true, FboFailure::Trial},
        {"the kept one cannot be sized", true, FboFailure::Kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        figure.fbos = c.fbos;
        figure.fboFailure = c.failure;
        figure.fboRecord = {};
        views::CMIPGuidericDrawer guide;
        ASSERT_TRUE(guide.Attach(view));
        const auto picture = PaintGuide(guide, kSide);
        EXPECT_EQ(figure.fboRecord.live, 0);
        EXPECT_EQ(figure.fboRecord.destroyedOutsideTheirContext, 0);
        EXPECT_EQ(picture->Pixels(), throughFbo->Pixels());
    }
}

TEST_F(GuidericDrawer, TellsTheCameraOfTheFrameInItsJson)
{
    struct Case {
        const char* name;
        std::vector<std::string> insertions;
        double eye[3];
        double up[3];
    };
    // Worked from the DICOM directions: screen right along the rows, up against the columns,
    // each negated in x and y for the program's patient axes and turned to the model's (x, z,
    // -y); the eye is right x up.
    const Case cases[] = {
        // Right (-1, 0, 0), up (0, 1, 0) in the program's axes.
        {"axial", kAxialFrame, {0, -1, 0}, {0, 0, -1}},
        // Right (0, -1, 0), up (0, 0, 1).
        {"sagittal", kSagittalFrame, {-1, 0, 0}, {0, 1, 0}},
        {"axial frame with a sagittal plane", kAxialWithSagittalFrame, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Show(c.insertions));
        views::CMIPGuidericDrawer guide;
        ASSERT_TRUE(guide.Attach(view));
        guide.SetCell(2, 2);
        guide.SetRect(RECT{400, 430, 476, 506});
        PaintGuide(guide, 100);
        Json::Value json;
        ASSERT_TRUE(guide.WriteJson(json));
        EXPECT_FALSE(json["For3DView"].asBool());
        const char* axes[] = {"X", "Y", "Z"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(axes[i]);
            EXPECT_NEAR(json["Eye"][axes[i]].asDouble(), c.eye[i], 1e-9);
            EXPECT_NEAR(json["Up"][axes[i]].asDouble(), c.up[i], 1e-9);
        }
        EXPECT_EQ(json["type"].asString(), "Guideric");
        EXPECT_EQ(json["x"].asInt(), 2);
        EXPECT_EQ(json["y"].asInt(), 2);
        EXPECT_EQ(json["rect"]["left"].asInt(), 400);
        EXPECT_EQ(json["rect"]["bottom"].asInt(), 506);
    }
}

TEST_F(GuidericDrawer, TheViewsCornerTextsShowTheGuideInTheirBottomRightCell)
{
    noCornerTexts.reset();
    ASSERT_TRUE(Show(kAxialFrame));
    auto* container = dynamic_cast<views::CInformationContainerDrawer*>(view->GetInformationContainer());
    ASSERT_NE(container, nullptr);
    views::CInformationDrawer* guide = nullptr;
    for (const auto& child : container->GetChildren())
        if (dynamic_cast<views::CMIPGuidericDrawer*>(child.get()) != nullptr)
            guide = child.get();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GetColumn(), 2);
    EXPECT_EQ(guide->GetRow(), 2);
    // The cell as the view shows it without the figure, then with it.
    figure.figure = false;
    PaintView();
    const RECT cell = guide->GetRect();
    // The default size: 15 % of the view's 512 pixels.
    EXPECT_EQ(cell.right - cell.left, 76);
    EXPECT_EQ(cell.bottom - cell.top, 76);
    std::vector<COLORREF> before;
    for (LONG y = cell.top; y < cell.bottom; ++y)
        for (LONG x = cell.left; x < cell.right; ++x)
            before.push_back(drawertest::ScreenPixel(view->m_hWnd, POINT{x, y}));
    figure.figure = true;
    PaintView();
    drawertest::SaveWhenAsked(view->m_hWnd, "guideric-over-ct-small.png");
    int edges = 0;
    int outline = 0;
    std::size_t at = 0;
    for (LONG y = cell.top; y < cell.bottom; ++y)
        for (LONG x = cell.left; x < cell.right; ++x, ++at) {
            const COLORREF shown = drawertest::ScreenPixel(view->m_hWnd, POINT{x, y});
            if (shown == before[at])
                continue;
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            // What the guide changed is its colour or its outline.
            EXPECT_TRUE(shown == Settings::GetUlmaroColor() || shown == RGB(0, 0, 0));
            edges += shown == Settings::GetUlmaroColor() ? 1 : 0;
            outline += shown == RGB(0, 0, 0) ? 1 : 0;
        }
    EXPECT_GT(edges, 50);
    EXPECT_GT(outline, 0);
}

}
}
