#pragma once
// Wait dialogs on the headless screen over a real worker thread. The worker runs the jobs the test
// hands it, one at a time, and ends when told; the dialog runs a script from inside its modal
// loop, with its own timers stopped so that every tick is one the script sends. A script that
// leaves the dialog open, or stops on a failed assertion, ends it with IDCLOSE.
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "studies/CWorkerThread.h"
#include "tests/ui/dialogs/JobWorker.h"
#include "tests/ui/dialogs/MessageBoxFixture.h"
#include "ui/dialogs/CWaitDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace waitdialogtest {

using dialogtest::JobWorker;
using dialogtest::kLongEnough;
// What a dialog answers when its script failed or left it open.
inline constexpr INT_PTR kEndedByScript = IDCLOSE;

class ScriptedWaitDlg : public CWaitDlg {
public:
    using Script = std::function<void(ScriptedWaitDlg&)>;
    static constexpr UINT kRunScript = WM_APP + 40;
    static constexpr UINT kScriptOver = WM_APP + 41;

    ScriptedWaitDlg(bool withProgress, bool cancellable, const std::wstring& message, CWorkerThread& worker,
                    Script script)
        : CWaitDlg(withProgress, cancellable, message, worker), m_script(std::move(script))
    {
    }

    BOOL OnInitDialog() override
    {
        const BOOL answer = CWaitDlg::OnInitDialog();
        pollTimerAtStart = GetPollTimer();
        clockTimerAtStart = GetClock().GetAnimationTimer();
        ::KillTimer(m_hWnd, kPollTimerId);
        if (GetClock().GetSafeHwnd() != nullptr)
            ::KillTimer(GetClock().GetSafeHwnd(), CWaitAnimateCtrl::kAnimationTimerId);
        ::PostMessageW(m_hWnd, kRunScript, 0, 0);
        return answer;
    }

    // One polling tick, as the dialog's timer gives it.
    void Tick() { ::SendMessageW(m_hWnd, WM_TIMER, kPollTimerId, 0); }
    bool CancelEnabled() { return ::IsWindowEnabled(GetCancelButton().GetSafeHwnd()) != FALSE; }
    std::wstring Title() const
    {
        wchar_t text[512] = {};
        ::GetWindowTextW(m_hWnd, text, 512);
        return text;
    }

    // Called at WM_SHOWWINDOW before and after the dialog's own handling.
    std::function<void(ScriptedWaitDlg&, bool before)> onShow;
    UINT_PTR pollTimerAtStart = 0;
    UINT_PTR clockTimerAtStart = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRunScript) {
            if (m_script)
                m_script(*this);
            if (::testing::Test::HasFatalFailure())
                EndDialog(static_cast<int>(kEndedByScript));
            else
                ::PostMessageW(m_hWnd, kScriptOver, 0, 0);
            return 0;
        }
        if (message == kScriptOver) {
            ADD_FAILURE() << "the script left the dialog open";
            EndDialog(static_cast<int>(kEndedByScript));
            return 0;
        }
        if (message == WM_SHOWWINDOW && onShow) {
            onShow(*this, true);
            const LRESULT answer = CWaitDlg::WindowProc(message, wParam, lParam);
            onShow(*this, false);
            return answer;
        }
        return CWaitDlg::WindowProc(message, wParam, lParam);
    }

private:
    Script m_script;
};

// The English pack, an application object and the skinned message box, from the box tests.
class WaitDialogTest : public messageboxtest::MessageBoxTest {};

}
