// The text annotation on CT_small's mapped view: made at the press (the cursor over the view) and
// answering 0x1004, its label text as its value text, never the fixed font, the label bit adding
// 0x40 outside creation, and a copy that keeps the default-position flag.
#include "tests/measurements/point/PointScene.h"

#include <gtest/gtest.h>

namespace {

using pointtest::AnnotationUnderTest;

class AnnotationTest : public pointtest::PointScene {
protected:
    // The cursor put over a client point of the scene's view.
    void PutCursorAt(POINT client)
    {
        POINT screen = client;
        ASSERT_NE(::ClientToScreen(view->GetSafeHwnd(), &screen), FALSE);
        ASSERT_NE(::SetCursorPos(screen.x, screen.y), FALSE);
    }

    AnnotationUnderTest annotation;
};

TEST_F(AnnotationTest, CreationMakesOneGroupAtTheCursorAndAnswersThatTheLabelIsBeingPlaced)
{
    PutCursorAt(POINT{180, 330});
    EXPECT_EQ(annotation.BeginCreation(view), 0x1004);
    ASSERT_EQ(annotation.GetGroupCount(), 1);
    EXPECT_EQ(annotation.GetGroup(0)->GetPointCount(), 1);
    EXPECT_EQ(annotation.GetGroupImage(0), image);
    const POINT placed = ScreenPoint(annotation, view);
    EXPECT_EQ(placed.x, 180);
    EXPECT_EQ(placed.y, 330);
    EXPECT_EQ(annotation.GetType(), 5);
    EXPECT_EQ(annotation.GetStoredTypeName(), "TEXT");
}

TEST_F(AnnotationTest, CreationOnAViewThatShowsNothingMakesNoGroupAndStillAnswersTheLabel)
{
    view->Show(nullptr, 0);
    PutCursorAt(POINT{180, 330});
    EXPECT_EQ(annotation.BeginCreation(view), 0x1004);
    EXPECT_EQ(annotation.GetGroupCount(), 0);
}

TEST_F(AnnotationTest, TheValueTextIsTheLabelAndTheFixedFontIsNeverAllowed)
{
    ASSERT_TRUE(PlaceAt(annotation, POINT{256, 256}));
    std::wstring text = L"old";
    EXPECT_TRUE(annotation.GetValueText(text, 0, 0));
    EXPECT_EQ(text, L"");
    annotation.SetLabelText(L"Lesion 2");
    EXPECT_TRUE(annotation.GetValueText(text, 0, 0));
    EXPECT_EQ(text, L"Lesion 2");
    EXPECT_FALSE(annotation.AllowsFixedFont());
}

TEST_F(AnnotationTest, TheLabelBitAddsTheAnnotationFlagOnlyOutsideCreation)
{
    struct Case {
        std::int32_t hitFlags;
        std::int32_t expected;
    };
    // The base already answers 0x40 for any hit outside creation; the label bit keeps it there.
    const Case cases[] = {
        {0x4, 0x40}, {0x1004, 0}, {0x2, 0x40}, {0x1002, 0}, {0, 0}, {0x1000, 0},
    };
    for (const Case& c : cases) {
        std::int32_t out = -1;
        annotation.GetHitFlags(out, view, c.hitFlags);
        EXPECT_EQ(out, c.expected) << std::hex << c.hitFlags;
    }
}

TEST_F(AnnotationTest, ACopyKeepsTheLabelThePointAndTheDefaultPositionFlag)
{
    ASSERT_TRUE(PlaceAt(annotation, POINT{256, 256}));
    annotation.SetLabelText(L"Note");
    annotation.GetAuxiliaryPoints2().push_back(annotation.GetGroup(0)->GetPoint(0));
    ASSERT_TRUE(annotation.ResetTextAnchor(view, 0));
    ASSERT_TRUE(annotation.IsAtDefaultPosition());

    utility::intrusive_ptr<CMeasurement> copy;
    annotation.Clone(copy);
    auto* copied = dynamic_cast<CMeasurementAnnotation*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->IsAtDefaultPosition());
    EXPECT_EQ(copied->GetLabelText(), L"Note");
    EXPECT_EQ(copied->GetUID(), annotation.GetUID());
    EXPECT_EQ(copied->GetGroup(0)->GetPoint(0), annotation.GetGroup(0)->GetPoint(0));

    AnnotationUnderTest fresh;
    fresh.Clone(copy);
    EXPECT_FALSE(dynamic_cast<CMeasurementAnnotation&>(*copy).IsAtDefaultPosition());
}

}
