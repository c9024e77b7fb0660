// The section-lines drawer: that each paint of a view hands the tracker the view once while the
// view shows its section lines and never while they are hidden, and that it starts as the
// section-line setting of its kind of view says (AttachMasksTests.cpp has the views it joins).
#include "tests/views/drawers/sectiondrawers/SectionDrawerScene.h"

#include "settings/CachedGetters.h"
#include "views/drawers/CSectionLinesDrawer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace sectiondrawerstest {
namespace {

using SectionLinesDrawer = SectionDrawerScene;

// The section-line settings as the test sets them, given back after.
class SectionLineSettingsScope {
public:
    // Both old values are read in the initialiser list, before the body writes either setting, so
    // the destructor has the values from before the scope.
    SectionLineSettingsScope(bool inViews, bool inCurvedReformations)
        : m_inViews(Settings::GetIsSectionLineVisible()),
          m_inCurvedReformations(Settings::GetIsSectionLineInCPRVisible())
    {
        EXPECT_TRUE(Settings::SetIsSectionLineVisible(inViews));
        EXPECT_TRUE(Settings::SetIsSectionLineInCPRVisible(inCurvedReformations));
    }
    ~SectionLineSettingsScope()
    {
        Settings::SetIsSectionLineVisible(m_inViews);
        Settings::SetIsSectionLineInCPRVisible(m_inCurvedReformations);
    }
    // A copy would write the old settings back a second time, perhaps over values set since.
    SectionLineSettingsScope(const SectionLineSettingsScope&) = delete;
    SectionLineSettingsScope& operator=(const SectionLineSettingsScope&) = delete;

private:
    bool m_inViews;
    bool m_inCurvedReformations;
};

TEST_F(SectionLinesDrawer, EachPaintHandsTheTrackerTheViewOnceWhileShownAndNeverWhileHidden)
{
    // The view's switch for its kind hides them; the other kind's switch leaves them.
    struct Case {
        std::uint32_t type;
        bool curvedReformation;
    };
    const Case cases[] = {{0xb, false}, {0x13, false}, {0x803, true}};
    // Both settings are on, so the drawer starts visible for either kind and the counts below
    // begin from a shown drawer.
    const SectionLineSettingsScope settings(true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "type 0x" << c.type);
        // The record belongs to the fixture and outlives each case; entries left from the last
        // case would spoil the totals.
        sections.painted.clear();
        TypedView& view = MakeView(c.type);
        ASSERT_TRUE(view.AddDrawer(std::make_unique<views::CSectionLinesDrawer>()));
        viewspainttest::Repaint(view);
        viewspainttest::Repaint(view);
        // Asserted first, so that the count of recorded paints is compared with paints that really
        // took place.
        ASSERT_EQ(view.contentDrawings, 2);
        ASSERT_EQ(sections.painted.size(), 2u);
        // The view's own painting supplies the dc, so the test can merely ask that there is one;
        // the view must be the very object painted.
        for (const auto& [dc, painted] : sections.painted) {
            EXPECT_NE(dc, nullptr);
            EXPECT_EQ(painted, &view);
        }

        view.ShowSectionLines(false, !c.curvedReformation);
        viewspainttest::Repaint(view);
        EXPECT_EQ(sections.painted.size(), 3u) << "the other kind's switch hid them";

        view.ShowSectionLines(false, c.curvedReformation);
        viewspainttest::Repaint(view);
        viewspainttest::Repaint(view);
        // Two paints at first, one after the other kind's switch and two while hidden make 5. The
        // record stays at 3, so the drawer was passed over in paints that did happen.
        EXPECT_EQ(view.contentDrawings, 5);
        EXPECT_EQ(sections.painted.size(), 3u);

        view.ShowSectionLines(true, c.curvedReformation);
        viewspainttest::Repaint(view);
        EXPECT_EQ(sections.painted.size(), 4u);
    }
}

TEST_F(SectionLinesDrawer, StartsAsTheSectionLineSettingOfItsKindOfViewSays)
{
    struct Case {
        std::uint32_t type;
        bool inViews;
        bool inCurvedReformations;
        bool visible;
    };
    // Each row sets the two settings to opposite values, so a drawer reading the wrong one gets
    // the wrong answer: 0x803 with true, false must start hidden.
    const Case cases[] = {
        {0xb, true, false, true},    {0xb, false, true, false},  {0x13, false, true, false},
        {0x803, true, false, false}, {0x803, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "type 0x" << c.type << " settings " << c.inViews << ", "
                                        << c.inCurvedReformations);
        const SectionLineSettingsScope settings(c.inViews, c.inCurvedReformations);
        TypedView& view = MakeView(c.type);
        views::CSectionLinesDrawer drawer;
        ASSERT_TRUE(drawer.Attach(&view));
        EXPECT_EQ(drawer.IsVisible(), c.visible);
        // Emptied after Attach, so the one entry expected of a visible drawer can come from the
        // Draw below alone.
        sections.painted.clear();
        drawertest::PixelTarget target(8, 8);
        drawer.Draw(&target.dc);
        EXPECT_EQ(sections.painted.size(), c.visible ? 1u : 0u);
        EXPECT_TRUE(drawer.Detach());
    }
}

TEST_F(SectionLinesDrawer, AViewThatNoLongerShowsSectionLinesIsNotPaintedFor)
{
    const SectionLineSettingsScope settings(true, true);
    TypedView& view = MakeView(0x13);
    views::CSectionLinesDrawer drawer;
    ASSERT_TRUE(drawer.Attach(&view));
    drawertest::PixelTarget target(8, 8);
    drawer.Draw(&target.dc);
    ASSERT_EQ(sections.painted.size(), 1u);
    EXPECT_EQ(sections.painted[0].first, &target.dc);
    // GetViewType returns this field, so the attached drawer meets the new type at its next Draw.
    // It is neither hidden nor attached again, and the record must stay at 1.
    view.type = 0x5;
    drawer.Draw(&target.dc);
    EXPECT_EQ(sections.painted.size(), 1u);
    EXPECT_TRUE(drawer.Detach());
}

}
}
