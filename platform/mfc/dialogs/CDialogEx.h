#pragma once
// A dialog with a background colour of its own: its background and its controls' backgrounds
// are painted with one brush.
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/dialogs/CDialog.h"

class CDialogEx : public CDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CDialogEx();
    explicit CDialogEx(UINT templateId, CWnd* parentWnd = nullptr);
    explicit CDialogEx(LPCWSTR templateName, CWnd* parentWnd = nullptr);

    // The brush answers the WM_CTLCOLOR* of the dialog and its controls from now on; with
    // `repaint` the dialog is painted anew. CLR_NONE (0xFFFFFFFF) goes back to the default.
    void SetBackgroundColor(COLORREF color, BOOL repaint = TRUE);
    // The background brush, null while none is set.
    HBRUSH GetBackgroundBrush() const { return static_cast<HBRUSH>(m_brBkgr); }

protected:
    HBRUSH OnCtlColor(HDC dc, HWND window, UINT type);

    CBrush m_brBkgr;
};
