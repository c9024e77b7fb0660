// A view's activation and the slab edges of the section lines: the line whose edges show keeps
// them while the pointer is over them, and the views that draw a section view's slab edges are
// redrawn when it is activated.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "tests/mpr/lines/SectionLineMouseScene.h"

#include <gtest/gtest.h>

#include <string>

namespace mprtest {
namespace {

using SectionLineActivation = SectionLineMouseScene;

bool HasUpdate(CBaseView* view)
{
    RECT update{};
    return ::GetUpdateRect(view->GetSafeHwnd(), &update, FALSE) != FALSE;
}

TEST_F(SectionLineActivation, AnActivatedViewKeepsTheShownEdgesUnderThePointer)
{
    SetSlab(sagittal, 1, 16.0);
    const POINT onEdge = Along(PixelSegment(sagittal, *imageView, 8.0), 0.3);
    const POINT offBoth = Shifted(Along(PixelSegment(coronal, *imageView), 0.2), 0, 30);
    const struct {
        const char* what;
        bool edgesShown;
        POINT pointer;
        std::int32_t state;
    } cases[] = {
        {"edges shown, the pointer on one", true, onEdge, 16},
        {"edges shown, the pointer elsewhere", true, offBoth, 0},
        {"edges not shown", false, onEdge, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tracker()->ClearHighlight();
        MoveTo(*imageView, c.pointer);
        Tracker()->ClearHighlight();
        LineOf(sagittal).SetSlabEdgesShown(c.edgesShown);
        EXPECT_TRUE(Tracker()->OnViewActivated(*imageView)) << "lines apply to the view";
        EXPECT_EQ(LineOf(sagittal).GetState(), c.state);
    }
    LineOf(sagittal).SetSlabEdgesShown(false);
}

TEST_F(SectionLineActivation, TheViewsOfASectionViewsSlabAreRedrawnButNotItself)
{
    SetSlab(sagittal, 1, 16.0);
    Settle();
    Tracker()->RedrawSlabViews(*sagittal);
    EXPECT_TRUE(HasUpdate(imageView));
    EXPECT_TRUE(HasUpdate(axial));
    EXPECT_TRUE(HasUpdate(coronal));
    EXPECT_FALSE(HasUpdate(sagittal)) << "the section view draws its own slab";
}

TEST_F(SectionLineActivation, TheSlabRedrawLeavesViewsWithoutTheLine)
{
    SetSlab(sagittal, 1, 16.0);
    // The axial view turned sagittal too: the sagittal line, parallel to its plane, has no
    // segment there.
    axial->SetPlane(sagittal->GetSectionObject().GetPlane(), true);
    ASSERT_FALSE(LineOf(sagittal).GetSegment(*axial, false, 0.0, false)) << "no segment in a parallel view";
    Settle();
    Tracker()->RedrawSlabViews(*sagittal);
    EXPECT_TRUE(HasUpdate(imageView)) << "the image view still shows the line";
    EXPECT_TRUE(HasUpdate(coronal));
    EXPECT_FALSE(HasUpdate(axial)) << "the line has no segment there";
    EXPECT_FALSE(HasUpdate(sagittal));
}
}
}
