#pragma once
// A category of a ribbon bar: its name, its small and large images (loaded from bitmap strips)
// and its panels. The elements of its panels draw their images from it.
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CSize.h"

#include <memory>
#include <string>
#include <vector>

class CMFCRibbonBar;
class CMFCRibbonBaseElement;
class CMFCRibbonPanel;

class CMFCRibbonCategory : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The images come from the bitmap strips `smallImagesId` and `largeImagesId` of the
    // current resource module, cut at the given sizes; a strip that is missing (or id 0)
    // leaves those images empty.
    CMFCRibbonCategory(CMFCRibbonBar& bar, LPCWSTR name, UINT smallImagesId, UINT largeImagesId, CSize smallImageSize,
                       CSize largeImageSize);
    ~CMFCRibbonCategory() override;

    // A new panel, kept by the category.
    CMFCRibbonPanel* AddPanel(LPCWSTR name);
    int GetPanelCount() const { return static_cast<int>(m_panels.size()); }
    CMFCRibbonPanel* GetPanel(int index) const;
    CMFCRibbonBaseElement* FindByID(UINT id) const;

    const std::wstring& GetName() const { return m_strName; }
    CMFCToolBarImages& GetSmallImages() { return m_smallImages; }
    CMFCToolBarImages& GetLargeImages() { return m_largeImages; }
    CSize GetSmallImageSize() const { return m_sizeSmall; }
    CMFCRibbonBar* GetParentRibbonBar() const { return &m_bar; }

private:
    CMFCRibbonBar& m_bar;   // The bar deletes its categories.
    std::wstring m_strName;
    CMFCToolBarImages m_smallImages;
    CMFCToolBarImages m_largeImages;
    CSize m_sizeSmall;
    CSize m_sizeLarge;
    std::vector<std::unique_ptr<CMFCRibbonPanel>> m_panels;
};
