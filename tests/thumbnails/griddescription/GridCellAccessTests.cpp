// The grid's cells as accessibility clients see them: each child's description is the JSON of
// the item its cell shows, selection through the grid takes the child number less one as an
// item index, and every operation refuses what is not one of its children.
#include "tests/thumbnails/griddescription/GridDescriptionScene.h"

#include "platform/access/AccessibleBase.h"
#include "dicom/OnDemandLoadStatus.h"
#include "platform/mfc/core/CRect.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace griddescriptiontest {
namespace {

using Keys = std::vector<std::string>;

// Adds nothing to the scene: the base already gives a palette, a block, a study and a unit scale,
// so each test only has to build its own grid. GridStateJsonTests.cpp takes the same base for the
// grid's own description.
class GridCells : public GridDescriptionScene {};

TEST_F(GridCells, AnImageCellNamesItsImageAndAPlaceholderCellIsNeverLoaded)
{
    const SeriesPtr of = Series(1);
    const ImagePtr image = Image(of, 1);
    const VirtualImagePtr placeholder = Placeholder(of, 2);
    const GridPtr grid = FilledGrid(CThumbGridInfo::kSeriesGrid,
                                    {gridtest::ImageItem(image), gridtest::VirtualImageItem(placeholder)}, of);
    // The second argument is the flag the cells then report: with false here "selected" reads
    // false below, and the missing-objects test passes true and reads true.
    grid->ApplySelection(false, false);
    ASSERT_EQ(grid->GetShownCount(), 2);

    // Child 0 is the grid itself (CHILDID_SELF), so the cells start at 1: child 1 is the image in
    // cell 0 and child 2 the placeholder in cell 1.
    const Json::Value imageCell = Describe(*grid, 1);
    // jsoncpp keeps members sorted by byte value, so an expected key list must be written in that
    // order or the comparison fails although the same keys are there.
    EXPECT_EQ(KeysOf(imageCell), (Keys{"border", "image", "label", "selected", "type"}));
    EXPECT_EQ(imageCell["type"].asString(), "Image");
    EXPECT_EQ(imageCell["image"]["SOPInstanceUID"].asString(), image->GetInstanceKey().uid);
    EXPECT_EQ(imageCell["image"]["SeriesInstanceUID"].asString(), of->GetUIDKey().GetUID());
    EXPECT_EQ(imageCell["image"]["StudyInstanceUID"].asString(), study->GetStudyInstanceUID());
    EXPECT_FALSE(imageCell["image"].isMember("FrameID")) << "a single-frame image";
    EXPECT_TRUE(imageCell["image"].isMember("OnDemandLoadStatus"));
    EXPECT_FALSE(imageCell["selected"].asBool());
    EXPECT_EQ(imageCell["border"].asString(), "Standard") << "no frame shows the image";

    const Json::Value placeholderCell = Describe(*grid, 2);
    EXPECT_EQ(placeholderCell["type"].asString(), "VirtualImage");
    const Json::Value& virtualImage = placeholderCell["image"];
    // Capitals sort before small letters, which puts "SOPInstanceUID" ahead of
    // "SeriesInstanceUID". The exact list also proves that a placeholder has no frame keys.
    EXPECT_EQ(KeysOf(virtualImage),
              (Keys{"OnDemandLoadStatus", "SOPInstanceUID", "SeriesInstanceUID", "StudyInstanceUID"}));
    EXPECT_EQ(virtualImage["SOPInstanceUID"].asString(), placeholder->GetSopInstanceUid());
    EXPECT_EQ(virtualImage["SeriesInstanceUID"].asString(), of->GetUIDKey().GetUID());
    EXPECT_EQ(virtualImage["OnDemandLoadStatus"].asString(), "NotLoaded");
}

// A cell of each object form: the image's frame and its kind, its representative frame and its
// load status as the item reads them from its stored object, a key object's cells with the grid's
// selection, and an MPR section with or without a series. Every expected value is the one the
// case set up.
TEST_F(GridCells, EachCellFormWritesItsObjectAndOnlyTheKeysItHas)
{
    using LocalStudies::OnDemandLoadStatus;
    const SeriesPtr of = Series(2);
    // This text serves twice: it is written into each stored copy and it is the SeriesInstanceUID
    // expected of the cells. It therefore has to equal the UID that Series(2) gives its series, or
    // the MPR and placeholder cases fail.
    const std::string seriesUid = itemstest::kRoot + "5.2";
    const std::string studyUid = study->GetStudyInstanceUID();
    utility::intrusive_ptr<kos::KeyObjectSelection> selection(new kos::KeyObjectSelection());
    {
        kos::KeyObjectSelection::Contents contents;
        contents.observerName = L"Dr Key";
        contents.description = L"For the board";
        selection->StoreContents(std::move(contents));
    }
    char handle[32] = {};
    // The text "%p" gives for a pointer depends on the C library, so the expected handle is
    // printed from the same selection at run time instead of being written as a literal.
    std::snprintf(handle, sizeof handle, "%p", static_cast<const void*>(selection.get()));

    // A copy of `frames` frames (0: a single-frame copy) filed as frame `frame` of reference kind
    // `kind`, showing frame `representative`, its stored object in `status`.
    int copies = 0;
    // Each call takes the next copy number, so the first call files kRoot + "9.1" as instance 1,
    // the second "9.2", and so on. The number depends only on the order of the calls, and the
    // expected keys in the table below count on it. A copy that cannot be stored gives a null
    // image.
    const auto image = [&](std::int32_t frame, std::int32_t kind, std::int32_t frames = 0,
                           std::int32_t representative = 0,
                           OnDemandLoadStatus status = OnDemandLoadStatus::Loaded) -> ImagePtr {
        studytest::CopySpec copy;
        copy.studyUid = studyUid;
        copy.seriesUid = seriesUid;
        copy.sopUid = itemstest::kRoot + "9." + std::to_string(++copies);
        copy.instanceNumber = copies;
        copy.frames = frames;
        const studytest::ObjectPtr object = store.Add(copy);
        if (!object)
            return nullptr;
        const ImagePtr made = studytest::SampleStore::AddImage(of, object, frame);
        // Replaces the key so that the reference kind is the one the case asks for. As the table
        // shows, kind 1 is written as "OBJECT", 2 as "SOURCE" and 3 as "CONCAT", while 0 writes no
        // FrameType. Frame -1 stands for the whole object and writes no FrameID.
        made->SetInstanceKey({copy.sopUid, frame, kind});
        if (representative != 0)
            made->SetRepresentativeFrame(representative);
        // The status goes on the stored object and not on the image, because the cell has to find
        // it there. Four cases differ only in this value.
        object->SetOnDemandLoadStatus(status);
        return made;
    };
    // The keys every image names, of the copy with that number.
    const auto imageKeys = [&](int copy) {
        Json::Value keys(Json::objectValue);
        keys["SOPInstanceUID"] = itemstest::kRoot + "9." + std::to_string(copy);
        keys["SeriesInstanceUID"] = seriesUid;
        keys["StudyInstanceUID"] = studyUid;
        return keys;
    };
    // Takes the object by value, so the caller's keys stay as they were. A name given twice keeps
    // the last value.
    const auto with = [](Json::Value object, std::initializer_list<std::pair<const char*, Json::Value>> members) {
        for (const auto& [name, value] : members)
            object[name] = value;
        return object;
    };
    Json::Value kosKeys(Json::objectValue);
    kosKeys["KosHandle"] = handle;
    kosKeys["KosAuthor"] = "Dr Key";
    kosKeys["KosDescription"] = "For the board";
    // Lays the three key-object members over an object's own. A key object's image thus expects
    // seven: three UIDs, the load status, and KosHandle, KosAuthor and KosDescription. The
    // selection on its own expects just the last three.
    const auto withKos = [&](Json::Value object) {
        for (const std::string& name : kosKeys.getMemberNames())
            object[name] = kosKeys[name];
        return object;
    };

    // The object is compared as a whole, so a row must list each key the cell writes for it and no
    // other. The type text and the name of the object's key are separate because a key object's
    // cell has type "Kos" but files its object under "image".
    struct Case {
        const char* what;
        CThumbItemInfo item;
        std::int32_t gridKind;
        const char* type;
        const char* objectKey; // null: the cell names no object
        Json::Value object;
    };
    // Made by Placeholder and not by the image lambda, so it takes no copy number and leaves the
    // count of the rows below alone.
    const VirtualImagePtr placeholder = Placeholder(of, 40, itemstest::kRoot + "7.40");
    // A braced list is evaluated from first to last, so the nth call of image() makes copy n and
    // its row must name imageKeys(n). The key object's image is the ninth call and expects
    // imageKeys(9). A new image row put in the middle shifts the number of each image row after
    // it; rows that do not call image() can be placed freely.
    const Case cases[] = {
        {"a frame of an object", gridtest::ImageItem(image(2, 1, 4)), CThumbGridInfo::kSeriesGrid, "Image", "image",
         with(imageKeys(1), {{"FrameID", 2}, {"FrameType", "OBJECT"}, {"OnDemandLoadStatus", "Loaded"}})},
        {"a frame of a source", gridtest::ImageItem(image(0, 2, 4)), CThumbGridInfo::kSeriesGrid, "Image", "image",
         with(imageKeys(2), {{"FrameID", 0}, {"FrameType", "SOURCE"}, {"OnDemandLoadStatus", "Loaded"}})},
        {"a frame of a concatenation", gridtest::ImageItem(image(3, 3, 4)), CThumbGridInfo::kSeriesGrid, "Image",
         "image", with(imageKeys(3), {{"FrameID", 3}, {"FrameType", "CONCAT"}, {"OnDemandLoadStatus", "Loaded"}})},
        {"a frame of a kind clients are not told of", gridtest::ImageItem(image(1, 0, 4)), CThumbGridInfo::kSeriesGrid,
         "Image", "image", with(imageKeys(4), {{"FrameID", 1}, {"OnDemandLoadStatus", "Loaded"}})},
        {"a whole object shown by its third frame", gridtest::ImageItem(image(-1, 1, 4, 2)),
         CThumbGridInfo::kSeriesGrid, "Image", "image",
         with(imageKeys(5), {{"RepresentativeFrameNumber", 2}, {"OnDemandLoadStatus", "Loaded"}})},
        {"an object whose load failed", gridtest::ImageItem(image(-1, 1, 0, 0, OnDemandLoadStatus::Failed)),
         CThumbGridInfo::kSeriesGrid, "Image", "image", with(imageKeys(6), {{"OnDemandLoadStatus", "Failed"}})},
        {"an object that waits for its replacement",
         gridtest::ImageItem(image(-1, 1, 0, 0, OnDemandLoadStatus::WaitingForReplacement)),
         CThumbGridInfo::kSeriesGrid, "Image", "image", with(imageKeys(7), {{"OnDemandLoadStatus", "NotLoaded"}})},
        {"an object of a status the item does not know",
         gridtest::ImageItem(image(-1, 1, 0, 0, static_cast<OnDemandLoadStatus>(5))), CThumbGridInfo::kSeriesGrid,
         "Image", "image", imageKeys(8)},
        {"a key object's image", CThumbItemInfo(selection, image(-1, 1)), CThumbGridInfo::kKeyObjectGrid, "Kos",
         "image", withKos(with(imageKeys(9), {{"OnDemandLoadStatus", "Loaded"}}))},
        {"a key object's placeholder",
         CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kKeyObjectVirtualImage>,
                                    ThumbKeyObjectVirtualImage{selection, placeholder})),
         CThumbGridInfo::kKeyObjectGrid, "Kos", "image",
         withKos(with(Json::Value(Json::objectValue), {{"SOPInstanceUID", itemstest::kRoot + "7.40"},
                                                       {"SeriesInstanceUID", seriesUid},
                                                       {"StudyInstanceUID", studyUid},
                                                       {"OnDemandLoadStatus", "NotLoaded"}}))},
        {"the key object selection itself", CThumbItemInfo(selection, ImagePtr()), CThumbGridInfo::kKeyObjectGrid,
         "Kos", "image", kosKeys},
        {"an MPR section on a series",
         CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kMPRObject>,
                                    MakeSectionMeasurement(zolib::Plane(0.0, 0.0, 1.0, 0.0), nullptr, of))),
         CThumbGridInfo::kSeriesGrid, "MPR", "mprSeries",
         with(Json::Value(Json::objectValue), {{"SeriesInstanceUID", seriesUid}, {"StudyInstanceUID", studyUid}})},
        {"an MPR section on no series",
         CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kMPRObject>, MeasurementPtr())),
         CThumbGridInfo::kSeriesGrid, "MPR", nullptr, Json::nullValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A key-object grid is built over the selection and no series, the other grids over the
        // series and no selection. The items of both name the same series, so its UID is expected
        // either way.
        const bool keyObjects = c.gridKind == CThumbGridInfo::kKeyObjectGrid;
        const GridPtr grid = FilledGrid(c.gridKind, {c.item}, keyObjects ? nullptr : of, CThumbGridInfo::kNoSubKind,
                                        keyObjects ? SelectionPtr(selection) : nullptr);
        ASSERT_GE(grid->GetShownCount(), 1);
        const Json::Value cell = Describe(*grid, 1);
        // The four keys each cell has, whatever it shows. The object's key is added at the end and
        // sorted into place: "image" lands between "border" and "label", "mprSeries" between
        // "label" and "selected". The MPR section on no series adds none and keeps just these
        // four.
        Keys keys{"border", "label", "selected", "type"};
        if (c.objectKey != nullptr)
            keys.push_back(c.objectKey);
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(KeysOf(cell), keys);
        EXPECT_EQ(cell["type"].asString(), c.type);
        if (c.objectKey != nullptr) {
            // Json::Value equality covers types as well as values: a FrameID written as the text
            // "2" would not match the number 2, and one key too many fails as surely as one too
            // few.
            EXPECT_EQ(cell[c.objectKey], c.object) << cell.toStyledString();
        }
    }
}

TEST_F(GridCells, OtherItemsDescribeTheirObjectAndTheSelectedFlag)
{
    // Two kinds of item share one grid: the cell's "type" follows the item and not the grid's
    // kind, so a waveforms grid still describes a missing object.
    const GridPtr grid = FilledGrid(CThumbGridInfo::kWaveformsGrid, {gridtest::Counted(4), gridtest::Waveform()});
    grid->ApplySelection(false, true);
    const Json::Value missing = Describe(*grid, 1);
    EXPECT_EQ(missing["type"].asString(), "MissingObject");
    EXPECT_EQ(missing["missing"]["count"].asInt(), 4);
    EXPECT_TRUE(missing["selected"].asBool());
    const Json::Value waveform = Describe(*grid, 2);
    EXPECT_EQ(waveform["type"].asString(), "Waveform");
    // The waveform has no stored object, yet its "waveformSeries" must be there with both keys.
    // Only the key names are compared, not their values.
    EXPECT_EQ(KeysOf(waveform["waveformSeries"]), (Keys{"SeriesInstanceUID", "StudyInstanceUID"}));
    EXPECT_EQ(waveform["border"].asString(), "Standard");
}

TEST_F(GridCells, ReportsAndOtherObjectsNameTheirObjectsAndAnUnreadableObjectNothing)
{
    const studytest::ObjectPtr stored = StoreCopy("CT_small.dcm", itemstest::kRoot + "8.1");
    ASSERT_TRUE(stored);
    const studytest::ObjectPtr unreadable(new itemstest::StandInObject());
    // The report wraps the object stored above, so the third cell has to arrive at the same
    // SOPInstanceUID, ending in 8.1, by way of the report.
    const utility::intrusive_ptr<IReport> report(new itemstest::StandInReport(stored));
    const GridPtr grid = FilledGrid(CThumbGridInfo::kOtherObjectsGrid,
                                    {CThumbItemInfo(ThumbObject(stored)), CThumbItemInfo(ThumbObject(unreadable)),
                                     CThumbItemInfo(ThumbObject(report))});
    const Json::Value other = Describe(*grid, 1);
    EXPECT_EQ(other["type"].asString(), "OtherObject");
    EXPECT_EQ(other["otherObject"]["SOPInstanceUID"].asString(), itemstest::kRoot + "8.1");
    EXPECT_EQ(other["otherObject"]["SeriesInstanceUID"].asString(), itemstest::kRoot + "1.1");
    EXPECT_EQ(other["otherObject"]["StudyInstanceUID"].asString(), study->GetStudyInstanceUID());
    // An object that cannot be read does not make the call fail: Describe still gets S_OK and the
    // three UIDs read as empty text.
    const Json::Value nothing = Describe(*grid, 2);
    EXPECT_EQ(nothing["otherObject"]["SOPInstanceUID"].asString(), "");
    EXPECT_EQ(nothing["otherObject"]["SeriesInstanceUID"].asString(), "");
    EXPECT_EQ(nothing["otherObject"]["StudyInstanceUID"].asString(), "");
    const Json::Value reported = Describe(*grid, 3);
    EXPECT_EQ(reported["type"].asString(), "Report");
    EXPECT_EQ(KeysOf(reported["report"]), (Keys{"SOPInstanceUID", "SeriesInstanceUID", "StudyInstanceUID"}));
    EXPECT_EQ(reported["report"]["SOPInstanceUID"].asString(), itemstest::kRoot + "8.1");
}

// With one cell for the first, middle and last item of ten, child k shows the item of cell k - 1,
// while selection takes the number less one as the item index itself.
class FirstMiddleLast : public GridDescriptionScene {
protected:
    void SetUp() override
    {
        // Item i has count i, so the "missing" count a cell reports tells which item it shows. Ten
        // items with three cells keep the two numberings apart: cell 2 shows item 9, while index 2
        // is an item without a cell.
        grid = FilledGrid(CThumbGridInfo::kSeriesGrid, gridtest::CountedItems(10), nullptr, CThumbGridInfo::kNoSubKind,
                          nullptr, CThumbGrid::kImageModeFirstMiddleLast);
    }
    GridPtr grid;
};

TEST_F(FirstMiddleLast, ThreeChildrenDescribeItemsZeroFiveAndNine)
{
    LONG count = -1;
    ASSERT_EQ(grid->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, 3);
    // Child k reads entry k - 1, so child 2 must give item 5: the middle of ten is 10 / 2, not 4.
    const std::array<int, 3> items{0, 5, 9};
    for (LONG child = 1; child <= 3; ++child) {
        SCOPED_TRACE(child);
        const Json::Value cell = Describe(*grid, child);
        EXPECT_EQ(cell["missing"]["count"].asInt(), items[static_cast<std::size_t>(child - 1)]);
    }
}

TEST_F(FirstMiddleLast, SelectionShowsTheGridWithTheNumberLessOneAsItemIndex)
{
    struct Case {
        const char* what;
        LONG flags;
        LONG child;
        HRESULT result;
        int index; // -2: the palette is not asked
    };
    // The bound for selection is the number of items, not of cells. Child 10 becomes index 9 and
    // passes although three cells are shown; child 11 becomes 10 and is refused. Child 0 becomes
    // -1, which the palette gets as the grid itself, and that is why "not asked" needs -2 as its
    // mark. Taking the focus alone succeeds without reaching the palette.
    const Case cases[] = {
        {"child 3 names item 2, not the third cell's item 9", SELFLAG_TAKESELECTION, 3, S_OK, 2},
        {"the grid itself", SELFLAG_TAKESELECTION, 0, S_OK, -1},
        {"the last item, beyond the shown count", SELFLAG_TAKESELECTION, 10, S_OK, 9},
        {"beyond the items", SELFLAG_TAKESELECTION, 11, E_INVALIDARG, -2},
        {"below 0", SELFLAG_TAKESELECTION, -1, E_INVALIDARG, -2},
        {"the focus alone", SELFLAG_TAKEFOCUS, 3, S_OK, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The palette keeps a note of each request across the cases, so it is emptied first;
        // otherwise the size of 1 checked below would count earlier requests too.
        palette.shown.clear();
        EXPECT_EQ(grid->accSelect(c.flags, platform::VariantOfLong(c.child)), c.result);
        if (c.index == -2) {
            EXPECT_TRUE(palette.shown.empty());
            continue;
        }
        ASSERT_EQ(palette.shown.size(), 1u);
        EXPECT_EQ(palette.shown[0].record, grid->GetGridInfo());
        EXPECT_FALSE(palette.shown[0].collapseOthers);
        EXPECT_TRUE(palette.shown[0].scroll);
        EXPECT_EQ(palette.shown[0].index, c.index);
    }
}

TEST_F(GridCells, AGridWithoutItemsTakesSelectionAsDone)
{
    // With no items the answer is S_OK for a child number that is out of range, where a grid of
    // ten items refuses 11 with E_INVALIDARG. An empty grid must therefore be answered before the
    // range is checked.
    const GridPtr grid = FilledGrid(CThumbGridInfo::kSeriesGrid, {});
    EXPECT_EQ(grid->accSelect(SELFLAG_TAKESELECTION, platform::VariantOfLong(5)), S_OK);
    EXPECT_TRUE(palette.shown.empty());
}

TEST_F(FirstMiddleLast, TheCellsAnswerAsSimpleCellsAndRefuseWhatIsNoCell)
{
    // Names, roles, states and texts of a cell.
    BSTR text = nullptr;
    TextReply reply = TakeText(grid->get_accName(platform::VariantOfLong(0), &text), text);
    EXPECT_EQ(reply.result, S_OK);
    EXPECT_EQ(reply.text, L"ThumbnailsGrid");
    text = nullptr;
    reply = TakeText(grid->get_accName(platform::VariantOfLong(2), &text), text);
    EXPECT_EQ(reply.text, L"Thumbnail");
    text = nullptr;
    VARIANT out;
    VariantInit(&out);
    EXPECT_EQ(grid->get_accRole(platform::VariantOfLong(1), &out), S_OK);
    EXPECT_EQ(out.vt, VT_I4);
    EXPECT_EQ(out.lVal, ROLE_SYSTEM_CELL);
    EXPECT_EQ(grid->get_accState(platform::VariantOfLong(3), &out), S_OK);
    EXPECT_EQ(out.lVal, 0);
    // The four getters share one signature, so one loop runs them through a member pointer. Each
    // has to succeed with a null text, which tells a client that the cell has no such property.
    for (auto call : {&CThumbGrid::get_accValue, &CThumbGrid::get_accHelp, &CThumbGrid::get_accKeyboardShortcut,
                      &CThumbGrid::get_accDefaultAction}) {
        text = reinterpret_cast<BSTR>(&out); // a stale pointer the answer must clear
        EXPECT_EQ(((*grid).*call)(platform::VariantOfLong(1), &text), S_OK);
        EXPECT_EQ(text, nullptr);
        // If a getter left the stale pointer in place, the failed check would not end the test, so
        // it is dropped here before a later call could take it for a string.
        text = nullptr;
    }
    LONG topic = 42;
    EXPECT_EQ(grid->get_accHelpTopic(&text, platform::VariantOfLong(1), &topic), S_OK);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(topic, 42) << "the topic is left as it was";
    EXPECT_EQ(grid->accDoDefaultAction(platform::VariantOfLong(1)), S_FALSE);
    // Starts as a stale address to show that the refusal also clears the output. The child number
    // itself is valid: cells have no objects of their own, so the client has to keep asking the
    // grid with the number.
    IDispatch* object = reinterpret_cast<IDispatch*>(&out);
    EXPECT_EQ(grid->get_accChild(platform::VariantOfLong(1), &object), E_INVALIDARG);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(grid->get_accFocus(&out), S_FALSE);
    // The variant last held the state's number, so VT_EMPTY proves that the call wrote to it even
    // though it returned S_FALSE.
    EXPECT_EQ(out.vt, VT_EMPTY);
    EXPECT_EQ(grid->accHitTest(0, 0, &out), S_FALSE);
    EXPECT_EQ(grid->accNavigate(NAVDIR_NEXT, platform::VariantOfLong(1), &out), S_FALSE);

    // What is no cell: another VARIANT type, a number above the shown count, below 0.
    VARIANT empty;
    VariantInit(&empty);
    // Here the bound is the shown count: 4 is refused with three cells, although accSelect would
    // take it as item 3. The empty variant shows that the type is checked too.
    for (const VARIANT& child : {empty, platform::VariantOfLong(4), platform::VariantOfLong(-1)}) {
        SCOPED_TRACE(child.vt == VT_EMPTY ? "VT_EMPTY" : std::to_string(child.lVal));
        EXPECT_EQ(grid->get_accName(child, &text), E_INVALIDARG);
        EXPECT_EQ(grid->get_accValue(child, &text), E_INVALIDARG);
        EXPECT_EQ(grid->get_accDescription(child, &text), E_INVALIDARG);
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(grid->get_accRole(child, &out), E_INVALIDARG);
        LONG l = 0, t = 0, w = 0, h = 0;
        EXPECT_EQ(grid->accLocation(&l, &t, &w, &h, child), E_INVALIDARG);
    }
    // A missing output pointer is refused even for a valid child. The code differs by call: the
    // child count answers E_POINTER, the others here E_INVALIDARG.
    EXPECT_EQ(grid->get_accDescription(platform::VariantOfLong(1), nullptr), E_INVALIDARG);
    EXPECT_EQ(grid->get_accChildCount(nullptr), E_POINTER);
    EXPECT_EQ(grid->get_accHelpTopic(nullptr, platform::VariantOfLong(1), &topic), E_INVALIDARG);
    // Three good pointers and a null height: one missing output is enough to refuse the whole
    // call.
    LONG l = 0, t = 0, w = 0;
    EXPECT_EQ(grid->accLocation(&l, &t, &w, nullptr, platform::VariantOfLong(1)), E_INVALIDARG);
}

TEST_F(FirstMiddleLast, ACellLiesWhereItsItemIsOnTheScreenAndTheParentIsTheBlock)
{
    ASSERT_TRUE(grid->m_hWnd != nullptr);
    // The offsets expected below are the sums of the two positions: 30 + 5 = 35 across and 40 + 7
    // = 47 down. The four numbers differ, so mixing up the axes or leaving out one window shows.
    palette.MoveWindow(RECT{30, 40, 330, 640});
    grid->MoveWindow(RECT{5, 7, 205, 207});
    // The palette is a borderless popup: its client area starts where the window does.
    RECT client{};
    // GetItemRect takes the item index and accLocation the child number: item 5 is the middle one,
    // in cell 1, and so child 2.
    ASSERT_TRUE(grid->GetItemRect(5, client));
    const CRect expected(client.left + 35, client.top + 47, client.right + 35, client.bottom + 47);
    LONG left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(grid->accLocation(&left, &top, &width, &height, platform::VariantOfLong(2)), S_OK);
    // accLocation gives a width and a height, not a right and bottom edge, so the rectangle is put
    // together before it is compared.
    EXPECT_EQ(CRect(left, top, left + width, top + height), expected);

    IDispatch* parent = nullptr;
    // The parent comes back with a reference that the caller owns, hence the Release at the end.
    // The checks in between are EXPECTs, so a failure there still reaches it.
    ASSERT_EQ(grid->get_accParent(&parent), S_OK);
    ASSERT_NE(parent, nullptr);
    HWND origin = nullptr;
    LONG objectId = 0;
    EXPECT_TRUE(platform::AccessibleOriginOf(parent, origin, objectId));
    EXPECT_EQ(origin, block->m_hWnd) << "the block's own object";
    EXPECT_EQ(objectId, OBJID_CLIENT);
    parent->Release();
}

}
}
