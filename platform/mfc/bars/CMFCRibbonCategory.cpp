/*
 * Holds the panels of one ribbon category and the two image lists their elements draw from. Panels
 * are created here with a reference back to the category, and a search by command ID goes through
 * them in the order they were added.
 */
#include "platform/mfc/bars/CMFCRibbonCategory.h"

#include "platform/mfc/bars/CMFCRibbonBaseElement.h"
#include "platform/mfc/bars/CMFCRibbonPanel.h"

const CRuntimeClass CMFCRibbonCategory::kRuntimeClass =
    RuntimeClassFor<CMFCRibbonCategory, CObject>("CMFCRibbonCategory");

// The image sizes are set before the strips are loaded, since a strip is cut by the size in force.
// An ID of 0 skips loading.
CMFCRibbonCategory::CMFCRibbonCategory(CMFCRibbonBar& bar, LPCWSTR name, UINT smallImagesId, UINT largeImagesId,
                                       CSize smallImageSize, CSize largeImageSize)
    : m_bar(bar), m_strName(name != nullptr ? name : L""), m_sizeSmall(smallImageSize), m_sizeLarge(largeImageSize)
{
    // A missing strip leaves the images empty: elements then draw no image.
    m_smallImages.SetImageSize(smallImageSize);
    m_largeImages.SetImageSize(largeImageSize);
    if (smallImagesId != 0)
        m_smallImages.Load(smallImagesId);
    if (largeImagesId != 0)
        m_largeImages.Load(largeImagesId);
}

CMFCRibbonCategory::~CMFCRibbonCategory()
{
    // Elements of the panels go before the images they draw from.
    m_panels.clear();
}

// The pointer stays good as more panels are added, because the vector moves its owning pointers
// and not the panels.
CMFCRibbonPanel* CMFCRibbonCategory::AddPanel(LPCWSTR name)
{
    m_panels.push_back(std::make_unique<CMFCRibbonPanel>(*this, name));
    return m_panels.back().get();
}

CMFCRibbonPanel* CMFCRibbonCategory::GetPanel(int index) const
{
    if (index < 0 || index >= GetPanelCount())
        return nullptr;
    return m_panels[static_cast<std::size_t>(index)].get();
}

CMFCRibbonBaseElement* CMFCRibbonCategory::FindByID(UINT id) const
{
    for (const auto& panel : m_panels) {
        if (CMFCRibbonBaseElement* found = panel->FindByID(id))
            return found;
    }
    return nullptr;
}
