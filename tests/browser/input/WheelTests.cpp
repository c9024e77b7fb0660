// Wheel turns over an embedded series list scroll the studies list by whole rows: 120 units a
// row, smaller turns adding up in either direction.
#include "tests/browser/input/InputScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace inputtest;

// Ames expanded over two spacer rows, then 40 more studies: the list scrolls.
class WheelOverSeries : public InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        std::vector<RowPlan> plan{{"Ames^Ada", true, 2}};
        for (int more = 0; more < 40; ++more)
            plan.push_back({"Berg^" + std::to_string(more)});
        ASSERT_NO_FATAL_FAILURE(ShowRows(plan));
        // The wheel goes to the window with the focus: the embedded list the user clicked.
        ::SetFocus(Lines(0).GetSafeHwnd());
        qvtest::PumpDialogInput();
        ASSERT_EQ(::GetFocus(), Lines(0).GetSafeHwnd());
    }
};

TEST_F(WheelOverSeries, TurnsAddUpToWholeRowsInEitherDirection)
{
    struct Step {
        int delta; // positive: away from the user, towards the list's top
        int top;
        int remainder;
    };
    const Step steps[] = {
        {-60, 0, -60},  // half a notch: nothing yet
        {-60, 1, 0},    // the second half: one row down
        {-360, 4, 0},   // three notches at once
        {180, 3, 60},   // one notch and a half up
        {-60, 3, 0},    // back to no remainder without a row
        {-250, 5, -10}, // two rows, ten units kept
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.delta);
        Wheel(RowPoint(1, 100), step.delta);
        EXPECT_EQ(list->GetTopIndex(), step.top);
        EXPECT_EQ(list->m_wheelRemainder, step.remainder);
    }
}

}
