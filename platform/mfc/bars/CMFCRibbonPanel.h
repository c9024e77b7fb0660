#pragma once
// A panel of a ribbon category: the elements it holds, in order. The program fills panels of a
// hidden ribbon bar and shows copies of their elements elsewhere.
#include "platform/mfc/core/CObject.h"

#include <memory>
#include <string>
#include <vector>

class CMFCRibbonBaseElement;
class CMFCRibbonCategory;

class CMFCRibbonPanel : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCRibbonPanel(CMFCRibbonCategory& category, LPCWSTR name);
    ~CMFCRibbonPanel() override;

    // The panel keeps the element, which draws its images from the panel's category.
    void Add(std::unique_ptr<CMFCRibbonBaseElement> element);
    int GetCount() const { return static_cast<int>(m_elements.size()); }
    // Null for an index outside the panel.
    CMFCRibbonBaseElement* GetElement(int index) const;
    CMFCRibbonBaseElement* FindByID(UINT id) const;
    const std::wstring& GetName() const { return m_strName; }
    CMFCRibbonCategory& GetParentCategory() const { return m_category; }

private:
    CMFCRibbonCategory& m_category;   // The category deletes its panels.
    std::wstring m_strName;
    std::vector<std::unique_ptr<CMFCRibbonBaseElement>> m_elements;
};
