// Whether an image view shows a selected 3D point: an excluded image shows every point; in slab
// mode the slab decides, otherwise the nearest image within 5.7 mm; with the approach on a point
// near enough counts as approaching (2) with its distance, unless the maximum distance of the
// settings is no finite number.
#include "tests/views/processing/ProcessingScene.h"

#include "settings/MeasurementToolSettings.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace processingtest {
namespace {

using bitmapviewtest::StoredSetting;
using framestest::ShownScene;

// The view of the frame tests, with a point segment in its pane's place of the segment.
struct PointScene {
    // The pane keeps a plain pointer to the segment. Members are destroyed in reverse order, so
    // the segment goes before the pane inside `base`; the destructor therefore takes the pointer
    // out first.
    PointScene() { base.pane.SetSegment(&segment); }
    ~PointScene() { base.pane.SetSegment(nullptr); }
    // A copy's references would still lead into the first scene, and its pane would not know the
    // new segment.
    PointScene(const PointScene&) = delete;
    PointScene& operator=(const PointScene&) = delete;

    // With `plane` the image lies in the transversal plane z = 0.
    bool Show(const std::string& path, bool plane = true)
    {
        // The order matters: the shown image is dereferenced only once Show has succeeded.
        return base.Show(path) && (!plane || PutInTransversalPlane(*base.shown.image));
    }

    // Has to stay the first member, since the references and `created` below are initialised from
    // it.
    ShownScene base;
    PointSegment segment;
    framestest::FramesTestView& view = base.view;
    qvtest::TemporaryStore& store = base.store;
    const bool created = base.created;
};

// One frame with a plane: 1 mm pixels in the transversal plane z = 0.
framestest::PhantomSpec PlanePhantom()
{
    framestest::PhantomSpec spec;
    spec.frames = 1;
    return spec;
}

// The approach switch is cached by its setter; the cache is reset when the test ends.
class Approach {
public:
    explicit Approach(bool on) { Settings::SetPointSelectionApproach(on); }
    // Runs at the end of each table row too, so a switch set for one row does not reach the next.
    ~Approach() { Settings::ResetCache(); }
    Approach(const Approach&) = delete;
    Approach& operator=(const Approach&) = delete;
};

TEST(ImageViewPointSelectionState, TheSegmentsAnswersBecomeTheViewsState)
{
    struct Case {
        const char* name;
        bool excluded;
        // 0 leaves the decision to the nearest image and the plane distance; with 1, 2 or 3 the
        // slab answers instead.
        int slabMode;
        bool approach;
        const wchar_t* maximum; // "PointSelectionApproachMaxDistance"; null: the default 10
        bool nearest;
        double planeDistance;
        bool inSlab;
        PointDistance slabDistance;
        // The state (0 not shown, 1 shown, 2 approaching) and the distance reported with it.
        std::pair<int, double> expected;
    };
    // Without the approach, the nearest image shows the point up to 5.7 mm on either side: 5 and
    // -5 pass, 6 does not. With it, an image that is not the nearest gives 2 up to the maximum: 3
    // passes the default 10, 12 needs the maximum of 20. The nearest one keeps state 1 but reports
    // its distance, as in {1, 4}. In slab mode `nearest` no longer counts, and the approach
    // switches from `inSlab` to `slabDistance`: the row inside the slab has `inSlab` false and
    // still gives 1. A distance marked not applicable gives 0, however small.
    const Case cases[] = {
        {"an excluded image shows every point", true, 0, false, nullptr, false, 50, false, {}, {1, 0}},
        {"nearest image, 5 mm", false, 0, false, nullptr, true, 5, false, {}, {1, 0}},
        {"nearest image, 5 mm on the other side", false, 0, false, nullptr, true, -5, false, {}, {1, 0}},
        {"nearest image, 6 mm", false, 0, false, nullptr, true, 6, false, {}, {0, 0}},
        {"another image is nearer", false, 0, false, nullptr, false, 2, false, {}, {0, 0}},
        {"approaching from 3 mm", false, 0, true, nullptr, false, 3, false, {}, {2, 3}},
        {"nearest image with the approach on", false, 0, true, nullptr, true, 4, false, {}, {1, 4}},
        {"too far to approach", false, 0, true, nullptr, false, 12, false, {}, {0, 0}},
        {"a maximum of 20", false, 0, true, L"20", false, 12, false, {}, {2, 12}},
        {"a maximum that is no number", false, 0, true, L"nan", false, 3, false, {}, {0, 0}},
        {"an infinite maximum", false, 0, true, L"inf", false, 3, false, {}, {0, 0}},
        {"in the slab", false, 1, false, nullptr, false, 0, true, {}, {1, 0}},
        {"outside the slab", false, 3, false, nullptr, true, 0, false, {}, {0, 0}},
        {"inside the slab, approach on", false, 1, true, nullptr, false, 0, false, {PointDistance::kInside, 0}, {1, 0}},
        {"near the slab", false, 2, true, nullptr, false, 0, false, {PointDistance::kOutside, 4}, {2, 4}},
        {"far from the slab", false, 2, true, nullptr, false, 0, false, {PointDistance::kOutside, 11}, {0, 0}},
        {"the slab cannot tell", false, 2, true, nullptr, false, 0, false, {PointDistance::kNotApplicable, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointScene scene;
        ASSERT_TRUE(scene.created);
        ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "plane.dcm", PlanePhantom())));
        // An image without a plane shows no point, so without this check the rows expecting {0, 0}
        // could pass for the wrong reason.
        ASSERT_TRUE(scene.base.shown.image->HasPlaneGeometry());
        scene.view.excludedImage = c.excluded;
        // Stays empty for a null maximum, so nothing is stored and the default applies; otherwise
        // the stored value lives until the end of the row.
        std::optional<StoredSetting> maximum;
        if (c.maximum != nullptr)
            maximum.emplace(L"PointSelectionApproachMaxDistance", c.maximum);
        const Approach approach(c.approach);
        ASSERT_EQ(Settings::GetPointSelectionApproach(), c.approach);
        scene.segment.SetSlabModeField(c.slabMode);
        scene.segment.nearest = c.nearest;
        scene.segment.planeDistance = c.planeDistance;
        scene.segment.inSlab = c.inSlab;
        scene.segment.slabDistance = c.slabDistance;

        const std::pair<int, double> state = scene.view.GetPointSelectionState(zolib::Point3(1, 2, 3));
        EXPECT_EQ(state.first, c.expected.first);
        EXPECT_DOUBLE_EQ(state.second, c.expected.second);
    }
}

TEST(ImageViewPointSelectionState, WithoutAShownImageOrASegmentNoPointIsShown)
{
    PointScene scene;
    ASSERT_TRUE(scene.created);
    // Either of these two answers would show the point if there were an image, so the 0 below can
    // only come from its absence.
    scene.view.excludedImage = true;
    scene.segment.nearest = true;
    const zolib::Point3 point(0, 0, 0);
    EXPECT_EQ(scene.view.GetPointSelectionState(point), (std::pair<int, double>{0, 0}))
        << "nothing shown, though the view would call any image excluded";

    ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "plane.dcm", PlanePhantom())));
    // With the exclusion off, the 1 below has to come from the segment, which makes the next step
    // meaningful: taking the pane away removes that answer.
    scene.view.excludedImage = false;
    EXPECT_EQ(scene.view.GetPointSelectionState(point), (std::pair<int, double>{1, 0}));
    // The view reaches its segment through its pane. The scene's destructor addresses the pane
    // directly, so it still works with the view detached.
    scene.view.SetPane(nullptr);
    EXPECT_EQ(scene.view.GetPointSelectionState(point), (std::pair<int, double>{0, 0})) << "no segment";
}

TEST(ImageViewPointSelectionState, AnImageWithoutAPlaneShowsNoPoint)
{
    PointScene scene;
    ASSERT_TRUE(scene.created);
    framestest::PhantomSpec spec = PlanePhantom();
    spec.planeGeometry = false;
    // Passing false skips PutInTransversalPlane, which would otherwise give the image the plane
    // this test has to do without.
    ASSERT_TRUE(scene.Show(framestest::WritePhantom(scene.store, "flat.dcm", spec), false));
    ASSERT_FALSE(scene.base.shown.image->HasPlaneGeometry());
    // The approach can show a point even when another image is nearer, as the row approaching from
    // 3 mm has it; the missing plane has to rule that out as well.
    const Approach approach(true);
    scene.segment.nearest = false;
    EXPECT_EQ(scene.view.GetPointSelectionState(zolib::Point3(0, 0, 0)), (std::pair<int, double>{0, 0}));
}

}
}
