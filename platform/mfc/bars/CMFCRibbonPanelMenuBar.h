#pragma once
// The bar inside a mini toolbar: copies of ribbon elements (made by their own classes) side by
// side in one row, all as tall as the tallest. The copies draw their images from the categories
// of the elements they were copied from, and their commands go to the frame that owns the bar
// those elements came from. The size it needs is known before it has a window.
#include "platform/mfc/bars/CMFCRibbonBar.h"

#include <memory>
#include <vector>

class CMFCRibbonPanelMenuBar : public CMFCRibbonBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // Room around the row and between two elements, at the standard size.
    static constexpr int kPadding = 3;
    static constexpr int kGap = 2;

    CMFCRibbonPanelMenuBar();
    ~CMFCRibbonPanelMenuBar() override;

    // Shows copies of `elements` (null entries are skipped) in place of what the bar showed;
    // `ribbonBar` is the bar they belong to. An element that cannot be copied is left out.
    void SetElements(CMFCRibbonBar* ribbonBar, const std::vector<CMFCRibbonBaseElement*>& elements);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_elements.size()); }
    // Null for an index outside the bar.
    CMFCRibbonBaseElement* GetElement(int index) const;
    // The copy (or an element a copied group holds) with `id`; null when none.
    CMFCRibbonBaseElement* FindByID(UINT id) const;

    // The bar the elements were copied from. Null once that bar is gone.
    CMFCRibbonBar* GetRibbonBar() const { return m_pSourceBar; }
    // `bar` is going before this one: the copies let go of its categories (and draw no images
    // from them), and the bar is no longer the one the elements came from.
    void ForgetBar(const CMFCRibbonBar* bar);

    // The size the visible copies need in the interface's regular font, with the padding.
    CSize CalcSize();

    // A child of `parent` whose commands go to the owner of the bar the elements came from.
    BOOL Create(CWnd* parent, DWORD style, UINT id) override;
    using CMFCRibbonBar::Create;

    void GetVisibleElements(std::vector<CMFCRibbonBaseElement*>& elements) override;
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void RecalcLayout() override;
    void DoPaint(CDC* dc) override;

protected:
    void OnSize(UINT type, int cx, int cy);
    // After a click the elements take their commands' states again: nothing else updates a
    // popup's elements.
    void OnLButtonUp(UINT flags, CPoint point);

    // The bars whose categories the copies draw from: each tells this bar when it goes first.
    void WatchBar(CMFCRibbonBar* bar);

    std::vector<std::unique_ptr<CMFCRibbonBaseElement>> m_elements;
    CMFCRibbonBar* m_pSourceBar = nullptr;       // Not owned.
    std::vector<CMFCRibbonBar*> m_watchedBars;   // Not owned.
};
