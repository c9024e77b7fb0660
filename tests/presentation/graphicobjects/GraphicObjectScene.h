#pragma once
// The drawing tests' scene: a started GDI+ layer, a white memory surface with a graphics on it,
// and a view whose display area lies at a chosen client origin and size (so that display and
// pixel units map by a known scale), answering whether it lies in a mammography frame as the
// test says. Objects made here are solid red lines of one pixel unless a test changes them.
#include "presentation/annotations/AnnotationGraphics.h"
#include "presentation/annotations/CGraphicObject.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"
#include "views/bitmap/CBitmapView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace graphicobjectstest {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

// A bitmap view without graph whose display area (0..1) covers `size` client pixels from
// `origin`, over an image of `imageSize` pixels.
class MappedView : public CBitmapView {
public:
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }
    bool IsInMammoFrame() override { return inMammographyFrame; }

    zolib::Point2 ImageToNormalized(const zolib::Point2& point) override
    {
        return {point.x / imageSize.x, point.y / imageSize.y};
    }
    zolib::Point2 NormalizedToView(const zolib::Point2& point, int) override
    {
        return {origin.x + point.x * size.x, origin.y + point.y * size.y};
    }

    zolib::Point2 origin{0, 0};
    zolib::Point2 size{100, 100};
    zolib::Point2 imageSize{100, 100};
    bool inMammographyFrame = false;
};

using GraphicObjectPtr = utility::intrusive_ptr<presentation::CGraphicObject>;

class GraphicObjectScene : public gdiplustest::Started {
protected:
    static constexpr int kSide = 128;

    void SetUp() override
    {
        gdiplustest::Started::SetUp();
        surface = std::make_unique<gditest::MemorySurface>(kSide, kSide, kWhite);
        graphics = std::make_unique<gdiplustest::GraphicsOn>(surface->Dc());
        ASSERT_EQ(graphics->status(), Gdiplus::Ok);
    }
    void TearDown() override
    {
        graphics.reset();
        surface.reset();
        gdiplustest::Started::TearDown();
    }

    // A graphic of the type through the points (client pixels: units other than PIXEL and
    // DISPLAY are not mapped), a solid opaque red line of one pixel.
    static GraphicObjectPtr MakeGraphic(int type, const std::vector<zolib::Point2>& points)
    {
        GraphicObjectPtr object(new presentation::CGraphicObject);
        object->graphicType = type;
        object->units = presentation::kUnitsOther;
        object->points = points;
        object->lineStyle = std::make_unique<presentation::GraphicLineStyle>();
        object->lineStyle->patternOnColours[0].colour = kRed;
        object->lineStyle->patternOnOpacity = 255;
        object->lineStyle->patternOffOpacity = 0;
        object->lineStyle->thickness = 1;
        return object;
    }
    // Gives the object a solid opaque fill of `colour` and marks it filled.
    static void FillWith(presentation::CGraphicObject& object, COLORREF colour)
    {
        object.fillStyle = std::make_unique<presentation::GraphicFillStyle>();
        object.fillStyle->patternOnColour = colour;
        object.fillStyle->patternOnOpacity = 255;
        object.filled = true;
    }
    // Draws the object on the surface; the graphics' status afterwards.
    GpStatus Draw(presentation::CGraphicObject& object, bool highlight = false)
    {
        presentation::AnnotationGraphics target(graphics->get());
        object.Draw(target, view, highlight);
        return target.GetStatus();
    }
    COLORREF At(int x, int y) const { return surface->At(x, y); }

    MappedView view;
    std::unique_ptr<gditest::MemorySurface> surface;
    std::unique_ptr<gdiplustest::GraphicsOn> graphics;
};

}
