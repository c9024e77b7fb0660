// The entries of the palette's context menu as it shows them: the selection menu on a selected
// item, the entries the annotations filter and signature mode take away, those the item's kind
// takes away, the marks of the block's modes, orders and the thumbnail settings, the caption
// entry that cannot be chosen in All, and collapse and expand offered by the blocks' state.
#include "tests/thumbnails/contextmenu/ContextMenuScene.h"

#include "tests/thumbnails/StudyBlockPtr.h"
#include "tests/thumbnails/grid/GridTestItems.h"
#include "tests/thumbnails/items/ItemScene.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourcePack.h"
#include "tests/platform/mfc/StripResources.h"

#include <functional>

namespace contextmenutest {
namespace {

using ContextMenuEntries = ContextMenuScene;

// Entries no part of the program carries out, which the menus still offer.
constexpr UINT kInsertCopy = ID_THMB_INSERTIMAGECOPY;

// Each case takes a point on the first item of a fresh block, changes the block, its grid or the
// settings, and opens the menu at that point without choosing a command. The lists are then
// checked against the menu as shown; an empty list makes no claim.
TEST_F(ContextMenuEntries, EachCaseShowsItsEntriesAndMarks)
{
    struct Case {
        const char* name;
        // Changes the block (and its shown grid) before the right click on its first item.
        std::function<void(CThmbStudyInfo&, CThumbGrid&)> prepare;
        std::vector<UINT> present;
        std::vector<UINT> absent;
        std::vector<UINT> checked;
        std::vector<UINT> unchecked;
        std::vector<UINT> disabled;
        std::vector<UINT> enabled;
    };
    // Replaces the grid's content with a single item in one group and repaints. The point taken
    // before then lies on the new item and the layout is fresh again, as the loop requires.
    const auto fill = [this](CThumbGrid& grid, CThumbItemInfo item) {
        gridtest::Fill(grid, {std::move(item)}, gridtest::GroupsOf({1}));
        Repaint();
    };
    // Reads the image of the grid's first item. Used as an argument to fill, it is evaluated
    // before fill replaces that item.
    const auto image = [](const CThumbGrid& grid) { return grid.GetItem(0).GetImage(); };
    // A filter object on the block is all that puts it in signature mode here; the block's counted
    // pointer owns it.
    const auto signatureMode = [](CThmbStudyInfo& block) {
        block.m_signatureFilter = utility::intrusive_ptr<sig::Signature>(new thumbnailstest::FilterSignature());
    };
    const Case cases[] = {
        {"an image in Tabbed mode",
         [](CThmbStudyInfo&, CThumbGrid&) {},
         {ID_DISPLAYITEMS_ALL, ID_DISPLAYITEMS_1OF10, ID_SHOWSERIES_TABBED, ID_SHOWSERIES_INFO,
          ID_SORTIMAGESBY_REVERSESORTMODE, ID_SORT_SERIES_BY_INSTANCE, ID_SORT_STUDIES_BY_REVERSE, ID_THMB_CLEAR_MULTI,
          ID_CLOSE_STUDY, ID_THMB_DELETEIMAGE, ID_THMB_DELETE_MULTI, ID_THMB_INSERT_MULTI},
         {ID_THMB_DICOM_DUMP, ID_OPEN_PRIOR_STUDIES_THMB, ID_RELOAD_STUDY, ID_CLOSE_STUDY_NO_SAVING,
          ID_COLLAPSE_ALL_STUDIES, ID_EXPAND_ALL_STUDIES},
         {ID_DISPLAYITEMS_ALL, ID_SHOWSERIES_TABBED, ID_SORTIMAGESBY_INSTANCENUMBER},
         {ID_DISPLAYITEMS_FIRST, ID_DISPLAYITEMS_1OF2, ID_SHOWSERIES_SEPARATED, ID_SHOWSERIES_ALL,
          ID_SORTIMAGESBY_REVERSESORTMODE, ID_SHOWSERIES_INFO},
         // Without an active view no image copy can be inserted.
         {kInsertCopy},
         {ID_SHOWSERIES_INFO, ID_THMB_DELETEIMAGE}},
        {"a selected item: the selection menu without its multi-item entries",
         [](CThmbStudyInfo& block, CThumbGrid&) { block.ApplySelection(false, true, nullptr); },
         {ID_THMB_CLEAR_MULTI, ID_CLOSE_STUDY},
         {ID_THMB_INSERT_MULTI, ID_THMB_DELETE_MULTI, ID_THMB_DICOM_DUMP, ID_DISPLAYITEMS_ALL, ID_SHOWSERIES_TABBED,
          ID_SORTIMAGESBY_INSTANCENUMBER, ID_OPEN_PRIOR_STUDIES_THMB},
         {},
         {},
         {},
         {}},
        {"the annotations filter on: no dump, series order, display, image order or caption entries",
         [](CThmbStudyInfo& block, CThumbGrid&) { block.m_annotationsFilter = true; },
         {ID_SORT_STUDIES_BY_PATIENT_ID, ID_THMB_CLEAR_MULTI, ID_CLOSE_STUDY},
         {ID_THMB_DICOM_DUMP, ID_SORT_SERIES_BY_INSTANCE, ID_SORT_SERIES_BY_TIME, ID_SHOWSERIES_TABBED,
          ID_SHOWSERIES_ALL, ID_DISPLAYITEMS_ALL, ID_DISPLAYITEMS_1OF5, ID_SORTIMAGESBY_INDEXNUMBER,
          ID_SORTIMAGESBY_REVERSESORTMODE, ID_SHOWSERIES_INFO},
         {},
         {},
         {},
         {}},
        {"signature mode on an image: the dump stays, the images display submenu goes",
         [&](CThmbStudyInfo& block, CThumbGrid&) {
             // 7 is acquisition number (6) with the reverse bit (1), so both of those entries
             // carry a mark.
             block.m_imagesSortMode = 7;
             signatureMode(block);
         },
         {ID_THMB_DICOM_DUMP, ID_SORTIMAGESBY_ACQUISITIONNUMBER, ID_SORT_STUDIES_BY_STUDY_DATE, ID_THMB_CLEAR_MULTI},
         {ID_DISPLAYITEMS_ALL, ID_DISPLAYITEMS_FIRST, ID_DISPLAYITEMS_1OF2, ID_SHOWSERIES_TABBED, ID_SHOWSERIES_INFO,
          ID_THMB_DELETEIMAGE, ID_THMB_INSERT_MULTI, ID_THMB_DELETE_MULTI, ID_THMB_INSERTVIEWSCREENSHOT, kInsertCopy},
         {ID_SORTIMAGESBY_ACQUISITIONNUMBER, ID_SORTIMAGESBY_REVERSESORTMODE},
         {ID_SORTIMAGESBY_INSTANCENUMBER},
         {},
         {ID_THMB_DICOM_DUMP}},
        {"signature mode on missing objects: no dump either",
         [&](CThmbStudyInfo& block, CThumbGrid& grid) {
             // Differs from the case before in the item's kind: with no object behind the item the
             // dump goes as well, while the image order entries stay.
             fill(grid, gridtest::Counted(3));
             signatureMode(block);
         },
         {ID_SORTIMAGESBY_INSTANCENUMBER},
         {ID_THMB_DICOM_DUMP, ID_DISPLAYITEMS_ALL, ID_SHOWSERIES_TABBED},
         {},
         {},
         {},
         {}},
        {"a key-object item: no deleting or inserting",
         [&](CThmbStudyInfo&, CThumbGrid& grid) {
             // The item keeps a real image, so the insert entries go because of its kind and not
             // for want of an image.
             fill(grid, CThumbItemInfo(itemstest::SelectionPtr(new itemstest::StandInSelection()), image(grid)));
         },
         {ID_DISPLAYITEMS_ALL, ID_SHOWSERIES_TABBED, ID_THMB_CLEAR_MULTI},
         {ID_THMB_DICOM_DUMP, ID_THMB_DELETEIMAGE, ID_THMB_INSERT_MULTI, ID_THMB_DELETE_MULTI,
          ID_THMB_INSERTVIEWSCREENSHOT, kInsertCopy},
         {},
         {},
         {},
         {}},
        {"a waveform: nothing to insert",
         [&](CThmbStudyInfo&, CThumbGrid& grid) { fill(grid, gridtest::Waveform()); },
         {ID_THMB_DELETEIMAGE, ID_THMB_DELETE_MULTI, ID_DISPLAYITEMS_ALL},
         {ID_THMB_INSERT_MULTI, ID_THMB_INSERTVIEWSCREENSHOT, kInsertCopy, ID_THMB_DICOM_DUMP},
         {},
         {},
         {},
         {}},
        {"a reversed slice-position order with mode one of four, separated",
         [](CThmbStudyInfo& block, CThumbGrid&) {
             // 9 is slice position (8) with the reverse bit (1): two marks from one value.
             block.m_imagesSortMode = 9;
             // The marks follow the block's own modes: these are written straight to the block,
             // and no setting is touched.
             block.m_imagesDisplayMode = 4;
             block.m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
         },
         {},
         {},
         {ID_SORTIMAGESBY_SLICEPOSITION, ID_SORTIMAGESBY_REVERSESORTMODE, ID_DISPLAYITEMS_1OF4,
          ID_SHOWSERIES_SEPARATED},
         {ID_SORTIMAGESBY_INSTANCENUMBER, ID_SORTIMAGESBY_INDEXNUMBER, ID_DISPLAYITEMS_ALL, ID_SHOWSERIES_TABBED},
         {},
         {ID_SHOWSERIES_INFO}},
        {"an order the menu does not name marks none",
         [](CThmbStudyInfo& block, CThumbGrid&) { block.m_imagesSortMode = 10; },
         {},
         {},
         {},
         {ID_SORTIMAGESBY_INSTANCENUMBER, ID_SORTIMAGESBY_ACQUISITIONNUMBER, ID_SORTIMAGESBY_SLICEPOSITION,
          ID_SORTIMAGESBY_INDEXNUMBER, ID_SORTIMAGESBY_REVERSESORTMODE},
         {},
         {}},
        {"All with captions on: the caption entry checked but not to be chosen",
         [](CThmbStudyInfo& block, CThumbGrid&) {
             // The mark comes from the setting and the disabling from the block's All mode, so
             // both are needed to show an entry that is checked and still cannot be chosen.
             ASSERT_TRUE(Settings::SetThumbnailsShowSeriesInfo(true));
             block.m_seriesDisplayMode = CThmbStudyInfo::kAllMode;
         },
         {},
         {},
         {ID_SHOWSERIES_INFO, ID_SHOWSERIES_ALL},
         {ID_SHOWSERIES_TABBED},
         {ID_SHOWSERIES_INFO},
         {}},
        {"the study-order settings checked as they are",
         [](CThmbStudyInfo&, CThumbGrid&) {
             // Two settings on and one off, so that marks which merely followed one another would
             // fail.
             ASSERT_TRUE(Settings::SetThumbnailsStudiesGroupByPatientID(true));
             ASSERT_TRUE(Settings::SetThumbnailsStudiesSortingByDate(false));
             ASSERT_TRUE(Settings::SetThumbnailsStudiesReverseSorting(true));
         },
         {},
         {},
         {ID_SORT_STUDIES_BY_PATIENT_ID, ID_SORT_STUDIES_BY_REVERSE, ID_SORT_SERIES_BY_INSTANCE},
         {ID_SORT_STUDIES_BY_STUDY_DATE, ID_SORT_SERIES_BY_TIME},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ThumbnailSettingsKept settings;
        // Each case starts from a new block, so changes to modes, filters or items do not reach
        // the next one.
        palette->RemoveStudy();
        CThmbStudyInfo* block = Blocks(1, 1, 2).front();
        const CThmbStudyInfo::GridPtr grid = ShownGrid(block);
        ASSERT_NE(grid, nullptr);
        // Taken before the case changes the block, while the first item is still where the layout
        // put it.
        const CPoint point = ItemPoint(block);
        c.prepare(*block, *grid);
        // A stale layout would be renewed when the menu opens, and the point could then lie on
        // something else. A case that changes the items must therefore repaint, as fill does.
        ASSERT_FALSE(palette->m_layoutStale);
        const ShownMenu menu = Open(point);
        ASSERT_TRUE(menu.shown);
        // Whatever entries the case took out, no separator is left at an end or beside another.
        EXPECT_EQ(StraySeparator(menu.items), "");
        // The messages give the command's number, since the case name alone does not tell which
        // entry failed.
        for (const UINT command : c.present)
            EXPECT_TRUE(menu.Has(command)) << command << " is offered";
        for (const UINT command : c.absent)
            EXPECT_FALSE(menu.Has(command)) << command << " is not offered";
        for (const UINT command : c.checked)
            EXPECT_TRUE(menu.Checked(command)) << command << " is checked";
        for (const UINT command : c.unchecked)
            EXPECT_FALSE(menu.Checked(command)) << command << " is not checked";
        for (const UINT command : c.disabled)
            EXPECT_TRUE(menu.Disabled(command)) << command << " is disabled";
        // Asks for the entry's presence too, so one that was taken out does not pass as one that
        // can be chosen.
        for (const UINT command : c.enabled)
            EXPECT_TRUE(menu.Has(command) && !menu.Disabled(command)) << command << " can be chosen";
    }
}

// The display modes are one radio group each, wherever the menu nests their entries.
TEST_F(ContextMenuEntries, TheModeMarksAreRadioMarksInTheNestedMenus)
{
    CThmbStudyInfo* block = Blocks(1).front();
    // Set on the block alone: the mark has to move to one of ten from the block's mode.
    block->m_imagesDisplayMode = 10;
    const ShownMenu menu = Open(ItemPoint(block));
    ASSERT_TRUE(menu.shown);
    // Asserted before the entry found is dereferenced below.
    ASSERT_TRUE(menu.Has(ID_DISPLAYITEMS_1OF10));
    EXPECT_TRUE(menu.Find(ID_DISPLAYITEMS_1OF10)->checked);
    EXPECT_TRUE(menu.Find(ID_DISPLAYITEMS_1OF10)->radio);
    EXPECT_TRUE(menu.Find(ID_SHOWSERIES_TABBED)->radio);
    // All, the neighbouring one of nine and the middle entry belong to the same group, so none of
    // them may keep a mark beside one of ten.
    for (const UINT other : {ID_DISPLAYITEMS_ALL, ID_DISPLAYITEMS_1OF9, ID_DISPLAYITEMS_MIDDLE})
        EXPECT_FALSE(menu.Checked(other)) << other;
}

// With two blocks, collapse is offered while one is expanded and expand while one is collapsed, so
// one of each offers both. A single block gets neither, whatever its state.
TEST_F(ContextMenuEntries, CollapseAndExpandAreOfferedByTheBlocksState)
{
    struct Case {
        const char* name;
        int blocks;
        // One value for each block: the loop below indexes it by block, so its length must equal
        // the number of blocks.
        std::vector<bool> expanded;
        bool collapseOffered;
        bool expandOffered;
    };
    const Case cases[] = {
        {"a single block", 1, {true}, false, false},       {"a single collapsed block", 1, {false}, false, false},
        {"all expanded", 2, {true, true}, true, false},    {"one of each", 2, {true, false}, true, true},
        {"all collapsed", 2, {false, false}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        palette->RemoveStudy();
        const std::vector<CThmbStudyInfo*> blocks = Blocks(c.blocks);
        for (std::size_t index = 0; index < blocks.size(); ++index)
            blocks[index]->SetExpanded(c.expanded[index]);
        // Expanding and collapsing move the headers, so the layout is renewed before the header
        // point is taken.
        Repaint();
        // The header is used because a collapsed block is hit nowhere else.
        const ShownMenu menu = Open(HeaderPoint(blocks[0]));
        ASSERT_TRUE(menu.shown);
        EXPECT_EQ(menu.Has(ID_COLLAPSE_ALL_STUDIES), c.collapseOffered);
        EXPECT_EQ(menu.Has(ID_EXPAND_ALL_STUDIES), c.expandOffered);
    }
}

// An empty key-object item may be selected, and a point on no item has the empty item too: such a
// point is on no selection, so the item menu shows there.
TEST_F(ContextMenuEntries, APointOnNoItemGetsTheItemMenuWhateverEmptyItemsAreSelected)
{
    CThmbStudyInfo* block = Blocks(1).front();
    const CThmbStudyInfo::GridPtr grid = ShownGrid(block);
    ASSERT_NE(grid, nullptr);
    // The empty item comes first and the real one second, in one group of two. The list is built
    // before the grid is filled, so the old first item is still there to be copied.
    gridtest::Fill(*grid, {CThumbItemInfo(), grid->GetItem(0)}, gridtest::GroupsOf({2}));
    Repaint();
    block->ApplySelection(false, true, nullptr);
    std::vector<CThumbItemInfo> selected;
    block->AppendSelectedItems(selected);
    // Makes sure of the situation under test: were the empty item not selected, the menu on
    // nothing would prove little.
    ASSERT_EQ(selected.size(), 2u) << "the empty item is selected too";

    // Four pixels above the lower edge, on no item. As the palette has a single block, the menu
    // still opens for it.
    const ShownMenu onNothing = Open(CPoint(kParentWidth / 2, kParentHeight - 4));
    ASSERT_TRUE(onNothing.shown);
    // The display entries tell the two menus apart: the item menu has them and the selection menu
    // does not.
    EXPECT_TRUE(onNothing.Has(ID_DISPLAYITEMS_ALL)) << "the item menu";
    // Index 1 is the real item, which is selected, so here the selection menu is right.
    const ShownMenu onImage = Open(ItemPoint(block, 1));
    ASSERT_TRUE(onImage.shown);
    EXPECT_FALSE(onImage.Has(ID_DISPLAYITEMS_ALL)) << "the selection menu";
    EXPECT_TRUE(onImage.Has(ID_THMB_CLEAR_MULTI));
}

// A language pack's menu 689 as the packs hold menus: each item its flags, command, text length
// and text with a terminator, four bytes a value; the last item of each level marked.
class PackMenu {
public:
    // The length leaves out the terminator, but the terminator is written. "All" gives flags,
    // command, 3 and four characters: seven values, 28 bytes. Returning the object lets a menu be
    // written as one chain.
    PackMenu& Item(UINT flags, UINT command, const std::wstring& text)
    {
        Value(flags);
        Value(command);
        Value(static_cast<std::uint32_t>(text.size()));
        for (const wchar_t character : text + L'\0')
            Value(static_cast<std::uint32_t>(character));
        return *this;
    }
    // Has the same layout as other items, with command 0 and an empty text: four values, the last
    // being the terminator.
    PackMenu& Separator() { return Item(MF_SEPARATOR, 0, L""); }
    platform::PackResource Resource(UINT id) const
    {
        return {platform::ResourceKey::Number(4), platform::ResourceKey::Number(static_cast<WORD>(id)), m_bytes};
    }

private:
    // Writes the lowest byte first: 0x0102 becomes 02 01 00 00. The shift takes the values 0, 8,
    // 16 and 24.
    void Value(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
    std::vector<std::uint8_t> m_bytes;
};

// A pack whose item menu holds only what the annotations filter takes away (and the separators
// between them): with the filter on the popup is left empty and does not show, and the palette's
// tip stays; without the filter the same menu shows.
TEST_F(ContextMenuEntries, APopupTheAnnotationsFilterEmptiesIsNotShown)
{
    PackMenu menu;
    // An item with MF_POPUP opens a level that the following items fill, and MF_END marks the last
    // item of a level. "By time" thus closes the series order, and "Captions" closes the outer
    // popup. Moving or dropping an MF_END would put the items after it into the wrong submenu.
    menu.Item(MF_POPUP | MF_END, 0, L"Thumbnail")
        .Item(0, ID_THMB_DICOM_DUMP, L"Dump")
        .Separator()
        .Item(MF_POPUP, 0, L"Series order")
        .Item(0, ID_SORT_SERIES_BY_INSTANCE, L"By number")
        .Item(MF_END, ID_SORT_SERIES_BY_TIME, L"By time")
        .Item(MF_POPUP, 0, L"Show series")
        .Item(MF_END, ID_SHOWSERIES_TABBED, L"Tabbed")
        .Item(MF_POPUP, 0, L"Display images")
        .Item(MF_END, ID_DISPLAYITEMS_ALL, L"All")
        .Item(MF_POPUP, 0, L"Sort images")
        .Item(MF_END, ID_SORTIMAGESBY_INDEXNUMBER, L"By index")
        .Separator()
        .Item(MF_END, ID_SHOWSERIES_INFO, L"Captions");
    // Stored under the id of the item menu, as a right click on an unselected item asks for that
    // one.
    striptest::ModuleOfResources pack({menu.Resource(CThumbnailPaletteWnd::kItemMenu)});

    CThmbStudyInfo* block = Blocks(1).front();
    const CPoint point = ItemPoint(block);
    // Kept so that the module's texts can be put back after both menus have been opened.
    const HINSTANCE texts = AfxGetResourceHandle();
    AfxSetResourceHandle(pack.Module());
    // Opened with the filter still off, to show that the pack's bytes load as a menu at all.
    const ShownMenu unfiltered = Open(point);
    block->m_annotationsFilter = true;
    ASSERT_TRUE(block->IsAnnotationsFilterOn());
    // The tip goes up after the first menu and right before the filtered attempt, so whether it is
    // still there tells about that attempt alone.
    ASSERT_TRUE(ShowTip(point));
    const ShownMenu filtered = Open(point);
    // Read before the tip is removed and the texts are restored, both of which come ahead of the
    // checks.
    const bool tipStayed = TipShown();
    RemoveTip();
    AfxSetResourceHandle(texts);

    // Checked first: a pack menu that never loaded would also give "not shown" with the filter on.
    ASSERT_TRUE(unfiltered.shown) << "the pack's menu loads";
    EXPECT_TRUE(unfiltered.Has(ID_SHOWSERIES_TABBED));
    EXPECT_FALSE(filtered.shown);
    EXPECT_TRUE(tipStayed) << "no menu takes the pointer";
    EXPECT_TRUE(notifications.seen.empty());
    EXPECT_TRUE(block->m_annotationsFilter) << "nothing changed";
}

// Without the menus in the texts' module no menu shows and nothing changes.
TEST_F(ContextMenuEntries, NoMenuWithoutTheMenuResource)
{
    CThmbStudyInfo* block = Blocks(1).front();
    const CPoint point = ItemPoint(block);
    const HINSTANCE texts = AfxGetResourceHandle();
    // Set after the block and the point are ready, so the missing module concerns the opening of
    // the menu alone.
    AfxSetResourceHandle(nullptr);
    const ShownMenu menu = Open(point);
    // Put back before the checks, so that later code finds the texts again whatever the outcome
    // here.
    AfxSetResourceHandle(texts);
    EXPECT_FALSE(menu.shown);
    EXPECT_TRUE(notifications.seen.empty());
}
}
}
