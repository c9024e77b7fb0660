// The study record: opening numbers and their order, attributes taken from a record, clearing,
// key object selections, unsaved changes and the sorting mode of the study's series.
#include "StudyTestSupport.h"

#include "objectmodel/ObjectSelection.h"

using namespace studytest;

namespace {

class Selection final : public kos::ObjectSelection {
public:
    static utility::intrusive_ptr<Selection> Make(bool modified)
    {
        auto selection = utility::intrusive_ptr<Selection>(new Selection());
        selection->modified = modified;
        return selection;
    }
    bool IsModified() const override { return modified; }
    bool modified = false;
};

}

TEST(StudyRecord, OpeningNumbersFollowCreationAndOrderTheStudies)
{
    StudyPtr first = Study_C::Create(MakeRecord(kRoot + "1"), false);
    StudyPtr second = Study_C::Create(MakeRecord(kRoot + "2"), false);
    EXPECT_EQ(second->GetOpeningNumber(), first->GetOpeningNumber() + 1);
    EXPECT_EQ(first->GetStudyNumber(), first->GetOpeningNumber());
    EXPECT_TRUE(Study_C::LessByOpeningOrder(first, second));
    EXPECT_FALSE(Study_C::LessByOpeningOrder(second, first));
    EXPECT_FALSE(Study_C::LessByOpeningOrder(first, first));
    EXPECT_TRUE(Study_C::LessByOpeningOrder(nullptr, first));
}

TEST(StudyRecord, TakesTextsDatesAndTimesFromTheRecord)
{
    const odm::DateTimeRecord unset;
    struct Case {
        const char* name;
        std::int32_t date;
        std::int32_t time;
        odm::DateTimeRecord expectedDate;
        odm::DateTimeRecord expectedTime;
    };
    // 2451545 is 1 January 2000, a Saturday; 45296 seconds is 12:34:56.
    const Case cases[] = {
        {"nothing set", -1, -1, unset, unset},
        {"date only", 2451545, -1, {0, 0, 0, 1, 0, 100, 6, 0, 0}, unset},
        {"date and time", 2451545, 452960000, {0, 0, 0, 1, 0, 100, 6, 0, 0}, {56, 34, 12, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STUDY record = MakeRecord(kRoot + "3", "M\xc3\xbcller^Hans", "ID\xff", c.date, c.time);
        record.birthDate = c.date;
        record.patientSex = "M";
        record.studyDescription = "Chest";
        StudyPtr study = Study_C::Create(record, true);
        EXPECT_EQ(study->GetStudyInstanceUID(), kRoot + "3");
        EXPECT_EQ(study->GetPatientName(), L"M\u00fcller^Hans");
        EXPECT_EQ(study->GetPatientID(), L"ID\ufffd") << "an invalid UTF-8 byte becomes U+FFFD";
        EXPECT_EQ(study->GetPatientSex(), L"M");
        EXPECT_EQ(study->GetStudyDescription(), L"Chest");
        EXPECT_TRUE(study->IsOnDemand());
        EXPECT_EQ(study->GetStudyDate(), c.expectedDate);
        EXPECT_EQ(study->GetBirthDate(), c.expectedDate);
        EXPECT_EQ(study->GetStudyTime(), c.expectedTime);
    }
}

TEST(StudyRecord, ClearKeepsAttributesAndSelectionsAndMayRunTwice)
{
    GlobalStateGuard state;
    StudyCloser closer;
    SampleStore store;
    StudyPtr study = closer.Keep(Study_C::Create(MakeRecord(kRoot + "4"), false));
    const auto selection = Selection::Make(false);
    study->AddObjectSelection(selection);
    const ObjectPtr object = store.Add({});
    ASSERT_TRUE(object);
    const SeriesPtr series = SampleStore::MakeSeries(study, kRoot + "4.1");
    const ImagePtr image = SampleStore::AddImage(series, object);
    study->AddDerivedImage(image);
    // An image held by its series alone dies while the series is cleared.
    SampleStore::AddImage(series, store.Add({"MR_small.dcm", kRoot + "4", kRoot + "4.1", kRoot + "4.1.2"}));
    ASSERT_EQ(study->GetObjectCounts().objectCount, 2u);

    study->Clear();
    EXPECT_EQ(study->GetObjectCounts().objectCount, 0u);
    EXPECT_TRUE(state.state->Calls("removed").empty()) << "Clear tells no registry, also not through dying images";
    EXPECT_EQ(study->GetSeriesDict().GetSeriesCount(false), 0u);
    EXPECT_EQ(series->GetImageCount(), 0) << "the series' images are emptied too";
    EXPECT_EQ(study->GetStudyInstanceUID(), kRoot + "4");
    EXPECT_EQ(study->GetPatientName(), L"Doe^Jane");
    EXPECT_EQ(study->GetObjectSelections().size(), 1u);
    study->Clear();
    EXPECT_EQ(study->GetObjectSelections().size(), 1u);
}

TEST(StudyRecord, SelectionListIsSharedUntilTheSelectionsChange)
{
    StudyPtr study = Study_C::Create(MakeRecord(kRoot + "5"), false);
    const auto first = study->GetObjectSelections();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(&study->GetObjectSelections().Get(), &first.Get());
    const auto selection = Selection::Make(false);
    study->AddObjectSelection(selection);
    const auto second = study->GetObjectSelections();
    EXPECT_NE(&second.Get(), &first.Get());
    EXPECT_EQ(second.size(), 1u);
    study->RemoveObjectSelection(selection);
    EXPECT_TRUE(study->GetObjectSelections().empty());
}

// The key objects keep their links symmetric by these answers: a repeat changes nothing, not even
// the shared list.
TEST(StudyRecord, SelectionAnswersSayWhetherTheSetChanged)
{
    StudyPtr study = Study_C::Create(MakeRecord(kRoot + "8"), false);
    const auto selection = Selection::Make(false);
    EXPECT_TRUE(study->AddObjectSelection(selection)) << "new";
    const auto list = study->GetObjectSelections();
    EXPECT_FALSE(study->AddObjectSelection(selection)) << "a repeat";
    EXPECT_EQ(&study->GetObjectSelections().Get(), &list.Get()) << "a repeat keeps the list";
    EXPECT_FALSE(study->AddObjectSelection(nullptr));
    EXPECT_FALSE(study->RemoveObjectSelection(Selection::Make(false))) << "never added";
    EXPECT_TRUE(study->RemoveObjectSelection(selection)) << "found";
    EXPECT_FALSE(study->RemoveObjectSelection(selection)) << "gone already";
    EXPECT_TRUE(study->GetObjectSelections().empty());
}

TEST(StudyRecord, UnsavedChangesComeFromSelectionsAndSeries)
{
    StudyCloser closer;
    StudyPtr study = closer.Keep(Study_C::Create(MakeRecord(kRoot + "6"), false));
    EXPECT_FALSE(study->HasUnsavedChanges()) << "a fresh study";
    const auto clean = Selection::Make(false);
    study->AddObjectSelection(clean);
    EXPECT_FALSE(study->HasUnsavedChanges());
    const SeriesPtr series = SampleStore::MakeSeries(study, kRoot + "6.1");
    series->SetUnsavedChanges(true);
    EXPECT_TRUE(study->HasUnsavedChanges()) << "a changed series";
    series->SetUnsavedChanges(false);
    study->AddObjectSelection(Selection::Make(true));
    EXPECT_TRUE(study->HasUnsavedChanges()) << "a modified selection";
}

TEST(StudyRecord, SortingModeReachesEverySeriesThenTheNotification)
{
    StudyCloser closer;
    auto sender = std::make_shared<RecordingSender>();
    NotificationSender::Register(sender);
    StudyPtr study = closer.Keep(Study_C::Create(MakeRecord(kRoot + "7"), false));
    const SeriesPtr a = SampleStore::MakeSeries(study, kRoot + "7.1");
    const SeriesPtr b = SampleStore::MakeSeries(study, kRoot + "7.2");
    study->SetSeriesSortingMode(odm::SeriesBase_C::kOrderAcquisition);
    NotificationSender::Register(nullptr);
    EXPECT_EQ(a->GetOrdering(), odm::SeriesBase_C::kOrderAcquisition);
    EXPECT_EQ(b->GetOrdering(), odm::SeriesBase_C::kOrderAcquisition);
    ASSERT_EQ(sender->sent.size(), 1u);
    EXPECT_EQ(sender->sent[0].code, 109);
    EXPECT_EQ(sender->sent[0].text, kRoot + "7");
    EXPECT_EQ(sender->sent[0].value, odm::SeriesBase_C::kOrderAcquisition);
}

// Studies made from the store's record of pydicom's character-set samples: the names arrive as
// UTF-8 and are held as wide text; the date and time become calendar records.
TEST(StudyRecord, StudiesOfStoredCharacterSetSamplesKeepTheirNames)
{
    SampleStore store;
    struct Case {
        const char* file;
        std::wstring name;
        odm::DateTimeRecord date;
        odm::DateTimeRecord time;
    };
    const odm::DateTimeRecord unset;
    const Case cases[] = {
        {"chrGerm.dcm", L"\u00c4neas^R\u00fcdiger", unset, unset},
        // The sample spells "ce" and "yp" with Latin letters.
        {"chrRuss.dcm", L"\u041b\u044e\u043a" L"ce\u043c\u0431yp\u0433", unset, unset},
        // 4 May 2008 was a Sunday.
        {"chrJapMulti.dcm", L"\u3084\u307e\u3060^\u305f\u308d\u3046", {0, 0, 0, 4, 4, 108, 0, 0, 0}, {15, 17, 17, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CopySpec spec;
        spec.sample = std::string("../charset_files/") + c.file;
        const ObjectPtr object = store.Add(spec);
        ASSERT_TRUE(object);
        STUDY record;
        ASSERT_TRUE(object->GetStoredStudy(record));
        StudyCloser closer;
        const StudyPtr study = closer.Keep(Study_C::Create(record, false));
        ASSERT_TRUE(study->AddObject(object, false));
        EXPECT_EQ(study->GetStudyInstanceUID(), object->GetStudyInstanceUID());
        EXPECT_EQ(study->GetPatientName(), c.name);
        EXPECT_EQ(study->GetStudyDate(), c.date);
        EXPECT_EQ(study->GetStudyTime(), c.time);
        STUDY again;
        ASSERT_TRUE(study->GetStoredStudy(again)) << "the record of the first registered object";
        EXPECT_EQ(again.studyInstanceUID, record.studyInstanceUID);
    }
}
