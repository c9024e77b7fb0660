// Skinned edit frames: each look drawn from the shipped style's strip frames with the parent
// showing in the corners, the plain outlines without the style, edits without a client edge left
// to the system, the side towards an up-down buddy left open with the buddy repainting, one frame
// however often it is attached, and a combo box told when its edit turns hot.
#include "ui/controls/CSubclassEdit.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/WindowProperties.h"
#include "platform/window/WindowTree.h"
#include "tests/MessageQueue.h"
#include "tests/ui/controls/ControlColourAnswers.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/controls/FrameColours.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/controls/StyleBytes.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CSubclassWndMap.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace edittest {
namespace {

constexpr RECT kEditPlace{20, 20, 140, 44}; // 120 x 24 with a 2-pixel client edge
constexpr int kEditWidth = 120;
constexpr int kEditHeight = 24;
constexpr int kFrame = 5; // the style's frame width

using styletest::Opaque;

// Records what reaches it; placed under the frame, it sees what the frame passes on.
class PassedOn : public CSubclassWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back(message);
        if (message == WM_PARENTNOTIFY)
            notified.push_back({wParam, lParam});
        if (message == WM_NCCALCSIZE && narrowBorder) {
            // A border of one pixel on every side, which no window style gives.
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (wParam != 0)
                rect = &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
            rect->left += 1;
            rect->top += 1;
            rect->right -= 1;
            rect->bottom -= 1;
            return 0;
        }
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }
    int Count(UINT message) const { return static_cast<int>(std::count(seen.begin(), seen.end(), message)); }
    struct Notice {
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<UINT> seen;
    std::vector<Notice> notified;
    bool narrowBorder = false;
};

class EditFrame : public skintest::ControlColourTest {
protected:
    // The brush the parent gives its controls, and the colour it paints itself in: a corner that
    // shows the brush was filled by the frame, not left to what lies under it.
    static constexpr COLORREF kParentColour = RGB(250, 240, 200);
    static constexpr COLORREF kUnderColour = RGB(20, 120, 40);
    static constexpr COLORREF kEditColour = RGB(255, 255, 250);
    static constexpr COLORREF kReadOnlyColour = RGB(235, 236, 237);

    EditFrame() : ControlColourTest(kParentColour, kEditColour, kReadOnlyColour) {}
    void SetUp() override
    {
        ControlColourTest::SetUp();
        m_parent->erase = [this](HDC dc) {
            RECT client{};
            ::GetClientRect(m_parent->GetSafeHwnd(), &client);
            const platform::GdiHandle<HBRUSH> under(CreateSolidBrush(kUnderColour));
            ::FillRect(dc, &client, under.Get());
        };
    }
    // An edit of the parent, hidden; `under` (when given) is attached before the frame.
    HWND Edit(DWORD style, DWORD exStyle, PassedOn* under = nullptr, const RECT& place = kEditPlace)
    {
        const HWND edit = CreateWindowExW(exStyle, L"Edit", L"text", WS_CHILD | style, place.left, place.top,
                                          place.right - place.left, place.bottom - place.top, m_parent->GetSafeHwnd(),
                                          nullptr, nullptr, nullptr);
        EXPECT_NE(edit, nullptr);
        if (under != nullptr) {
            EXPECT_TRUE(under->Attach(edit));
            SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        }
        return edit;
    }
    // The edit with its frame, shown and painted.
    HWND FramedEdit(DWORD style = 0, PassedOn* under = nullptr)
    {
        const HWND edit = Edit(style, WS_EX_CLIENTEDGE, under);
        m_frame = CSubclassEdit::Subclass(edit);
        EXPECT_NE(m_frame, nullptr);
        ShowWindow(edit, SW_SHOW);
        Paint();
        return edit;
    }
    // The pixel at a point of `window`'s window coordinates.
    COLORREF WindowPixel(HWND window, int x, int y) const
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        RECT top{};
        GetWindowRect(m_parent->GetSafeHwnd(), &top);
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(platform::ReadBackBufferPixel(m_parent->GetSafeHwnd(),
                                                  POINT{rect.left - top.left + x, rect.top - top.top + y}, colour));
        return colour;
    }
    static CSkinnedControlRenderer* Style(const wchar_t* name = L"EDIT_EDGE_METRO")
    {
        return GetSkinnedControlRenderer(name, {{WORD{1}, kEditColour}, {WORD{2}, kReadOnlyColour}});
    }

    CSubclassEdit* m_frame = nullptr;
};

}

TEST(EditStyles, TheShippedEdgesHaveFourFramedStatesOverTheEditsBackground)
{
    const COLORREF background = RGB(1, 2, 3);
    const COLORREF readOnly = RGB(4, 5, 6);
    for (const wchar_t* name : {L"EDIT_EDGE_METRO", L"EDIT_EDGE_METRO_BW"}) {
        SCOPED_TRACE(testing::Message() << (name[15] == 0 ? "normal" : "dark"));
        CSkinnedControlRenderer* style = GetSkinnedControlRenderer(name, {{WORD{1}, background}, {WORD{2}, readOnly}});
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->GetImageCount(), 4u);
        EXPECT_EQ(style->GetImageSize(), CSize(kFrame, kFrame));
        const CSkinnedControlRenderer::StyleHeader& header = style->Header();
        EXPECT_EQ((std::vector<int>{header.left, header.top, header.right, header.bottom}),
                  (std::vector<int>{2, 2, 2, 2}));
        std::vector<COLORREF> outlines;
        for (int state = 0; state < 4; ++state) {
            SCOPED_TRACE(testing::Message() << "state " << state);
            EXPECT_EQ(styletest::StripPixel(style, state * kFrame, 0) >> 24, 0u) << "the corner is clear";
            EXPECT_EQ(styletest::StripPixel(style, state * kFrame + 2, 0) >> 24, 0xFFu);
            EXPECT_EQ(Opaque(styletest::StripPixel(style, state * kFrame + 2, 2)), state == 3 ? readOnly : background);
            outlines.push_back(Opaque(styletest::StripPixel(style, state * kFrame + 2, 0)));
        }
        std::sort(outlines.begin(), outlines.end());
        EXPECT_EQ(std::unique(outlines.begin(), outlines.end()), outlines.end()) << "each look its own outline";
    }
}

TEST_F(EditFrame, EachLookDrawsItsStripFrameWithTheParentInTheCorners)
{
    struct Case {
        const char* what;
        DWORD style;
        bool hot;
        bool focused;
        bool disabled;
        int state;
    };
    const Case cases[] = {
        {"normal", 0, false, false, false, 0},
        {"hot", 0, true, false, false, 1},
        {"focused", 0, false, true, false, 2},
        {"focused beats hot", 0, true, true, false, 2},
        {"read-only", ES_READONLY, true, true, false, 3},
        {"disabled", 0, false, false, true, 3},
    };
    CSkinnedControlRenderer* style = Style();
    ASSERT_NE(style, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND edit = FramedEdit(c.style);
        if (c.hot)
            MoveTo(edit, {10, 5});
        if (c.focused)
            SetFocus(edit);
        if (c.disabled)
            EnableWindow(edit, FALSE);
        RedrawWindow(edit, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(m_frame->IsHot(), c.hot);
        EXPECT_EQ(m_frame->FrameState(), c.state);
        const int frame = c.state * kFrame;
        struct Probe {
            int x, y;   // window coordinates
            int sx, sy; // the strip frame's pixel drawn there
        };
        const Probe probes[] = {
            {1, 0, 1, 0},                            // top-left corner piece
            {kEditWidth / 2, 0, 2, 0},               // top edge
            {0, kEditHeight / 2, 0, 2},              // left edge
            {kEditWidth - 1, kEditHeight / 2, 4, 2}, // right edge
            {kEditWidth / 2, kEditHeight - 1, 2, 4}, // bottom edge
            {1, 1, 1, 1},                            // the ring inside the outline
        };
        for (const Probe& probe : probes) {
            SCOPED_TRACE(testing::Message() << probe.x << "," << probe.y);
            EXPECT_EQ(WindowPixel(edit, probe.x, probe.y),
                      Opaque(styletest::StripPixel(style, frame + probe.sx, probe.sy)));
        }
        for (const POINT corner :
             {POINT{0, 0}, POINT{kEditWidth - 1, 0}, POINT{0, kEditHeight - 1}, POINT{kEditWidth - 1, kEditHeight - 1}})
            EXPECT_EQ(WindowPixel(edit, corner.x, corner.y), kParentColour) << corner.x << "," << corner.y;
        if (c.state == 2 && !c.hot) {
            SetWindowTextW(edit, L"focused");
            Save("edit-frame-focused.png");
        }
        DestroyWindow(edit);
        SetFocus(m_parent->GetSafeHwnd());
        MoveTo(m_parent->GetSafeHwnd(), {390, 290});
    }
}

TEST_F(EditFrame, TheDarkLookDrawsTheBlackAndWhiteEdge)
{
    m_parent->dark = true;
    CSkinnedControlRenderer* dark = Style(L"EDIT_EDGE_METRO_BW");
    ASSERT_NE(dark, nullptr);
    const COLORREF top = Opaque(styletest::StripPixel(dark, 2, 0));
    ASSERT_NE(top, Opaque(styletest::StripPixel(Style(), 2, 0)));
    const HWND edit = FramedEdit();
    EXPECT_EQ(m_frame->FrameState(), 0);
    EXPECT_EQ(WindowPixel(edit, kEditWidth / 2, 0), top);
    EXPECT_EQ(WindowPixel(edit, 0, 0), kParentColour) << "the corner";
    Save("edit-frame-dark.png");
}

TEST_F(EditFrame, WithoutTheStyleOutlinesAreDrawnAndInnerRingsOnlyInAWiderBorder)
{
    struct Case {
        const char* what;
        DWORD style;
        bool narrow;
        int border;
        COLORREF editColour; // the renderer cache must not hand out a style loaded before
    };
    const Case cases[] = {
        {"1-pixel border", 0, true, 1, RGB(250, 250, 251)},
        {"2-pixel border", 0, false, 2, RGB(250, 250, 252)},
        {"3-pixel border", WS_BORDER, false, 3, RGB(250, 250, 253)},
    };
    // The plain outlines of the focused and the read-only look.
    constexpr COLORREF kPlainFocused = uitest::kPlainFocusedOutline;
    constexpr COLORREF kPlainReadOnly = uitest::kPlainDisabledOutline;
    const styletest::CurrentModule noStyles({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetColours(c.editColour, kReadOnlyColour);
        PassedOn under;
        under.narrowBorder = c.narrow;
        const HWND edit = FramedEdit(c.style, &under);
        RECT client{};
        GetClientRect(edit, &client);
        ASSERT_EQ(client.right, kEditWidth - 2 * c.border);
        SetFocus(edit);
        EXPECT_EQ(WindowPixel(edit, 0, kEditHeight / 2), kPlainFocused);
        EXPECT_EQ(WindowPixel(edit, kEditWidth / 2, kEditHeight - 1), kPlainFocused);
        for (int ring = 1; ring < c.border; ++ring) {
            EXPECT_EQ(WindowPixel(edit, ring, kEditHeight / 2), c.editColour) << "ring " << ring;
            EXPECT_EQ(WindowPixel(edit, kEditWidth / 2, ring), c.editColour) << "ring " << ring;
        }
        SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
        RedrawWindow(edit, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(WindowPixel(edit, kEditWidth - 1, kEditHeight / 2), kPlainReadOnly);
        if (c.border > 1) {
            EXPECT_EQ(WindowPixel(edit, kEditWidth - 2, kEditHeight / 2), kReadOnlyColour);
        }
        DestroyWindow(edit);
        SetFocus(m_parent->GetSafeHwnd());
    }
}

TEST_F(EditFrame, AnEditWithoutClientEdgeKeepsTheSystemFrameAndItsDefaultPainting)
{
    const HWND plain = Edit(WS_BORDER | WS_VISIBLE, 0);
    PassedOn under;
    const HWND skinned = Edit(WS_BORDER, 0, &under, RECT{20, 60, 140, 84});
    m_frame = CSubclassEdit::Subclass(skinned);
    ASSERT_NE(m_frame, nullptr);
    ShowWindow(skinned, SW_SHOW);
    Paint();
    for (const POINT point : {POINT{0, 0}, POINT{kEditWidth / 2, 0}, POINT{0, kEditHeight / 2}})
        EXPECT_EQ(WindowPixel(skinned, point.x, point.y), WindowPixel(plain, point.x, point.y));

    under.seen.clear();
    SetFocus(skinned);
    EXPECT_TRUE(m_frame->IsFocused());
    EXPECT_EQ(under.Count(WM_NCPAINT), 1) << "a focus change";
    under.seen.clear();
    MoveTo(skinned, {5, 5});
    EXPECT_TRUE(m_frame->IsHot());
    EXPECT_EQ(under.Count(WM_NCPAINT), 1) << "a hot change";
    under.seen.clear();
    MoveTo(skinned, {6, 5});
    EXPECT_EQ(under.Count(WM_NCPAINT), 0) << "no change, no painting";
}

TEST_F(EditFrame, TheSideTowardsARightHandBuddyStaysOpenAndTheBuddyRepaints)
{
    CSkinnedControlRenderer* style = Style();
    ASSERT_NE(style, nullptr);
    const HWND edit = FramedEdit();
    const HWND buddy =
        Child(L"Static", WS_VISIBLE, RECT{kEditPlace.right, kEditPlace.top, kEditPlace.right + 16, kEditPlace.bottom});
    ASSERT_TRUE(SetPropW(edit, CSubclassEdit::kBuddyProperty, buddy));
    RedrawWindow(edit, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Paint();
    EXPECT_EQ(WindowPixel(edit, kEditWidth - 1, kEditHeight / 2), Opaque(styletest::StripPixel(style, 2, 2)))
        << "the interior runs to the right border";
    EXPECT_EQ(WindowPixel(edit, kEditWidth - 1, 0), Opaque(styletest::StripPixel(style, 2, 0)))
        << "the top edge runs to the right border";
    EXPECT_EQ(WindowPixel(edit, 0, kEditHeight / 2), Opaque(styletest::StripPixel(style, 0, 2)));

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"hot",
         [&] {
             MoveTo(edit, {10, 5});
         }},
        {"focused", [&] { SetFocus(edit); }},
        {"no longer hot",
         [&] {
             MoveTo(m_parent->GetSafeHwnd(), {390, 290});
         }},
        {"no longer focused", [&] { SetFocus(m_parent->GetSafeHwnd()); }},
    };
    // Moves pump the queue, which paints what was invalidated: the buddy's paints are counted.
    PassedOn buddySpy;
    ASSERT_TRUE(buddySpy.Attach(buddy));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Paint();
        buddySpy.seen.clear();
        c.change();
        Paint();
        EXPECT_EQ(buddySpy.Count(WM_PAINT), 1);
    }
    buddySpy.Attach(nullptr);
}

TEST_F(EditFrame, TwoAttachmentsLeaveOneFrameHeldByBoth)
{
    const HWND edit = Edit(0, WS_EX_CLIENTEDGE);
    CSubclassEdit* first = CSubclassEdit::Subclass(edit);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CSubclassEdit::Subclass(edit), first);
    CEditEx control;
    ASSERT_TRUE(control.SubclassWindow(edit));
    EXPECT_EQ(control.GetSubclass(), first);
    int frames = 0;
    for (CSubclassWnd* subclass = FindSubclassWnd(edit); subclass != nullptr; subclass = subclass->GetNextSubclass())
        frames += dynamic_cast<CSubclassEdit*>(subclass) != nullptr ? 1 : 0;
    EXPECT_EQ(frames, 1);
    control.DestroyWindow();
    EXPECT_EQ(control.GetSubclass(), nullptr);
}

TEST_F(EditFrame, AComboBoxHearsWhereThePointerIsWhenItsEditTurnsHot)
{
    const HWND combo = Child(L"ComboBox", WS_VISIBLE | CBS_DROPDOWN, RECT{20, 100, 180, 300});
    const HWND edit = GetWindow(combo, GW_CHILD);
    ASSERT_NE(edit, nullptr);
    PassedOn comboSpy;
    ASSERT_TRUE(comboSpy.Attach(combo));
    m_frame = CSubclassEdit::Subclass(edit);
    ASSERT_NE(m_frame, nullptr);

    MoveTo(edit, {4, 3});
    ASSERT_TRUE(m_frame->IsHot());
    ASSERT_EQ(comboSpy.notified.size(), 1u);
    POINT expected{4, 3};
    MapWindowPoints(edit, combo, &expected, 1);
    EXPECT_EQ(comboSpy.notified[0].wParam, static_cast<WPARAM>(WM_MOUSEMOVE));
    EXPECT_EQ(comboSpy.notified[0].lParam,
              static_cast<LPARAM>(MAKELONG(static_cast<WORD>(expected.x), static_cast<WORD>(expected.y))));

    MoveTo(edit, {6, 3});
    EXPECT_EQ(comboSpy.notified.size(), 1u) << "still hot: nothing to tell";
    MoveTo(m_parent->GetSafeHwnd(), {390, 290});
    EXPECT_FALSE(m_frame->IsHot());
    EXPECT_EQ(comboSpy.notified.size(), 2u);
    comboSpy.Attach(nullptr);
}

}
