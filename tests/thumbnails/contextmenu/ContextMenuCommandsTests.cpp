// What each command of the palette's context menu does: the display settings written and
// announced (an active mode chosen again writes and sends nothing), the study's image order set
// through the study, which announces it, the block commands that leave a reversed order
// reversed, the DICOM dump of the item's object, and the entries that do nothing.
#include "tests/thumbnails/contextmenu/ContextMenuScene.h"

#include "frames/neighbours/DicomDump.h"
#include "settings/Profile.h"
#include "tests/thumbnails/StudyBlockPtr.h"

#include <functional>

namespace contextmenutest {
namespace {

using ContextMenuCommands = ContextMenuScene;

// The series order as stored: its getter answers 0 while the experimental series sorting is off.
int StoredSeriesSortingMode()
{
    // The fallback -7 is neither 0 nor 1, so an order that was never stored fails the checks for
    // both.
    return static_cast<int>(Profile::ReadRegistryInt(L"Settings", L"ThumbnailsSeriesSortingMode", -7));
}

// Each case builds a fresh block from the same starting settings, lets the case change them,
// clears the record and opens the menu with the command chosen. What was sent is then compared in
// full, and the stored settings are read back.
TEST_F(ContextMenuCommands, EachCommandWritesItsSettingAndSendsItsNotification)
{
    struct Case {
        const char* name;
        UINT command;
        // The settings and the block before the click.
        std::function<void(CThmbStudyInfo&)> prepare;
        // The notifications, the study's UID standing in for 109's text.
        std::vector<SeenNotification> expected;
        // The settings after it.
        std::function<bool()> written;
    };
    // These return a predicate, so the setting is read after the click and not while the table is
    // built. The inner lambda copies the mode, since the outer parameter is gone by then.
    const auto imageMode = [](int mode) { return [mode] { return Settings::GetThumbnailsImageMode() == mode; }; };
    const auto seriesMode = [](int mode) { return [mode] { return Settings::GetThumbnailsMode() == mode; }; };
    const auto nothing = [](CThmbStudyInfo&) {};
    // In 109 the low bit of the image order is its direction and the rest names the order. Index
    // number chosen on 5 (4 and reversed) gives 3 (2 and reversed), and the reverse entry on 9
    // gives 8. The image order cases have no setting to read back, so their predicate just answers
    // true. 110 carries the chosen image mode, and 111 the series mode or, for the captions, 1 and
    // -1.
    const Case cases[] = {
        {"first images", ID_DISPLAYITEMS_FIRST, nothing, {{110, 0, -1, {}}}, imageMode(-1)},
        {"one of seven, nested two deep", ID_DISPLAYITEMS_1OF7, nothing, {{110, 0, 7, {}}}, imageMode(7)},
        {"the active images mode chosen again",
         ID_DISPLAYITEMS_ALL,
         [](CThmbStudyInfo&) { ASSERT_TRUE(Settings::SetThumbnailsImageMode(5)); },
         {},
         imageMode(5)},
        {"separated series", ID_SHOWSERIES_SEPARATED, nothing, {{111, 0, 1, {}}}, seriesMode(1)},
        {"all series", ID_SHOWSERIES_ALL, nothing, {{111, 0, 2, {}}}, seriesMode(2)},
        {"the active series mode chosen again",
         ID_SHOWSERIES_TABBED,
         [](CThmbStudyInfo&) { ASSERT_TRUE(Settings::SetThumbnailsMode(2)); },
         {},
         seriesMode(2)},
        {"series captions",
         ID_SHOWSERIES_INFO,
         [](CThmbStudyInfo&) { ASSERT_TRUE(Settings::SetThumbnailsShowSeriesInfo(false)); },
         {{111, 1, -1, {}}},
         [] { return Settings::GetThumbnailsShowSeriesInfo(); }},
        {"group by patient",
         ID_SORT_STUDIES_BY_PATIENT_ID,
         [](CThmbStudyInfo&) { ASSERT_TRUE(Settings::SetThumbnailsStudiesGroupByPatientID(false)); },
         {{134, 0, 0, {}}},
         [] { return Settings::GetThumbnailsStudiesGroupByPatientID(); }},
        {"by study date",
         ID_SORT_STUDIES_BY_STUDY_DATE,
         [](CThmbStudyInfo&) { ASSERT_TRUE(Settings::SetThumbnailsStudiesSortingByDate(true)); },
         {{134, 0, 0, {}}},
         [] { return !Settings::GetThumbnailsStudiesSortingByDate(); }},
        {"reverse studies",
         ID_SORT_STUDIES_BY_REVERSE,
         [](CThmbStudyInfo&) { ASSERT_TRUE(Settings::SetThumbnailsStudiesReverseSorting(false)); },
         {{134, 0, 0, {}}},
         [] { return Settings::GetThumbnailsStudiesReverseSorting(); }},
        {"series by time",
         ID_SORT_SERIES_BY_TIME,
         nothing,
         {{135, 0, 0, {}}},
         [] { return StoredSeriesSortingMode() == 1; }},
        {"series by number",
         ID_SORT_SERIES_BY_INSTANCE,
         [](CThmbStudyInfo&) {
             // The loop has just stored 0. Starting from 1 makes choosing "by number" a change, so
             // the 0 read back can come from the click alone.
             ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"ThumbnailsSeriesSortingMode", 1));
         },
         {{135, 0, 0, {}}},
         [] { return StoredSeriesSortingMode() == 0; }},
        {"index number keeps the order's direction",
         ID_SORTIMAGESBY_INDEXNUMBER,
         [](CThmbStudyInfo& block) { block.m_imagesSortMode = 5; },
         {{109, 0, 3, "uid"}},
         [] { return true; }},
        {"acquisition number", ID_SORTIMAGESBY_ACQUISITIONNUMBER, nothing, {{109, 0, 6, "uid"}}, [] { return true; }},
        {"slice position", ID_SORTIMAGESBY_SLICEPOSITION, nothing, {{109, 0, 8, "uid"}}, [] { return true; }},
        {"the order there is chosen again",
         ID_SORTIMAGESBY_INSTANCENUMBER,
         [](CThmbStudyInfo& block) { block.m_imagesSortMode = 4; },
         {},
         [] { return true; }},
        {"the reverse entry on a reversed order",
         ID_SORTIMAGESBY_REVERSESORTMODE,
         [](CThmbStudyInfo& block) { block.m_imagesSortMode = 9; },
         {{109, 0, 8, "uid"}},
         [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ThumbnailSettingsKept settings;
        // These values come before the block is built, as the block is expected to hold image mode
        // 1 and Tabbed mode at the end of each case. They also make the modes chosen in the table,
        // such as 7 or 2, real changes.
        ASSERT_TRUE(Settings::SetThumbnailsImageMode(1));
        ASSERT_TRUE(Settings::SetThumbnailsMode(0));
        ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"ThumbnailsSeriesSortingMode", 0));
        // Takes away the block of the case before, so that the new one is the palette's only
        // block.
        palette->RemoveStudy();
        CThmbStudyInfo* block = Blocks(1).front();
        // Runs after the block is built, so a setting can differ from the block's own mode. With
        // the setting at 5 and the block at 1, choosing All again must leave the 5 there; a
        // needless write would replace it.
        c.prepare(*block);
        // Cleared after the preparation, so that just the click's own notifications are compared.
        notifications.seen.clear();
        const ShownMenu menu = Open(ItemPoint(block), c.command);
        ASSERT_TRUE(menu.shown);
        // The table is const and was filled before the block existed, so the study's UID is put
        // into a copy.
        std::vector<SeenNotification> expected = c.expected;
        for (SeenNotification& one : expected) {
            if (one.text == "uid")
                one.text = block->m_study->GetStudyInstanceUID();
        }
        // Compares number, order and content: an empty list means that nothing at all was sent.
        EXPECT_EQ(notifications.seen, expected);
        EXPECT_TRUE(c.written());
        // The block follows the notifications, through its frame; the menu itself leaves it be.
        EXPECT_EQ(block->m_imagesDisplayMode, 1);
        EXPECT_EQ(block->m_seriesDisplayMode, CThmbStudyInfo::kTabbedMode);
    }
}

// The study's order comes back to the palette as its frame passes the notification on.
TEST_F(ContextMenuCommands, TheReverseEntryTwiceGivesTheFirstOrderBack)
{
    CThmbStudyInfo* block = Blocks(1).front();
    // Plays the frame's part: each announced order goes to the palette under its study's UID. The
    // block's order checked below changes through this call.
    notifications.onImageOrder = [this](const std::string& uid, int order) { palette->SetImagesSortMode(uid, order); };
    const int first = block->m_imagesSortMode;
    Open(ItemPoint(block), ID_SORTIMAGESBY_REVERSESORTMODE);
    // Reversing flips the low bit, so 4 becomes 5 and the second click turns 5 into 4 again.
    EXPECT_EQ(block->m_imagesSortMode, first ^ 1);
    // The block's items were rebuilt in the new order: the palette lays them out again.
    EXPECT_TRUE(palette->m_layoutStale);
    // The next point is computed from the layout, which has to match the rebuilt items first.
    Repaint();
    Open(ItemPoint(block), ID_SORTIMAGESBY_REVERSESORTMODE);
    EXPECT_EQ(block->m_imagesSortMode, first);
    const std::string uid = block->m_study->GetStudyInstanceUID();
    // The second notification carries the first order, so the second click started from the
    // reversed order and not from the one before it.
    EXPECT_EQ(notifications.seen, (std::vector<SeenNotification>{{109, 0, first ^ 1, uid}, {109, 0, first, uid}}));
    // The study gave the order to its series.
    const auto series = block->m_study->GetSeriesList(false);
    ASSERT_FALSE(series.empty());
    EXPECT_EQ(series.front()->GetOrdering(), first);
}

// Reverses the first block's order, then runs clear, collapse and expand in turn, checking after
// each that it did its work and left the order alone.
TEST_F(ContextMenuCommands, ClearingCollapsingAndExpandingKeepAReversedOrder)
{
    const std::vector<CThmbStudyInfo*> blocks = Blocks(2);
    notifications.onImageOrder = [this](const std::string& uid, int order) { palette->SetImagesSortMode(uid, order); };
    Open(ItemPoint(blocks[0]), ID_SORTIMAGESBY_REVERSESORTMODE);
    const int reversed = blocks[0]->m_imagesSortMode;
    // The rest of the test means something only if the order is reversed now, that is, if its low
    // bit is set.
    ASSERT_EQ(reversed & 1, 1);
    // Drops the reversal's own notification, so the empty record at the end speaks for the three
    // block commands.
    notifications.seen.clear();
    Repaint();

    blocks[0]->ApplySelection(false, true, nullptr);
    // Without a selection to begin with, the zero count after clearing would prove nothing.
    ASSERT_GT(blocks[0]->CountSelectedItems(), 0u);
    Open(ItemPoint(blocks[0]), ID_THMB_CLEAR_MULTI);
    EXPECT_EQ(blocks[0]->CountSelectedItems(), 0u);
    EXPECT_EQ(blocks[0]->m_imagesSortMode, reversed);

    // Chosen on the second block's header, yet the first block has to collapse too: the command is
    // for all blocks, not for the one hit.
    Open(HeaderPoint(blocks[1]), ID_COLLAPSE_ALL_STUDIES);
    EXPECT_FALSE(blocks[0]->m_expanded);
    EXPECT_FALSE(blocks[1]->m_expanded);
    EXPECT_EQ(blocks[0]->m_imagesSortMode, reversed);

    // Collapsing moves the headers, so the layout is renewed before the next header point is
    // taken.
    Repaint();
    Open(HeaderPoint(blocks[0]), ID_EXPAND_ALL_STUDIES);
    EXPECT_TRUE(blocks[0]->m_expanded);
    EXPECT_TRUE(blocks[1]->m_expanded);
    EXPECT_EQ(blocks[0]->m_imagesSortMode, reversed);
    EXPECT_TRUE(notifications.seen.empty());
}

// Records the dumps asked for.
class RecordingDump final : public DicomDumpServices {
public:
    void OpenFromFile(CWnd*) override {}
    // Records the call and returns at once, so a modal request does not hold up the test.
    void ShowForObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, CWnd* parent,
                       bool modal) override
    {
        shown.push_back({object, parent, modal});
    }
    struct Shown {
        // The counted pointer keeps the object alive until the test compares it.
        utility::intrusive_ptr<LocalStudies::IDicomObject> object;
        CWnd* parent;
        bool modal;
    };
    std::vector<Shown> shown;
};

TEST_F(ContextMenuCommands, TheDumpShowsTheItemsObjectModalOverThePalette)
{
    RecordingDump dump;
    // Declared after the recorder, so it is destroyed before it, also when an ASSERT leaves the
    // test early.
    const auto kept = OverrideDicomDumpServices(dump);
    CThmbStudyInfo* block = Blocks(1).front();
    const CPoint point = ItemPoint(block);
    const auto object = ShownGrid(block)->GetItem(0).GetObject().GetDicomObject();
    // A null object would equal a null one in the record and let the comparison below pass without
    // meaning.
    ASSERT_NE(object, nullptr);
    // The dump is offered in signature mode only.
    block->m_signatureFilter = utility::intrusive_ptr<sig::Signature>(new thumbnailstest::FilterSignature());
    Open(point, ID_THMB_DICOM_DUMP);
    // Exactly one dump, and the guard for reading the first record.
    ASSERT_EQ(dump.shown.size(), 1u);
    EXPECT_EQ(dump.shown[0].object, object);
    EXPECT_EQ(dump.shown[0].parent, palette.get());
    EXPECT_TRUE(dump.shown[0].modal);
}

// The entries the menu keeps for no part of the program, and a dismissed menu: nothing written,
// sent or changed.
TEST_F(ContextMenuCommands, EntriesWithoutAnActionAndADismissedMenuDoNothing)
{
    // The 0 stands for a menu dismissed without a choice; the others are entries that can be
    // clicked without effect.
    for (const UINT command : {0u, ID_THMB_DELETEIMAGE, ID_THMB_DELETE_MULTI, ID_THMB_INSERT_MULTI,
                               ID_THMB_INSERTVIEWSCREENSHOT, ID_THMB_INSERTWASCREENSHOT}) {
        SCOPED_TRACE(command);
        const ThumbnailSettingsKept settings;
        ASSERT_TRUE(Settings::SetThumbnailsImageMode(3));
        palette->RemoveStudy();
        const std::vector<CThmbStudyInfo*> blocks = Blocks(2);
        // Selects items so that a command which cleared or changed the selection would show in the
        // count.
        blocks[0]->ApplySelection(false, true, nullptr);
        const std::uint32_t selected = blocks[0]->CountSelectedItems();
        const int order = blocks[0]->m_imagesSortMode;
        notifications.seen.clear();
        const ShownMenu menu = Open(HeaderPoint(blocks[0]), command);
        ASSERT_TRUE(menu.shown);
        EXPECT_TRUE(notifications.seen.empty());
        EXPECT_EQ(Settings::GetThumbnailsImageMode(), 3);
        EXPECT_EQ(blocks[0]->CountSelectedItems(), selected);
        EXPECT_EQ(blocks[0]->m_imagesSortMode, order);
        EXPECT_TRUE(blocks[0]->m_expanded && blocks[1]->m_expanded);
        // Compares the block pointers in order, so a block closed, rebuilt or moved would be
        // noticed.
        EXPECT_EQ(palette->m_blocks, blocks);
    }
}

}
}
