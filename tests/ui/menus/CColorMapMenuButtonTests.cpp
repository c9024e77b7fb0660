// The colour-map menu item: made by a real popup from its text with the maps, forms and width
// the text names, and with no room at all when the text names no map of an open menu; its size
// from its label in the interface font at scales 1 and 2; its frame, its bar (with a fusion
// partner) and its label drawn into a memory surface and into the popup.
#include "ui/menus/CColorMapMenuButton.h"

#include "imagedata/ColorMaps.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "tests/ui/menus/MenuTestFrame.h"
#include "ui/menus/ColorMapMenuItemText.h"
#include "ui/menus/MenuButtonClassRegistry.h"
#include "ui/menus/MenuPayloadTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace colormapmenubuttontest {
namespace {

using ColorMaps::ColorMap;
using ColorMaps::GetColorMap;
using menus::BuildColorMapMenuItemText;

constexpr UINT kFirstCommand = 38801;

// An item copied from a plain menu button with `text`, as a popup copies it.
std::unique_ptr<CColorMapMenuButton> CopiedItem(const std::wstring& text, UINT command = kFirstCommand)
{
    CMFCToolBarMenuButton source(command, nullptr, -1, text.c_str());
    auto item = std::make_unique<CColorMapMenuButton>();
    item->CopyFrom(source);
    return item;
}

// What `text` measures in the interface's regular font.
CSize RegularExtent(CDC& dc, const std::wstring& text)
{
    const HGDIOBJ previous = dc.SelectObject(GetGlobalData().fontRegular.GetSafeHandle());
    const CSize extent = dc.GetTextExtent(text);
    dc.SelectObject(previous);
    return extent;
}

class ColorMapMenuItems : public menutest::MenuFrameTest<> {
protected:
    void SetUp() override
    {
        menutest::MenuFrameTest<>::SetUp();
        menus::RegisterColorMapMenuButton();
    }
    CColorMapMenuButton* ItemAt(CMFCPopupMenu* popup, int index)
    {
        return dynamic_cast<CColorMapMenuButton*>(popup->GetMenuBar()->GetButton(index));
    }
    // A pixel of the popup's back buffer at a client point of its bar.
    COLORREF BarPixel(CMFCPopupMenu* popup, POINT point)
    {
        CPoint screen = point;
        popup->GetMenuBar()->ClientToScreen(&screen);
        CRect window;
        popup->GetWindowRect(&window);
        return mfctest::BackBufferPixel(popup->GetSafeHwnd(), POINT{screen.x - window.left, screen.y - window.top});
    }
};

TEST_F(ColorMapMenuItems, APopupMakesItemsWithTheMapsFormsAndWidthOfTheirText)
{
    // A text whose menu has come and gone: its chain dropped the entries it read.
    const std::wstring closed = BuildColorMapMenuItemText(L"Closed", GetColorMap(2), {}, 167);
    menu.AppendMenu(MF_STRING, kFirstCommand, closed.c_str());
    ASSERT_NE(Show(), nullptr);
    Keys({VK_ESCAPE});
    ASSERT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    menu.DestroyMenu();
    menu.CreatePopupMenu();

    int other = 0;
    const auto pointer = menus::MenuPayloadTable::AddPointer(menus::MenuPayloadKind::PointerChoice, &other);
    struct Case {
        const char* name;
        std::wstring text;
        ColorMap map;
        ColorMap partner;
        int width;
    };
    const std::wstring marker{menus::kColorMapMenuMarker};
    const Case cases[] = {
        {"a named map", BuildColorMapMenuItemText(L"Hot iron", GetColorMap(2), {}, 167), GetColorMap(2), {}, 167},
        {"an inverted map",
         BuildColorMapMenuItemText(L"PET (inv.)", GetColorMap(15), {}, 200),
         GetColorMap(15),
         {},
         200},
        {"a fusion pair, partner inverted",
         BuildColorMapMenuItemText(L"", GetColorMap(66), GetColorMap(68).Flipped(), 334), GetColorMap(66),
         GetColorMap(68).Flipped(), 334},
        {"no map", BuildColorMapMenuItemText(L"None", {}, {}, 167), {}, {}, 167},
        {"a closed menu's number", closed, {}, {}, 167},
        {"a number of another kind", L"Other" + marker + L"#" + std::to_wstring(pointer) + L":0:0:0:167", {}, {}, 167},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        menu.AppendMenu(MF_STRING, kFirstCommand + static_cast<UINT>(i), cases[i].text.c_str());
    CMFCPopupMenu* popup = Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetMenuBar()->m_bDisableSideBarInXPMode);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        CColorMapMenuButton* item = ItemAt(popup, static_cast<int>(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_strText.find(marker), std::wstring::npos) << "the text is the label alone";
        EXPECT_TRUE(item->colorMap == c.map);
        EXPECT_TRUE(item->partnerColorMap == c.partner);
        EXPECT_EQ(item->itemWidth, c.width);
        const CRect rect = item->Rect();
        if (c.map) {
            EXPECT_GE(rect.Width(), c.width - 6);
            EXPECT_GT(rect.Height(), 0);
        } else {
            EXPECT_EQ(rect.Height(), 0) << "an item without a map takes no room";
        }
    }
    SaveScreenWhenAsked("menus-colormap-popup.png");

    // The fusion item's frame sits 8 and 2 pixels inside its rectangle, its bar inside that.
    // The bar is wider than 256 columns, so its last column is grey 255: fusion 1A's entry 255
    // (red 255, green 127) plus fusion 1B inverted's entry 0, which is 1B's entry 255 (green 127,
    // blue 255).
    const CRect fusion = ItemAt(popup, 2)->Rect();
    const int middle = (fusion.top + fusion.bottom) / 2;
    EXPECT_EQ(BarPixel(popup, {fusion.left + 8, middle}), mfctest::kBlack) << "the frame's left side";
    EXPECT_EQ(BarPixel(popup, {fusion.right - 9, middle}), mfctest::kBlack) << "the frame's right side";
    EXPECT_EQ(BarPixel(popup, {(fusion.left + fusion.right) / 2, fusion.top + 2}), mfctest::kBlack) << "its top";
    EXPECT_EQ(BarPixel(popup, {(fusion.left + fusion.right) / 2, fusion.bottom - 3}), mfctest::kBlack) << "its bottom";
    EXPECT_EQ(BarPixel(popup, {fusion.right - 10, fusion.top + 4}), RGB(255, 254, 255));

    Keys({VK_ESCAPE});
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(menus::MenuPayloadTable::Count(), 0u);
}

TEST_F(ColorMapMenuItems, TheMarkerNamesTheItemClassWhichIsMadeByName)
{
    const std::wstring text = BuildColorMapMenuItemText(L"Hot iron", GetColorMap(2), {}, 167);
    EXPECT_EQ(FindMenuButtonClass(text), &CColorMapMenuButton::kRuntimeClass);
    EXPECT_EQ(CRuntimeClass::FromName("CColorMapMenuButton"), &CColorMapMenuButton::kRuntimeClass);
    const auto made = CreateObjectAs<CQuenryCustomMenuButton>(&CColorMapMenuButton::kRuntimeClass);
    ASSERT_NE(made, nullptr);
    auto* item = dynamic_cast<CColorMapMenuButton*>(made.get());
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->colorMap);
    EXPECT_EQ(item->itemWidth, 167);

    // A copy of an item already made (whose text is now its label) keeps the item's values.
    auto original = CopiedItem(BuildColorMapMenuItemText(L"Pair", GetColorMap(70), GetColorMap(72), 250));
    CColorMapMenuButton copy;
    copy.CopyFrom(*original);
    EXPECT_EQ(copy.m_strText, L"Pair");
    EXPECT_TRUE(copy.colorMap == GetColorMap(70));
    EXPECT_TRUE(copy.partnerColorMap == GetColorMap(72));
    EXPECT_EQ(copy.itemWidth, 250);
}

using ColorMapMenuItemSizes = menutest::MenuFrameTest<>;

TEST_F(ColorMapMenuItemSizes, AnItemIsAsWideAsItsWidthOrItsLabelAndAsHighAsALineOrSixteenScaledPixels)
{
    const std::wstring longLabel = L"Hot iron (inv.) with a name long enough to pass the width";
    // The regular font's line (14 pixels at scale 1, 28 at 2) is lower than 16 scaled pixels, so
    // every item is 16 scaled pixels and 6 high.
    struct Case {
        const char* name;
        double scale;
        std::wstring label;
        int width;
        int height;
    };
    const Case cases[] = {
        {"short label, scale 1", 1.0, L"PET", 167, 22},
        {"long label, scale 1", 1.0, longLabel, 167, 22},
        {"empty label, scale 1", 1.0, L"", 167, 22},
        {"short label, scale 2", 2.0, L"PET", 334, 38},
        {"long label, scale 2", 2.0, longLabel, 334, 38},
        {"narrow width, short label", 1.0, L"PET", 10, 22},
        {"the lowest width a text can name", 1.0, L"PET", std::numeric_limits<int>::min(), 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uitest::InterfaceScale scale{c.scale};
        auto item = CopiedItem(BuildColorMapMenuItemText(c.label, GetColorMap(2), {}, c.width));
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        const CSize text = RegularExtent(dc, c.label.empty() ? std::wstring(L"W") : c.label);
        // Whatever the bar selected, the item measures in the font it draws its label in.
        const platform::GdiHandle<HFONT> large(
            CreateFontW(-40, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Liberation Serif"));
        const HGDIOBJ previous = dc.SelectObject(large.Get());
        const CSize size = item->OnCalculateSize(&dc, CSize{20, 20}, TRUE);
        dc.SelectObject(previous);
        EXPECT_LT(text.cy, 16 * c.scale);
        EXPECT_EQ(size.cy, c.height);
        EXPECT_EQ(size.cx, std::max<long long>(c.width - 6LL, text.cx + 18LL));
        if (c.label == longLabel) {
            EXPECT_GT(size.cx, c.width - 6) << "the label needs more than the width";
        }
    }
}

TEST_F(ColorMapMenuItemSizes, ASubMenuEntryMeasuresAsAMenuItemAndOneWithoutMapAsNothing)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const CSize defaultSize{20, 20};
    const std::wstring text = BuildColorMapMenuItemText(L"Hot iron", GetColorMap(2), {}, 167);
    auto entry = CopiedItem(text, static_cast<UINT>(-1));
    CQuenryToolBarMenuButton reference;
    {
        CMFCToolBarMenuButton source(static_cast<UINT>(-1), nullptr, -1, L"Hot iron");
        reference.CopyFrom(source);
    }
    EXPECT_EQ(entry->OnCalculateSize(&dc, defaultSize, TRUE), reference.OnCalculateSize(&dc, defaultSize, TRUE));
    EXPECT_EQ(CopiedItem(BuildColorMapMenuItemText(L"Hot iron", {}, {}, 167))->OnCalculateSize(&dc, defaultSize, TRUE),
              CSize(0, 0));
}

// --- Drawing -----------------------------------------------------------------------------------------

// An item 274 wide: its bar inside the frame is 256 columns, one grey each.
constexpr CRect kItem{0, 0, 274, 24};
constexpr int kBarLeft = 9;
constexpr int kRow = 12;

using ColorMapMenuItemDrawing = menutest::MenuFrameTest<>;

TEST_F(ColorMapMenuItemDrawing, TheBarSitsInABlackFrameEightAndTwoPixelsInside)
{
    struct Probe {
        int x;
        int y;
        COLORREF colour;
    };
    struct Case {
        const char* name;
        ColorMap map;
        ColorMap partner;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"grey",
         GetColorMap(0),
         {},
         {{kBarLeft, kRow, RGB(0, 0, 0)},
          {kBarLeft + 1, kRow, RGB(1, 1, 1)},
          {kBarLeft + 128, kRow, RGB(128, 128, 128)},
          {kBarLeft + 255, kRow, RGB(255, 255, 255)},
          {kBarLeft + 100, 3, RGB(100, 100, 100)},
          {kBarLeft + 100, 20, RGB(100, 100, 100)}}},
        {"hot iron",
         GetColorMap(2),
         {},
         {{kBarLeft + 128, kRow, RGB(255, 0, 0)}, {kBarLeft + 129, kRow, RGB(255, 2, 0)}}},
        // 1A (red k, green k / 2) plus 1B at 255 - k (green (255 - k) / 2, blue 255 - k).
        {"fusion 1A with 1B",
         GetColorMap(66),
         GetColorMap(68),
         {{kBarLeft, kRow, RGB(0, 127, 255)},
          {kBarLeft + 128, kRow, RGB(128, 64 + 63, 127)},
          {kBarLeft + 255, kRow, RGB(255, 127, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = CopiedItem(BuildColorMapMenuItemText(L"", c.map, c.partner, 167));
        mfctest::SurfaceDC drawn(280, 30);
        item->OnDraw(&drawn.dc, kItem, nullptr);
        std::vector<mfctest::Probe> probes = {
            // The frame.
            {8, kRow, mfctest::kBlack},
            {265, kRow, mfctest::kBlack},
            {100, 2, mfctest::kBlack},
            {100, 21, mfctest::kBlack},
            // Nothing outside it.
            {7, kRow, mfctest::kWhite},
            {266, kRow, mfctest::kWhite},
            {100, 1, mfctest::kWhite},
            {100, 22, mfctest::kWhite},
        };
        for (const Probe& probe : c.probes)
            probes.push_back({probe.x, probe.y, probe.colour});
        drawn.ExpectProbes(probes);
    }
}

TEST_F(ColorMapMenuItemDrawing, TheLabelIsWhiteOnABlackShadowInTheMiddleAndTheHighlightSurroundsTheFrame)
{
    auto item = CopiedItem(BuildColorMapMenuItemText(L"Hot iron", GetColorMap(66), GetColorMap(68), 167));
    mfctest::SurfaceDC drawn(280, 30);
    item->OnDraw(&drawn.dc, kItem, nullptr, TRUE, FALSE, TRUE);
    mfctest::SaveWhenAsked(drawn, "menus-colormap-item-highlighted.png");

    // Inside the bar the pair's columns are (k, 127, 255 - k): no channel of the label's white
    // ink falls below 200 there, and its black shadow has none above 100 (the text is smoothed).
    RECT white{280, 30, 0, 0};
    int shadow = 0;
    for (int y = 3; y < 21; ++y)
        for (int x = kBarLeft; x < kBarLeft + 256; ++x) {
            const COLORREF pixel = drawn.surface.At(x, y);
            const int low = std::min({GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)});
            const int high = std::max({GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)});
            shadow += high < 100 ? 1 : 0;
            if (low >= 200) {
                white.left = std::min<LONG>(white.left, x);
                white.right = std::max<LONG>(white.right, x + 1);
                white.top = std::min<LONG>(white.top, y);
                white.bottom = std::max<LONG>(white.bottom, y + 1);
            }
        }
    ASSERT_LT(white.left, white.right) << "the label shows";
    EXPECT_GT(shadow, 0);
    CDC measure;
    ASSERT_TRUE(measure.CreateCompatibleDC(nullptr));
    const CSize text = RegularExtent(measure, L"Hot iron");
    // Centred in the bar (x 9 ... 264, y 3 ... 20) within the ink's slack in its cell.
    const double centreX = (white.left + white.right) / 2.0;
    const double centreY = (white.top + white.bottom) / 2.0;
    EXPECT_NEAR(centreX, kBarLeft + 128, 3);
    EXPECT_NEAR(centreY, 12, text.cy / 4.0 + 1);
    EXPECT_LE(white.right - white.left, text.cx);

    // Around the frame the visual manager's highlight, as it fills the item.
    mfctest::SurfaceDC highlight(280, 30);
    COLORREF textColour = 0;
    CMFCVisualManager::GetInstance()->OnHighlightMenuItem(&highlight.dc, item.get(), kItem, textColour);
    for (const POINT point : {POINT{3, kRow}, POINT{270, kRow}, POINT{100, 0}, POINT{100, 23}}) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        EXPECT_EQ(drawn.surface.At(point.x, point.y), highlight.surface.At(point.x, point.y));
    }
    EXPECT_NE(highlight.surface.At(3, kRow), mfctest::kWhite) << "the highlight shows";
}

TEST_F(ColorMapMenuItemDrawing, AnItemWithoutMapDrawsNothingAndASubMenuEntryDrawsAsAMenuItem)
{
    auto none = CopiedItem(BuildColorMapMenuItemText(L"None", {}, {}, 167));
    mfctest::SurfaceDC blank(280, 30);
    none->OnDraw(&blank.dc, kItem, nullptr, TRUE, FALSE, TRUE);
    EXPECT_EQ(blank.surface.Count(mfctest::kWhite, RECT{0, 0, 280, 30}), 280 * 30);

    const std::wstring text = BuildColorMapMenuItemText(L"Maps", GetColorMap(2), {}, 167);
    auto entry = CopiedItem(text, static_cast<UINT>(-1));
    CQuenryToolBarMenuButton reference;
    {
        CMFCToolBarMenuButton source(static_cast<UINT>(-1), nullptr, -1, entry->m_strText.c_str());
        reference.CopyFrom(source);
    }
    mfctest::SurfaceDC drawn(280, 30);
    mfctest::SurfaceDC expected(280, 30);
    entry->OnDraw(&drawn.dc, kItem, nullptr);
    reference.OnDraw(&expected.dc, kItem, nullptr);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 280; ++x)
            ASSERT_EQ(drawn.surface.At(x, y), expected.surface.At(x, y)) << x << "," << y;
}

}
}
