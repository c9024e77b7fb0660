// A point group draws its value boxes in order, leaving out the one the caller skips, and its
// label last; the automation record lists the boxes in the order they were drawn.
#include "measurements/objects/CMeasurementPointGroup.h"

#include "frames/generic/DrawContextSwitch.h"
#include "measurements/objects/CMeasurementText.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/label/LabelScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "views/drawers/ShadowDrawing.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gditest::MemorySurface;
using measurementtest::TestMeasurementKind;

class PointGroupLabels : public labeltest::LabelScene {};

// DrawLabels is run once per case on the same group, and the texts it records are compared in
// sequence, so a wrong order fails just as a missing box does.
TEST_F(PointGroupLabels, TheValueBoxesAreDrawnInOrderThenTheLabel)
{
    const labeltest::ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CBaseView* view = MakeImageView(image);
    ASSERT_NE(view, nullptr);
    const utility::intrusive_ptr<TestMeasurementKind> measurement(new TestMeasurementKind(frames::DISTANCE));
    measurement->SetLine({0.25, 0.25}, {0.75, 0.75});
    measurement->SetAllowsFixedFont(false);
    // The reference points into the measurement, which the intrusive pointer above keeps alive for
    // the whole test.
    CMeasurementPointGroup& group = *measurement->GetGroup(0);
    group.SetExtraLabelText(L"first", 0);
    group.SetExtraLabelText(L"second", 1);
    group.SetMainLabelText(0, L"label");

    struct Case {
        int skipped;
        std::vector<std::string> texts;
    };
    // The value -1 matches no box, so all are drawn. Skipping 0 removes "first" and leaves
    // "second", then "label".
    const Case cases[] = {
        {-1, {"first", "second", "label"}},
        {0, {"second", "label"}},
        {1, {"first", "label"}},
    };
    frames::EnableDrawContext();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skipped);
        // Each case gets its own element, so records of an earlier case cannot add to the list.
        Json::Value element(Json::objectValue);
        MemorySurface surface(512, 512);
        {
            ShadowDrawing::CPrimitivesRecorder recorder;
            recorder.AttachTo(element, "drawPrimitives");
            CDC dc;
            dc.Attach(surface.Dc());
            group.DrawLabels(&dc, view, *measurement, 0, c.skipped);
            // An MFC CDC deletes the DC it still holds when it is destroyed. Detaching leaves the
            // handle to the surface that supplied it.
            dc.Detach();
        }
        // The records are read after the recorder's scope has ended. If nothing was recorded the
        // list stays empty and the comparison fails.
        std::vector<std::string> drawn;
        for (const Json::Value& record : element["texts"])
            drawn.push_back(record["text"].asString());
        EXPECT_EQ(drawn, c.texts);
    }
}

}
