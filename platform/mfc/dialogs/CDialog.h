#pragma once
// A dialog of the class library: made from a template by number, by name or in memory, run
// modally with DoModal or kept modeless with Create, with its controls filled and read through
// data exchange.
#include "platform/controls/PopupMenuLoop.h"   // WM_ENTERIDLE
#include "platform/controls/DialogFunctions.h"
#include "platform/mfc/core/CWnd.h"

class CDataExchange;

// RunModalLoop's flags.
inline constexpr DWORD MLF_NOIDLEMSG = 0x0001;    // no WM_ENTERIDLE to the parent
inline constexpr DWORD MLF_NOKICKIDLE = 0x0002;   // no WM_KICKIDLE to the dialog
inline constexpr DWORD MLF_SHOWONIDLE = 0x0004;   // shows the dialog when the queue first runs empty

inline constexpr WPARAM MSGF_DIALOGBOX = 0;

class CDialog : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CDialog();
    // The template is found in the current resource module when the dialog is made.
    explicit CDialog(UINT templateId, CWnd* parentWnd = nullptr);
    explicit CDialog(LPCWSTR templateName, CWnd* parentWnd = nullptr);
    ~CDialog() override;

    // Modeless creation. FALSE when the template is missing or malformed or a child cannot be
    // made; nothing is left behind then.
    virtual BOOL Create(UINT templateId, CWnd* parentWnd = nullptr);
    virtual BOOL Create(LPCWSTR templateName, CWnd* parentWnd = nullptr);
    // `dialogTemplate` is read as its header describes; it need not outlive the call.
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parentWnd = nullptr,
                                void* dialogInit = nullptr);
    // Makes DoModal use a template in memory, which must live until DoModal returns.
    BOOL InitModalIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parentWnd = nullptr, void* dialogInit = nullptr);

    // Runs the dialog modally. The owner (the parent's top-level window, else the thread's main
    // window) is disabled and marked WF_MODALDISABLE for the run; the thread's main frame is in
    // its modal state meanwhile. Answers what ended the dialog, or -1 when it could not be made.
    virtual INT_PTR DoModal();

    // The thread's modal loop for this window: pumps messages through the thread's
    // pre-translation, kicks the dialog's idle processing, and returns when EndModalLoop ran.
    virtual int RunModalLoop(DWORD flags = 0);
    virtual BOOL ContinueModal();
    // Any thread: from another thread the request is posted to the dialog's thread, and dropped
    // there when the loop has ended meanwhile.
    virtual void EndModalLoop(int result);
    // Ends the modal loop (when it runs) and the dialog, with `result`.
    void EndDialog(int result);

    // Runs the data exchange into the controls. TRUE: the dialog manager focuses the first tab
    // stop.
    virtual BOOL OnInitDialog();
    // Reads the controls (UpdateData), then ends with IDOK.
    virtual void OnOK();
    virtual void OnCancel();

    // Runs DoDataExchange in one direction: TRUE reads the controls, FALSE fills them. FALSE
    // when a field failed to read (the user was told, the field has the focus).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The dialog's keys: Tab, Enter and Esc through the dialog manager.
    BOOL PreTranslateMessage(MSG* message) override;

    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    BOOL MapDialogRect(RECT* rect) const;

    LPCWSTR m_lpszTemplateName = nullptr;   // a name, or MAKEINTRESOURCEW of a number
    UINT m_nIDHelp = 0;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;   // set by InitModalIndirect; not owned
    void* m_lpDialogInit = nullptr;
    CWnd* m_pParentWnd = nullptr;   // not owned
    HWND m_hWndTop = nullptr;       // the owner DoModal disabled

protected:
    virtual void DoDataExchange(CDataExchange* exchange);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_nModalResult = -1;

private:
    BOOL HandleInitDialog(HWND focus, LPARAM parameter);
    // The owner of a dialog of this parent: its top-level window, else the thread's main window.
    HWND OwnerWindow() const;
    BOOL CreateFromTemplate(LPCWSTR templateName, LPCDLGTEMPLATE dialogTemplate, HWND owner);

    std::wstring m_templateNameText;   // keeps a copied name alive
};
