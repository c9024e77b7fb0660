#pragma once
// The laterality of a mammogram in a heavy font followed by its view label in a bold font on one
// baseline ("R" then "CC", " TOMO" added for tomosynthesis images), in print cells of MG images.
// It takes the print cell's font and visibility like the corner texts, but is always white.
#include "views/drawers/CTextDrawer.h"

#include <string>

namespace views {

class CMammoProjectionDrawer : public CTextDrawer {
public:
    int GetType() const override { return static_cast<int>(InformationType::MammoProjection); }
    std::wstring GetTypeName() const override { return L"MammoProjectionDrawer"; }

    // `part` 0: the image's laterality; 1: its view label, with " TOMO" for a tomosynthesis
    // image; empty unless the view is a shown print cell of an MG image with a current image.
    std::wstring GetPartText(int part);
    // The part's text measured in its font (0 the heavy one, 1 the bold one); empty when hidden,
    // without a DC or without text.
    RECT MeasurePart(CDC* dc, int part);

    // Both parts side by side, as high as the higher, with the text drawers' padding on each
    // side; 0 x 0 when hidden or without text.
    void GetSize(RECT& size, CDC* dc) override;
    // Both parts in white with the corner texts' shadow or outline, the second on the first's
    // baseline.
    void DrawAt(CDC* dc, const RECT& rect) override;
    // The parts joined by a space.
    std::wstring GetText() override;
};

}
