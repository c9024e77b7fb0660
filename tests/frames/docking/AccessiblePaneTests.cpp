// The thumbnails bar as an accessible pane: its palette as the first child, navigation among the
// children, the help topic of the pane, hit testing through transparent child windows and the
// parent object, which follows the thread's frame window.
#include "platform/access/AccessibleFunctions.h"
#include "platform/window/InputFunctions.h"
#include "tests/AccessibleChild.h"
#include "tests/frames/docking/ThumbnailsBarFakes.h"

#include <gtest/gtest.h>

namespace accessible_pane_tests {

using thumbnailstest::ThumbnailsBarTest;

using qvtest::Child;

// A child window that lets the pointer through to what lies below it.
class TransparentWindow final : public CWnd {
protected:
    // Windows answers HTTRANSPARENT by going on to the windows of the same thread underneath, so a
    // pointer search passes over this window. Other messages keep CWnd's handling, which creation
    // and destruction rely on.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCHITTEST)
            return HTTRANSPARENT;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class AccessiblePane : public ThumbnailsBarTest {};

TEST_F(AccessiblePane, ThePaletteIsTheFirstChildOnlyWhileTheBarHoldsIt)
{
    ASSERT_NE(MakeFrame(), nullptr);
    // Taken while the bar holds the palette; the count after undocking must be exactly one lower.
    LONG withPalette = 0;
    ASSERT_EQ(m_bar->get_accChildCount(&withPalette), S_OK);
    EXPECT_EQ(m_bar->get_accChildCount(nullptr), E_POINTER);

    IDispatch* first = nullptr;
    ASSERT_EQ(m_bar->get_accChild(Child(1), &first), S_OK);
    CRect palette;
    Palette()->GetWindowRect(&palette);
    // The child object is recognised by where it lies: its location on the screen must be the
    // palette's window rectangle.
    EXPECT_EQ(framestest::AccessibleLocationOf(first), palette);
    // get_accChild hands the caller a reference of its own.
    first->Release();
    IDispatch* none = nullptr;
    // Children are numbered from 1. Number 0 means the pane itself and has no child object here;
    // withPalette + 1 is the first number past the end.
    EXPECT_EQ(m_bar->get_accChild(Child(0), &none), E_INVALIDARG);
    EXPECT_EQ(m_bar->get_accChild(Child(withPalette + 1), &none), E_INVALIDARG);
    EXPECT_EQ(m_bar->get_accChild(Child(1), nullptr), E_INVALIDARG);

    m_bar->DockIntoToolsPanel(false);
    ASSERT_EQ(m_bar->GetPaletteWnd(), nullptr);
    LONG without = 0;
    ASSERT_EQ(m_bar->get_accChildCount(&without), S_OK);
    EXPECT_EQ(without, withPalette - 1);
    // The caption bar is the first child now.
    BSTR name = nullptr;
    EXPECT_EQ(m_bar->get_accName(Child(1), &name), S_OK);
    SysFreeString(name);
}

TEST_F(AccessiblePane, NavigationKeepsToTheChildrenAndTheirOrder)
{
    ASSERT_NE(MakeFrame(), nullptr);
    LONG count = 0;
    ASSERT_EQ(m_bar->get_accChildCount(&count), S_OK);
    // With three or more children, 1, 2 and count are different numbers, so a step from 1 to 2
    // cannot be mistaken for reaching the last child.
    ASSERT_GE(count, 3);
    constexpr LONG kNothing = -1;
    // Previous and up step back, next and down step forward, and at either end the answer is
    // S_FALSE. Left and right lead nowhere. First and last child are answered from the pane
    // itself, number 0, and not from a child. Directions 0 and 9 lie just outside the valid NAVDIR
    // values 1 to 8.
    const struct {
        LONG direction;
        LONG from;
        HRESULT result;
        LONG to;
    } cases[] = {
        {9, 0, E_INVALIDARG, kNothing},
        {0, 1, E_INVALIDARG, kNothing},
        {NAVDIR_PREVIOUS, 1, S_FALSE, kNothing},
        {NAVDIR_UP, 2, S_OK, 1},
        {NAVDIR_NEXT, 1, S_OK, 2},
        {NAVDIR_DOWN, count, S_FALSE, kNothing},
        {NAVDIR_LEFT, 2, S_FALSE, kNothing},
        {NAVDIR_RIGHT, 1, S_FALSE, kNothing},
        {NAVDIR_FIRSTCHILD, 2, S_FALSE, kNothing},
        {NAVDIR_FIRSTCHILD, 0, S_OK, 1},
        {NAVDIR_LASTCHILD, 0, S_OK, count},
    };
    for (const auto& test : cases) {
        // The result starts as the number 77, so a call that finds nothing must clear it to
        // VT_EMPTY; leaving it untouched fails the check.
        VARIANT end = Child(77);
        EXPECT_EQ(m_bar->accNavigate(test.direction, Child(test.from), &end), test.result)
            << test.direction << " from " << test.from;
        if (test.to == kNothing) {
            EXPECT_EQ(end.vt, VT_EMPTY) << test.direction << " from " << test.from;
        } else {
            ASSERT_EQ(end.vt, VT_I4);
            EXPECT_EQ(end.lVal, test.to) << test.direction << " from " << test.from;
        }
    }
}

TEST_F(AccessiblePane, ThePaneHasNoHelpTopicAndChildrenMustBeNumbers)
{
    ASSERT_NE(MakeFrame(), nullptr);
    BSTR file = nullptr;
    LONG topic = 5;
    EXPECT_EQ(m_bar->get_accHelpTopic(&file, Child(CHILDID_SELF), &topic), S_FALSE);
    EXPECT_EQ(file, nullptr);

    VARIANT named{};
    // The type alone rules this variant out as a child: only its vt says string, and the pointer
    // is null.
    named.vt = VT_BSTR;
    named.bstrVal = nullptr;
    VARIANT role{};
    EXPECT_EQ(m_bar->get_accRole(named, &role), E_INVALIDARG);
    EXPECT_EQ(m_bar->accDoDefaultAction(named), E_INVALIDARG);
    LONG count = 0;
    ASSERT_EQ(m_bar->get_accChildCount(&count), S_OK);
    EXPECT_EQ(m_bar->get_accRole(Child(count + 1), &role), E_INVALIDARG);
}

TEST_F(AccessiblePane, AHitThroughNestedTransparentChildrenAnswersTheInnerOne)
{
    ASSERT_NE(MakeFrame(), nullptr);
    // Without its palette the bar holds only the two test windows.
    m_bar->DockIntoToolsPanel(false);
    // Child windows count as visible only while their parent is shown. Showing it without
    // activation leaves the focus where it was.
    m_bar->ShowWindow(SW_SHOWNOACTIVATE);
    TransparentWindow outer;
    TransparentWindow inner;
    ASSERT_TRUE(outer.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{5, 5, 100, 100}, m_bar, 21));
    // Both windows are children of the bar, so they are siblings; the inner one is nested only by
    // position, 20 to 60 within 5 to 100.
    ASSERT_TRUE(inner.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{20, 20, 60, 60}, m_bar, 22));
    CRect innerRect;
    inner.GetWindowRect(&innerRect);
    CRect outerRect;
    outer.GetWindowRect(&outerRect);

    // The first pass sends the inner window to the bottom, so the outer one covers it; the second
    // pass turns the two round. The point tested, client (40, 40) of the bar, lies in both.
    for (const HWND last : {inner.m_hWnd, outer.m_hWnd}) {
        // Either order of the two in the Z order finds the inner one.
        ::SetWindowPos(last, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        VARIANT hit{};
        const CPoint point = innerRect.CenterPoint();
        ASSERT_EQ(m_bar->accHitTest(point.x, point.y, &hit), S_OK);
        ASSERT_EQ(hit.vt, VT_DISPATCH);
        EXPECT_EQ(framestest::AccessibleLocationOf(hit.pdispVal), innerRect);
        // Releases the object the hit returned before the next pass.
        VariantClear(&hit);
    }
    // Beside the inner window only the outer one lies there.
    VARIANT hit{};
    // Two pixels in from the outer corner is client (7, 7) of the bar, clear of the inner window,
    // which starts at 20.
    ASSERT_EQ(m_bar->accHitTest(outerRect.left + 2, outerRect.top + 2, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    EXPECT_EQ(framestest::AccessibleLocationOf(hit.pdispVal), outerRect);
    VariantClear(&hit);
    // The windows go while their C++ objects still exist, so their last messages find a live
    // WindowProc.
    inner.DestroyWindow();
    outer.DestroyWindow();
}

TEST_F(AccessiblePane, TheParentIsTheThreadsFrameWindowAsItChanges)
{
    framestest::TestFrame* first = MakeFrame();
    ASSERT_NE(first, nullptr);
    // The parent object is placed by the frame's client area, not its whole window, hence the
    // client rectangle mapped to the screen.
    const auto clientOnScreen = [](CWnd& frame) {
        CRect client;
        frame.GetClientRect(&client);
        frame.ClientToScreen(&client);
        return client;
    };
    IDispatch* parent = nullptr;
    ASSERT_EQ(m_bar->get_accParent(&parent), S_OK);
    EXPECT_EQ(framestest::AccessibleLocationOf(parent), clientOnScreen(*first));
    parent->Release();
    EXPECT_EQ(m_bar->get_accParent(nullptr), E_POINTER);

    CImageThumbnailsBar* bar = m_bar;
    framestest::TestFrame* second = LoadTestFrame();
    ASSERT_NE(second, nullptr);
    second->MoveWindow(100, 60, 500, 400);
    // The same bar is asked again: the parent is looked up at the call, not remembered from the
    // first frame.
    ASSERT_EQ(bar->get_accParent(&parent), S_OK);
    EXPECT_EQ(framestest::AccessibleLocationOf(parent), clientOnScreen(*second));
    parent->Release();
}

}
