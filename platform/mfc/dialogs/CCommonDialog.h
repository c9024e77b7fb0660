#pragma once
// What the common dialogs (file, colour, font) share: OK and Cancel as a user's click does them,
// and the hand-over to the registered answerer once the window waits for input.
#include "platform/mfc/dialogs/CDialog.h"
#include "platform/window/CommonDialogAnswer.h"

#include <string>
#include <vector>

class CCommonDialog : public CDialog {
public:
    explicit CCommonDialog(CWnd* parentWnd);

    // What a click on OK does (the dialog's checks included); true when the dialog ended.
    bool PressOK();
    void PressCancel();
    bool HasEnded() const { return m_ended; }

protected:
    // The answerer's view of the dialog: the actions every kind has.
    class SessionBase : public platform::CommonDialogSession {
    public:
        explicit SessionBase(CCommonDialog& dialog) : m_common(dialog) {}
        bool PressOK() override { return m_common.PressOK(); }
        void PressCancel() override { m_common.PressCancel(); }
        bool Ended() const override { return m_common.HasEnded(); }

    private:
        CCommonDialog& m_common;
    };

    // Runs the dialog modally from the in-memory template `layout` (kept alive by the caller for
    // the call) and gives IDOK or IDCANCEL: anything else that ends the window counts as Cancel.
    INT_PTR RunModalTemplate(const std::vector<WORD>& layout);

    // Called at the end of OnInitDialog: once the window waits for input, a registered answerer
    // receives the session AnswerSession gives.
    void RequestAnswer();
    virtual void AnswerSession() = 0;

    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool m_ended = false;
};
