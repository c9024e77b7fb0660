/*
 * Watches left-button presses before they are dispatched and compares each with the remembered
 * time and point of the one before. A close enough second press becomes a WM_COMMAND sent to the
 * parent; everything else goes on to the base slider.
 */
#include "toolspanel/pages/CClickSliderCtrl.h"

#include "platform/base/SystemInfo.h"
#include "platform/display/SystemInformation.h"
#include "platform/resources/Accelerators.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"

const CRuntimeClass CClickSliderCtrl::kRuntimeClass =
    RuntimeClassFor<CClickSliderCtrl, CSliderCtrlEx>("CClickSliderCtrl");

CClickSliderCtrl::CClickSliderCtrl(TickSource ticks) : m_ticks(ticks != nullptr ? ticks : &::GetTickCount)
{
    const int width = ::GetSystemMetrics(SM_CXDOUBLECLK);
    const int height = ::GetSystemMetrics(SM_CYDOUBLECLK);
    // PtInRect leaves out the right and bottom edges: a width of 4 gives -2 to 2, so offsets from
    // -2 to 1 count; a width of 5 gives -2 to 3.
    m_doubleClickRect = CRect(-(width / 2), -(height / 2), width - width / 2, height - height / 2);
}

BOOL CClickSliderCtrl::PreTranslateMessage(MSG* message)
{
    if (message == nullptr || message->message != WM_LBUTTONDOWN || message->hwnd != m_hWnd || m_hWnd == nullptr)
        return CSliderCtrlEx::PreTranslateMessage(message);
    // Unsigned arithmetic times a pair of presses across the wrap of the tick count.
    const DWORD now = m_ticks();
    // A press at tick 0xFFFFFFF0 followed by one at 0x10 gives 32 ms.
    const DWORD elapsed = now - m_lastPressTick;
    m_lastPressTick = now;
    const auto bits = static_cast<DWORD>(message->lParam);
    const int x = LOWORD(bits);
    const int y = HIWORD(bits);
    // Taken before the stored point is overwritten below.
    const POINT offset{m_lastX - x, m_lastY - y};
    m_lastX = x;
    m_lastY = y;
    if (elapsed < ::GetDoubleClickTime() && m_doubleClickRect.PtInRect(offset)) {
        m_lastPressTick = 0;
        const int id = GetDlgCtrlID();
        ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND,
                       static_cast<WPARAM>(MAKELONG(static_cast<WORD>(id), kDoubleClickCode)),
                       reinterpret_cast<LPARAM>(m_hWnd));
        return TRUE;
    }
    return CSliderCtrlEx::PreTranslateMessage(message);
}
