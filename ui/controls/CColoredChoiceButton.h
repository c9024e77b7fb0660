#pragma once
// A choice button whose items may carry a colour: the selected item's colour shows as a square
// before the face text, and the popup shows each item's colour the same way. Colour pickers and
// the colour option pages use it.
#include "ui/controls/CChoiceButton.h"

class CColoredChoiceButton : public CChoiceButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CColoredChoiceButton();
    ~CColoredChoiceButton() override;

    // Gives item `index` the colour; false outside the items. The selected item's colour shows
    // on the face at once.
    bool SetItemColor(int index, COLORREF color);
    // Gives every item whose data is `data` the colour; nothing for null data.
    void SetItemColorByData(DWORD_PTR data, COLORREF color);
    // The item's has-colour flag, its colour into `color`; false outside the items.
    bool GetItemColor(int index, COLORREF& color) const;
    // The square on the face, whatever the selection, until the selection changes.
    void SetSwatch(COLORREF color);
    void ClearSwatch();
    bool IsSwatchShown() const { return m_showSwatch; }
    COLORREF GetSwatchColor() const { return m_swatchColor; }

    // The square follows the new selection's colour, or goes for an item without one.
    int SetCurSel(int index) override;
    // Left of the text there is room for the square while it shows.
    CRect GetTextRect(CDC& dc, const DRAWITEMSTRUCT& item) override;
    void DrawPushText(CDC& dc, const DRAWITEMSTRUCT& item, int state) override;
    // The popup of coloured entries.
    void NotifyDropDown() override;

private:
    bool m_showSwatch = false;
    COLORREF m_swatchColor = 0;
};
