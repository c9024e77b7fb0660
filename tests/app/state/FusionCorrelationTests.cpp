// The registrations' active correlation as the application-wide state passes it on to the
// object model, and the fusion settings record over real series imported through the study
// model: pydicom's CT5N and CT2N (one study, one frame of reference), CT2 of another study,
// and copies of CT_small made at test time without a frame of reference or as a PET series.
#include "app/state/GlobalServices.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesFrameOfReferenceMap.h"
#include "settings/FusionSettings.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/studies/ImportTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace fusioncorrelationtest {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using CorrelationPtr = utility::intrusive_ptr<odm::CorrelationBase_C>;
using Entry = std::tuple<std::uint32_t, std::uint32_t, const odm::CorrelationBase_C*>;

const std::string& kTestFiles = studytest::kPydicom;
const std::string kCT5NSeries = "1.3.6.1.4.1.5962.1.1.0.0.0.1194734704.16302.0.6";
const std::string kCT2NSeries = "1.3.6.1.4.1.5962.1.1.0.0.0.1194734704.16302.0.2";
const std::string kCT2Series = "1.3.6.1.4.1.5962.1.1.0.0.0.1196530851.28319.0.2";

using correlationtest::Correlate;

// The registrations member: answers the active-correlation question from its list and records
// what it was asked.
class StandInRegistrations final : public state::Registrations {
public:
    void Clear() override {}
    void RemoveStudy(const std::string&) override {}
    void ResetManualParameters() override {}
    void ResetSecondParameters() override {}
    CorrelationPtr FindCorrelation(const odm::Series*, const odm::Series*) override { return nullptr; }
    // Records the question first, then searches the list, so refused questions are recorded as
    // well. An entry counts only when source, target and correlation pointer are all equal: with
    // (5, 6, c) in the list, (6, 5, c) and (5, 6, nullptr) are refused.
    bool IsActiveCorrelation(std::uint32_t source, std::uint32_t target,
                             const odm::CorrelationBase_C* correlation) override
    {
        asked.emplace_back(source, target, correlation);
        for (const Entry& entry : active) {
            if (entry == Entry{source, target, correlation})
                return true;
        }
        return false;
    }

    // Static because the state makes and owns the instance through its maker, and the tests never
    // hold it. The lists therefore outlive the state and must be cleared by whoever fills them.
    // Their entries hold raw pointers, so a correlation has to live as long as questions about it
    // are compared.
    static inline std::vector<Entry> active;
    static inline std::vector<Entry> asked;
};

TEST(RegistrationsActiveCorrelation, TheStatePassesTheQuestionToItsRegistrations)
{
    StandInRegistrations::active.clear();
    StandInRegistrations::asked.clear();
    const CorrelationPtr correlation = Correlate("1.2.3.1", "1.2.3.2");
    state::GlobalServices services;
    EXPECT_FALSE(services.IsActiveCorrelation(5, 6, correlation.get())) << "no state";

    Global_C::Instance();
    EXPECT_FALSE(services.IsActiveCorrelation(5, 6, correlation.get())) << "no registrations member";
    Global_C::Destroy();

    state::MemberMaker<state::Registrations>::Register([] { return std::make_unique<StandInRegistrations>(); });
    Global_C::Instance();
    StandInRegistrations::active.emplace_back(5, 6, correlation.get());
    EXPECT_TRUE(services.IsActiveCorrelation(5, 6, correlation.get()));
    EXPECT_FALSE(services.IsActiveCorrelation(6, 5, correlation.get()));
    EXPECT_FALSE(services.IsActiveCorrelation(5, 6, nullptr));
    EXPECT_EQ(StandInRegistrations::asked.size(), 3u);
    Global_C::Destroy();
    state::MemberMaker<state::Registrations>::Register(nullptr);
    StandInRegistrations::active.clear();
}

class FusionOverImportedSeries : public importtest::ImportFixture {
protected:
    // Cleaning up in the destructor also covers tests that a failed ASSERT leaves early. The
    // services are withdrawn before the state is destroyed, so that the object model cannot reach
    // the state through them while it goes. The static lists are emptied last, for the next test.
    ~FusionOverImportedSeries() override
    {
        odm::ApplicationServices::Register(nullptr);
        Global_C::Destroy();
        state::MemberMaker<state::Registrations>::Register(nullptr);
        StandInRegistrations::active.clear();
        StandInRegistrations::asked.clear();
    }

    // The files of one study through the study model; the series of the study.
    std::vector<SeriesPtr> Import(const std::vector<std::string>& paths)
    {
        // The paths must belong to one study: studyUid is overwritten for each file, and all
        // collected instances are loaded under the last one. If the study is not open afterwards
        // the result is empty, which callers notice through their checks on the size or on the
        // series found.
        std::vector<std::string> uids;
        std::string studyUid;
        for (const std::string& path : paths) {
            const auto object = Store(path);
            EXPECT_TRUE(object) << path;
            // A plain return after the EXPECT, because gtest's ASSERT macros can only be used in
            // functions returning void.
            if (!object)
                return {};
            uids.push_back(object->GetSOPInstanceUID());
            studyUid = object->GetStudyInstanceUID();
        }
        CDICOMServices services(nullptr, nullptr);
        services.LoadStudyObjects(studyUid, uids, nullptr);
        std::vector<SeriesPtr> series;
        if (const auto study = OpenStudies().FindStudy(studyUid)) {
            for (const SeriesPtr& entry : study->GetSeriesDict().GetSeriesList(false))
                series.push_back(entry);
        }
        return series;
    }

    // Gives null when the import did not bring in the series, so callers assert the result before
    // they use it.
    static SeriesPtr WithUid(const std::vector<SeriesPtr>& series, const std::string& uid)
    {
        for (const SeriesPtr& entry : series) {
            if (entry->GetSeriesUID() == uid)
                return entry;
        }
        return nullptr;
    }

    // A copy of CT_small in a study and series of its own; without a frame of reference when
    // asked, and with the modality given.
    std::string CopyOfCTSmall(int n, bool withFrame, const std::string& modality)
    {
        // The number keeps copies apart in both UIDs and file name: for n = 1 the study ends in
        // ".122.1.1", the series in ".122.1.2" and the instance in ".122.1.3", saved as
        // fusion-copy-1.dcm. Reusing a number within a test would put two copies into one series.
        DcmFileFormat file;
        EXPECT_TRUE(file.loadFile((kTestFiles + "CT_small.dcm").c_str()).good());
        DcmDataset& data = *file.getDataset();
        const std::string root = "1.2.826.0.1.3680043.10.543.122." + std::to_string(n);
        data.putAndInsertString(DCM_StudyInstanceUID, (root + ".1").c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, (root + ".2").c_str());
        data.putAndInsertString(DCM_SOPInstanceUID, (root + ".3").c_str());
        // The file meta header repeats the instance UID of the data set, and DICOM files need the
        // two to agree.
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, (root + ".3").c_str());
        data.putAndInsertString(DCM_Modality, modality.c_str());
        // remove() only detaches the element and hands it to the caller, who has to delete it. It
        // returns null when the element is absent, and deleting null does nothing.
        if (!withFrame)
            delete data.remove(DCM_FrameOfReferenceUID);
        const std::string path = store.Raw().File("fusion-copy-" + std::to_string(n) + ".dcm");
        EXPECT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
        return path;
    }

    // The state with the stand-in registrations, reached by the object model.
    static void StartState()
    {
        state::MemberMaker<state::Registrations>::Register([] { return std::make_unique<StandInRegistrations>(); });
        Global_C::Instance();
        odm::ApplicationServices::Register(std::make_shared<state::GlobalServices>());
    }
};

TEST_F(FusionOverImportedSeries, TheCorrelationFitsByRegistrationSeriesOrFrameOfReference)
{
    const std::string ct5n = kTestFiles + "dicomdirtests/98892001/CT5N/";
    const std::string ct2n = kTestFiles + "dicomdirtests/98892001/CT2N/";
    const std::string ct2 = kTestFiles + "dicomdirtests/77654033/CT2/";
    // Five CT5N slices and two CT2N slices go in together because they belong to one study; the
    // single import yields both series.
    const auto first = Import(
        {ct5n + "2062", ct5n + "2392", ct5n + "2693", ct5n + "3023", ct5n + "3353", ct2n + "6293", ct2n + "6924"});
    const SeriesPtr base = WithUid(first, kCT5NSeries);
    const SeriesPtr beside = WithUid(first, kCT2NSeries);
    const SeriesPtr fused = WithUid(Import({ct2 + "17106", ct2 + "17136", ct2 + "17166", ct2 + "17196"}), kCT2Series);
    const auto noFrame = Import({CopyOfCTSmall(1, false, "CT")});
    const auto otherNoFrame = Import({CopyOfCTSmall(2, false, "CT")});
    ASSERT_TRUE(base && beside && fused);
    ASSERT_EQ(noFrame.size(), 1u);
    ASSERT_EQ(otherNoFrame.size(), 1u);
    // What the cases rely on.
    const auto frameOf = [](const SeriesPtr& series) {
        return SeriesFrameOfReferenceMap::Find(series->GetUIDKey().GetMappedNumber());
    };
    // The cases below need base and beside to share a frame of reference that fused does not have.
    // Both copies have number 0, so comparing the numbers alone would match them, which is what
    // the refused case guards against.
    ASSERT_NE(frameOf(base), 0u);
    ASSERT_EQ(frameOf(base), frameOf(beside));
    ASSERT_NE(frameOf(base), frameOf(fused));
    ASSERT_EQ(frameOf(noFrame[0]), 0u);
    ASSERT_EQ(frameOf(otherNoFrame[0]), 0u);

    StartState();
    // Its UIDs name none of the imported series, so it can fit neither by series nor by frame of
    // reference. Only the answer of the registrations can make it valid.
    const CorrelationPtr registered =
        Correlate("1.2.826.0.1.3680043.10.543.122.90", "1.2.826.0.1.3680043.10.543.122.91");
    StandInRegistrations::active.emplace_back(base->GetUIDKey().GetMappedNumber(), fused->GetUIDKey().GetMappedNumber(),
                                              registered.get());
    const std::string noFrameUid = noFrame[0]->GetSeriesUID();
    const std::string otherNoFrameUid = otherNoFrame[0]->GetSeriesUID();

    // Fits are directed and both ends must match. Correlate(CT2N, CT2) fits base to fused because
    // CT2N shares the frame of reference of CT5N, while the swapped pair CT2 to CT5N fails at both
    // ends. The array also keeps the correlations alive, so their addresses stay distinct while
    // the recorded questions are compared.
    const correlationtest::FitCase cases[] = {
        {"the pair's active correlation", base, fused, registered, true},
        {"an active correlation of another pair", beside, fused, registered, false},
        {"source and target numbers equal", base, fused, Correlate(kCT5NSeries, kCT2Series), true},
        {"the reverse direction", base, fused, Correlate(kCT2Series, kCT5NSeries), false},
        {"another series of the base's frame of reference", base, fused, Correlate(kCT2NSeries, kCT2Series), true},
        {"a series of another frame of reference", beside, fused, Correlate(kCT2Series, kCT2Series), false},
        {"no frame of reference on both sides is refused", noFrame[0], fused, Correlate(otherNoFrameUid, kCT2Series),
         false},
        {"no frame of reference, but the series itself", noFrame[0], fused, Correlate(noFrameUid, kCT2Series), true},
    };
    // Each case gets fresh settings. The last recorded question must be the case's own triple,
    // which shows that the registrations are asked even where the series alone would fit. The
    // triples differ from case to case, so an entry left by an earlier case cannot pass.
    for (const correlationtest::FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        FusionSettings settings;
        settings.SetSeriesPair({c.from, {}}, {c.to, {}}, c.correlation);
        EXPECT_EQ(settings.IsCorrelationValid(), c.valid);
        ASSERT_FALSE(StandInRegistrations::asked.empty());
        EXPECT_EQ(StandInRegistrations::asked.back(), Entry(c.from->GetUIDKey().GetMappedNumber(),
                                                            c.to->GetUIDKey().GetMappedNumber(), c.correlation.get()));
    }

    // A third series fused with CT2 through a correlation from CT2: valid only while both fit.
    FusionSettings settings;
    // The first correlation leads from base to fused and the second from fused on to the third
    // series, so the second one's source must fit CT2, not CT5N.
    settings.SetSelections({base, {}}, {fused, {}}, {beside, {}}, Correlate(kCT5NSeries, kCT2Series),
                           Correlate(kCT2Series, kCT2NSeries));
    EXPECT_TRUE(settings.IsCorrelationValid());
    // This one starts at CT5N, which is neither the fused series nor in its frame of reference.
    // The first correlation still fits, but one failing link makes the whole setting invalid.
    settings.SetThirdCorrelation(Correlate(kCT5NSeries, kCT2NSeries));
    EXPECT_FALSE(settings.IsCorrelationValid());

    // Without the state the registered correlation no longer counts.
    odm::ApplicationServices::Register(nullptr);
    settings.SetSeriesPair({base, {}}, {fused, {}}, registered);
    EXPECT_FALSE(settings.IsCorrelationValid());
}

TEST_F(FusionOverImportedSeries, AnUnsetCTAndPETCombinationShowsTheFusedImageInARectangle)
{
    const std::string ct5n = kTestFiles + "dicomdirtests/98892001/CT5N/";
    const SeriesPtr base = WithUid(Import({ct5n + "2062", ct5n + "2392"}), kCT5NSeries);
    const auto pet = Import({CopyOfCTSmall(3, true, "PT")});
    ASSERT_TRUE(base);
    ASSERT_EQ(pet.size(), 1u);
    ASSERT_EQ(pet[0]->GetModality(), "PT");

    FusionSettings settings;
    // The series pair is set before the display type, because a type of 0 is resolved from the
    // modalities of the pair. With nothing stored for CT and PT it reads back as 3.
    settings.SetSeriesPair({base, {}}, {pet[0], {}}, Correlate(kCT5NSeries, pet[0]->GetSeriesUID()));
    settings.SetDisplayType(0);
    EXPECT_EQ(settings.GetDisplayType(), 3);

    // The combination is read in the order base, fused: a stored CT_PT value counts, PT_CT not.
    ASSERT_TRUE(Settings::SetFusionTypeFusion("CT", "PT", "", 0));
    settings.SetDisplayType(0);
    EXPECT_EQ(settings.GetDisplayType(), 1);
    // With the pair swapped the lookup starts from PT. The value stored for CT and PT is not
    // found, so the type is 3 again instead of 1.
    settings.SetSeriesPair({pet[0], {}}, {base, {}}, Correlate(pet[0]->GetSeriesUID(), kCT5NSeries));
    settings.SetDisplayType(0);
    EXPECT_EQ(settings.GetDisplayType(), 3);
    // The stored value outlasts the settings object, so the 0 written above is replaced before the
    // test ends.
    ASSERT_TRUE(Settings::SetFusionTypeFusion("CT", "PT", "", 2));
}

}
