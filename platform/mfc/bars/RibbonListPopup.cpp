#include "platform/mfc/bars/RibbonListPopup.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCRibbonButton.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"

#include <algorithm>

// The bar inside the list: its rows keep the states they were given (no command update pass),
// and a chosen row goes back to the list. Its prompts go where the list names (GetPromptWnd).
class RibbonListBar : public CMFCPopupMenuBar {
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    BOOL OnSendCommand(const CMFCToolBarButton* button) override
    {
        auto* list = dynamic_cast<RibbonListPopup*>(GetPopupMenu());
        if (button == nullptr || list == nullptr)
            return FALSE;
        const int row = ButtonToIndex(button);
        if (row < 0)
            return FALSE;
        list->ChooseRow(row);
        return TRUE;
    }
    void HighlightRow(int row) { Highlight(row); }
    void ShowSideBar(bool shown) { m_bDisableSideBarInXPMode = shown ? FALSE : TRUE; }
};

namespace {

// A row: a menu item at least as wide as the element that dropped the list down, drawing its
// element's image in its image column.
class RibbonListItem : public CMFCToolBarMenuButton {
public:
    RibbonListItem(const RibbonListRow& row, int minWidth)
        : CMFCToolBarMenuButton(row.command, nullptr, -1, row.text.c_str()), m_element(row.element), m_minWidth(minWidth)
    {
        if (row.checked)
            m_nStyle |= TBBS_CHECKED;
        if (row.disabled)
            m_nStyle |= TBBS_DISABLED;
    }
    CSize OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal) override
    {
        CSize size = CMFCToolBarMenuButton::OnCalculateSize(dc, defaultSize, horizontal);
        size.cx = std::max(static_cast<int>(size.cx), m_minWidth);
        return size;
    }
    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages*, BOOL horizontal, BOOL customizeMode,
                BOOL highlighted, BOOL drawBorder, BOOL grayDisabledButtons) override
    {
        CMFCToolBarMenuButton::OnDraw(dc, rect, nullptr, horizontal, customizeMode, highlighted, drawBorder,
                                      grayDisabledButtons);
        if (m_element == nullptr || dc == nullptr)
            return;
        auto* bar = dynamic_cast<CMFCPopupMenuBar*>(GetParentWnd());
        const int gutter = bar != nullptr ? bar->GetGutterWidth() : rect.Height();
        RibbonListPopup::DrawElementImage(*m_element, dc, CRect{rect.left, rect.top, rect.left + gutter, rect.bottom});
    }

protected:
    CMFCRibbonButton* m_element;   // the opener keeps it while the list is open
    int m_minWidth;
};

// A row whose element keeps its own look: sized and drawn by the element (in menu mode), in
// the row's place and highlight; the element's own are given back after each drawing.
class RibbonElementItem : public RibbonListItem {
public:
    using RibbonListItem::RibbonListItem;
    CSize OnCalculateSize(CDC* dc, const CSize&, BOOL) override
    {
        const CSize own = m_element->GetRegularSize(dc);
        return CSize{std::max(static_cast<int>(own.cx), m_minWidth), own.cy};
    }
    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages*, BOOL, BOOL, BOOL highlighted, BOOL, BOOL) override
    {
        if (dc == nullptr)
            return;
        CMFCRibbonButton& element = *m_element;
        const CRect place = element.GetRect();
        const BOOL wasHighlighted = element.IsHighlighted();
        element.SetRect(rect);
        element.SetHighlighted(highlighted ? TRUE : FALSE);
        element.OnDraw(dc);
        element.SetHighlighted(wasHighlighted);
        element.SetRect(place);
    }
};

bool KeepsOwnLook(const RibbonListRow& row)
{
    return row.element != nullptr && !row.element->IsDefaultMenuLook();
}

}

RibbonListPopup::RibbonListPopup() = default;

RibbonListPopup::~RibbonListPopup() = default;

RibbonListPopup* RibbonListPopup::Show(CWnd* parent, const CRect& anchor, std::vector<RibbonListRow> rows,
                                       int highlighted, Choose choose, Closed closed)
{
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr || rows.empty())
        return nullptr;
    auto* list = new RibbonListPopup;
    list->m_rows = std::move(rows);
    if (!anchor.IsRectEmpty()) {
        list->m_minWidth = anchor.Width();
        list->SetExcludeRect(anchor);
    }
    const int y = anchor.IsRectEmpty() ? anchor.top : anchor.bottom;
    // Create deletes the object when it shows nothing.
    if (!list->Create(parent, anchor.left, y, nullptr, FALSE, TRUE))
        return nullptr;
    list->m_choose = std::move(choose);
    list->m_closed = std::move(closed);
    if (highlighted >= 0 && highlighted < list->GetRowCount())
        list->m_bar->HighlightRow(highlighted);
    return list;
}

CMFCPopupMenuBar* RibbonListPopup::GetMenuBar()
{
    if (m_bar == nullptr)
        m_bar = std::make_unique<RibbonListBar>();
    return m_bar.get();
}

BOOL RibbonListPopup::InitMenuBar()
{
    CMFCPopupMenuBar* bar = GetMenuBar();
    bar->RemoveAllButtons();
    for (const RibbonListRow& row : m_rows) {
        if (KeepsOwnLook(row))
            bar->InsertButton(new RibbonElementItem(row, m_minWidth));
        else
            bar->InsertButton(new RibbonListItem(row, m_minWidth));
    }
    m_bar->ShowSideBar(std::none_of(m_rows.begin(), m_rows.end(), KeepsOwnLook));
    return bar->GetCount() > 0 ? TRUE : FALSE;
}

int RibbonListPopup::GetHighlightedRow()
{
    return m_bar != nullptr ? m_bar->GetHighlightedButtonIndex() : -1;
}

void RibbonListPopup::Abandon()
{
    m_choose = nullptr;
    m_closed = nullptr;
    CloseMenu(TRUE);
}

void RibbonListPopup::ChooseRow(int row)
{
    Choose choose = std::move(m_choose);
    m_choose = nullptr;
    // The list (and the bar calling this) is gone after this.
    CloseMenu(TRUE);
    if (choose)
        choose(row);
}

CWnd* RibbonListPopup::GetPromptWnd() const
{
    return GetParentFrameOfOwner();
}

std::wstring RibbonListRow::ShownAsItStands(const std::wstring& text)
{
    std::wstring shown;
    shown.reserve(text.size());
    for (const wchar_t c : text) {
        shown += c;
        if (c == L'&')
            shown += L'&';
    }
    return shown;
}

void RibbonListPopup::PostNcDestroy()
{
    Closed closed = std::move(m_closed);
    m_closed = nullptr;
    if (closed)
        closed();
    CMFCPopupMenu::PostNcDestroy();
}

void RibbonListPopup::DrawElementImage(CMFCRibbonButton& element, CDC* dc, const CRect& rect)
{
    if (element.GetImageIndex() >= 0)
        element.DrawImage(dc, rect);
}
