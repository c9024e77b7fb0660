// Resizing: anchored children follow the dialog's growth, and the dialog keeps a minimum size.
#include "ui/dialogs/CSkinnedDialog.h"

#include "platform/controls/MenuFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "ui/controls/CDTDragListBox.h"
#include "ui/controls/CListBoxEx.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CListCtrlWrapper.h"
#include "ui/controls/CTreeCtrlEx.h"
#include "ui/controls/CTreeCtrlWrapper.h"
#include "ui/dialogs/ChildPlace.h"

#include <algorithm>

namespace {

template <class Control>
bool FindWrapper(CWnd* object, HWND& wrapper)
{
    auto* control = dynamic_cast<Control*>(object);
    if (control == nullptr || !control->IsWrapped())
        return false;
    wrapper = control->GetWrapper().GetSafeHwnd();
    return wrapper != nullptr;
}

// A wrapped control is placed by its wrapper, which carries its bars: the anchor belongs there.
HWND AnchoredWindow(HWND child)
{
    CWnd* object = CWnd::FromHandlePermanent(child);
    HWND wrapper = nullptr;
    if (FindWrapper<CListCtrlEx>(object, wrapper) || FindWrapper<CTreeCtrlEx>(object, wrapper) ||
        FindWrapper<CListBoxEx>(object, wrapper) || FindWrapper<CDTDragListBox>(object, wrapper))
        return wrapper;
    return child;
}

}

void CSkinnedDialog::SetMinimumClientSize(SIZE size)
{
    m_minimumClientSize = size;
    m_minimumSizeSet = true;
}

void CSkinnedDialog::EnableResizing(bool makeSizable)
{
    const DWORD style = GetStyle();
    if (makeSizable && m_hWnd != nullptr && (style & (WS_CHILD | WS_DLGFRAME | WS_THICKFRAME)) == WS_DLGFRAME) {
        CRect window;
        CRect client;
        ::GetWindowRect(m_hWnd, &window);
        ::GetClientRect(m_hWnd, &client);
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style | WS_THICKFRAME));
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect thinner;
        ::GetClientRect(m_hWnd, &thinner);
        // The thicker frame takes from the client area; the window grows round it instead.
        const int dx = client.Width() - thinner.Width();
        const int dy = client.Height() - thinner.Height();
        ::MoveWindow(m_hWnd, window.left - dx / 2, window.top - dy / 2, window.Width() + dx, window.Height() + dy,
                     TRUE);
        PrepareSystemMenu(m_hWnd, ::GetSystemMenu(m_hWnd, FALSE));
    }
    if (!m_minimumSizeSet && m_hWnd != nullptr) {
        CRect client;
        ::GetClientRect(m_hWnd, &client);
        SetMinimumClientSize(client.Size());
    }
    m_anchors.clear();
    m_resizing = true;
}

void CSkinnedDialog::AddAnchor(HWND child, UINT sideFlags)
{
    const auto ratios = [](bool nearSide, bool farSide, double& nearRatio, double& farRatio) {
        nearRatio = 0;
        farRatio = 0;
        if (nearSide && farSide) {
            farRatio = 1;
        } else if (farSide) {
            nearRatio = 1;
            farRatio = 1;
        }
    };
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    ratios((sideFlags & kAnchorLeft) != 0, (sideFlags & kAnchorRight) != 0, left, right);
    ratios((sideFlags & kAnchorTop) != 0, (sideFlags & kAnchorBottom) != 0, top, bottom);
    AddAnchorRatios(child, left, top, right, bottom);
}

void CSkinnedDialog::AddAnchorRatios(HWND child, double left, double top, double right, double bottom)
{
    const HWND window = AnchoredWindow(child);
    if (!m_resizing)
        EnableResizing(true);
    std::erase_if(m_anchors, [window](const Anchor& anchor) { return anchor.window == window; });
    if (left == 0 && top == 0 && right == 0 && bottom == 0)
        return;
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    Anchor anchor;
    anchor.window = window;
    anchor.rect = ChildPlace(window, m_hWnd);
    anchor.clientWidth = client.Width();
    anchor.clientHeight = client.Height();
    anchor.left = left;
    anchor.top = top;
    anchor.right = right;
    anchor.bottom = bottom;
    m_anchors.push_back(anchor);
}

void CSkinnedDialog::SetAnchorRect(HWND child, const RECT& rect)
{
    const HWND window = AnchoredWindow(child);
    const auto found = std::find_if(m_anchors.begin(), m_anchors.end(),
                                    [window](const Anchor& anchor) { return anchor.window == window; });
    if (found == m_anchors.end())
        return;
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    found->rect = rect;
    found->clientWidth = client.Width();
    found->clientHeight = client.Height();
    ::SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSkinnedDialog::LayoutAnchors()
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    HDWP positions = BeginDeferWindowPos(static_cast<int>(m_anchors.size()));
    for (const Anchor& anchor : m_anchors) {
        const double dw = client.Width() - anchor.clientWidth;
        const double dh = client.Height() - anchor.clientHeight;
        const CRect placed(static_cast<int>(anchor.rect.left + dw * anchor.left),
                           static_cast<int>(anchor.rect.top + dh * anchor.top),
                           static_cast<int>(anchor.rect.right + dw * anchor.right),
                           static_cast<int>(anchor.rect.bottom + dh * anchor.bottom));
        if (ChildPlace(anchor.window, m_hWnd) == placed)
            continue;
        constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (positions != nullptr)
            positions = DeferWindowPos(positions, anchor.window, nullptr, placed.left, placed.top, placed.Width(),
                                       placed.Height(), flags);
        else
            ::SetWindowPos(anchor.window, nullptr, placed.left, placed.top, placed.Width(), placed.Height(), flags);
    }
    if (positions != nullptr)
        EndDeferWindowPos(positions);
}

void CSkinnedDialog::OnSize(UINT, int, int)
{
    Default();
    if (m_resizing)
        LayoutAnchors();
}

void CSkinnedDialog::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (m_hWnd != nullptr && m_minimumSizeSet && info != nullptr) {
        CRect window;
        CRect client;
        ::GetWindowRect(m_hWnd, &window);
        ::GetClientRect(m_hWnd, &client);
        info->ptMinTrackSize.x = m_minimumClientSize.cx + window.Width() - client.Width();
        info->ptMinTrackSize.y = m_minimumClientSize.cy + window.Height() - client.Height();
    }
    Default();
}
