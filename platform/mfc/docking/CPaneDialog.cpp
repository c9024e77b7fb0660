#include "platform/mfc/docking/CPaneDialog.h"

#include "platform/mfc/core/MessageMapCache.h"
#include "platform/mfc/dialogs/CDialog.h"

const CRuntimeClass CPaneDialog::kRuntimeClass = CreatableRuntimeClassFor<CPaneDialog, CDockablePane>("CPaneDialog");

// The child dialog: its initialisation, data exchange and commands belong to the pane.
class CPaneDialog::Body : public CDialog {
public:
    explicit Body(CPaneDialog& pane) : m_pane(pane) {}
    // The dialog's own initialisation exchanges the data into the controls first.
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        return m_pane.OnInitDialog();
    }
    void DoDataExchange(CDataExchange* exchange) override { m_pane.DoDataExchange(exchange); }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        return m_pane.OnCmdMsg(id, code, extra, handlerInfo);
    }
    // Enter and Escape in the pane's controls neither end nor hide the pane.
    void OnOK() override {}
    void OnCancel() override {}
    BOOL Exchange(BOOL saveAndValidate) { return CDialog::UpdateData(saveAndValidate); }

protected:
    // The controls' colours and the dialog's background are the pane's to choose: a pane class
    // that handles them itself answers for the dialog.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (IsPaneHandled(message) && m_pane.m_hWnd != nullptr)
            return m_pane.SendMessage(message, wParam, lParam);
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    // Whether a class derived from the pane dialog maps `message` itself.
    bool IsPaneHandled(UINT message) const
    {
        const bool controlColour = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
        if (!controlColour && message != WM_ERASEBKGND)
            return false;
        const UINT lookedUp = controlColour ? WM_CTLCOLOR : message;
        return platform::CachedMessageEntry(m_pane.GetMessageMap(), lookedUp) !=
               platform::CachedMessageEntry(CPaneDialog::GetThisMessageMap(), lookedUp);
    }

    CPaneDialog& m_pane;
};

const MessageMap* CPaneDialog::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CPaneDialog::OnSize>(),
    };
    static constexpr MessageMap map{&CDockablePane::GetThisMessageMap, entries};
    return &map;
}

CPaneDialog::CPaneDialog() = default;

CPaneDialog::~CPaneDialog() = default;

BOOL CPaneDialog::Create(LPCWSTR title, CWnd* parent, BOOL hasGripper, UINT templateId, UINT style, UINT id,
                         DWORD tabbedStyle, DWORD options)
{
    if (!CDockablePane::CreateEx(0, title, parent, CRect{0, 0, 0, 0}, hasGripper, id, style, tabbedStyle, options))
        return FALSE;
    m_body = std::make_unique<Body>(*this);
    if (!m_body->Create(templateId, this)) {
        m_body.reset();
        DestroyWindow();
        return FALSE;
    }
    CRect dialog;
    m_body->GetWindowRect(&dialog);
    m_sizeDialog = dialog.Size();
    m_sizeDefault = m_sizeDialog;
    // The pane's window takes the dialog's size below its caption.
    SetWindowPos(nullptr, 0, 0, m_sizeDialog.cx, m_sizeDialog.cy + GetCaptionHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_body->SetWindowPos(nullptr, 0, 0, m_sizeDialog.cx, m_sizeDialog.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_body->ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL CPaneDialog::OnInitDialog()
{
    return TRUE;
}

void CPaneDialog::DoDataExchange(CDataExchange*) {}

BOOL CPaneDialog::UpdateData(BOOL saveAndValidate)
{
    return m_body != nullptr && m_body->m_hWnd != nullptr ? m_body->Exchange(saveAndValidate) : FALSE;
}

void CPaneDialog::GetMinSize(CSize& size) const
{
    size = m_sizeDialog;
}

CWnd* CPaneDialog::GetDialog() const
{
    return m_body.get();
}

BOOL CPaneDialog::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CDockablePane::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    CWnd* owner = GetOwner();
    return owner != nullptr && owner != this && owner->OnCmdMsg(id, code, extra, handlerInfo) ? TRUE : FALSE;
}

void CPaneDialog::OnSize(UINT type, int cx, int cy)
{
    CDockablePane::OnSize(type, cx, cy);
    if (m_body != nullptr && m_body->m_hWnd != nullptr)
        m_body->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}
