// The magnifier over an axial section view of the CT fixture: its picture is what the view itself
// shows at the magnifier's zoom, in the colours of the view's own display table, at the
// magnifier's corner; while the view loads, the loading indicator in a centred square of a quarter
// of the area's smaller side; nothing to give without a section series.
#include "frames/viewing/CMagnifierInfo.h"
#include "imagedata/ColorMaps.h"
#include "imagedata/FrameData.h"
#include "imagedata/Graph.h"
#include "mpr/views/CSectionView.h"
#include "platform/base/BitmapInfo.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/WindowScreenshot.h"
#include "tests/mpr/views/AxialSectionViewScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/platform/mfc/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace mprtest {
namespace {

using gditest::MemorySurface;
using mfctest::SurfaceDC;

constexpr COLORREF kNotMagnified = RGB(1, 2, 3);
constexpr int kRainbowMap = 6;

// The colour the graph's output shows at a view pixel, through the graph's display table; none
// outside the output.
std::optional<COLORREF> OutputColourAt(ImageData::Graph& graph, int x, int y)
{
    const ImageData::FrameData output = graph.GetOutputFrame();
    const BITMAPINFO256* info = graph.GetDisplayBitmapInfo(true);
    if (!output.IsValid() || info == nullptr)
        return std::nullopt;
    const int bits = info->bmiHeader.biBitCount;
    const int width = static_cast<int>(graph.GetOutputWidth());
    const int height = static_cast<int>(graph.GetOutputHeight());
    const auto left = static_cast<int>(std::floor(graph.GetStageOffsetX(0) + 0.5));
    const auto top = static_cast<int>(std::floor(graph.GetStageOffsetY(0) + 0.5));
    if (x < left || y < top || x >= left + width || y >= top + height || (bits != 8 && bits != 32))
        return std::nullopt;
    const std::size_t stride = graph.GetOutput()->geometry.rowStride;
    const bool bottomUp = info->bmiHeader.biHeight > 0;
    const std::size_t row = static_cast<std::size_t>(bottomUp ? height - 1 - (y - top) : y - top);
    const std::uint8_t* at = static_cast<const std::uint8_t*>(output.pixels) + row * stride +
                             static_cast<std::size_t>(x - left) * (bits / 8);
    const RGBQUAD entry = bits == 8 ? info->bmiColors[*at] : RGBQUAD{at[0], at[1], at[2], 0};
    return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

bool ColoursNear(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

COLORREF Inverse(COLORREF colour)
{
    return RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
}

// The magnifier's invert setting as stored in the profile, removed when the case ends.
class MagnifierInvert {
public:
    explicit MagnifierInvert(bool on)
    {
        Profile::WriteInt(L"Settings\\Magnifier", L"Invert", on ? 1 : 0);
        Settings::ResetCache();
    }
    ~MagnifierInvert()
    {
        Profile::DeleteValue(L"Settings\\Magnifier", L"Invert");
        Settings::ResetCache();
    }
    MagnifierInvert(const MagnifierInvert&) = delete;
    MagnifierInvert& operator=(const MagnifierInvert&) = delete;
};

class SectionViewMagnifier : public AxialSectionViewScene {
protected:
    // The magnifier's record over the client square of side `side` centred on the view's middle.
    std::unique_ptr<CMagnifierInfo> Over(int side, double zoom, POINT corner)
    {
        auto info = std::make_unique<CMagnifierInfo>();
        CRect area(kClientSize / 2 - side / 2, kClientSize / 2 - side / 2, kClientSize / 2 + side / 2,
                   kClientSize / 2 + side / 2);
        view->ClientToScreen(&area);
        info->m_area = area;
        info->m_zoom = zoom;
        info->m_corner = corner;
        return info;
    }

    // The magnifier's picture on a surface of `kNotMagnified`.
    std::unique_ptr<SurfaceDC> Magnify(CMagnifierInfo& info, int surfaceSide, bool& answer)
    {
        auto target = std::make_unique<SurfaceDC>(surfaceSide, surfaceSide, kNotMagnified);
        answer = view->DrawMagnifiedImage(target->dc.GetSafeHdc(), &info);
        return target;
    }
};

// The view at the magnifier's zoom shows about its middle what the magnifier shows about its own:
// each probe of the magnifier is found near its place in the zoomed view. With a colour map the
// frames are table indices, drawn through the view's table. A colour map chosen or taken off while
// the magnifier shows reaches the magnifier's next picture.
TEST_F(SectionViewMagnifier, ThePictureIsTheViewsOwnAtTheMagnifiersZoomThroughTheViewsTable)
{
    enum class Map {
        None,
        Before,           // chosen before the magnifier shows
        ChosenWhileShown, // chosen after the magnifier's first picture
        TakenOffWhileShown,
    };
    struct Case {
        const char* name;
        double zoom;
        POINT corner;
        Map map;     // a colour map, which the display table applies
        bool invert; // the magnifier set to invert: the view's colours turned over
    };
    const Case cases[] = {
        {"zoom 2", 2.0, {1, 1}, Map::None, false},
        {"zoom 3 at a moved corner", 3.0, {9, 6}, Map::None, false},
        {"a colour map", 2.0, {1, 1}, Map::Before, false},
        {"inverted", 2.0, {1, 1}, Map::None, true},
        {"a colour map chosen while it shows", 2.0, {1, 1}, Map::ChosenWhileShown, false},
        {"a colour map chosen while it shows, at a moved corner", 2.0, {4, 2}, Map::ChosenWhileShown, false},
        {"the colour map taken off while it shows", 2.0, {1, 1}, Map::TakenOffWhileShown, false},
    };
    constexpr int kSide = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view = MakeView();
        ASSERT_NE(view, nullptr);
        ImageData::Graph* graph = view->GetGraph(true);
        ASSERT_NE(graph, nullptr);
        const double zoom = view->GetZoom();
        if (c.map == Map::Before || c.map == Map::TakenOffWhileShown)
            view->SetColorMap(ColorMaps::GetColorMap(kRainbowMap));
        const MagnifierInvert invert(c.invert);
        const std::unique_ptr<CMagnifierInfo> info = Over(kSide, c.zoom, c.corner);
        bool answer = false;
        std::unique_ptr<SurfaceDC> target = Magnify(*info, kSide + 16, answer);
        EXPECT_TRUE(answer);
        ASSERT_TRUE(info->m_mainGraph) << "the magnifier's own graph";
        ASSERT_NE(info->m_mainGraph.get(), graph);
        if (c.map == Map::ChosenWhileShown || c.map == Map::TakenOffWhileShown) {
            // The view shows the change before the magnifier paints again, as on the screen.
            view->SetColorMap(c.map == Map::ChosenWhileShown ? ColorMaps::GetColorMap(kRainbowMap)
                                                             : ColorMaps::ColorMap{});
            ::UpdateWindow(view->m_hWnd);
            target = Magnify(*info, kSide + 16, answer);
            EXPECT_TRUE(answer);
        }
        const bool colourMap = c.map == Map::Before || c.map == Map::ChosenWhileShown;
        const MemorySurface* magnified = &target->surface;
        mfctest::SaveWhenAsked(*target, (std::string("section-magnifier-") + c.name + ".png").c_str());
        view->Invalidate(FALSE);
        ::UpdateWindow(view->m_hWnd);
        qvtest::SaveWhenAsked(view->m_hWnd, (std::string("section-magnified-view-") + c.name + ".png").c_str());
        // Nothing left of or above the corner.
        for (int i = 0; i < kSide; ++i) {
            if (c.corner.x > 0) {
                EXPECT_EQ(magnified->At(c.corner.x - 1, c.corner.y + i), kNotMagnified);
            }
            if (c.corner.y > 0) {
                EXPECT_EQ(magnified->At(c.corner.x + i, c.corner.y - 1), kNotMagnified);
            }
        }
        EXPECT_EQ(magnified->Count(kNotMagnified, RECT{c.corner.x, c.corner.y, c.corner.x + kSide, c.corner.y + kSide}),
                  0)
            << "the whole area magnified";

        view->SetZoom(zoom * c.zoom);
        // The two pictures put a view point in the middle of its pixel at different zooms: their
        // centres lie up to half a view pixel, magnified, apart.
        const int reach = static_cast<int>(std::ceil(c.zoom / 2));
        int coloured = 0;
        std::string first;
        for (int dy = -40; dy <= 40; dy += 8)
            for (int dx = -40; dx <= 40; dx += 8) {
                const COLORREF shown = magnified->At(c.corner.x + kSide / 2 + dx, c.corner.y + kSide / 2 + dy);
                bool found = false;
                for (int ny = -reach; ny <= reach && !found; ++ny)
                    for (int nx = -reach; nx <= reach && !found; ++nx) {
                        const std::optional<COLORREF> own =
                            OutputColourAt(*graph, kClientSize / 2 + dx + nx, kClientSize / 2 + dy + ny);
                        found = own && ColoursNear(c.invert ? Inverse(*own) : *own, shown, 2);
                    }
                // The grey table has tinted steps between its greys; a colour map is far from them.
                const int spread = std::max({GetRValue(shown), GetGValue(shown), GetBValue(shown)}) -
                                   std::min({GetRValue(shown), GetGValue(shown), GetBValue(shown)});
                coloured += spread > 24 ? 1 : 0;
                if (!found && first.empty())
                    first = std::to_string(dx) + ", " + std::to_string(dy);
            }
        EXPECT_TRUE(first.empty()) << "the magnifier's picture differs from the view's at " << first;
        if (colourMap) {
            EXPECT_GT(coloured, 10) << "the view's colour map";
        } else {
            EXPECT_EQ(coloured, 0);
        }
        // The magnifier's graph shares the view's stages: it goes first, as the magnifier lets go
        // of a view before the view goes.
        info->ReleaseGraphs();
        view.reset();
    }
}

// The magnifier's record may outlive the view's graph (a refresh rebuilds it, a view closes while
// the magnifier is held): its graph then shows nothing, and painting and releasing it read none of
// the stages that went (ASan reports any such read).
TEST_F(SectionViewMagnifier, ARecordKeptOverARefreshOrTheViewsEndReadsNothingThatWent)
{
    enum class Loss { Refresh, ViewGone };
    for (const Loss loss : {Loss::Refresh, Loss::ViewGone}) {
        SCOPED_TRACE(loss == Loss::Refresh ? "refresh" : "view gone");
        view = MakeView();
        ASSERT_NE(view, nullptr);
        const std::unique_ptr<CMagnifierInfo> info = Over(100, 2.0, POINT{0, 0});
        bool answer = false;
        (void)Magnify(*info, 100, answer);
        ASSERT_TRUE(info->m_mainGraph);
        if (loss == Loss::Refresh) {
            view->Refresh(false);
            EXPECT_FALSE(info->m_mainGraph->GetOutputFrame().IsValid()) << "let go of the stages that went";
            // The next paint makes the magnifier's graph again over the view's new chain.
            const std::unique_ptr<SurfaceDC> after = Magnify(*info, 100, answer);
            EXPECT_TRUE(answer);
            EXPECT_EQ(after->surface.Count(kNotMagnified), 0) << "the picture again";
        } else {
            view.reset();
            EXPECT_FALSE(info->m_mainGraph->GetOutputFrame().IsValid());
        }
        info->ReleaseGraphs();
        view.reset();
    }
}

TEST_F(SectionViewMagnifier, WhileTheViewLoadsTheIndicatorSitsCentredInASquareOfAQuarterOfTheSmallerSide)
{
    struct Case {
        const char* name;
        CRect client; // the magnified area in the view
        POINT corner;
        CRect square; // in the magnifier
    };
    const Case cases[] = {
        // b = 80 / 8 = 10: a square of 20 about (1 + 60, 1 + 40).
        {"wider than high", {40, 40, 160, 120}, {1, 1}, {51, 31, 71, 51}},
        // b = 100 / 8 = 12.
        {"square", {0, 0, 100, 100}, {0, 0}, {38, 38, 62, 62}},
        // b = 60 / 8 = 7.
        {"higher than wide, moved corner", {10, 10, 70, 130}, {5, 3}, {28, 56, 42, 70}},
    };
    view->loading = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->stateImages.clear();
        CMagnifierInfo info;
        CRect area = c.client;
        view->ClientToScreen(&area);
        info.m_area = area;
        info.m_corner = c.corner;
        bool answer = false;
        const std::unique_ptr<SurfaceDC> target = Magnify(info, 200, answer);
        EXPECT_TRUE(answer);
        ASSERT_EQ(view->stateImages.size(), 1u);
        EXPECT_EQ(view->stateImages[0].drawState, views::kDrawStateLoading);
        EXPECT_EQ(view->stateImages[0].rect, c.square);
        EXPECT_FALSE(info.m_mainGraph) << "no magnified picture while loading";
    }
    // Loaded, the picture comes and no indicator.
    view->loading = false;
    view->stateImages.clear();
    const std::unique_ptr<CMagnifierInfo> info = Over(100, 2.0, POINT{0, 0});
    bool answer = false;
    const std::unique_ptr<SurfaceDC> target = Magnify(*info, 100, answer);
    EXPECT_TRUE(answer);
    EXPECT_TRUE(view->stateImages.empty());
    EXPECT_EQ(target->surface.Count(kNotMagnified), 0);
    info->ReleaseGraphs();
}

TEST_F(SectionViewMagnifier, WithoutASectionSeriesThereIsNothingToMagnifyAndWithoutADcNothingIsDrawn)
{
    AxialSectionView empty;
    EXPECT_FALSE(empty.DrawMagnifiedImage(nullptr, nullptr)) << "the magnifier does not follow an empty view";
    CMagnifierInfo info;
    SurfaceDC target(50, 50, kNotMagnified);
    EXPECT_FALSE(empty.DrawMagnified(&target.dc, &info));
    // A view with a section: the magnifier may follow it; without a record nothing is drawn.
    EXPECT_TRUE(view->DrawMagnifiedImage(nullptr, nullptr));
    EXPECT_TRUE(view->DrawMagnified(&target.dc, nullptr));
    EXPECT_TRUE(view->DrawMagnified(nullptr, &info));
    EXPECT_EQ(target.surface.Count(kNotMagnified), 50 * 50);
    EXPECT_FALSE(info.m_mainGraph);
}

}
}
