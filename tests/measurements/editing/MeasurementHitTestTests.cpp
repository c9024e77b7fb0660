// The hit test of a measurement on CT_small's mapped view, where the line runs from (206, 206) to
// (306, 306) and a label box hangs 20 pixels right of and below its point: a label under the
// mouse wins over the points and becomes the hot label, point labels are found before the group
// label, a label without text is passed over, a point hit stores where the drag starts,
// and the hover flag and step codes the base answers.
#include "measurements/objects/CMeasurementText.h"
#include "tests/measurements/editing/EditingScene.h"

#include <gtest/gtest.h>

namespace {

using editingtest::EditingKind;

// Inside the box of a label that hangs from point 1 (its corner lies at (326, 326)).
constexpr POINT kOnPointOneLabels{330, 330};

class MeasurementHitTest : public editingtest::EditingScene {
protected:
    void SetUp() override
    {
        EditingScene::SetUp();
        measurement.SetAllowsFixedFont(false);
        measurement.SetLine({0.25, 0.25}, {0.75, 0.75});
    }

    CMeasurementPointGroup& Group() { return *measurement.GetGroup(0); }

    EditingKind measurement;
};

TEST_F(MeasurementHitTest, ALabelUnderTheMouseBecomesHotAndTheOldHotLabelLosesItsHighlight)
{
    Group().SetMainLabelText(0, L"Label");
    Group().SetExtraLabelText(L"12 mm", 1);
    CMeasurementText* groupLabel = Group().GetMainLabel();
    CMeasurementText* pointLabel = Group().FindExtraLabel(1);
    std::int32_t hitFlags = 0;
    measurement.SetHotLabel(groupLabel, 0, hitFlags);
    ASSERT_EQ(groupLabel->GetStatus(), CMeasurementText::EDIT);

    // A point lies under the label too: the label wins.
    measurement.hitIndex = 1;
    hitFlags = 0x2;
    bool changed = false;
    EXPECT_TRUE(measurement.HitTest(kOnPointOneLabels, view, changed, hitFlags));
    EXPECT_TRUE(changed);
    EXPECT_EQ(hitFlags, 0x4);
    EXPECT_EQ(measurement.GetHotLabel(), pointLabel);
    EXPECT_EQ(measurement.GetHotLabelGroup(), 0);
    EXPECT_EQ(pointLabel->GetStatus(), CMeasurementText::EDIT);
    EXPECT_EQ(groupLabel->GetStatus(), CMeasurementText::NONE);
    EXPECT_TRUE(measurement.GetSnapshot().empty());

    // The same label again with the same flags changes nothing.
    measurement.hitIndex = -1;
    EXPECT_TRUE(measurement.HitTest(kOnPointOneLabels, view, changed, hitFlags));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(measurement.HitTestChanged(kOnPointOneLabels, view, hitFlags));
}

TEST_F(MeasurementHitTest, PointLabelsComeBeforeTheGroupLabelAndLabelsWithoutTextAreNotHit)
{
    struct Row {
        const char* name;
        const wchar_t* groupText;
        const wchar_t* pointText;
        bool pointLabelHit;
        bool groupLabelHit;
    };
    const Row rows[] = {
        {"both with text", L"Label", L"12 mm", true, false},
        {"the point label empty", L"Label", L"", false, true},
        {"both empty", L"", L"", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditingKind kind;
        kind.SetAllowsFixedFont(false);
        kind.SetLine({0.25, 0.25}, {0.75, 0.75});
        CMeasurementPointGroup& group = *kind.GetGroup(0);
        group.SetMainLabelText(1, row.groupText);
        group.SetExtraLabelText(row.pointText, 1);
        const auto [label, index] = kind.HitTestLabel(kOnPointOneLabels, view, 0);
        EXPECT_EQ(label == group.FindExtraLabel(1), row.pointLabelHit);
        EXPECT_EQ(label == group.GetMainLabel(), row.groupLabelHit);
        EXPECT_EQ(index, label != nullptr ? 0 : -1);
    }
}

TEST_F(MeasurementHitTest, APointHitSnapshotsThePointsAndAMissAnswersFalse)
{
    measurement.hitIndex = 1;
    std::int32_t hitFlags = 0x2;
    bool changed = false;
    EXPECT_TRUE(measurement.HitTest(POINT{306, 306}, view, changed, hitFlags));
    EXPECT_TRUE(changed);
    EXPECT_EQ(measurement.GetHotPoint(), 1);
    ASSERT_EQ(measurement.GetSnapshot().size(), 2u);
    EXPECT_EQ(measurement.GetSnapshot()[1].index, 1);
    EXPECT_EQ(measurement.GetSnapshot()[1].point, (zolib::Point3{0.75, 0.75, 0}));
    // The anchor is the mouse position in CT_small's patient space: a tenth of the image past its
    // middle along both axes.
    zolib::Point3 middle;
    ASSERT_TRUE(measurement.HitTest(POINT{256, 256}, view, changed, hitFlags));
    middle = measurement.GetDragAnchor();
    ASSERT_TRUE(measurement.HitTest(POINT{276, 276}, view, changed, hitFlags));
    EXPECT_NEAR(measurement.GetDragAnchor().x - middle.x, editingtest::kPatientStepOfTenth, 1e-6);
    EXPECT_NEAR(measurement.GetDragAnchor().y - middle.y, editingtest::kPatientStepOfTenth, 1e-6);

    measurement.hitIndex = -1;
    EXPECT_FALSE(measurement.HitTest(POINT{20, 480}, view, changed, hitFlags));
    EXPECT_TRUE(changed);
    EXPECT_EQ(measurement.GetHotPoint(), -1);
}

// What the base answers the manager about a hit and a step: the hover flag 64 for any hit but
// one during creation, and a section step that ends an edit (16) except while creating.
TEST(MeasurementHitFlags, AnyHitButOneDuringCreationHovers)
{
    struct Row {
        std::int32_t hitFlags;
        std::int32_t hover;
        std::int32_t sectionStep;
    };
    const Row rows[] = {{0, 0, 16}, {0x2, 64, 16}, {0x4, 64, 16}, {0x1000, 0, 0}, {0x1002, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hitFlags);
        EditingKind measurement;
        std::int32_t out = -1;
        measurement.GetHitFlags(out, nullptr, row.hitFlags);
        EXPECT_EQ(out, row.hover);
        out = -1;
        measurement.OnSectionStep(nullptr, row.hitFlags, out);
        EXPECT_EQ(out, row.sectionStep);
        out = -1;
        measurement.OnCreationStep(nullptr, row.hitFlags, out);
        EXPECT_EQ(out, 16);
    }
}

}
