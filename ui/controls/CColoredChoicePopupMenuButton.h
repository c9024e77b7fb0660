#pragma once
// An entry of a coloured choice's popup: the item's text after its colour square.
#include "ui/controls/CChoicePopupMenuButton.h"

class CColoredChoicePopupMenuButton : public CChoicePopupMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CColoredChoicePopupMenuButton();
    ~CColoredChoicePopupMenuButton() override;

    // The base copy, then the item's colour from its coloured menu; an entry of any other menu
    // has no colour and no text.
    void CopyFrom(const CMFCToolBarButton& source) override;
    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                BOOL grayDisabledButtons = TRUE) override;
    // Room for the square beside a text.
    [[nodiscard]] CSize GetTextExtent(CDC& dc) override;

    [[nodiscard]] bool HasColor() const { return m_hasColor; }
    [[nodiscard]] COLORREF GetColor() const { return m_color; }

private:
    bool m_hasColor = false;
    COLORREF m_color = 0;
};
