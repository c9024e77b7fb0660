// A cell's caption: rendered in the caption colour with the shadow of its style on a miss and kept in the
// caption cache, copied from the cache on a hit, and not drawn at all when the caption bitmap
// cannot have the rectangle's size; the diagonal of the program's own captures.
#include "tests/thumbnails/ScreenInk.h"
#include "tests/thumbnails/gridpaint/GridPaintScene.h"

#include "platform/mfc/core/CBitmap.h"
#include "settings/CachedGetters.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace gridpainttest {
namespace {

using GridCaption = GridPaintScene;

constexpr RECT kInterior{0, 0, GridPaintScene::kCell - 2, GridPaintScene::kCell - 2};

// A caption colour unlike the white the text is first drawn in, so that only the colouring pass
// gives it.
constexpr COLORREF kCaptionColour = RGB(0, 200, 255);

TEST_F(GridCaption, AMissRendersTheCaptionInItsColourAndCachesIt)
{
    Settings::SetDynamicTextFontColor(kCaptionColour);
    MakeGrid(ImageItems());
    SavePng("gridpaint_captions.png");
    const std::wstring caption = grid->GetItem(0).GetObjectInfo().caption;
    ASSERT_FALSE(caption.empty());
    EXPECT_NE(cache.Find(caption, kInterior), nullptr);
    EXPECT_EQ(grid->GetCaptionBitmap().GetWidth(), kCell - 2);
    EXPECT_EQ(grid->GetCaptionBitmap().GetHeight(), kCell - 2);

    // The text in the caption colour, in the caption's corner of the cell only.
    const RECT cell{1, 1, kCell - 1, kCell - 1};
    const thumbnailstest::InkBox text =
        thumbnailstest::InkWhere(grid->m_hWnd, cell, [](COLORREF pixel) { return pixel == kCaptionColour; });
    ASSERT_GT(text.count, 0);
    EXPECT_GE(text.box.left, 2); // one pixel right of the interior's edge
    EXPECT_LT(text.box.bottom, kCell / 2);
}

// On a background of neither colour, a rendered caption leaves only three kinds of pixel: the
// text in the caption colour (sharp, without smoothed edges), its shadow in black, and the
// background. Style 0 gives each text pixel a drop shadow one pixel down and right; any other
// style an outline on all eight sides.
TEST_F(GridCaption, TheCaptionTakesTheShadowOfItsStyle)
{
    struct Case {
        const char* what;
        int style;
    };
    const Case cases[] = {{"a drop shadow", 0}, {"an outline", 1}};
    constexpr COLORREF kBackground = RGB(90, 60, 30);
    constexpr int kSide = kCell - 2;
    MakeGrid(ImageItems());
    ThumbObjectInfo info = grid->GetItem(0).GetObjectInfo();
    info.caption = L"Series 12";
    Settings::SetDynamicTextFontColor(kCaptionColour);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Settings::SetDynamicTextStyle(c.style));
        cache.Clear();
        ProbeDC probe(kSide, kSide);
        probe.dc.FillSolidRect(0, 0, kSide, kSide, kBackground);
        grid->DrawCaption(probe.dc, RECT{0, 0, kSide, kSide}, info);
        ASSERT_NE(cache.Find(info.caption, RECT{0, 0, kSide, kSide}), nullptr);

        const auto isText = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < kSide && y < kSide && probe.Pixel(x, y) == kCaptionColour;
        };
        // Whether a shadow of the style falls on (x, y): a text pixel up and left of it, or for
        // an outline any text pixel next to it.
        const auto shadowed = [&](int x, int y) {
            if (c.style == 0)
                return isText(x - 1, y - 1);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx != 0 || dy != 0) && isText(x + dx, y + dy))
                        return true;
            return false;
        };
        int text = 0;
        int wrong = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const COLORREF pixel = probe.Pixel(x, y);
                if (pixel == kCaptionColour) {
                    ++text;
                    EXPECT_GE(x, 1) << "the text starts one pixel in";
                    continue;
                }
                const COLORREF want = shadowed(x, y) ? RGB(0, 0, 0) : kBackground;
                if (pixel != want) {
                    ++wrong;
                    ADD_FAILURE() << x << ", " << y << ": " << std::hex << pixel << " for " << want;
                }
                if (wrong > 8)
                    return;
            }
        EXPECT_GT(text, 20);
        EXPECT_EQ(wrong, 0);
    }
}

// A cached caption of the key is copied in as it stands: an opaque red picture left in the cache
// under the first cell's key covers that cell's interior.
TEST_F(GridCaption, AHitCopiesTheCachedPixelsWithoutRendering)
{
    MakeGrid(ImageItems());
    const std::wstring caption = grid->GetItem(0).GetObjectInfo().caption;
    cache.Clear();
    const std::size_t pixels = static_cast<std::size_t>(kCell - 2) * static_cast<std::size_t>(kCell - 2);
    auto red = std::make_shared_for_overwrite<std::byte[]>(pixels * 4);
    auto* words = reinterpret_cast<std::uint32_t*>(red.get());
    for (std::size_t i = 0; i < pixels; ++i)
        words[i] = 0xFFFF0000;
    cache.Add(caption, kInterior, red);
    Paint();
    EXPECT_EQ(Pixel(kCell / 2, kCell / 2), RGB(255, 0, 0));
    EXPECT_EQ(Interior(0), RGB(255, 0, 0));
    EXPECT_EQ(cache.Find(caption, kInterior), red);
}

// A rectangle without area and one whose section cannot be made draw nothing, leave the cache
// as it was and keep the caption bitmap of the last caption drawn.
TEST_F(GridCaption, ACaptionBitmapThatCannotHaveTheSizeDrawsNoCaption)
{
    MakeGrid(ImageItems());
    const std::size_t cached = cache.GetCount();
    ASSERT_GT(cached, 0u);
    const HBITMAP kept = grid->GetCaptionBitmap().GetBitmap();
    ThumbObjectInfo info = grid->GetItem(0).GetObjectInfo();
    info.caption = L"Not cached";

    ProbeDC probe(16, 16);
    CDC& dc = probe.dc;
    struct Case {
        const char* what;
        RECT rect;
    };
    const Case cases[] = {
        {"no width (a cell of three pixels less its ring and more)", RECT{0, 0, 0, 1}},
        {"no height", RECT{0, 0, 1, 0}},
        {"a section beyond 32 bits of bytes", RECT{0, 0, 70000, 70000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dc.FillSolidRect(0, 0, 16, 16, RGB(0, 0, 0));
        grid->DrawCaption(dc, c.rect, info);
        EXPECT_EQ(cache.GetCount(), cached);
        EXPECT_EQ(cache.Find(info.caption, c.rect), nullptr);
        EXPECT_EQ(grid->GetCaptionBitmap().GetBitmap(), kept);
        EXPECT_EQ(grid->GetCaptionBitmap().GetWidth(), kCell - 2);
        int ink = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ink += probe.Pixel(x, y) != RGB(0, 0, 0) ? 1 : 0;
        EXPECT_EQ(ink, 0);
    }
}

// The trace colour set for one test, and the colour before it again once the test ends, even
// when it ends early.
class WaveColourScope {
public:
    explicit WaveColourScope(COLORREF colour) : m_kept(Settings::GetWaveformWaveColor())
    {
        Settings::SetWaveformWaveColor(colour);
    }
    ~WaveColourScope() { Settings::SetWaveformWaveColor(m_kept); }
    WaveColourScope(const WaveColourScope&) = delete;
    WaveColourScope& operator=(const WaveColourScope&) = delete;

private:
    Settings::Colour m_kept;
};

// A waveform's caption is plain text in the trace colour straight onto the cell, without the
// cache, and only once its object is neither waiting nor failed.
TEST_F(GridCaption, AWaveformCaptionIsDrawnInTheTraceColourOnceItsObjectIsThere)
{
    using Status = LocalStudies::OnDemandLoadStatus;
    struct Case {
        const char* what;
        Status status;
        bool drawn;
    };
    const Case cases[] = {
        {"loaded", Status::Loaded, true},
        {"replaced", Status::Replaced, true},
        {"waiting", Status::Waiting, false},
        {"failed", Status::Failed, false},
    };
    const gridtest::GridPtr drawing = gridtest::MakeGrid(CThumbGrid::kImageModeAll, CThumbGridInfo::kWaveformsGrid);
    constexpr COLORREF kTrace = RGB(230, 0, 0);
    constexpr COLORREF kBackground = RGB(240, 240, 240);
    const WaveColourScope traceColour(kTrace);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const utility::intrusive_ptr<IWaveform> waveform(
            new itemstest::StandInWaveform(itemstest::ObjectPtr(new itemstest::StandInObject(c.status)), L"ECG"));
        ThumbObjectInfo info = CThumbItemInfo(waveform).GetObjectInfo();
        info.caption = L"ECG";
        ProbeDC probe(40, 20);
        probe.dc.FillSolidRect(0, 0, 40, 20, kBackground);
        drawing->DrawCaption(probe.dc, RECT{0, 0, 40, 20}, info);
        // The text is smoothed: its pixels lie between the background and the trace colour, the
        // strongest of them near the trace.
        int changed = 0;
        int darkest = 255;
        int red = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                const COLORREF pixel = probe.Pixel(x, y);
                if (pixel == kBackground)
                    continue;
                ++changed;
                if (GetGValue(pixel) < darkest) {
                    darkest = GetGValue(pixel);
                    red = GetRValue(pixel);
                }
            }
        EXPECT_EQ(changed > 0, c.drawn);
        if (c.drawn) {
            EXPECT_LT(darkest, 96);
            EXPECT_GE(red, 225);
        }
        EXPECT_EQ(cache.GetCount(), 0u);
    }
}

// The program's own screen captures carry a white diagonal from the bottom-left corner to the
// top-right one instead of their caption, and add nothing to the cache.
TEST_F(GridCaption, AnImageOfTheProgramsOwnClassGetsTheDiagonal)
{
    const ImagePtr capture = AddImage("CT_small.dcm", "1.3.6.1.4.1.32473.1.13");
    ASSERT_TRUE(capture);
    const gridtest::GridPtr drawing = gridtest::MakeGrid(CThumbGrid::kImageModeAll);
    ThumbObjectInfo info = CThumbItemInfo(capture).GetObjectInfo();
    info.caption = L"4";
    ProbeDC probe(8, 8);
    CDC& dc = probe.dc;
    dc.FillSolidRect(0, 0, 8, 8, RGB(0, 0, 0));
    drawing->DrawCaption(dc, RECT{0, 0, 8, 8}, info);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(probe.Pixel(x, y), x + y == 7 ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x << ", " << y;
    EXPECT_EQ(cache.GetCount(), 0u);
}

}
}
