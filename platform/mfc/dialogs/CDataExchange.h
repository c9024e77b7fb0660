#pragma once
// Data exchange between a dialog's members and its controls, in one direction per run. A value
// that does not read or lies out of its range tells the user so, puts the focus on its control
// and ends the run (Fail): UpdateData then answers FALSE.
#include "platform/base/Types.h"

#include <string>

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialogWnd, BOOL saveAndValidate);

    // The control window of `id` in the dialog; null when the dialog has none of that id.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Gives the focus to the control the last exchange named (selecting all of an edit's text)
    // and ends the run with CUserException. The user has been told why beforehand.
    [[noreturn]] void Fail();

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
// Numbers: filling writes the value in decimal (the real numbers with all the digits their type
// keeps); reading takes the whole text, blanks around it allowed, and fails with the reason
// told when it is no number of the member's type or lies beyond the type's range.
void DDX_Text(CDataExchange* exchange, int id, int& value);
void DDX_Text(CDataExchange* exchange, int id, UINT& value);
void DDX_Text(CDataExchange* exchange, int id, long& value);
void DDX_Text(CDataExchange* exchange, int id, double& value);
void DDX_Text(CDataExchange* exchange, int id, float& value);

// Range checks of a value just read by the exchange before them: outside [minimum, maximum]
// the user is told the range and the run fails on that exchange's control. Filling checks
// nothing.
void DDV_MinMaxByte(CDataExchange* exchange, BYTE value, BYTE minimum, BYTE maximum);
void DDV_MinMaxShort(CDataExchange* exchange, short value, short minimum, short maximum);
void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum);
void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum);
void DDV_MinMaxLong(CDataExchange* exchange, long value, long minimum, long maximum);
void DDV_MinMaxDWord(CDataExchange* exchange, DWORD value, DWORD minimum, DWORD maximum);
void DDV_MinMaxLongLong(CDataExchange* exchange, LONGLONG value, LONGLONG minimum, LONGLONG maximum);
void DDV_MinMaxULongLong(CDataExchange* exchange, ULONGLONG value, ULONGLONG minimum, ULONGLONG maximum);
void DDV_MinMaxFloat(CDataExchange* exchange, float value, float minimum, float maximum);
void DDV_MinMaxDouble(CDataExchange* exchange, double value, double minimum, double maximum);

// Filling sets the check box of `id` to `value` (0 unchecked, 1 checked, 2 indeterminate; any
// other value shows unchecked); reading takes its state.
void DDX_Check(CDataExchange* exchange, int id, int& value);
