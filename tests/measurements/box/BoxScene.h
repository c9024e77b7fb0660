#pragma once
// The scene of the box-editing tests: the line scene's mapped image view of pydicom's CT_small
// (the image is the square of 200 client pixels centred on (256, 256), turned and flipped by the
// view's orientation code) and a box kind made and grabbed there as the manager does it: the
// press begins the creation with the cursor at the press, the release puts the second corner
// down, a hover hit-tests the handles and a press starts the drag.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement2DRectangle.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/line/LineScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>

namespace boxtest {

// The box base with a counted copy and a count of the values it was asked to compute; what the
// values are is not these tests' matter.
class TestBox : public CMeasurement2DRectangle {
public:
    TestBox() : CMeasurement2DRectangle(nullptr, frames::RECTANGLE) {}
    TestBox(const TestBox& other) = default;

    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override
    {
        copy = utility::intrusive_ptr<CMeasurement>(new TestBox(*this));
    }
    bool UpdateValues(CBaseView*, bool, std::int32_t) override
    {
        ++valueUpdates;
        return true;
    }
    // Shown on every view, as a measurement read from an item is before its first display.
    void MarkLoaded() { SetLoaded(true); }

    int valueUpdates = 0;
};

// A screen rectangle (A.x, A.y, B.x, B.y) that prints itself when a comparison fails.
struct Corners {
    LONG ax = 0;
    LONG ay = 0;
    LONG bx = 0;
    LONG by = 0;
    bool operator==(const Corners&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Corners& corners)
{
    return out << "A(" << corners.ax << ", " << corners.ay << ") B(" << corners.bx << ", " << corners.by << ")";
}

class BoxScene : public linetest::LineScene {
protected:
    // A box pressed at `press` and released at `release` on the view, as the manager makes one:
    // the creation flags end cleared.
    std::unique_ptr<TestBox> MakeBox(POINT press, POINT release)
    {
        auto box = std::make_unique<TestBox>();
        measurementtest::CreationDriver driver(*box, view);
        std::int32_t flags = driver.Press(press);
        EXPECT_EQ(flags, measurements::kHitCreating);
        driver.MoveTo(release);
        EXPECT_EQ(box->AddPointAtScreen(release, view, flags), 2);
        EXPECT_EQ(flags, measurements::kHitNothing);
        return box;
    }

    // The mouse hovers over `at` and presses there: the handle hit becomes hot and the drag starts.
    // The hit flags the manager then keeps.
    std::int32_t Grab(CMeasurement& box, POINT at)
    {
        std::int32_t flags = 0;
        bool changed = false;
        box.HitTest(at, view, changed, flags);
        box.HitTestChanged(at, view, flags);
        return flags;
    }

    Corners ScreenCorners(CMeasurement2DRectangle& box)
    {
        RECT corners{};
        EXPECT_TRUE(box.GetScreenRectangle(view, 0, corners, 0));
        return Corners{corners.left, corners.top, corners.right, corners.bottom};
    }
};

}
