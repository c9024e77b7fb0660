// What an embedded working area answers to accessibility clients: the area, its title bar, each
// caption button and its inner working area, asked by child number.
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Variant.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/workspace/embedded/EmbeddedWindowTestArea.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using AccessibleScene = embeddedwindowtest::WindowTestScene<>;

// The hit code of the waveform area's information button, which names it a menu button.
constexpr UINT kAccessibleTestMenuHit = 8;

// A string an accessible call answered, freed when it goes.
class AccessibleText {
public:
    AccessibleText() = default;
    ~AccessibleText() { SysFreeString(m_text); }
    // A copy would hold the same string and both destructors would free it.
    AccessibleText(const AccessibleText&) = delete;
    AccessibleText& operator=(const AccessibleText&) = delete;
    // Hands out the raw slot without freeing what it already holds, so one object should receive
    // at most one string. A test may pass the same object again only where the earlier calls are
    // expected to answer none.
    BSTR* Out() { return &m_text; }
    // A null string and an empty one both read as empty here; IsNull tells them apart.
    std::wstring Text() const { return m_text != nullptr ? std::wstring(m_text) : std::wstring(); }
    bool IsNull() const { return m_text == nullptr; }

private:
    BSTR m_text = nullptr;
};

// Each test gets a fresh area with only its close button, made on a headless screen. Tests ask the
// area directly through its accessible methods and compare the answers with the window's own
// geometry or with the inner area's own object.
class EmbeddedAccessibleChildren : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screen comes before the scene, so that the scene's windows are created on it;
        // TearDown goes the opposite way.
        m_screen = qvtest::UseHeadlessScreen();
        m_scene = std::make_unique<AccessibleScene>();
        // A fatal failure here keeps the test body from running, so the tests may use the area
        // without checking it.
        ASSERT_TRUE(m_scene->created);
        // Shown over its host, as its owner shows it.
        m_scene->area->ShowWindow(SW_HIDE);
        // Hidden first, so that this is a real change to visible whatever state the scene left the
        // window in.
        m_scene->area->ShowWindow(SW_SHOW);
        qvtest::DrainQueue();
    }
    void TearDown() override
    {
        // The windows go first, then the messages they left behind are drained, and only then is
        // the display exchanged.
        m_scene.reset();
        qvtest::DrainQueue();
        qvtest::UseStandardHeadlessDisplay();
    }

    CEmbeddedWorkingAreaWnd& Area() const { return *m_scene->area; }
    // A second caption button (the waveform area's kind of button), placed as the caption places
    // its buttons.
    void AddMenuButton() const
    {
        CEmbeddedWorkingAreaWnd::CaptionButton button;
        button.button = std::make_unique<CMFCCaptionButton>(kAccessibleTestMenuHit, TRUE);
        // The callbacks do nothing, as the tests only ask about the button and never press it.
        button.paint = [](CDC&) {};
        button.click = [] {};
        // The button moves into the area, which owns it from here on.
        m_scene->area->AddCaptionButton(std::move(button));
        // Position, size and order stay as they are, so the zeros are ignored. SWP_FRAMECHANGED
        // makes the window work out its non-client area again even though its size is the same.
        Area().SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    // What the inner working area's own object says its name is.
    std::wstring InnerName() const
    {
        IAccessible* object = nullptr;
        // A non-fatal check, because a fatal one cannot be used in a function that returns a
        // value; the null test below handles the failure.
        EXPECT_EQ(AccessibleObjectFromWindow(Area().GetInnerWorkingArea()->GetSafeHwnd(),
                                             static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&object)),
                  S_OK);
        // A marker instead of an empty text, so that a missing object cannot pass for an inner
        // area without a name.
        if (object == nullptr)
            return L"<no object>";
        AccessibleText name;
        object->get_accName(platform::VariantOfLong(CHILDID_SELF), name.Out());
        // The name is a string of its own and stays readable after the object is released.
        object->Release();
        return name.Text();
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    std::unique_ptr<AccessibleScene> m_scene;
};

TEST_F(EmbeddedAccessibleChildren, TheCloseButtonAloneMakesThreeChildrenASecondButtonFour)
{
    LONG count = 0;
    ASSERT_EQ(Area().get_accChildCount(&count), S_OK);
    // One title bar, one button and one inner area: 1 + 1 + 1 = 3.
    EXPECT_EQ(count, 3);

    // Title bar, close button, inner working area.
    const struct {
        LONG child;
        const wchar_t* name;
        LONG role;
    } closeAlone[] = {
        {1, L"TitleBar", ROLE_SYSTEM_STATICTEXT},
        {2, L"CloseButton", ROLE_SYSTEM_PUSHBUTTON},
    };
    for (const auto& c : closeAlone) {
        SCOPED_TRACE(c.child);
        AccessibleText name;
        EXPECT_EQ(Area().get_accName(platform::VariantOfLong(c.child), name.Out()), S_OK);
        EXPECT_EQ(name.Text(), c.name);
        VARIANT role;
        EXPECT_EQ(Area().get_accRole(platform::VariantOfLong(c.child), &role), S_OK);
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, c.role);
        VARIANT state;
        EXPECT_EQ(Area().get_accState(platform::VariantOfLong(c.child), &state), S_OK);
        // Zero means no state flag is set, so the part is reported neither unavailable nor
        // invisible.
        EXPECT_EQ(state.lVal, 0);
    }
    AccessibleText inner;
    EXPECT_EQ(Area().get_accName(platform::VariantOfLong(3), inner.Out()), S_OK);
    // Compared with the inner window's own answer rather than a fixed text, which shows that the
    // area passes that name on.
    EXPECT_EQ(inner.Text(), InnerName());

    AddMenuButton();
    ASSERT_EQ(Area().get_accChildCount(&count), S_OK);
    // The numbers run title bar 1, buttons from 2, inner area last. With two buttons these are 2
    // and 3, and the inner area is 4.
    EXPECT_EQ(count, 4);
    AccessibleText second;
    EXPECT_EQ(Area().get_accName(platform::VariantOfLong(3), second.Out()), S_OK);
    // Child 3 was the inner area a moment ago: a child number holds only as long as the set of
    // buttons does not change.
    EXPECT_EQ(second.Text(), L"MenuButton");
    VARIANT role;
    EXPECT_EQ(Area().get_accRole(platform::VariantOfLong(3), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_BUTTONDROPDOWN);
    // The inner working area moved on to the last child.
    AccessibleText moved;
    EXPECT_EQ(Area().get_accName(platform::VariantOfLong(4), moved.Out()), S_OK);
    EXPECT_EQ(moved.Text(), InnerName());
    AccessibleText beyond;
    // Five is the first number past the count of four.
    EXPECT_EQ(Area().get_accName(platform::VariantOfLong(5), beyond.Out()), E_INVALIDARG);
}

TEST_F(EmbeddedAccessibleChildren, TheAreaNamesItselfAndItsKindTheTitleBarItsText)
{
    AccessibleText name;
    EXPECT_EQ(Area().get_accName(platform::VariantOfLong(CHILDID_SELF), name.Out()), S_OK);
    EXPECT_EQ(name.Text(), L"EmbeddedWorkingArea");
    AccessibleText kind;
    EXPECT_EQ(Area().get_accValue(platform::VariantOfLong(CHILDID_SELF), kind.Out()), S_OK);
    EXPECT_EQ(kind.Text(), L"OrthogonalMPR");
    AccessibleText title;
    EXPECT_EQ(Area().get_accValue(platform::VariantOfLong(1), title.Out()), S_OK);
    EXPECT_EQ(title.Text(), L"Window test area");
    // A button has no value, the title bar and the buttons no description.
    AccessibleText none;
    // E_INVALIDARG refuses the question for this child, while the S_FALSE answers further down
    // accept the child and have nothing to give.
    EXPECT_EQ(Area().get_accValue(platform::VariantOfLong(2), none.Out()), E_INVALIDARG);
    EXPECT_EQ(Area().get_accDescription(platform::VariantOfLong(1), none.Out()), E_INVALIDARG);
    EXPECT_EQ(Area().get_accDescription(platform::VariantOfLong(2), none.Out()), E_INVALIDARG);
    // Nothing to do or say for either: S_FALSE.
    EXPECT_EQ(Area().get_accDefaultAction(platform::VariantOfLong(1), none.Out()), S_FALSE);
    EXPECT_EQ(Area().get_accHelp(platform::VariantOfLong(2), none.Out()), S_FALSE);
    EXPECT_EQ(Area().accDoDefaultAction(platform::VariantOfLong(2)), S_FALSE);
    EXPECT_EQ(Area().accSelect(0, platform::VariantOfLong(1)), S_FALSE);
}

TEST_F(EmbeddedAccessibleChildren, TheTitleBarAndTheButtonAreWhereTheCaptionDrawsThem)
{
    CRect window;
    Area().GetWindowRect(&window);
    CPoint clientTop{0, 0};
    Area().ClientToScreen(&clientTop);
    LONG left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(Area().accLocation(&left, &top, &width, &height, platform::VariantOfLong(1)), S_OK);
    // accLocation answers a width and a height, not a right and bottom edge. The title bar spans
    // the full window width, from the window's top down to where the client area starts.
    EXPECT_EQ(CRect(left, top, left + width, top + height), CRect(window.left, window.top, window.right, clientTop.y));
    EXPECT_GT(height, 0);

    CRect button = Area().GetCaptionButtons().front().button->GetRect();
    // The button's rectangle is relative to the window's top left corner, not the client area's,
    // so the window's origin turns it into screen coordinates.
    button.OffsetRect(window.left, window.top);
    ASSERT_EQ(Area().accLocation(&left, &top, &width, &height, platform::VariantOfLong(2)), S_OK);
    EXPECT_EQ(CRect(left, top, left + width, top + height), button);
    // The close button sits on the caption, at its right.
    EXPECT_FALSE(button.IsRectEmpty());
    // These bounds check the place itself; the comparison above would also hold if the button's
    // own rectangle were wrong.
    EXPECT_GE(button.top, window.top);
    EXPECT_LE(button.bottom, clientTop.y);
    EXPECT_LE(button.right, window.right);
    EXPECT_GT(button.left, window.CenterPoint().x);
}

TEST_F(EmbeddedAccessibleChildren, OnlyTheInnerWorkingAreaIsAChildObject)
{
    IDispatch* object = nullptr;
    ASSERT_EQ(Area().get_accChild(platform::VariantOfLong(3), &object), S_OK);
    ASSERT_NE(object, nullptr);
    // The answered object carries a reference that the caller has to give back.
    object->Release();
    // The area itself, the title bar, the close button and one number past the last child.
    for (const LONG child : {0, 1, 2, 4}) {
        SCOPED_TRACE(child);
        // Starts as a non-null value that is never followed, so the null check below proves that
        // the refusing call cleared it.
        object = reinterpret_cast<IDispatch*>(&object);
        EXPECT_EQ(Area().get_accChild(platform::VariantOfLong(child), &object), E_INVALIDARG);
        EXPECT_EQ(object, nullptr);
    }
}

TEST_F(EmbeddedAccessibleChildren, OtherVariantsAndMissingPointersAreRefused)
{
    VARIANT text;
    VariantInit(&text);
    // The variant's type alone should get it refused, as children are asked for by number.
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    AccessibleText name;
    VARIANT out;
    LONG a = 0, b = 0, c = 0, d = 0;
    // The calls run while the table is being filled; the loop only compares their results, and the
    // text names the row that failed.
    const struct {
        const char* what;
        HRESULT result;
    } cases[] = {
        {"a name by a string variant", Area().get_accName(text, name.Out())},
        {"a role by a string variant", Area().get_accRole(text, &out)},
        {"a state by a string variant", Area().get_accState(text, &out)},
        {"a location by a string variant", Area().accLocation(&a, &b, &c, &d, text)},
        {"a help text by a string variant", Area().get_accHelp(text, name.Out())},
        {"a name without its pointer", Area().get_accName(platform::VariantOfLong(1), nullptr)},
        {"a value without its pointer", Area().get_accValue(platform::VariantOfLong(0), nullptr)},
        {"a role without its pointer", Area().get_accRole(platform::VariantOfLong(2), nullptr)},
        {"a location without its width", Area().accLocation(&a, &b, nullptr, &d, platform::VariantOfLong(1))},
        {"a child object without its pointer", Area().get_accChild(platform::VariantOfLong(3), nullptr)},
        {"a parent without its pointer", Area().get_accParent(nullptr)},
        {"a negative child", Area().get_accName(platform::VariantOfLong(-1), name.Out())},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.result, E_INVALIDARG);
    }
    // The rows share this one string, so a single check shows that no refused call wrote to it.
    EXPECT_TRUE(name.IsNull());
    // Kept out of the table because a missing count pointer is answered with a different code.
    EXPECT_EQ(Area().get_accChildCount(nullptr), E_POINTER);
}

}
