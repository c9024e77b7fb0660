// The grid's own description: the three keys every grid gives, and what follows them by the
// block's mode and the grid's record: the signature form, nothing under the annotations filter or
// in All mode, the key-object form without a count, the series form and the waveforms form.
#include "tests/thumbnails/griddescription/GridDescriptionScene.h"

#include "views/drawers/RectJson.h"

#include <set>

namespace griddescriptiontest {
namespace {

using Keys = std::vector<std::string>;

// Starts each test from a block in Separated mode and one series of two images. The mode matters
// because All mode cuts the description down to the study and the grid's size. The two images are
// the "2" and the 2 that the series and signature tests expect as counts.
class GridStateJson : public GridDescriptionScene {
protected:
    void SetUp() override
    {
        block->m_seriesDisplayMode = CThmbStudyInfo::kSeparatedMode;
        first = Series(1);
        Image(first, 1);
        Image(first, 2);
    }
    // Reads the images from the series' own list, so the grid has one item for each image that the
    // series holds, in the list's order.
    CThumbGrid::ItemList ItemsOf(const SeriesPtr& of)
    {
        CThumbGrid::ItemList items;
        for (const ImagePtr& image : of->GetImageList()->GetImages())
            items.push_back(gridtest::ImageItem(image));
        return items;
    }

    SeriesPtr first;
};

TEST_F(GridStateJson, TheFilterAndAllModeDescribeOnlyTheStudyAndTheGridSize)
{
    // Both grids are built once, before the cases change the block's mode and filter. The
    // description must therefore follow the block as it is when asked, not as it was when the grid
    // was made.
    const GridPtr series = FilledGrid(CThumbGridInfo::kSeriesGrid, ItemsOf(first), first);
    const SelectionPtr selection(new kos::KeyObjectSelection());
    const GridPtr keyObjects =
        FilledGrid(CThumbGridInfo::kKeyObjectGrid, {}, nullptr, CThumbGridInfo::kNoSubKind, selection);
    struct Case {
        const char* what;
        std::int32_t mode;
        bool filter;
    };
    const Case cases[] = {
        {"the annotations filter in Separated mode", CThmbStudyInfo::kSeparatedMode, true},
        {"the annotations filter in Tabbed mode", CThmbStudyInfo::kTabbedMode, true},
        {"All mode", CThmbStudyInfo::kAllMode, false},
    };
    for (const Case& c : cases) {
        // Both members are set in every case, so none inherits a value from the one before.
        block->m_seriesDisplayMode = c.mode;
        block->m_annotationsFilter = c.filter;
        for (const GridPtr& grid : {series, keyObjects}) {
            SCOPED_TRACE(std::string(c.what) + (grid == series ? ", series grid" : ", key-object grid"));
            const Json::Value state = Describe(*grid);
            // Neither "type" nor anything about the series or selection may appear, although each
            // grid's record would give it in Separated mode without the filter, as the tests below
            // show.
            EXPECT_EQ(KeysOf(state), (Keys{"gridColumns", "gridRows", "studyInstanceUID"}));
            EXPECT_EQ(state["studyInstanceUID"].asString(), study->GetStudyInstanceUID());
            EXPECT_EQ(state["gridColumns"].asInt(), grid->GetColumns());
            EXPECT_EQ(state["gridRows"].asInt(), grid->GetRows());
        }
    }
}

TEST_F(GridStateJson, AKeyObjectGridNamesItsSelectionWithoutACount)
{
    utility::intrusive_ptr<kos::KeyObjectSelection> selection(new kos::KeyObjectSelection());
    kos::KeyObjectSelection::Contents contents;
    // A quote, a control character and a non-ASCII letter must all come out as JSON text.
    contents.observerName = L"Dr \"Who\"\x01";
    contents.description = L"Key images \u00e9";
    selection->StoreContents(std::move(contents));
    const GridPtr grid = FilledGrid(CThumbGridInfo::kKeyObjectGrid, {}, nullptr, CThumbGridInfo::kNoSubKind, selection);

    const Json::Value state = Describe(*grid);
    // The grid has no items and is described all the same. Its rectangle sits inside "kos",
    // whereas waveforms and signature grids give theirs at the top level.
    EXPECT_EQ(KeysOf(state), (Keys{"gridColumns", "gridRows", "kos", "studyInstanceUID", "type"}));
    EXPECT_EQ(state["type"].asString(), "KOS");
    const Json::Value& kos = state["kos"];
    EXPECT_EQ(KeysOf(kos), (Keys{"KosAuthor", "KosDescription", "KosHandle", "rect"}));
    char handle[32] = {};
    std::snprintf(handle, sizeof handle, "%p", static_cast<const void*>(selection.get()));
    EXPECT_EQ(kos["KosHandle"].asString(), handle);
    EXPECT_EQ(kos["KosAuthor"].asString(), "Dr \"Who\"\x01");
    // U+00E9 must arrive as the two bytes C3 A9, because Describe turns the reply into UTF-8
    // before it parses it.
    EXPECT_EQ(kos["KosDescription"].asString(), "Key images \xC3\xA9");
    EXPECT_EQ(kos["rect"], StripOnScreen(grid));
}

TEST_F(GridStateJson, ASeriesGridIdentifiesItsSeriesByNumberOrElseByItsIdentificationNumber)
{
    // The last two members have defaults, so a row only names a description when it wants another
    // one; the last row sets both to empty text.
    struct Case {
        const char* what;
        std::int32_t number;
        std::int32_t stack;
        std::string modality;
        Keys identification;
        std::string label;
        std::wstring description = L"Chest \u00e9";
        std::string describedAs = "Chest \xC3\xA9";
    };
    const Case cases[] = {
        {"numbered", 7, -1, "CT", {"Modality", "SeriesInstanceUID", "SeriesNumber"}, "CT 7"},
        {"numbered with a stack",
         7,
         2,
         "MR",
         {"Modality", "SeriesInstanceUID", "SeriesNumber", "StackNumber"},
         "MR 7.2"},
        {"without number", -1, 0, "CT", {"Modality", "SeriesIdentificationNumber", "SeriesInstanceUID"}, ""},
        {"without modality", 3, -1, "", {"SeriesInstanceUID", "SeriesNumber"}, "??? 3"},
        {"without a description", 4, -1, "CT", {"Modality", "SeriesInstanceUID", "SeriesNumber"}, "CT 4", L"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The series' fields are changed under its lock, and the block ends before the grid is
            // built and described, so the test does not hold the lock across those calls.
            const std::lock_guard lock(first->GetLock());
            first->SetSeriesNumber(c.number);
            first->SetSubNumber(c.stack);
            first->SetModality(c.modality);
            first->SetSeriesDescription(c.description);
        }
        const GridPtr grid = FilledGrid(CThumbGridInfo::kSeriesGrid, ItemsOf(first), first);
        const Json::Value state = Describe(*grid);
        EXPECT_EQ(KeysOf(state), (Keys{"gridColumns", "gridRows", "seriesInfo", "studyInstanceUID", "type"}));
        EXPECT_EQ(state["type"].asString(), "SERIES");
        const Json::Value& info = state["seriesInfo"];
        EXPECT_EQ(KeysOf(info),
                  (Keys{"FormatedText", "imagesCount", "rect", "seriesDescription", "seriesIdentification"}));
        const Json::Value& identification = info["seriesIdentification"];
        EXPECT_EQ(KeysOf(identification), c.identification);
        EXPECT_EQ(identification["SeriesInstanceUID"].asString(), first->GetUIDKey().GetUID());
        if (c.number != -1) {
            EXPECT_EQ(identification["SeriesNumber"].asInt(), c.number);
        } else {
            EXPECT_EQ(identification["SeriesIdentificationNumber"].asInt(), first->GetRunningIndex());
        }
        if (c.stack > 0) {
            EXPECT_EQ(identification["StackNumber"].asInt(), c.stack);
        }
        // Without a number the label is built from the running index behind a "#", so index 5
        // would read "CT #5". The row's own label is not used then.
        const std::string label = c.number == -1 ? "CT #" + std::to_string(first->GetRunningIndex()) : c.label;
        EXPECT_EQ(info["FormatedText"].asString(), label);
        EXPECT_EQ(info["imagesCount"], Json::Value("2")) << "a decimal string";
        EXPECT_EQ(info["seriesDescription"], Json::Value(c.describedAs)) << "a string, empty or not";
        EXPECT_EQ(info["rect"], StripOnScreen(grid));
    }
}

TEST_F(GridStateJson, AWaveformsGridGivesItsRectangleAndCount)
{
    const GridPtr grid = FilledGrid(CThumbGridInfo::kWaveformsGrid, {gridtest::Waveform(), gridtest::Waveform()});
    const Json::Value state = Describe(*grid);
    EXPECT_EQ(KeysOf(state), (Keys{"count", "gridColumns", "gridRows", "rect", "studyInstanceUID", "type"}));
    EXPECT_EQ(state["type"].asString(), "WAVEFORMS");
    // A number here, where a series grid gives its imagesCount as text; asInt does not convert a
    // string.
    EXPECT_EQ(state["count"].asInt(), 2);
}

TEST_F(GridStateJson, ASignatureGridTellsItsStateAndContent)
{
    // With a signature filter on the block, grids take the signature form whatever their kind,
    // even a series grid in Separated mode.
    block->m_signatureFilter = utility::intrusive_ptr<sig::Signature>(new FilterSignature);
    {
        const std::lock_guard lock(first->GetLock());
        first->SetModality("CT");
    }
    struct Case {
        const char* what;
        std::int32_t kind;
        std::int32_t subKind;
        const char* state;
        const char* content; // null: no content and no count
    };
    // The sub-kind picks the state: 1 is "valid", 2 "invalid", 3 "not signed", and a value outside
    // these, such as 7, "unknown". The kind picks the content independently of it. Key objects
    // have a state but neither content nor count.
    const Case cases[] = {
        {"valid series", CThumbGridInfo::kSeriesGrid, 1, "valid", "series"},
        {"invalid reports", CThumbGridInfo::kReportsGrid, 2, "invalid", "reports"},
        {"unsigned waveforms", CThumbGridInfo::kWaveformsGrid, 3, "not signed", "waveforms"},
        {"other objects", CThumbGridInfo::kOtherObjectsGrid, 1, "valid", "otherObjects"},
        {"missing objects", CThumbGridInfo::kMissingObjectsGrid, 3, "not signed", "missingObjects"},
        {"an unknown state", CThumbGridInfo::kSeriesGrid, 7, "unknown", "series"},
        {"key objects", CThumbGridInfo::kKeyObjectGrid, 1, "valid", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool isSeries = c.kind == CThumbGridInfo::kSeriesGrid;
        // The series grid holds the two images and the others three counted items, whatever their
        // kind, so the expected count is 2 or 3.
        const GridPtr grid = FilledGrid(c.kind, isSeries ? ItemsOf(first) : gridtest::CountedItems(3),
                                        isSeries ? first : nullptr, c.subKind);
        const Json::Value state = Describe(*grid);
        // A set lets the optional keys be added in any order; the reply's names go into a set as
        // well before the two are compared.
        std::set<std::string> keys{"gridColumns", "gridRows", "rect", "state", "studyInstanceUID", "type"};
        if (c.content != nullptr)
            keys.insert({"content", "count"});
        if (isSeries)
            keys.insert({"instanceUID", "modality"});
        const Keys names = KeysOf(state);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), keys);
        EXPECT_EQ(state["type"].asString(), "SIGNATURE");
        EXPECT_EQ(state["state"].asString(), c.state);
        EXPECT_EQ(state["rect"], StripOnScreen(grid));
        if (c.content != nullptr) {
            EXPECT_EQ(state["content"].asString(), c.content);
            EXPECT_EQ(state["count"].asInt(), isSeries ? 2 : 3);
        }
        if (isSeries) {
            EXPECT_EQ(state["instanceUID"].asString(), first->GetUIDKey().GetUID());
            EXPECT_EQ(state["modality"].asString(), "CT");
        }
    }
}

TEST_F(GridStateJson, AGridWithoutBlockStillNamesAnEmptyStudy)
{
    // There is no block to ask for a study and no window, so BuildStateJson is called directly.
    // The record is of the series kind, yet the description stops after the three common keys and
    // the study UID is empty text.
    const gridtest::GridPtr grid = gridtest::MakeGrid(CThumbGrid::kImageModeAll);
    gridtest::Fill(*grid, gridtest::CountedItems(2), gridtest::GroupsOf({2}));
    const Json::Value state = grid->BuildStateJson();
    EXPECT_EQ(KeysOf(state), (Keys{"gridColumns", "gridRows", "studyInstanceUID"}));
    EXPECT_EQ(state["studyInstanceUID"].asString(), "");
}

}
}
