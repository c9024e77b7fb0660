/*
 * Lays ribbon elements out in a row and passes sizing, drawing, searching, hit testing and command
 * updates on to them. GetRegularSize records each element's size in m_sizes, and SetRect then
 * reads those sizes to place the row, so measuring comes before placing. The group owns its
 * elements, while the image lists are borrowed; a button finds the list for its present state
 * through GetImagesFor. The bar and the category reach the elements both when they are added and
 * whenever the group's own parents change.
 */
#include "platform/mfc/bars/CMFCRibbonButtonsGroup.h"

#include "platform/mfc/bars/CMFCRibbonButton.h"
#include "platform/mfc/bars/CMFCRibbonCategory.h"

#include <algorithm>

const CRuntimeClass CMFCRibbonButtonsGroup::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonButtonsGroup, CMFCRibbonBaseElement>("CMFCRibbonButtonsGroup");

CMFCRibbonButtonsGroup::~CMFCRibbonButtonsGroup() = default;

// A null button is ignored. The count now differs from that of m_sizes, which makes the next
// SetRect measure again if GetRegularSize has not run by then.
void CMFCRibbonButtonsGroup::AddButton(std::unique_ptr<CMFCRibbonBaseElement> button)
{
    if (!button)
        return;
    button->SetParentGroup(this);
    button->SetParentRibbonBar(m_pRibbonBar);
    button->SetParentCategory(m_pParentCategory);
    m_arButtons.push_back(std::move(button));
}

void CMFCRibbonButtonsGroup::RemoveAll()
{
    // The sizes go together with the buttons, since both vectors are read with the same index.
    m_arButtons.clear();
    m_sizes.clear();
}

CMFCRibbonBaseElement* CMFCRibbonButtonsGroup::GetButton(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_arButtons[static_cast<std::size_t>(index)].get();
}

void CMFCRibbonButtonsGroup::SetImages(CMFCToolBarImages* normal, CMFCToolBarImages* hot, CMFCToolBarImages* disabled)
{
    m_pImages = normal;
    m_pHotImages = hot;
    m_pDisabledImages = disabled;
}

CMFCToolBarImages* CMFCRibbonButtonsGroup::GetImagesFor(const CMFCRibbonButton& button, bool& greyed) const
{
    // Grey drawing is assumed for a disabled button and withdrawn below once real disabled images
    // are picked.
    greyed = button.IsDisabled() != FALSE;
    // Without normal images the hot and disabled ones are not consulted: the category's small
    // images serve each state, and with no category the answer is null.
    if (m_pImages == nullptr)
        return m_pParentCategory != nullptr ? &m_pParentCategory->GetSmallImages() : nullptr;
    if (button.IsDisabled() && m_pDisabledImages != nullptr) {
        greyed = false;
        return m_pDisabledImages;
    }
    if (button.IsHighlighted() && m_pHotImages != nullptr)
        return m_pHotImages;
    return m_pImages;
}

void CMFCRibbonButtonsGroup::SetParentRibbonBar(CMFCRibbonBar* bar)
{
    CMFCRibbonBaseElement::SetParentRibbonBar(bar);
    for (const auto& button : m_arButtons)
        button->SetParentRibbonBar(bar);
}

void CMFCRibbonButtonsGroup::SetParentCategory(CMFCRibbonCategory* category)
{
    CMFCRibbonBaseElement::SetParentCategory(category);
    for (const auto& button : m_arButtons)
        button->SetParentCategory(category);
}

void CMFCRibbonButtonsGroup::CopyFrom(const CMFCRibbonBaseElement& source)
{
    CMFCRibbonBaseElement::CopyFrom(source);
    const auto* group = dynamic_cast<const CMFCRibbonButtonsGroup*>(&source);
    if (group == nullptr)
        return;
    // The old buttons go first, so the copies replace them instead of joining them. AddButton
    // gives each copy this group's bar and category, not those of the source; an element whose
    // Clone answers null is left out.
    RemoveAll();
    for (const auto& button : group->m_arButtons) {
        if (auto copy = button->Clone())
            AddButton(std::move(copy));
    }
    m_pImages = group->m_pImages;
    m_pHotImages = group->m_pHotImages;
    m_pDisabledImages = group->m_pDisabledImages;
}

CSize CMFCRibbonButtonsGroup::GetRegularSize(CDC* dc)
{
    CSize total{0, 0};
    // A hidden button keeps a zero entry, so that the indices of m_sizes and m_arButtons stay in
    // step.
    m_sizes.assign(m_arButtons.size(), CSize{0, 0});
    for (std::size_t index = 0; index < m_arButtons.size(); ++index) {
        if (!m_arButtons[index]->IsVisible())
            continue;
        m_sizes[index] = m_arButtons[index]->GetRegularSize(dc);
        total.cx += m_sizes[index].cx;
        total.cy = std::max(total.cy, m_sizes[index].cy);
    }
    return total;
}

void CMFCRibbonButtonsGroup::SetRect(const CRect& rect)
{
    CMFCRibbonBaseElement::SetRect(rect);
    // Differing counts mean that buttons were added since the last measuring. A button shown or
    // hidden since then does not change the count, so the caller must measure again for that.
    if (m_sizes.size() != m_arButtons.size())
        GetRegularSize(nullptr);
    int left = rect.left;
    for (std::size_t index = 0; index < m_arButtons.size(); ++index) {
        CMFCRibbonBaseElement& button = *m_arButtons[index];
        if (!button.IsVisible()) {
            // An empty rectangle replaces the old place, and `left` stays put, so no gap remains.
            // From left 10, with widths 20 and 30 around a hidden button, the visible ones span 10
            // to 30 and 30 to 60.
            button.SetRect(CRect{});
            continue;
        }
        button.SetRect(CRect{left, rect.top, left + m_sizes[index].cx, rect.bottom});
        left += m_sizes[index].cx;
    }
}

void CMFCRibbonButtonsGroup::OnAfterChangeRect(CDC* dc)
{
    // Hidden buttons are told too, after SetRect has emptied their rectangles.
    for (const auto& button : m_arButtons)
        button->OnAfterChangeRect(dc);
}

void CMFCRibbonButtonsGroup::OnDraw(CDC* dc)
{
    for (const auto& button : m_arButtons) {
        if (button->IsVisible())
            button->OnDraw(dc);
    }
}

void CMFCRibbonButtonsGroup::GetElements(std::vector<CMFCRibbonBaseElement*>& elements)
{
    CMFCRibbonBaseElement::GetElements(elements);
    for (const auto& button : m_arButtons)
        button->GetElements(elements);
}

CMFCRibbonBaseElement* CMFCRibbonButtonsGroup::FindByID(UINT id)
{
    // The group's own match wins over its buttons; among those, the first in row order does.
    if (CMFCRibbonBaseElement* self = CMFCRibbonBaseElement::FindByID(id))
        return self;
    for (const auto& button : m_arButtons) {
        if (CMFCRibbonBaseElement* found = button->FindByID(id))
            return found;
    }
    return nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonButtonsGroup::HitTest(CPoint point)
{
    if (!m_bIsVisible)
        return nullptr;
    for (const auto& button : m_arButtons) {
        if (CMFCRibbonBaseElement* hit = button->HitTest(point))
            return hit;
    }
    return nullptr;
}

void CMFCRibbonButtonsGroup::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    for (const auto& button : m_arButtons)
        button->OnUpdateCmdUI(target, disableIfNoHandler);
}
