// The view context menu's popup: the English pack's menu resource adapted to the view: the item
// that stops the current mouse action, the apply items, the 3D submenus and the series submenus.
#include "tests/views/popupmenu/PopupMenuScene.h"

#include "frames/neighbours/ViewTypes.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "views/menus/CViewContextMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frames::ToKind;
using frames::ViewType;

using popuptest::kPopupItem;
using popuptest::MenuRow;
using popuptest::RowsOf;

using popuptest::k3DViewMenu;
using popuptest::kBaseViewMenu;
using popuptest::kImageViewMenu;
using popuptest::kSectionViewMenu;

// The commands of the rows, 0 for separators and kPopupItem for submenus.
std::vector<UINT> CommandsOf(const std::vector<MenuRow>& rows)
{
    std::vector<UINT> commands;
    for (const MenuRow& row : rows)
        commands.push_back(row.command);
    return commands;
}

// The base view's menu from the pack, as the rest of the popup reads below the inserted items.
const std::vector<UINT> kBaseMenuItems{ID_SHOW_TEXT, 0, ID_CLEAR_VIEW};

// The first list is taken by value and extended, so a case states just what is inserted on top:
// Joined({ID_APPLY, 0}, kBaseMenuItems) gives ID_APPLY, 0, ID_SHOW_TEXT, 0, ID_CLEAR_VIEW.
std::vector<UINT> Joined(std::vector<UINT> top, const std::vector<UINT>& rest)
{
    top.insert(top.end(), rest.begin(), rest.end());
    return top;
}

class PopupMenuBuild : public ::testing::Test {
protected:
    popuptest::MenuServicesScope services;
    popuptest::MenuTestView view;
};

TEST_F(PopupMenuBuild, TheStopItemFollowsTheMouseActionAndTheMeasurementType)
{
    struct Case {
        const char* name;
        int code;
        std::uint32_t viewType;
        int measurementType;
        UINT command; // 0: no stop item
        UINT stringId;
    };
    // One code can lead to different items: 20 gives the distance item with type 1, the rectangle
    // ratio with type 18 and nothing with 11 or 14. One command can also carry different texts:
    // both rotations send ID_ROTATE, but the section view has its own string. Codes 101 and 113
    // pin that the direct neighbours of 100 and 112 get no item.
    const Case cases[] = {
        {"point selection", 2, ToKind(ViewType::Image), 14, ID_POINT_SEL, IDS_STOP_POINT_SELECTION_},
        {"point selection, second code", 3, ToKind(ViewType::Image), 14, ID_POINT_SEL, IDS_STOP_POINT_SELECTION_},
        {"move", 5, ToKind(ViewType::Image), 14, ID_PAN_IMG, IDS_STOP_MOVE_},
        {"rotate in an image view", 6, ToKind(ViewType::Image), 14, ID_ROTATE, IDS_STOP_ROTATE_},
        {"rotate in a section view", 7, ToKind(ViewType::Section), 14, ID_ROTATE, IDS_STOP_SECTION_ROTATE_},
        {"freehand mask, last of four", 41, ToKind(ViewType::ThreeD), 14, ID_VLMRND_FREEHAND_MASK,
         IDS_STOP_VLMRND_MASK_FREEHAND},
        {"bolus points", 100, ToKind(ViewType::Image), 14, ID_STOP_DEFINE_BOLUS_POINTS, IDS_STOP_DEFINE_BOLUS_POINTS_},
        {"code 101 has none", 101, ToKind(ViewType::Image), 14, 0, 0},
        {"analysis ROIs", 112, ToKind(ViewType::Image), 14, ID_STOP_QUANTITATIV_MANIPULATE,
         IDS_STOP_QUANTITATIV_MANIPULATE},
        {"code 113 has none", 113, ToKind(ViewType::Image), 14, 0, 0},
        {"code 32 has none", 32, ToKind(ViewType::Image), 14, 0, 0},
        {"no action", 0, ToKind(ViewType::Image), 14, 0, 0},
        {"distance", 20, ToKind(ViewType::Image), 1, ID_MEASURE_DISTANCE, IDS_STOP_DISTANCE_},
        {"value ratio", 21, ToKind(ViewType::Image), 16, ID_VALUE_RATIO, IDS_STOP_VALUE_RATIO_},
        {"rectangle ratio", 20, ToKind(ViewType::Image), 18, ID_RECTANGLE_RATIO, IDS_STOP_RECTANGLE_RATIO},
        {"a cardiothoracic ratio has none", 20, ToKind(ViewType::Image), 11, 0, 0},
        {"no measurement tool has none", 20, ToKind(ViewType::Image), 14, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view and the services outlive the round, so all three inputs are written for each
        // row, while the menu is built afresh from the resource.
        view.actionCode = c.code;
        view.viewType = c.viewType;
        services.measurements->currentType = c.measurementType;
        CViewContextMenu menu(&view, kBaseViewMenu);
        ASSERT_TRUE(menu.BuildPopupMenu());
        const std::vector<MenuRow> rows = RowsOf(menu.GetPopup());
        // Without a stop item the popup has to equal the bare base menu, which also proves that no
        // lone separator was left at the top. The checks below need a first inserted row, so the
        // round ends here.
        if (c.command == 0) {
            EXPECT_EQ(CommandsOf(rows), kBaseMenuItems);
            continue;
        }
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].command, c.command);
        EXPECT_EQ(rows[0].text, LoadStringText(c.stringId));
        // Two empty strings would compare equal above, so a missing text has to be ruled out
        // separately.
        EXPECT_FALSE(rows[0].text.empty());
        // Point selection brings a second item that shares the stop item's group. Code 2 expects
        // ID_POINT_SEL, ID_AUTO_LOCATE_POINT_SELECTION, 0 and then the base items; the other codes
        // with an item expect one command and the separator.
        const bool pointSelection = c.code == 2 || c.code == 3;
        const std::vector<UINT> expected = pointSelection
                                               ? Joined({c.command, ID_AUTO_LOCATE_POINT_SELECTION, 0}, kBaseMenuItems)
                                               : Joined({c.command, 0}, kBaseMenuItems);
        EXPECT_EQ(CommandsOf(rows), expected);
    }
}

// Here the item's text comes from the string with the command's own identifier instead of a
// separate stop string, cut at its first line break.
TEST_F(PopupMenuBuild, TheShutterDeletionStopsUnderTheFirstLineOfItsCommandsText)
{
    view.actionCode = 105;
    CViewContextMenu menu(&view, kBaseViewMenu);
    ASSERT_TRUE(menu.BuildPopupMenu());
    const std::vector<MenuRow> rows = RowsOf(menu.GetPopup());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].command, ID_DELETE_SHUTTER);
    const std::wstring whole = LoadStringText(ID_DELETE_SHUTTER);
    // Without a line break, find would return npos and substr(0, npos) the whole string, so the
    // comparison below would pass without any cutting. The test therefore insists on the break
    // first.
    ASSERT_NE(whole.find(L'\n'), std::wstring::npos);
    EXPECT_EQ(rows[0].text, whole.substr(0, whole.find(L'\n')));
}

// The changed marks and the modified marks are independent inputs, each with its own item. The
// expected list is the row's top part joined to the unchanged base menu, so order and separator
// count are checked together.
TEST_F(PopupMenuBuild, ApplyItemsFollowThePendingMarksAboveOneSeparator)
{
    struct Case {
        const char* name;
        std::uint32_t changed;
        std::uint32_t modified;
        std::uint32_t viewType;
        int code;
        std::vector<UINT> top;
    };
    // A changed mark yields ID_APPLY in the image and print types but not in the bitmap type,
    // while a modified mark yields ID_APPLY_TO_ALL even there. The last row combines both with
    // point selection: four commands in a row and a single 0, so the groups share one separator
    // instead of bringing one each.
    const Case cases[] = {
        {"nothing pending", 0, 0, ToKind(ViewType::Image), 0, {}},
        {"a change in an image view", 0x4, 0, ToKind(ViewType::Image), 0, {ID_APPLY, 0}},
        {"a change in a print cell (image family)", 0x4, 0, ToKind(ViewType::Print), 0, {ID_APPLY, 0}},
        {"a change in a bitmap view", 0x4, 0, ToKind(ViewType::Bitmap), 0, {}},
        {"a modification anywhere", 0, 0x1, ToKind(ViewType::Bitmap), 0, {ID_APPLY_TO_ALL, 0}},
        {"all of them",
         0x2,
         0x10,
         ToKind(ViewType::Image),
         2,
         {ID_POINT_SEL, ID_AUTO_LOCATE_POINT_SELECTION, ID_APPLY, ID_APPLY_TO_ALL, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeros are written too; otherwise the marks of the row before would still be pending on
        // the shared view.
        view.SetMarks(c.changed, c.modified);
        view.viewType = c.viewType;
        view.actionCode = c.code;
        CViewContextMenu menu(&view, kBaseViewMenu);
        ASSERT_TRUE(menu.BuildPopupMenu());
        const std::vector<MenuRow> rows = RowsOf(menu.GetPopup());
        EXPECT_EQ(CommandsOf(rows), Joined(c.top, kBaseMenuItems));
        // Only the apply rows have their text compared. A row without them passes through the loop
        // untouched, because the command list above has already settled which items exist.
        for (const MenuRow& row : rows) {
            if (row.command == ID_APPLY) {
                EXPECT_EQ(row.text, LoadStringText(IDS_APPLY));
            }
            if (row.command == ID_APPLY_TO_ALL) {
                EXPECT_EQ(row.text, LoadStringText(IDS_APPLY_TO_ALL));
            }
        }
    }
}

// A failed build reports false and leaves the popup null, so a caller that goes on to GetPopup
// must expect null.
TEST_F(PopupMenuBuild, AMenuResourceWithoutPopupFailsTheBuild)
{
    CViewContextMenu missing(&view, 4321);
    EXPECT_FALSE(missing.BuildPopupMenu());
    EXPECT_EQ(missing.GetPopup(), nullptr);
}

TEST_F(PopupMenuBuild, ViewsWithoutLinked3DViewLoseTheCroppingItems)
{
    for (const unsigned menuId : {kImageViewMenu, kSectionViewMenu}) {
        SCOPED_TRACE(menuId);
        // Each menu is paired with a view type of its own, so the removal is tried with a bitmap
        // view on the image menu and a section view on the section menu.
        view.viewType = menuId == kImageViewMenu ? ToKind(ViewType::Bitmap) : ToKind(ViewType::Section);
        CViewContextMenu menu(&view, menuId);
        ASSERT_TRUE(menu.BuildPopupMenu());
        EXPECT_FALSE(popuptest::HasCommand(menu.GetPopup(), ID_CROPPING_MENU));
        EXPECT_FALSE(popuptest::HasCommand(menu.GetPopup(), ID_VOLUME_TRAFO_MENU));
        // An empty popup would satisfy the two negative checks as well; finding an ordinary item
        // shows that the rest of the menu survived.
        EXPECT_TRUE(popuptest::HasCommand(menu.GetPopup(), ID_CLEAR_VIEW));
    }
}

TEST_F(PopupMenuBuild, ASectionViewWithLinked3DViewGetsTheCroppingAndPositionSubmenus)
{
    // The partner only has to exist: it does not answer as a 3D view itself. It is declared before
    // the menu and so outlives it.
    popuptest::MenuTestView linked;
    services.menus->linked3DView = &linked;
    view.viewType = ToKind(ViewType::Section);
    CViewContextMenu menu(&view, kSectionViewMenu);
    ASSERT_TRUE(menu.BuildPopupMenu());
    // Titles are compared as whole strings, including the & that marks the access key, so a
    // changed mnemonic in the pack makes the search return null.
    const HMENU cropping = popuptest::SubmenuTitled(menu.GetPopup(), L"&Cropping");
    const HMENU position = popuptest::SubmenuTitled(menu.GetPopup(), L"&Volume Position");
    ASSERT_NE(cropping, nullptr);
    ASSERT_NE(position, nullptr);
    // The first command identifies which submenu was attached under the title; a right title over
    // wrong contents would fail here.
    EXPECT_EQ(GetMenuItemID(cropping, 0), ID_TB_CROP_CUBE);
    EXPECT_EQ(GetMenuItemID(position, 0), ID_TB_VZ_MOVE);
    // The submenu replaces the placeholder item; the two must not stand side by side.
    EXPECT_FALSE(popuptest::HasCommand(menu.GetPopup(), ID_CROPPING_MENU));
}

TEST_F(PopupMenuBuild, The3DViewMenuTakesItsSubmenusAndLosesWhatTheViewCannotDo)
{
    struct Case {
        const char* name;
        std::set<int> unavailable;
        std::uint32_t displayFlags;
        int roiMasks;
        std::vector<UINT> gone;
        std::vector<UINT> kept;
        bool masking;
        bool roiMaskSubmenu;
    };
    // A placeholder counts as gone both when it is replaced and when it is dropped:
    // ID_VLMRND_ROI_MASK is missing in the first two rows, but only the first has the ROI submenu.
    // Refusing action 13 takes the grey-scale items and leaves ID_LUT_WL_MODE; refusing 95 does
    // the reverse. With flags 0 the masking submenu is absent even though two ROI masks are
    // offered.
    const Case cases[] = {
        {"everything available, a volume with ROI masks",
         {},
         1,
         2,
         {ID_MASKING_MENU, ID_VLMRND_ROI_MASK},
         {ID_GRAY_MODE, ID_INVERT_VIEW, ID_LUT_WL_MODE},
         true,
         true},
        {"a volume without ROI masks", {}, 1, 0, {ID_VLMRND_ROI_MASK}, {ID_VLMRND_FREEHAND_MASK}, true, false},
        {"no window/level",
         {13},
         1,
         0,
         {ID_GRAY_MODE, ID_INVERT_VIEW, ID_WLPRESET_MENU},
         {ID_LUT_WL_MODE},
         true,
         false},
        {"no transfer-function window/level", {95}, 1, 0, {ID_LUT_WL_MODE}, {ID_GRAY_MODE}, true, false},
        {"no volume shown", {}, 0, 2, {ID_MASKING_MENU, ID_VLMRND_FREEHAND_MASK}, {ID_GRAY_MODE}, false, false},
    };
    // Two things make the view count as 3D: its own As3DView answer and these installed services,
    // which supply the flags. The scope object has to live through the whole loop.
    popuptest::ThreeDViewScope threeD;
    view.answersAs3DView = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.viewType = ToKind(ViewType::ThreeD);
        view.unavailableActions = c.unavailable;
        threeD.SetDisplayFlags(c.displayFlags);
        services.menus->roiMaskItems = c.roiMasks;
        CViewContextMenu menu(&view, k3DViewMenu);
        ASSERT_TRUE(menu.BuildPopupMenu());
        const HMENU popup = menu.GetPopup();
        for (const UINT command : c.gone)
            EXPECT_FALSE(popuptest::HasCommand(popup, command)) << command;
        for (const UINT command : c.kept)
            EXPECT_TRUE(popuptest::HasCommand(popup, command)) << command;
        // These four submenus are expected in every row, including the one where no volume is
        // shown.
        const HMENU direction = popuptest::SubmenuTitled(popup, L"View &Direction");
        ASSERT_NE(direction, nullptr);
        EXPECT_EQ(GetMenuItemID(direction, 0), ID_VIEWDIRECTION_ANTERIOR);
        EXPECT_NE(popuptest::SubmenuTitled(popup, L"&Rotation Centre"), nullptr);
        EXPECT_NE(popuptest::SubmenuTitled(popup, L"Volume Re&ndering"), nullptr);
        EXPECT_NE(popuptest::SubmenuTitled(popup, L"&Cropping"), nullptr);
        const HMENU masking = popuptest::SubmenuTitled(popup, L"&Masking");
        // Presence is compared with the row first; the nested checks then run only if there is a
        // masking submenu to look into.
        EXPECT_EQ(masking != nullptr, c.masking);
        if (masking != nullptr) {
            // The title search covers one level only, so the ROI submenu is looked up inside the
            // masking submenu rather than from the popup.
            const HMENU roi = popuptest::SubmenuTitled(masking, L"R&OI Mask");
            EXPECT_EQ(roi != nullptr, c.roiMaskSubmenu);
            if (roi != nullptr) {
                EXPECT_EQ(GetMenuItemCount(roi), c.roiMasks);
                EXPECT_EQ(GetMenuItemID(roi, 0), popuptest::StandInMenuServices::kFirstRoiMask);
            }
        }
    }
}

TEST_F(PopupMenuBuild, SeriesSubmenusComeFromTheBuilderAboveASeparator)
{
    struct Case {
        const char* name;
        bool fusion;
        int items;
        std::uint32_t viewType;
        std::vector<std::wstring> titles; // from the top, then the separator
        std::vector<UINT> bases;          // the builder's calls in order
    };
    // Menu order and call order are listed separately. For the fusion view the builder is asked
    // with ID_MENUITEM_SERIES_FUSION first, yet the base series title stands on top. A builder
    // that adds nothing is still asked once, but leaves neither submenu nor separator; the print
    // cell does not ask at all.
    const Case cases[] = {
        {"a plain view",
         false,
         2,
         ToKind(ViewType::Image),
         {LoadStringText(IDS_PROMPT_SELECT_SERIES)},
         {ID_MENUITEM_SERIES}},
        {"a fusion view without a fused series",
         true,
         1,
         ToKind(ViewType::FusionImage),
         {LoadStringText(IDS_SELECT_BASE_SERIES), LoadStringText(IDS_SELECT_FUSION_SERIES)},
         {ID_MENUITEM_SERIES_FUSION, ID_MENUITEM_SERIES}},
        {"a builder without items", false, 0, ToKind(ViewType::Image), {}, {ID_MENUITEM_SERIES}},
        {"a print cell asks for none", false, 2, 267, {}, {}},
    };
    popuptest::FusionViewScope fusionViews;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.menus->seriesMenuCalls.clear();
        fusionViews.SetFusionView(c.fusion);
        services.menus->itemsPerSeriesMenu = c.items;
        view.viewType = c.viewType;
        CViewContextMenu menu(&view, kBaseViewMenu);
        ASSERT_TRUE(menu.BuildPopupMenu());
        const std::vector<MenuRow> rows = RowsOf(menu.GetPopup());
        std::vector<UINT> bases;
        for (const popuptest::SeriesMenuCall& call : services.menus->seriesMenuCalls) {
            bases.push_back(call.baseCommand);
            // Every request has to carry a callable picture provider and exactly one chosen entry,
            // also when the fusion view has no fused series.
            EXPECT_TRUE(call.hadPictures);
            EXPECT_EQ(call.chosen, 1u);
        }
        EXPECT_EQ(bases, c.bases);
        // Two titles give 2 + 1 + 3 = 6 rows, no title gives 0 + 0 + 3 = 3. The assertion stops
        // the test before the indexing below could run past the end.
        ASSERT_EQ(rows.size(), c.titles.size() + (c.titles.empty() ? 0 : 1) + kBaseMenuItems.size());
        for (std::size_t index = 0; index < c.titles.size(); ++index) {
            EXPECT_EQ(rows[index].command, kPopupItem);
            EXPECT_EQ(rows[index].text, c.titles[index]);
        }
        if (!c.titles.empty()) {
            EXPECT_EQ(rows[c.titles.size()].command, 0u);
        }
    }
}

// With an action code and a series submenu together, each group closes with its own separator:
// stop item, 0, submenu, 0, then the base items.
TEST_F(PopupMenuBuild, TheSeriesSubmenuGoesAboveTheStopItemsSeparator)
{
    services.menus->itemsPerSeriesMenu = 1;
    view.viewType = ToKind(ViewType::Image);
    view.actionCode = 8;
    CViewContextMenu menu(&view, kBaseViewMenu);
    ASSERT_TRUE(menu.BuildPopupMenu());
    EXPECT_EQ(CommandsOf(RowsOf(menu.GetPopup())), Joined({ID_A_ZOOM_IMG, 0, kPopupItem, 0}, kBaseMenuItems));
}

}

namespace {

// The cut-lines submenu of the menu, found by its first item; null when none.
HMENU CutLinesSubmenu(HMENU popup)
{
    // GetSubMenu returns null for items that open nothing, and an empty submenu has no first item
    // to ask for, so both are skipped before the identifier is compared. The handle found still
    // belongs to the popup: use it only while the menu lives and do not destroy it.
    const int count = GetMenuItemCount(popup);
    for (int index = 0; index < count; ++index) {
        HMENU sub = GetSubMenu(popup, index);
        if (sub != nullptr && GetMenuItemCount(sub) > 0 && GetMenuItemID(sub, 0) == ID_NONE_CUT_LINES)
            return sub;
    }
    return nullptr;
}

TEST_F(PopupMenuBuild, TheCutLinesSubmenuIsFilledWithTheAutomaticItemExceptInPrintCells)
{
    struct Case {
        unsigned menuId;
        bool autoItem;
    };
    // The view keeps the fixture's default type in all three rounds, so the missing automatic item
    // under menu 486 follows from the menu identifier alone.
    for (const Case c : {Case{kImageViewMenu, true}, Case{kSectionViewMenu, true}, Case{486, false}}) {
        SCOPED_TRACE(c.menuId);
        CViewContextMenu menu(&view, c.menuId);
        ASSERT_TRUE(menu.BuildPopupMenu());
        const HMENU cutLines = CutLinesSubmenu(menu.GetPopup());
        ASSERT_NE(cutLines, nullptr);
        EXPECT_EQ(popuptest::HasCommand(cutLines, ID_AUTO_CUT_LINES), c.autoItem);
    }
}

}
