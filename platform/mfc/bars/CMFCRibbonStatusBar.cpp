/*
 * Arranges ribbon elements in one row from two lists: normal ones fill from the left, extended
 * ones are packed against the right end. Adding puts an element into a list, RecalcLayout gives it
 * a rectangle, and painting and the extended area go by those rectangles. Adding and removing do
 * not call RecalcLayout, so the caller has to do it afterwards. The size grip's width is kept out
 * of the row, and its rules come from the platform functions that the plain status bar uses too.
 */
#include "platform/mfc/bars/CMFCRibbonStatusBar.h"

#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCRibbonBaseElement.h"
#include "platform/mfc/bars/CMFCRibbonSeparator.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/bars/RibbonListPopup.h"

#include <algorithm>

const CRuntimeClass CMFCRibbonStatusBar::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonStatusBar, CMFCRibbonBar>("CMFCRibbonStatusBar");

const MessageMap* CMFCRibbonStatusBar::GetThisMessageMap()
{
    // A double click goes to the same handler as a press, so the second of two quick clicks is not
    // lost.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CMFCRibbonStatusBar::OnSize>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CMFCRibbonStatusBar::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CMFCRibbonStatusBar::OnLButtonDown>(),
    };
    static constexpr MessageMap map{&CMFCRibbonBar::GetThisMessageMap, entries};
    return &map;
}

CMFCRibbonStatusBar::CMFCRibbonStatusBar() = default;

CMFCRibbonStatusBar::~CMFCRibbonStatusBar()
{
    // The elements go first, while the bar they tell of their going is still whole.
    RemoveAll();
}

BOOL CMFCRibbonStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateEx(parent, 0, style, id);
}

BOOL CMFCRibbonStatusBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, UINT id)
{
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return FALSE;
    // Set before the window is made, because any layout that runs during creation already asks
    // whether there is a grip.
    m_dwControlStyle = platform::StatusBarControlStyle(*parent, controlStyle);
    return platform::CreateStatusBarWindow(*this, parent, style, id);
}

void CMFCRibbonStatusBar::Add(std::vector<Entry>& list, std::unique_ptr<CMFCRibbonBaseElement> element, LPCWSTR label,
                              BOOL visible)
{
    // A null element is dropped here, so the loops over both lists can use entry.element without a
    // test.
    if (!element)
        return;
    element->SetParentRibbonBar(this);
    element->SetVisible(visible);
    // A null label is stored as an empty one, which keeps the element out of the customisation
    // menu.
    list.push_back(Entry{std::move(element), label != nullptr ? label : L""});
}

void CMFCRibbonStatusBar::AddElement(std::unique_ptr<CMFCRibbonBaseElement> element, LPCWSTR label, BOOL visible)
{
    Add(m_elements, std::move(element), label, visible);
}

void CMFCRibbonStatusBar::AddExtendedElement(std::unique_ptr<CMFCRibbonBaseElement> element, LPCWSTR label,
                                             BOOL visible)
{
    Add(m_extendedElements, std::move(element), label, visible);
}

void CMFCRibbonStatusBar::AddSeparator()
{
    // The empty label keeps separators out of the customisation menu.
    Add(m_elements, std::make_unique<CMFCRibbonSeparator>(), L"", TRUE);
}

void CMFCRibbonStatusBar::RemoveAll()
{
    // The customisation menu lists the elements going now.
    CloseBarMenu();
    // Either pointer may name an element about to be freed, so both are cleared before the lists
    // are.
    m_pHighlighted = nullptr;
    m_pPressed = nullptr;
    m_elements.clear();
    m_extendedElements.clear();
}

BOOL CMFCRibbonStatusBar::OnShowRibbonContextMenu(CWnd*, int x, int y, CMFCRibbonBaseElement*)
{
    std::vector<CMFCRibbonBaseElement*> listed;
    std::vector<RibbonListRow> rows;
    for (const std::vector<Entry>* list : {&m_elements, &m_extendedElements}) {
        for (const Entry& entry : *list) {
            // Elements without a label are skipped in both vectors at once, so a menu row is also
            // an index into listed. With labels "A", "" and "B" the menu has two rows, and row 1
            // is the third element.
            if (entry.label.empty())
                continue;
            listed.push_back(entry.element.get());
            rows.push_back(RibbonListRow{RibbonListRow::ShownAsItStands(entry.label), 0, nullptr,
                                         entry.element->IsVisible() != FALSE, false});
        }
    }
    // The menu closes before the elements it lists go (RemoveAll, the bar's end).
    return ShowBarMenu(std::move(rows), CPoint{x, y}, [this, listed](int row) {
        if (row < 0 || row >= static_cast<int>(listed.size()))
            return;
        CMFCRibbonBaseElement* element = listed[static_cast<std::size_t>(row)];
        element->SetVisible(element->IsVisible() ? FALSE : TRUE);
        // Showing or hiding one element moves its neighbours and may make room for one that did
        // not fit, so the whole bar is laid out and repainted.
        RecalcLayout();
        Invalidate();
    });
}

CMFCRibbonBaseElement* CMFCRibbonStatusBar::GetElement(int index) const
{
    // The index counts hidden elements and separators too, so it is not a position among what is
    // seen on the bar.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_elements[static_cast<std::size_t>(index)].element.get();
}

CMFCRibbonBaseElement* CMFCRibbonStatusBar::GetExElement(int index) const
{
    if (index < 0 || index >= GetExCount())
        return nullptr;
    return m_extendedElements[static_cast<std::size_t>(index)].element.get();
}

std::wstring CMFCRibbonStatusBar::GetLabel(const CMFCRibbonBaseElement* element) const
{
    for (const auto* list : {&m_elements, &m_extendedElements}) {
        for (const Entry& entry : *list) {
            // Only the entries themselves are compared, so an element inside a group gives an
            // empty string, just like an unlabelled or unknown one.
            if (entry.element.get() == element)
                return entry.label;
        }
    }
    return {};
}

CMFCRibbonBaseElement* CMFCRibbonStatusBar::FindByID(UINT id) const
{
    for (const auto* list : {&m_elements, &m_extendedElements}) {
        for (const Entry& entry : *list) {
            // With a duplicate id the first match wins; hidden elements are not skipped here.
            if (CMFCRibbonBaseElement* found = entry.element->FindByID(id))
                return found;
        }
    }
    return nullptr;
}

BOOL CMFCRibbonStatusBar::GetExtendedArea(CRect& rect) const
{
    rect = CRect{};
    const CMFCRibbonBaseElement* first = nullptr;
    // Extended elements run left to right in list order, so the first one with a rectangle is the
    // leftmost. Before the first layout none has a rectangle and the answer is FALSE.
    for (const Entry& entry : m_extendedElements) {
        if (entry.element->IsVisible() && !entry.element->GetRect().IsRectEmpty()) {
            first = entry.element.get();
            break;
        }
    }
    if (first == nullptr || m_hWnd == nullptr)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // The area starts one margin before the element and includes the grip: a first element at 300
    // in a bar 400 wide gives 298 to 400.
    rect = CRect{first->GetRect().left - kMargin, client.top, client.right, client.bottom};
    return TRUE;
}

BOOL CMFCRibbonStatusBar::HasSizeGrip() const
{
    return platform::StatusBarShowsGrip(*this, m_dwControlStyle) ? TRUE : FALSE;
}

CRect CMFCRibbonStatusBar::GetSizeGripRect() const
{
    // Without a grip the rectangle is empty, so its width takes nothing from the row and no press
    // falls inside it.
    return platform::StatusBarGripRect(*this, m_dwControlStyle, m_cyTopBorder);
}

void CMFCRibbonStatusBar::GetVisibleElements(std::vector<CMFCRibbonBaseElement*>& elements)
{
    elements.clear();
    for (const auto* list : {&m_elements, &m_extendedElements}) {
        for (const Entry& entry : *list) {
            if (entry.element->IsVisible())
                elements.push_back(entry.element.get());
        }
    }
}

CSize CMFCRibbonStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    // A DC without a window lets the height be worked out before the bar has been created.
    CClientDC dc(nullptr);
    const HGDIOBJ old = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular));
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    int height = metrics.tmHeight + 2 * kMargin;
    std::vector<CMFCRibbonBaseElement*> visible;
    GetVisibleElements(visible);
    // Elements measure with the font selected in the DC, so the old font goes back only after this
    // loop. The margins belong to the text line alone: a 15-high font gives 19, an element of 22
    // wins, and a top border of 2 makes 24.
    for (CMFCRibbonBaseElement* element : visible)
        height = std::max(height, static_cast<int>(element->GetRegularSize(&dc).cy));
    dc.SelectObject(old);
    return CSize{32767, height + m_cyTopBorder};
}

void CMFCRibbonStatusBar::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    CRect inside;
    GetClientRect(&inside);
    inside.top += m_cyTopBorder;
    inside.right -= GetSizeGripRect().Width();
    CClientDC dc(this);
    const HGDIOBJ old = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular));

    // The extended elements end at the right end; the normal ones start at the left and stop
    // where the extended ones begin.
    int right = inside.right - kMargin;
    // Walking backwards puts the last element at the right end. In a bar 400 wide without a grip,
    // right starts at 398; widths 60 and 40 take 298 to 358 and 358 to 398, and leave right at 298
    // as the limit for the normal elements.
    for (auto entry = m_extendedElements.rbegin(); entry != m_extendedElements.rend(); ++entry) {
        CMFCRibbonBaseElement& element = *entry->element;
        if (!element.IsVisible()) {
            element.SetRect(CRect{});
            continue;
        }
        const int width = element.GetRegularSize(&dc).cx;
        element.SetRect(CRect{right - width, inside.top, right, inside.bottom});
        right -= width;
    }
    int left = inside.left + kMargin;
    // With that limit of 298, a first element 100 wide takes 2 to 102. One of 200 would reach 302
    // and is left out, but left stays at 102, so a narrower one after it can still be shown.
    for (const Entry& entry : m_elements) {
        CMFCRibbonBaseElement& element = *entry.element;
        const int width = element.IsVisible() ? static_cast<int>(element.GetRegularSize(&dc).cx) : 0;
        // An element that does not fit before the extended ones is not shown.
        if (!element.IsVisible() || left + width > right) {
            // The empty rectangle marks the element as not shown and replaces the one from an
            // earlier layout, which would otherwise still count.
            element.SetRect(CRect{});
            continue;
        }
        element.SetRect(CRect{left, inside.top, left + width, inside.bottom});
        left += width;
    }
    // Elements with windows of their own place them over their new rectangles.
    for (const auto* list : {&m_elements, &m_extendedElements}) {
        // This waits until both lists are placed and takes in the hidden elements too, so that
        // their windows also learn of the emptied rectangle.
        for (const Entry& entry : *list)
            entry.element->OnAfterChangeRect(&dc);
    }
    dc.SelectObject(old);
    UpdateToolTipTexts();
}

void CMFCRibbonStatusBar::OnSize(UINT, int, int)
{
    Default();
    RecalcLayout();
    // A new width moves the extended elements, so all of the bar is repainted; DoPaint fills the
    // background itself, so no erasing is asked for.
    Invalidate(FALSE);
}

void CMFCRibbonStatusBar::OnLButtonDown(UINT flags, CPoint point)
{
    // The grip is tested first, and a press on it never reaches the elements.
    if (GetSizeGripRect().PtInRect(point)) {
        platform::SizeFrameFromStatusBarGrip(*this);
        return;
    }
    CMFCRibbonBar::OnLButtonDown(flags, point);
}

void CMFCRibbonStatusBar::DoPaint(CDC* dc)
{
    CMFCVisualManager* manager = CMFCVisualManager::GetInstance();
    CRect client;
    GetClientRect(&client);
    // The background covers the whole client area, so it has to come before the elements and the
    // grip.
    manager->OnFillBarBackground(dc, this, client, client);
    DrawVisibleElements(dc);
    // The plain status bar passes itself as the second argument; this bar is not of that class and
    // passes null.
    if (const CRect grip = GetSizeGripRect(); !grip.IsRectEmpty())
        manager->OnDrawStatusBarSizeBox(dc, nullptr, grip);
}
