/*
 * Owns an ordered list of ribbon elements and ties each one to the panel's category and that
 * category's bar as it is added.
 */
#include "platform/mfc/bars/CMFCRibbonPanel.h"

#include "platform/mfc/bars/CMFCRibbonBaseElement.h"
#include "platform/mfc/bars/CMFCRibbonCategory.h"

const CRuntimeClass CMFCRibbonPanel::kRuntimeClass = RuntimeClassFor<CMFCRibbonPanel, CObject>("CMFCRibbonPanel");

CMFCRibbonPanel::CMFCRibbonPanel(CMFCRibbonCategory& category, LPCWSTR name)
    : m_category(category), m_strName(name != nullptr ? name : L"")
{
}

CMFCRibbonPanel::~CMFCRibbonPanel() = default;

void CMFCRibbonPanel::Add(std::unique_ptr<CMFCRibbonBaseElement> element)
{
    if (!element)
        return;
    element->SetParentCategory(&m_category);
    // The bar is read at this moment, so the category should already know its bar.
    element->SetParentRibbonBar(m_category.GetParentRibbonBar());
    m_elements.push_back(std::move(element));
}

CMFCRibbonBaseElement* CMFCRibbonPanel::GetElement(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_elements[static_cast<std::size_t>(index)].get();
}

CMFCRibbonBaseElement* CMFCRibbonPanel::FindByID(UINT id) const
{
    for (const auto& element : m_elements) {
        // Each element searches itself, so one held inside a group can be found too; the first
        // match in panel order wins.
        if (CMFCRibbonBaseElement* found = element->FindByID(id))
            return found;
    }
    return nullptr;
}
