// The reprojection view's graph and magnifier: the window/level announcement that a new or
// rebuilt graph makes for the selected view of a pane, and the magnifier's picture of the film in
// the view's own grey map.
#include "tests/mpr/reprojection/ReprojectionViewScene.h"

#include "app/notify/NotificationCode.h"
#include "frames/viewing/CMagnifierInfo.h"
#include "imagedata/Graph.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace mprtest {
namespace {

using gditest::MemorySurface;

constexpr COLORREF kNotMagnified = RGB(250, 0, 250);
// A film of one value, sums mapped one to one (low 0, high 4095), and the grey the default
// window gives it.
constexpr std::int32_t kFilmValue = 1000;
constexpr int kFilmGrey = 1000 * 255 / 4095;

class ReprojectionViewGraph : public ReprojectionViewScene {
protected:
    void SetUp() override
    {
        ReprojectionViewScene::SetUp();
        ASSERT_TRUE(view->SetProjectionImage(FilmSums(kSide, [](int, int) { return kFilmValue; }), 0, 4095));
    }
};

TEST_F(ReprojectionViewGraph, ANewOrRebuiltGraphAnnouncesTheWindowForTheSelectedViewOnly)
{
    struct Case {
        const char* name;
        bool selected;
        std::size_t announced;
    };
    const Case cases[] = {{"the selected view", true, 1}, {"another view of the pane", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->selected = c.selected;
        ASSERT_TRUE(view->SetProjectionImage(FilmSums(kSide, [](int, int) { return kFilmValue; }), 0, 4095));
        {
            framestest::NotificationRecorder<NotificationCode::WindowLevelPresetChanged> announced;
            ASSERT_NE(view->GetGraph(true), nullptr);
            EXPECT_EQ(announced.received.size(), c.announced);
        }
        framestest::NotificationRecorder<NotificationCode::WindowLevelPresetChanged> announced;
        view->RebuildGraph(0, 0);
        EXPECT_EQ(announced.received.size(), c.announced);
    }
    // Without a graph there is nothing to rebuild or announce.
    view->selected = true;
    ASSERT_TRUE(view->SetProjectionImage(FilmSums(kSide, [](int, int) { return kFilmValue; }), 0, 4095));
    framestest::NotificationRecorder<NotificationCode::WindowLevelPresetChanged> announced;
    view->RebuildGraph(0, 0);
    EXPECT_EQ(view->GetGraph(false), nullptr);
    EXPECT_TRUE(announced.received.empty());
}

TEST_F(ReprojectionViewGraph, TheMagnifierShowsTheFilmInTheViewsGreys)
{
    struct Case {
        const char* name;
        bool inverted;
        int grey;
    };
    const Case cases[] = {{"as the view shows it", false, kFilmGrey},
                          {"inverted with the view", true, 255 - kFilmGrey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(view->GetGraph(true), nullptr);
        view->SetInvert(c.inverted, false);
        CMagnifierInfo info;
        CRect area(64, 64, 128, 128);
        view->ClientToScreen(&area);
        info.m_area = area;
        info.m_zoom = 2.0;
        info.m_corner = POINT{0, 0};
        MemorySurface surface(64, 64, kNotMagnified);
        ASSERT_TRUE(view->DrawMagnifiedImage(surface.Dc(), &info));
        // The film is drawn over the magnifier's area in the view's grey of its value.
        EXPECT_LT(surface.Count(kNotMagnified), 64 * 64 / 2);
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const COLORREF shown = surface.At(x, y);
                if (shown != kNotMagnified && std::abs(GetRValue(shown) - c.grey) > 1)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
    // A view without a film has nothing to magnify.
    view->ClearView(false);
    EXPECT_FALSE(view->DrawMagnifiedImage(nullptr, nullptr));
}

}
}
