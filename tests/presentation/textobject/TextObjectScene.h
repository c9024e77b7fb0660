#pragma once
// The text drawing tests' scene: a started GDI+ layer, a white 600 x 480 memory surface with a
// graphics on it, and a view window of that size whose displayed area (0 to 1) lies on client
// (50, 40) to (550, 440), numbered so that label heights scale with it at zoom 1. Texts are red
// in Arial unless a test changes them; GDI+ itself measures and draws them for comparison.
#include "presentation/annotations/AnnotationGraphics.h"
#include "presentation/annotations/CTextObject.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"
#include "tests/presentation/graphicobjects/GraphicObjectScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace textobjecttest {

using graphicobjectstest::kBlue;
using graphicobjectstest::kRed;
using graphicobjectstest::kWhite;

// The graphic objects' mapped view over the displayed area of the scene, numbered and at zoom 1,
// with the inverse of its mapping and an orientation code the test sets.
class TextView : public graphicobjectstest::MappedView {
public:
    TextView()
    {
        origin = {50, 40};
        size = {500, 400};
    }
    std::int32_t GetViewValue() override { return 1; }
    double GetZoom() override { return 1.0; }
    zolib::Point2 ViewToImage(const zolib::Point2& point) override
    {
        return {(point.x - origin.x) / size.x, (point.y - origin.y) / size.y};
    }
    // The mapped view places the image the same whatever its orientation code says.
    zolib::Point2 NormalizedToUnturnedView(const zolib::Point2& point) override { return NormalizedToView(point, 0); }
    zolib::Point2 UnturnedViewToNormalized(const zolib::Point2& point) override { return ViewToImage(point); }
    void SetOrientationCode(int code) { m_processing.orientation = code; }
};

using TextObjectPtr = utility::intrusive_ptr<presentation::CTextObject>;

class TextObjectScene : public gdiplustest::Started {
protected:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 480;
    // Where the reference text is laid out from.
    static constexpr float kReferenceLeft = 100;
    static constexpr float kReferenceTop = 100;

    void SetUp() override
    {
        gdiplustest::Started::SetUp();
        surface = std::make_unique<gditest::MemorySurface>(kWidth, kHeight, kWhite);
        graphics = std::make_unique<gdiplustest::GraphicsOn>(surface->Dc());
        ASSERT_EQ(graphics->status(), Gdiplus::Ok);
        ASSERT_TRUE(view.Create(nullptr, L"", WS_POPUP, RECT{0, 0, kWidth, kHeight}, nullptr, 0x5150));
    }
    void TearDown() override
    {
        view.DestroyWindow();
        graphics.reset();
        surface.reset();
        gdiplustest::Started::TearDown();
    }

    // A red Arial text with a style and nothing else: no box, no anchor.
    static TextObjectPtr MakeText(const std::wstring& text)
    {
        TextObjectPtr object(new presentation::CTextObject);
        object->text = text;
        object->textStyle = std::make_unique<presentation::GraphicTextStyle>();
        presentation::GraphicTextStyle& style = *object->textStyle;
        style.fontName = L"Arial";
        style.textColour = kRed;
        style.shadowStyle = 2;
        style.verticalAlignment = presentation::GraphicTextStyle::kAlignTop;
        return object;
    }
    // Gives the object a box between two DISPLAY points.
    static void SetBox(presentation::CTextObject& object, zolib::Point2 topLeft, zolib::Point2 bottomRight)
    {
        object.boundingBoxUnits = presentation::kUnitsDisplay;
        object.boundingBoxTopLeftIndex = static_cast<std::int32_t>(object.points.size());
        object.points.push_back(topLeft);
        object.boundingBoxBottomRightIndex = static_cast<std::int32_t>(object.points.size());
        object.points.push_back(bottomRight);
    }
    static void SetAnchor(presentation::CTextObject& object, zolib::Point2 anchor, bool visible)
    {
        object.anchorUnits = presentation::kUnitsDisplay;
        object.anchorIndex = static_cast<std::int32_t>(object.points.size());
        object.points.push_back(anchor);
        object.anchorVisible = visible;
    }
    // Draws the object on the surface; the graphics' status afterwards.
    GpStatus Draw(presentation::CTextObject& object)
    {
        presentation::AnnotationGraphics target(graphics->get());
        object.Draw(target, view, false);
        return target.GetStatus();
    }
    int InkCount() const { return kWidth * kHeight - surface->Count(kWhite); }
    // The box GDI+ measures the text in, in Arial of `size` pixels, laid out from `layout`.
    GpRectF Measure(const std::wstring& text, float size, const GpRectF& layout) const
    {
        gdiplustest::Owned<GpFontFamily, GdipDeleteFontFamily> family;
        EXPECT_EQ(GdipCreateFontFamilyFromName(L"Arial", nullptr, family.out()), Gdiplus::Ok);
        gdiplustest::Owned<GpFont, GdipDeleteFont> font;
        EXPECT_EQ(GdipCreateFont(family.get(), size, 0, Gdiplus::UnitPixel, font.out()), Gdiplus::Ok);
        GpRectF bounds;
        EXPECT_EQ(GdipMeasureString(graphics->get(), text.c_str(), static_cast<INT>(text.size()), font.get(), &layout,
                                    nullptr, &bounds, nullptr, nullptr),
                  Gdiplus::Ok);
        return bounds;
    }
    // The ink of the text drawn by GDI+ itself at `size` pixels on a fresh surface, laid out
    // from the reference corner without a string format.
    RECT ReferenceInk(const std::wstring& text, float size) const
    {
        gditest::MemorySurface reference(kWidth, kHeight, kWhite);
        gdiplustest::GraphicsOn on(reference.Dc());
        gdiplustest::Owned<GpFontFamily, GdipDeleteFontFamily> family;
        EXPECT_EQ(GdipCreateFontFamilyFromName(L"Arial", nullptr, family.out()), Gdiplus::Ok);
        gdiplustest::Owned<GpFont, GdipDeleteFont> font;
        EXPECT_EQ(GdipCreateFont(family.get(), size, 0, Gdiplus::UnitPixel, font.out()), Gdiplus::Ok);
        gdiplustest::Owned<GpBrush, GdipDeleteBrush> brush;
        GpSolidFill* fill = nullptr;
        EXPECT_EQ(GdipCreateSolidFill(0xFFFF0000u, &fill), Gdiplus::Ok);
        *brush.out() = fill;
        const GpRectF layout(kReferenceLeft, kReferenceTop, 400, 300);
        EXPECT_EQ(GdipDrawString(on.get(), text.c_str(), static_cast<INT>(text.size()), font.get(), &layout, nullptr,
                                 brush.get()),
                  Gdiplus::Ok);
        return reference.InkedBox(kWhite);
    }
    // The box of the non-white pixels apart from a leader from `anchor` to `end`: those within
    // two pixels of the line, and the arrowhead's arms of `arm` pixels at the anchor.
    RECT InkApartFromLeader(const zolib::Point2& anchor, const zolib::Point2& end, double arm) const
    {
        const zolib::Point2 along = end - anchor;
        const double squared = std::max(zolib::Point2::Dot(along, along), 1e-12);
        RECT box{kWidth, kHeight, 0, 0};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (surface->At(x, y) == kWhite)
                    continue;
                const zolib::Point2 at{double(x), double(y)};
                const double t = std::clamp(zolib::Point2::Dot(at - anchor, along) / squared, 0.0, 1.0);
                if ((at - (anchor + along * t)).Norm() <= 2 || (at - anchor).Norm() <= arm + 2)
                    continue;
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                           std::max<LONG>(box.bottom, y + 1)};
            }
        return box.right == 0 ? RECT{0, 0, 0, 0} : box;
    }

    TextView view;
    std::unique_ptr<gditest::MemorySurface> surface;
    std::unique_ptr<gdiplustest::GraphicsOn> graphics;
};

}
