/*
 * The core of the working area window: its message and notification maps, its pane numbering and
 * the lookups for panes and palettes. Lookups answer null and pane creation answers -1, so callers
 * have to handle the case of no pane. The notification handlers all return 0 and leave the
 * window's state alone.
 */
#include "workspace/CWorkingAreaWnd.h"

#include "workspace/CMultipleViewPane.h"
#include "workspace/IColorPaletteView.h"

const MessageMap* CWorkingAreaWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CWorkingAreaWnd::OnSize>(),
        WindowMessageEntry<WM_PAINT, &CWorkingAreaWnd::OnPaint>(),
    };
    // WM_SIZE and WM_PAINT are handled by this class; other messages fall through to CWnd.
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CWorkingAreaWnd::GetNotificationMap() const
{
    static constexpr NotificationMapEntry entries[] = {
        kEndOfNotificationMap,
    };
    // Built once on first use and shared by all working areas, so it must hold nothing that
    // belongs to a single window.
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

CWorkingAreaWnd::CWorkingAreaWnd(std::int32_t paneTag, std::int32_t paneKind) : m_paneTag(paneTag), m_paneKind(paneKind)
{
}

// Defaulted here, where the pane and palette types are complete, so that owning pointers to them
// can be destroyed.
CWorkingAreaWnd::~CWorkingAreaWnd() = default;

std::int32_t CWorkingAreaWnd::NextPaneId()
{
    // The counter is raised before it is returned, so it holds the id handed out last: after 4 the
    // next call stores and returns 5. It never goes down here, so ids are not reused when panes
    // go.
    return ++m_lastPaneId;
}

std::int32_t CWorkingAreaWnd::CreatePane(CMultipleViewPane*& pane)
{
    // The caller's pointer is cleared so that it cannot keep an old pane alongside the -1 result.
    pane = nullptr;
    return -1;
}

void CWorkingAreaWnd::DestroyPane(std::map<std::int32_t, std::unique_ptr<CMultipleViewPane>>::iterator) {}

void CWorkingAreaWnd::DestroyPaneById(std::int32_t) {}

CMultipleViewPane* CWorkingAreaWnd::FindPane(std::int32_t) const
{
    return nullptr;
}

CMultipleViewPane* CWorkingAreaWnd::GetMaximizedPane() const
{
    return nullptr;
}

void CWorkingAreaWnd::GetPanes(std::vector<CMultipleViewPane*>& panes) const
{
    // Entries already in the caller's list are dropped, so the result never mixes with earlier
    // content.
    panes.clear();
}

// Unlike the overload above, this one does not clear the list, so earlier entries stay in it.
void CWorkingAreaWnd::GetPanes(std::vector<ISegmentPane*>&) const {}

void CWorkingAreaWnd::GetPanesInLayoutOrder(std::vector<CMultipleViewPane*>&) const {}

IColorPaletteView* CWorkingAreaWnd::GetColorPalette(const CMultipleViewPane*, bool) const
{
    return nullptr;
}

CMultipleViewPane* CWorkingAreaWnd::FindPaneWithSelection() const
{
    return nullptr;
}

// Both message parameters are ignored and 0 is returned, as in the handlers that follow.
INT_PTR CWorkingAreaWnd::OnMouseModeChanged(UINT_PTR, UINT_PTR)
{
    return 0;
}

INT_PTR CWorkingAreaWnd::OnEscapeKeyDown(UINT_PTR, UINT_PTR)
{
    return 0;
}

INT_PTR CWorkingAreaWnd::OnScrollStateChanged(UINT_PTR, UINT_PTR)
{
    return 0;
}

INT_PTR CWorkingAreaWnd::OnSegmentChanged(UINT_PTR, UINT_PTR)
{
    return 0;
}

INT_PTR CWorkingAreaWnd::OnOptionsChanged(UINT_PTR, UINT_PTR)
{
    return 0;
}
