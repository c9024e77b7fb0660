#include "frames/bars/CLayoutsPopupMenu.h"

#include "frames/neighbours/LayoutPickerParts.h"
#include "platform/mfc/core/CRect.h"

#include <utility>

const CRuntimeClass CLayoutsPopupMenu::kRuntimeClass =
    CreatableRuntimeClassFor<CLayoutsPopupMenu, CQuenryPopupMenu>("CLayoutsPopupMenu");

namespace {
const bool g_layoutsPopupMenuRegistered = AfxClassInit(&CLayoutsPopupMenu::kRuntimeClass);
}

const MessageMap* CLayoutsPopupMenu::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CLayoutsPopupMenu::OnCreate>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CLayoutsPopupMenu::OnMouseWheel>(),
    };
    static constexpr MessageMap map{&CQuenryPopupMenu::GetThisMessageMap, entries};
    return &map;
}

CLayoutsPopupMenu::CLayoutsPopupMenu() = default;

CLayoutsPopupMenu::~CLayoutsPopupMenu() = default;

int CLayoutsPopupMenu::AddGroup(const std::wstring& title, bool expanded, CLayoutsDropDownBar::ToggleCallback onToggle)
{
    return m_wndLayoutsBar.AddGroup(title, expanded, std::move(onToggle));
}

void CLayoutsPopupMenu::AddItem(int groupIndex, const std::wstring& label, std::shared_ptr<Layouts::LAYOUTINFO> preview,
                                std::function<void()> action)
{
    m_wndLayoutsBar.AddItem(groupIndex, label, std::move(preview), std::move(action));
}

int CLayoutsPopupMenu::OnCreate(CREATESTRUCTW* create)
{
    // The popup's own creation makes the group bar (the bar GetMenuBar answers) in the style it
    // gives its bars and imports no menu; it also tells the open-chain watchers, whose closing
    // notice this popup raises as every popup does. The bar turns its tooltips on itself.
    if (CQuenryPopupMenu::OnCreate(create) == -1)
        return -1;
    m_wndLayoutsBar.SetOwner(GetParent());
    // A frame that refuses the popup leaves the mark Create closes it by.
    TellFrameShown();
    m_wndLayoutsBar.AdjustLocations();
    return 0;
}

void CLayoutsPopupMenu::FitToBar()
{
    if (GetSafeHwnd() == nullptr || m_wndLayoutsBar.GetSafeHwnd() == nullptr)
        return;
    const CSize size = m_wndLayoutsBar.CalcFixedLayout(FALSE, TRUE);
    const int border = GetBorderWidth();
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, window.left, window.top, size.cx + 2 * border, size.cy + 2 * border,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndLayoutsBar.MoveWindow(border, border, size.cx, size.cy, FALSE);
    Invalidate();
    m_wndLayoutsBar.Invalidate();
}

BOOL CLayoutsPopupMenu::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (GetActiveMenu() == this) {
        for (const auto& group : m_wndLayoutsBar.GetGroups()) {
            frames::LayoutsGrid& grid = group->GetGrid();
            CWnd& window = grid.GetWindow();
            if (window.GetSafeHwnd() == nullptr || window.IsWindowVisible() == FALSE)
                continue;
            CRect rect;
            window.GetWindowRect(&rect);
            if (!rect.PtInRect(point))
                continue;
            const int first = grid.ScrollBy(delta <= 0 ? 1 : -1);
            if (first >= 0 && group->GetScrollBar().GetSafeHwnd() != nullptr)
                group->GetScrollBar().SetScrollPos(first);
            return TRUE;
        }
    }
    return CQuenryPopupMenu::OnMouseWheel(flags, delta, point);
}
