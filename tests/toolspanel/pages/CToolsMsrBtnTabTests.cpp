// The sub-dialog that manages annotations: its delete-in menu of the three deletions opens at
// the sub-dialog's top right corner, sends the chosen command (0 when cancelled) to the main
// frame's active frame and gives the keys back to the active view; both delete buttons follow the
// main frame's answer for deleting everything; closing a study refreshes it.
#include "app/state/Global_C.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/MessageQueue.h"
#include "tests/toolspanel/pages/MeasurementPagesScene.h"
#include "toolspanel/pages/CToolsMsrBtnTab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace manage_annotations_tab_tests {

using Tab = CToolsMsrBtnTab;

// The fixture adds nothing of its own: the page maker, the recording frame and the active view
// used below are inherited from the scene, and the class gives the suite its name.
class ManageAnnotationsTab : public msrtest::MeasurementPagesScene {};

// The texts of the open popup's entries.
std::vector<std::wstring> EntryTexts()
{
    std::vector<std::wstring> texts;
    CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
    // With no popup open the list stays empty, so a caller comparing texts sees a mismatch instead
    // of a null pointer being followed.
    if (popup == nullptr)
        return texts;
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    for (int index = 0; index < bar->GetCount(); ++index)
        texts.push_back(bar->GetButton(index)->m_strText);
    return texts;
}

TEST_F(ManageAnnotationsTab, TheDeleteInMenuSendsTheChoiceToTheActiveFrameAndTheKeysGoBackToTheView)
{
    struct Case {
        const char* what;
        std::vector<UINT> keys;
        UINT sent;
    };
    // The popup opens with no entry chosen, so the first VK_DOWN lands on the first entry: one
    // press reaches the image, two the series, three the study.
    const Case cases[] = {
        {"the image", {VK_DOWN, VK_RETURN}, ID_CLEAR_MEASUREMENTS_IMAGE},
        {"the series", {VK_DOWN, VK_DOWN, VK_RETURN}, ID_CLEAR_MEASUREMENTS_SERIE},
        {"the study", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, ID_CLEAR_MEASUREMENTS_STUDY},
        {"cancelled", {VK_ESCAPE}, 0},
    };
    Tab* page = MakePage<Tab>();
    ASSERT_NE(page, nullptr);
    CButtonEx& deleteIn = page->Button(Tab::IDC_BTN_DELETEIN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The keys start at the button in each round; without this the focus check at the end
        // could pass on what the round before left behind.
        deleteIn.SetFocus();
        m_frame->received.clear();
        std::vector<std::wstring> texts;
        CRect shown;
        std::vector<qvtest::MenuStep> steps;
        for (std::size_t index = 0; index < c.keys.size(); ++index) {
            const UINT key = c.keys[index];
            // One step is built for each key. Key and index are copied because the loop's
            // variables are gone when the step runs; texts and shown are referenced and outlive
            // the script.
            steps.emplace_back([&, key, index](HWND popup) {
                // Entries and position are read in the first step, before any key is sent, because
                // the last key closes the popup.
                if (index == 0) {
                    texts = EntryTexts();
                    ::GetWindowRect(popup, &shown);
                }
                qvtest::InjectKey(key);
            });
        }
        {
            // A press of the mouse opens the menu; its release after the menu has closed opens
            // nothing more.
            qvtest::MenuScript script(steps);
            CRect button;
            deleteIn.GetWindowRect(&button);
            qvtest::InjectMouse(platform::InputKind::ButtonDown, button.CenterPoint(), platform::MouseButton::Left);
            qvtest::PumpWithPopups();
            qvtest::InjectMouse(platform::InputKind::ButtonUp, button.CenterPoint(), platform::MouseButton::Left);
            qvtest::PumpWithPopups();
            // A popup coming after the last key would find no step left, so this also proves that
            // the release opened no second menu.
            EXPECT_FALSE(script.UsedUp());
        }
        // The braces make a list of one element, so the cancelled case expects a single command 0,
        // not an empty list.
        EXPECT_EQ(m_frame->received, std::vector<UINT>{c.sent});
        EXPECT_EQ(texts, (std::vector<std::wstring>{L"On the Image", L"On the Series", L"On the Study"}));
        CRect window;
        page->GetWindowRect(&window);
        // The menu's left edge starts where the page's right edge ends, with both tops level.
        EXPECT_EQ(shown.TopLeft(), CPoint(window.right, window.top)) << "at the top right corner";
        EXPECT_EQ(::GetFocus(), m_view.GetSafeHwnd());
    }
}

TEST_F(ManageAnnotationsTab, BothDeleteButtonsFollowTheAnswerForDeletingEverything)
{
    Tab* page = MakePage<Tab>();
    ASSERT_NE(page, nullptr);
    CWnd& deleteAll = page->Button(Tab::IDC_BTN_DELETEALL);
    CWnd& deleteIn = page->Button(Tab::IDC_BTN_DELETEIN);
    // The answer changes in both directions, and the last round leaves the buttons disabled for
    // the mouse press further down.
    for (const bool enabled : {false, true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        m_frame->states[ID_CLEAR_ALL_MEASUREMENTS].enabled = enabled;
        page->UpdateFromView();
        EXPECT_EQ(deleteAll.IsWindowEnabled() != FALSE, enabled);
        EXPECT_EQ(deleteIn.IsWindowEnabled() != FALSE, enabled);
    }
    m_frame->received.clear();
    // A script without steps is used up by the first popup that opens.
    qvtest::MenuScript script({});
    CRect button;
    deleteIn.GetWindowRect(&button);
    qvtest::InjectMouse(platform::InputKind::ButtonDown, button.CenterPoint(), platform::MouseButton::Left);
    qvtest::InjectMouse(platform::InputKind::ButtonUp, button.CenterPoint(), platform::MouseButton::Left);
    qvtest::PumpWithPopups();
    EXPECT_FALSE(script.UsedUp()) << "a disabled menu button opens no menu";
    EXPECT_TRUE(m_frame->received.empty());
}

TEST_F(ManageAnnotationsTab, ClosingAStudyRefreshesIt)
{
    Tab* page = MakePage<Tab>();
    ASSERT_NE(page, nullptr);
    // The answer changes after the page was made and without a call to UpdateFromView, so the
    // event has to bring about the refresh.
    m_frame->states[ID_CLEAR_ALL_MEASUREMENTS].enabled = false;
    Global_C::Instance().AfterCloseStudy.Emit("1.2.840.1");
    // Anything the event posted is handled here, so the check holds whether the refresh is
    // immediate or posted.
    qvtest::DrainQueue();
    EXPECT_EQ(page->Button(Tab::IDC_BTN_DELETEALL).IsWindowEnabled(), FALSE);
}

}
