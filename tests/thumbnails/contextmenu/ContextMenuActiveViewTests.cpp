// What the frame's active view changes in the palette's context menu: the series order entries
// go while the experimental series sorting is off, and the insert entries are offered as far as
// the view has an object, a current image and a working area; a view without a view context
// counts as none.
#include "tests/thumbnails/contextmenu/ContextMenuScene.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "objectmodel/Series.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/frames/fakes/FakeWorkingArea.h"

namespace contextmenutest {
namespace {

// A frame, without a window, whose active pane the test gives.
class ActivePaneFrame final : public CGenericFrameWnd {
public:
    ActivePaneFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    IFramePane* GetActivePane() override { return pane; }
    IFramePane* pane = nullptr;
};

// A view whose object the test gives.
class ObjectView final : public framestest::FakeView {
public:
    utility::intrusive_ptr<odm::Series> GetShownObject(bool) override { return object; }
    utility::intrusive_ptr<odm::Series> object;
};

using ContextMenuActiveView = ContextMenuScene;

TEST_F(ContextMenuActiveView, TheActiveViewDecidesTheSeriesOrderAndInsertEntries)
{
    struct Case {
        const char* name;
        bool viewContext;
        bool object;
        bool image;
        bool workingArea;
        bool seriesOrderOffered;
        bool viewScreenshot;
        bool imageCopy;
        bool areaScreenshot;
    };
    const Case cases[] = {
        {"a view with everything", true, true, true, true, false, true, true, true},
        {"a view with an object only", true, true, false, false, false, true, false, false},
        {"a view with an image in a pane without working area", true, false, true, false, false, false, true, false},
        {"a view without view context: as no view", false, true, true, true, true, true, false, true},
    };
    CThmbStudyInfo* block = Blocks(1).front();
    const SeriesPtr series = ShownGrid(block)->GetGridInfo()->GetSeries();
    const auto image = ShownGrid(block)->GetItem(0).GetImage();
    ASSERT_NE(image, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActivePaneFrame frame;
        framestest::FakePane pane;
        framestest::FakeWorkingArea area;
        ObjectView view;
        view.seriesView = c.viewContext;
        view.framePane = &pane;
        view.object =
            c.object ? utility::intrusive_ptr<odm::Series>(dynamic_cast<odm::Series*>(series.get())) : nullptr;
        ASSERT_TRUE(!c.object || view.object != nullptr);
        view.image = c.image ? image : nullptr;
        pane.views = {&view};
        pane.selected = 0;
        pane.area = c.workingArea ? &area : nullptr;
        frame.pane = &pane;
        palette->m_frame = &frame;
        ASSERT_EQ(frame.GetActiveView(), &view);

        const ShownMenu menu = Open(ItemPoint(block));
        palette->m_frame = nullptr;
        ASSERT_TRUE(menu.shown);
        EXPECT_EQ(menu.Has(ID_SORT_SERIES_BY_INSTANCE), c.seriesOrderOffered);
        EXPECT_EQ(menu.Has(ID_SORT_SERIES_BY_TIME), c.seriesOrderOffered);
        EXPECT_EQ(menu.HasSubmenuHolding(ID_SORT_SERIES_BY_TIME), c.seriesOrderOffered);
        ASSERT_TRUE(menu.Has(ID_THMB_INSERTVIEWSCREENSHOT));
        EXPECT_EQ(!menu.Disabled(ID_THMB_INSERTVIEWSCREENSHOT), c.viewScreenshot);
        EXPECT_EQ(!menu.Disabled(ID_THMB_INSERTIMAGECOPY), c.imageCopy);
        EXPECT_EQ(!menu.Disabled(ID_THMB_INSERTWASCREENSHOT), c.areaScreenshot);
    }
}

}
}
