// Skinned combo boxes: the edge and the button of each state drawn from the shipped styles' strip
// frames, the edit part kept inside the edge, the pointer followed over the box and its edit
// part, the drop state followed tick by tick, one skin however often it is attached, and the
// kinds left to the system.
#include "ui/controls/CSubclassComboBox.h"

#include "platform/controls/ComboBoxMessages.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"
#include "tests/MessageQueue.h"
#include "tests/ui/controls/ControlColourAnswers.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/controls/FrameColours.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/controls/StyleBytes.h"
#include "ui/controls/CSkinnedComboBox.h"
#include "ui/controls/CSubclassWndMap.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace combotest {
namespace {

// Only the place asked for. Tests take the real size from the client area, since a combo box may
// settle its own height.
constexpr RECT kBoxPlace{20, 20, 180, 44};
constexpr int kEdgeFrame = 5;   // the edge style's frame width
constexpr int kButtonFrame = 3; // the button style's frame width
// SM_CXVSCROLL at the standard scale: the button's width.
constexpr int kButtonWidth = 17;

using styletest::Opaque;

// Under the skin, a box that lays its edit part out by metrics of its own (as another system's
// box would) after every change of font, item height, size or settings.
class OwnEditLayout : public CSubclassWnd {
public:
    // The message goes down first and the edit part is moved afterwards, so the system's own
    // layout cannot undo the move. A skin attached above this class gets control back once the
    // edit is already misplaced, and must put it right.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT result = CSubclassWnd::WindowProc(message, wParam, lParam);
        if (message == WM_SETFONT || message == CB_SETITEMHEIGHT || message == WM_SIZE || message == WM_WININICHANGE ||
            message == WM_THEMECHANGED)
            SetWindowPos(GetWindow(m_hWnd, GW_CHILD), nullptr, 1, 1, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
        return result;
    }
};

class ComboSkin : public skintest::ControlColourTest {
protected:
    static constexpr COLORREF kParentColour = RGB(250, 240, 201);
    static constexpr COLORREF kEditColour = RGB(255, 255, 251);
    static constexpr COLORREF kStaticColour = RGB(235, 236, 238);

    ComboSkin() : ControlColourTest(kParentColour, kEditColour, kStaticColour) {}

    // The two strings give the list something to drop and to select. Owner-drawn boxes are created
    // with CBS_HASSTRINGS in these tests, so their items are strings as well.
    HWND Box(DWORD style, const RECT& place = kBoxPlace) const
    {
        const HWND box = Child(L"ComboBox", WS_VISIBLE | WS_TABSTOP | style, place);
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"First"));
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Second"));
        return box;
    }
    // The two colours are those the fixture has the parent answer for edit and static parts.
    // Pixels read from a drawn box match this strip only while both use the same pair.
    static CSkinnedControlRenderer* EdgeStyle()
    {
        return GetSkinnedControlRenderer(L"COMBOBOX_EDGE_METRO", {{WORD{1}, kEditColour}, {WORD{2}, kStaticColour}});
    }
    static CSkinnedControlRenderer* ButtonStyle()
    {
        return GetSkinnedControlRenderer(L"COMBOBOX_DROPDOWNBUTTON_METRO_BLUE", {});
    }
    // Sends the timer message directly instead of waiting for it, so a test decides exactly when
    // the skin looks at the list.
    void Tick(HWND box) const
    {
        SendMessageW(box, WM_TIMER, CSubclassComboBox::kDropStateTimer, 0);
        Paint();
    }
    static CRect ClientOf(HWND window)
    {
        CRect client;
        GetClientRect(window, &client);
        return client;
    }
    // Where the edit part lies, in the box's client coordinates.
    static CRect EditPlace(HWND box, HWND edit)
    {
        CRect place;
        GetWindowRect(edit, &place);
        // With a null source window the points are taken as screen coordinates. The count of 2
        // makes the call convert both corners of the rectangle.
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }
};

TEST(ComboBoxStyles, TheShippedStylesHaveTheirFramesAndColours)
{
    const struct {
        const wchar_t* name;
        UINT states;
        int frame;
        int margin;
    } cases[] = {
        {L"COMBOBOX_EDGE_METRO", 4, 5, 2},
        {L"COMBOBOX_EDGE_METRO_BW", 4, 5, 2},
        {L"COMBOBOX_DROPDOWNBUTTON_METRO_BLUE", 12, 3, 1},
        {L"COMBOBOX_DROPDOWNBUTTON_METRO_ORANGE", 12, 3, 1},
        {L"COMBOBOX_DROPDOWNBUTTON_METRO_BW", 12, 3, 1},
    };
    // Two colours unlike each other and unlike the fixture's, so an exchange of the edit and the
    // read-only colour would show.
    const COLORREF edit = RGB(1, 2, 3);
    const COLORREF readOnly = RGB(4, 5, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        CSkinnedControlRenderer* style = GetSkinnedControlRenderer(c.name, {{WORD{1}, edit}, {WORD{2}, readOnly}});
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->GetImageCount(), c.states);
        EXPECT_EQ(style->GetImageSize(), CSize(c.frame, c.frame));
        const CSkinnedControlRenderer::StyleHeader& header = style->Header();
        // Compared as whole lists, so a failure prints all four margins together.
        EXPECT_EQ((std::vector<int>{header.left, header.top, header.right, header.bottom}),
                  (std::vector<int>(4, c.margin)));
    }
    // The edge: clear corners, the inside the edit's background, the static one when disabled.
    CSkinnedControlRenderer* edge =
        GetSkinnedControlRenderer(L"COMBOBOX_EDGE_METRO", {{WORD{1}, edit}, {WORD{2}, readOnly}});
    // The edge frames are normal, hot, focused and disabled, in that order. Frame 3 starts at
    // column 15, and its inside pixel, column 17 in row 2, is the one that takes the read-only
    // colour.
    for (int state = 0; state < 4; ++state) {
        SCOPED_TRACE(testing::Message() << "edge state " << state);
        EXPECT_EQ(styletest::StripPixel(edge, state * kEdgeFrame, 0) >> 24, 0u);
        EXPECT_EQ(styletest::StripPixel(edge, state * kEdgeFrame, 2) >> 24, 0xFFu);
        EXPECT_EQ(Opaque(styletest::StripPixel(edge, state * kEdgeFrame + 2, 2)), state == 3 ? readOnly : edit);
    }
    // The button of a box with an edit part shows only when hot or dropped.
    CSkinnedControlRenderer* button = GetSkinnedControlRenderer(L"COMBOBOX_DROPDOWNBUTTON_METRO_BLUE", {});
    // Only the middle pixel of each 3-pixel frame is looked at. Boxes with an edit part start at
    // frame 0 and drop-down lists at frame 8; hot adds 1 and dropped adds 2. A list's button
    // therefore shows in its normal state as well: frame 8 has its middle at column 25.
    for (const int state : {0, 3, 4, 5, 6, 7})
        EXPECT_EQ(styletest::StripPixel(button, state * kButtonFrame + 1, 1) >> 24, 0u) << "state " << state;
    for (const int state : {1, 2, 8, 9, 10, 11})
        EXPECT_EQ(styletest::StripPixel(button, state * kButtonFrame + 1, 1) >> 24, 0xFFu) << "state " << state;
}

TEST_F(ComboSkin, TheEdgeAndTheButtonShowTheBoxsState)
{
    const HWND box = Box(CBS_DROPDOWN);
    CSubclassComboBox* skin = CSubclassComboBox::Subclass(box);
    ASSERT_NE(skin, nullptr);
    const HWND edit = GetWindow(box, GW_CHILD);
    ASSERT_NE(skin->GetEditSubclass(), nullptr);
    ASSERT_EQ(skin->GetEditSubclass()->GetSafeHwnd(), edit);
    const CRect client = ClientOf(box);
    const int middle = client.Height() / 2;
    const int buttonLeft = client.right - kButtonWidth;

    struct Case {
        const char* what;
        std::function<void()> make;
        int edgeState;
        int buttonState; // -1: no button drawn
    };
    // The cases run in order on one box, and each starts from the state the last one left. That is
    // why the focused case first moves the pointer off the box, and the disabled one gives up the
    // focus before disabling it.
    const Case cases[] = {
        {"normal", [] {}, 0, -1},
        {"hot over the edge",
         [&] {
             MoveTo(box, POINT{1, middle});
         },
         1, -1},
        {"hot over the button",
         [&] {
             MoveTo(box, POINT{client.right - 3, middle});
         },
         1, 1},
        {"focused",
         [&] {
             MoveTo(m_parent->GetSafeHwnd(), POINT{390, 290});
             SetFocus(box);
         },
         2, -1},
        {"disabled",
         [&] {
             SetFocus(nullptr);
             EnableWindow(box, FALSE);
         },
         3, -1},
    };
    CSkinnedControlRenderer* edge = EdgeStyle();
    CSkinnedControlRenderer* button = ButtonStyle();
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(button, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        Paint();
        EXPECT_EQ(skin->EdgeState(), c.edgeState);
        // The first column of the edge's present frame. In the focused state it is 2 * 5 = 10, so
        // the left side is read from column 10 and the inside from column 12.
        const int frame = c.edgeState * kEdgeFrame;
        // The 9-grid: the corners clear over the parent, the left and bottom sides and the
        // inside between the edge and the edit part.
        EXPECT_EQ(Pixel(box, {0, 0}), kParentColour);
        EXPECT_EQ(Pixel(box, {0, client.bottom - 1}), kParentColour);
        EXPECT_EQ(Pixel(box, {0, middle}), Opaque(styletest::StripPixel(edge, frame, 2)));
        // A third of the width lies clear of the corners and left of the button, so nothing but
        // the bottom side is drawn there.
        EXPECT_EQ(Pixel(box, {client.Width() / 3, client.bottom - 1}),
                  Opaque(styletest::StripPixel(edge, frame + 2, 4)));
        // The edit part starts 3 pixels in, so column 1 still shows what the skin itself draws
        // between the edge and the edit.
        EXPECT_EQ(Pixel(box, {1, middle}), Opaque(styletest::StripPixel(edge, frame + 2, 2)));
        // The button's rim on its left side.
        const COLORREF rim = Pixel(box, {buttonLeft, 1});
        // Without a button the edge's inside fills this place. With one it is the left column of
        // the button's frame: state 1 starts at strip column 3.
        if (c.buttonState < 0)
            EXPECT_EQ(rim, Opaque(styletest::StripPixel(edge, frame + 2, 1)));
        else
            EXPECT_EQ(rim, Opaque(styletest::StripPixel(button, c.buttonState * kButtonFrame, 1)));
    }
    Save("combo-states.png");
}

TEST_F(ComboSkin, APointerOverTheEditPartMakesTheEdgeHot)
{
    const HWND box = Box(CBS_DROPDOWN);
    CSubclassComboBox* skin = CSubclassComboBox::Subclass(box);
    ASSERT_NE(skin, nullptr);
    const HWND edit = GetWindow(box, GW_CHILD);
    Paint();
    // The box itself is never under the pointer: only the edit part sees it.
    const CRect inside = ClientOf(edit);
    // The edit part is a child window and takes the pointer for the area it covers, so the box
    // hears nothing of the move. The skin can be hot here only through its edit subclass, and the
    // button stays cold because the pointer is not over it.
    MoveTo(edit, inside.CenterPoint());
    Paint();
    EXPECT_TRUE(skin->GetEditSubclass()->IsHot());
    EXPECT_TRUE(skin->IsHot());
    EXPECT_FALSE(skin->IsButtonHot());
    EXPECT_EQ(skin->EdgeState(), 1);
    EXPECT_EQ(Pixel(box, {0, ClientOf(box).Height() / 2}), Opaque(styletest::StripPixel(EdgeStyle(), kEdgeFrame, 2)));
    Save("combo-edit-hot.png");
}

TEST_F(ComboSkin, TheButtonFollowsTheListAtTheNextTick)
{
    // Each case opens the list by keyboard and by a different route. Bit 29 in the Alt+Down
    // message's lParam is the flag that says Alt is held.
    const struct {
        const char* what;
        DWORD style;
        std::function<void(HWND)> open;
    } cases[] = {
        {"F4", CBS_DROPDOWN, [](HWND box) { SendMessageW(box, WM_KEYDOWN, VK_F4, 0); }},
        {"Alt+Down", CBS_DROPDOWN, [](HWND box) { SendMessageW(box, WM_SYSKEYDOWN, VK_DOWN, 1 << 29); }},
        {"F4 on a drop-down list", CBS_DROPDOWNLIST, [](HWND box) { SendMessageW(box, WM_KEYDOWN, VK_F4, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND box = Box(c.style);
        CSubclassComboBox* skin = CSubclassComboBox::Subclass(box);
        ASSERT_NE(skin, nullptr);
        SetFocus(box);
        // The first button frame for this kind of box. Dropped is two further on: frame 2 with an
        // edit part and frame 10 for a drop-down list.
        const int first = c.style == CBS_DROPDOWNLIST ? 8 : 0;
        c.open(box);
        qvtest::DrainQueue();
        ASSERT_TRUE(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0);
        // Nothing told the skin yet.
        EXPECT_FALSE(skin->IsDropped());
        Tick(box);
        EXPECT_TRUE(skin->IsDropped());
        EXPECT_EQ(skin->ButtonState(), first + 2);
        const CRect button = skin->GetButtonRect();
        EXPECT_EQ(Pixel(box, {button.left, button.bottom / 2}),
                  Opaque(styletest::StripPixel(ButtonStyle(), (first + 2) * kButtonFrame, 1)));

        // A click outside the list and the box closes it; the next tick releases the button.
        POINT outside{390, 290};
        ClientToScreen(m_parent->GetSafeHwnd(), &outside);
        uitest::DeliverMouse(platform::InputKind::ButtonDown, outside);
        uitest::DeliverMouse(platform::InputKind::ButtonUp, outside);
        qvtest::DrainQueue();
        ASSERT_FALSE(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0);
        // The lag holds in the other direction too: the list is closed, yet the button stays down
        // until the tick.
        EXPECT_TRUE(skin->IsDropped());
        Tick(box);
        EXPECT_FALSE(skin->IsDropped());
        EXPECT_EQ(skin->ButtonState(), first);
        DestroyWindow(box);
    }
}

TEST_F(ComboSkin, AClickOnTheButtonTogglesTheList)
{
    const HWND box = Box(CBS_DROPDOWN);
    CSubclassComboBox* skin = CSubclassComboBox::Subclass(box);
    ASSERT_NE(skin, nullptr);
    const CRect client = ClientOf(box);
    // Four pixels from the right edge is well within the 17-pixel button.
    POINT onButton{client.right - 4, client.Height() / 2};
    ClientToScreen(box, &onButton);
    uitest::DeliverMouse(platform::InputKind::ButtonDown, onButton);
    qvtest::DrainQueue();
    EXPECT_TRUE(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0) != 0);
    // Unlike a keyboard drop, a click on the button is known to the skin at once, with no tick in
    // between.
    EXPECT_TRUE(skin->IsDropped());
    EXPECT_EQ(GetFocus(), GetWindow(box, GW_CHILD)) << "the box hands its focus to the edit part";
    // The release is delivered as well, so the simulated button is not left held down for the next
    // test.
    uitest::DeliverMouse(platform::InputKind::ButtonUp, onButton);
    qvtest::DrainQueue();
}

TEST_F(ComboSkin, TheEditPartStaysInsideTheEdge)
{
    const HWND box = Box(CBS_DROPDOWN);
    OwnEditLayout own;
    // The order of the two attachments matters: this class goes on first, so that the skin lies
    // above it and has the last word on where the edit part sits.
    ASSERT_TRUE(own.Attach(box));
    CSubclassComboBox* skin = CSubclassComboBox::Subclass(box);
    ASSERT_NE(skin, nullptr);
    const HWND edit = GetWindow(box, GW_CHILD);
    // Left of the button, 3 pixels inside the client area.
    const auto expected = [&] {
        const CRect client = ClientOf(box);
        return CRect(3, 3, client.right - kButtonWidth - 3, client.bottom - 3);
    };
    EXPECT_EQ(skintest::SidesOf(EditPlace(box, edit)), skintest::SidesOf(expected()));

    const platform::GdiHandle<HFONT> big(
        CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    // Each change makes the class underneath move the edit part to a 10 by 10 square at (1, 1), so
    // the check passes only if the skin lays it out again after every one. The item height index
    // -1 means the selection field and not the list's items.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"font", [&] { SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(big.Get()), TRUE); }},
        {"item height", [&] { SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 30); }},
        {"size", [&] { SetWindowPos(box, nullptr, 0, 0, 220, 40, SWP_NOMOVE | SWP_NOZORDER); }},
        {"settings change", [&] { SendMessageW(box, WM_WININICHANGE, 0, 0); }},
        {"theme change", [&] { SendMessageW(box, WM_THEMECHANGED, 0, 0); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(skintest::SidesOf(EditPlace(box, edit)), skintest::SidesOf(expected()));
    }
    // The box goes while the font it was given and the layout class attached to it still exist;
    // both are locals of this test.
    DestroyWindow(box);
}

TEST_F(ComboSkin, AttachingTwiceKeepsOneSkinAndOneTimer)
{
    const HWND box = Box(CBS_DROPDOWN);
    CSubclassComboBox* first = CSubclassComboBox::Subclass(box);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CSubclassComboBox::Subclass(box), first);
    int skins = 0;
    // Walks the window's whole chain of subclasses. The same pointer from the second call would
    // not by itself rule out another skin further down.
    for (CSubclassWnd* each = FindSubclassWnd(box); each != nullptr; each = each->GetNextSubclass())
        skins += dynamic_cast<CSubclassComboBox*>(each) != nullptr ? 1 : 0;
    EXPECT_EQ(skins, 1);
    EXPECT_EQ(first->GetEditSubclass(), CSubclassComboBox::Subclass(box)->GetEditSubclass());
    // The first call succeeds only if the timer is running; the second fails because nothing is
    // left under that id.
    EXPECT_TRUE(KillTimer(box, CSubclassComboBox::kDropStateTimer));
    EXPECT_FALSE(KillTimer(box, CSubclassComboBox::kDropStateTimer));
}

TEST_F(ComboSkin, SimpleAndOwnerDrawnBoxesKeepTheSystemsLookButFollowThePointer)
{
    const struct {
        const char* what;
        DWORD style;
        RECT place;
    } cases[] = {
        {"simple", CBS_SIMPLE, {20, 20, 180, 120}},
        {"owner-drawn drop-down list", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {20, 20, 180, 44}},
        {"owner-drawn drop-down", CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {20, 20, 180, 44}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The system's own drawing of the same box at the same place serves as the reference. This
        // box is destroyed before the skinned one is made, so the two never overlap.
        const HWND native = Box(c.style, c.place);
        Paint();
        const std::vector<COLORREF> nativePixels = Pixels(native);
        DestroyWindow(native);
        const HWND box = Box(c.style, c.place);
        CSubclassComboBox* skin = CSubclassComboBox::Subclass(box);
        ASSERT_NE(skin, nullptr);
        Paint();
        EXPECT_EQ(Pixels(box), nativePixels);

        // The skin draws nothing for these kinds, but it still tracks the pointer and keeps its
        // drop timer, as the timer check below confirms.
        MoveTo(box, POINT{1, 1});
        EXPECT_TRUE(skin->IsHot());
        MoveTo(m_parent->GetSafeHwnd(), POINT{390, 290});
        EXPECT_FALSE(skin->IsHot());
        EXPECT_TRUE(KillTimer(box, CSubclassComboBox::kDropStateTimer));
        DestroyWindow(box);
    }
}

TEST_F(ComboSkin, ADropDownListShowsItsSelectionInTheStatesColour)
{
    const HWND box = Box(CBS_DROPDOWNLIST);
    CSubclassComboBox* skin = CSubclassComboBox::Subclass(box);
    ASSERT_NE(skin, nullptr);
    // A drop-down list has no edit child, so there is nothing for a second subclass to sit on. The
    // skin draws the selected text itself.
    EXPECT_EQ(skin->GetEditSubclass(), nullptr);
    SendMessageW(box, CB_SETCURSEL, 1, 0);
    Paint();
    const CRect client = ClientOf(box);
    // Frame 8 is the list's normal button, and strip column 8 * 3 + 1 = 25 is its face, which here
    // fills the whole box.
    EXPECT_EQ(Pixel(box, {1, client.Height() / 2}),
              Opaque(styletest::StripPixel(ButtonStyle(), 8 * kButtonFrame + 1, 1)));
    // The text's dark strokes, in the button text colour of the light look.
    ASSERT_EQ(GetGlobalData().clrBtnText, RGB(0, 0, 0));
    int text = 0;
    // The scan keeps clear of the rim and stops before the arrow button, so that neither adds dark
    // pixels. A count over 20 asks for real strokes without depending on the font's exact shapes.
    for (int x = 4; x < client.right - kButtonWidth; ++x)
        for (int y = 2; y < client.bottom - 2; ++y)
            text += GetRValue(Pixel(box, {x, y})) < 80 ? 1 : 0;
    EXPECT_GT(text, 20);
    Save("combo-list.png");
}

TEST_F(ComboSkin, TheDarkLookDrawsTheBlackAndWhiteEdgeAndButton)
{
    // Set before the boxes are made and painted, so their first drawing already uses the dark
    // look. The renderers fetched below are chosen by name and do not depend on this flag.
    m_parent->dark = true;
    CSkinnedControlRenderer* lightEdge = EdgeStyle();
    CSkinnedControlRenderer* darkEdge =
        GetSkinnedControlRenderer(L"COMBOBOX_EDGE_METRO_BW", {{WORD{1}, kEditColour}, {WORD{2}, kStaticColour}});
    CSkinnedControlRenderer* lightButton = ButtonStyle();
    CSkinnedControlRenderer* darkButton = GetSkinnedControlRenderer(L"COMBOBOX_DROPDOWNBUTTON_METRO_BW", {});
    ASSERT_NE(darkEdge, nullptr);
    ASSERT_NE(darkButton, nullptr);
    // The edge's left side and the list button's face, which the two looks draw apart.
    const COLORREF darkSide = Opaque(styletest::StripPixel(darkEdge, 0, 2));
    const COLORREF darkFace = Opaque(styletest::StripPixel(darkButton, 8 * kButtonFrame + 1, 1));
    // If the light and dark strips shared these colours, the pixel checks at the end could not
    // tell which of the two was drawn.
    ASSERT_NE(darkSide, Opaque(styletest::StripPixel(lightEdge, 0, 2)));
    ASSERT_NE(darkFace, Opaque(styletest::StripPixel(lightButton, 8 * kButtonFrame + 1, 1)));

    const HWND box = Box(CBS_DROPDOWN);
    const HWND list = Box(CBS_DROPDOWNLIST, RECT{20, 60, 180, 84});
    ASSERT_NE(CSubclassComboBox::Subclass(box), nullptr);
    ASSERT_NE(CSubclassComboBox::Subclass(list), nullptr);
    Paint();
    EXPECT_EQ(Pixel(box, {0, ClientOf(box).Height() / 2}), darkSide);
    EXPECT_EQ(Pixel(list, {1, ClientOf(list).Height() / 2}), darkFace);
    Save("combo-dark.png");
}

TEST_F(ComboSkin, APaintMessageWithADcPaintsIntoThatDcAndLeavesTheWindowInvalid)
{
    const HWND box = Box(CBS_DROPDOWNLIST);
    ASSERT_NE(CSubclassComboBox::Subclass(box), nullptr);
    // Brings the window up to date, so the update region found at the end can only come from the
    // InvalidateRect below.
    Paint();
    const CRect client = ClientOf(box);
    // The negative height makes the bitmap top-down: row 0 is the top one. With 32 bits a pixel
    // there is no padding, so the pixel at (x, y) is at y * width + x.
    const BITMAPINFO info = platform::DibInfo(client.Width(), -client.Height(), 32);
    void* bits = nullptr;
    const platform::GdiHandle<HBITMAP> target(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(target);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, target.Get());
    InvalidateRect(box, nullptr, FALSE);
    SendMessageW(box, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    // The bitmap is selected out before the DC is deleted, since a bitmap cannot be deleted while
    // a DC still holds it.
    SelectObject(dc, previous);
    DeleteDC(dc);

    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    const int middle = client.Height() / 2;
    // The second pixel of the middle row, compared with the same list face that the window itself
    // would show. Opaque leaves out the alpha byte, which says nothing about the colour.
    EXPECT_EQ(Opaque(pixels[middle * client.Width() + 1]),
              Opaque(styletest::StripPixel(ButtonStyle(), 8 * kButtonFrame + 1, 1)));
    RECT stale{};
    EXPECT_TRUE(GetUpdateRect(box, &stale, FALSE)) << "only the window's own paint validates it";
}

TEST_F(ComboSkin, TheClassLibrarysBoxAttachesItsSkin)
{
    CSkinnedComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, kBoxPlace, m_parent.get(), 60));
    ASSERT_NE(box.GetSubclass(), nullptr);
    // Subclass returns the skin a box already has, so equal pointers mean that creating the box
    // had attached this one.
    EXPECT_EQ(box.GetSubclass(), CSubclassComboBox::Subclass(box.GetSafeHwnd()));
    EXPECT_NE(box.GetSubclass()->GetEditSubclass(), nullptr);
    box.DestroyWindow();
    // The wrapper object outlives its window and must no longer give out the skin that belonged to
    // it.
    EXPECT_EQ(box.GetSubclass(), nullptr);
}

}
}

namespace combotest {
namespace {

TEST_F(ComboSkin, WithoutItsStylesTheBoxDrawsPlainOutlines)
{
    // Colours of this test alone, so that the renderer cache holds nothing for them.
    const COLORREF edit = RGB(255, 255, 247);
    const COLORREF readOnly = RGB(236, 236, 229);
    SetColours(edit, readOnly);
    m_parent->surface = RGB(251, 241, 203);
    // Stays in force until the end of the test, so both the box and the list further down are
    // drawn without their styles. It stands before the first box is made, so no renderer for these
    // colours is found earlier.
    const styletest::CurrentModule noStyles({});

    const HWND box = Box(CBS_DROPDOWN);
    CSubclassComboBox* skin = CSubclassComboBox::Subclass(box);
    ASSERT_NE(skin, nullptr);
    Paint();
    const CRect client = ClientOf(box);
    const int middle = client.Height() / 2;
    // The outlines are the plain edit frame's.
    const struct {
        const char* what;
        std::function<void()> make;
        COLORREF outline;
        COLORREF inside;
    } cases[] = {
        {"normal", [] {}, uitest::kPlainNormalOutline, edit},
        {"hot",
         [&] {
             MoveTo(box, POINT{1, middle});
         },
         uitest::kPlainHotOutline, edit},
        {"focused",
         [&] {
             MoveTo(m_parent->GetSafeHwnd(), POINT{390, 290});
             SetFocus(box);
         },
         uitest::kPlainFocusedOutline, edit},
        {"disabled",
         [&] {
             SetFocus(nullptr);
             EnableWindow(box, FALSE);
         },
         uitest::kPlainDisabledOutline, readOnly},
    };
    // As with the styled box, each case goes on from the last: the pointer leaves before the focus
    // comes, and the focus goes before the box is disabled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        Paint();
        // The plain outline covers the corner too, where the styled edge leaves the parent's
        // colour showing. It is one pixel thick, so columns 1 and 2 already have the inside
        // colour.
        EXPECT_EQ(Pixel(box, {0, 0}), c.outline);
        EXPECT_EQ(Pixel(box, {0, middle}), c.outline);
        EXPECT_EQ(Pixel(box, {client.Width() / 3, client.bottom - 1}), c.outline);
        EXPECT_EQ(Pixel(box, {1, middle}), c.inside);
        EXPECT_EQ(Pixel(box, {2, 2}), c.inside);
    }
    DestroyWindow(box);

    // A focused drop-down list without its button style: a push button with a black outline
    // around the whole box, and the arrow as a glyph.
    const HWND list = Box(CBS_DROPDOWNLIST);
    ASSERT_NE(CSubclassComboBox::Subclass(list), nullptr);
    // The focus is what brings the black outline tested below. It is read at the left side and at
    // the top, midway along each.
    SetFocus(list);
    Paint();
    const CRect listClient = ClientOf(list);
    EXPECT_EQ(Pixel(list, {0, listClient.Height() / 2}), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(list, {listClient.Width() / 2, 0}), RGB(0, 0, 0));
    int glyph = 0;
    // Counts dark pixels only where the button lies, leaving out the last two columns and the
    // outer rows so that the black outline is not taken for the glyph.
    for (int x = listClient.right - kButtonWidth; x < listClient.right - 2; ++x)
        for (int y = 2; y < listClient.bottom - 2; ++y)
            glyph += GetRValue(Pixel(list, {x, y})) < 80 ? 1 : 0;
    EXPECT_GT(glyph, 4);
    Save("combo-plain.png");
}

}
}
