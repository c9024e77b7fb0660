// The ribbon status bar and its elements: normal elements from the left and extended ones at
// the right end, worked out by hand; a click sending the element's command to the frame; update
// handlers disabling and greying elements; the context-menu hook; element tips from the ribbon
// kind of the tooltip manager; copies made by the elements' own classes; the lists elements
// drop down (combo items, a split button's sub-items) and the bar's own menus (customisation,
// an edit box's cut/copy/paste), driven by injected clicks and keys.
#include "platform/display/Monitors.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCRibbonButton.h"
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"
#include "platform/mfc/bars/CMFCRibbonCategory.h"
#include "platform/mfc/bars/CMFCRibbonPanel.h"
#include "platform/mfc/bars/CMFCRibbonComboBox.h"
#include "platform/mfc/bars/CMFCRibbonEdit.h"
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"
#include "platform/mfc/controls/CSpinButtonCtrl.h"
#include "platform/mfc/bars/CMFCRibbonLabel.h"
#include "platform/mfc/bars/CMFCRibbonSeparator.h"
#include "platform/mfc/bars/CMFCRibbonStatusBar.h"
#include "platform/mfc/bars/CMFCRibbonStatusBarPane.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/bars/RibbonListPopup.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/BarTestSupport.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace ribbon_status_bar_tests {

constexpr UINT kFirstToggle = 33001;   // nine toggles: 33001 to 33009, images 0 to 3 in turn
constexpr UINT kDisabledToggle = 33005;   // image 0, as the first toggle's
constexpr UINT kModePane = 59159;
constexpr UINT kNavigatorPane = 59160;
constexpr UINT kGroupId = 869;
constexpr UINT kScopeCombo = 40014;
constexpr UINT kZoomCombo = 40015;      // a combo with an edit field
constexpr UINT kSplit = 33642;          // a split button and its two choices
constexpr UINT kChoiceCurrent = 33643;
constexpr UINT kChoiceFirstLast = 33644;
// The test program's strip of four 8 x 8 images: red, green, blue and white, each framed black.
constexpr UINT kImageStrip = 210;
constexpr DWORD kBarStyle = 0x50008200;

// Records the commands it routes (then runs `onCommand`, when set) and the prompts it is sent,
// and disables one toggle through its update handler.
class CommandFrame : public CFrameWndEx {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnToggle(UINT id)
    {
        commands.push_back(id);
        if (onCommand)
            onCommand(id);
    }
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnUpdateToggles(CCmdUI* ui) { ui->Enable(TRUE); }
    LRESULT OnPrompt(WPARAM wParam, LPARAM lParam)
    {
        prompts.push_back(static_cast<UINT>(wParam));
        return OnSetMessageString(wParam, lParam);
    }
    std::vector<UINT> commands;
    std::vector<UINT> prompts;
    std::function<void(UINT)> onCommand;
};

const MessageMap* CommandFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        UpdateCommandUIEntry<kDisabledToggle, &CommandFrame::OnUpdateDisabled>(),
        UpdateCommandUIRangeEntry<kFirstToggle, kFirstToggle + 8, &CommandFrame::OnUpdateToggles>(),
        CommandRangeEntry<kFirstToggle, kFirstToggle + 8, &CommandFrame::OnToggle>(),
        CommandRangeEntry<kNavigatorPane, kNavigatorPane, &CommandFrame::OnToggle>(),
        CommandRangeEntry<kScopeCombo, kZoomCombo, &CommandFrame::OnToggle>(),
        MessageEntry<WM_SETMESSAGESTRING, &CommandFrame::OnPrompt>(),
        CommandRangeEntry<kSplit, kChoiceFirstLast, &CommandFrame::OnToggle>(),
    };
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

// Unless told to offer them, its customisation menu and its edit boxes' menu do nothing; it
// records where they were asked for.
class QuietBar : public CMFCRibbonStatusBar {
public:
    BOOL OnShowRibbonContextMenu(CWnd* window, int x, int y, CMFCRibbonBaseElement* hit) override
    {
        asked.push_back({CPoint{x, y}, hit});
        return offersMenus ? CMFCRibbonStatusBar::OnShowRibbonContextMenu(window, x, y, hit) : FALSE;
    }
    void OnEditContextMenu(CMFCRibbonRichEditCtrl* edit, CPoint point) override
    {
        editMenusAsked.push_back(point);
        if (offersMenus)
            CMFCRibbonStatusBar::OnEditContextMenu(edit, point);
    }
    std::vector<std::pair<CPoint, CMFCRibbonBaseElement*>> asked;
    std::vector<CPoint> editMenusAsked;
    bool offersMenus = false;
};

// A choice that records its clicks before doing what a click does.
class RecordingChoice : public CMFCRibbonButton {
public:
    RecordingChoice(UINT id, LPCWSTR text, int image, std::vector<UINT>& clicks)
        : CMFCRibbonButton(id, text, image), m_clicks(&clicks)
    {
    }
    void OnClick(CPoint point) override
    {
        m_clicks->push_back(GetID());
        CMFCRibbonButton::OnClick(point);
    }

private:
    std::vector<UINT>* m_clicks;
};

// A button with a member of its own, which its copies must carry.
class TaggedButton : public CMFCRibbonButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    void CopyFrom(const CMFCRibbonBaseElement& source) override
    {
        CMFCRibbonButton::CopyFrom(source);
        if (const auto* tagged = dynamic_cast<const TaggedButton*>(&source))
            tag = tagged->tag;
    }
    int tag = 0;
};
const CRuntimeClass TaggedButton::kRuntimeClass =
    CreatableRuntimeClassFor<TaggedButton, CMFCRibbonButton>("RibbonTestTaggedButton");

// Records the steps of its spin buttons.
class FilmEdit : public CMFCRibbonEdit {
public:
    FilmEdit() : CMFCRibbonEdit(kNavigatorPane + 1, 65, L"Film") {}
    void OnSpin(int delta) override { steps.push_back(delta); }
    std::vector<int> steps;
};

// An empty element of a given width, as a program spaces its status-bar groups.
class Spacer : public CMFCRibbonButton {
public:
    explicit Spacer(int width) : m_width(width) {}
    CSize GetRegularSize(CDC*) override { return CSize{m_width, 4}; }
    void OnDraw(CDC*) override {}

private:
    int m_width;
};

// A pane whose tip is the element's tooltip text rather than the pane's own.
class PlainTipPane : public CMFCRibbonStatusBarPane {
public:
    using CMFCRibbonStatusBarPane::CMFCRibbonStatusBarPane;
    std::wstring GetToolTipText() const override { return CMFCRibbonBaseElement::GetToolTipText(); }
};

// A film edit whose edit window gets extra styles.
class StyledFilmEdit : public FilmEdit {
public:
    explicit StyledFilmEdit(DWORD extra) : m_extra(extra) {}
    CMFCRibbonRichEditCtrl* CreateEditControl(CWnd* parent, DWORD style) override
    {
        return FilmEdit::CreateEditControl(parent, style | m_extra);
    }

private:
    DWORD m_extra;
};

// A film edit whose spin, once its windows are placed, no longer writes its position into the
// text: only the steps count.
class StepOnlyFilmEdit : public FilmEdit {
public:
    void OnAfterChangeRect(CDC* dc) override
    {
        FilmEdit::OnAfterChangeRect(dc);
        if (CSpinButtonCtrl* spin = GetSpinCtrl())
            spin->ModifyStyle(UDS_SETBUDDYINT, 0);
        ++placed;
    }
    int placed = 0;
};

class CRibbonTestTip : public CMFCToolTipCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass CRibbonTestTip::kRuntimeClass =
    CreatableRuntimeClassFor<CRibbonTestTip, CMFCToolTipCtrl>("CRibbonTestTip");
const bool g_ribbonTestTipListed = AfxClassInit(&CRibbonTestTip::kRuntimeClass);

// A 700 x 500 frame whose ribbon status bar holds, as a main frame's does: at the left a label,
// a separator and the view-mode text pane (static, hidden); at the right the scope selector (a
// combo without edit field, four items with data), a spacer of 8, a group of nine image-only
// toggles with normal and disabled images, and a clickable pane "Film 1/3".
class RibbonStatusBar : public testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        mfctest::UseLibraryFrameClasses();
        AfxInitTooltipManager();
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_RIBBON, &CRibbonTestTip::kRuntimeClass, nullptr);
        frame = new CommandFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 700, 500}));
        ASSERT_TRUE(bar.Create(frame, kBarStyle, AFX_IDW_STATUS_BAR));

        bar.AddElement(std::make_unique<CMFCRibbonLabel>(L"Mode:"), L"Label");
        bar.AddSeparator();
        auto mode = std::make_unique<CMFCRibbonStatusBarPane>(kModePane, L"", TRUE);
        modePane = mode.get();
        bar.AddElement(std::move(mode), L"View mode", FALSE);

        // The scope selector: four scopes, each with its number as data.
        auto combo = std::make_unique<CMFCRibbonComboBox>(kScopeCombo, FALSE, 80, L"Scope:");
        for (const wchar_t* scope : {L"Segment", L"Series", L"Study", L"All"})
            combo->AddItem(scope, static_cast<DWORD_PTR>(combo->GetCount()));
        scope = combo.get();
        bar.AddExtendedElement(std::move(combo), L"Scope");
        bar.AddExtendedElement(std::make_unique<Spacer>(8), L"");

        // The disabled images are the strip greyed lighter than a disabled button greys a
        // normal image, so that a probe tells which the button drew.
        ASSERT_TRUE(images.Load(kImageStrip));
        images.SetImageSize(CSize{8, 8});
        ASSERT_TRUE(disabledImages.Load(kImageStrip));
        disabledImages.SetImageSize(CSize{8, 8});
        ASSERT_TRUE(disabledImages.GrayImages(kDisabledLuminance));
        auto group = std::make_unique<CMFCRibbonButtonsGroup>();
        group->SetID(kGroupId);
        group->SetImages(&images, nullptr, &disabledImages);
        for (UINT id = kFirstToggle; id < kFirstToggle + 9; ++id)
            group->AddButton(std::make_unique<CMFCRibbonButton>(id, L"", static_cast<int>(id - kFirstToggle) % 4));
        toggles = group.get();
        bar.AddExtendedElement(std::move(group), L"View settings");
        auto navigator = std::make_unique<CMFCRibbonStatusBarPane>(kNavigatorPane, L"Film 1/3");
        navigatorPane = navigator.get();
        navigator->SetToolTipText(L"Film");
        navigator->SetDescription(L"The film shown now, of all films");
        bar.AddExtendedElement(std::move(navigator), L"Film");
        frame->RecalcLayout();
        bar.RecalcLayout();
    }
    void TearDown() override
    {
        if (CMFCPopupMenu* open = CMFCPopupMenu::GetActiveMenu())
            open->GetTopPopupMenu()->CloseMenu(TRUE);
        if (bar.m_hWnd != nullptr)
            bar.DestroyWindow();
        if (frame != nullptr && IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, nullptr, nullptr);
        platform::ResetInputState();
    }
    // The screen point at the centre of `element`.
    CPoint ScreenCentre(const CMFCRibbonBaseElement& element) const
    {
        CPoint point = element.GetRect().CenterPoint();
        bar.ClientToScreen(&point);
        return point;
    }
    void Click(const CMFCRibbonBaseElement& element, platform::MouseButton button = platform::MouseButton::Left)
    {
        const CPoint point = ScreenCentre(element);
        qvtest::InjectMouse(platform::InputKind::MouseMove, point);
        qvtest::InjectClick(point, button);
        qvtest::DrainQueue();
    }

    // A screenshot of the whole headless screen beside the test program.
    static void SaveScreen(const char* name)
    {
        const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        ASSERT_TRUE(host);
        std::string error;
        EXPECT_TRUE(host->SaveScreenshot(qvtest::BesideThisProgram(name), error)) << error;
    }
    // The open popup's rows: text, and whether each is greyed or checked.
    static std::vector<std::wstring> RowTexts(CMFCPopupMenu* popup)
    {
        std::vector<std::wstring> texts;
        for (const auto& row : popup->GetMenuBar()->GetAllButtons())
            texts.push_back(row->m_strText);
        return texts;
    }
    static std::vector<bool> RowsWithStyle(CMFCPopupMenu* popup, UINT style)
    {
        std::vector<bool> flags;
        for (const auto& row : popup->GetMenuBar()->GetAllButtons())
            flags.push_back((row->GetStyle() & style) != 0);
        return flags;
    }
    void ClickAt(CPoint point, platform::MouseButton button = platform::MouseButton::Left)
    {
        qvtest::InjectMouse(platform::InputKind::MouseMove, point);
        qvtest::InjectClick(point, button);
        qvtest::PumpWithPopups();
    }
    // `made` with `text`, added at the left of the bar and laid out; the bar keeps it.
    template <class Edit>
    Edit* AddEdit(std::unique_ptr<Edit> made, const wchar_t* text)
    {
        Edit* edit = made.get();
        edit->SetEditText(text);
        bar.AddElement(std::move(made), L"Film");
        bar.RecalcLayout();
        return edit;
    }
    // The split button "Reference lines" with its two choices, at the left of the bar.
    CMFCRibbonButton* AddSplitButton(BOOL defaultCommand)
    {
        auto split = std::make_unique<CMFCRibbonButton>(kSplit, L"Lines", 0);
        split->SetDefaultCommand(defaultCommand);
        split->AddSubItem(std::make_unique<RecordingChoice>(kChoiceCurrent, L"Current", 1, choiceClicks));
        split->AddSubItem(std::make_unique<RecordingChoice>(kChoiceFirstLast, L"First and last", -1, choiceClicks));
        split->AddSubItem(std::make_unique<CMFCRibbonButton>(kDisabledToggle, L"Never", -1));
        CMFCRibbonButton* made = split.get();
        bar.AddElement(std::move(split), L"Reference lines");
        bar.RecalcLayout();
        return made;
    }

    static constexpr int kDisabledLuminance = 80;

    CommandFrame* frame = nullptr;   // Deletes itself with its window.
    std::vector<UINT> choiceClicks;
    // Declared before the bar: the group borrows them until the bar goes.
    CMFCToolBarImages images;
    CMFCToolBarImages disabledImages;
    QuietBar bar;
    CMFCRibbonStatusBarPane* modePane = nullptr;
    CMFCRibbonComboBox* scope = nullptr;
    CMFCRibbonButtonsGroup* toggles = nullptr;
    CMFCRibbonStatusBarPane* navigatorPane = nullptr;
};

TEST_F(RibbonStatusBar, NormalElementsRunFromTheLeftAndExtendedOnesEndAtTheRight)
{
    // At scale 1 an image-only button is its 16-pixel image with 3 pixels either side.
    ASSERT_EQ(GetGlobalData().GetRibbonImageScale(), 1.0);
    CClientDC dc(&bar);
    const HGDIOBJ old = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular));
    const int navigatorWidth = dc.GetTextExtent(std::wstring(L"Film 1/3")).cx + 6;
    const int labelWidth = dc.GetTextExtent(std::wstring(L"Mode:")).cx + 6;
    // The label, the field of 80 and, beside it, the drop button of a 16-pixel image and its line.
    const int scopeWidth = 3 + dc.GetTextExtent(std::wstring(L"Scope:")).cx + 3 + 80 + 17 + 3;
    dc.SelectObject(old);

    const int height = bar.CalcFixedLayout(FALSE, TRUE).cy;
    EXPECT_EQ(mfctest::RectInParent(bar.m_hWnd, frame->m_hWnd), CRect(0, 500 - height, 700, 500));

    // From the right end, less its margin of 2: the pane, the nine buttons of 22, the spacer.
    const int top = 2;
    EXPECT_EQ(navigatorPane->GetRect(), CRect(698 - navigatorWidth, top, 698, height));
    const int groupRight = 698 - navigatorWidth;
    EXPECT_EQ(toggles->GetRect(), CRect(groupRight - 9 * 22, top, groupRight, height));
    for (int index = 0; index < 9; ++index) {
        SCOPED_TRACE(index);
        const int left = groupRight - 9 * 22 + index * 22;
        EXPECT_EQ(toggles->GetButton(index)->GetRect(), CRect(left, top, left + 22, height));
    }
    const int spacerRight = groupRight - 9 * 22;
    EXPECT_EQ(bar.GetExElement(1)->GetRect(), CRect(spacerRight - 8, top, spacerRight, height));
    // From the left: the label, the separator of 4; the hidden pane takes no room.
    EXPECT_EQ(bar.GetElement(0)->GetRect(), CRect(2, top, 2 + labelWidth, height));
    ASSERT_TRUE(bar.GetElement(1)->IsKindOf(&CMFCRibbonSeparator::kRuntimeClass));
    EXPECT_EQ(bar.GetElement(1)->GetRect(), CRect(2 + labelWidth, top, 2 + labelWidth + CMFCRibbonSeparator::kWidth, height));
    EXPECT_EQ(bar.HitTest(bar.GetElement(1)->GetRect().CenterPoint()), nullptr);
    EXPECT_TRUE(modePane->GetRect().IsRectEmpty());
    const int scopeRight = spacerRight - 8;
    EXPECT_EQ(scope->GetRect(), CRect(scopeRight - scopeWidth, top, scopeRight, height));
    CRect extended;
    ASSERT_TRUE(bar.GetExtendedArea(extended));
    EXPECT_EQ(extended, CRect(scopeRight - scopeWidth - 2, 0, 700, height));

    EXPECT_EQ(bar.FindByID(kFirstToggle + 2), toggles->GetButton(2));
    EXPECT_EQ(bar.FindByID(kModePane), modePane);
    EXPECT_EQ(bar.FindByID(4242), nullptr);
    EXPECT_EQ(bar.GetLabel(toggles), L"View settings");
}

// The gradient look runs the bar from the toolbar's light colour at the top to its dark one at
// the bottom, and its extended area the other way.
TEST_F(RibbonStatusBar, TheGradientLookTurnsTheExtendedAreasGradientOver)
{
    CMFCVisualManagerOffice2003 look;
    look.OnUpdateSystemColors();
    CRect client;
    bar.GetClientRect(&client);
    CRect extended;
    ASSERT_TRUE(bar.GetExtendedArea(extended));
    ASSERT_GT(extended.left, 10);
    mfctest::SurfaceDC surface(client.Width(), client.Height());
    look.OnFillBarBackground(&surface.dc, &bar, client, client);
    const COLORREF light = look.GetToolbarGradientLightColor(nullptr);
    const COLORREF dark = look.GetToolbarGradientDarkColor(nullptr);
    ASSERT_NE(light, dark);
    surface.ExpectProbes({{5, 0, light}, {5, client.bottom - 1, dark},
                          {extended.left + 1, 0, dark}, {extended.left + 1, client.bottom - 1, light}});
}

TEST_F(RibbonStatusBar, AClickSendsTheElementsCommandToTheFrame)
{
    Click(*toggles->GetButton(2));
    Click(*navigatorPane);
    const std::vector<UINT> expected = {kFirstToggle + 2, kNavigatorPane};
    EXPECT_EQ(frame->commands, expected);
    // Code takes the same way as a click.
    EXPECT_TRUE(toggles->GetButton(0)->DoDefaultAction());
    EXPECT_EQ(frame->commands.back(), kFirstToggle);
    // A press that leaves the element before its release is no click.
    const CPoint from = ScreenCentre(*toggles->GetButton(5));
    const CPoint to = ScreenCentre(*toggles->GetButton(6));
    qvtest::InjectMouse(platform::InputKind::MouseMove, from);
    qvtest::InjectMouse(platform::InputKind::ButtonDown, from, platform::MouseButton::Left);
    qvtest::InjectMouse(platform::InputKind::MouseMove, to);
    qvtest::InjectMouse(platform::InputKind::ButtonUp, to, platform::MouseButton::Left);
    qvtest::DrainQueue();
    EXPECT_EQ(frame->commands.size(), 3u);
}

TEST_F(RibbonStatusBar, ChoosingAScopeSendsTheCombosCommandWithTheItemSelected)
{
    EXPECT_EQ(scope->GetCurSel(), -1);
    scope->OnSelectItem(2);
    const std::vector<UINT> expected = {kScopeCombo};
    EXPECT_EQ(frame->commands, expected);
    EXPECT_EQ(scope->GetCurSel(), 2);
    EXPECT_EQ(scope->GetItemData(scope->GetCurSel()), 2u);
    EXPECT_EQ(scope->GetItem(2), L"Study");

    // An index outside the items selects none and sends nothing.
    scope->OnSelectItem(7);
    EXPECT_EQ(scope->GetCurSel(), -1);
    EXPECT_EQ(frame->commands.size(), 1u);
    EXPECT_FALSE(scope->SelectItem(-2));
    EXPECT_TRUE(scope->SelectItem(static_cast<DWORD_PTR>(3)));
    EXPECT_EQ(scope->GetCurSel(), 3);
    EXPECT_TRUE(scope->SelectItem(L"Series"));
    EXPECT_EQ(scope->GetCurSel(), 1);
    EXPECT_EQ(scope->GetItemData(9), 0u);
    EXPECT_FALSE(scope->HasEditBox());
}

TEST_F(RibbonStatusBar, AnEditGetsItsWindowsOverItsBoxAndItsSpinReportsEachStep)
{
    auto made = std::make_unique<FilmEdit>();
    FilmEdit* film = made.get();
    film->SetEditText(L"3");
    film->EnableSpinButtons(1, 9);
    bar.AddElement(std::move(made), L"Film");
    bar.RecalcLayout();

    CMFCRibbonRichEditCtrl* edit = film->GetEditCtrl();
    CSpinButtonCtrl* spin = film->GetSpinCtrl();
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(::GetParent(edit->m_hWnd), bar.m_hWnd);
    EXPECT_EQ(&edit->GetOwnerRibbonEdit(), film);
    EXPECT_EQ(film->GetEditText(), L"3");
    CClientDC dc(&bar);
    const HGDIOBJ old = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular));
    CRect box = film->GetBoxRect(&dc);
    dc.SelectObject(old);
    box.DeflateRect(1, 1);
    const CRect editRect = mfctest::RectInParent(edit->m_hWnd, bar.m_hWnd);
    const CRect spinRect = mfctest::RectInParent(spin->m_hWnd, bar.m_hWnd);
    EXPECT_EQ(editRect.left, box.left);
    EXPECT_EQ(editRect.right, spinRect.left);
    EXPECT_EQ(spinRect.right, box.right);
    EXPECT_EQ(spinRect.Width(), 16);

    // A press on the upper half steps up, on the lower half down.
    CPoint up{spinRect.CenterPoint().x, spinRect.top + 2};
    CPoint down{spinRect.CenterPoint().x, spinRect.bottom - 3};
    bar.ClientToScreen(&up);
    bar.ClientToScreen(&down);
    qvtest::InjectClick(up);
    qvtest::DrainQueue();
    qvtest::InjectClick(down);
    qvtest::DrainQueue();
    const std::vector<int> expected = {1, -1};
    EXPECT_EQ(film->steps, expected);

    // A text set in code reaches the window; a hidden element's windows hide with it.
    film->SetEditText(L"7");
    std::wstring shown;
    edit->GetWindowText(shown);
    EXPECT_EQ(shown, L"7");
    film->SetVisible(FALSE);
    bar.RecalcLayout();
    EXPECT_FALSE(edit->IsWindowVisible());
    EXPECT_FALSE(spin->IsWindowVisible());
    film->SetVisible(TRUE);
    bar.RecalcLayout();
    EXPECT_TRUE(edit->IsWindowVisible());
    EXPECT_EQ(film->GetEditCtrl(), edit);
}

// The film edit of a print frame's bar is read-only and centred: styles its class adds when it
// makes the edit window.
TEST_F(RibbonStatusBar, StylesAnEditAddsWhenItMakesItsEditWindowReachTheWindow)
{
    const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(host);
    struct Case {
        const char* name;
        DWORD extra;
        const wchar_t* afterTyping;
        bool centred;
    };
    const Case cases[] = {
        {"as made", 0, L"5", false},
        {"read-only and centred", ES_READONLY | ES_CENTER, L"3", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StyledFilmEdit* film = AddEdit(std::make_unique<StyledFilmEdit>(test.extra), L"3");
        CMFCRibbonRichEditCtrl* edit = film->GetEditCtrl();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetStyle() & (ES_READONLY | ES_CENTER), test.extra);

        // Where the text stands: the left-most dark pixel of the window on the screen.
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        CRect window;
        edit->GetWindowRect(&window);
        int leftmost = -1;
        for (int x = window.left; x < window.right && leftmost < 0; ++x) {
            for (int y = window.top; y < window.bottom; ++y) {
                COLORREF colour = 0;
                ASSERT_TRUE(host->ReadScreenPixel(CPoint{x, y}, colour));
                if (GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 96) {
                    leftmost = x - window.left;
                    break;
                }
            }
        }
        ASSERT_GE(leftmost, 0);
        if (test.centred)
            EXPECT_GT(leftmost, window.Width() / 2 - 8);
        else
            EXPECT_LT(leftmost, 8);

        qvtest::InjectClick(window.CenterPoint());
        qvtest::DrainQueue();
        edit->SetSel(0, -1);
        qvtest::InjectKey('5', L"5");
        qvtest::DrainQueue();
        EXPECT_EQ(film->GetEditText(), test.afterTyping);
    }
}

// A program that uses only the spin's steps removes UDS_SETBUDDYINT after each placing of the
// windows; its spin then leaves the text alone, layout after layout.
TEST_F(RibbonStatusBar, APlacementOverrideStopsTheSpinWritingItsPositionIntoTheText)
{
    struct Case {
        const char* name;
        bool stepsOnly;
        const wchar_t* afterUp;
    };
    const Case cases[] = {
        {"as made: the spin writes its position", false, L"4"},
        {"the override removes the style", true, L"3"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::unique_ptr<FilmEdit> made = test.stepsOnly ? std::make_unique<StepOnlyFilmEdit>() : std::make_unique<FilmEdit>();
        made->EnableSpinButtons(1, 9);
        FilmEdit* film = AddEdit(std::move(made), L"3");
        bar.RecalcLayout();
        CSpinButtonCtrl* spin = film->GetSpinCtrl();
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ((spin->GetStyle() & UDS_SETBUDDYINT) != 0, !test.stepsOnly);
        if (test.stepsOnly) {
            EXPECT_EQ(static_cast<StepOnlyFilmEdit*>(film)->placed, 2);
        }
        const CRect spinRect = mfctest::RectInParent(spin->m_hWnd, bar.m_hWnd);
        CPoint up{spinRect.CenterPoint().x, spinRect.top + 2};
        bar.ClientToScreen(&up);
        qvtest::InjectClick(up);
        qvtest::DrainQueue();
        EXPECT_EQ(film->steps, std::vector<int>{1});
        EXPECT_EQ(film->GetEditText(), test.afterUp);
        // Hidden, then shown again: the same windows, placed again.
        film->SetVisible(FALSE);
        bar.RecalcLayout();
        film->SetVisible(TRUE);
        bar.RecalcLayout();
        EXPECT_EQ(film->GetSpinCtrl(), spin);
        EXPECT_EQ((spin->GetStyle() & UDS_SETBUDDYINT) != 0, !test.stepsOnly);
    }
}

TEST_F(RibbonStatusBar, UpdateHandlersDisableElementsWhichThenSendNothingAndShowGreyed)
{
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(toggles->GetButton(kDisabledToggle - kFirstToggle)->IsDisabled());
    EXPECT_FALSE(toggles->GetButton(0)->IsDisabled());
    // The navigator's command has a handler and no update handler: it stays enabled.
    EXPECT_FALSE(navigatorPane->IsDisabled());
    Click(*toggles->GetButton(kDisabledToggle - kFirstToggle));
    EXPECT_TRUE(frame->commands.empty());

    // The disabled toggle draws its image from the disabled images; the first toggle, with the
    // same image, draws it red. A disabled text pane draws its text greyed.
    navigatorPane->SetDisabled(TRUE);
    CRect client;
    bar.GetClientRect(&client);
    mfctest::SurfaceDC surface(client.Width(), client.Height());
    bar.DoPaint(&surface.dc);
    const BYTE grey = CMFCToolBarImages::GrayOf(mfctest::kRed, kDisabledLuminance);
    ASSERT_NE(grey, CMFCToolBarImages::GrayOf(mfctest::kRed, CMFCToolBarImages::GetDisabledImageLuminance()));
    const CPoint disabled = toggles->GetButton(kDisabledToggle - kFirstToggle)->GetRect().CenterPoint();
    const CPoint enabled = toggles->GetButton(0)->GetRect().CenterPoint();
    surface.ExpectProbes({{disabled.x, disabled.y, RGB(grey, grey, grey)}, {enabled.x, enabled.y, mfctest::kRed}});
    EXPECT_EQ(mfctest::DarkestPixelIn(surface, navigatorPane->GetRect()), GetGlobalData().clrGrayedText) << std::hex;
}

TEST_F(RibbonStatusBar, ARightClickAsksTheContextMenuHookWithTheElementUnderIt)
{
    Click(*toggles->GetButton(1), platform::MouseButton::Right);
    ASSERT_EQ(bar.asked.size(), 1u);
    EXPECT_EQ(bar.asked[0].first, ScreenCentre(*toggles->GetButton(1)));
    EXPECT_EQ(bar.asked[0].second, toggles->GetButton(1));
    EXPECT_TRUE(frame->commands.empty());
    // The hook overridden to do nothing: no menu.
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(bar.GetBarMenu(), nullptr);
}

TEST_F(RibbonStatusBar, ChoosingTheThirdComboItemWithAClickSendsTheCombosCommand)
{
    scope->SelectItem(1);
    Click(*scope);
    RibbonListPopup* list = scope->GetPopupList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), list);
    EXPECT_TRUE(scope->IsDroppedDown());
    const std::vector<std::wstring> items = {L"Segment", L"Series", L"Study", L"All"};
    EXPECT_EQ(RowTexts(list), items);
    // The current item is highlighted; the list lies under the combo's box, at least as wide.
    EXPECT_EQ(list->GetHighlightedRow(), 1);
    CRect combo = scope->GetRect();
    bar.ClientToScreen(&combo);
    CRect shown;
    list->GetWindowRect(&shown);
    EXPECT_EQ(shown.top, combo.bottom - 1);
    EXPECT_GE(shown.Width(), 80);
    EXPECT_GT(shown.left, combo.left);
    EXPECT_LT(shown.left, combo.right - 80);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreen("ribbon-combo-list.png");

    ClickAt(qvtest::ItemCentreOf(list, 2));
    const std::vector<UINT> expected = {kScopeCombo};
    EXPECT_EQ(frame->commands, expected);
    EXPECT_EQ(scope->GetCurSel(), 2);
    EXPECT_EQ(scope->GetItemData(scope->GetCurSel()), 2u);
    EXPECT_EQ(scope->GetPopupList(), nullptr);
    EXPECT_FALSE(scope->IsDroppedDown());
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(RibbonStatusBar, TheComboListFollowsTheKeysAndClosesWithoutChoosing)
{
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        int selected;     // the selection afterwards
        bool sent;        // the combo's command went
    };
    const Case cases[] = {
        {"down, enter", {VK_DOWN, VK_RETURN}, 2, true},
        {"down, up, enter", {VK_DOWN, VK_UP, VK_RETURN}, 1, true},
        {"up past the first wraps to the last", {VK_UP, VK_UP, VK_RETURN}, 3, true},
        {"escape", {VK_DOWN, VK_ESCAPE}, 1, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        frame->commands.clear();
        scope->SelectItem(1);
        Click(*scope);
        ASSERT_NE(scope->GetPopupList(), nullptr);
        for (const UINT key : test.keys) {
            qvtest::InjectKey(key);
            qvtest::PumpWithPopups();
        }
        EXPECT_EQ(scope->GetPopupList(), nullptr);
        EXPECT_FALSE(scope->IsDroppedDown());
        EXPECT_EQ(scope->GetCurSel(), test.selected);
        EXPECT_EQ(frame->commands.size(), test.sent ? 1u : 0u);
    }

    // A press outside closes the list, and so does a second click on the combo; neither chooses.
    frame->commands.clear();
    Click(*scope);
    ASSERT_NE(scope->GetPopupList(), nullptr);
    ClickAt(ScreenCentre(*bar.GetElement(0)));
    EXPECT_EQ(scope->GetPopupList(), nullptr);
    Click(*scope);
    ASSERT_NE(scope->GetPopupList(), nullptr);
    ClickAt(ScreenCentre(*scope));
    EXPECT_EQ(scope->GetPopupList(), nullptr);
    EXPECT_TRUE(frame->commands.empty());
    EXPECT_EQ(scope->GetCurSel(), 1);

    // Without items, or disabled, the combo drops nothing down.
    scope->SetDisabled(TRUE);
    EXPECT_FALSE(scope->DropDownMenu());
    scope->SetDisabled(FALSE);
    scope->RemoveAllItems();
    EXPECT_FALSE(scope->DropDownMenu());
}

TEST_F(RibbonStatusBar, AComboListWithNoRoomBelowOpensAboveTheBoxNotOverIt)
{
    // The frame's bottom edge on the work area's bottom edge.
    CRect work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, static_cast<RECT*>(&work), 0);
    frame->MoveWindow(CRect{0, work.bottom - 500, 700, work.bottom});
    frame->RecalcLayout();
    bar.RecalcLayout();
    Click(*scope);
    RibbonListPopup* list = scope->GetPopupList();
    ASSERT_NE(list, nullptr);
    CRect combo = scope->GetRect();
    bar.ClientToScreen(&combo);
    CRect shown;
    list->GetWindowRect(&shown);
    // The box is the element less a pixel at top and bottom.
    EXPECT_EQ(shown.bottom, combo.top + 1);
    EXPECT_GT(shown.Height(), 4 * 10);
}

TEST_F(RibbonStatusBar, AComboGoingWhileItsListIsOpenTakesTheListWithIt)
{
    Click(*scope);
    ASSERT_NE(scope->GetPopupList(), nullptr);
    const HWND list = scope->GetPopupList()->GetSafeHwnd();
    bar.RemoveAll();
    EXPECT_FALSE(::IsWindow(list));
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    qvtest::PumpWithPopups();
    EXPECT_TRUE(frame->commands.empty());
}

// The combo's command handler may empty the bar, taking the combo with it: nothing touches the
// combo after the handler returns.
TEST_F(RibbonStatusBar, AComboWhoseCommandEmptiesTheBarIsNotTouchedAfterwards)
{
    frame->onCommand = [this](UINT id) {
        if (id == kScopeCombo)
            bar.RemoveAll();
    };
    Click(*scope);
    RibbonListPopup* list = scope->GetPopupList();
    ASSERT_NE(list, nullptr);
    ClickAt(qvtest::ItemCentreOf(list, 2));
    EXPECT_EQ(frame->commands, std::vector<UINT>{kScopeCombo});
    EXPECT_EQ(bar.GetExCount(), 0);
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
}

// With an edit field the edit window leaves the drop button uncovered: a click on the button
// drops the list down, and the chosen item's text fills the field.
TEST_F(RibbonStatusBar, AnEditFieldCombosDropButtonOpensTheListAndTheChoiceFillsTheField)
{
    auto made = std::make_unique<CMFCRibbonComboBox>(kZoomCombo, TRUE, 100);
    for (const wchar_t* zoom : {L"50%", L"100%", L"200%"})
        made->AddItem(zoom);
    CMFCRibbonComboBox* zoom = made.get();
    bar.AddElement(std::move(made), L"Zoom");
    bar.RecalcLayout();
    CMFCRibbonRichEditCtrl* edit = zoom->GetEditCtrl();
    ASSERT_NE(edit, nullptr);
    // Without a label the box does not depend on the font.
    const CRect button = zoom->GetDropButtonRect(zoom->GetBoxRect(nullptr));
    ASSERT_FALSE(button.IsRectEmpty());
    CRect field;
    edit->GetWindowRect(&field);
    bar.ScreenToClient(&field);
    EXPECT_LE(field.right, button.left);
    // The width the combo was made with is its field's: the drop button comes beside it, so a
    // combo sized to its longest text shows that text whole.
    EXPECT_EQ(button.left - zoom->GetBoxRect(nullptr).left, 100);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreen("ribbon-edit-combo.png");

    CPoint down = button.CenterPoint();
    bar.ClientToScreen(&down);
    ClickAt(down);
    RibbonListPopup* list = zoom->GetPopupList();
    ASSERT_NE(list, nullptr);
    ClickAt(qvtest::ItemCentreOf(list, 2));
    EXPECT_EQ(frame->commands, std::vector<UINT>{kZoomCombo});
    EXPECT_EQ(zoom->GetCurSel(), 2);
    EXPECT_EQ(zoom->GetEditText(), L"200%");
}

// The rows' prompts go to the frame (the bar the list drops from has no message bar), and so
// does the idle prompt when the list closes.
TEST_F(RibbonStatusBar, TheFrameShowsTheHoveredRowsPromptAndTheIdlePromptOnceTheListCloses)
{
    bar.offersMenus = true;
    struct Case {
        const char* name;
        std::function<RibbonListPopup*()> open;
        UINT hovered;   // the prompt of the second row
    };
    const Case cases[] = {
        {"the combo's list",
         [this] {
             Click(*scope);
             return scope->GetPopupList();
         },
         kScopeCombo},
        {"the customisation menu",
         [this] {
             Click(*toggles->GetButton(1), platform::MouseButton::Right);
             return bar.GetBarMenu();
         },
         AFX_IDS_IDLEMESSAGE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RibbonListPopup* list = test.open();
        ASSERT_NE(list, nullptr);
        frame->prompts.clear();
        qvtest::InjectMouse(platform::InputKind::MouseMove, qvtest::ItemCentreOf(list, 1));
        qvtest::PumpWithPopups();
        ASSERT_FALSE(frame->prompts.empty());
        EXPECT_EQ(frame->prompts.back(), test.hovered);
        frame->prompts.clear();
        qvtest::InjectKey(VK_ESCAPE);
        qvtest::PumpWithPopups();
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
        ASSERT_FALSE(frame->prompts.empty());
        EXPECT_EQ(frame->prompts.back(), AFX_IDS_IDLEMESSAGE);
    }
}

TEST_F(RibbonStatusBar, ASplitButtonSendsItsCommandFromItsMainPartAndDropsItsChoicesFromItsArrow)
{
    CMFCRibbonButton* split = AddSplitButton(TRUE);
    const CRect arrow = split->GetArrowRect();
    ASSERT_FALSE(arrow.IsRectEmpty());
    EXPECT_EQ(arrow.right, split->GetRect().right);
    EXPECT_EQ(arrow.Width(), CMFCRibbonButton::kArrowWidth);

    // The main part: the button's own command, no list.
    CPoint main{split->GetRect().left + 4, split->GetRect().CenterPoint().y};
    bar.ClientToScreen(&main);
    ClickAt(main);
    EXPECT_EQ(frame->commands, std::vector<UINT>{kSplit});
    EXPECT_EQ(split->GetPopupList(), nullptr);

    // The arrow: the choices, their states from their update handlers (the third one's
    // disables it); a greyed choice cannot be chosen.
    CPoint down = arrow.CenterPoint();
    bar.ClientToScreen(&down);
    ClickAt(down);
    RibbonListPopup* list = split->GetPopupList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(split->IsDroppedDown());
    EXPECT_EQ(RowTexts(list), (std::vector<std::wstring>{L"Current", L"First and last", L"Never"}));
    EXPECT_EQ(RowsWithStyle(list, TBBS_DISABLED), (std::vector<bool>{false, false, true}));
    ClickAt(qvtest::ItemCentreOf(list, 2));
    EXPECT_EQ(split->GetPopupList(), list);
    ClickAt(qvtest::ItemCentreOf(list, 1));
    EXPECT_EQ(split->GetPopupList(), nullptr);
    EXPECT_FALSE(split->IsDroppedDown());
    // The choice's own click ran, and sent its command.
    EXPECT_EQ(choiceClicks, std::vector<UINT>{kChoiceFirstLast});
    EXPECT_EQ(frame->commands, (std::vector<UINT>{kSplit, kChoiceFirstLast}));
}

TEST_F(RibbonStatusBar, AButtonWithoutADefaultCommandDropsItsChoicesFromAnywhere)
{
    CMFCRibbonButton* button = AddSplitButton(FALSE);
    Click(*button);
    RibbonListPopup* list = button->GetPopupList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(frame->commands.empty());
    qvtest::InjectKey(VK_DOWN);
    qvtest::InjectKey(VK_RETURN);
    qvtest::PumpWithPopups();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kChoiceCurrent});
    // The code's default action does what a click does.
    EXPECT_TRUE(button->DoDefaultAction());
    EXPECT_NE(button->GetPopupList(), nullptr);
}

TEST_F(RibbonStatusBar, TheCustomisationMenuListsTheLabelledElementsAndShowsOrHidesThem)
{
    bar.offersMenus = true;
    Click(*toggles->GetButton(1), platform::MouseButton::Right);
    RibbonListPopup* menu = bar.GetBarMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), menu);
    EXPECT_EQ(RowTexts(menu), (std::vector<std::wstring>{L"Label", L"View mode", L"Scope", L"View settings", L"Film"}));
    // The hidden view-mode pane is the one unchecked.
    EXPECT_EQ(RowsWithStyle(menu, TBBS_CHECKED), (std::vector<bool>{true, false, true, true, true}));
    // It opens at the click.
    CRect shown;
    menu->GetWindowRect(&shown);
    EXPECT_EQ(shown.left, ScreenCentre(*toggles->GetButton(1)).x);
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    menu->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreen("ribbon-status-bar-customisation.png");

    ClickAt(qvtest::ItemCentreOf(menu, 1));
    EXPECT_EQ(bar.GetBarMenu(), nullptr);
    EXPECT_TRUE(modePane->IsVisible());
    ClickAt(ScreenCentre(*toggles->GetButton(1)), platform::MouseButton::Right);
    menu = bar.GetBarMenu();
    ASSERT_NE(menu, nullptr);
    ClickAt(qvtest::ItemCentreOf(menu, 3));
    EXPECT_FALSE(toggles->IsVisible());
    EXPECT_TRUE(toggles->GetRect().IsRectEmpty());
    EXPECT_TRUE(frame->commands.empty());
}

// A label's '&' is its own text in the customisation menu, not a mnemonic.
TEST_F(RibbonStatusBar, AnAmpersandInALabelShowsInTheCustomisationMenuAsItStands)
{
    bar.offersMenus = true;
    bar.AddElement(std::make_unique<CMFCRibbonLabel>(L"Zoom"), L"Zoom & pan");
    bar.RecalcLayout();
    Click(*toggles->GetButton(1), platform::MouseButton::Right);
    RibbonListPopup* menu = bar.GetBarMenu();
    ASSERT_NE(menu, nullptr);
    const auto& rows = menu->GetMenuBar()->GetAllButtons();
    const auto zoom = std::find_if(rows.begin(), rows.end(),
                                   [](const auto& row) { return row->m_strText.starts_with(L"Zoom"); });
    ASSERT_NE(zoom, rows.end());
    EXPECT_EQ((*zoom)->TextWithoutMnemonics(), L"Zoom & pan");
    EXPECT_EQ((*zoom)->GetMnemonic(), 0);
}

TEST_F(RibbonStatusBar, TheEditMenuActsOnTheEditWindowAndGreysWhatCannotAct)
{
    FilmEdit* film = AddEdit(std::make_unique<FilmEdit>(), L"12345");
    CMFCRibbonRichEditCtrl* edit = film->GetEditCtrl();
    ASSERT_NE(edit, nullptr);
    CRect window;
    edit->GetWindowRect(&window);

    // Overridden to do nothing, the hook shows no menu.
    ClickAt(window.CenterPoint(), platform::MouseButton::Right);
    ASSERT_EQ(bar.editMenusAsked.size(), 1u);
    EXPECT_EQ(bar.editMenusAsked[0], window.CenterPoint());
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);

    bar.offersMenus = true;
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    struct Case {
        const char* name;
        bool readOnly;
        long selStart, selEnd;
        std::vector<bool> greyed;   // cut, copy, paste, select all
    };
    const Case cases[] = {
        {"nothing selected, nothing to paste", false, 1, 1, {true, true, true, false}},
        {"a selection", false, 0, 2, {false, false, true, false}},
        {"read-only", true, 0, 2, {true, false, true, false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        edit->SendMessage(EM_SETREADONLY, test.readOnly ? TRUE : FALSE, 0);
        edit->SetSel(test.selStart, test.selEnd);
        ClickAt(window.CenterPoint(), platform::MouseButton::Right);
        RibbonListPopup* menu = bar.GetBarMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(RowTexts(menu), (std::vector<std::wstring>{L"Cu&t", L"&Copy", L"&Paste", L"Select &All"}));
        EXPECT_EQ(RowsWithStyle(menu, TBBS_DISABLED), test.greyed);
        menu->CloseMenu(TRUE);
    }

    // Copy, then paste over a selection, then select all: each acts on the edit window.
    edit->SendMessage(EM_SETREADONLY, FALSE, 0);
    edit->SetSel(0, 2);
    ClickAt(window.CenterPoint(), platform::MouseButton::Right);
    ASSERT_NE(bar.GetBarMenu(), nullptr);
    ClickAt(qvtest::ItemCentreOf(bar.GetBarMenu(), 1));
    edit->SetSel(4, 5);
    ClickAt(window.CenterPoint(), platform::MouseButton::Right);
    ASSERT_NE(bar.GetBarMenu(), nullptr);
    EXPECT_EQ(RowsWithStyle(bar.GetBarMenu(), TBBS_DISABLED), (std::vector<bool>{false, false, false, false}));
    ClickAt(qvtest::ItemCentreOf(bar.GetBarMenu(), 2));
    EXPECT_EQ(film->GetEditText(), L"123412");
    ClickAt(window.CenterPoint(), platform::MouseButton::Right);
    ASSERT_NE(bar.GetBarMenu(), nullptr);
    ClickAt(qvtest::ItemCentreOf(bar.GetBarMenu(), 3));
    long start = -1;
    long end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 6);
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(RibbonStatusBar, TheTipIsOfTheRibbonKindAndShowsTheHoveredElementsTexts)
{
    ASSERT_NE(bar.GetToolTip(), nullptr);
    EXPECT_TRUE(bar.GetToolTip()->IsKindOf(&CRibbonTestTip::kRuntimeClass));
    // The class library's plain status bar takes the default kind.
    CMFCStatusBar plain;
    ASSERT_TRUE(plain.Create(frame, kBarStyle, AFX_IDW_STATUS_BAR + 1));
    ASSERT_NE(plain.GetToolTip(), nullptr);
    EXPECT_FALSE(plain.GetToolTip()->IsKindOf(&CRibbonTestTip::kRuntimeClass));
    plain.DestroyWindow();

    // A pane's tip is its own, its text, unless its class answers the element's tooltip text;
    // the description shows below either; a button shows its tooltip text.
    auto made = std::make_unique<PlainTipPane>(kModePane + 1, L"Point: X=1.0mm", TRUE);
    made->SetToolTipText(L"Point");
    made->SetDescription(L"X=1.0mm");
    CMFCRibbonStatusBarPane* point = made.get();
    bar.AddElement(std::move(made), L"Point");
    toggles->GetButton(0)->SetToolTipText(L"Rulers");
    bar.RecalcLayout();
    struct Case {
        const char* name;
        CMFCRibbonBaseElement* element;
        const wchar_t* label;
        const wchar_t* description;
    };
    const Case cases[] = {
        {"a pane", navigatorPane, L"Film 1/3", L"The film shown now, of all films"},
        {"a pane answering the element's tooltip text", point, L"Point", L"X=1.0mm"},
        {"a button", toggles->GetButton(0), L"Rulers", L""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        qvtest::InjectMouse(platform::InputKind::MouseMove, ScreenCentre(*test.element));
        qvtest::DrainQueue();
        EXPECT_EQ(bar.GetHighlighted(), test.element);
        std::wstring label;
        bar.GetToolTip()->GetText(label, &bar, 1);
        EXPECT_EQ(label, test.label);
        EXPECT_EQ(static_cast<CMFCToolTipCtrl*>(bar.GetToolTip())->GetDescription(), test.description);
    }

    // The ribbon kind changing makes the bar take a tip of the new class.
    AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_RIBBON, nullptr, nullptr);
    ASSERT_NE(bar.GetToolTip(), nullptr);
    EXPECT_FALSE(bar.GetToolTip()->IsKindOf(&CRibbonTestTip::kRuntimeClass));
}

TEST_F(RibbonStatusBar, AHiddenBarHostsCategoriesWhoseButtonsDrawTheCategorysImages)
{
    CMFCRibbonBar host;
    ASSERT_TRUE(host.Create(frame, WS_CHILD | CBRS_TOOLTIPS, 7001));
    EXPECT_FALSE(host.IsWindowVisible());
    CMFCRibbonCategory* category = host.AddCategory(L"Context Menu", kImageStrip, kImageStrip, CSize{8, 8}, CSize{8, 8});
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->GetSmallImages().GetCount(), 4);
    CMFCRibbonPanel* panel = category->AddPanel(L"Context Menu");
    auto made = std::make_unique<CMFCRibbonButtonsGroup>();
    CMFCRibbonButtonsGroup* group = made.get();
    // Images 0 and 1, and an index the strip does not hold.
    for (const int image : {0, 1, 9})
        group->AddButton(std::make_unique<CMFCRibbonButton>(kFirstToggle + static_cast<UINT>(image), L"", image));
    panel->Add(std::move(made));
    EXPECT_EQ(host.FindCategoryElementByID(kFirstToggle + 1), group->GetButton(1));
    EXPECT_EQ(group->GetButton(2)->GetParentCategory(), category);
    EXPECT_EQ(group->GetButton(2)->GetParentRibbonBar(), &host);

    mfctest::SurfaceDC surface(66, 22);
    EXPECT_EQ(group->GetRegularSize(&surface.dc), CSize(66, 22));
    group->SetRect(CRect{0, 0, 66, 22});
    group->OnDraw(&surface.dc);
    // Each 8 x 8 image centred in its button's 16 x 16 image room at (3, 3): framed black from
    // (7, 7); the third button's index lies beyond the strip and draws nothing.
    surface.ExpectProbes({{10, 10, mfctest::kRed}, {7, 7, mfctest::kBlack}, {32, 10, mfctest::kGreen},
                          {54, 10, mfctest::kWhite}, {51, 7, mfctest::kWhite}});

    // A disabled button without disabled images shows its image greyed.
    group->GetButton(1)->SetDisabled(TRUE);
    group->OnDraw(&surface.dc);
    const BYTE grey = CMFCToolBarImages::GrayOf(mfctest::kGreen, CMFCToolBarImages::GetDisabledImageLuminance());
    surface.ExpectProbes({{32, 10, RGB(grey, grey, grey)}, {10, 10, mfctest::kRed}});
    host.DestroyWindow();
}

TEST(RibbonElements, CopiesAreMadeByTheElementsOwnClassesWithTheirMembers)
{
    CMFCRibbonButtonsGroup group;
    group.SetID(kGroupId);
    auto tagged = std::make_unique<TaggedButton>();
    tagged->SetID(kFirstToggle);
    tagged->SetImageIndex(4);
    tagged->SetToolTipText(L"Rulers");
    tagged->tag = 17;
    group.AddButton(std::move(tagged));
    group.AddButton(std::make_unique<CMFCRibbonStatusBarPane>(kModePane, L"Mode", TRUE));
    auto combo = std::make_unique<CMFCRibbonComboBox>(kScopeCombo, FALSE, 80, L"Scope:");
    combo->AddItem(L"Series", 1);
    combo->AddItem(L"Study", 2);
    combo->SelectItem(1);
    group.AddButton(std::move(combo));
    auto split = std::make_unique<CMFCRibbonButton>(kSplit, L"Lines", 2);
    split->SetDefaultCommand(TRUE);
    auto choice = std::make_unique<TaggedButton>();
    choice->SetID(kChoiceCurrent);
    choice->tag = 5;
    choice->SetDefaultMenuLook(FALSE);
    split->AddSubItem(std::move(choice));
    group.AddButton(std::move(split));

    const std::unique_ptr<CMFCRibbonBaseElement> copy = group.Clone();
    ASSERT_NE(copy, nullptr);
    auto* copiedGroup = dynamic_cast<CMFCRibbonButtonsGroup*>(copy.get());
    ASSERT_NE(copiedGroup, nullptr);
    EXPECT_EQ(copiedGroup->GetID(), kGroupId);
    ASSERT_EQ(copiedGroup->GetCount(), 4);
    auto* button = dynamic_cast<TaggedButton*>(copiedGroup->GetButton(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->tag, 17);
    EXPECT_EQ(button->GetImageIndex(), 4);
    EXPECT_EQ(button->GetToolTipText(), L"Rulers");
    EXPECT_EQ(button->GetParentGroup(), copiedGroup);
    auto* pane = dynamic_cast<CMFCRibbonStatusBarPane*>(copiedGroup->GetButton(1));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->IsStatic());
    EXPECT_EQ(pane->GetText(), L"Mode");
    auto* copiedCombo = dynamic_cast<CMFCRibbonComboBox*>(copiedGroup->GetButton(2));
    ASSERT_NE(copiedCombo, nullptr);
    EXPECT_EQ(copiedCombo->GetCount(), 2);
    EXPECT_EQ(copiedCombo->GetCurSel(), 1);
    EXPECT_EQ(copiedCombo->GetItemData(1), 2u);
    EXPECT_EQ(copiedCombo->GetWidth(), 80);
    // A split button's copy is a split button with copies of its choices, made by their classes.
    auto* copiedSplit = dynamic_cast<CMFCRibbonButton*>(copiedGroup->GetButton(3));
    ASSERT_NE(copiedSplit, nullptr);
    EXPECT_TRUE(copiedSplit->IsDefaultCommand());
    ASSERT_EQ(copiedSplit->GetSubItems().size(), 1u);
    auto* copiedChoice = dynamic_cast<TaggedButton*>(copiedSplit->GetSubItems()[0].get());
    ASSERT_NE(copiedChoice, nullptr);
    EXPECT_EQ(copiedChoice->tag, 5);
    EXPECT_EQ(copiedChoice->GetID(), kChoiceCurrent);
    // A choice that keeps its own look in the list keeps it in the copy.
    EXPECT_FALSE(copiedChoice->IsDefaultMenuLook());
    // The copies are the copy's own.
    EXPECT_NE(copiedGroup->GetButton(0), group.GetButton(0));
    EXPECT_NE(copiedChoice, dynamic_cast<CMFCRibbonButton*>(group.GetButton(3))->GetSubItems()[0].get());
}

}
