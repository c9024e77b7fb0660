#pragma once
// A row of ribbon buttons side by side, sharing the group's images: a button's small image
// index picks from the normal images, from the hot ones while it is highlighted and from the
// disabled ones while it is disabled. Without hot images the normal ones show; without disabled
// ones the normal ones show greyed.
#include "platform/mfc/bars/CMFCRibbonBaseElement.h"

#include <memory>
#include <vector>

class CMFCToolBarImages;
class CMFCRibbonButton;

class CMFCRibbonButtonsGroup : public CMFCRibbonBaseElement {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCRibbonButtonsGroup() = default;
    ~CMFCRibbonButtonsGroup() override;

    // Appends `button`, which the group keeps.
    void AddButton(std::unique_ptr<CMFCRibbonBaseElement> button);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_arButtons.size()); }
    // Null for an index outside the group.
    CMFCRibbonBaseElement* GetButton(int index) const;

    // The images the buttons draw from; borrowed, so they must outlive the group's drawing.
    void SetImages(CMFCToolBarImages* normal, CMFCToolBarImages* hot = nullptr, CMFCToolBarImages* disabled = nullptr);
    // The images `button` draws from in its state: the group's, else its category's small ones.
    // `greyed` tells whether they must be drawn grey (a disabled button without disabled images).
    CMFCToolBarImages* GetImagesFor(const CMFCRibbonButton& button, bool& greyed) const;

    void SetParentRibbonBar(CMFCRibbonBar* bar) override;
    void SetParentCategory(CMFCRibbonCategory* category) override;
    // Copies the buttons too, each made by its own class.
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    // The visible buttons side by side: their widths added, the tallest height.
    CSize GetRegularSize(CDC* dc) override;
    // Places the visible buttons side by side from the rectangle's left, at full height.
    void SetRect(const CRect& rect) override;
    void OnDraw(CDC* dc) override;
    void OnAfterChangeRect(CDC* dc) override;
    void GetElements(std::vector<CMFCRibbonBaseElement*>& elements) override;
    CMFCRibbonBaseElement* FindByID(UINT id) override;
    // Each button is updated by its own command.
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;
    // The visible button at `point`; the group itself is never hit.
    CMFCRibbonBaseElement* HitTest(CPoint point) override;

private:
    std::vector<std::unique_ptr<CMFCRibbonBaseElement>> m_arButtons;
    CMFCToolBarImages* m_pImages = nullptr;          // Borrowed.
    CMFCToolBarImages* m_pHotImages = nullptr;       // Borrowed.
    CMFCToolBarImages* m_pDisabledImages = nullptr;  // Borrowed.
    // The sizes the buttons asked for at the last GetRegularSize, for SetRect.
    std::vector<CSize> m_sizes;
};
