/*
 * Runs the mouse drag that moves a tool group between the panel's page and a floating frame.
 * BeginDrag must come first: it sets m_floatRect and m_dockRect in screen coordinates, records the
 * cursor position and draws the first feedback. TrackDrag then takes the capture and runs its own
 * message loop, where mouse moves shift both rectangles together and m_overPage picks the one
 * UpdateDragFeedback shows. Each way out of that loop goes through EndDrag, which reads the same
 * flag to undock, reorder, dock or move the frame.
 */
#include "toolspanel/base/CToolsRollUpSubDialog.h"

#include "platform/display/SystemInformation.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "toolspanel/base/ToolsPanelHost.h"
#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"
#include "toolspanel/floating/DragFeedbackPicture.h"
#include "toolspanel/rollup/CToolsGroupBox.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

void CToolsRollUpSubDialog::BeginDrag(CPoint screenPoint)
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    // A Ctrl key held already suppresses docking from the start, and a drag of a floating frame
    // begins away from the page unless it lies over it: a click on the frame's caption must not
    // dock it.
    m_ctrlHeld = platform::KeyHeld(VK_CONTROL);
    m_overPage = !m_ctrlHeld && PageAreaScreenRect().PtInRect(screenPoint);

    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    const int frameWidth = ::GetSystemMetrics(SM_CXFRAME);
    const int frameHeight = ::GetSystemMetrics(SM_CYFRAME);
    // Half the frame width, rounded down, plus the dialog frame: widths of 4 and 3 give int(1.5 +
    // 0.5) + 3 = 5 pixels on either side.
    const int side = static_cast<int>((frameWidth - 1) * 0.5 + 0.5) + ::GetSystemMetrics(SM_CXDLGFRAME);
    m_floatRect = CRect(client.left - side, client.top - (frameHeight + ::GetSystemMetrics(SM_CYSMCAPTION) - 1),
                        client.right + side, client.bottom + (::GetSystemMetrics(SM_CYDLGFRAME) + frameHeight - 1));
    // A frame that already floats has a real rectangle, which replaces the estimate above. Its
    // docked outline is the client area extended upwards by a group box's caption band.
    if (m_floatingFrame) {
        m_dockRect = client;
        m_dockRect.top -= CToolsGroupBox::GetCaptionBandHeight();
        m_floatingFrame->GetWindowRect(&m_floatRect);
    } else {
        const CToolsRollupCtrl* const page = GetRollup();
        CToolsGroupBox* const group = page != nullptr ? page->FindGroupBox(this) : nullptr;
        if (group != nullptr && group->GetSafeHwnd() != nullptr) {
            group->GetClientRect(&m_dockRect);
            group->ClientToScreen(&m_dockRect);
        } else {
            m_dockRect = client;
        }
    }
    // The cursor may have moved since screenPoint was taken. Storing that point first lets
    // MoveDrag shift both rectangles by the difference.
    m_lastCursor = screenPoint;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    MoveDrag(cursor);
}

// True only for a release of the left button. False does not mean that nothing moved: a right
// click, Esc, a lost capture or a quit also ends in EndDrag, which carries out the drop.
bool CToolsRollUpSubDialog::TrackDrag(CWnd* captureOwner)
{
    if (::GetCapture() != nullptr) {
        // No drag: the feedback that the start drew goes again.
        UpdateDragFeedback(true);
        return false;
    }
    const HWND owner = captureOwner != nullptr ? captureOwner->GetSafeHwnd() : GetSafeHwnd();
    ::SetCapture(owner);
    m_dragCaptureOwner = owner;
    // Taken once for the whole loop; message.pt is in screen coordinates too.
    const CRect page = PageAreaScreenRect();
    MSG message{};
    while (::GetCapture() == owner) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The program is ending: the quit stays for the loop that ends it, the drag drops.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // GetMessageW failed, so there is no valid message to dispatch.
        if (got == -1)
            break;
        switch (message.message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
            OnDragKey(static_cast<UINT>(message.wParam), message.message == WM_KEYDOWN);
            break;
        case WM_MOUSEMOVE:
            m_overPage = page.PtInRect(message.pt) && !m_ctrlHeld;
            MoveDrag(message.pt);
            break;
        case WM_LBUTTONUP:
            EndDrag();
            return true;
        case WM_RBUTTONDOWN:
            EndDrag();
            return false;
        default:
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
            break;
        }
    }
    EndDrag();
    return false;
}

void CToolsRollUpSubDialog::MoveDrag(CPoint screenPoint)
{
    // Both rectangles take each step, so the one not shown is in place when the outline switches.
    // From (100, 50) to (108, 47) the shift is (8, -3).
    const CSize shift = screenPoint - m_lastCursor;
    m_floatRect.OffsetRect(shift);
    m_dockRect.OffsetRect(shift);
    m_lastCursor = screenPoint;
    UpdateDragFeedback(false);
}

void CToolsRollUpSubDialog::OnDragKey(UINT key, bool down)
{
    if (key == VK_CONTROL) {
        m_ctrlHeld = down;
        CPoint cursor;
        ::GetCursorPos(&cursor);
        // Pressing Ctrl forces the floating outline even over the page; releasing it tests the
        // cursor again, so the outline changes without a mouse move.
        m_overPage = !down && PageAreaScreenRect().PtInRect(cursor);
        UpdateDragFeedback(false);
    } else if (key == VK_ESCAPE && down) {
        // Esc drops where the feedback is: the loop ends with the capture.
        UpdateDragFeedback(true);
        ::ReleaseCapture();
    }
}

void CToolsRollUpSubDialog::UpdateDragFeedback(bool remove)
{
    if (remove) {
        if (m_feedbackWindow) {
            if (m_feedbackWindow->GetSafeHwnd() != nullptr)
                m_feedbackWindow->DestroyWindow();
            m_feedbackWindow.reset();
        }
        return;
    }
    // Made on first use. If creation fails the member stays empty and the next update tries again.
    if (!m_feedbackWindow) {
        auto window = std::make_unique<CWnd>();
        const LPCWSTR windowClass = AfxRegisterWndClass(0);
        if (windowClass == nullptr || !window->CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, windowClass, L"",
                                                        WS_POPUP | WS_VISIBLE, m_floatRect, this, 0))
            return;
        window->SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_feedbackWindow = std::move(window);
        // Resetting the remembered shape makes the comparison below fail, so a new window gets its
        // picture drawn and is not merely moved.
        m_feedbackRect.SetRectEmpty();
        m_feedbackBorder = CSize(0, 0);
    }
    const CRect shape = m_overPage ? m_dockRect : m_floatRect;
    const CSize border =
        m_overPage ? CSize(1, 1) : CSize(::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1);
    // Only a new size or border needs a new picture. When drawing fails, the old values stay
    // remembered and the next update draws again.
    if (border != m_feedbackBorder || shape.Size() != m_feedbackRect.Size()) {
        if (!toolspanel::ShowDragFeedbackPicture(m_feedbackWindow->GetSafeHwnd(), shape, border))
            return;
        m_feedbackBorder = border;
    } else if (shape.TopLeft() != m_feedbackRect.TopLeft()) {
        m_feedbackWindow->SetWindowPos(nullptr, shape.left, shape.top, 0, 0,
                                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    m_feedbackRect = shape;
}

void CToolsRollUpSubDialog::ReorderAtDrop(CToolsRollupCtrl& page)
{
    // Numbers the entries by their present index, so that the order numbers compared with the
    // target below are positions.
    for (int index = 0; index < page.GetEntryCount(); ++index) {
        if (CToolsRollUpSubDialog* const entry = page.GetSubDialog(index); entry != nullptr)
            entry->SetOrderNumber(index);
    }
    int target = page.InsertIndexAt(m_floatRect, this, false);
    if (target == -1)
        return;
    for (int index = 0; index < page.GetEntryCount(); ++index) {
        CToolsRollUpSubDialog* const entry = page.GetSubDialog(index);
        if (entry == nullptr)
            continue;
        if (entry->GetOrderNumber() >= target)
            break;
        // A group that cannot float keeps the groups that can above it.
        if (entry != this && !entry->IsDockable()) {
            // With such a group at index 2 and a target of 3, the target becomes 1.
            target = index - 1;
            break;
        }
    }
    const int own = page.IndexOf(this);
    // A drop on its own place moves nothing and keeps the place as the order number.
    if (const int moved = page.MoveEntry(own, target); moved != -1)
        m_orderNumber = moved;
}

void CToolsRollUpSubDialog::EndDrag()
{
    UpdateDragFeedback(true);
    // Another window may have taken the capture meanwhile; it must keep it.
    if (m_dragCaptureOwner != nullptr && ::GetCapture() == m_dragCaptureOwner)
        ::ReleaseCapture();
    m_dragCaptureOwner = nullptr;
    // The frame tells where the drag began, m_overPage where it ended.
    if (!m_floatingFrame) {
        if (!m_overPage) {
            Undock(true);
        } else if (CToolsRollupCtrl* const page = GetRollup(); page != nullptr) {
            ReorderAtDrop(*page);
        }
    } else if (m_overPage) {
        DockIntoPage(nullptr, true);
    } else {
        m_floatingFrame->SetWindowPos(nullptr, m_floatRect.left, m_floatRect.top, 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
