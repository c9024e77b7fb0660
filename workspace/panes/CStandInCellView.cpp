#include "workspace/panes/CStandInCellView.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/ISegmentPane.h"

const MessageMap* CStandInCellView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CStandInCellView::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CStandInCellView::OnEraseBkgnd>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CStandInCellView* CStandInCellView::Create(ISegmentPane& pane, std::int32_t viewKind)
{
    auto* parent = dynamic_cast<CMultipleViewPane*>(&pane);
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return nullptr;
    auto* view = new CStandInCellView(pane, viewKind);
    // Hidden and without area: the pane places and shows its views itself.
    if (!view->CWnd::Create(nullptr, L"", WS_CHILD, RECT{}, parent, CMultipleViewPane::kViewControlId)) {
        // A creation that fails may still have sent the window's last message: the object is
        // deleted here, once, and not by that message.
        delete view;
        return nullptr;
    }
    view->m_ownedByWindow = true;
    return view;
}

bool CStandInCellView::IsSelectedInPane() const
{
    return m_pane != nullptr && m_pane->GetSelectedView() == this;
}

bool CStandInCellView::IsVisible() const
{
    return m_hWnd != nullptr && IsWindowVisible();
}

void CStandInCellView::Invalidate(BOOL erase)
{
    if (m_hWnd != nullptr)
        CWnd::Invalidate(erase);
}

CSegment* CStandInCellView::GetSegment() const
{
    return m_pane != nullptr ? m_pane->GetSegment() : nullptr;
}

void CStandInCellView::PostNcDestroy()
{
    if (m_ownedByWindow)
        delete this;
}

void CStandInCellView::OnPaint()
{
    // An image view without an image shows black.
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(0, 0, 0));
}

BOOL CStandInCellView::OnEraseBkgnd(HDC)
{
    return TRUE;
}
