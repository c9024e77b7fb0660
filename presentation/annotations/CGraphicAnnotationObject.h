#pragma once
// The drawable objects of graphic annotations: what a presentation state's graphic annotation
// sequence (or a CAD report) places over an image, in the units the object was given in. The
// objects are made and filled by their reader and never change afterwards, so the image's layers
// and the module that read them share them.
#include "core/geometry/Point2.h"
#include "objectmodel/CImageGraphicAnnotations.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <vector>

class CBaseView;

namespace presentation {

class AnnotationGraphics;

// Graphic annotation units.
inline constexpr int kUnitsOther = 0;
inline constexpr int kUnitsPixel = 1;   // image columns and rows
inline constexpr int kUnitsDisplay = 2; // the displayed area, 0 to 1 across
inline constexpr int kUnitsMatrix = 3;

class CGraphicAnnotationObject : public CGraphicAnnotationItem {
public:
    // Draws the object for the view; `highlight` for the objects of the selected layer. The base
    // draws nothing.
    virtual void Draw(AnnotationGraphics& graphics, CBaseView& view, bool highlight);
    // Whether the client point of the view hits the object; never in the base.
    virtual bool HitTest(POINT point, CBaseView& view);

    void AddPoint(float x, float y);
    // The points become (values[0], values[1]), (values[2], values[3]), ...; an odd last value
    // is ignored.
    void SetPoints(const float* values, std::size_t count);

    // MapAnnotationPoint: the client point of `point` given in `units` on the view: PIXEL
    // through the view's image-to-normalised mapping (which divides by the extents of the image
    // as stored, turned or not), then, as DISPLAY, through its normalised-to-client mapping,
    // which turns and flips with the view's orientation when `flag` is 0 and leaves the
    // orientation out otherwise; other units unchanged. A view without transformation maps to
    // (0, 0).
    static zolib::Point2 ToClientPoint(CBaseView& view, const zolib::Point2& point, int units, int flag = 0);

    std::int32_t graphicGroupId = -1;
    std::int32_t compoundGraphicInstanceId = -1;
    std::uint16_t numberOfGraphicPoints = 0;
    std::vector<zolib::Point2> points;

protected:
    CGraphicAnnotationObject() noexcept = default;
    ~CGraphicAnnotationObject() override = default;
};

using AnnotationObjectPtr = utility::intrusive_ptr<CGraphicAnnotationObject>;

// A length given in `units` as client pixels on the view: PIXEL and DISPLAY map (0, 0) and
// (L, L), L = |length|, and take the larger of the two coordinate differences; other units give
// |length|.
double ConvertAnnotationLength(double length, CBaseView& view, int units);
// The arm of a point marker's cross: 0.01 of the client distance (|dx| + |dy|) between the
// normalised image points (0, 0) and (1, 0).
double GetPointMarkerSize(CBaseView& view);
// "serif", "sans-serif", "cursive", "fantasy" and "monospace" to a font family; anything else
// (other cases too) to an empty name.
std::wstring MapGenericFontFamily(const std::wstring& name);

}
