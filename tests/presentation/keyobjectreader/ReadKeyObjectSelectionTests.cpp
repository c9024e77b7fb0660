// Key object selections read from documents written at test time with the toolkit's
// structured-report classes and filed in a temporary local store: where each reference is placed
// (content and evidence), the frames, the texts and the author, the date and time, the identical
// documents, and the walk over a hierarchical reference list.
#include "presentation/keyobjects/ReadKeyObjectSelection.h"

#include "core/dicomtext/DicomDateTime.h"
#include "tests/imagedata/FakeDicomObject.h"
#include "tests/presentation/keyobjectreader/KeyObjectDocuments.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace keyobjectreadertest {

using SelectionPtr = utility::intrusive_ptr<kos::KeyObjectSelection>;
// Study, series, SOP instance, frame, SOP class, value type.
using Row = std::tuple<std::string, std::string, std::string, std::int32_t, std::string, std::string>;

std::vector<Row> Rows(const kos::KeyObjectSelection::References& references)
{
    std::vector<Row> rows;
    for (const auto& [key, reference] : references) {
        EXPECT_EQ(key, kos::KeyObjectSelection::KeyOf(reference));
        rows.emplace_back(reference.studyUid, reference.seriesUid, reference.sopInstanceUid, reference.frameIndex,
                          reference.sopClassUid, reference.valueType);
    }
    return rows;
}

// Root content item `index`, first Referenced SOP Sequence item.
DcmItem* ReferencedSopAt(DcmDataset& dataset, unsigned long index)
{
    DcmItem* content = ContentAt(dataset, index);
    DcmItem* referenced = nullptr;
    if (content != nullptr) {
        EXPECT_TRUE(content->findAndGetSequenceItem(DCM_ReferencedSOPSequence, referenced, 0).good());
    }
    return referenced;
}

std::wstring FormattedDate(std::int32_t date)
{
    std::array<wchar_t, 64> buffer{};
    DicomDateTime::FormatDateW(date, L"%x", buffer.size(), buffer.data());
    return buffer.data();
}

constexpr std::int32_t Time(std::int32_t hours, std::int32_t minutes, std::int32_t seconds)
{
    return ((hours * 60 + minutes) * 60 + seconds) * 10000;
}

class KeyObjectReader : public ::testing::Test {
protected:
    SelectionPtr Read(const DocumentPlan& plan)
    {
        const ObjectPtr document = WriteDocument(m_store, plan);
        if (document == nullptr)
            return nullptr;
        SelectionPtr selection = kos::ReadKeyObjectSelection(document);
        EXPECT_TRUE(selection);
        return selection;
    }

    qvtest::TemporaryStore m_store;
};

// The main case: the evidence gives each content reference its study and series (the first
// listing wins), an instance only the evidence lists is referenced as a whole, and what the
// evidence leaves out falls under the document's own study without a series.
TEST_F(KeyObjectReader, PlacesEachReferenceUnderTheStudyAndSeriesOfItsEvidence)
{
    const std::string documentStudy = Uid("1");
    const std::string evidenceStudy = Uid("2");
    const std::string series1 = Uid("2.1");
    const std::string series2 = Uid("2.2");
    const std::string a = Uid("9.1"), b = Uid("9.2"), c = Uid("9.3"), w = Uid("9.4"), p = Uid("9.5"), g = Uid("9.6"),
                      x = Uid("9.7");
    DocumentPlan plan;
    plan.studyUid = documentStudy;
    plan.content = {
        Reference(DSRTypes::VT_Image, kCtImage, a, {1, 3}),
        Reference(DSRTypes::VT_Image, kCtImage, b),
        Reference(DSRTypes::VT_Waveform, kEcgWaveform, w),
        Reference(DSRTypes::VT_Composite, kGrayscaleState, p),
        // The same key again: the first content reference stays.
        Reference(DSRTypes::VT_Composite, kMrImage, b),
        Reference(DSRTypes::VT_Image, kMrImage, g, {2}),
        Reference(DSRTypes::VT_Image, kCtImage, c),
    };
    plan.evidence = {
        {evidenceStudy, series1, kCtImage, a},
        // The evidence's class of a content reference is not taken.
        {evidenceStudy, series1, kMrImage, c},
        {evidenceStudy, series1, kCtImage, b},
        {evidenceStudy, series1, kCtImage, x},
        {evidenceStudy, series2, kEcgWaveform, w},
        {evidenceStudy, series2, kCtImage, a},
        {evidenceStudy, series2, kCtImage, x},
    };
    const ObjectPtr document = WriteDocument(m_store, plan);
    ASSERT_TRUE(document);
    const SelectionPtr selection = kos::ReadKeyObjectSelection(document);
    ASSERT_TRUE(selection);

    const std::vector<Row> expected = {
        {documentStudy, "", p, -1, kGrayscaleState, "COMPOSITE"},  {documentStudy, "", g, 1, kMrImage, "IMAGE"},
        {evidenceStudy, series1, a, 0, kCtImage, "IMAGE"},         {evidenceStudy, series1, a, 2, kCtImage, "IMAGE"},
        {evidenceStudy, series1, b, -1, kCtImage, "IMAGE"},        {evidenceStudy, series1, c, -1, kCtImage, "IMAGE"},
        {evidenceStudy, series2, w, -1, kEcgWaveform, "WAVEFORM"}, {evidenceStudy, series1, x, -1, kCtImage, ""},
    };
    EXPECT_EQ(Rows(selection->GetReferences()), expected);
    for (const auto& [key, reference] : selection->GetReferences()) {
        EXPECT_TRUE(!reference.matched && !reference.otherObject) << reference.sopInstanceUid;
    }

    EXPECT_EQ(selection->GetDocumentObject(), document);
    EXPECT_EQ(selection->GetDocumentObjects(), std::vector<ObjectPtr>{document});
    EXPECT_FALSE(document->GetSOPInstanceUID().empty());
    EXPECT_EQ(selection->GetSOPInstanceUID(), document->GetSOPInstanceUID());
}

// Referenced Frame Number values, as stored, and the frames they give. Values that are not
// 32-bit integers, or whose 0-based frame would not be one, are left out rather than wrapped.
TEST_F(KeyObjectReader, TakesEveryFrameNumberThatReadsAsAFrame)
{
    struct Case {
        const char* name;
        std::optional<std::string> frames; // nothing: no Referenced Frame Number
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {"frames 1 and 3", "1\\3", {0, 2}},
        {"frame 0 is the whole object", "0", {-1}},
        {"no frame numbers", std::nullopt, {-1}},
        {"an unreadable value", "2\\abc\\5", {1, 4}},
        {"values beyond 32 bits", "2147483648\\4294967298", {}},
        {"the least 32-bit value", "-2147483648\\2147483647", {2147483646}},
        {"the same frame twice", "4\\4", {3}},
    };
    const std::string instance = Uid("8.1");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DocumentPlan plan;
        plan.content = {Reference(DSRTypes::VT_Image, kCtImage, instance, {1})};
        plan.edit = [&test](DcmDataset& dataset) {
            DcmItem* referenced = ReferencedSopAt(dataset, 0);
            ASSERT_NE(referenced, nullptr);
            if (test.frames) {
                ASSERT_TRUE(referenced->putAndInsertString(DCM_ReferencedFrameNumber, test.frames->c_str()).good());
            } else {
                ASSERT_TRUE(referenced->findAndDeleteElement(DCM_ReferencedFrameNumber).good());
            }
        };
        const SelectionPtr selection = Read(plan);
        ASSERT_TRUE(selection);
        std::vector<std::int32_t> frames;
        for (const auto& [key, reference] : selection->GetReferences()) {
            EXPECT_EQ(reference.sopInstanceUid, instance);
            frames.push_back(reference.frameIndex);
        }
        EXPECT_EQ(frames, test.expected);
    }
}

// Only the root's "CONTAINS" items count: of two key object descriptions the later is taken, a
// text of another concept and an observation-context text are not.
TEST_F(KeyObjectReader, TakesTheLastDescriptionOfTheContainedItems)
{
    DocumentPlan plan;
    plan.characterSet = "ISO_IR 100";
    plan.content = {
        Text("113012", "Erste"),
        Reference(DSRTypes::VT_Image, kCtImage, Uid("7.1")),
        Text("113012", "Zweite Gr\xF6\xDF"
                       "e"),
        Text("121106", "Kommentar"),
        Text("113012", "Kontext", DSRTypes::RT_hasObsContext),
    };
    const SelectionPtr selection = Read(plan);
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->GetDescription(), L"Zweite Gr\u00F6\u00DFe");
    EXPECT_EQ(selection->GetReferences().size(), 1u);
}

// The author is the first person observer that has a name; the name is read in the document's
// character set.
TEST_F(KeyObjectReader, TakesTheFirstNamedPersonAmongTheAuthorObservers)
{
    DocumentPlan plan;
    plan.characterSet = "ISO_IR 100";
    plan.edit = [](DcmDataset& dataset) {
        const std::vector<std::pair<const char*, const char*>> observers = {
            {"DEV", "Station^One"},
            {"PSN", nullptr},
            {"PSN", "M\xFCller^Hans"},
            {"PSN", "Later^Anna"},
        };
        for (const auto& [type, name] : observers) {
            DcmItem* item = nullptr;
            ASSERT_TRUE(dataset.findOrCreateSequenceItem(DCM_AuthorObserverSequence, item, -2).good());
            ASSERT_TRUE(item->putAndInsertString(DCM_ObserverType, type).good());
            if (name != nullptr) {
                ASSERT_TRUE(item->putAndInsertString(DCM_PersonName, name).good());
            }
        }
    };
    const SelectionPtr selection = Read(plan);
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->GetObserverName(), L"M\u00FCller^Hans");
}

// The content date and time come from the document, its series or its study, the first present
// attribute deciding even when it does not parse; the text leaves out what is not set.
TEST_F(KeyObjectReader, DatesAndTimesComeFromTheFirstPresentAttribute)
{
    using Value = std::optional<std::string>;
    struct Case {
        const char* name;
        std::array<Value, 3> dates; // content, series, study; nothing: absent
        std::array<Value, 3> times;
        std::int32_t date;
        std::int32_t time;
        const wchar_t* timeText; // as GetDateTimeText shows the time
    };
    const std::int32_t contentDay = DicomDateTime::DateToJulian(2024, 3, 15);
    const std::int32_t seriesDay = DicomDateTime::DateToJulian(2023, 1, 2);
    const std::int32_t studyDay = DicomDateTime::DateToJulian(2022, 1, 1);
    const Value none;
    const Case cases[] = {
        {"the document's own",
         {"20240315", "20230102", "20220101"},
         {"101530", "081500", "070000"},
         contentDay,
         Time(10, 15, 30),
         L"10:15:30"},
        {"the series' for a missing content date",
         {none, "20230102", "20220101"},
         {none, "081500", "070000"},
         seriesDay,
         Time(8, 15, 0),
         L"08:15:00"},
        {"the study's", {none, none, "20220101"}, {none, none, "070000"}, studyDay, Time(7, 0, 0), L"07:00:00"},
        {"an unparsable value decides", {"2024x", "20230102", "20220101"}, {"10h15", "081500", "070000"}, -1, -1, L""},
        {"only a time", {none, none, none}, {"101530", none, none}, -1, Time(10, 15, 30), L"10:15:30"},
        {"neither", {none, none, none}, {none, none, none}, -1, -1, L""},
    };
    const std::array<DcmTagKey, 3> dateTags = {DCM_ContentDate, DCM_SeriesDate, DCM_StudyDate};
    const std::array<DcmTagKey, 3> timeTags = {DCM_ContentTime, DCM_SeriesTime, DCM_StudyTime};
    const auto put = [](DcmDataset& dataset, const DcmTagKey& tag, const Value& value) {
        dataset.findAndDeleteElement(tag);
        if (value) {
            EXPECT_TRUE(dataset.putAndInsertString(tag, value->c_str()).good());
        }
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DocumentPlan plan;
        plan.edit = [&](DcmDataset& dataset) {
            for (std::size_t i = 0; i < 3; ++i) {
                put(dataset, dateTags[i], test.dates[i]);
                put(dataset, timeTags[i], test.times[i]);
            }
        };
        const SelectionPtr selection = Read(plan);
        ASSERT_TRUE(selection);
        EXPECT_EQ(selection->GetContentDate(), test.date);
        EXPECT_EQ(selection->GetContentTime(), test.time);
        // The date as the user's short date; a blank only between a date and a time.
        const std::wstring dateText = test.date != -1 ? FormattedDate(test.date) : std::wstring();
        const std::wstring blank = !dateText.empty() && *test.timeText != L'\0' ? L" " : L"";
        EXPECT_EQ(selection->GetDateTimeText(), dateText + blank + test.timeText);
    }
}

// The documents the Identical Documents Sequence lists join the selection; no other does.
TEST_F(KeyObjectReader, JoinsOnlyTheIdenticalDocumentsItLists)
{
    const ObjectPtr first = WriteDocument(m_store, {});
    const ObjectPtr unlisted = WriteDocument(m_store, {});
    ASSERT_TRUE(first && unlisted);
    const std::string kosClass = "1.2.840.10008.5.1.4.1.1.88.59";
    DocumentPlan plan;
    plan.identical = {
        {Uid("1"), Uid("1.5"), kosClass, first->GetSOPInstanceUID()},
        {Uid("3"), Uid("3.5"), kosClass, Uid("3.5.1")},
    };
    const ObjectPtr second = WriteDocument(m_store, plan);
    ASSERT_TRUE(second);
    const SelectionPtr selection = kos::ReadKeyObjectSelection(second);
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->GetIdenticalDocuments(), (std::set<std::string>{first->GetSOPInstanceUID(), Uid("3.5.1")}));

    EXPECT_FALSE(selection->AddIdenticalDocument(unlisted));
    EXPECT_FALSE(selection->AddIdenticalDocument(nullptr));
    EXPECT_EQ(selection->GetDocumentObjects(), std::vector<ObjectPtr>{second});
    EXPECT_TRUE(selection->AddIdenticalDocument(first));
    EXPECT_TRUE(selection->AddIdenticalDocument(first));
    const std::vector<ObjectPtr> documents = selection->GetDocumentObjects();
    EXPECT_EQ(std::set<ObjectPtr>(documents.begin(), documents.end()), (std::set<ObjectPtr>{first, second}));
    EXPECT_EQ(documents.size(), 2u);
    // Joining does not make the identical document the selection's own.
    EXPECT_EQ(selection->GetDocumentObject(), second);
    EXPECT_EQ(selection->GetSOPInstanceUID(), second->GetSOPInstanceUID());

    selection->SetDocumentObject(first);
    EXPECT_EQ(selection->GetDocumentObject(), first);
    EXPECT_EQ(selection->GetSOPInstanceUID(), first->GetSOPInstanceUID());
    EXPECT_EQ(selection->GetDocumentObjects().size(), 2u);
}

TEST_F(KeyObjectReader, MakesNothingWithoutADataSet)
{
    EXPECT_FALSE(kos::ReadKeyObjectSelection(nullptr));
    const ObjectPtr empty(new qvtest::FakeDicomObject({}));
    EXPECT_FALSE(kos::ReadKeyObjectSelection(empty));
}

// A hierarchical reference list made by hand: items without their UIDs or sub-sequences are
// skipped with everything beneath them, the rest is visited in order.
TEST(KeyObjectReferenceWalk, VisitsEveryCompleteInstanceInOrder)
{
    struct Instance {
        const char* sopClass;
        const char* sopInstance;
    };
    struct Series {
        const char* uid; // null: no Series Instance UID
        std::optional<std::vector<Instance>> instances;
    };
    struct Study {
        const char* uid;
        std::optional<std::vector<Series>> series;
    };
    const std::vector<Study> studies = {
        {"1.1",
         std::vector<Series>{
             {"1.1.1", std::vector<Instance>{{"c1", "i1"}, {nullptr, "i2"}, {"c3", "i3"}, {"c4", nullptr}}},
             {nullptr, std::vector<Instance>{{"c5", "i5"}}},
             {"1.1.3", std::nullopt},
             {"1.1.4", std::vector<Instance>{{"c6", "i6"}}},
         }},
        {nullptr, std::vector<Series>{{"2.1.1", std::vector<Instance>{{"c7", "i7"}}}}},
        {"3.1", std::nullopt},
        {"4.1", std::vector<Series>{{"4.1.1", std::vector<Instance>{{"c8", "i8"}}}}},
    };
    DcmDataset dataset;
    for (const Study& study : studies) {
        DcmItem* studyItem = nullptr;
        ASSERT_TRUE(
            dataset.findOrCreateSequenceItem(DCM_CurrentRequestedProcedureEvidenceSequence, studyItem, -2).good());
        if (study.uid != nullptr)
            studyItem->putAndInsertString(DCM_StudyInstanceUID, study.uid);
        if (!study.series)
            continue;
        ASSERT_TRUE(studyItem->insertEmptyElement(DCM_ReferencedSeriesSequence).good());
        for (const Series& series : *study.series) {
            DcmItem* seriesItem = nullptr;
            ASSERT_TRUE(studyItem->findOrCreateSequenceItem(DCM_ReferencedSeriesSequence, seriesItem, -2).good());
            if (series.uid != nullptr)
                seriesItem->putAndInsertString(DCM_SeriesInstanceUID, series.uid);
            if (!series.instances)
                continue;
            for (const Instance& instance : *series.instances) {
                DcmItem* instanceItem = nullptr;
                ASSERT_TRUE(seriesItem->findOrCreateSequenceItem(DCM_ReferencedSOPSequence, instanceItem, -2).good());
                if (instance.sopClass != nullptr)
                    instanceItem->putAndInsertString(DCM_ReferencedSOPClassUID, instance.sopClass);
                if (instance.sopInstance != nullptr)
                    instanceItem->putAndInsertString(DCM_ReferencedSOPInstanceUID, instance.sopInstance);
            }
        }
    }

    using Call = std::array<std::string, 4>;
    std::vector<Call> calls;
    const kos::ReferencedInstanceCallback record = [&calls](const std::string& study, const std::string& series,
                                                            const std::string& instance, const std::string& sopClass) {
        calls.push_back({study, series, instance, sopClass});
    };
    kos::ForEachReferencedInstance(dataset, DCM_CurrentRequestedProcedureEvidenceSequence, record);
    const std::vector<Call> expected = {
        {"1.1", "1.1.1", "i1", "c1"},
        {"1.1", "1.1.1", "i3", "c3"},
        {"1.1", "1.1.4", "i6", "c6"},
        {"4.1", "4.1.1", "i8", "c8"},
    };
    EXPECT_EQ(calls, expected);

    calls.clear();
    kos::ForEachReferencedInstance(dataset, DCM_IdenticalDocumentsSequence, record);
    EXPECT_TRUE(calls.empty());
}

}
