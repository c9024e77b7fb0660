/*
 * Runs a modal prompt for one string. OnInitDialog copies the target into the edit, each change of
 * the edit leads to OnValueChanged, which reads the text and sets the OK button, and OnOK writes
 * the text back and closes the dialog. The target is written only there, so cancelling leaves it
 * as it was; it must outlive the dialog.
 */
#include "ui/controls/CValidatedValueDlg.h"

#include "platform/controls/EditMessages.h"
#include "platform/display/CenterWindow.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"

#include <utility>

namespace {

std::wstring TitleText(LPCWSTR title)
{
    if (title == nullptr)
        return {};
    // A string id travels in the pointer's low 16 bits, so it must be recognised before the
    // pointer is read as text.
    if (IS_INTRESOURCE(title))
        return LoadStringText(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(title)));
    return title;
}

}

const CRuntimeClass CValidatedValueDlg::kRuntimeClass =
    RuntimeClassFor<CValidatedValueDlg, CFlatDialog>("CValidatedValueDlg");

const MessageMap* CValidatedValueDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        ControlEntry<EN_CHANGE, kValueId, &CValidatedValueDlg::OnValueChanged>(),
    };
    static constexpr MessageMap map{&CFlatDialog::GetThisMessageMap, entries};
    return &map;
}

CValidatedValueDlg::CValidatedValueDlg(CWnd* parent, std::wstring* target, Validator validator, LPCWSTR title,
                                       UINT templateId)
    : CFlatDialog(templateId, parent), m_title(TitleText(title)), m_target(target), m_validator(std::move(validator))
{
}

CValidatedValueDlg::~CValidatedValueDlg() = default;

void CValidatedValueDlg::DoDataExchange(CDataExchange* exchange)
{
    CFlatDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDOK, m_okButton);
    DDX_Control(exchange, IDCANCEL, m_cancelButton);
    DDX_Control(exchange, kValueId, m_edit);
}

BOOL CValidatedValueDlg::OnInitDialog()
{
    if (!CFlatDialog::OnInitDialog())
        return FALSE;
    if (m_wide)
        MakeWide();
    // Set before the text goes in, and the explicit call below settles the OK button even when
    // there is no target and so no change notification.
    m_initialised = true;
    if (!m_title.empty())
        SetWindowText(m_title.c_str());
    if (m_target != nullptr) {
        m_value = *m_target;
        m_edit.SetWindowText(m_value.c_str());
    }
    // The limit applies to what the user enters; a longer text already put in by the program is
    // not cut.
    if (m_maximumLength > 0)
        ::SendMessageW(m_edit.GetSafeHwnd(), EM_LIMITTEXT, static_cast<WPARAM>(m_maximumLength), 0);
    OnValueChanged();
    return TRUE;
}

// The anchors stretch the edit and move the buttons as the window doubles; the sizing frame
// that resizing brings is taken away again so that the user keeps the width given.
void CValidatedValueDlg::MakeWide()
{
    // Measured before the sizing frame comes and goes, which may change the window's height.
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    EnableResizing(true);
    // Anchors have to be in place before the window is widened, as they take effect when its size
    // changes.
    AddAnchor(m_edit.GetSafeHwnd(), kAnchorLeft | kAnchorRight);
    AddAnchor(m_okButton.GetSafeHwnd(), kAnchorRight | kAnchorBottom);
    AddAnchor(m_cancelButton.GetSafeHwnd(), kAnchorRight | kAnchorBottom);
    ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 2 * (window.right - window.left), window.bottom - window.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    static_cast<void>(platform::CenterWindow(m_hWnd));
}

void CValidatedValueDlg::ReadValue()
{
    m_edit.GetWindowText(m_value);
}

void CValidatedValueDlg::OnValueChanged()
{
    if (!m_initialised)
        return;
    ReadValue();
    const bool enabled = m_okButton.IsWindowEnabled() != FALSE;
    // In this mode nothing is judged while typing, so OK only has to be enabled once.
    if (m_checkOnOk) {
        if (!enabled)
            m_okButton.EnableButton(true);
        return;
    }
    // An empty text is refused without asking the validator; without a validator any other text
    // will do.
    const bool acceptable = !m_value.empty() && (!m_validator || m_validator(m_value));
    if (acceptable != enabled)
        m_okButton.EnableButton(acceptable);
}

void CValidatedValueDlg::OnOK()
{
    ReadValue();
    // A refused value leaves the dialog open with the text still in the edit. An empty value is
    // also left to the validator here, and passes if there is none.
    if (m_checkOnOk && m_validator && !m_validator(m_value))
        return;
    if (m_target != nullptr)
        *m_target = m_value;
    EndDialog(IDOK);
}
