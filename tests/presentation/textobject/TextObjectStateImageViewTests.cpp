// A text annotation of a presentation state made with DCMTK over pydicom's CT_small, filed in the
// store with the image and loaded as the import brings them, painted by a real image view of
// 512 x 512 pixels through its graphic annotations drawer: as stored, flipped top to bottom
// (orientation code 1) and turned a quarter right (code 2). The view fits the 128-pixel image
// into the whole view, four view pixels per image pixel, so the test maps the state's image
// points itself. What the view shows is kept as PNG files beside this program.
#include "measurements/objects/LabelViewQueries.h"
#include "objectmodel/CIELabToColor.h"
#include "tests/TestProgramPaths.h"
#include "tests/presentation/PresentationImageViewScene.h"
#include "tests/presentation/textobject/TextObjectState.h"
#include "ui/controls/drawing/CUseGDIPlus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace textobjecttest {

using Turn = ImageData::ImageProcessingType::OrientationOperation;
using textobjectstate::ImagePoint;

struct ClientPoint {
    double x = 0;
    double y = 0;
};

// Where the view shows an image point under orientation code 0 (as stored), 1 (flipped top to
// bottom) or 2 (a quarter turn clockwise), in the image's place `place`.
ClientPoint Shown(int code, const RECT& place, ImagePoint point)
{
    constexpr double side = textobjectstate::kImageSide;
    double x = point.x;
    double y = point.y;
    if (code == 1)
        y = side - point.y;
    else if (code == 2) {
        x = side - point.y;
        y = point.x;
    }
    const double scale = (place.right - place.left) / side;
    return {place.left + x * scale, place.top + y * scale};
}

class TextObjectOverCtSmall : public presentationviewtest::PresentationImageViewScene {
protected:
    // The magenta pixels the view shows inside `area`.
    std::vector<POINT> MagentaIn(const RECT& area) const
    {
        std::vector<POINT> found;
        for (LONG y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, kCellSize); ++y)
            for (LONG x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, kCellSize); ++x) {
                COLORREF colour = CLR_INVALID;
                if (screen->ReadWindowPixel(host.window.m_hWnd, POINT{x, y}, colour) &&
                    textobjectstate::IsMagenta(colour))
                    found.push_back({x, y});
            }
        return found;
    }
    bool IsPureMagenta(POINT at) const
    {
        COLORREF colour = CLR_INVALID;
        return screen->ReadWindowPixel(host.window.m_hWnd, at, colour) && colour == textobjectstate::kMagenta;
    }

    emf_utils::CUseGDIPlus gdiplus;
    editedstates::StateFolder folder{"textobject-state"};
};

TEST_F(TextObjectOverCtSmall, TheTextLiesInItsBoxAndTheLeaderEndsAtTheAnchorAsStoredFlippedAndTurned)
{
    ASSERT_EQ(odm::CIELabToColor(textobjectstate::kMagentaLab[0], textobjectstate::kMagentaLab[1],
                                 textobjectstate::kMagentaLab[2]),
              textobjectstate::kMagenta);
    const editedstates::EditedState state = folder.Make("text", "CT_small.dcm", textobjectstate::AddTextObject);
    ASSERT_EQ(state.problem, "");
    const imageviewtest::ImagePtr image = LoadWithState("CT_small.dcm", state.path, state.sopInstanceUid);
    ASSERT_TRUE(image);
    CImageView* view = MakeFactoryView();
    ASSERT_NE(view, nullptr);
    view->ShowObject(At(image), 0, false, false);
    Paint(*view);
    ImageData::Graph* graph = view->GetViewGraph();
    ASSERT_NE(graph, nullptr);

    struct Case {
        int code;
        Turn turn;
        const char* screenshot;
    };
    const Case cases[] = {
        {0, Turn::Reset, "text-object-ct-small.png"},
        {1, Turn::FlipTopBottom, "text-object-ct-small-flipped.png"},
        {2, Turn::TurnRight, "text-object-ct-small-turned.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.code);
        view->Rotate(Turn::Reset, false);
        if (c.turn != Turn::Reset)
            view->Rotate(c.turn, false);
        Paint(*view);
        ASSERT_EQ(LabelView::GetOrientationCode(view), c.code);
        std::string error;
        EXPECT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, qvtest::BesideThisProgram(c.screenshot), error))
            << error;

        const RECT place = BitmapRectOf(*graph);
        ASSERT_EQ(place.right - place.left, kCellSize);
        ASSERT_EQ(place.bottom - place.top, kCellSize);
        const ClientPoint a = Shown(c.code, place, textobjectstate::kBoxTopLeft);
        const ClientPoint b = Shown(c.code, place, textobjectstate::kBoxBottomRight);
        const ClientPoint anchor = Shown(c.code, place, textobjectstate::kAnchor);
        // The image's downward direction as the view shows it: from the text at the box's top
        // towards the anchor near its bottom.
        const ClientPoint below =
            Shown(c.code, place, {textobjectstate::kBoxTopLeft.x, textobjectstate::kBoxTopLeft.y + 1});
        const double downX = (below.x - a.x) / std::hypot(below.x - a.x, below.y - a.y);
        const double downY = (below.y - a.y) / std::hypot(below.x - a.x, below.y - a.y);
        // GDI+ puts the centre of pixel (x, y) at the point (x, y).
        const auto depth = [&](POINT p) { return (p.x - a.x) * downX + (p.y - a.y) * downY; };

        // Every pixel of the annotation lies inside the box as the view shows it; a pixel of
        // blended edge may reach one beyond.
        const RECT box{
            static_cast<LONG>(std::floor(std::min(a.x, b.x))), static_cast<LONG>(std::floor(std::min(a.y, b.y))),
            static_cast<LONG>(std::ceil(std::max(a.x, b.x))), static_cast<LONG>(std::ceil(std::max(a.y, b.y)))};
        const std::vector<POINT> all = MagentaIn(RECT{0, 0, kCellSize, kCellSize});
        const std::vector<POINT> inside = MagentaIn(RECT{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1});
        EXPECT_EQ(all.size(), inside.size())
            << "magenta outside the box " << box.left << ", " << box.top << " - " << box.right << ", " << box.bottom;
        ASSERT_FALSE(inside.empty());

        // The text: in the style's magenta, within two of the largest font's line heights (3 % of
        // the 512-pixel displayed area) of the box's top as shown.
        const double textDepth = 2 * 0.03 * kCellSize;
        int text = 0;
        int pure = 0;
        for (const POINT& p : inside)
            if (depth(p) <= textDepth) {
                ++text;
                pure += IsPureMagenta(p) ? 1 : 0;
            }
        EXPECT_GE(text, 100);
        EXPECT_GE(pure, 20);

        // The leader: down from the text to the anchor, one pixel at least per pixel of depth,
        // and no further than the anchor's client point, within one pixel.
        const double anchorDepth = (anchor.x - a.x) * downX + (anchor.y - a.y) * downY;
        int leader = 0;
        POINT deepest = inside.front();
        for (const POINT& p : inside) {
            if (depth(p) > textDepth)
                ++leader;
            if (depth(p) > depth(deepest))
                deepest = p;
        }
        EXPECT_GE(leader, static_cast<int>(anchorDepth - textDepth));
        EXPECT_LE(std::abs(deepest.x - anchor.x), 1.0)
            << "the leader ends at " << deepest.x << ", " << deepest.y << ", not " << anchor.x << ", " << anchor.y;
        EXPECT_LE(std::abs(deepest.y - anchor.y), 1.0)
            << "the leader ends at " << deepest.x << ", " << deepest.y << ", not " << anchor.x << ", " << anchor.y;
    }
}

}
