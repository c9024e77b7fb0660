// The main frame's pop-up menus before they open, over fake views: what the active view adds and
// which items go for the kind of view that is active.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ViewTypes.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/frames/ViewServiceFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace menu_popup_tests {

using viewfakes::As;
using viewfakes::FakePane;
using viewfakes::FakeWorkingArea;
using viewfakes::TheWorld;
using viewfakes::View;
using Items = std::vector<UINT>;

// What the views were asked to do to the menu.
std::vector<std::string>& Asked()
{
    // The list lives as long as the program and is shared by all tests, so the fixture clears it
    // before each one, and a test that opens several menus clears it itself or expects the entries
    // to add up.
    static std::vector<std::string> asked;
    return asked;
}

// What CurrentImageAllowsCutLines answers for whichever MenuView is asked. The fixture puts it
// back to false.
bool g_imageAllowsCutLines = false;

// Notes each request under the view's name and leaves the menu handle alone, so the items read
// back after opening are the frame's doing and not the view's.
class MenuView final : public View {
public:
    void InsertMenuItems(HMENU, UINT position) override
    {
        Asked().push_back(name + " inserts at " + std::to_string(position));
    }
    void BuildCutLineMenuItems(HMENU) override { Asked().push_back(name + " builds cut lines"); }
    bool CurrentImageAllowsCutLines() override { return g_imageAllowsCutLines; }
};

class MainFrameMenuPopup : public ::testing::Test {
protected:
    // The view is placed in the pane, the pane in the area and the area in the world before the
    // frame is made. Index 0 as the selected cell makes the view the active one, and its frame
    // pointer has to wait until the frame exists.
    MainFrameMenuPopup()
    {
        Asked().clear();
        g_imageAllowsCutLines = false;
        area.panes = {&pane};
        TheWorld().areas = {&area};
        view.name = "view";
        view.pane = &pane;
        pane.views = viewfakes::Cells({&view});
        pane.selected = 0;
        frame.emplace();
        view.frame = &*frame;
    }
    // The frame goes first, while the view, pane, area and service fakes are still alive.
    ~MainFrameMenuPopup() override { frame.reset(); }

    // A pop-up menu of the items, opened over the frame (the message through the frame's map):
    // the items it keeps.
    Items Open(const Items& items)
    {
        CMenu menu;
        EXPECT_NE(menu.CreatePopupMenu(), FALSE);
        for (const UINT item : items)
            menu.AppendMenu(MF_STRING, item, L"item");
        // The last parameter of the message, 0, says that this is not the window menu. A nonzero
        // return means the map has a handler, so an unhandled message can't pass for a menu left
        // as it was.
        LRESULT result = 0;
        EXPECT_NE(frame->OnWndMsg(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.GetSafeHmenu()), 0, &result), FALSE);
        Items kept;
        for (int position = 0; position < GetMenuItemCount(menu.GetSafeHmenu()); ++position)
            kept.push_back(GetMenuItemID(menu.GetSafeHmenu(), position));
        // The item numbers are already copied by now, since the handle is no longer valid after
        // this call.
        menu.DestroyMenu();
        return kept;
    }

    viewfakes::FakeServices fakes;
    FakeWorkingArea area;
    FakePane pane;
    MenuView view;
    // Optional so that the constructor can make the frame after it has arranged the scene.
    std::optional<CMainFrame> frame;
};

// The items to be removed stand side by side, after ID_APP_EXIT and at the very end, so a removal
// that skipped the neighbour of a deleted item would show.
const Items kContourMenu = {ID_NONE_CUT_LINES,
                            ID_TOOLS_CONTOUR_CUT,
                            ID_VIEW_EXTERNAL_TOOLS,
                            ID_TOOLS_CONTOUR_PASTE,
                            ID_TOOLS_CONTOUR_PASTE_FLOATING,
                            ID_APP_EXIT,
                            ID_TOOLS_CONTOUR_PASTE_ALLSLICES};

TEST_F(MainFrameMenuPopup, TheContourItemsStayOnlyForViewsOfImagePlanes)
{
    struct Case {
        const char* what;
        std::uint32_t kind;
        bool keepsContours;
    };
    const Case cases[] = {
        {"an MPR section view", ToKind(ViewType::Section), true},
        {"a fusion section view", ToKind(ViewType::FusionSection), true},
        {"an image view", ToKind(ViewType::Image), true},
        {"a CPR transversal view", ToKind(ViewType::CprTransversal), true},
        {"a 3D view", ToKind(ViewType::ThreeD), false},
        {"a waveform view", 0x2001, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.kind = c.kind;
        // The seven items of kContourMenu less ID_VIEW_EXTERNAL_TOOLS, in their old order. The
        // comparison covers order as well as content.
        const Items withoutTools = {ID_NONE_CUT_LINES,
                                    ID_TOOLS_CONTOUR_CUT,
                                    ID_TOOLS_CONTOUR_PASTE,
                                    ID_TOOLS_CONTOUR_PASTE_FLOATING,
                                    ID_APP_EXIT,
                                    ID_TOOLS_CONTOUR_PASTE_ALLSLICES};
        EXPECT_EQ(Open(kContourMenu), c.keepsContours ? withoutTools : (Items{ID_NONE_CUT_LINES, ID_APP_EXIT}))
            << "without the external-tools toolbar its item goes as well";
    }
}

TEST_F(MainFrameMenuPopup, TheCutLineItemsAreBuiltForSectionViewsAndImagesThatAllowThem)
{
    struct Case {
        const char* what;
        std::uint32_t kind;
        bool imageAllows;
        bool builds;
    };
    // The flag is set against the kind on purpose: a section view builds the items although the
    // image says no, and a 3D view builds none although it says yes.
    const Case cases[] = {
        {"a section view", ToKind(ViewType::Section), false, true},
        {"an image view whose image allows cut lines", ToKind(ViewType::Image), true, true},
        {"an image view whose image does not", ToKind(ViewType::Image), false, false},
        {"a 3D view", ToKind(ViewType::ThreeD), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Asked().clear();
        view.kind = c.kind;
        g_imageAllowsCutLines = c.imageAllows;
        Open({ID_NONE_CUT_LINES, ID_APP_EXIT});
        EXPECT_EQ(Asked(), c.builds ? std::vector<std::string>{"view builds cut lines"} : std::vector<std::string>{});
    }
}

TEST_F(MainFrameMenuPopup, TheMeasurementMenuGetsTheViewsItemsAfterTheRatioItemOrAtTheEnd)
{
    // A 3D view loses the contour items in the test of kContourMenu, so their staying here is due
    // to the menu, which holds ID_MEASURE_ANNOTATION.
    view.kind = ToKind(ViewType::ThreeD);
    const Items kept = Open({ID_MEASURE_ANNOTATION, ID_RECTANGLE_RATIO, ID_TOOLS_CONTOUR_CUT, ID_VIEW_EXTERNAL_TOOLS});
    for (const UINT item : {ID_TOOLS_CONTOUR_CUT, ID_VIEW_EXTERNAL_TOOLS})
        EXPECT_NE(std::find(kept.begin(), kept.end(), item), kept.end()) << item << ": the measurement menu keeps it";
    Open({ID_MEASURE_ANNOTATION, ID_APP_EXIT, ID_TOOLS_CONTOUR_CUT});
    // The ratio item of the first menu is at position 1, so the view inserts at 2. The second has
    // no ratio item and three items, at 0 to 2, so the end is 3.
    EXPECT_EQ(Asked(), (std::vector<std::string>{"view inserts at 2", "view inserts at 3"}));
}

TEST_F(MainFrameMenuPopup, WithoutAnActiveViewTheMenuStaysAsItIs)
{
    // With -1 the pane has no active view, although the view is still in its cell. Its 3D kind
    // would cost the menu its contour items if the frame took it for active.
    pane.selected = -1;
    view.kind = ToKind(ViewType::ThreeD);
    EXPECT_EQ(Open(kContourMenu), kContourMenu);
    EXPECT_TRUE(Asked().empty());
}

}
