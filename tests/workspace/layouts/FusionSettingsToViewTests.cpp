// Giving a view's segment the content's view and fusion settings: nothing without a view, a
// segment or a secondary selection; otherwise the segment takes the settings and a fusion view
// its value ranges.
#include "tests/workspace/layouts/CellContentStandIns.h"
#include "workspace/segments/CSegment_Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using contenttest::ContentFusionSectionView;
using contenttest::ContentScene;

// A segment that records the settings it is given.
class FusionRecordingSegment final : public CSegment_Image {
public:
    // Like the other overrides here it only notes the call, so the list shows which settings
    // arrived and in what order; the settings themselves are not kept.
    void ApplyViewSettings(const ImageData::ViewSettings&, bool, bool, const odm::Series*, const odm::IStudy*) override
    {
        calls.push_back("view settings");
    }
    bool SetFusedSeriesFrom(const FusionSettings&) override
    {
        calls.push_back("fused series");
        return true;
    }
    bool SetThirdSeriesFrom(const FusionSettings&) override
    {
        calls.push_back("third series");
        return true;
    }
    void SetFusionTranslucency(std::int32_t percent) override
    {
        // The number is part of the text, so one comparison checks the value together with the
        // order.
        calls.push_back("translucency " + std::to_string(percent));
    }
    void SetFusionMode(std::int32_t mode) override { calls.push_back("mode " + std::to_string(mode)); }

    std::vector<std::string> calls;
};

TEST(FusionSettingsToView, NothingWithoutViewSegmentOrSecondarySelection)
{
    FusionRecordingSegment segment;
    // Declared after the segment and so destroyed before it: the scene's pane does not outlive the
    // segment it was given.
    ContentScene scene;
    ContentFusionSectionView* shown = scene.AddOldPane<ContentFusionSectionView>(&segment);
    ContentFusionSectionView* alone = scene.AddOldPane<ContentFusionSectionView>(); // no segment
    LayoutContent withSecondary;
    // Complete content, so the first two calls can stop only at the missing view or the missing
    // segment.
    withSecondary.primary = ImageSelection{scene.series.NewSeries()};
    withSecondary.secondary = ImageSelection{scene.series.NewSeries()};
    LayoutContent withoutSecondary;
    // The same primary selection as above, which leaves the absent secondary as the only
    // difference.
    withoutSecondary.primary = withSecondary.primary;

    CWorkingAreaWnd::ApplyFusionSettingsToView(nullptr, withSecondary);
    CWorkingAreaWnd::ApplyFusionSettingsToView(alone, withSecondary);
    CWorkingAreaWnd::ApplyFusionSettingsToView(shown, withoutSecondary);

    // One segment is enough to watch: the other two calls have none to write to, which is why
    // their silence shows in the views' ranges.
    EXPECT_TRUE(segment.calls.empty());
    EXPECT_TRUE(shown->ranges.empty());
    EXPECT_TRUE(alone->ranges.empty());
}

TEST(FusionSettingsToView, TheSegmentTakesTheSettingsAndAFusionViewItsValueRanges)
{
    FusionRecordingSegment segment;
    ContentScene scene;
    ContentFusionSectionView* view = scene.AddOldPane<ContentFusionSectionView>(&segment);
    LayoutContent content;
    content.primary = ImageSelection{scene.series.NewSeries()};
    content.secondary = ImageSelection{scene.series.NewSeries()};
    // 45 and the method 2 must come back in the recorded calls as "translucency 45" and "mode 2".
    content.fusion.SetTranslucency(45);
    content.fusion.SetFusionMethod(2);

    CWorkingAreaWnd::ApplyFusionSettingsToView(view, content);

    // The order is checked as well as the calls. No "third series" is expected, since this content
    // has only a primary and a secondary selection.
    EXPECT_EQ(segment.calls, (std::vector<std::string>{"view settings", "fused series", "translucency 45", "mode 2"}));
    // The fused range is given before the base range. Neither range is set by this test.
    EXPECT_EQ(view->ranges, (std::vector<std::string>{"fused 10 20", "base 0 4095"}));
}

}
