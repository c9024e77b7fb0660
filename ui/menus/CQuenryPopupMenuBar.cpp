#include "ui/menus/CQuenryPopupMenuBar.h"

#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/WindowFunctions.h"
#include "ui/menus/CQuenryCustomMenuButton.h"
#include "ui/menus/InsertCopiedMenuButton.h"

const CRuntimeClass CQuenryPopupMenuBar::kRuntimeClass =
    CreatableRuntimeClassFor<CQuenryPopupMenuBar, CMFCPopupMenuBar>("CQuenryPopupMenuBar");

namespace {
const bool g_quenryPopupMenuBarRegistered = AfxClassInit(&CQuenryPopupMenuBar::kRuntimeClass);
}

const MessageMap* CQuenryPopupMenuBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_MOUSEMOVE, &CQuenryPopupMenuBar::OnMouseMove>(),
        MessageEntry<WM_MOUSELEAVE, &CQuenryPopupMenuBar::OnMouseLeave>(),
    };
    static constexpr MessageMap map{&CMFCPopupMenuBar::GetThisMessageMap, entries};
    return &map;
}

CQuenryPopupMenuBar::CQuenryPopupMenuBar() = default;

CQuenryPopupMenuBar::~CQuenryPopupMenuBar() = default;

CQuenryCustomMenuButton* CQuenryPopupMenuBar::CustomButton(int index) const
{
    return dynamic_cast<CQuenryCustomMenuButton*>(GetButton(index));
}

// --- Items and layout -------------------------------------------------------------------------------------

int CQuenryPopupMenuBar::InsertButton(const CMFCToolBarButton& button, INT_PTR index)
{
    return InsertCopiedMenuButton(*this, button, index);
}

int CQuenryPopupMenuBar::GetRowHeight() const
{
    return m_nRowHeight != -1 ? m_nRowHeight : CMFCPopupMenuBar::GetRowHeight();
}

int CQuenryPopupMenuBar::GetColumnWidth() const
{
    return m_nColumnWidth != -1 ? m_nColumnWidth : CMFCPopupMenuBar::GetColumnWidth();
}

void CQuenryPopupMenuBar::SetPopupMenuWidth(int width)
{
    m_nPopupMenuWidth = width < 0 ? -1 : width;
    m_bPopupMenuWidthSet = true;
    if (CMFCPopupMenu* popup = GetPopupMenu())
        popup->SetFixedWidth(m_nPopupMenuWidth);
}

void CQuenryPopupMenuBar::OnFillBackground(CDC* dc)
{
    CMFCPopupMenuBar::OnFillBackground(dc);
    const std::vector<int>& columns = GetColumnPositions();
    if (dc == nullptr || columns.size() < 2)
        return;
    CRect client;
    GetClientRect(&client);
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    // A vertical line between each column and the next; the last position is the items' end.
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
        const int x = client.left + columns[i] - 1;
        look->OnDrawSeparator(dc, this, CRect{x, client.top, x + 4, client.bottom + 1}, TRUE);
    }
}

// --- Choice lists -------------------------------------------------------------------------------------------

void CQuenryPopupMenuBar::SetChoiceListMode(int maxHeight)
{
    m_bDefaultItem = TRUE;
    m_bDisableSideBarInXPMode = TRUE;
    if (CMFCPopupMenu* popup = GetPopupMenu()) {
        popup->EnableScrolling(TRUE);
        if (maxHeight != -1)
            popup->SetMaxHeight(maxHeight);
    }
}

void CQuenryPopupMenuBar::HighlightDefaultItem()
{
    if (!m_bDefaultItem || m_iHighlighted >= 0 || GetCount() == 0)
        return;
    int chosen = 0;
    for (int i = 0; i < GetCount(); ++i) {
        if ((GetButton(i)->GetStyle() & TBBS_CHECKED) != 0) {
            chosen = i;
            break;
        }
    }
    // Set without scrolling: the popup is not laid out yet when its bar is filled.
    m_iHighlighted = chosen;
    InvalidateButton(chosen);
    OnChangeHot(chosen);
}

void CQuenryPopupMenuBar::OnChangeHot(int hot)
{
    if (hot < 0 && m_bDefaultItem) {
        // A choice list never loses its highlight: the item last hot keeps it, else the last
        // checked one takes it.
        int keep = GetButton(m_iLastHot) != nullptr ? m_iLastHot : -1;
        if (keep < 0) {
            for (int i = GetCount() - 1; i >= 0; --i) {
                if ((GetButton(i)->GetStyle() & TBBS_CHECKED) != 0) {
                    keep = i;
                    break;
                }
            }
        }
        if (keep >= 0) {
            m_iHighlighted = keep;
            InvalidateButton(keep);
        }
        hot = keep;
    }
    if (hot >= 0)
        m_iLastHot = hot;
    CMFCPopupMenuBar::OnChangeHot(hot);
}

BOOL CQuenryPopupMenuBar::IsHighlightKeptOnMouseLeave() const
{
    return m_bDefaultItem;
}

void CQuenryPopupMenuBar::ShowCommandMessageString(UINT command)
{
    // A choice's own prompt would only repeat its text: choices show the idle prompt.
    const bool choice = command == ID_CHOICE_DEFAULT || (command >= ID_CHOICE_FIRST && command <= ID_CHOICE_LAST);
    CMFCPopupMenuBar::ShowCommandMessageString(m_bDefaultItem || choice ? AFX_IDS_IDLEMESSAGE : command);
}

// --- Custom items -------------------------------------------------------------------------------------------

BOOL CQuenryPopupMenuBar::OnSendCommand(const CMFCToolBarButton* button)
{
    auto* custom = dynamic_cast<CQuenryCustomMenuButton*>(const_cast<CMFCToolBarButton*>(button));
    if (custom != nullptr) {
        if (!custom->CanSendCommand())
            return FALSE;
        // The item's action may close the popup, which deletes this bar with it; window handles
        // are never reused, so a handle that is no window any more tells it.
        const HWND self = m_hWnd;
        custom->OnBeforeSendCommand();
        if (!::IsWindow(self))
            return TRUE;
    }
    return CMFCPopupMenuBar::OnSendCommand(button);
}

BOOL CQuenryPopupMenuBar::OnKey(UINT key)
{
    const int index = m_iHighlighted >= 0 ? m_iHighlighted : (GetCount() == 1 ? 0 : -1);
    if (CQuenryCustomMenuButton* custom = CustomButton(index)) {
        const HWND self = m_hWnd;
        const BOOL handled = custom->OnItemKey(key);
        if (handled || !::IsWindow(self))
            return TRUE;
    }
    return CMFCPopupMenuBar::OnKey(key);
}

void CQuenryPopupMenuBar::OnMouseMove(UINT flags, CPoint point)
{
    if (CQuenryCustomMenuButton* custom = CustomButton(HitTest(point))) {
        const HWND self = m_hWnd;
        custom->OnItemMouseMove(flags, point);
        if (!::IsWindow(self))
            return;
    }
    CMFCPopupMenuBar::OnMouseMove(flags, point);
}

LRESULT CQuenryPopupMenuBar::OnMouseLeave(WPARAM wParam, LPARAM lParam)
{
    // Only the items hear of it: the highlight stays where it is.
    const HWND self = m_hWnd;
    for (int i = 0; ::IsWindow(self) && i < GetCount(); ++i) {
        if (CQuenryCustomMenuButton* custom = CustomButton(i))
            custom->OnItemMouseLeave(wParam, lParam);
    }
    return 0;
}
