// What the thumbnail tab strip draws on the headless screen, level and turned, under the Office
// 2007 look, the program's flat theme and a look without toolbar colours: the strip's mix and
// base line, the tabs' fills, outlines and open sides, the stripe of the tab that holds what the
// active view shows, the texts, and the group tabs' icons from the bars' command images, made
// again after a change of look. Expected colours are worked by hand from the looks' colours.
#include "tests/thumbnails/tabs/TabStripScene.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/PaintFunctions.h"
#include "settings/PaneFrameSettings.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowScreenshot.h"
#include "tests/thumbnails/ScreenInk.h"
#include "ui/themes/CThemeInstaller.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tabpainttest {
namespace {

using tabstest::RecordPtr;

// A look and the colours worked out for it. The inputs, as the headless host and the looks give
// them: both the Office 2007 look and the flat theme (Blue) set the bars' face (213, 228, 242),
// shadow (146, 179, 221), dark shadow (61, 88, 124) and text (21, 66, 139); the toolbar gradient
// is light (227, 239, 255) and dark (177, 211, 255) under Office 2007, (200, 223, 249) at both
// ends under the flat theme. Without toolbar colours the system's face (240, 240, 240), shadow
// (160, 160, 160), dark shadow (105, 105, 105) and black text remain.
struct Look {
    const char* name;
    void (*install)();
    COLORREF background;    // 30 % of the gradient light with 70 % of face, per channel truncated
    COLORREF baseLine;      // half shadow, half face
    COLORREF selectedFill;  // gradient dark x 0.9, rounded (without toolbar colours: face)
    COLORREF otherFill;     // face (without toolbar colours: face x 0.95)
    COLORREF outline;       // dark shadow
    COLORREF otherOpenSide; // shadow
    COLORREF text;
};

void InstallOffice2007()
{
    CMFCVisualManager::SetDefaultManager(&CMFCVisualManagerOffice2007::kRuntimeClass);
    CMFCVisualManager::GetInstance();
    CMFCToolBar::AddToolBarForImageCollection(CThemeInstaller::kCommandToolBar);
}

void InstallFlatTheme()
{
    CThemeInstaller::Get().InstallTheme(1);
}

void InstallPlainLook()
{
    CMFCVisualManager::SetDefaultManager(nullptr);
    CMFCVisualManager::GetInstance();
    CMFCToolBar::AddToolBarForImageCollection(CThemeInstaller::kCommandToolBar);
}

const Look kOffice2007{.name = "office2007",
                       .install = &InstallOffice2007,
                       .background = RGB(217, 231, 245),
                       .baseLine = RGB(179, 203, 231),
                       .selectedFill = RGB(159, 190, 230),
                       .otherFill = RGB(213, 228, 242),
                       .outline = RGB(61, 88, 124),
                       .otherOpenSide = RGB(146, 179, 221),
                       .text = RGB(21, 66, 139)};
const Look kFlatTheme{.name = "flat",
                      .install = &InstallFlatTheme,
                      .background = RGB(209, 226, 244),
                      .baseLine = RGB(179, 203, 231),
                      .selectedFill = RGB(180, 201, 224),
                      .otherFill = RGB(213, 228, 242),
                      .outline = RGB(61, 88, 124),
                      .otherOpenSide = RGB(146, 179, 221),
                      .text = RGB(21, 66, 139)};
const Look kPlainLook{.name = "plain",
                      .install = &InstallPlainLook,
                      .background = RGB(240, 240, 240),
                      .baseLine = RGB(200, 200, 200),
                      .selectedFill = RGB(240, 240, 240),
                      .otherFill = RGB(228, 228, 228),
                      .outline = RGB(105, 105, 105),
                      .otherOpenSide = RGB(160, 160, 160),
                      .text = RGB(0, 0, 0)};

COLORREF StripeColour()
{
    Settings::Colour colour = 0;
    Settings::GetSelectedWindowFrameColor(colour);
    return static_cast<COLORREF>(colour);
}

// The colour of the most opaque pixel of the command's image in the bars' shared images, which
// the icon drawn from it shows unchanged.
COLORREF OpaqueInkOf(UINT command)
{
    CMFCToolBarImages* images = CMFCToolBar::GetImages();
    const int index = CMFCToolBar::GetCmdImage(command);
    EXPECT_GE(index, 0);
    DWORD best = 0;
    for (int y = 0; y < images->GetImageSize().cy; ++y)
        for (int x = 0; x < images->GetImageSize().cx; ++x)
            if (const DWORD pixel = images->GetImagePixel(index, x, y); (pixel >> 24) > (best >> 24))
                best = pixel;
    EXPECT_EQ(best >> 24, 255u);
    return RGB((best >> 16) & 0xFF, (best >> 8) & 0xFF, best & 0xFF);
}

using thumbnailstest::InkBox;

// The block's strip shown on the palette, level across its top or turned down its left side,
// painted into the headless screen under the look a test installs. The bars' shared command
// images start empty.
class TabStripPaint : public tabstest::TabStripScene {
protected:
    void SetUp() override
    {
        TabStripScene::SetUp();
        CMFCToolBar::ResetAllImages();
        for (int number = 1; number <= 3; ++number)
            series.push_back(Series(number));
    }
    void TearDown() override
    {
        TabStripScene::TearDown();
        qvtest::DrainQueue();
        CMFCVisualManager::SetDefaultManager(nullptr);
        CMFCVisualManager::GetInstance();
        CMFCVisualManagerOffice2007::CleanStyle();
        CMFCToolBar::ResetAllImages();
    }

    static int Thickness() { return CThumbnailsTabCtrl::TabThickness(); }
    // A tab for each of the three series, the middle one selected.
    void MakeStrip(bool turned)
    {
        const int thickness = Thickness();
        Tabs().ModifyStyle(turned ? 0 : TCS_VERTICAL, turned ? TCS_VERTICAL : 0);
        Tabs().MoveWindow(turned ? RECT{0, 0, thickness, 300} : RECT{0, 0, 600, thickness});
        Tabs().ShowWindow(SW_SHOW);
        for (int index = 0; index < 3; ++index) {
            records.push_back(SeriesRecord(series[static_cast<std::size_t>(index)]));
            ASSERT_EQ(Tabs().AddGrid(records.back()), index);
        }
        ASSERT_EQ(Send(TCM_SETCURSEL, 1), 0);
    }
    // Forgets the tabs, so that the next strip starts afresh.
    void DropStrip()
    {
        Tabs().RemoveAll();
        records.clear();
    }
    // A key-object record of the same selection as `record`: equal, not the same.
    RecordPtr EqualKeyObjectRecord(const RecordPtr& record)
    {
        RecordPtr equal(new CThumbGridInfo(study, CThumbGridInfo::kKeyObjectGrid, CThumbGridInfo::kNoSubKind));
        equal->SetKeyObjectSelection(record->GetKeyObjectSelection());
        return equal;
    }

    // The palette around the strip is cleared to the face colour first, so that a picture shows
    // no strip of an earlier case where this one no longer lies.
    void Paint()
    {
        {
            CClientDC around(&palette);
            CRect client;
            palette.GetClientRect(&client);
            around.FillSolidRect(&client, GetGlobalData().clrBarFace);
        }
        ::RedrawWindow(Tabs().m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        qvtest::DrainQueue();
    }
    RECT TabRect(int index)
    {
        RECT rect{};
        EXPECT_TRUE(Tabs().GetTabRect(index, &rect));
        return rect;
    }
    COLORREF At(int x, int y) { return qvtest::ScreenPixel(Tabs().m_hWnd, POINT{x, y}); }
    // The pixels of `colour` in `area`.
    InkBox Ink(const RECT& area, COLORREF colour)
    {
        return InkWhere(area, [colour](COLORREF pixel) { return pixel == colour; });
    }
    template <typename IsInk>
    InkBox InkWhere(const RECT& area, IsInk isInk)
    {
        return thumbnailstest::InkWhere(Tabs().m_hWnd, area, isInk);
    }
    // Beside the test program, for looking at.
    void Save(const std::string& name)
    {
        std::string error;
        EXPECT_TRUE(display->SaveWindowScreenshot(palette.m_hWnd, qvtest::BesideThisProgram(name.c_str()), error))
            << error;
    }

    std::vector<studytest::SeriesPtr> series;
    std::vector<RecordPtr> records;
};

// A point of a tab given along the strip from the tab's start and across it from its outer side;
// a turned tab is the level one mirrored about its diagonal.
POINT InTab(const RECT& tab, bool turned, int along, int across)
{
    return turned ? POINT{tab.left + across, tab.top + along} : POINT{tab.left + along, tab.top + across};
}

RECT AreaInTab(const RECT& tab, bool turned, int alongFrom, int acrossFrom, int alongTo, int acrossTo)
{
    const POINT from = InTab(tab, turned, alongFrom, acrossFrom);
    const POINT to = InTab(tab, turned, alongTo, acrossTo);
    return RECT{from.x, from.y, to.x, to.y};
}

// Tabs of thickness h, probed in tab coordinates: the fill before the text, the slanted edge 45
// degrees from the base-side corner at the tab's start, the open side on the base line, the
// stripe along the outer side; the strip beyond the tabs and its base line.
TEST_F(TabStripPaint, EachLookPaintsAStripOfThreeSeriesTabsLevelAndTurned)
{
    for (const bool turned : {false, true}) {
        for (const Look& look : {kOffice2007, kFlatTheme, kPlainLook}) {
            SCOPED_TRACE(std::string(turned ? "turned " : "level ") + look.name);
            look.install();
            MakeStrip(turned);
            palette.m_displayedSeries = SeriesRecord(series[1]);
            Paint();
            Save(std::string("thumbnail-tabs-") + (turned ? "turned-" : "level-") + look.name + ".png");
            const int h = Thickness();
            ASSERT_EQ(h, 19) << "the probes are placed for the headless host's text height of 14";
            const auto at = [&](const RECT& tab, int along, int across) {
                const POINT point = InTab(tab, turned, along, across);
                return At(point.x, point.y);
            };
            const RECT strip{0, 0, h, h};

            EXPECT_EQ(at(strip, 280, 5), look.background);
            EXPECT_EQ(at(strip, 280, h - 1), look.baseLine);
            const RECT tabs[] = {TabRect(0), TabRect(1), TabRect(2)};
            const RECT& first = tabs[0];
            const RECT& selected = tabs[1];
            EXPECT_EQ(turned ? first.right - first.left : first.bottom - first.top, h);
            EXPECT_EQ(at(selected, 15, 10), look.selectedFill);
            EXPECT_EQ(at(first, 15, 10), look.otherFill);
            EXPECT_EQ(at(tabs[2], 15, 10), look.otherFill);
            // The later tabs' starts lie under the earlier ones, the selected tab's under none.
            for (const RECT& tab : {first, selected}) {
                EXPECT_EQ(at(tab, 4, h - 5), look.outline);
                EXPECT_EQ(at(tab, 8, h - 9), look.outline);
            }
            EXPECT_EQ(at(selected, h, h - 1), look.selectedFill);
            EXPECT_EQ(at(first, h, h - 1), look.otherOpenSide);
            // The selected tab holds what the view shows.
            EXPECT_EQ(at(selected, h + 4, 1), StripeColour());
            EXPECT_EQ(at(first, h + 4, 1), look.otherFill);

            // Each tab's text lies inside it, longer along the strip than across it (so turned
            // text is taller than wide), and ends before the next tab's text starts.
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                const RECT& tab = tabs[i];
                const int length = turned ? tab.bottom - tab.top : tab.right - tab.left;
                const int nextText =
                    i < 2 ? (turned ? tabs[i + 1].top - tab.top : tabs[i + 1].left - tab.left) + h - 3 : length;
                const InkBox ink = Ink(AreaInTab(tab, turned, h - 2, 1, nextText, h - 1), look.text);
                ASSERT_GT(ink.count, 0);
                const LONG wide = ink.box.right - ink.box.left;
                const LONG tall = ink.box.bottom - ink.box.top;
                EXPECT_GT(turned ? tall : wide, turned ? wide : tall);
                // Level text starts 3 rows below the outer side, turned text 2 columns in.
                EXPECT_GE(turned ? ink.box.left - tab.left : ink.box.top - tab.top, turned ? 2 : 3);
            }
            DropStrip();
        }
    }
}

// The stripe marks the selected tab only while it holds the record of what the active view
// shows, found by record equality; it never marks another tab.
TEST_F(TabStripPaint, TheStripeMarksTheSelectedTabOnlyWhileItHoldsTheShownRecord)
{
    kFlatTheme.install();
    MakeStrip(false);
    const struct {
        const char* name;
        RecordPtr shown;
        bool stripe;
    } cases[] = {
        {"nothing shown", nullptr, false},
        {"the selected tab's own record", records[1], true},
        {"an equal record of the selected series", SeriesRecord(series[1]), true},
        {"the first tab's series", SeriesRecord(series[0]), false},
        {"a series without a tab", SeriesRecord(Series(4)), false},
        {"a key-object record without a key-object tab", KeyObjectRecord(20240101), false},
    };
    const int h = Thickness();
    const RECT first = TabRect(0);
    const RECT selected = TabRect(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        palette.m_displayedSeries = c.shown;
        Paint();
        EXPECT_EQ(At(selected.left + h + 4, selected.top + 2), c.stripe ? StripeColour() : kFlatTheme.selectedFill);
        EXPECT_EQ(At(first.left + h + 4, first.top + 2), kFlatTheme.otherFill);
    }
}

// The key-object tab shows the ID_KOS image alone in a square 4 pixels thinner than the tab,
// centred between the outer side's corners; a command without an image leaves it empty until
// the images come.
TEST_F(TabStripPaint, TheKeyObjectTabShowsTheKeyObjectImageOnceTheImagesExist)
{
    CMFCVisualManager::SetDefaultManager(&CMFCVisualManagerOffice2007::kRuntimeClass);
    CMFCVisualManager::GetInstance();
    const COLORREF stripe = StripeColour();
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned" : "level");
        CMFCToolBar::ResetAllImages();
        MakeStrip(turned);
        // Where the tab goes follows "ThumbnailsKOTabFirst"; the painting does not care.
        const RECT keyObjects = [&] {
            const RecordPtr record = KeyObjectRecord(20240101);
            const int kos = Tabs().AddGrid(record);
            EXPECT_GE(kos, 0);
            EXPECT_GE(Send(TCM_SETCURSEL, static_cast<WPARAM>(kos)), 0);
            palette.m_displayedSeries = EqualKeyObjectRecord(record);
            return TabRect(kos);
        }();
        const int h = Thickness();
        const RECT& tab = keyObjects;
        const int side = h - 4;
        const int length = turned ? tab.bottom - tab.top : tab.right - tab.left;
        // Along the tab: centred between h + 2 and length - 3; across: 2 in, 3 when turned.
        const int along = (h + 2) + ((length - 3) - (h + 2)) / 2 - side / 2;
        const int across = turned ? 3 : 2;
        const RECT square = AreaInTab(tab, turned, along, across, along + side, across + side);

        Paint();
        EXPECT_EQ(Tabs().m_kosIcon, nullptr);
        // Nothing but the fill and the stripe inside the outline: no text, no icon yet.
        const InkBox drawn = InkWhere(AreaInTab(tab, turned, h + 2, 1, length - 3, h - 1), [stripe](COLORREF pixel) {
            return pixel != kOffice2007.selectedFill && pixel != stripe;
        });
        EXPECT_EQ(drawn.count, 0);
        const POINT stripeProbe = InTab(tab, turned, h + 4, 2);
        EXPECT_EQ(At(stripeProbe.x, stripeProbe.y), stripe) << "it holds the shown key-object record";

        ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(CThemeInstaller::kCommandToolBar));
        Paint();
        Save(std::string("thumbnail-tabs-key-objects-") + (turned ? "turned" : "level") + ".png");
        ASSERT_NE(Tabs().m_kosIcon, nullptr);
        const InkBox icon = Ink(tab, OpaqueInkOf(ID_KOS));
        ASSERT_GT(icon.count, 0);
        EXPECT_GE(icon.box.left, square.left);
        EXPECT_GE(icon.box.top, square.top);
        EXPECT_LE(icon.box.right, square.right);
        EXPECT_LE(icon.box.bottom, square.bottom);
        // Pixel for pixel: the image is stretched to the square by nearest samples, pixel d of
        // the square showing image pixel d x 16 / side; opaque pixels as they are, clear ones in
        // the fill or, where it crosses the square, the stripe.
        CMFCToolBarImages* images = CMFCToolBar::GetImages();
        const CSize size = images->GetImageSize();
        const int index = CMFCToolBar::GetCmdImage(ID_KOS);
        int opaque = 0;
        for (int dy = 0; dy < side; ++dy)
            for (int dx = 0; dx < side; ++dx) {
                const DWORD pixel = images->GetImagePixel(index, dx * size.cx / side, dy * size.cy / side);
                const COLORREF shown = At(square.left + dx, square.top + dy);
                if ((pixel >> 24) == 255) {
                    ++opaque;
                    EXPECT_EQ(shown, RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF)) << dx << "," << dy;
                } else if ((pixel >> 24) == 0) {
                    EXPECT_TRUE(shown == kOffice2007.selectedFill || shown == stripe) << dx << "," << dy;
                }
            }
        EXPECT_GT(opaque, 0);
        // The next strip starts without the icon, as after a change of look.
        Tabs().OnApplicationLookChanged(0, 0);
        DropStrip();
    }
}

// A signature tab draws its command's image at its own size before the text, pixel for pixel:
// opaque image pixels as they are, clear ones in the tab's fill. A level tab puts the image at
// (h, 2) of the tab and its text 4 pixels right of it; a turned tab, whose text runs upwards from
// 8 pixels above its bottom, puts the image's bottom there, 2 pixels in, and its text 4 pixels
// above the image.
TEST_F(TabStripPaint, TheSignatureTabsDrawTheirCommandsImagesBeforeTheirTexts)
{
    kFlatTheme.install();
    CThumbnailsTabCtrl& strip = Tabs();
    const int h = Thickness();
    const struct {
        const char* name;
        std::int32_t subKind;
        UINT command;
    } cases[] = {{"valid", 1, ID_SIGN_OK}, {"failed", 2, ID_SIGN_FAILED}};
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned" : "level");
        strip.ModifyStyle(turned ? 0 : TCS_VERTICAL, turned ? TCS_VERTICAL : 0);
        strip.MoveWindow(turned ? RECT{0, 0, h, 600} : RECT{0, 0, 600, h});
        strip.ShowWindow(SW_SHOW);
        for (const auto& c : cases) {
            ASSERT_GE(strip.AddGrid(SeriesRecord(series[0], c.subKind)), 0);
        }
        ASSERT_EQ(Send(TCM_SETCURSEL, 1), 0);
        Paint();
        Save(turned ? "thumbnail-tabs-signatures-turned.png" : "thumbnail-tabs-signatures.png");
        CMFCToolBarImages* images = CMFCToolBar::GetImages();
        const CSize size = images->GetImageSize();
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(cases[i].name);
            const RECT tab = TabRect(i);
            const COLORREF fill = i == 1 ? kFlatTheme.selectedFill : kFlatTheme.otherFill;
            const int index = CMFCToolBar::GetCmdImage(cases[i].command);
            ASSERT_GE(index, 0);
            const POINT image =
                turned ? POINT{tab.left + 2, tab.bottom - 8 - size.cy} : POINT{tab.left + h, tab.top + 2};
            // A turned tab's image lies at its end, where the selected tab after it is drawn over
            // its corner; those pixels are the selected tab's.
            const RECT over = i == 0 ? TabRect(1) : RECT{};
            int opaque = 0;
            int clear = 0;
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x) {
                    const DWORD pixel = images->GetImagePixel(index, x, y);
                    const POINT at{image.x + x, image.y + y};
                    if (at.x >= over.left && at.x < over.right && at.y >= over.top && at.y < over.bottom)
                        continue;
                    const COLORREF shown = At(at.x, at.y);
                    if ((pixel >> 24) == 255) {
                        ++opaque;
                        EXPECT_EQ(shown, RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF)) << x << "," << y;
                    } else if ((pixel >> 24) == 0) {
                        ++clear;
                        EXPECT_EQ(shown, fill) << x << "," << y;
                    }
                }
            EXPECT_GT(opaque, 0);
            EXPECT_GT(clear, 0);
            // The text starts after the image and its gap: nothing but fill between them. The
            // thin regular glyphs are smoothed, so anything off the fill counts as text; the
            // area ends short of the next tab's slanted start.
            const RECT textArea = turned ? RECT{tab.left + 1, tab.top + 12, tab.right - 1, image.y}
                                         : RECT{image.x + size.cx, tab.top + 1, tab.right - 12, tab.bottom - 1};
            const InkBox text = InkWhere(textArea, [fill](COLORREF pixel) { return pixel != fill; });
            ASSERT_GT(text.count, 0);
            if (turned) {
                EXPECT_LE(text.box.bottom, image.y - 4);
                EXPECT_GE(text.box.bottom, image.y - 6) << "the first glyph's bearing at most";
            } else {
                EXPECT_GE(text.box.left, image.x + size.cx + 4);
                EXPECT_LE(text.box.left, image.x + size.cx + 6) << "the first glyph's bearing at most";
            }
        }
        DropStrip();
    }
}

// A change of look reaches the strip as a notification: the icons are made again from the new
// look's images at the repaint it asks for.
TEST_F(TabStripPaint, AChangeOfLookDrawsTheKeyObjectIconFromTheNewImages)
{
    kFlatTheme.install();
    MakeStrip(false);
    const int kos = Tabs().AddGrid(KeyObjectRecord(20240101));
    ASSERT_GE(kos, 0);
    const RECT tab = TabRect(kos);
    Paint();
    const COLORREF lightInk = OpaqueInkOf(ID_KOS);
    ASSERT_GT(Ink(tab, lightInk).count, 0);

    CThemeInstaller::Get().InstallTheme(5);
    const COLORREF darkInk = OpaqueInkOf(ID_KOS);
    ASSERT_NE(darkInk, lightInk);
    ::ValidateRect(Tabs().m_hWnd, nullptr);
    NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged, 5);
    RECT update{};
    EXPECT_TRUE(::GetUpdateRect(Tabs().m_hWnd, &update, FALSE));
    EXPECT_EQ(Tabs().m_kosIcon, nullptr);
    Paint();
    Save("thumbnail-tabs-dark-look.png");
    EXPECT_GT(Ink(tab, darkInk).count, 0);
    EXPECT_EQ(Ink(tab, lightInk).count, 0);
}

}
}
