// Text boxes on views that turn and flip the image: the text keeps inside its box as the view
// shows it, whatever the orientation code.
#include "measurements/objects/LabelOrientation.h"
#include "tests/presentation/textobject/TextObjectScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace textobjecttest {

// The displayed area as a square of 400 pixels about (300, 240), turned and flipped by the
// orientation code as the views show images.
class TurnedView : public TextView {
public:
    zolib::Point2 NormalizedToView(const zolib::Point2& point, int) override
    {
        return kCentre + LabelOrientation::VectorToView(code, point - zolib::Point2{0.5, 0.5}) * 400.0;
    }
    zolib::Point2 ViewToImage(const zolib::Point2& point) override
    {
        return zolib::Point2{0.5, 0.5} + LabelOrientation::VectorFromView(code, (point - kCentre) / 400.0);
    }
    zolib::Point2 NormalizedToUnturnedView(const zolib::Point2& point) override
    {
        return kCentre + (point - zolib::Point2{0.5, 0.5}) * 400.0;
    }
    zolib::Point2 UnturnedViewToNormalized(const zolib::Point2& point) override
    {
        return zolib::Point2{0.5, 0.5} + (point - kCentre) / 400.0;
    }
    void Turn(int value)
    {
        code = value;
        SetOrientationCode(value);
    }
    static constexpr zolib::Point2 kCentre{300, 240};
    int code = 0;
};

class TextObjectTurnedView : public TextObjectScene {};

// The box is laid out as the unturned view shows it and the text then turned with the view: the
// ink lies inside the box as the turned view shows it. Corners taken already turned would be
// turned twice and leave the box on every code but 0.
TEST_F(TextObjectTurnedView, TheTextStaysInsideItsBoxOnEveryOrientation)
{
    for (int code = 0; code < 8; ++code) {
        SCOPED_TRACE(testing::Message() << "orientation " << code);
        TurnedView turned;
        turned.Turn(code);
        surface->Fill(kWhite);
        TextObjectPtr text = MakeText(L"Turned with the view");
        SetBox(*text, {0.1, 0.1}, {0.7, 0.2});
        presentation::AnnotationGraphics target(graphics->get());
        text->Draw(target, turned, false);
        const zolib::Point2 a = presentation::CGraphicAnnotationObject::ToClientPoint(turned, {0.1, 0.1}, 2, 0);
        const zolib::Point2 b = presentation::CGraphicAnnotationObject::ToClientPoint(turned, {0.7, 0.2}, 2, 0);
        const RECT ink = surface->InkedBox(kWhite);
        ASSERT_GT(ink.right, ink.left);
        EXPECT_GE(ink.left, std::min(a.x, b.x) - 2);
        EXPECT_LE(ink.right, std::max(a.x, b.x) + 2);
        EXPECT_GE(ink.top, std::min(a.y, b.y) - 2);
        EXPECT_LE(ink.bottom, std::max(a.y, b.y) + 2);
        gdiplustest::SavePicture(*surface, "text-turned-view-" + std::to_string(code));
    }
}

}
