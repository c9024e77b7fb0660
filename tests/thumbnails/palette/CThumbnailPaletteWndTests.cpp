// The palette window on the headless host: what Create makes, the arrangement and its header
// font, the scroll range with and without an anchor block, the state it reports, its accessible
// children, its toolbar images and the background where no block lies.
#include "tests/thumbnails/palette/PaletteScene.h"
#include "tests/ui/controls/InterfaceScale.h"

#include "platform/controls/ImageListFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/WindowClass.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include <json/value.h>

namespace palettetest {
namespace {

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
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    void* bits = nullptr;
    CBitmap picture;
    BITMAPINFO top{};
    top.bmiHeader.biSize = sizeof top.bmiHeader;
    top.bmiHeader.biWidth = kParentWidth;
    top.bmiHeader.biHeight = -kParentHeight;
    top.bmiHeader.biPlanes = 1;
    top.bmiHeader.biBitCount = 32;
    top.bmiHeader.biCompression = BI_RGB;
    ASSERT_TRUE(picture.Attach(CreateDIBSection(memory.GetSafeHdc(), &top, DIB_RGB_COLORS, &bits, nullptr, 0)));
    const HBITMAP previous = memory.SelectObject(&picture);
    const CRect client(0, 0, kParentWidth, kParentHeight);
    memory.FillSolidRect(&client, RGB(255, 0, 255));
    palette->PaintBackground(memory, client, nullptr);
    const COLORREF face = GetGlobalData().clrBarFace;
    for (const POINT probe : {POINT{0, 0}, POINT{5, 200}, POINT{150, 10}, POINT{299, 399}, POINT{280, 390}}) {
        SCOPED_TRACE(testing::Message() << probe.x << ", " << probe.y);
        const std::uint32_t pixel = static_cast<const std::uint32_t*>(bits)[probe.y * kParentWidth + probe.x];
        EXPECT_EQ(pixel & 0xFFFFFF, (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face));
    }
    memory.SelectObject(previous);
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

SCROLLINFO ScrollInfoOf(const CScrollBarEx& bar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(bar.GetScrollInfo(&info, SIF_ALL));
    return info;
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
    EXPECT_EQ(palette->m_scrollPos, (1500 - 2) - (kParentHeight - 1) + 1);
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

TEST(PaletteImages, TheImagesAre16PixelsSquareTimesTheInterfaceScale)
{
    struct Case {
        double scale;
        int side;
    };
    for (const Case c : {Case{1.0, 16}, Case{2.0, 32}}) {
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
        EXPECT_EQ(&palette.GetImageList(), &images) << "made once";
    }
}

}
}
