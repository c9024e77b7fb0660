// A section view's own state without a window: its initial values, the alignment it takes over
// from the view it replaces, its context menu, its orbit and the notifications it sends.
#include "app/notify/NotificationCode.h"
#include "mpr/views/C3DOrbit.h"
#include "mpr/views/CSectionView.h"
#include "tests/frames/NotificationRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace mprtest {
namespace {

// The view with the base's display flags within reach of the tests.
class ProbedSectionView : public CSectionView {
public:
    using CSectionView::GetValueRange;
    explicit ProbedSectionView(std::int32_t kind = 0) : CSectionView(nullptr, kind, nullptr) {}
    void SetAlignmentCode(std::uint32_t code) { m_alignment = code; }
};

TEST(SectionViewState, StartsEmptyFollowingThePointWithItsKind)
{
    ProbedSectionView view(2);
    EXPECT_EQ(view.GetViewType(), 0x13u);
    EXPECT_EQ(view.GetViewKindName(), L"Section view");
    EXPECT_EQ(view.GetSectionKind(), 2);
    EXPECT_TRUE(view.IsOnline());
    EXPECT_EQ(view.GetOrthogonalGroup(), nullptr);
    EXPECT_EQ(view.GetReferenceImage(), nullptr);
    EXPECT_EQ(view.GetShownObject(false), nullptr);
    for (int index = 0; index < 4; ++index)
        EXPECT_FALSE(view.GetValueRange(index).IsSet()) << index;
    EXPECT_TRUE(view.GetImageKey(false).empty());
    // Without a measurement manager the view's own menu.
    EXPECT_EQ(view.GetContextCommand(), CSectionView::kSectionContextMenu);
}

TEST(SectionViewState, ValueRangeWithMinimumAboveMaximumCountsAsUnset)
{
    const struct {
        std::int32_t minimum;
        std::int32_t maximum;
        bool set;
    } cases[] = {{0, 0, true}, {-5, 5, true}, {6, 5, false}, {INT_MAX, INT_MIN, false}};
    for (const auto& c : cases)
        EXPECT_EQ((CSectionView::ValueRange{c.minimum, c.maximum}.IsSet()), c.set) << c.minimum << " " << c.maximum;
}

TEST(SectionViewState, StandardViewByKind)
{
    const struct {
        std::int32_t kind;
        bool standard;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {7, false}};
    for (const auto& c : cases) {
        ProbedSectionView view(c.kind);
        EXPECT_EQ(view.IsStandardOrientation(), c.standard) << c.kind;
    }
}

TEST(SectionViewState, TakesTheImageAlignmentFromTheDisplayFlagsOfTheReplacedView)
{
    const struct {
        std::uint32_t flags;
        double horizontal;
        double vertical;
    } cases[] = {
        {0x00, 0.5, 0.5}, {0x20, 0.0, 0.5}, {0x40, 1.0, 0.5}, {0x02, 0.5, 0.0},
        {0x04, 0.5, 1.0}, {0x22, 0.0, 0.0}, {0x44, 1.0, 1.0}, {0x11, 0.5, 0.5},
    };
    for (const auto& c : cases) {
        ProbedSectionView replaced;
        replaced.SetAlignmentCode(c.flags);
        ProbedSectionView view;
        view.CopyInputState(replaced);
        EXPECT_DOUBLE_EQ(view.GetHorizontalAnchor(), c.horizontal) << std::hex << c.flags;
        EXPECT_DOUBLE_EQ(view.GetVerticalAnchor(), c.vertical) << std::hex << c.flags;
    }
}

TEST(SectionViewState, TheFollowFlagAnnouncesOnlyAChange)
{
    framestest::NotificationRecorder<NotificationCode::SectionParametersChanged> recorder;
    ProbedSectionView view;
    view.SetOnlineSwitch(true);
    EXPECT_TRUE(recorder.received.empty());
    view.SetOnlineSwitch(false);
    ASSERT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(recorder.received[0].first, reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(&view)));
    EXPECT_FALSE(view.IsOnline());
}

TEST(SectionViewState, OrbitFitsTheClientAndFindsItsHandles)
{
    C3DOrbit orbit;
    orbit.Layout(RECT{0, 0, 201, 101});
    // Smaller side 101: diameter 0.75 x 100, handles 0.1 x 100.
    EXPECT_DOUBLE_EQ(orbit.GetDiameter(), 75.0);
    EXPECT_DOUBLE_EQ(orbit.GetHandleSize(), 10.0);
    EXPECT_DOUBLE_EQ(orbit.GetCentre().x, 100.5);
    EXPECT_DOUBLE_EQ(orbit.GetCentre().y, 50.5);
    const struct {
        zolib::Point2 point;
        bool vertical;
        bool horizontal;
    } cases[] = {
        {{100.5, 13.0}, true, false},  // top handle centre
        {{100.5, 88.0}, true, false},  // bottom handle centre
        {{100.5, 8.0}, true, false},   // 5 from the top handle's centre: on its edge
        {{100.5, 7.9}, false, false},  // just beyond it
        {{63.0, 50.5}, false, true},   // left handle
        {{138.0, 55.5}, false, true},  // right handle, 5 below its centre
        {{100.5, 50.5}, false, false}, // the centre
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orbit.HitsVerticalHandle(c.point), c.vertical) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(orbit.HitsHorizontalHandle(c.point), c.horizontal) << c.point.x << ", " << c.point.y;
    }
}

}
}
