#pragma once
// Data exchange between a dialog's members and its controls, in one direction per run.
#include "platform/base/Types.h"

#include <string>

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialogWnd, BOOL saveAndValidate);

    // The control window of `id` in the dialog; null when the dialog has none of that id.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);

    BOOL m_bSaveAndValidate;   // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;           // not owned; the dialog outlives the exchange
    HWND m_idLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// Binds `control` to the dialog's control of `id` by subclassing it, the first time the
// exchange runs: its message map then sees the control's messages. A control of that id that
// does not exist leaves the member unbound.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

// Filling puts `value` into the control of `id` as its text; reading takes the control's text.
void DDX_Text(CDataExchange* exchange, int id, std::wstring& value);

// Filling sets the check box of `id` to `value` (0 unchecked, 1 checked, 2 indeterminate; any
// other value shows unchecked); reading takes its state.
void DDX_Check(CDataExchange* exchange, int id, int& value);
