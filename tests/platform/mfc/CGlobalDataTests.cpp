/*
 * Checks the values a whole interface draws with: the scale taken from the GUI font, the fonts
 * made for a scale and face, the system colours with their brushes, and the drawing of a parent's
 * background behind a control. Most tests change a CGlobalData of their own, so the shared one
 * from GetGlobalData keeps its standard values. Setting a scale or face remakes the fonts, while
 * reading the system colours again keeps the brushes whose colour is the same. The background test
 * builds real windows and reads pixels back, because the result depends on where the child lies in
 * its parent.
 */
#include "platform/mfc/core/CGlobalData.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/PaintFunctions.h"
#include "tests/platform/mfc/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a string that ends at the terminating zero, so names are compared as text and not as a
// fixed array with whatever follows the zero.
std::u16string FaceOf(const LOGFONTW& font)
{
    return font.lfFaceName;
}

TEST(CGlobalData, TheScaleFollowsTheGuiFontHeight)
{
    struct Case {
        LONG height;
        double scale;
    };
    // The scale is the negated height divided by 11. It is raised to the next whole number when
    // less than 0.1 is missing, and to 1 when it is smaller. So -16 stays at about 1.45, -21 gives
    // 1.909 and becomes 2, and -8 gives 0.73 and becomes 1.
    const Case cases[] = {
        {-11, 1.0},
        {-13, 13.0 / 11.0},
        {-16, 16.0 / 11.0},
        {-21, 2.0},          // 1.909: less than 0.1 below 2
        {-20, 20.0 / 11.0},  // 1.818 stays
        {-22, 2.0},
        {-33, 3.0},
        {-32, 3.0},          // 2.909
        {-8, 1.0},           // never below 1
        {0, 1.0},
        {12, 1.0},           // a cell height gives a negative quotient
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_DOUBLE_EQ(CGlobalData::ScaleOfGuiFontHeight(c.height), c.scale);
    }
}

TEST(CGlobalData, HoldsTheStandardDesktopsValues)
{
    const CGlobalData& data = GetGlobalData();
    // The default GUI font is 11 pixels high.
    EXPECT_DOUBLE_EQ(data.GetInterfaceScale(), 1.0);
    EXPECT_EQ(data.cxVScroll, 17);
    EXPECT_EQ(data.clrBtnFace, RGB(240, 240, 240));
    EXPECT_EQ(data.clrBarFace, RGB(240, 240, 240));
    EXPECT_EQ(data.clrBarText, RGB(0, 0, 0));
    LOGBRUSH brush{};
    // GetLogBrush returns the number of bytes it wrote, so comparing with the full size proves
    // that the structure was filled before its fields are read.
    ASSERT_EQ(data.brBarFace.GetLogBrush(&brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbStyle, BS_SOLID);
    EXPECT_EQ(brush.lbColor, RGB(240, 240, 240));
    ASSERT_EQ(data.brBtnFace.GetLogBrush(&brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbColor, RGB(240, 240, 240));

    // The message font: "Segoe UI", 12 pixels; the small one two thirds of it.
    LOGFONTW regular{};
    LOGFONTW small{};
    ASSERT_EQ(data.fontRegular.GetLogFont(&regular), static_cast<int>(sizeof regular));
    ASSERT_EQ(data.fontSmall.GetLogFont(&small), static_cast<int>(sizeof small));
    EXPECT_EQ(FaceOf(regular), u"Segoe UI");
    EXPECT_EQ(regular.lfHeight, -12);
    EXPECT_EQ(FaceOf(small), u"Segoe UI");
    // Two thirds of 12 is 8. The sign is negative because a negative height gives the size of the
    // characters, without the extra space of the cell.
    EXPECT_EQ(small.lfHeight, -8);
    EXPECT_EQ(small.lfWeight, regular.lfWeight);
}

TEST(CGlobalData, AnExplicitScaleRemakesTheFonts)
{
    CGlobalData data;
    // Taken before the change, since the font object will hold a different handle afterwards and
    // the old one could no longer be looked up.
    const HGDIOBJ before = data.fontRegular.m_hObject;
    data.SetInterfaceScale(1.5);
    EXPECT_DOUBLE_EQ(data.GetInterfaceScale(), 1.5);
    LOGFONTW regular{};
    LOGFONTW small{};
    data.fontRegular.GetLogFont(&regular);
    data.fontSmall.GetLogFont(&small);
    // Each base height is multiplied by the scale: 12 * 1.5 = 18 for the regular font and 8 * 1.5
    // = 12 for the small one.
    EXPECT_EQ(regular.lfHeight, -18);
    EXPECT_EQ(small.lfHeight, -12);
    // The old font is freed.
    EXPECT_EQ(GetObjectType(before), 0u);

    // Below 1: back to the system's scale.
    data.SetInterfaceScale(0.5);
    // 0.5 is not raised to 1 as such: it drops the explicit scale, and the scale of the system's
    // GUI font applies again. That font is 11 pixels high, which gives 1.0, and the fonts are
    // remade to match.
    EXPECT_DOUBLE_EQ(data.GetInterfaceScale(), 1.0);
    data.fontRegular.GetLogFont(&regular);
    EXPECT_EQ(regular.lfHeight, -12);
}

// Sizes enlarged pixel by pixel take the whole part of the scale, never less than 1.
TEST(CGlobalData, TheWholeScaleIsTheWholePartOfTheScale)
{
    struct Case {
        double scale;
        int whole;
    };
    // The fraction is cut off, not rounded, so 1.99 still gives 1. An explicit scale is also not
    // snapped to the nearest whole number, as a scale taken from the GUI font would be.
    const Case cases[] = {{1.0, 1}, {1.5, 1}, {1.99, 1}, {2.0, 2}, {2.75, 2}, {3.0, 3}};
    CGlobalData data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        data.SetInterfaceScale(c.scale);
        EXPECT_EQ(data.GetWholeInterfaceScale(), c.whole);
    }
}

TEST(CGlobalData, FontsTextHeightsAndColoursAtTwoScales)
{
    struct FontRow {
        const char* name;
        // A pointer to a member lets one table drive the same checks on every font, at both
        // scales. A new font needs just another row.
        CFont CGlobalData::*font;
        LONG height;        // at S = 1; times S at other scales
        LONG weight;
        // Angles are in tenths of a degree, so the vertical font's 2700 and 900 are 270 and 90
        // degrees.
        LONG escapement;
        LONG orientation;
        const char16_t* face;
    };
    const FontRow fonts[] = {
        {"regular", &CGlobalData::fontRegular, -12, FW_NORMAL, 0, 0, u"Segoe UI"},
        {"small", &CGlobalData::fontSmall, -8, FW_NORMAL, 0, 0, u"Segoe UI"},
        {"bold", &CGlobalData::fontBold, -12, FW_BOLD, 0, 0, u"Segoe UI"},
        {"vertical", &CGlobalData::fontVert, -12, FW_NORMAL, 2700, 900, u"Segoe UI"},
        {"tooltip", &CGlobalData::fontTooltip, -12, FW_NORMAL, 0, 0, u"Segoe UI"},
        {"symbol", &CGlobalData::fontMarlett, -12, FW_NORMAL, 0, 0, u"Marlett"},
    };
    struct ColourRow {
        const char* name;
        COLORREF CGlobalData::*colour;
        COLORREF expected;
        CBrush CGlobalData::*brush;   // null: none is kept
    };
    const ColourRow colours[] = {
        {"bar face", &CGlobalData::clrBarFace, RGB(240, 240, 240), &CGlobalData::brBarFace},
        {"bar text", &CGlobalData::clrBarText, RGB(0, 0, 0), nullptr},
        {"bar shadow", &CGlobalData::clrBarShadow, RGB(160, 160, 160), &CGlobalData::brBarShadow},
        {"bar dark shadow", &CGlobalData::clrBarDkShadow, RGB(105, 105, 105), &CGlobalData::brBarDkShadow},
        {"bar light", &CGlobalData::clrBarLight, RGB(227, 227, 227), &CGlobalData::brBarLight},
        {"bar highlight", &CGlobalData::clrBarHilite, RGB(255, 255, 255), &CGlobalData::brBarHilite},
        {"button text", &CGlobalData::clrBtnText, RGB(0, 0, 0), nullptr},
        {"highlight", &CGlobalData::clrHilite, RGB(0, 120, 215), &CGlobalData::brHilite},
        {"highlight text", &CGlobalData::clrTextHilite, RGB(255, 255, 255), nullptr},
        {"greyed text", &CGlobalData::clrGrayedText, RGB(109, 109, 109), nullptr},
        {"window", &CGlobalData::clrWindow, RGB(255, 255, 255), &CGlobalData::brWindow},
        {"window text", &CGlobalData::clrWindowText, RGB(0, 0, 0), nullptr},
        {"window frame", &CGlobalData::clrWindowFrame, RGB(100, 100, 100), nullptr},
        {"active caption", &CGlobalData::clrActiveCaption, RGB(153, 180, 209), &CGlobalData::brActiveCaption},
    };

    CGlobalData data;
    int textHeightAtOne = 0;
    // 1.0 has to come first: its text height is remembered and serves as the measure for 1.5. Both
    // scales are set on the same object, so the second round also checks that the fonts of the
    // first are replaced.
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "S = " << scale);
        data.SetInterfaceScale(scale);
        EXPECT_DOUBLE_EQ(data.GetInterfaceScale(), scale);
        for (const FontRow& row : fonts) {
            SCOPED_TRACE(row.name);
            LOGFONTW font{};
            ASSERT_EQ((data.*row.font).GetLogFont(&font), static_cast<int>(sizeof font));
            // The products are whole numbers at both scales (-12 becomes -18, -8 becomes -12), so
            // the cast loses nothing.
            EXPECT_EQ(font.lfHeight, static_cast<LONG>(row.height * scale));
            EXPECT_EQ(font.lfWeight, row.weight);
            EXPECT_EQ(font.lfEscapement, row.escapement);
            EXPECT_EQ(font.lfOrientation, row.orientation);
            EXPECT_EQ(FaceOf(font), row.face);
        }
        // A line holds at least the characters' height; the turned font's lines are as high.
        const int textHeight = data.GetTextHeight();
        // Together with the next check this bounds the line height to 12 to 18 pixels at scale 1
        // and to 18 to 27 at 1.5. Exact values would depend on the font's own metrics.
        EXPECT_GE(textHeight, static_cast<int>(12 * scale));
        EXPECT_LE(textHeight, static_cast<int>(12 * scale * 1.5));
        EXPECT_EQ(data.GetTextHeight(FALSE), textHeight);
        if (scale == 1.0)
            textHeightAtOne = textHeight;
        else
            EXPECT_NEAR(textHeight, textHeightAtOne * scale, 1.5);
        for (const ColourRow& row : colours) {
            SCOPED_TRACE(row.name);
            // The expected colours are the same in both rounds: changing the scale must leave them
            // and their brushes alone.
            EXPECT_EQ(data.*row.colour, row.expected) << std::hex;
            if (row.brush == nullptr)
                continue;
            LOGBRUSH brush{};
            ASSERT_EQ((data.*row.brush).GetLogBrush(&brush), static_cast<int>(sizeof brush));
            EXPECT_EQ(brush.lbColor, row.expected) << std::hex;
        }
    }
}

TEST(CGlobalData, AFaceChangeRemakesEveryFontInThatFace)
{
    CGlobalData data;
    // Set before the face on purpose, so that the height of -18 checked further down shows that a
    // change of face keeps the scale.
    data.SetInterfaceScale(1.5);
    data.SetInterfaceFace(u"DejaVu Sans");
    // The symbol font is left out, because it has to keep its own face and is checked separately.
    for (const CFont* font : {&data.fontRegular, &data.fontSmall, &data.fontBold, &data.fontVert, &data.fontTooltip}) {
        LOGFONTW description{};
        font->GetLogFont(&description);
        EXPECT_EQ(FaceOf(description), u"DejaVu Sans");
    }
    LOGFONTW regular{};
    data.fontRegular.GetLogFont(&regular);
    EXPECT_EQ(regular.lfHeight, -18);   // the scale stays

    // A face longer than a font description holds is cut, never written past its end.
    data.SetInterfaceFace(u"An interface face name longer than thirty-one characters");
    data.fontRegular.GetLogFont(&regular);
    // A font description holds 32 characters including the terminating zero, so 31 of the name
    // remain; the last of them is the t of "than".
    EXPECT_EQ(FaceOf(regular), u"An interface face name longer t");
    // The symbol font keeps its own face whatever the interface face.
    LOGFONTW symbol{};
    data.fontMarlett.GetLogFont(&symbol);
    EXPECT_EQ(FaceOf(symbol), u"Marlett");
    EXPECT_EQ(symbol.lfCharSet, SYMBOL_CHARSET);
    EXPECT_EQ(symbol.lfHeight, -18);
    // Empty: back to the system's face.
    data.SetInterfaceFace(u"");
    data.fontBold.GetLogFont(&regular);
    EXPECT_EQ(FaceOf(regular), u"Segoe UI");
}

// Reading the system colours again (every look does) keeps the brushes whose colour stayed, so
// that a handle handed out before still paints; a brush a look had recoloured is remade in the
// system's colour.
TEST(CGlobalData, ReadingTheSystemColoursAgainKeepsTheBrushesWhoseColourStayed)
{
    // Asks for the brush's description through its handle, so the colour comes from the GDI object
    // itself and not from the colour value kept beside it.
    const auto colourOf = [](const CBrush& brush) {
        LOGBRUSH description{};
        EXPECT_EQ(GetObjectW(brush.GetSafeHandle(), sizeof(description), &description),
                  static_cast<int>(sizeof(description)));
        return description.lbColor;
    };
    CGlobalData data;
    // The raw handles are noted because they are what other code may have been given. An equal
    // handle later means that the brush was not remade.
    const HGDIOBJ window = data.brWindow.GetSafeHandle();
    const HGDIOBJ buttonFace = data.brBtnFace.GetSafeHandle();
    const HGDIOBJ barFace = data.brBarFace.GetSafeHandle();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(buttonFace, nullptr);
    ASSERT_NE(barFace, nullptr);
    data.UpdateSysColors();
    EXPECT_EQ(data.brWindow.GetSafeHandle(), window);
    EXPECT_EQ(data.brBtnFace.GetSafeHandle(), buttonFace);
    EXPECT_EQ(data.brBarFace.GetSafeHandle(), barFace);

    CGlobalData::LookColors look;
    look.barFace = RGB(201, 202, 203);
    // Only the bar face is set in the look, so this brush alone has to be recoloured; the window
    // and button brushes serve as the comparison.
    data.SetLookColors(look);
    ASSERT_EQ(colourOf(data.brBarFace), RGB(201, 202, 203));
    data.UpdateSysColors();
    EXPECT_EQ(data.clrBarFace, GetSysColor(COLOR_BTNFACE));
    // The brush must follow the colour back. Checking the colour value alone would miss a brush
    // that kept painting in the look's colour.
    EXPECT_EQ(colourOf(data.brBarFace), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(data.brWindow.GetSafeHandle(), window);
    EXPECT_EQ(data.brBtnFace.GetSafeHandle(), buttonFace);
}

TEST(CGlobalData, ImageScalesAndSwitches)
{
    CGlobalData data;
    EXPECT_DOUBLE_EQ(data.GetImageScale(), 1.0);
    EXPECT_DOUBLE_EQ(data.GetRibbonImageScale(), 1.0);
    EXPECT_TRUE(data.IsMenuShadows());
    EXPECT_FALSE(data.IsDrawOnGlass());
    data.SetImageScale(1.25);
    data.SetRibbonImageScale(2.0);
    data.EnableMenuShadows(FALSE);
    EXPECT_DOUBLE_EQ(data.GetImageScale(), 1.25);
    EXPECT_DOUBLE_EQ(data.GetRibbonImageScale(), 2.0);
    EXPECT_FALSE(data.IsMenuShadows());
    // Images are never shrunk.
    data.SetImageScale(0.5);
    // 0.5 is raised to 1.0 and replaces the 1.25 set before, so a value that is too small is not
    // simply ignored.
    EXPECT_DOUBLE_EQ(data.GetImageScale(), 1.0);
}


// A parent whose background is blue left of x = 50 and green from there on, or that erases
// nothing.
class CPatternedParent : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    bool erases = true;
    BOOL OnEraseBkgnd(HDC dc)
    {
        // FALSE tells the sender that nothing was erased, which is what DrawParentBackground has
        // to report in its own result.
        if (!erases)
            return FALSE;
        CRect client;
        GetClientRect(&client);
        // The colours meet at x = 50, the middle of the child that covers x from 30 to 70, so a
        // background drawn at the wrong offset shows up as a misplaced edge.
        const RECT left{0, 0, 50, client.bottom};
        const RECT right{50, 0, client.right, client.bottom};
        CDC target;
        target.Attach(dc);
        target.FillSolidRect(&left, mfctest::kBlue);
        target.FillSolidRect(&right, mfctest::kGreen);
        // The device context belongs to the sender of the message. Without the detach, the
        // destructor of target would delete it while it is still in use.
        target.Detach();
        return TRUE;
    }
};

// Paints itself white, then asks for its parent's background (within `clip` when set).
class CSeeThroughChild : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    const RECT* clip = nullptr;
    BOOL drawn = FALSE;
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        // White is in neither half of the parent, so a pixel that is still white afterwards is one
        // the parent's background did not reach.
        dc.FillSolidRect(&client, mfctest::kWhite);
        // The result is stored for the test to read, because the painting happens inside a message
        // where nothing can be returned to it.
        drawn = GetGlobalData().DrawParentBackground(this, &dc, clip);
    }
};

}

const MessageMap* CPatternedParent::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_ERASEBKGND, &CPatternedParent::OnEraseBkgnd>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CSeeThroughChild::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CSeeThroughChild::OnPaint>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

TEST(CGlobalData, DrawParentBackgroundShowsWhatLiesBehindTheControl)
{
    using mfctest::kBlue;
    using mfctest::kGreen;
    using mfctest::kWhite;
    // Given in the child's coordinates. With the child at (30, 20) it covers x from 30 to 39 and y
    // from 20 to 29 in the parent, so (39, 29) is painted and (40, 20) is not.
    const RECT corner{0, 0, 10, 10};
    struct Case {
        const char* what;
        bool parentErases;
        const RECT* clip;
        BOOL drawn;
        // Pixels in the parent's coordinates; the child covers (30, 20) to (70, 40).
        std::vector<mfctest::Probe> probes;
    };
    // The first case probes both sides of the colour edge. The child's pixel 20 lies at x = 50 in
    // the parent and must be green; drawn without the child's offset it would be blue, since 20 is
    // left of the edge.
    const Case cases[] = {
        {"the whole client area, at the child's place in the parent", true, nullptr, TRUE,
         {{30, 20, kBlue}, {49, 39, kBlue}, {50, 20, kGreen}, {69, 39, kGreen}}},
        {"only inside the clip", true, &corner, TRUE,
         {{30, 20, kBlue}, {39, 29, kBlue}, {40, 20, kWhite}, {30, 30, kWhite}, {69, 39, kWhite}}},
        {"a parent that erases nothing leaves the control's pixels", false, nullptr, FALSE,
         {{30, 20, kWhite}, {69, 39, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPatternedParent parent;
        parent.erases = c.parentErases;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr));
        // Declared after the parent, so it is destroyed first and never outlives the window it
        // sits in.
        CSeeThroughChild child;
        child.clip = c.clip;
        ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, RECT{30, 20, 70, 40}, &parent, 1));
        // RDW_UPDATENOW makes parent and child paint within this call, so both drawn and the
        // pixels are final when they are checked.
        parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_EQ(child.drawn, c.drawn);
        for (const mfctest::Probe& probe : c.probes) {
            SCOPED_TRACE(testing::Message() << "at (" << probe.x << ", " << probe.y << ")");
            // The child's pixels are read from the parent's back buffer, which is why the probes
            // use the parent's coordinates.
            EXPECT_EQ(mfctest::BackBufferPixel(parent.m_hWnd, POINT{probe.x, probe.y}), probe.expected) << std::hex;
        }
    }

    // A window without a parent has no background behind it.
    CSeeThroughChild alone;
    ASSERT_TRUE(alone.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr));
    // Sends the pending WM_PAINT at once, so OnPaint has stored its result before the check.
    alone.UpdateWindow();
    EXPECT_FALSE(alone.drawn);
}

}
