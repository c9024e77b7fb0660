/*
 * Button objects are created as real windows, in a plain parent or from a dialog template, then
 * painted or clicked. The derived buttons answer messages that the parent reflects to them, and
 * the handlers write to one shared log whose order shows who saw a message first. Tests clear that
 * log just before the action they measure. Painting is checked by reading pixels back, and the
 * accessible role by asking as a client would.
 */
#include "platform/mfc/controls/CButton.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "tests/DialogTemplateBuilder.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Unknown.h"
#include "platform/window/MessageFunctions.h"
#include "tests/platform/mfc/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kButtonId = 0x610;
std::vector<std::string> g_buttonCalls;

// A button that draws itself (BS_OWNERDRAW) and notes each record it drew for.
class CRedButton : public CButton {
public:
    // Shows how often the object was bound to a window; the dialog test expects a single binding
    // by data exchange.
    int preSubclassCalls = 0;
    std::vector<UINT> drawnStates;
    void PreSubclassWindow() override { ++preSubclassCalls; }
    void DrawItem(DRAWITEMSTRUCT* item) override
    {
        EXPECT_EQ(item->CtlType, ODT_BUTTON);
        EXPECT_EQ(item->hwndItem, m_hWnd);
        drawnStates.push_back(item->itemState);
        mfctest::FillSolid(item->hDC, item->rcItem, mfctest::kRed);
    }
};

// A button that answers its own clicks: `passOn` lets the parent see them too.
class CClickedButton : public CButton {
public:
    QV_DECLARE_MESSAGE_MAP()
    BOOL passOn = FALSE;
    // The result tells the reflecting entry whether the click is finished: TRUE ends it at the
    // button, FALSE lets it go on to the parent. That is why passOn is negated.
    BOOL OnClickedEx()
    {
        g_buttonCalls.push_back("button:clicked");
        return !passOn;
    }
};

// The same with the entry that keeps the click from the parent.
class CClickedOnlyButton : public CButton {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnClicked() { g_buttonCalls.push_back("button:clicked"); }
};

// A check box with a background colour of its own, answered through the reflected colour
// message.
class CGreenCheckBox : public CButton {
public:
    QV_DECLARE_MESSAGE_MAP()
    CGreenCheckBox() : m_brush(CreateSolidBrush(mfctest::kGreen)) {}
    // The window goes before the brush it paints with; in the other order a colour message could
    // still be answered with a deleted handle.
    ~CGreenCheckBox() override
    {
        DestroyWindow();
        DeleteObject(m_brush);
    }
    // The type is written into the log entry, so a test can tell which kind of control the colour
    // was asked for.
    HBRUSH CtlColor(HDC, UINT type)
    {
        g_buttonCalls.push_back("button:colour" + std::to_string(type));
        return m_brush;
    }

private:
    // Owned by the button: created in the constructor, deleted in the destructor, and only lent to
    // whoever asks for the colour.
    HBRUSH m_brush;
};

class CClickParent : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnClicked() { g_buttonCalls.push_back("parent:clicked"); }
};

// Differs from kButtonId, so the dialog's click entry does not match the owner-drawn button.
constexpr WORD kDrawnId = 0x611;

// A dialog from a template whose buttons become member objects by data exchange.
class CButtonsDialog : public CDialog {
public:
    QV_DECLARE_MESSAGE_MAP()
    CRedButton drawn;
    CClickedButton clicked;
    void OnClicked() { g_buttonCalls.push_back("dialog:clicked"); }

protected:
    // Runs during the dialog's creation, when the template's controls already exist. DDX_Control
    // then subclasses each control with its member object, so the members' overrides and message
    // maps take effect from there on.
    void DoDataExchange(CDataExchange* exchange) override
    {
        CDialog::DoDataExchange(exchange);
        DDX_Control(exchange, kDrawnId, drawn);
        DDX_Control(exchange, kButtonId, clicked);
    }
};

}

// A message is looked up in these entries first and then in the map that the base getter returns,
// so CButton's own handling still applies to whatever is not listed here. The arrays are static
// because the returned map points at them.
const MessageMap* CClickedButton::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ControlReflectExEntry<BN_CLICKED, &CClickedButton::OnClickedEx>(),
    };
    static constexpr MessageMap map{&CButton::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CClickedOnlyButton::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ControlReflectEntry<BN_CLICKED, &CClickedOnlyButton::OnClicked>(),
    };
    static constexpr MessageMap map{&CButton::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CGreenCheckBox::GetThisMessageMap()
{
    // The parent sends its colour request back to the control under a number shifted by
    // WM_REFLECT_BASE, so this entry does not answer an ordinary WM_CTLCOLOR.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_REFLECT_BASE + WM_CTLCOLOR, &CGreenCheckBox::CtlColor>(),
    };
    static constexpr MessageMap map{&CButton::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CButtonsDialog::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<BN_CLICKED, kButtonId, &CButtonsDialog::OnClicked>(),
    };
    static constexpr MessageMap map{&CDialog::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CClickParent::GetThisMessageMap()
{
    // Matches both the notification code and the control id, so a test button has to be created
    // with kButtonId for its click to be logged here.
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<BN_CLICKED, kButtonId, &CClickParent::OnClicked>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

COLORREF Pixel(const CWnd& window, int x, int y)
{
    return mfctest::BackBufferPixel(window.m_hWnd, POINT{x, y});
}

// A parent window with nothing of its own to say about its buttons.
class CButtonObject : public testing::Test {
protected:
    void SetUp() override
    {
        // Without a border or caption, the window and client coordinates coincide, so a child's
        // creation rectangle can be used directly to pick pixels in the parent.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
        g_buttonCalls.clear();
    }
    CClickParent parent;
};

TEST_F(CButtonObject, ChecksStatesAndStylesOfTheButton)
{
    CButton box;
    ASSERT_TRUE(box.Create(L"Box", WS_VISIBLE | BS_AUTO3STATE | BS_LEFTTEXT, RECT{10, 10, 110, 30}, &parent,
                           kButtonId));
    EXPECT_EQ(box.GetButtonStyle(), BS_AUTO3STATE | BS_LEFTTEXT);
    EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);
    box.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(box.GetCheck(), BST_INDETERMINATE);
    box.SetCheck(BST_CHECKED);
    // The two low bits hold the check state; masking keeps the pushed and focus bits out of the
    // comparison.
    EXPECT_EQ(box.GetState() & 3u, BST_CHECKED);

    // Pushed is a bit of its own beside the check state: 1 | 4 while pushed, then 1 again.
    box.SetState(TRUE);
    EXPECT_EQ(box.GetState(), BST_CHECKED | BST_PUSHED);
    box.SetState(FALSE);
    EXPECT_EQ(box.GetState(), BST_CHECKED);

    // Only the type part is replaced: BS_AUTO3STATE gives way to BS_RADIOBUTTON while BS_LEFTTEXT
    // stays.
    box.SetButtonStyle(BS_RADIOBUTTON, FALSE);
    EXPECT_EQ(box.GetButtonStyle(), BS_RADIOBUTTON | BS_LEFTTEXT);
}

TEST_F(CButtonObject, AnIconOrABitmapShownOnTheButton)
{
    CButton button;
    ASSERT_TRUE(button.Create(L"", WS_VISIBLE | BS_PUSHBUTTON | BS_ICON, RECT{10, 10, 50, 50}, &parent, kButtonId));
    const mfctest::TestIcon image;
    const HICON icon = image.icon;
    const HBITMAP colour = image.colour;
    ASSERT_NE(icon, nullptr);

    EXPECT_EQ(button.SetIcon(icon), nullptr);
    EXPECT_EQ(button.GetIcon(), icon);
    EXPECT_EQ(button.GetBitmap(), nullptr);   // the image is an icon
    // Setting an image returns the one it replaces, whatever its kind. Here that is the icon,
    // handed back as an HBITMAP, hence the cast.
    EXPECT_EQ(button.SetBitmap(colour), reinterpret_cast<HBITMAP>(icon));
    EXPECT_EQ(button.GetBitmap(), colour);
    EXPECT_EQ(button.GetIcon(), nullptr);
    EXPECT_EQ(button.SetBitmap(nullptr), colour);
    // The image is declared after the button and so is destroyed before it; ending the window here
    // means it no longer shows the image by then.
    button.DestroyWindow();
}

TEST_F(CButtonObject, AnOwnerDrawnButtonDrawsItselfThroughItsParent)
{
    CRedButton button;
    ASSERT_TRUE(button.Create(L"", WS_VISIBLE | BS_OWNERDRAW, RECT{20, 10, 80, 40}, &parent, kButtonId));
    // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN includes the button, so the
    // records and pixels can be checked at once.
    parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_FALSE(button.drawnStates.empty());
    EXPECT_EQ(button.drawnStates.back() & ODS_SELECTED, 0u);
    EXPECT_EQ(Pixel(parent, 20, 10), mfctest::kRed);
    // The right and bottom edges are exclusive: 20..80 by 10..40 ends at pixel (79, 39), and (80,
    // 40) already belongs to the parent.
    EXPECT_EQ(Pixel(parent, 79, 39), mfctest::kRed);
    EXPECT_NE(Pixel(parent, 80, 40), mfctest::kRed);

    // Pushed, it draws selected.
    button.drawnStates.clear();
    button.SetState(TRUE);
    // Carries out any repaint that SetState left pending, so the selected record is there without
    // running a message loop.
    button.UpdateWindow();
    ASSERT_FALSE(button.drawnStates.empty());
    EXPECT_NE(button.drawnStates.back() & ODS_SELECTED, 0u);
}

TEST_F(CButtonObject, AClickReflectedToTheButtonReachesTheParentOnlyWhenPassedOn)
{
    struct Case {
        const char* what;
        BOOL passOn;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"the bool form passing it on", TRUE, {"button:clicked", "parent:clicked"}},
        {"the bool form keeping it", FALSE, {"button:clicked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new button for each case: its window goes with the object at the end of the round,
        // freeing the place and the id for the next one.
        CClickedButton button;
        button.passOn = c.passOn;
        ASSERT_TRUE(button.Create(L"Go", WS_VISIBLE | BS_PUSHBUTTON, RECT{10, 10, 80, 34}, &parent, kButtonId));
        g_buttonCalls.clear();
        // BM_CLICK is sent, not posted, so the button's notification and its reflection are over
        // when the call returns.
        button.SendMessage(BM_CLICK);
        EXPECT_EQ(g_buttonCalls, c.calls);
    }

    CClickedOnlyButton only;
    ASSERT_TRUE(only.Create(L"Go", WS_VISIBLE | BS_PUSHBUTTON, RECT{10, 10, 80, 34}, &parent, kButtonId));
    g_buttonCalls.clear();
    only.SendMessage(BM_CLICK);
    EXPECT_EQ(g_buttonCalls, std::vector<std::string>{"button:clicked"});

    // A plain button object leaves its clicks to the parent.
    CButton plain;
    // The previous button still exists with the same id, so this one sits below it; the log then
    // holds just the click that was sent here.
    ASSERT_TRUE(plain.Create(L"Go", WS_VISIBLE | BS_PUSHBUTTON, RECT{10, 40, 80, 64}, &parent, kButtonId));
    g_buttonCalls.clear();
    plain.SendMessage(BM_CLICK);
    EXPECT_EQ(g_buttonCalls, std::vector<std::string>{"parent:clicked"});
}

TEST_F(CButtonObject, ACheckBoxPaintsWithTheColoursItAnswersItself)
{
    CGreenCheckBox box;
    ASSERT_TRUE(box.Create(L"", WS_VISIBLE | BS_AUTOCHECKBOX, RECT{10, 10, 110, 30}, &parent, kButtonId));
    g_buttonCalls.clear();
    parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_FALSE(g_buttonCalls.empty());
    EXPECT_EQ(g_buttonCalls.front(), "button:colour6");   // CTLCOLOR_STATIC
    // Right of the box and its (empty) text the background is the button's own colour.
    EXPECT_EQ(Pixel(parent, 100, 20), mfctest::kGreen);
}

// The role a client reads from the window's client object.
LONG RoleOf(HWND window)
{
    platform::ComRef<IAccessible> object;
    EXPECT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(object.Out())),
              S_OK);
    // The expectation above does not stop the function, so a missing object is caught here; -1
    // equals none of the expected roles.
    if (!object)
        return -1;
    VARIANT role{};
    EXPECT_EQ(object->get_accRole(platform::VariantOfLong(CHILDID_SELF), &role), S_OK);
    return role.lVal;
}

TEST_F(CButtonObject, AClientSeesTheButtonBehindItsObject)
{
    struct Case {
        const char* what;
        DWORD type;
        bool accessibilityEnabled;
        LONG role;
    };
    const Case cases[] = {
        {"the button's own object", BS_PUSHBUTTON, false, ROLE_SYSTEM_PUSHBUTTON},
        {"the object's members answering as the button", BS_PUSHBUTTON, true, ROLE_SYSTEM_PUSHBUTTON},
        {"a check box through the members", BS_AUTOCHECKBOX, true, ROLE_SYSTEM_CHECKBUTTON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CButton button;
        ASSERT_TRUE(button.Create(L"Go", WS_VISIBLE | c.type, RECT{10, 10, 80, 34}, &parent, kButtonId));
        // Both ways must give the client the same role: the window's standard object, and the one
        // whose members the button object answers itself.
        if (c.accessibilityEnabled)
            button.EnableActiveAccessibility();
        EXPECT_EQ(RoleOf(button.m_hWnd), c.role);
    }
}

TEST(CButtonInDialog, MembersBoundToATemplatesButtonsDrawAndAnswerForThem)
{
    qvtest::DialogTemplateBuilder builder(WS_POPUP | WS_VISIBLE, 0, 0, 120, 60, L"Buttons", 8, L"MS Shell Dlg");
    const std::wstring button = qvtest::DialogTemplateBuilder::ClassAtom(0x0080);
    builder.Add({button, L"", kDrawnId, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 5, 5, 40, 14});
    builder.Add({button, L"Go", static_cast<WORD>(kButtonId), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 5, 25, 40, 14});
    // Held as 32-bit words, because a dialog template must start on a DWORD boundary.
    const std::vector<std::uint32_t> layout = builder.Build();

    CButtonsDialog dialog;
    dialog.clicked.passOn = TRUE;
    ASSERT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(layout.data())));
    EXPECT_EQ(dialog.drawn.preSubclassCalls, 1);
    dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_FALSE(dialog.drawn.drawnStates.empty());
    CRect drawnRect;
    // The template's positions are dialog units that scale with the font, so the button's real
    // place is asked for and converted to the dialog's client coordinates.
    dialog.drawn.GetWindowRect(&drawnRect);
    dialog.ScreenToClient(&drawnRect);
    EXPECT_EQ(mfctest::BackBufferPixel(dialog.m_hWnd, drawnRect.TopLeft()), mfctest::kRed);

    g_buttonCalls.clear();
    dialog.clicked.SendMessage(BM_CLICK);
    // The reflected click reaches the button object first, and passOn then lets the dialog's own
    // entry see it.
    EXPECT_EQ(g_buttonCalls, (std::vector<std::string>{"button:clicked", "dialog:clicked"}));
    dialog.DestroyWindow();
}

}
