// The order of waveforms: by study, modality, series number text, study and series dates and
// times (the later first), acquisition date-time (the earlier first) and SOP Instance UID, all
// read from the waveform objects' data sets.
#include "LoaderTestSupport.h"
#include "StudyTestSupport.h"

#include "studies/CWaveForm.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "tests/objectmodel/FakeDicomObject.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using WaveformPtr = utility::intrusive_ptr<IWaveform>;

// No test opens a study under this exact UID. Waveforms that keep the default therefore share one
// study that is not open, and their order falls through to the values after the study. The tests
// that do open studies append a suffix such as ".1".
const std::string kStudyUid = "1.2.826.0.1.3680043.10.543.33.70";

// A waveform object whose data set the toolkit holds in memory; it counts its data-set reads.
class WaveformObject final : public loadertest::StatusObject {
public:
    // The values are inserted after the three UIDs. The study UID is stored twice, in the data set
    // and in a member, so the object can still name its study while the data set is withheld.
    WaveformObject(const std::string& studyUid, const std::string& sopUid,
                   const std::map<DcmTagKey, std::string>& values)
        : StatusObject(sopUid, LocalStudies::OnDemandLoadStatus::Loaded), m_studyUid(studyUid)
    {
        m_data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.9.1.2");
        m_data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
        m_data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
        for (const auto& [tag, text] : values)
            m_data.putAndInsertString(tag, text.c_str());
    }
    std::string GetStudyInstanceUID() override { return m_studyUid; }
    utility::intrusive_ptr<LocalStudies::IDataset> GetDataset(bool) override
    {
        // Counted before the availability check, so a read that returns null counts as well.
        ++m_reads;
        if (!m_available)
            return nullptr;
        // The wrapper is given the address of the member, so the elements belong to this object
        // and must be read while it is alive.
        return utility::intrusive_ptr<LocalStudies::IDataset>(new objectmodeltest::FakeDataset(&m_data));
    }
    int Reads() const { return m_reads; }
    // Without its data set the object stands for one whose file has not arrived yet.
    void SetAvailable(bool available) { m_available = available; }

private:
    std::string m_studyUid;
    DcmDataset m_data;
    int m_reads = 0;
    bool m_available = true;
};

// Studies open for one test, closed again however it ends.
class OpenedStudies {
public:
    // EXPECT_TRUE records a refused study and goes on to the next one. A fatal ASSERT cannot be
    // used in a constructor, because it returns from the function.
    explicit OpenedStudies(std::initializer_list<utility::intrusive_ptr<Study_C>> studies) : m_studies(studies)
    {
        for (const auto& study : m_studies)
            EXPECT_TRUE(OpenStudies().InsertStudy(study));
    }
    // Runs also when a fatal assertion leaves the test early. A study left open would change how
    // later comparisons order waveforms with its UID.
    ~OpenedStudies()
    {
        for (const auto& study : m_studies)
            OpenStudies().RemoveStudy(study);
    }
    // A copy would remove the same studies a second time, and the first of the two to end would
    // close them while the other still counts on them.
    OpenedStudies(const OpenedStudies&) = delete;
    OpenedStudies& operator=(const OpenedStudies&) = delete;

private:
    std::vector<utility::intrusive_ptr<Study_C>> m_studies;
};

// The values every waveform of the table starts from; a case changes one or two of them.
std::map<DcmTagKey, std::string> Base()
{
    // Two waveforms made from these values are level in everything but their UIDs. The series
    // number "2" is chosen against "10", which is smaller as text and larger as a number.
    return {{DCM_Modality, "ECG"},
            {DCM_SeriesNumber, "2"},
            {DCM_StudyDate, "20240101"},
            {DCM_StudyTime, "101500"},
            {DCM_SeriesDate, "20240101"},
            {DCM_SeriesTime, "101500"},
            {DCM_AcquisitionDateTime, "20240101101500"}};
}

// The map is taken by value, so calls can be nested and each case changes its own copy.
std::map<DcmTagKey, std::string> With(std::map<DcmTagKey, std::string> values, const DcmTagKey& tag,
                                      const std::string& text)
{
    // Indexing replaces the value that Base() has already set; a plain insert would keep the old
    // one.
    values[tag] = text;
    return values;
}

// Takes the element out altogether, which is a different case from an element that holds
// unreadable text. The acquisition cases tell the two apart.
std::map<DcmTagKey, std::string> Without(std::map<DcmTagKey, std::string> values, const DcmTagKey& tag)
{
    values.erase(tag);
    return values;
}

// With the default UID on both sides the last tie-break cannot decide, so a pair that is level in
// its other values compares false in both directions.
WaveformPtr WaveformOf(const std::map<DcmTagKey, std::string>& values, const std::string& sopUid = "1.2.5",
                       const std::string& studyUid = kStudyUid)
{
    return WaveformPtr(new CWaveForm(
        utility::intrusive_ptr<LocalStudies::IDicomObject>(new WaveformObject(studyUid, sopUid, values))));
}

// Where a case names its UIDs, they mostly point against the expected result, so the tie-break
// cannot hide a value that is ignored. For "the later study date first", a has 20240102 and UID
// "1.2.9", b has 20240101 and "1.2.1". If the date were skipped, the smaller UID would put b first
// and the case would fail.
TEST(CWaveFormOrder, TheFirstValueThatTellsTwoApartDecides)
{
    // A false `aFirst` covers two outcomes: b comes first, or the two are equivalent.
    struct Case {
        const char* what;
        WaveformPtr a;
        WaveformPtr b;
        bool aFirst;
    };
    // Several rows fix less obvious rules. UIDs compare as text, so "1.2.10" precedes "1.2.9"
    // because '1' is below '9' at the fifth character. Acquisition values go malformed, absent,
    // real, while an unreadable series date goes after a real one. Study time "101500.9" is level
    // with "101500", which leaves the decision to the UID.
    const Case cases[] = {
        // The modality decides before every later value: an ECG before a hemodynamic waveform,
        // also when the hemodynamic one is newer.
        {"modality, byte-wise", WaveformOf(With(Base(), DCM_Modality, "ECG"), "1.2.9"),
         WaveformOf(With(With(Base(), DCM_Modality, "HD"), DCM_StudyDate, "20250101"), "1.2.1"), true},
        {"modality, the larger after", WaveformOf(With(Base(), DCM_Modality, "HD")),
         WaveformOf(With(Base(), DCM_Modality, "ECG")), false},
        {"series number as text: 10 before 2", WaveformOf(With(Base(), DCM_SeriesNumber, "10"), "1.2.9"),
         WaveformOf(With(Base(), DCM_SeriesNumber, "2"), "1.2.1"), true},
        {"no series number before one", WaveformOf(Without(Base(), DCM_SeriesNumber)), WaveformOf(Base()), true},
        {"the later study date first", WaveformOf(With(Base(), DCM_StudyDate, "20240102"), "1.2.9"),
         WaveformOf(Base(), "1.2.1"), true},
        {"the study date before the series date",
         WaveformOf(With(With(Base(), DCM_StudyDate, "20240102"), DCM_SeriesDate, "20230101")), WaveformOf(Base()),
         true},
        {"the later study time first", WaveformOf(With(Base(), DCM_StudyTime, "101501"), "1.2.9"),
         WaveformOf(Base(), "1.2.1"), true},
        {"study times apart by less than a second are level",
         WaveformOf(With(Base(), DCM_StudyTime, "101500.9"), "1.2.9"), WaveformOf(Base(), "1.2.1"), false},
        {"the later series date first", WaveformOf(With(Base(), DCM_SeriesDate, "20240102"), "1.2.9"),
         WaveformOf(Base(), "1.2.1"), true},
        {"the earlier series date after", WaveformOf(With(Base(), DCM_SeriesDate, "20231231"), "1.2.1"),
         WaveformOf(Base(), "1.2.9"), false},
        {"the later series time first", WaveformOf(With(Base(), DCM_SeriesTime, "111500"), "1.2.9"),
         WaveformOf(Base(), "1.2.1"), true},
        {"an unreadable series date goes after a real one",
         WaveformOf(With(Base(), DCM_SeriesDate, "2024XX01"), "1.2.1"), WaveformOf(Base(), "1.2.9"), false},
        {"the earlier acquisition first", WaveformOf(Base(), "1.2.9"),
         WaveformOf(With(Base(), DCM_AcquisitionDateTime, "20240101101501"), "1.2.1"), true},
        {"the later acquisition after", WaveformOf(With(Base(), DCM_AcquisitionDateTime, "20240102"), "1.2.1"),
         WaveformOf(Base(), "1.2.9"), false},
        {"a malformed acquisition before an absent one",
         WaveformOf(With(Base(), DCM_AcquisitionDateTime, "2024XX"), "1.2.9"),
         WaveformOf(Without(Base(), DCM_AcquisitionDateTime), "1.2.1"), true},
        {"no acquisition before a real one", WaveformOf(Without(Base(), DCM_AcquisitionDateTime), "1.2.9"),
         WaveformOf(Base(), "1.2.1"), true},
        {"all level: the smaller UID first", WaveformOf(Base(), "1.2.10"), WaveformOf(Base(), "1.2.9"), true},
        {"all level: the larger UID after", WaveformOf(Base(), "1.2.9"), WaveformOf(Base(), "1.2.10"), false},
        {"the same values are equivalent", WaveformOf(Base(), "1.2.1"), WaveformOf(Base(), "1.2.1"), false},
        {"studies not open go by their UIDs", WaveformOf(With(Base(), DCM_Modality, "HD"), "1.2.1", "1.2.3.1"),
         WaveformOf(Base(), "1.2.1", "1.2.3.2"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CWaveForm::LessByDateTime(c.a, c.b), c.aFirst);
        // A sort needs a comparison that is not true both ways. Both directions may be false, as
        // they must be for the case with the same values.
        EXPECT_FALSE(CWaveForm::LessByDateTime(c.a, c.b) && CWaveForm::LessByDateTime(c.b, c.a)) << "asymmetric";
    }
}

TEST(CWaveFormOrder, WaveformsOfOpenStudiesGoByTheThumbnailStudyOrder)
{
    using studytest::MakeRecord;
    // With the default settings the later study comes first.
    const auto older = Study_C::Create(MakeRecord(kStudyUid + ".1", "Doe^Jane", "P1", 2460000, -1), false);
    // 2460300 against 2460000 makes this the later study; the name and patient are the same in
    // both records.
    const auto newer = Study_C::Create(MakeRecord(kStudyUid + ".2", "Doe^Jane", "P1", 2460300, -1), false);
    const OpenedStudies opened{older, newer};
    // The study decides before the modality and the UIDs, which alone would put `inOlder` first.
    const WaveformPtr inOlder = WaveformOf(Base(), "1.2.1", kStudyUid + ".1");
    const WaveformPtr inNewer = WaveformOf(With(Base(), DCM_Modality, "HD"), "1.2.9", kStudyUid + ".2");
    // Both directions are checked, since a single false could also mean that the two are level.
    EXPECT_TRUE(CWaveForm::LessByDateTime(inNewer, inOlder));
    EXPECT_FALSE(CWaveForm::LessByDateTime(inOlder, inNewer));
}

// Open studies go by study order and others by UID, and mixing the two pair by pair would make a
// circle: ".3" before ".1" by study order, ".1" before ".2" and ".2" before ".3" by UID. A sort
// needs a transitive order, so open studies must come as a group.
TEST(CWaveFormOrder, WaveformsOfOpenStudiesComeBeforeThoseOfStudiesThatAreNotOpen)
{
    using studytest::MakeRecord;
    // By UID alone ".1" < ".2" < ".3"; the study order puts the newer open study ".3" before ".1".
    const auto older = Study_C::Create(MakeRecord(kStudyUid + ".1", "Doe^Jane", "P1", 2460000, -1), false);
    const auto newer = Study_C::Create(MakeRecord(kStudyUid + ".3", "Doe^Jane", "P1", 2460300, -1), false);
    const OpenedStudies opened{older, newer};
    const WaveformPtr inOlder = WaveformOf(Base(), "1.2.1", kStudyUid + ".1");
    // Its study is not among those in `opened`, and its UID lies between the two that are.
    const WaveformPtr notOpen = WaveformOf(Base(), "1.2.2", kStudyUid + ".2");
    const WaveformPtr inNewer = WaveformOf(Base(), "1.2.3", kStudyUid + ".3");
    // The order they must take: the open studies in study order, then the study that is not open.
    const std::vector<WaveformPtr> ordered{inNewer, inOlder, notOpen};
    // Runs through all nine pairs. On the diagonal i < j is false, so a waveform must also not
    // come before itself.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            EXPECT_EQ(CWaveForm::LessByDateTime(ordered[i], ordered[j]), i < j) << i << " before " << j;
        }
    }
}

TEST(CWaveFormOrder, AnObjectWhoseDataSetIsNotThereYetIsReadAgainOnceItIs)
{
    // The raw pointer is kept only to switch the data set on and off; the waveform's reference
    // keeps the object alive.
    auto* object = new WaveformObject(kStudyUid, "1.2.1", With(Base(), DCM_Modality, "HD"));
    const WaveformPtr waveform(new CWaveForm(utility::intrusive_ptr<LocalStudies::IDicomObject>(object)));
    const WaveformPtr other = WaveformOf(Base(), "1.2.2");
    object->SetAvailable(false);
    // Only the UIDs are known: "1.2.1" comes first.
    EXPECT_TRUE(CWaveForm::LessByDateTime(waveform, other));
    // A waveform that had remembered the failed read as its final values would still go by UID
    // here and stay in front.
    object->SetAvailable(true);
    // Now its modality "HD" puts it after "ECG".
    EXPECT_FALSE(CWaveForm::LessByDateTime(waveform, other));
    // The reverse direction shows that the waveform is now truly after the other and not merely
    // level with it.
    EXPECT_TRUE(CWaveForm::LessByDateTime(other, waveform));
}

TEST(CWaveFormOrder, TheDataSetIsReadOncePerWaveform)
{
    auto* object = new WaveformObject(kStudyUid, "1.2.1", Base());
    const WaveformPtr waveform(new CWaveForm(utility::intrusive_ptr<LocalStudies::IDicomObject>(object)));
    const WaveformPtr other = WaveformOf(Base(), "1.2.2");
    EXPECT_TRUE(CWaveForm::LessByDateTime(waveform, other));
    EXPECT_FALSE(CWaveForm::LessByDateTime(other, waveform));
    // Two comparisons, one read: the values of the first successful read are kept. A sort compares
    // the same waveform many times, and reading each time would make the count 2 here.
    EXPECT_EQ(object->Reads(), 1);
}

// A null on either side, or on both, yields false, so the comparison has to test for null before
// it asks a waveform for its values.
TEST(CWaveFormOrder, ANullWaveformComesBeforeAndAfterNothing)
{
    const WaveformPtr waveform = WaveformOf(Base());
    EXPECT_FALSE(CWaveForm::LessByDateTime(nullptr, waveform));
    EXPECT_FALSE(CWaveForm::LessByDateTime(waveform, nullptr));
    EXPECT_FALSE(CWaveForm::LessByDateTime(nullptr, nullptr));
}

}
