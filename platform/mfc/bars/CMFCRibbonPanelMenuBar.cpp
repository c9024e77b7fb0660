/*
 * Lays out copies of ribbon elements in one row, independent of the layout of the bar they came
 * from. SetElements clones them and registers this bar with each bar whose categories the copies
 * use; ForgetBar and RemoveAll undo that link from either end, whichever side goes first. It
 * should run before Create, which takes the command target from the source bar. CalcSize and
 * RecalcLayout measure with the same font, padding and gap, so a window of the calculated size
 * holds the whole row.
 */
#include "platform/mfc/bars/CMFCRibbonPanelMenuBar.h"

#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCRibbonBaseElement.h"
#include "platform/mfc/bars/CMFCRibbonCategory.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/looks/CMFCVisualManager.h"

#include <algorithm>
#include <utility>

const CRuntimeClass CMFCRibbonPanelMenuBar::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonPanelMenuBar, CMFCRibbonBar>("CMFCRibbonPanelMenuBar");

const MessageMap* CMFCRibbonPanelMenuBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CMFCRibbonPanelMenuBar::OnSize>(),
        WindowMessageEntry<WM_LBUTTONUP, &CMFCRibbonPanelMenuBar::OnLButtonUp>(),
    };
    static constexpr MessageMap map{&CMFCRibbonBar::GetThisMessageMap, entries};
    return &map;
}

CMFCRibbonPanelMenuBar::CMFCRibbonPanelMenuBar() = default;

CMFCRibbonPanelMenuBar::~CMFCRibbonPanelMenuBar()
{
    // The copies go first, while the bar they tell of their going is still whole.
    RemoveAll();
}

void CMFCRibbonPanelMenuBar::SetElements(CMFCRibbonBar* ribbonBar, const std::vector<CMFCRibbonBaseElement*>& elements)
{
    RemoveAll();
    m_pSourceBar = ribbonBar;
    for (const CMFCRibbonBaseElement* element : elements) {
        if (element == nullptr)
            continue;
        std::unique_ptr<CMFCRibbonBaseElement> copy = element->Clone();
        if (!copy)
            continue;
        CMFCRibbonCategory* category = element->GetParentCategory();
        // The copy keeps the original's category, but its bar is this one.
        copy->SetParentCategory(category);
        copy->SetParentRibbonBar(this);
        if (category != nullptr)
            WatchBar(category->GetParentRibbonBar());
        m_elements.push_back(std::move(copy));
    }
    WatchBar(ribbonBar);
    if (m_hWnd != nullptr) {
        RecalcLayout();
        Invalidate(FALSE);
    }
}

void CMFCRibbonPanelMenuBar::RemoveAll()
{
    // Both pointers may name a copy, so they are cleared before the copies are deleted.
    m_pHighlighted = nullptr;
    m_pPressed = nullptr;
    m_elements.clear();
    // The list is emptied before the bars are told, so nothing that happens during these calls can
    // disturb the loop.
    for (CMFCRibbonBar* bar : std::exchange(m_watchedBars, {}))
        bar->RemoveCopiesOf(this);
}

// Each bar is entered once, which pairs every AddCopiesOf with a single RemoveCopiesOf. This bar
// never watches itself.
void CMFCRibbonPanelMenuBar::WatchBar(CMFCRibbonBar* bar)
{
    if (bar == nullptr || bar == this ||
        std::find(m_watchedBars.begin(), m_watchedBars.end(), bar) != m_watchedBars.end())
        return;
    m_watchedBars.push_back(bar);
    bar->AddCopiesOf(this);
}

// Must be called while the bar's categories still exist, because the loop reads each copy's
// category to learn its bar. Copies from other bars keep theirs.
void CMFCRibbonPanelMenuBar::ForgetBar(const CMFCRibbonBar* bar)
{
    // Taken off the list first, so a later RemoveAll does not call a bar that is gone.
    std::erase(m_watchedBars, bar);
    if (m_pSourceBar == bar)
        m_pSourceBar = nullptr;
    for (const auto& element : m_elements) {
        const CMFCRibbonCategory* category = element->GetParentCategory();
        if (category != nullptr && category->GetParentRibbonBar() == bar)
            element->SetParentCategory(nullptr);
    }
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

CMFCRibbonBaseElement* CMFCRibbonPanelMenuBar::GetElement(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_elements[static_cast<std::size_t>(index)].get();
}

CMFCRibbonBaseElement* CMFCRibbonPanelMenuBar::FindByID(UINT id) const
{
    for (const auto& element : m_elements) {
        if (CMFCRibbonBaseElement* found = element->FindByID(id))
            return found;
    }
    return nullptr;
}

BOOL CMFCRibbonPanelMenuBar::Create(CWnd* parent, DWORD style, UINT id)
{
    if (!CMFCRibbonBar::Create(parent, style, id))
        return FALSE;
    // If the source bar has no window or no owner, the owner from the base Create stays.
    CWnd* target = m_pSourceBar != nullptr && m_pSourceBar->GetSafeHwnd() != nullptr ? m_pSourceBar->GetOwner() : nullptr;
    if (target != nullptr)
        SetOwner(target);
    return TRUE;
}

// Room is not tested: an element that RecalcLayout left with an empty rectangle is still listed.
void CMFCRibbonPanelMenuBar::GetVisibleElements(std::vector<CMFCRibbonBaseElement*>& elements)
{
    elements.clear();
    for (const auto& element : m_elements) {
        if (element->IsVisible())
            elements.push_back(element.get());
    }
}

CSize CMFCRibbonPanelMenuBar::CalcSize()
{
    const int padding = CMFCToolBarMenuButton::Scaled(kPadding);
    const int gap = CMFCToolBarMenuButton::Scaled(kGap);
    // A DC for the whole screen, so the size can be measured before this bar has a window.
    CClientDC dc(nullptr);
    const HGDIOBJ old = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular));
    int width = 0;
    int height = 0;
    std::vector<CMFCRibbonBaseElement*> visible;
    GetVisibleElements(visible);
    for (CMFCRibbonBaseElement* element : visible) {
        const CSize size = element->GetRegularSize(&dc);
        // The gap is added just when something already stands to the left. Widths of 40 and 60
        // with a gap of 2 and a padding of 3 make 102 + 6 = 108; the tallest height gets the same
        // 6.
        width += size.cx + (width > 0 ? gap : 0);
        height = std::max(height, static_cast<int>(size.cy));
    }
    dc.SelectObject(old);
    return CSize{width + 2 * padding, height + 2 * padding};
}

CSize CMFCRibbonPanelMenuBar::CalcFixedLayout(BOOL, BOOL)
{
    return CalcSize();
}

void CMFCRibbonPanelMenuBar::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    const int padding = CMFCToolBarMenuButton::Scaled(kPadding);
    const int gap = CMFCToolBarMenuButton::Scaled(kGap);
    CRect inside;
    GetClientRect(&inside);
    inside.DeflateRect(padding, padding);
    CClientDC dc(this);
    const HGDIOBJ old = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular));
    int left = inside.left;
    for (const auto& element : m_elements) {
        const int width = element->IsVisible() ? static_cast<int>(element->GetRegularSize(&dc).cx) : 0;
        // What the window has no room for is not shown.
        if (!element->IsVisible() || left + width > inside.right) {
            // The left edge does not advance, so a narrower element further on may still take the
            // remaining room. With a client width of 108, elements of 40 and 60 get 3 to 43 and 45
            // to 105, which just fits; one pixel less and the second is dropped.
            element->SetRect(CRect{});
            continue;
        }
        element->SetRect(CRect{left, inside.top, left + width, inside.bottom});
        left += width + gap;
    }
    // Elements with windows of their own place them over their new rectangles.
    for (const auto& element : m_elements)
        element->OnAfterChangeRect(&dc);
    // The font stays selected until here because elements may measure with this DC in
    // OnAfterChangeRect, as CMFCRibbonEdit does for its label.
    dc.SelectObject(old);
    UpdateToolTipTexts();
}

void CMFCRibbonPanelMenuBar::OnSize(UINT, int, int)
{
    Default();
    RecalcLayout();
    // No erasing is needed, as DoPaint fills the whole client area.
    Invalidate(FALSE);
}

void CMFCRibbonPanelMenuBar::OnLButtonUp(UINT flags, CPoint point)
{
    // The base call may delete this object, so the check afterwards relies on the saved handle.
    // Looking it up in the window map also rules out a handle that meanwhile belongs to another
    // window.
    const HWND self = m_hWnd;
    CMFCRibbonBar::OnLButtonUp(flags, point);
    // The command may have closed the toolbar.
    if (::IsWindow(self) && CWnd::FromHandlePermanent(self) == this)
        SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
}

void CMFCRibbonPanelMenuBar::DoPaint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The background covers the whole client area, so it has to come before the elements.
    CMFCVisualManager::GetInstance()->OnFillBarBackground(dc, this, client, client);
    DrawVisibleElements(dc);
}
