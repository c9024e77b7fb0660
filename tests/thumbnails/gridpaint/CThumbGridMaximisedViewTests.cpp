// The ring of the grid's cells beside a real pane of the working area: while the pane shows its
// selected image view maximised over its other cells, no cell takes the sequence colour; the
// shown image keeps the selected one.
#include "tests/thumbnails/gridpaint/GridPaintScene.h"

#include "views/image/CImageView.h"
#include "views/services/ViewWorkspaceServices.h"
#include "workspace/neighbours/Views.h"
#include "workspace/panes/CMultipleViewPane.h"

namespace gridmaximisedtest {
namespace {

using gridpainttest::GridPaintScene;
using gridpainttest::ReportingSegment;
using gridpainttest::SettingColour;

using GridBesidePane = GridPaintScene;

TEST_F(GridBesidePane, APaneShowingItsViewMaximisedGivesNoSequenceRing)
{
    struct Case {
        const char* what;
        bool maximised;
        int expected[3]; // 0 window frame, 1 selected, 2 sequence
    };
    const Case cases[] = {
        {"two cells side by side", false, {2, 1, 2}},
        {"the selected cell grown over the pane", true, {0, 1, 0}},
    };
    const COLORREF colours[] = {SettingColour(&Settings::GetWindowFrameColor),
                                SettingColour(&Settings::GetSelectedWindowFrameColor),
                                SettingColour(&Settings::GetSliceSequenceFrameColor)};

    // The views' own services make the pane's cells image views and hand them to the frames.
    views::ViewWorkspaceServices services;
    const auto answering = workspace::OverrideViewServices(services);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Panes", WS_POPUP, RECT{0, 0, 200, 100}, nullptr, 0));
    ReportingSegment segment;
    segment.shown = {
        {odm::VirtualSlice(images[0]), 2}, {odm::VirtualSlice(images[1]), 1}, {odm::VirtualSlice(images[2]), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMultipleViewPane viewPane(0, 0);
        ASSERT_TRUE(viewPane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, &host, 1));
        ASSERT_TRUE(viewPane.BuildGrid(2, 1, CMultipleViewPane::REGULAR));
        ASSERT_TRUE(viewPane.SelectView(0));
        viewPane.SetSegment(&segment);
        if (c.maximised)
            viewPane.ExpandCell(0, true, false);
        ASSERT_EQ(viewPane.GetMaximizedCell(), c.maximised ? 0 : -1);
        ASSERT_NE(dynamic_cast<CImageView*>(viewPane.GetSelectedCellView()), nullptr);
        frame.pane = &viewPane;

        MakeGrid(ImageItems());
        for (int cell = 0; cell < 3; ++cell)
            EXPECT_EQ(Ring(cell), colours[c.expected[cell]]) << cell;

        grid->Close();
        grid.reset();
        frame.pane = nullptr;
        viewPane.SetSegment(nullptr);
        viewPane.DestroyWindow();
    }
    host.DestroyWindow();
}

}
}
