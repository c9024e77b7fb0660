#pragma once
// An entry of a graphic choice's popup: the item's picture, drawn by the button the menu belongs
// to, over the choice highlight.
#include "ui/controls/CChoicePopupMenuButton.h"

class CGraphicChoicePopupMenuButton : public CChoicePopupMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CGraphicChoicePopupMenuButton();
    ~CGraphicChoicePopupMenuButton() override;

    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                BOOL grayDisabledButtons = TRUE) override;
    CSize GetTextExtent(CDC& dc) override;

protected:
    // Only a graphic menu's items: an entry of any other menu has no colour and no text.
    bool IsOwnKindOfMenu(const CChoicePopupMenu& menu) const override;
};
