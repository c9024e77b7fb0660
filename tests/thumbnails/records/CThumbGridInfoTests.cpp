/*
 * Each test builds small records from index tables and checks how CThumbGridInfo compares, matches
 * and orders them. The fixture owns the studies, series and selections. Make turns a RecordSpec
 * into a record that refers to them, so two records can share one object or hold different ones.
 * Equality, the predicates and the Less order are checked separately, because records that tie in
 * the order need not be equal. The order of key-object grids against other kinds depends on a
 * setting, so those checks run in child processes and report through an exit code.
 */
#include "thumbnails/model/CThumbGridInfo.h"

#include "presentation/keyobjects/KeyObjectSelection.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/workspace/ProfileSettingScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace gridrecordstest {
namespace {

using studytest::ObjectPtr;
using studytest::SeriesPtr;
using studytest::StudyPtr;
using RecordPtr = utility::intrusive_ptr<CThumbGridInfo>;
using SelectionPtr = utility::intrusive_ptr<kos::KeyObjectSelection>;

const std::string kRoot = studytest::kRoot + "18.";

// What one record of a table refers to: an index into the fixture's studies, series and
// selections, -1 for null.
struct RecordSpec {
    // The tables fill these fields by position: {3, -1, 1, 0} is kind 3 without a sub-kind, study
    // 1, series 0 and no selection. A new field belongs at the end, or the rows change their
    // meaning without failing to compile.
    std::int32_t kind;
    std::int32_t subKind = CThumbGridInfo::kNoSubKind;
    int study = -1;
    int series = -1;
    int selection = -1;
};

// Two studies (opened in that order), two series of the first (numbers 1 and 2), and two key
// object selections whose documents are CT_small copies filed in a temporary store.
class GridRecords : public ::testing::Test {
protected:
    GridRecords()
    {
        // The braces create the studies from left to right, and the order test relies on index 0
        // having been opened before index 1.
        studies = {closer.Keep(Study_C::Create(studytest::MakeRecord(kRoot + "1"), false)),
                   closer.Keep(Study_C::Create(studytest::MakeRecord(kRoot + "2"), false))};
        series = {studytest::SampleStore::MakeSeries(studies[0], kRoot + "1.1", 1),
                  studytest::SampleStore::MakeSeries(studies[0], kRoot + "1.2", 2)};
        // Both selections have the same empty contents and no document, so they differ only as
        // objects: unequal in the equality test, yet a tie in the order test.
        selections = {Selection({}), Selection({})};
    }

    SelectionPtr Selection(kos::KeyObjectSelection::Contents contents, const std::string& documentUid = {})
    {
        SelectionPtr selection(new kos::KeyObjectSelection());
        selection->StoreContents(std::move(contents));
        if (!documentUid.empty()) {
            studytest::CopySpec copy;
            copy.studyUid = kRoot + "1";
            copy.seriesUid = kRoot + "1.9";
            copy.sopUid = documentUid;
            const ObjectPtr document = store.Add(copy);
            // An ASSERT macro would not compile here, since it returns without a value and this
            // method returns one.
            EXPECT_TRUE(document);
            selection->SetDocumentObject(document);
        }
        return selection;
    }

    RecordPtr Make(const RecordSpec& spec) const
    {
        RecordPtr record(new CThumbGridInfo(spec.study < 0 ? nullptr : studies[spec.study], spec.kind, spec.subKind));
        // A negative index skips the setter altogether, so the record keeps what its constructor
        // left there; the accessor test pins that to null.
        if (spec.series >= 0)
            record->SetSeries(series[spec.series]);
        if (spec.selection >= 0)
            record->SetKeyObjectSelection(selections[spec.selection]);
        return record;
    }

    // Members are destroyed in reverse order, so the vectors drop their references to studies,
    // series and selections before the store and the closer go.
    studytest::StudyCloser closer;
    studytest::SampleStore store;
    std::vector<StudyPtr> studies;
    std::vector<SeriesPtr> series;
    std::vector<SelectionPtr> selections;
};

TEST_F(GridRecords, EqualityFollowsTheReferenceOfTheKind)
{
    struct Case {
        const char* name;
        RecordSpec a;
        RecordSpec b;
        bool equal;
    };
    // Which reference counts depends on the kind. Kind 3 compares the series and ignores the
    // study, so {3, -1, 0, 0} equals {3, -1, 1, 0}; kind 6 ignores the study likewise and compares
    // the selection; kind 8 needs only the same sub-kind. Kinds 1 and 2 are unequal even with the
    // same study.
    const Case cases[] = {
        {"all images, same study", {1, -1, 0}, {1, -1, 0}, false},
        {"annotations, same study", {2, -1, 0}, {2, -1, 0}, false},
        {"series, same series", {3, -1, 0, 0}, {3, -1, 1, 0}, true},
        {"series, other series", {3, -1, 0, 0}, {3, -1, 0, 1}, false},
        {"series, both null", {3}, {3}, true},
        {"series, null and a series", {3}, {3, -1, -1, 0}, false},
        {"series, other sub-kind", {3, 1, 0, 0}, {3, 2, 0, 0}, false},
        {"reports, same study", {4, 1, 0}, {4, 1, 0}, true},
        {"reports, other study", {4, 1, 0}, {4, 1, 1}, false},
        {"waveforms, same study", {5, -1, 0}, {5, -1, 0}, true},
        {"waveforms, other study", {5, -1, 0}, {5, -1, 1}, false},
        {"waveforms and reports, same study", {5, -1, 0}, {4, -1, 0}, false},
        {"key objects, same selection", {6, -1, -1, -1, 0}, {6, -1, 0, -1, 0}, true},
        {"key objects, other selection", {6, -1, -1, -1, 0}, {6, -1, -1, -1, 1}, false},
        {"other objects, same study", {7, 2, 1}, {7, 2, 1}, true},
        {"missing objects, other studies", {8, 3, 0}, {8, 3, 1}, true},
        {"missing objects, other sub-kind", {8, 2, 0}, {8, 3, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordPtr a = Make(c.a);
        const RecordPtr b = Make(c.b);
        // The records are two separate objects even for identical specs, so a true result comes
        // from their contents. Both directions and the pointer form have to agree.
        EXPECT_EQ(*a == *b, c.equal);
        EXPECT_EQ(*b == *a, c.equal);
        EXPECT_EQ(a->EqualsRecord(b), c.equal);
    }
}

TEST_F(GridRecords, AllImagesAndAnnotationsRecordsDoNotEvenEqualThemselves)
{
    for (const std::int32_t kind : {1, 2}) {
        SCOPED_TRACE(kind);
        const RecordPtr record = Make({kind, -1, 0});
        EXPECT_FALSE(*record == *record);
        EXPECT_FALSE(record->EqualsRecord(record));
    }
    // Kind 8 does equal itself, which shows that the refusal above comes from the kind and not
    // from comparing a record with itself.
    const RecordPtr missing = Make({8, 1, 0});
    EXPECT_TRUE(missing->EqualsRecord(missing));
}

TEST_F(GridRecords, ANullRecordEqualsNothing)
{
    // The last spec has a null series: a null reference inside a record is still different from
    // having no record.
    for (const RecordSpec& spec : {RecordSpec{3, -1, 0, 0}, RecordSpec{8, 1, 0}, RecordSpec{3}}) {
        SCOPED_TRACE(spec.kind);
        EXPECT_FALSE(Make(spec)->EqualsRecord(nullptr));
    }
}

TEST_F(GridRecords, PredicatesNeedKindSubKindAndTheVeryReference)
{
    const RecordPtr seriesGrid = Make({3, -1, 0, 0});
    const RecordPtr signedSeriesGrid = Make({3, 2, 0, 0});
    const RecordPtr keyObjectGrid = Make({6, -1, 0, -1, 0});
    const RecordPtr signedKeyObjectGrid = Make({6, 1, 0, -1, 0});
    const RecordPtr waveformsGrid = Make({5, -1, 0});

    EXPECT_TRUE(seriesGrid->IsSeriesGrid(series[0], -1));
    EXPECT_FALSE(seriesGrid->IsSeriesGrid(series[0], 2));
    EXPECT_FALSE(seriesGrid->IsSeriesGrid(series[1], -1));
    EXPECT_FALSE(seriesGrid->IsSeriesGrid(nullptr, -1));
    EXPECT_TRUE(signedSeriesGrid->IsSeriesGrid(series[0], 2));
    // This record's series is null as well, so only the check of the kind can reject the call. The
    // null selection asked of the series grid below works the same way.
    EXPECT_FALSE(keyObjectGrid->IsSeriesGrid(nullptr, -1));
    EXPECT_TRUE(Make({3})->IsSeriesGrid(nullptr, -1));

    EXPECT_TRUE(keyObjectGrid->IsKeyObjectGrid(selections[0]));
    EXPECT_FALSE(keyObjectGrid->IsKeyObjectGrid(selections[1]));
    // IsKeyObjectGrid takes no sub-kind and matches only records without one, so sub-kind 1 fails
    // although the selection is the right one.
    EXPECT_FALSE(signedKeyObjectGrid->IsKeyObjectGrid(selections[0]));
    EXPECT_FALSE(seriesGrid->IsKeyObjectGrid(nullptr));

    EXPECT_TRUE(waveformsGrid->IsObjectGrid(5, -1, studies[0]));
    EXPECT_FALSE(waveformsGrid->IsObjectGrid(5, -1, studies[1]));
    EXPECT_FALSE(waveformsGrid->IsObjectGrid(4, -1, studies[0]));
    EXPECT_FALSE(waveformsGrid->IsObjectGrid(5, 1, studies[0]));
    // Any kind is an object grid of its study, series grids included.
    EXPECT_TRUE(seriesGrid->IsObjectGrid(3, -1, studies[0]));
}

TEST_F(GridRecords, AccessorsAnswerWhatTheRecordWasMadeWith)
{
    // The record names study 1 but a series of study 0, so an accessor that took the study from
    // the series would be noticed.
    const RecordPtr record = Make({6, 2, 1, 0, 1});
    EXPECT_EQ(record->GetKind(), 6);
    EXPECT_EQ(record->GetSubKind(), 2);
    EXPECT_EQ(record->GetObject(), studies[1]);
    // A key-object record holding a series does not stand for it; a series record does.
    EXPECT_EQ(record->GetSeries(), nullptr);
    EXPECT_EQ(Make({3, -1, 1, 0})->GetSeries(), series[0]);
    EXPECT_EQ(record->GetKeyObjectSelection(), selections[1]);
    const RecordPtr bare = Make({1});
    EXPECT_EQ(bare->GetObject(), nullptr);
    EXPECT_EQ(bare->GetSeries(), nullptr);
    EXPECT_EQ(bare->GetKeyObjectSelection(), nullptr);
}

// a before b, and b not before a, for every pair (the order is strict).
void ExpectOrdered(const RecordPtr& a, const RecordPtr& b)
{
    EXPECT_TRUE(CThumbGridInfo::Less(*a, *b));
    EXPECT_FALSE(CThumbGridInfo::Less(*b, *a));
}

TEST_F(GridRecords, GridsWithoutSubKindComeFirstThenSubKindsInOrder)
{
    struct Case {
        const char* name;
        RecordSpec first;
        RecordSpec second;
    };
    // The sub-kind outranks the kind: {8, -1, 0} precedes {3, 1, -1, 0} although 8 is greater than
    // 3. Within one kind and sub-kind the reference decides, and null goes last. No row pairs a
    // key-object grid with another kind of the same sub-kind, since that result depends on the
    // setting tried further down.
    const Case cases[] = {
        {"no sub-kind before 1", {8, -1, 0}, {3, 1, -1, 0}},
        {"1 before 2", {7, 1, 0}, {3, 2, -1, 0}},
        {"2 before 3", {4, 2, 0}, {1, 3}},
        {"no sub-kind before 3", {7, -1, 0}, {1, 3}},
        {"a key-object grid of sub-kind 1 after a series grid without", {3, -1, -1, 0}, {6, 1, -1, -1, 0}},
        {"kinds in order without key objects", {1}, {2}},
        {"series before waveforms", {3, -1, -1, 0}, {5, -1, 0}},
        {"reports before other objects", {4, 1, 0}, {7, 1, 0}},
        {"a series before a null series", {3, -1, -1, 1}, {3}},
        {"series by their number", {3, -1, -1, 0}, {3, -1, -1, 1}},
        {"studies by their opening", {5, -1, 0}, {5, -1, 1}},
        {"a study before no study", {8, 1, 1}, {8, 1}},
        {"a selection before no selection", {6, -1, -1, -1, 1}, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOrdered(Make(c.first), Make(c.second));
    }
    for (const RecordSpec& spec : {RecordSpec{3}, RecordSpec{3, -1, -1, 0}, RecordSpec{1}, RecordSpec{5, -1, 0}}) {
        SCOPED_TRACE(spec.kind);
        const RecordPtr record = Make(spec);
        EXPECT_FALSE(CThumbGridInfo::Less(*record, *record));
        // A second record of the same spec ties as well. For kind 1 this holds although two such
        // records never compare equal.
        EXPECT_FALSE(CThumbGridInfo::Less(*record, *Make(spec)));
    }
}

TEST_F(GridRecords, KeyObjectsSortNewestFirstThenByTextsAndUid)
{
    using Contents = kos::KeyObjectSelection::Contents;
    // Inside this test the struct hides the fixture's method of the same name, which is why the
    // lambda below has to write GridRecords::Selection.
    struct Selection {
        std::int32_t date;
        std::int32_t time;
        std::wstring description;
        std::wstring author;
        std::string uid; // empty: no document
    };
    struct Case {
        const char* name;
        Selection first;
        Selection second;
    };
    // Where a row sets later keys, they mostly point the other way, so only the key under test can
    // give the expected order: the first row has the later date but the earlier time, the greater
    // texts and the greater UID. Texts and UIDs compare character by character, so "Zeta" precedes
    // "alpha" because Z has the lower code, and a UID ending in 5.10 precedes one ending in 5.9.
    const Case cases[] = {
        {"later date first", {20240316, 0, L"b", L"b", "9"}, {20240315, 235959, L"a", L"a", "1"}},
        {"a date before none", {20240101, -1, L"", L"", ""}, {-1, 120000, L"", L"", ""}},
        {"same date, later time first", {20240315, 120001, L"b", L"b", "9"}, {20240315, 120000, L"a", L"a", "1"}},
        {"same date and time, description", {20240315, 1, L"Aorta", L"z", "9"}, {20240315, 1, L"Brain", L"a", "1"}},
        {"descriptions compare ordinally", {20240315, 1, L"Zeta", L"", ""}, {20240315, 1, L"alpha", L"", ""}},
        {"then author", {20240315, 1, L"Same", L"Adams", "9"}, {20240315, 1, L"Same", L"Brown", "1"}},
        {"then the document's UID",
         {20240315, 1, L"Same", L"Same", kRoot + "5.10"},
         {20240315, 1, L"Same", L"Same", kRoot + "5.9"}},
        {"no document sorts as an empty UID",
         {20240315, 1, L"Same", L"Same", ""},
         {20240315, 1, L"Same", L"Same", kRoot + "5.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto make = [this](const Selection& s) {
            Contents contents;
            contents.contentDate = s.date;
            contents.contentTime = s.time;
            contents.description = s.description;
            contents.observerName = s.author;
            selections.push_back(GridRecords::Selection(std::move(contents), s.uid));
            // The index is that of the selection just pushed, 2 for the first one after the
            // fixture's two. The compiler may run the two make calls below in either order, which
            // does no harm because each uses its own index.
            return Make({6, -1, 0, -1, static_cast<int>(selections.size()) - 1});
        };
        ExpectOrdered(make(c.first), make(c.second));
    }
    // Two selections that agree on everything are not ordered either way.
    const RecordPtr a = Make({6, -1, 0, -1, 0});
    const RecordPtr b = Make({6, -1, 0, -1, 1});
    EXPECT_FALSE(CThumbGridInfo::Less(*a, *b));
    EXPECT_FALSE(CThumbGridInfo::Less(*b, *a));
}

// The setting keeps its first reading for the whole run, so each value is tried in a process of
// its own that stores it before anything reads it. The exit code carries a bit per wrong answer.
class KeyObjectTabFirst : public GridRecords, public ::testing::WithParamInterface<bool> {
protected:
    // Returns 0 when every answer is right. Bits 1, 2, 4 and 8 stand for the kinds 1, 3, 5 and 8
    // in the array's order, and 16 for the last check; a wrong order against kind 5 alone gives 4.
    int OrderFaults(bool first)
    {
        // This has to come before the first call of Less, which would otherwise fix the setting's
        // earlier value for the rest of the process.
        const workspacetest::ProfileSettingScope setting(L"ThumbnailsKOTabFirst", first);
        const RecordPtr keyObjects = Make({6, -1, 0, -1, 0});
        const RecordPtr others[] = {Make({1}), Make({3, -1, -1, 0}), Make({5, -1, 0}), Make({8, -1, 0})};
        int faults = 0;
        int bit = 1;
        for (const RecordPtr& other : others) {
            // With the setting off the kinds sort by number, so the key-object grid, kind 6, still
            // precedes kind 8 but follows 1, 3 and 5. With it on, it precedes all four.
            const bool expectBefore = first || other->GetKind() > 6;
            const bool before = CThumbGridInfo::Less(*keyObjects, *other);
            const bool after = CThumbGridInfo::Less(*other, *keyObjects);
            // Both directions must be right: if Less answered true, or false, both ways, the bit
            // would be set too.
            faults |= before == expectBefore && after != expectBefore ? 0 : bit;
            bit <<= 1;
        }
        // Between two kinds neither of which is 6 the kind decides either way.
        const bool seriesFirst = CThumbGridInfo::Less(*others[1], *others[2]);
        faults |= seriesFirst && !CThumbGridInfo::Less(*others[2], *others[1]) ? 0 : bit;
        return faults;
    }
};

TEST_P(KeyObjectTabFirst, PutsKeyObjectGridsBeforeOrAfterTheOtherKinds)
{
    // The threadsafe style starts the test program afresh for the child instead of continuing from
    // this process, so a setting already read here does not carry over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // OrderFaults returns before std::exit is called, so its setting scope has already been
    // destroyed; std::exit itself would not destroy local objects.
    EXPECT_EXIT(std::exit(OrderFaults(GetParam())), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(On, KeyObjectTabFirst, ::testing::Values(true));
INSTANTIATE_TEST_SUITE_P(Off, KeyObjectTabFirst, ::testing::Values(false));

}
}
