// The view context menu's toolbar as accessibility clients read it through the window's client
// object: child 0 the toolbar, then its elements in order (a group's buttons each on its own),
// named by their commands' symbols, with their roles, states and actions; a disabled frame
// makes every element unavailable. The toolbar shows copies of a hidden ribbon bar's panel, as
// the context menu builds it, on the headless screen.
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/bars/CMFCRibbonButton.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/bars/CMFCRibbonCategory.h"
#include "platform/mfc/bars/CMFCRibbonComboBox.h"
#include "platform/mfc/bars/CMFCRibbonEdit.h"
#include "platform/mfc/bars/CMFCRibbonLabel.h"
#include "platform/mfc/bars/CMFCRibbonPanel.h"
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"
#include "platform/mfc/bars/CMFCRibbonSeparator.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "tests/AccessibleChild.h"
#include "tests/HeadlessScreen.h"
#include "tests/platform/mfc/BarTestSupport.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "views/menus/CViewContextMenu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace contextmenuaccessibilitytest {
namespace {

// Commands without a symbolic name.
constexpr UINT kUnnamed = 40999;
// One below kUnnamed, so a single range entry in the frame's message map, 40998 to 40999, covers
// both commands.
constexpr UINT kThicknessEdit = 40998;
// The hidden bar is created with this id and the context menu is constructed with it; the two must
// agree.
constexpr UINT kHiddenBarId = 235;

// Stands in for the program's main frame and records the commands that reach it. Handling an id
// here also keeps its elements enabled, so widening the ranges in the message map can change the
// states the tests expect.
class CommandFrame : public CFrameWndEx {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnCommand(UINT id) { commands.push_back(id); }
    // Ids in order of arrival, not cleared during a test, so a comparison with the whole vector
    // also catches a command sent twice.
    std::vector<UINT> commands;
};

const MessageMap* CommandFrame::GetThisMessageMap()
{
    // The map and its entries are static because the caller uses them through the returned pointer
    // after this function has ended.
    static constexpr MessageMapEntry entries[] = {
        CommandRangeEntry<ID_AUTO_CUT_LINES, ID_NONE_CUT_LINES, &CommandFrame::OnCommand>(),
        CommandRangeEntry<kThicknessEdit, kUnnamed, &CommandFrame::OnCommand>(),
    };
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

// Names the results the tests expect and writes others as eight hex digits, so that a failed
// comparison still shows the code: E_FAIL reads 80004005.
std::string HrText(HRESULT hr)
{
    switch (hr) {
    case S_OK:
        return "S_OK";
    case S_FALSE:
        return "S_FALSE";
    case E_INVALIDARG:
        return "E_INVALIDARG";
    default: {
        char text[16];
        std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(hr));
        return text;
    }
    }
}

// Takes ownership of the string and frees it, so callers must not touch it afterwards. A null
// string reads null and an empty one '', which keeps the two answers distinct in the expectations.
std::string TextAnswer(HRESULT hr, BSTR text)
{
    std::string answer = HrText(hr) + " " + (text != nullptr ? "'" + platform::WideToUtf8(text) + "'" : "null");
    SysFreeString(text);
    return answer;
}

// Joins the result and the value into one comparable text: S_OK with the long 44 reads "S_OK
// 0x2c". A variant of another type shows its type number, such as vt8 for a string, instead of
// passing for a number. The variant is cleared before returning.
std::string VariantAnswer(HRESULT hr, VARIANT& value)
{
    std::string answer = HrText(hr) + " ";
    if (value.vt == VT_I4) {
        char text[16];
        std::snprintf(text, sizeof text, "%#x", static_cast<unsigned>(value.lVal));
        answer += text;
    } else {
        answer += value.vt == VT_EMPTY ? "empty" : "vt" + std::to_string(value.vt);
    }
    VariantClear(&value);
    return answer;
}

using qvtest::Child;

std::string Name(IAccessible& object, LONG child)
{
    // Starts as null so that a call that fails without writing the string reads null, and the
    // later free is harmless.
    BSTR text = nullptr;
    const HRESULT hr = object.get_accName(Child(child), &text);
    return TextAnswer(hr, text);
}
std::string Role(IAccessible& object, LONG child)
{
    VARIANT role;
    // VariantAnswer reads the type and clears the variant even after a refused call, so it must be
    // valid beforehand; left untouched, it reads "empty".
    VariantInit(&role);
    const HRESULT hr = object.get_accRole(Child(child), &role);
    return VariantAnswer(hr, role);
}
std::string State(IAccessible& object, LONG child)
{
    VARIANT state;
    VariantInit(&state);
    const HRESULT hr = object.get_accState(Child(child), &state);
    return VariantAnswer(hr, state);
}
std::string Action(IAccessible& object, LONG child)
{
    BSTR text = nullptr;
    const HRESULT hr = object.get_accDefaultAction(Child(child), &text);
    return TextAnswer(hr, text);
}
std::string Description(IAccessible& object, LONG child)
{
    BSTR text = nullptr;
    const HRESULT hr = object.get_accDescription(Child(child), &text);
    return TextAnswer(hr, text);
}
std::string Value(IAccessible& object, LONG child)
{
    BSTR text = nullptr;
    const HRESULT hr = object.get_accValue(Child(child), &text);
    return TextAnswer(hr, text);
}

// A frame with the hidden bar of a context menu whose panel holds a group of two toggles, a
// separator, a button without symbolic name, one without command, a disabled one, a combo box,
// an edit field and a label; the toolbar shows copies of them above (300, 300).
class ContextMenuToolBarAccessibility : public testing::Test {
protected:
    // Builds from the outside in: screen, frame, hidden bar with its panel, then the toolbar that
    // copies the panel's elements, and last the accessible object, which needs the toolbar's
    // window.
    void SetUp() override
    {
        host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(host);
        platform::ResetInputState();
        mfctest::UseLibraryFrameClasses();
        AfxInitTooltipManager();
        frame = new CommandFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 500}));
        ASSERT_TRUE(hidden.Create(frame, WS_CHILD, kHiddenBarId));
        CMFCRibbonCategory* category = hidden.AddCategory(L"Context Menu", 0, 0, CSize{16, 16}, CSize{16, 16});
        CMFCRibbonPanel* panel = category->AddPanel(L"Context Menu");

        // The group is one element of the panel but gives two children, so the panel's eight
        // elements become nine children and the numbers after the group shift by one: the
        // separator is the panel's second element and child 3.
        auto group = std::make_unique<CMFCRibbonButtonsGroup>();
        group->AddButton(std::make_unique<CMFCRibbonButton>(ID_AUTO_CUT_LINES, L"", -1));
        auto checked = std::make_unique<CMFCRibbonButton>(ID_NONE_CUT_LINES, L"", -1);
        checked->SetChecked(TRUE);
        group->AddButton(std::move(checked));
        panel->Add(std::move(group));
        panel->Add(std::make_unique<CMFCRibbonSeparator>());
        auto unnamed = std::make_unique<CMFCRibbonButton>(kUnnamed, L"Unnamed", -1);
        unnamed->SetToolTipText(L"Its tip");
        unnamed->SetDescription(L"What it does");
        panel->Add(std::move(unnamed));
        panel->Add(std::make_unique<CMFCRibbonButton>(0, L"No command", -1));
        // The frame handles every command but this one, which the update pass disables.
        panel->Add(std::make_unique<CMFCRibbonButton>(ID_MENUITEM_CUTLINES, L"Off", -1));
        // Shares its command with the first toggle, so children 1 and 7 have the same name; a name
        // alone does not identify a child.
        auto combo = std::make_unique<CMFCRibbonComboBox>(ID_AUTO_CUT_LINES, FALSE, 70);
        combo->AddItem(L"MIP", 1);
        panel->Add(std::move(combo));
        auto edit = std::make_unique<CMFCRibbonEdit>(kThicknessEdit, 60);
        edit->SetEditText(L"3.0 mm");
        panel->Add(std::move(edit));
        panel->Add(std::make_unique<CMFCRibbonLabel>(L"Slab"));
        // Runs once the panel is complete. The pointers stay owned by the panel.
        for (int i = 0; i < panel->GetCount(); ++i)
            elements.push_back(panel->GetElement(i));

        toolBar = new CViewContextMenu(nullptr, kHiddenBarId);
        toolBar->SetCommands(&hidden, elements);
        ASSERT_TRUE(toolBar->Show(300, 300));
        ASSERT_EQ(AccessibleObjectFromWindow(toolBar->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&object)),
                  S_OK);
        ASSERT_NE(object, nullptr);
    }
    // Also runs when an assertion in SetUp has failed, hence the checks for what was really
    // created. The toolbar goes before the hidden bar, and the frame last because it is the bar's
    // parent.
    void TearDown() override
    {
        if (object != nullptr)
            object->Release();
        if (toolBar != nullptr && ::IsWindow(toolBar->GetSafeHwnd()))
            toolBar->DestroyWindow();
        if (hidden.m_hWnd != nullptr)
            hidden.DestroyWindow();
        if (frame != nullptr && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        qvtest::PumpWithPopups();
        platform::ResetInputState();
    }

    // Declared first and therefore destroyed last, so this reference to the screen outlives the
    // hidden bar.
    std::shared_ptr<platform::DisplayHeadless> host;
    CommandFrame* frame = nullptr; // Deletes itself with its window.
    CMFCRibbonBar hidden;
    // The hidden bar's own elements, not the copies the toolbar shows; valid as long as that bar
    // keeps its panel.
    std::vector<CMFCRibbonBaseElement*> elements;
    CViewContextMenu* toolBar = nullptr; // Deletes itself with its window.
    // A counted reference that TearDown releases; still null if SetUp stopped early.
    IAccessible* object = nullptr;
};

TEST_F(ContextMenuToolBarAccessibility, TheElementsAreNamedByTheirCommandsWithTheirRolesStatesAndActions)
{
    LONG count = 0;
    ASSERT_EQ(object->get_accChildCount(&count), S_OK);
    // Child 0, the toolbar itself, is not counted.
    EXPECT_EQ(count, 9);
    struct Case {
        LONG child;
        const char* what;
        const char* name;
        const char* role;
        const char* state;
        const char* action;
    };
    // An enabled element, neither checked nor focused. The checked toggle adds 0x10 to it and a
    // focused field 0x4, while an unavailable element reads 0x1 alone.
    constexpr const char* kUsable = "S_OK 0x300000";
    // Children are numbered from 1 in the order SetUp adds them. A command without a symbol is
    // named by its decimal number, and an action needs both a command and an enabled element:
    // child 5 lacks the first, child 6 the second.
    const Case cases[] = {
        {1, "a toggle of the group", "S_OK 'ID_AUTO_CUT_LINES'", "S_OK 0x2c", kUsable, "S_OK 'Press'"},
        {2, "the checked toggle", "S_OK 'ID_NONE_CUT_LINES'", "S_OK 0x2c", "S_OK 0x300010", "S_OK 'Press'"},
        {3, "the separator", "S_FALSE null", "S_OK 0x15", "S_OK 0x1", "S_FALSE null"},
        {4, "a command without symbol", "S_OK '40999'", "S_OK 0x2c", kUsable, "S_OK 'Press'"},
        {5, "a button without command", "S_FALSE null", "S_OK 0x2c", kUsable, "S_FALSE null"},
        {6, "the disabled button", "S_OK 'ID_MENUITEM_CUTLINES'", "S_OK 0x2c", "S_OK 0x1", "S_FALSE null"},
        {7, "the combo box", "S_OK 'ID_AUTO_CUT_LINES'", "S_OK 0x2e", kUsable, "S_OK 'Press'"},
        {8, "the edit field", "S_OK '40998'", "S_OK 0x29", kUsable, "S_OK 'Press'"},
        {9, "the label", "S_FALSE null", "S_OK 0x29", kUsable, "S_FALSE null"},
        // Past the last child the window's own object answers the action.
        {10, "past the last", "E_INVALIDARG null", "E_INVALIDARG empty", "E_INVALIDARG empty", "E_INVALIDARG null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Name(*object, c.child), c.name);
        EXPECT_EQ(Role(*object, c.child), c.role);
        EXPECT_EQ(State(*object, c.child), c.state);
        EXPECT_EQ(Action(*object, c.child), c.action);
    }
    // The toolbar itself.
    EXPECT_EQ(Name(*object, 0), "S_OK 'ViewMiniToolBar'");
    EXPECT_EQ(Role(*object, 0), "S_OK 0x16");
    EXPECT_EQ(Action(*object, 0), "S_FALSE null");
    // The toolbar succeeds with no text, unlike a child without a command, which answers S_FALSE.
    EXPECT_EQ(Description(*object, 0), "S_OK null");
    // A child named any other way than by number is refused.
    VARIANT text;
    VariantInit(&text);
    // Only the type is set, as the refusal depends on it alone. The string pointer is never
    // assigned, so this variant must not be cleared.
    text.vt = VT_BSTR;
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(text, &name), E_INVALIDARG);
}

TEST_F(ContextMenuToolBarAccessibility, DescriptionsValuesAndLocationsComeFromTheShownCopies)
{
    EXPECT_EQ(Description(*object, 4), R"(S_OK '{"description":"What it does","text":"Unnamed","tooltip":"Its tip"})"
                                       "\n'");
    EXPECT_EQ(Description(*object, 5), "S_FALSE null");
    EXPECT_EQ(Value(*object, 8), "S_OK '3.0 mm'");
    // The toggle was given an empty label, and its value is null, not an empty string; a labelled
    // button answers its label.
    EXPECT_EQ(Value(*object, 1), "S_OK null");
    EXPECT_EQ(Value(*object, 4), "S_OK 'Unnamed'");

    IDispatch* childObject = nullptr;
    // The elements have no objects of their own: a client goes on asking the toolbar's object with
    // the child number.
    EXPECT_EQ(object->get_accChild(Child(1), &childObject), S_FALSE);
    EXPECT_EQ(childObject, nullptr);
    EXPECT_EQ(object->get_accChild(Child(0), &childObject), E_INVALIDARG);

    // The toolbar's window, and a copy's rectangle on the panel bar, on the screen.
    LONG left = 0;
    LONG top = 0;
    LONG width = 0;
    LONG height = 0;
    ASSERT_EQ(object->accLocation(&left, &top, &width, &height, Child(0)), S_OK);
    CRect window;
    toolBar->GetWindowRect(&window);
    // accLocation returns a width and a height, so right and bottom are sums.
    EXPECT_EQ(CRect(left, top, left + width, top + height), window);
    EXPECT_EQ(window.bottom, 300 - CMFCRibbonMiniToolBar::kMenuGap);
    const std::vector<CMFCRibbonBaseElement*> shown = toolBar->GetAccessibleElements();
    ASSERT_EQ(shown.size(), 9u);
    // The vector counts from 0 and children from 1, so index 3 is child 4. The rectangle is in the
    // panel bar's client coordinates until the next line converts it in place.
    CRect expected = shown[3]->GetRect();
    toolBar->GetPanelBar()->ClientToScreen(&expected);
    ASSERT_EQ(object->accLocation(&left, &top, &width, &height, Child(4)), S_OK);
    EXPECT_EQ(CRect(left, top, left + width, top + height), expected);
    // Guards against both rectangles agreeing on a place outside the toolbar.
    EXPECT_TRUE(window.PtInRect(expected.CenterPoint()));

    // Selection and navigation stay where they are.
    EXPECT_EQ(object->accSelect(SELFLAG_NONE, Child(1)), S_OK);
    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS, Child(1)), S_FALSE);
    EXPECT_EQ(object->accSelect(SELFLAG_NONE, Child(10)), E_INVALIDARG);
    VARIANT end;
    VariantInit(&end);
    // Child 9 is the last and a valid start, so the answer is S_FALSE with the result left empty;
    // child 10 is an invalid argument.
    EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, Child(9), &end), S_FALSE);
    EXPECT_EQ(end.vt, VT_EMPTY);
    EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, Child(10), &end), E_INVALIDARG);

    // The edit field whose window holds the input focus reads focused.
    const auto* edit = dynamic_cast<CMFCRibbonEdit*>(shown[7]);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->GetEditCtrl(), nullptr);
    ASSERT_NE(edit->GetEditCtrl()->GetSafeHwnd(), nullptr);
    ::SetFocus(edit->GetEditCtrl()->GetSafeHwnd());
    // Makes sure the focus really moved, so that a wrong state below cannot come from a failed
    // focus change.
    ASSERT_EQ(::GetFocus(), edit->GetEditCtrl()->GetSafeHwnd());
    EXPECT_EQ(State(*object, 8), "S_OK 0x300004");
    EXPECT_EQ(State(*object, 4), "S_OK 0x300000");
}

TEST_F(ContextMenuToolBarAccessibility, TheDefaultActionClicksTheElementUnlessTheFrameIsDisabled)
{
    // The four refused calls come first, so the single recorded command further down proves that
    // they sent nothing.
    EXPECT_EQ(object->accDoDefaultAction(Child(0)), S_FALSE);
    EXPECT_EQ(object->accDoDefaultAction(Child(6)), S_FALSE); // disabled
    EXPECT_EQ(object->accDoDefaultAction(Child(5)), S_FALSE); // no command
    EXPECT_EQ(object->accDoDefaultAction(Child(10)), S_FALSE);
    EXPECT_EQ(object->accDoDefaultAction(Child(4)), S_OK);
    // The click's command is looked for only after pending messages have been handled.
    qvtest::PumpWithPopups();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kUnnamed});

    frame->EnableWindow(FALSE);
    for (LONG child = 1; child <= 9; ++child) {
        SCOPED_TRACE(child);
        EXPECT_EQ(State(*object, child), "S_OK 0x1");
    }
    // The same call succeeded above, so the refusal comes from the disabled frame; a second click
    // would have left two entries in the list.
    EXPECT_EQ(object->accDoDefaultAction(Child(4)), S_FALSE);
    EXPECT_EQ(object->accSelect(SELFLAG_NONE, Child(1)), S_FALSE);
    qvtest::PumpWithPopups();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kUnnamed});
    frame->EnableWindow(TRUE);
}

}
}
