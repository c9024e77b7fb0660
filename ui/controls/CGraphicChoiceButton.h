#pragma once
// The base of choice buttons whose items are pictures instead of texts: the face shows the
// selected item's picture and the popup each item's, both drawn by the derived class with the
// anti-aliasing layer.
#include "ui/controls/CChoiceButton.h"
#include "ui/controls/drawing/CUseGDIPlus.h"

namespace Gdiplus {
class Graphics;
}

class CGraphicChoiceButton : public CChoiceButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The face keeps the choice button's down arrow; the picture takes the room left of it.
    CGraphicChoiceButton();
    ~CGraphicChoiceButton() override;

    void DrawPushText(CDC& dc, const DRAWITEMSTRUCT& item, int state) override;
    void DrawPushFocus(CDC& dc, const DRAWITEMSTRUCT& item, int state) override;
    // The popup of pictures.
    void NotifyDropDown() override;

    // --- Slots of its own, after those of CChoiceButton, in this order ------------------------------

    // The picture of item `index` (the selection, maybe -1) on the face, inside `rect`.
    virtual void DrawItemGraphic(int index, Gdiplus::Graphics& graphics, const CRect& rect) = 0;
    // The picture of item `index` in a popup entry, inside `rect`.
    virtual void DrawEntryGraphic(int index, Gdiplus::Graphics& graphics, const CRect& rect) = 0;

protected:
    // A window made elsewhere loses its button type first: the picture face is a push button's.
    void PreSubclassWindow() override;

private:
    // The face and the popup draw with the layer: a button in a dialog of its own must not
    // depend on someone else having started it, or every picture fails and only the frame and
    // the arrow are left.
    emf_utils::CUseGDIPlus m_useGdiPlus;
};
