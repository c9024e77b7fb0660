#pragma once
// What a control renderer is made from: a strip of state images in a PNG or bitmap resource,
// the place and size of the first state image, and how an image splits into a 9-grid.
//
// The 9-grid of an image of W x H pixels: `rectCorners` holds the widths of the left and right
// corners (its left and right members) and the heights of the top and bottom ones (top,
// bottom). `rectSides` holds the thickness of the four edge pieces in the same way; when it is
// all zero the edges are as thick as the corners. `rectInterior` is the middle part, in the
// image's own coordinates; when empty it is the image less the edges.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"

#include <string>

class CMFCControlRendererInfo {
public:
    // Pixels of this colour, where fully opaque, become transparent at loading.
    static constexpr COLORREF NoTransparentColor = 0xFFFFFFFF;

    CMFCControlRendererInfo() = default;
    CMFCControlRendererInfo(UINT resourceId, const CRect& image, const CRect& corners, const CRect& sides = CRect(),
                            const CRect& interior = CRect());
    CMFCControlRendererInfo(LPCWSTR resourceName, const CRect& image, const CRect& corners,
                            const CRect& sides = CRect(), const CRect& interior = CRect());

    // The resource's name as the resource functions take it: the number, or the text.
    LPCWSTR GetResourceName() const;

    // The module holding the resource; null: the current resource module.
    HINSTANCE hModule = nullptr;
    // The resource: a number, or (when the number is 0) a name.
    UINT nResourceId = 0;
    std::wstring strResourceName;
    // The first state image inside the resource's picture; its size is the state-image size.
    // The further states follow it to the right or, in a picture one image wide, downwards.
    CRect rectImage;
    CRect rectCorners;
    CRect rectSides;
    CRect rectInterior;
    COLORREF clrTransparent = NoTransparentColor;
};
