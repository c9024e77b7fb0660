// The palette window on the headless host: what Create makes, the arrangement and its header
// font, the scroll range with and without an anchor block, the state it reports, its accessible
// children, its toolbar images and the background where no block lies.
#include "tests/thumbnails/palette/PaletteScene.h"
#include "tests/TestProgramPaths.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "ui/controls/ColourMix.h"

#include "platform/controls/ImageListFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/Png.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/WindowClass.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include <json/value.h>

namespace palettetest {
namespace {

std::uint32_t Rgb(COLORREF colour)
{
    return (std::uint32_t{GetRValue(colour)} << 16) | (std::uint32_t{GetGValue(colour)} << 8) | GetBValue(colour);
}

// A top-down 32-bit picture of the palette's client size in a memory DC, filled with magenta so
// that any pixel left unpainted shows.
struct ClientPicture {
    ClientPicture()
    {
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        BITMAPINFO top{};
        top.bmiHeader.biSize = sizeof top.bmiHeader;
        top.bmiHeader.biWidth = PaletteScene::kParentWidth;
        top.bmiHeader.biHeight = -PaletteScene::kParentHeight;
        top.bmiHeader.biPlanes = 1;
        top.bmiHeader.biBitCount = 32;
        top.bmiHeader.biCompression = BI_RGB;
        EXPECT_TRUE(bitmap.Attach(CreateDIBSection(dc.GetSafeHdc(), &top, DIB_RGB_COLORS, &bits, nullptr, 0)));
        previous = dc.SelectObject(&bitmap);
        const CRect all(0, 0, PaletteScene::kParentWidth, PaletteScene::kParentHeight);
        dc.FillSolidRect(&all, RGB(255, 0, 255));
    }
    ~ClientPicture() { dc.SelectObject(previous); }
    ClientPicture(const ClientPicture&) = delete;
    ClientPicture& operator=(const ClientPicture&) = delete;

    std::uint32_t At(int x, int y) const
    {
        return static_cast<const std::uint32_t*>(bits)[y * PaletteScene::kParentWidth + x] & 0xFFFFFF;
    }
    // Beside the test program, to be looked at.
    void Save(const char* name) const
    {
        std::string error;
        EXPECT_TRUE(platform::WritePng(static_cast<HBITMAP>(bitmap.m_hObject), qvtest::BesideThisProgram(name),
                                       platform::PngAlpha::Opaque, error))
            << error;
    }

    CDC dc;
    CBitmap bitmap;
    void* bits = nullptr;
    HBITMAP previous = nullptr;
};

class PaletteWindow : public PaletteScene {
protected:
    void SetUp() override { ASSERT_TRUE(palette->Create(&parent)); }
};

TEST_F(PaletteWindow, CreateMakesANamedVisibleChildOverTheParentsClientArea)
{
    std::wstring text;
    palette->GetWindowText(text);
    EXPECT_EQ(text, L"ThumbnailPaletteWnd");
    EXPECT_EQ(palette->GetControlName(), L"ThumbnailsPalette");
    EXPECT_EQ(::GetParent(palette->m_hWnd), parent.m_hWnd);
    EXPECT_EQ(palette->GetDlgCtrlID(), -1);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    EXPECT_EQ(palette->GetStyle() & style, style);
    CRect client;
    palette->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, kParentWidth, kParentHeight));
    wchar_t className[256] = {};
    ASSERT_GT(GetClassNameW(palette->m_hWnd, className, 256), 0);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    ASSERT_TRUE(GetClassInfoExW(nullptr, className, &windowClass));
    EXPECT_NE(windowClass.style & CS_DBLCLKS, 0u) << "double clicks";
    EXPECT_EQ(windowClass.hCursor, LoadCursorW(nullptr, IDC_ARROW));

    ASSERT_NE(palette->m_tooltipCtrl, nullptr);
    EXPECT_NE(palette->m_tooltipCtrl->GetStyle() & TTS_BALLOON, 0u);
    EXPECT_NE(palette->m_tooltipCtrl->GetExStyle() & WS_EX_TOPMOST, 0u);
    EXPECT_EQ(palette->m_tooltipCtrl->GetMaxTipWidth(), 3000);

    struct Bar {
        const char* name;
        CScrollBarEx& bar;
        DWORD direction;
    };
    const Bar bars[] = {{"vertical", palette->m_vScrollBar, SBS_VERT}, {"horizontal", palette->m_hScrollBar, SBS_HORZ}};
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.name);
        ASSERT_TRUE(::IsWindow(b.bar.m_hWnd));
        EXPECT_EQ(::GetParent(b.bar.m_hWnd), palette->m_hWnd);
        EXPECT_EQ(b.bar.GetDlgCtrlID(), 99);
        EXPECT_EQ(b.bar.GetStyle() & SBS_VERT, b.direction);
    }
}

TEST_F(PaletteWindow, WithoutBlocksBothBarsHideNoChildIsOfferedAndTheBackgroundIsFace)
{
    EXPECT_FALSE(palette->m_vScrollBar.IsWindowVisible());
    EXPECT_FALSE(palette->m_hScrollBar.IsWindowVisible());
    EXPECT_EQ(palette->GetAccessibleChildCount(), 0);
    EXPECT_EQ(palette->GetAccessibleChild(0), nullptr);
    EXPECT_EQ(palette->GetContentRect(), CRect(0, 0, kParentWidth, kParentHeight)) << "no bar to leave room for";

    // Over a picture of another colour, the whole client area comes out face-coloured.
    ClientPicture picture;
    const CRect client(0, 0, kParentWidth, kParentHeight);
    palette->PaintBackground(picture.dc, client, nullptr);
    const std::uint32_t face = Rgb(GetGlobalData().clrBarFace);
    for (const POINT probe : {POINT{0, 0}, POINT{5, 200}, POINT{150, 10}, POINT{299, 399}, POINT{280, 390}}) {
        SCOPED_TRACE(testing::Message() << probe.x << ", " << probe.y);
        EXPECT_EQ(picture.At(probe.x, probe.y), face);
    }
}

// Where blocks are, the band continuing their tab strips runs along the palette's leading edge:
// an Office 2003 look's light-to-dark pane gradient (plain face without that look), closed by a
// line of half shadow and half face; the face colour beyond it. On the host the face is
// (240, 240, 240), the window white and the shadow (160, 160, 160): the look's pane colours are
// 40 % window with face, 246, and the face, 240; mixed with the face at 30 % and 50 % the band
// runs from 241 to 240. The toolbar pair (250 and 228) would give 243 and 234.
TEST_F(PaletteWindow, TheBandBesideTheBlocksRunsAlongTheLeadingEdge)
{
    const COLORREF faceColour = GetGlobalData().clrBarFace;
    const std::uint32_t face = Rgb(faceColour);
    const std::uint32_t line = Rgb(MixColours(GetGlobalData().clrBarShadow, faceColour, 50));
    const CRect client(0, 0, kParentWidth, kParentHeight);

    CMFCVisualManager::SetDefaultManager(&CMFCVisualManagerOffice2003::kRuntimeClass);
    auto* office = dynamic_cast<CMFCVisualManagerOffice2003*>(CMFCVisualManager::GetInstance());
    ASSERT_NE(office, nullptr);
    ASSERT_EQ(face, 0xF0F0F0u) << "the host's face, which the expected band colours assume";
    const std::uint32_t light = 0xF1F1F1;
    const std::uint32_t dark = 0xF0F0F0;
    CThmbStudyInfo* block = AddBlock(study, 0, 200);
    ASSERT_TRUE(::IsWindow(block->m_tabs.m_hWnd));
    // The band is as thick as the block's tab strip; with the annotations filter on, which shows
    // no strip, the interface text height and 5.
    struct Case {
        const char* what;
        bool vertical;
        bool filter;
        int band;
    };
    const int textBand = GetGlobalData().GetTextHeight() + 5;
    const Case cases[] = {
        {"stacked", true, false, 23},
        {"side by side", false, false, 23},
        {"stacked, filtered", true, true, textBand},
        {"side by side, filtered", false, true, textBand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool vertical = c.vertical;
        const int band = c.band;
        palette->SetVertical(vertical);
        block->m_annotationsFilter = c.filter;
        block->m_tabs.MoveWindow(vertical ? CRect(0, 0, 23, 200) : CRect(0, 0, 200, 23), FALSE);
        ClientPicture picture;
        palette->PaintBackground(picture.dc, client, block);
        if (!c.filter)
            picture.Save(vertical ? "palette-band-stacked.png" : "palette-band-side-by-side.png");
        // (along, across): along the arrangement axis, across it from the leading edge.
        const auto at = [&](int along, int across) {
            return vertical ? picture.At(across, along) : picture.At(along, across);
        };
        for (const int along : {0, 150, 299}) {
            SCOPED_TRACE(along);
            EXPECT_EQ(at(along, 0), light) << "the gradient starts light at the edge";
            EXPECT_EQ(at(along, band - 2), dark) << "and ends dark at the line";
            EXPECT_EQ(at(along, band - 1), line);
            EXPECT_EQ(at(along, band), face);
            EXPECT_EQ(at(along, band + 60), face);
        }
    }
    CMFCVisualManager::SetDefaultManager(nullptr);
    palette->SetVertical(true);
    block->m_annotationsFilter = false;
    block->m_tabs.MoveWindow(CRect(0, 0, 23, 200), FALSE);
    ClientPicture plain;
    palette->PaintBackground(plain.dc, client, block);
    EXPECT_EQ(plain.At(0, 100), face) << "without the look the band is plain face";
    EXPECT_EQ(plain.At(22, 100), line);
}

TEST_F(PaletteWindow, TheSameArrangementChangesNothingAndSideBySideTurnsTheHeaderFont)
{
    ASSERT_TRUE(palette->m_vertical) << "a new palette stacks its blocks";
    ASSERT_NE(palette->m_headerFont, nullptr);
    const CFont* font = palette->m_headerFont.get();
    const HGDIOBJ handle = font->m_hObject;
    LOGFONTW description{};
    palette->m_headerFont->GetLogFont(&description);
    EXPECT_EQ(description.lfEscapement, 0);

    palette->SetVertical(true);
    EXPECT_EQ(palette->m_headerFont.get(), font);
    EXPECT_EQ(palette->m_headerFont->m_hObject, handle) << "the font was not made again";

    palette->SetVertical(false);
    EXPECT_FALSE(palette->m_vertical);
    ASSERT_NE(palette->m_headerFont, nullptr);
    palette->m_headerFont->GetLogFont(&description);
    EXPECT_EQ(description.lfEscapement, 900);
    EXPECT_EQ(description.lfOrientation, 2700);
    const HGDIOBJ turned = palette->m_headerFont->m_hObject;
    palette->SetVertical(false);
    EXPECT_EQ(palette->m_headerFont->m_hObject, turned);
}

TEST_F(PaletteWindow, OnlyTheBarOfTheArrangementShowsOnceThereIsABlock)
{
    AddBlock(study, 0, 100);
    palette->SetVertical(false);
    EXPECT_TRUE(palette->m_hScrollBar.IsWindowVisible());
    EXPECT_FALSE(palette->m_vScrollBar.IsWindowVisible());
    EXPECT_EQ(palette->GetContentRect(), CRect(0, 0, kParentWidth, kParentHeight - GetSystemMetrics(SM_CYHSCROLL)));
    EXPECT_EQ(palette->GetScrollOffset(), CPoint(0, 0));
    palette->m_scrollPos = 30;
    EXPECT_EQ(palette->GetScrollOffset(), CPoint(-30, 0));

    palette->SetVertical(true);
    EXPECT_TRUE(palette->m_vScrollBar.IsWindowVisible());
    EXPECT_FALSE(palette->m_hScrollBar.IsWindowVisible());
    EXPECT_EQ(palette->GetContentRect(), CRect(0, 0, kParentWidth - GetSystemMetrics(SM_CXVSCROLL), kParentHeight));
    EXPECT_EQ(palette->GetScrollOffset(), CPoint(0, -30));
}

TEST_F(PaletteWindow, ContentShorterThanTheClientAreaScrollsToTheStart)
{
    AddBlock(study, 0, 150);
    AddBlock(OtherStudy("2"), 150, 150);
    palette->m_scrollPos = 120;
    palette->UpdateScrollRange();
    EXPECT_EQ(palette->m_scrollPos, 0);
    const SCROLLINFO info = ScrollInfoOf(palette->m_vScrollBar);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 300 - 2);
    // The client's 399 pixels of page, cut by the bar to its 299 of range.
    EXPECT_EQ(info.nPage, 299u);
    EXPECT_EQ(info.nPos, 0);
}

TEST_F(PaletteWindow, TheAnchorBlockKeepsItsPlaceWhenBlocksComeAboveIt)
{
    const itemstest::StudyPtr anchor = OtherStudy("2");
    AddBlock(study, 0, 500);
    CThmbStudyInfo* anchorBlock = AddBlock(anchor, 500, 500);
    // The view starts 20 pixels inside the anchor block.
    palette->m_anchorStudy = anchor;
    palette->m_anchorOffset = 20;
    palette->UpdateScrollRange();
    EXPECT_EQ(palette->m_scrollPos, 520);
    EXPECT_EQ(ScrollInfoOf(palette->m_vScrollBar).nPos, 520);

    // A new block above moves the anchor block down by its length; the view follows it.
    CThmbStudyInfo* above = AddBlock(OtherStudy("3"), 0, 500);
    palette->m_blocks = {above, palette->m_blocks[0], anchorBlock};
    palette->m_blocks[1]->m_origin.y = 500;
    anchorBlock->m_origin.y = 1000;
    palette->UpdateScrollRange();
    EXPECT_EQ(palette->m_scrollPos, 1020);
    const SCROLLINFO info = ScrollInfoOf(palette->m_vScrollBar);
    EXPECT_EQ(info.nMax, 1500 - 2);
    EXPECT_EQ(info.nPos, 1020);

    // Near the end the position stops where the last page begins.
    palette->m_anchorOffset = 480;
    palette->UpdateScrollRange();
    // The last position is (c - 2) - w + 1 for content c and client extent w.
    EXPECT_EQ(palette->m_scrollPos, 1099);
    EXPECT_EQ(ScrollInfoOf(palette->m_vScrollBar).nPos, 1099);
}

TEST_F(PaletteWindow, TheAccessibleChildrenAreTheActiveBarThenTheBlocks)
{
    CThmbStudyInfo* first = AddBlock(study, 0, 100);
    CThmbStudyInfo* second = AddBlock(OtherStudy("2"), 100, 100);
    EXPECT_EQ(palette->GetAccessibleChildCount(), 3);
    EXPECT_EQ(palette->GetAccessibleChild(0), &palette->m_vScrollBar.m_accessible);
    EXPECT_EQ(palette->GetAccessibleChild(1), static_cast<CAccessibleChild*>(static_cast<CAccessibleChildWnd*>(first)));
    EXPECT_EQ(palette->GetAccessibleChild(2),
              static_cast<CAccessibleChild*>(static_cast<CAccessibleChildWnd*>(second)));
    EXPECT_EQ(palette->GetAccessibleChild(3), nullptr);
    EXPECT_EQ(palette->GetAccessibleChild(-1), nullptr);
    palette->SetVertical(false);
    EXPECT_EQ(palette->GetAccessibleChild(0), &palette->m_hScrollBar.m_accessible);
}

TEST_F(PaletteWindow, WithoutBlocksTheTabStripSizeIsTheTextHeightAndFive)
{
    const int side = GetGlobalData().GetTextHeight() + 5;
    const SIZE size = palette->GetTabStripSize();
    EXPECT_EQ(size.cx, side);
    EXPECT_EQ(size.cy, side);
}

TEST_F(PaletteWindow, TheTextHeightIsThatOfAnMInTheInterfaceFont)
{
    CClientDC dc(palette.get());
    const HFONT previous = dc.SelectObject(&GetGlobalData().fontRegular);
    const int expected = dc.GetTextExtent(L"M", 1).cy;
    dc.SelectObject(previous);
    EXPECT_GT(expected, 0);
    EXPECT_EQ(palette->GetTextHeight(&dc), expected);
    EXPECT_EQ(palette->GetTextHeight(), expected);
}

TEST(PaletteWithoutWindow, TheTextHeightFallsBackTo12)
{
    const CThumbnailPaletteWnd palette;
    EXPECT_EQ(palette.GetTextHeight(), 12);
}

// The three study-order settings, stored for one case and gone after it.
class StudyOrderSettings {
public:
    StudyOrderSettings(bool group, bool byDate, bool reverse)
    {
        Put(L"ThumbnailsStudiesGroupByPatientID", group);
        Put(L"ThumbnailsStudiesSortingByDate", byDate);
        Put(L"ThumbnailsStudiesReverseSorting", reverse);
        Settings::ResetCache();
    }
    ~StudyOrderSettings()
    {
        for (const wchar_t* name : {L"ThumbnailsStudiesGroupByPatientID", L"ThumbnailsStudiesSortingByDate",
                                    L"ThumbnailsStudiesReverseSorting"})
            Profile::DeleteValue(L"Settings", name);
        Settings::ResetCache();
    }
    StudyOrderSettings(const StudyOrderSettings&) = delete;
    StudyOrderSettings& operator=(const StudyOrderSettings&) = delete;

private:
    static void Put(const wchar_t* name, bool on) { EXPECT_TRUE(Profile::WriteInt(L"Settings", name, on ? 1 : 0)); }
};

TEST_F(PaletteWindow, TheStateReportsEachStudyOrderSettingOnItsOwn)
{
    struct Case {
        const char* what;
        bool group;
        bool byDate;
        bool reverse;
    };
    const Case cases[] = {
        {"grouped only", true, false, false},  {"by date only", false, true, false},
        {"reversed only", false, false, true}, {"grouped and reversed", true, false, true},
        {"none", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StudyOrderSettings settings(c.group, c.byDate, c.reverse);
        Json::Value state(Json::objectValue);
        EXPECT_TRUE(palette->WriteState(state));
        EXPECT_EQ(state["vertical"], Json::Value(true));
        const Json::Value& order = state["studySortMode"];
        EXPECT_EQ(order["groupByPatientID"], Json::Value(c.group));
        EXPECT_EQ(order["sortByStudyDate"], Json::Value(c.byDate));
        EXPECT_EQ(order["reverse"], Json::Value(c.reverse));
        EXPECT_EQ(order.size(), 3u);
    }
    palette->SetVertical(false);
    Json::Value state(Json::objectValue);
    EXPECT_TRUE(palette->WriteState(state));
    EXPECT_EQ(state["vertical"], Json::Value(false));
}

// The images are the 46 buttons of toolbar 402, cut from its 16-pixel strip, or from the
// 32-pixel strip 403 at the double scale. The key-object command is the 21st button: its key's
// ring has an opaque pixel of (31, 61, 115) at (2, 7) of the small glyph and at (7, 10) of the
// large one, and the glyph's corner is clear.
TEST(PaletteImages, TheImagesAreTheToolbarsButtonsAt16PixelsTimesTheInterfaceScale)
{
    struct Case {
        double scale;
        int side;
        POINT ink;
    };
    constexpr int kButtons = 47;
    constexpr int kKeyObjectImage = 20;
    for (const Case c : {Case{1.0, 16, POINT{2, 7}}, Case{2.0, 32, POINT{7, 10}}}) {
        SCOPED_TRACE(c.scale);
        const uitest::InterfaceScale scale(c.scale);
        CThumbnailPaletteWnd palette;
        CImageList& images = palette.GetImageList();
        ASSERT_NE(images.GetSafeHandle(), nullptr);
        int cx = 0;
        int cy = 0;
        ASSERT_TRUE(ImageList_GetIconSize(images.GetSafeHandle(), &cx, &cy));
        EXPECT_EQ(cx, c.side);
        EXPECT_EQ(cy, c.side);
        EXPECT_EQ(ImageList_GetImageCount(images.GetSafeHandle()), kButtons);
        EXPECT_EQ(&palette.GetImageList(), &images) << "made once";

        ClientPicture picture;
        const CRect cell(0, 0, c.side, c.side);
        picture.dc.FillSolidRect(&cell, RGB(255, 255, 255));
        ASSERT_TRUE(ImageList_Draw(images.GetSafeHandle(), kKeyObjectImage, picture.dc.GetSafeHdc(), 0, 0, ILD_NORMAL));
        EXPECT_EQ(picture.At(c.ink.x, c.ink.y), 0x1F3D73u) << "the key's ring";
        EXPECT_EQ(picture.At(0, 0), 0xFFFFFFu) << "the clear corner";
    }
}

// At a scale between, the 16-pixel images are scaled to the cell: the key-object image's ring,
// whose ink starts at column 2 and row 5 of its 16 pixels, starts at column 3 and row 7 or 8 of
// its 24-pixel cell, give or take the smoothing's pixel, and the corner stays clear. A cell cut
// from the 16-pixel strip would hold the half of one image and the start of the next.
TEST(PaletteImages, AtAScaleBetweenTheImagesAreScaledToTheirCells)
{
    const uitest::InterfaceScale scale(1.5);
    CThumbnailPaletteWnd palette;
    CImageList& images = palette.GetImageList();
    ASSERT_NE(images.GetSafeHandle(), nullptr);
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(images.GetSafeHandle(), &cx, &cy));
    EXPECT_EQ(cx, 24);
    EXPECT_EQ(cy, 24);
    EXPECT_EQ(ImageList_GetImageCount(images.GetSafeHandle()), 47);

    ClientPicture picture;
    const CRect cell(0, 0, 24, 24);
    picture.dc.FillSolidRect(&cell, RGB(255, 255, 255));
    ASSERT_TRUE(ImageList_Draw(images.GetSafeHandle(), 20, picture.dc.GetSafeHdc(), 0, 0, ILD_NORMAL));
    picture.Save("palette-images-scale-1.5.png");
    // The ring's blue, smoothed: a pixel at least half way from white to (31, 61, 115).
    RECT ring{24, 24, 0, 0};
    int count = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (const std::uint32_t pixel = picture.At(x, y); (pixel & 0xFF) < 0xC0 && ((pixel >> 16) & 0xFF) < 0x90) {
                ++count;
                ring = RECT{std::min<LONG>(ring.left, x), std::min<LONG>(ring.top, y),
                            std::max<LONG>(ring.right, x + 1), std::max<LONG>(ring.bottom, y + 1)};
            }
    ASSERT_GT(count, 0);
    EXPECT_GE(ring.left, 2);
    EXPECT_LE(ring.left, 4);
    EXPECT_GE(ring.top, 6);
    EXPECT_LE(ring.top, 8);
    EXPECT_EQ(picture.At(0, 0), 0xFFFFFFu) << "the clear corner";
}
}
}
