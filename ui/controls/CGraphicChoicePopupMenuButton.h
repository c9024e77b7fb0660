#pragma once
// An entry of a graphic choice's popup: the item's picture, drawn by the button the menu belongs
// to, over the choice highlight.
#include "ui/controls/CChoicePopupMenuButton.h"

class CGraphicChoicePopupMenuButton : public CChoicePopupMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CGraphicChoicePopupMenuButton();
    ~CGraphicChoicePopupMenuButton() override;

    // The base copy, then the item's colour from its graphic menu; an entry of any other menu
    // has no colour and no text.
    void CopyFrom(const CMFCToolBarButton& source) override;
    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                BOOL grayDisabledButtons = TRUE) override;
    [[nodiscard]] CSize GetTextExtent(CDC& dc) override;

private:
    bool m_hasColor = false;
    COLORREF m_color = 0;
};
