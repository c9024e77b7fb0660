/*
 * Gives a dialog a background of its own by answering WM_CTLCOLOR with a stored solid brush.
 * SetBackgroundColor replaces the brush and may repaint; the message map then brings the colour
 * requests to OnCtlColor, which hands the brush out or defers to CWnd. The brush is the one piece
 * of state the two share.
 */
#include "platform/mfc/dialogs/CDialogEx.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/core/MessageMap.h"

namespace {

constexpr COLORREF kNoColor = 0xFFFFFFFF;

}

const CRuntimeClass CDialogEx::kRuntimeClass = RuntimeClassFor<CDialogEx, CDialog>("CDialogEx");

const MessageMap* CDialogEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CTLCOLOR, &CDialogEx::OnCtlColor>(),
    };
    static constexpr MessageMap map{&CDialog::GetThisMessageMap, entries};
    return &map;
}

CDialogEx::CDialogEx() = default;

CDialogEx::CDialogEx(UINT templateId, CWnd* parentWnd) : CDialog(templateId, parentWnd)
{
}

CDialogEx::CDialogEx(LPCWSTR templateName, CWnd* parentWnd) : CDialog(templateName, parentWnd)
{
}

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL repaint)
{
    // The old brush goes first. With kNoColor none is made after it, and the null handle sends
    // OnCtlColor to the default.
    if (m_brBkgr.GetSafeHandle() != nullptr)
        m_brBkgr.DeleteObject();
    if (color != kNoColor)
        m_brBkgr.CreateSolidBrush(color);
    if (repaint && m_hWnd != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

HBRUSH CDialogEx::OnCtlColor(HDC dc, HWND window, UINT type)
{
    // The dialog's own background and its static texts lie on the background colour; edits,
    // lists and buttons keep their own.
    if (m_brBkgr.GetSafeHandle() != nullptr && (type == CTLCOLOR_DLG || type == CTLCOLOR_STATIC)) {
        // Otherwise the text would be drawn on a box in the device context's background colour,
        // not on the brush.
        if (type == CTLCOLOR_STATIC)
            SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(m_brBkgr);
    }
    return CWnd::OnCtlColor(dc, window, type);
}
