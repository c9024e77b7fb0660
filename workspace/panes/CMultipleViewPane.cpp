#include "workspace/panes/CMultipleViewPane.h"

#include "app/notify/NotificationManagerHolder.h"
#include "app/state/StateMembers.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ThreadSegmentManager.h"
#include "workspace/segments/ViewMeasurements.h"

const MessageMap* CMultipleViewPane::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CMultipleViewPane::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CMultipleViewPane::OnDestroy>(),
        WindowMessageEntry<WM_ERASEBKGND, &CMultipleViewPane::OnEraseBkgnd>(),
        WindowMessageEntry<WM_SIZE, &CMultipleViewPane::OnSize>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CMultipleViewPane::OnMouseWheel>(),
        WindowMessageEntry<WM_CLOSE, &CMultipleViewPane::OnClose>(),
        WindowMessageEntry<WM_PAINT, &CMultipleViewPane::OnPaint>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CMultipleViewPane::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        // (the description notifications)
        NotificationEntry<&CMultipleViewPane::OnObjectRemoved>(NotificationCode::ObjectReplaced),
        NotificationEntry<&CMultipleViewPane::OnOptionsChanged>(NotificationCode::GeneralOptionsChanged),
        NotificationEntry<&CMultipleViewPane::OnModalityRenderingChanged>(NotificationCode::ModalitySettingsChanged),
        NotificationEntry<&CMultipleViewPane::OnModalityEnhancementChanged>(NotificationCode::ModalityPresetsChanged),
        NotificationEntry<&CMultipleViewPane::OnReferencesChanged>(NotificationCode::MagnifierRefresh),
        // (end of the description notifications)
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CMultipleViewPane::CMultipleViewPane(std::int32_t tag, std::int32_t kind) : m_kind(kind), m_tag(tag)
{
    SetControlName(L"ViewSegment");
    SetControlNameFlag(true);
}

CMultipleViewPane::~CMultipleViewPane()
{
    // The window goes while the object is still a pane: the views that end with it ask their
    // pane (which view is selected, for one) as they go.
    if (::IsWindow(m_hWnd) != FALSE && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

BOOL CMultipleViewPane::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parentWnd,
                               UINT id, CCreateContext* context)
{
    // The views paint themselves: the pane never draws over them, and it never scrolls.
    style = (style | WS_CLIPCHILDREN) & ~static_cast<DWORD>(WS_VSCROLL);
    return CWnd::Create(className, windowName, style, rect, parentWnd, id, context);
}

void CMultipleViewPane::SetWorkingArea(CWorkingAreaWnd* workingArea)
{
    for (const Cell& cell : m_cells) {
        if (cell.view != nullptr)
            cell.view->OnWorkingAreaChanged(workingArea);
    }
    m_workingArea = workingArea;
}

void CMultipleViewPane::SetShown(bool shown)
{
    m_hidden = !shown;
}

CSegmentManager* CMultipleViewPane::GetSegmentManager() const
{
    // Print-composer panes show no segments.
    if (m_kind == 1)
        return nullptr;
    return GetThreadSegmentManager();
}

void CMultipleViewPane::UpdateWorkingArea()
{
    if (m_workingArea != nullptr)
        m_workingArea->UpdateScrollBars();
}

ISegmentWorkingArea* CMultipleViewPane::GetWorkingArea() const
{
    return m_workingArea;
}

ISegmentView* CMultipleViewPane::MakeCellView()
{
    ISegmentView* view = m_kind == 1 ? workspace::GetViewServices().CreatePrintViewInPane(*this)
                                     : workspace::GetViewServices().CreateImageViewInPane(*this, nullptr);
    if (view != nullptr)
        view->SetPane(this);
    return view;
}

void CMultipleViewPane::DestroyCellView(ISegmentView* view)
{
    // A view whose window is gone has gone with it.
    CWnd* window = view != nullptr ? view->GetWnd() : nullptr;
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    if (const ViewMeasurements told = ViewMeasurements::Of(*view))
        told.measurements->ForEachLinkedMeasurement(told.view);
    // The view has left its cell: a pinned view has no cell to hand back, so its pinned segment
    // goes with it now, while the view is still whole, and keeps neither the view nor this pane.
    if (CSegmentManager* manager = GetSegmentManager())
        manager->OnViewDestroyed(view);
    window->DestroyWindow();
}

int CMultipleViewPane::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    if (m_kind == 0 && (m_tag == 1 || m_tag == 2)) {
        if (CSegmentManager* manager = GetSegmentManager())
            manager->CreateSegmentForPane(0, this);
    }
    if (m_columns == 0 || m_rows == 0)
        SetGrid(1, 1);
    NotificationManagerHolder::Get().Register(*this);
    return 0;
}

void CMultipleViewPane::OnDestroy()
{
    SetGrid(0, 0);
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
    m_overlayBitmap.reset();
    if (m_segment != nullptr) {
        if (CSegmentManager* manager = GetSegmentManager())
            manager->RemovePaneFromSegment(this, true, true);
        m_segment = nullptr;
    }
    Default();
}

BOOL CMultipleViewPane::OnEraseBkgnd(HDC)
{
    // The frame paint covers the whole client area.
    return TRUE;
}

void CMultipleViewPane::OnSize(UINT, int, int)
{
    // The working area places the views after it has sized its panes.
    Default();
}

BOOL CMultipleViewPane::OnMouseWheel(UINT, short, CPoint)
{
    const MSG* message = GetCurrentMessage();
    if (m_ownerFrame != nullptr && m_ownerFrame->GetSafeHwnd() != nullptr && message != nullptr)
        return static_cast<BOOL>(m_ownerFrame->SendMessage(WM_MOUSEWHEEL, message->wParam, message->lParam));
    return static_cast<BOOL>(Default());
}

void CMultipleViewPane::OnClose()
{
    // A pane goes only with its working area.
}

void CMultipleViewPane::OnPaint()
{
    CPaintDC dc(this);
    // Under an overlay the frames go into the cached picture only, so the screen never shows
    // them without the overlay on top.
    if (IsOverlayShown())
        PaintViewThroughOverlay(this, &dc, dc.m_ps.rcPaint);
    else
        DrawPaneFrame(&dc);
}
