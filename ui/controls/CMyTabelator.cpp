#include "ui/controls/CMyTabelator.h"

#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "ui/controls/ITabPage.h"

#include <string>

const CRuntimeClass CMyTabelator::kRuntimeClass = RuntimeClassFor<CMyTabelator, CTabCtrlEx>("CMyTabelator");

const MessageMap* CMyTabelator::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyReflectEntry<static_cast<int>(TCN_SELCHANGING), &CMyTabelator::OnSelChanging>(),
        NotifyReflectEntry<static_cast<int>(TCN_SELCHANGE), &CMyTabelator::OnSelChange>(),
    };
    static constexpr MessageMap map{&CTabCtrlEx::GetThisMessageMap, entries};
    return &map;
}

CMyTabelator::~CMyTabelator() = default;

ITabPage* CMyTabelator::GetPage(int index) const
{
    TCITEMW item{};
    item.mask = TCIF_PARAM;
    if (index < 0 || !GetItem(index, &item))
        return nullptr;
    return reinterpret_cast<ITabPage*>(item.lParam);
}

BOOL CMyTabelator::AddPage(ITabPage* page, int image, int index)
{
    if (page == nullptr || page->GetPageWnd() == nullptr)
        return FALSE;
    page->SetTabControl(this);
    CWnd* window = page->GetPageWnd();
    const int textLength = ::GetWindowTextLengthW(window->GetSafeHwnd());
    std::wstring text(static_cast<std::size_t>(textLength) + 1, L'\0');
    ::GetWindowTextW(window->GetSafeHwnd(), text.data(), textLength + 1);

    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text.data();
    item.lParam = reinterpret_cast<LPARAM>(page);
    if (image != -1) {
        item.mask |= TCIF_IMAGE;
        item.iImage = image;
    }
    const int count = GetItemCount();
    if (index < 0 || index > count)
        index = count;
    if (InsertItem(index, &item) < 0)
        return FALSE;
    // The pages are siblings lying over the display area, above the control in the z-order:
    // painted after them, the control's body would cover them.
    ModifyStyle(0, WS_CLIPSIBLINGS);

    CRect area;
    GetClientRect(&area);
    AdjustRect(FALSE, &area);
    ::MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&area), 2);
    const auto place = [&area](CWnd* pageWindow) {
        if (pageWindow != nullptr && pageWindow->GetSafeHwnd() != nullptr)
            ::SetWindowPos(pageWindow->GetSafeHwnd(), nullptr, area.left, area.top, area.Width(), area.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(window);
    // Every tab's page but the last one's is placed again, as the tab row may have grown a line.
    const int last = GetItemCount() - 1;
    for (int tab = 0; tab < last; ++tab) {
        if (ITabPage* other = GetPage(tab))
            place(other->GetPageWnd());
    }
    return TRUE;
}

int CMyTabelator::SelectPage(int index)
{
    const HWND parent = ::GetParent(m_hWnd);
    NMHDR header{};
    header.hwndFrom = m_hWnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    header.code = TCN_SELCHANGING;
    // A page that refuses to be left keeps its tab: going on would show two pages at once.
    if (parent != nullptr && ::SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) != 0)
        return -1;
    const int previous = SetCurSel(index);
    header.code = TCN_SELCHANGE;
    if (parent != nullptr)
        ::SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    return previous;
}

void CMyTabelator::OnSelChanging(NMHDR*, LRESULT* result)
{
    *result = 0;
    ITabPage* page = GetPage(GetCurSel());
    if (page == nullptr)
        return;
    if (page->OnPageDeactivating() == 1) {
        *result = 1;
        return;
    }
    if (CWnd* window = page->GetPageWnd(); window != nullptr && window->GetSafeHwnd() != nullptr)
        ::ShowWindow(window->GetSafeHwnd(), SW_HIDE);
}

void CMyTabelator::OnSelChange(NMHDR*, LRESULT* result)
{
    *result = 0;
    ITabPage* page = GetPage(GetCurSel());
    if (page == nullptr)
        return;
    static_cast<void>(page->OnPageActivated());
    if (CWnd* window = page->GetPageWnd(); window != nullptr && window->GetSafeHwnd() != nullptr)
        ::ShowWindow(window->GetSafeHwnd(), SW_SHOW);
}
