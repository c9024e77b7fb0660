#pragma once
// Skinned message boxes on the headless screen: an application object for the main thread, the
// English pack as the resource module, the replacement installed, and a way to act on a box
// while its modal loop runs (a message posted before the box is asked for reaches a helper
// window from inside that loop; an action stopped by a failed assertion still ends its box).
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowTree.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/dialogs/ModalLoopScript.h"
#include "ui/dialogs/CMessageBoxDlg.h"
#include "ui/dialogs/SkinnedMessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace messageboxtest {

// The box shown now on this thread; null when none is.
inline CMessageBoxDlg* ShownBox()
{
    CMessageBoxDlg* found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* box = dynamic_cast<CMessageBoxDlg*>(CWnd::FromHandlePermanent(window));
            if (box != nullptr && IsWindowVisible(window)) {
                *reinterpret_cast<CMessageBoxDlg**>(data) = box;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The box's children of one id, left to right.
inline std::vector<HWND> ChildrenWithId(HWND box, int id)
{
    std::vector<HWND> found;
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == id)
            found.push_back(child);
    }
    return found;
}

// The visible buttons of a box, left to right.
inline std::vector<HWND> Buttons(HWND box)
{
    std::vector<HWND> found;
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::IsWindowVisible(child) && dynamic_cast<CButtonEx*>(CWnd::FromHandlePermanent(child)) != nullptr)
            found.push_back(child);
    }
    std::ranges::sort(found, [](HWND a, HWND b) {
        RECT first{};
        RECT second{};
        ::GetWindowRect(a, &first);
        ::GetWindowRect(b, &second);
        return first.left < second.left;
    });
    return found;
}

inline std::wstring TextOf(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

class MessageBoxTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        if (AfxGetApp() == nullptr)
            m_application = std::make_unique<CWinApp>(L"Box Test");
        m_pack = LoadLibraryExW(qvtest::BesideThisProgram(QV_ENGLISH_PACK).wstring().c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_pack, nullptr);
        m_previousModule = AfxGetResourceHandle();
        AfxSetResourceHandle(m_pack);
        InstallMessageBoxHooks();
        platform::ClearRecordedMessageBoxCalls();
        m_script = std::make_unique<qvtest::ModalLoopScript>();
        ASSERT_TRUE(m_script->IsReady());
    }
    void TearDown() override
    {
        EXPECT_TRUE(m_script == nullptr || m_script->AllRan()) << "a box or dialog that was to be shown never was";
        qvtest::DrainQueue();
        m_script.reset();
        DisableMessageBoxHooks();
        platform::ClearRecordedMessageBoxCalls();
        AfxSetResourceHandle(m_previousModule);
        FreeLibrary(m_pack);
        m_application.reset();
        HeadlessDialogTest::TearDown();
    }

    // `action` runs on the next box shown, from inside its modal loop; it must end the box.
    void WhenShown(std::function<void(CMessageBoxDlg&)> action)
    {
        InNextModalLoop([action = std::move(action)] {
            CMessageBoxDlg* box = ShownBox();
            if (box == nullptr) {
                ADD_FAILURE() << "no skinned box is shown";
                return;
            }
            action(*box);
            // An assertion that stopped the action also stopped it from ending the box: end it
            // here with an answer no button gives, or the modal loop would wait for ever.
            if (::testing::Test::HasFatalFailure())
                box->EndDialog(kEndedByFailure);
        });
    }
    // `action` runs from inside the next modal loop of the thread, a box's or a dialog's.
    void InNextModalLoop(std::function<void()> action) { m_script->Queue(std::move(action)); }

    // Ends the box with the command `id` as its button would.
    static void PostCommand(CMessageBoxDlg& box, int id)
    {
        ::PostMessageW(box.GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    }

    HMODULE m_pack = nullptr;
    // What a box ended after a failed assertion answers: IDCLOSE, which no button set has.
    static constexpr int kEndedByFailure = IDCLOSE;

private:
    std::unique_ptr<CWinApp> m_application;
    HINSTANCE m_previousModule = nullptr;
    std::unique_ptr<qvtest::ModalLoopScript> m_script;
};

}
