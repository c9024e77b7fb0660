#pragma once
// The presentation state of the checks that draw a text annotation over a real image: dcmpsmk's
// state of pydicom's CT_small (128 x 128 pixels), given with the DCMTK API one text object in a
// layer of its own. The text is left-justified in a bounding box of image pixels, in magenta
// Arial at the top of the box and without shadow; its anchor point, shown, lies inside the box
// well below the text, so that the leader runs down the box from the text to the anchor and every
// pixel of the annotation's ink lies inside the box. Points are in image pixels (PIXEL units:
// the top-left corner of the first pixel is (0, 0)).
#include "platform/base/Types.h"
#include "tests/presentation/annotationmodule/EditedPresentationStates.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <optional>

namespace textobjectstate {

inline constexpr int kImageSide = 128;

struct ImagePoint {
    float x;
    float y;
};
inline constexpr ImagePoint kBoxTopLeft{16, 20};
inline constexpr ImagePoint kBoxBottomRight{112, 100};
inline constexpr ImagePoint kAnchor{96, 92};
inline constexpr const char* kText = "Nodule 4 mm";

// A magenta beyond the sRGB gamut (L* 60, a* 120, b* -80 as DICOM scales them), which the
// conversion clamps to red and blue 255 and green 0.
inline constexpr std::array<Uint16, 3> kMagentaLab = {39321, 63736, 12336};
inline constexpr COLORREF kMagenta = RGB(255, 0, 255);
// Grey of no importance for the shadow, which is off.
inline constexpr std::array<Uint16, 3> kGreyLab = {32768, 32896, 32896};

namespace detail {

inline bool PutFloats(DcmItem& item, const DcmTagKey& tag, std::initializer_list<Float32> values)
{
    return item.putAndInsertFloat32Array(tag, std::data(values), static_cast<unsigned long>(values.size())).good();
}

inline bool PutLab(DcmItem& item, const DcmTagKey& tag, const std::array<Uint16, 3>& lab)
{
    return item.putAndInsertUint16Array(tag, lab.data(), static_cast<unsigned long>(lab.size())).good();
}

// A text style item with every value such an item must give.
inline bool PutTextStyle(DcmItem& style)
{
    return style.putAndInsertString(DCM_FontName, "Arial").good() &&
           style.putAndInsertString(DCM_FontNameType, "ISO_32000").good() &&
           style.putAndInsertString(DCM_CSSFontName, "sans-serif").good() &&
           PutLab(style, DCM_TextColorCIELabValue, kMagentaLab) &&
           style.putAndInsertString(DCM_HorizontalAlignment, "LEFT").good() &&
           style.putAndInsertString(DCM_VerticalAlignment, "TOP").good() &&
           style.putAndInsertString(DCM_ShadowStyle, "OFF").good() && PutFloats(style, DCM_ShadowOffsetX, {0}) &&
           PutFloats(style, DCM_ShadowOffsetY, {0}) && PutLab(style, DCM_ShadowColorCIELabValue, kGreyLab) &&
           PutFloats(style, DCM_ShadowOpacity, {0}) && style.putAndInsertString(DCM_Underlined, "N").good() &&
           style.putAndInsertString(DCM_Bold, "N").good() && style.putAndInsertString(DCM_Italic, "N").good();
}

}

// Where a text object lies on its image, in image pixels; without anchor it has none.
struct TextPlacement {
    ImagePoint boxTopLeft;
    ImagePoint boxBottomRight;
    std::optional<ImagePoint> anchor;
};

// The edit that gives dcmpsmk's state the text object at `placement`, for
// editedstates::StateFolder::Make.
inline editedstates::Edit AddTextObjectAt(const TextPlacement& placement)
{
    return [placement](DcmDataset& data) {
        using detail::PutFloats;
        DcmItem* layer = editedstates::AppendItem(data, DCM_GraphicLayerSequence);
        DcmItem* annotation = editedstates::AppendItem(data, DCM_GraphicAnnotationSequence);
        DcmItem* text = annotation != nullptr ? editedstates::AppendItem(*annotation, DCM_TextObjectSequence) : nullptr;
        DcmItem* style = text != nullptr ? editedstates::AppendItem(*text, DCM_TextStyleSequence) : nullptr;
        const ImagePoint topLeft = placement.boxTopLeft;
        const ImagePoint bottomRight = placement.boxBottomRight;
        const bool boxed = layer != nullptr && style != nullptr &&
                           layer->putAndInsertString(DCM_GraphicLayer, "TEXT").good() &&
                           layer->putAndInsertString(DCM_GraphicLayerOrder, "1").good() &&
                           annotation->putAndInsertString(DCM_GraphicLayer, "TEXT").good() &&
                           text->putAndInsertString(DCM_UnformattedTextValue, kText).good() &&
                           text->putAndInsertString(DCM_BoundingBoxAnnotationUnits, "PIXEL").good() &&
                           PutFloats(*text, DCM_BoundingBoxTopLeftHandCorner, {topLeft.x, topLeft.y}) &&
                           PutFloats(*text, DCM_BoundingBoxBottomRightHandCorner, {bottomRight.x, bottomRight.y}) &&
                           text->putAndInsertString(DCM_BoundingBoxTextHorizontalJustification, "LEFT").good() &&
                           detail::PutTextStyle(*style);
        if (!boxed || !placement.anchor)
            return boxed;
        return text->putAndInsertString(DCM_AnchorPointAnnotationUnits, "PIXEL").good() &&
               PutFloats(*text, DCM_AnchorPoint, {placement.anchor->x, placement.anchor->y}) &&
               text->putAndInsertString(DCM_AnchorPointVisibility, "Y").good();
    };
}

// The edit that gives dcmpsmk's state of CT_small the text object above.
inline bool AddTextObject(DcmDataset& data)
{
    return AddTextObjectAt(TextPlacement{kBoxTopLeft, kBoxBottomRight, kAnchor})(data);
}

// Whether a pixel shows the annotation's magenta, alone or blended over the image's greys:
// red and blue well above green and close to each other.
inline bool IsMagenta(COLORREF colour)
{
    const int red = GetRValue(colour);
    const int green = GetGValue(colour);
    const int blue = GetBValue(colour);
    return red - green >= 64 && blue - green >= 64 && std::abs(red - blue) <= 48;
}

}
