#pragma once
// An entry of a coloured choice's popup: the item's text after its colour square.
#include "ui/controls/CChoicePopupMenuButton.h"

class CColoredChoicePopupMenuButton : public CChoicePopupMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CColoredChoicePopupMenuButton();
    ~CColoredChoicePopupMenuButton() override;

    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                BOOL grayDisabledButtons = TRUE) override;
    // Room for the square beside a text.
    CSize GetTextExtent(CDC& dc) override;

protected:
    // Only a coloured menu's items: an entry of any other menu has no colour and no text.
    bool IsOwnKindOfMenu(const CChoicePopupMenu& menu) const override;
};
