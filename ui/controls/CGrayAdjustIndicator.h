#pragma once
// The strip of the window/level page that previews the view's window/level curve through its
// colour map: a bar of 256 samples, sample i the colour the view gives grey i. It is the page's
// colour-map chooser at the same time, with the selector's popup, keys and accessibility.
#include "core/events/intrusive_ptr.h"
#include "imagedata/Lut.h"
#include "ui/controls/CColorMapSelector.h"

#include <cstdint>

namespace ImageData {
class ViewDataProvider;
}

class CGrayAdjustIndicator : public CColorMapSelector {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CGrayAdjustIndicator();
    ~CGrayAdjustIndicator() override;

    // The window to preview: centre and width (relative values for a view whose preset is VOI
    // LUT data), the shape value in percent, and the view (may be null: a plain linear window,
    // not inverted). Takes the table from the shared LUT cache unless the one it holds is for an
    // equal window. The owner repaints.
    void SetWindowLevel(double centre, double width, std::int32_t shapeValue, ImageData::ViewDataProvider* view);

    // The table previewed now; null before the first window.
    const ImageDataLut::Lut* GetLut() const { return lut.get(); }
    // Whether the strip shows the other form of its map, as the view shows its grey inverted.
    bool IsInverted() const { return inverted; }

    // Inside the focus border, left of the edge and the arrow glyph, one pixel in.
    CRect GetBarRect(CDC& dc, const CRect& button) override;
    // The strip draws no focus rectangle of its own.
    void DrawPushFocus(CDC& dc, const DRAWITEMSTRUCT& item, int state) override;

protected:
    void DrawBar(CDC& dc, const DRAWITEMSTRUCT& item, int state) override;

    utility::intrusive_ptr<ImageDataLut::Lut> lut; // shared with the LUT cache; may be null
    bool inverted = false;
};
