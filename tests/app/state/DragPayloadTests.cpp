// The thumbnail windows' drag payload in the application state: a series (with its image) or a
// key object selection with its study, each setting dropping the other, and the clear that ends
// every drag.
#include "app/state/Global_C.h"
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

namespace {

class PlainSelection final : public kos::ObjectSelection {};

class DragPayload : public ::testing::Test {
protected:
    // The state goes with the test, so that the next one starts from a state of its own.
    void TearDown() override
    {
        state.ClearDragData();
        Global_C::Destroy();
    }

    Global_C& state = Global_C::Instance();
    const utility::intrusive_ptr<kos::ObjectSelection> selection{new PlainSelection};
    const utility::intrusive_ptr<Study_C> study =
        Study_C::Create(studytest::MakeRecord("1.2.826.0.1.3680043.10.543.31.1"), false);
    const utility::intrusive_ptr<odm::SeriesBase_C> series = odm::SeriesBase_C::Create(nullptr);
};

TEST_F(DragPayload, ASelectionIsKeptWithItsStudyAndDropsTheSeries)
{
    state.SetDragSeriesImage(series, nullptr);
    state.SetDragKeyObjectSelection(selection, study);
    EXPECT_EQ(state.GetDragKeyObjectSelection(), selection);
    EXPECT_EQ(state.GetDragStudy(), study);
    EXPECT_EQ(state.GetDragSeries(), nullptr);
}

TEST_F(DragPayload, ASeriesOrAStudyAloneDropsTheSelection)
{
    state.SetDragKeyObjectSelection(selection, study);
    state.SetDragSeriesImage(series, nullptr);
    EXPECT_EQ(state.GetDragKeyObjectSelection(), nullptr);
    EXPECT_EQ(state.GetDragStudy(), nullptr);
    EXPECT_EQ(state.GetDragSeries(), series);

    state.SetDragKeyObjectSelection(selection, study);
    state.SetDragStudy(study);
    EXPECT_EQ(state.GetDragKeyObjectSelection(), nullptr);
    EXPECT_EQ(state.GetDragStudy(), study);
}

TEST_F(DragPayload, TheClearDropsTheSelectionWithTheRest)
{
    state.SetDragKeyObjectSelection(selection, study);
    state.ClearDragData();
    EXPECT_EQ(state.GetDragKeyObjectSelection(), nullptr);
    EXPECT_EQ(state.GetDragStudy(), nullptr);
    // The payload held the last other reference but the test's.
    EXPECT_EQ(selection->use_count(), 1);
}

}
