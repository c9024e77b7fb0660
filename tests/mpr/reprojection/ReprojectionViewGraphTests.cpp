// The reprojection view's graph and magnifier: the window/level announcement that a new or
// rebuilt graph makes for the selected view of a pane, and the magnifier's picture of the film in
// the view's own colours, where the pan puts the film, from the magnifier's corner.
#include "tests/mpr/reprojection/ReprojectionViewScene.h"

#include "app/notify/NotificationCode.h"
#include "frames/viewing/CMagnifierInfo.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/Graph.h"
#include "platform/mfc/core/CRect.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace mprtest {
namespace {

using gditest::MemorySurface;

constexpr COLORREF kNotMagnified = RGB(250, 0, 250);
constexpr int kRainbowMap = 6;
// A film of one value, sums mapped one to one (low 0, high 4095), and the grey the default
// window gives it.
constexpr std::int32_t kFilmValue = 1000;
constexpr int kFilmGrey = 1000 * 255 / 4095;

class ReprojectionViewGraph : public ReprojectionViewScene {
protected:
    void SetUp() override
    {
        ReprojectionViewScene::SetUp();
        ASSERT_TRUE(view->SetProjectionImage(FilmSums(kSide, [](int, int) { return kFilmValue; }), 0, 4095));
    }

    // Aims `info` at twice the size over `client` (the view's client rectangle), its picture drawn
    // from `corner` of the surface. The info cannot be copied, so it is filled in place.
    void AimMagnifier(CMagnifierInfo& info, const CRect& client, POINT corner = POINT{0, 0}) const
    {
        CRect area(client);
        view->ClientToScreen(&area);
        info.m_area = area;
        info.m_zoom = 2.0;
        info.m_corner = corner;
    }
};

TEST_F(ReprojectionViewGraph, ANewOrRebuiltGraphAnnouncesTheWindowForTheSelectedViewOnly)
{
    struct Case {
        const char* name;
        bool selected;
        std::size_t announced;
    };
    const Case cases[] = {{"the selected view", true, 1}, {"another view of the pane", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->selected = c.selected;
        ASSERT_TRUE(view->SetProjectionImage(FilmSums(kSide, [](int, int) { return kFilmValue; }), 0, 4095));
        {
            framestest::NotificationRecorder<NotificationCode::WindowLevelPresetChanged> announced;
            ASSERT_NE(view->GetGraph(true), nullptr);
            EXPECT_EQ(announced.received.size(), c.announced);
        }
        framestest::NotificationRecorder<NotificationCode::WindowLevelPresetChanged> announced;
        view->RebuildGraph(0, 0);
        EXPECT_EQ(announced.received.size(), c.announced);
    }
    // Without a graph there is nothing to rebuild or announce.
    view->selected = true;
    ASSERT_TRUE(view->SetProjectionImage(FilmSums(kSide, [](int, int) { return kFilmValue; }), 0, 4095));
    framestest::NotificationRecorder<NotificationCode::WindowLevelPresetChanged> announced;
    view->RebuildGraph(0, 0);
    EXPECT_EQ(view->GetGraph(false), nullptr);
    EXPECT_TRUE(announced.received.empty());
}

TEST_F(ReprojectionViewGraph, TheMagnifierShowsTheFilmInTheViewsGreys)
{
    struct Case {
        const char* name;
        bool inverted;
        int grey;
    };
    const Case cases[] = {{"as the view shows it", false, kFilmGrey},
                          {"inverted with the view", true, 255 - kFilmGrey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(view->GetGraph(true), nullptr);
        view->SetInvert(c.inverted, false);
        CMagnifierInfo info;
        AimMagnifier(info, CRect(64, 64, 128, 128));
        MemorySurface surface(64, 64, kNotMagnified);
        ASSERT_TRUE(view->DrawMagnifiedImage(surface.Dc(), &info));
        // The film is drawn over the magnifier's area in the view's grey of its value.
        EXPECT_LT(surface.Count(kNotMagnified), 64 * 64 / 2);
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const COLORREF shown = surface.At(x, y);
                if (shown != kNotMagnified && std::abs(GetRValue(shown) - c.grey) > 1)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
    // A view without a film has nothing to magnify.
    view->ClearView(false);
    EXPECT_FALSE(view->DrawMagnifiedImage(nullptr, nullptr));
}

// The grey the default window (4096 wide about 2047.5) gives pixel k of a ramp of kStep a pixel.
constexpr int kStep = 128;
double Grey(int k)
{
    return kStep * k * 255.0 / 4095.0;
}

TEST_F(ReprojectionViewGraph, TheMagnifierShowsTheFilmsPixelsWhereThePanPutsThemFromItsCorner)
{
    // A ramp of 128 a pixel, eight greys apart under the default window. The view is panned by
    // an eighth of the film towards the ramp's start: the film begins 32 view pixels in. The
    // magnifier's area of 64 x 64 view pixels is centred on that edge, and at zoom 2 it shows 32
    // view pixels of it: 16 beside the film, then film pixels 0 .. 15, two magnifier pixels each.
    struct Case {
        const char* name;
        bool alongRows; // the ramp rises along the rows (with the column), else down the columns
        double panX;
        double panY;
        RECT area; // view client pixels
    };
    const Case cases[] = {
        {"along the rows, panned right", true, -0.125, 0, {0, 64, 64, 128}},
        {"down the columns, panned down", false, 0, -0.125, {64, 0, 128, 64}},
    };
    const POINT corner{10, 6};
    constexpr int kMagnifierSide = 64;
    constexpr int kBeside = 32; // magnifier pixels beside the film
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool alongRows = c.alongRows;
        ASSERT_TRUE(view->SetProjectionImage(
            FilmSums(kSide, [alongRows](int column, int row) { return kStep * (alongRows ? column : row); }), 0, 4095));
        ASSERT_NE(view->GetGraph(true), nullptr);
        view->SetPan(c.panX, c.panY);
        PaintNow();
        // The view itself: film pixel 0 at view pixel 32 along the ramp, pixel 1 at 33.
        const auto viewGrey = [&](int along) {
            return int{GetRValue(alongRows ? ShownAt(along, 96) : ShownAt(96, along))};
        };
        ASSERT_EQ(viewGrey(32), 0);
        ASSERT_NEAR(viewGrey(40), Grey(8), 1.0);
        ASSERT_EQ(view->GetGraph(false)->GetWindowLevelPreset(-1).width, 4096.0);

        CMagnifierInfo info;
        AimMagnifier(info, CRect(c.area), corner);
        MemorySurface surface(corner.x + kMagnifierSide + 8, corner.y + kMagnifierSide + 8, kNotMagnified);
        ASSERT_TRUE(view->DrawMagnifiedImage(surface.Dc(), &info));
        // Magnifier pixel `along` from the corner along the ramp, mid-way across it.
        const auto magnified = [&](int along) {
            const int across = kMagnifierSide / 2;
            return alongRows ? surface.At(corner.x + along, corner.y + across)
                             : surface.At(corner.x + across, corner.y + along);
        };
        // Nothing before the corner, nothing beside the film (its edge within a magnifier pixel
        // of 32).
        EXPECT_EQ(alongRows ? surface.At(corner.x - 1, corner.y + 40) : surface.At(corner.x + 40, corner.y - 1),
                  kNotMagnified);
        for (const int along : {0, 10, kBeside - 1})
            EXPECT_EQ(magnified(along), kNotMagnified) << along;
        // Magnifier pixel m has its centre over view point 16 + (m + 0.5) / 2, which is film point
        // (m + 0.5) / 2 - 16; film pixel k holds its value at its centre k + 0.5, eight greys a
        // pixel, blended between. So m shows 8 x ((m + 0.5) / 2 - 16.5) = 4m - 130 greys, within
        // half a view pixel magnified (4 greys) where the two pictures put a pixel's centre, and
        // one grey of rounding.
        for (const int along : {kBeside + 4, kBeside + 7, kBeside + 12, kBeside + 20, kBeside + 31}) {
            const COLORREF shown = magnified(along);
            ASSERT_NE(shown, kNotMagnified) << along;
            EXPECT_NEAR(GetRValue(shown), 4.0 * along - 130.0, 5.0) << along;
        }
        // The whole magnifier across the ramp is drawn.
        for (int across = 0; across < kMagnifierSide; across += 9) {
            const int along = kBeside + 20;
            const COLORREF shown = alongRows ? surface.At(corner.x + along, corner.y + across)
                                             : surface.At(corner.x + across, corner.y + along);
            EXPECT_NEAR(GetRValue(shown), 4.0 * along - 130.0, 5.0) << across;
        }
        info.ReleaseGraphs();
        view->SetPan(0, 0);
    }
}

TEST_F(ReprojectionViewGraph, AColourMapChosenWhileTheMagnifierShowsReachesItsPicture)
{
    ASSERT_NE(view->GetGraph(true), nullptr);
    CMagnifierInfo info;
    AimMagnifier(info, CRect(64, 64, 128, 128));
    {
        MemorySurface surface(64, 64, kNotMagnified);
        ASSERT_TRUE(view->DrawMagnifiedImage(surface.Dc(), &info));
        ASSERT_NEAR(GetRValue(surface.At(32, 32)), kFilmGrey, 1);
    }
    // The view shows the new map before the magnifier paints again, as on the screen.
    view->SetColorMap(ColorMaps::GetColorMap(kRainbowMap));
    PaintNow();
    const COLORREF viewColour = ShownAt(96, 96);
    const int spread = std::max({GetRValue(viewColour), GetGValue(viewColour), GetBValue(viewColour)}) -
                       std::min({GetRValue(viewColour), GetGValue(viewColour), GetBValue(viewColour)});
    ASSERT_GT(spread, 24) << "the view's colour map";
    MemorySurface surface(64, 64, kNotMagnified);
    ASSERT_TRUE(view->DrawMagnifiedImage(surface.Dc(), &info));
    int wrong = 0;
    for (int y = 0; y < 64; y += 4)
        for (int x = 0; x < 64; x += 4) {
            const COLORREF shown = surface.At(x, y);
            if (std::abs(GetRValue(shown) - GetRValue(viewColour)) > 2 ||
                std::abs(GetGValue(shown) - GetGValue(viewColour)) > 2 ||
                std::abs(GetBValue(shown) - GetBValue(viewColour)) > 2)
                ++wrong;
        }
    EXPECT_EQ(wrong, 0) << "the magnifier's picture is not in the view's colours";
    info.ReleaseGraphs();
}
}
}
