// C-FIND against Orthanc and dcmqrscp holding the same files, with DCMTK's findscu as the
// independent side: each level and kind of key finds what findscu finds; the character sets of
// the device and of the answers; refused texts never leave; the answer cap cancels the query.
#include "studies/RemoteFind.h"

#include "dicom/StudiesSource.h"
#include "dicom/net/DeviceName.h"
#include "tests/studies/net/NetPeers.h"
#include "tests/studies/net/QueryPeers.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/dimse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace netpeers;
using namespace querypeers;
using zodcm::net::FindOutcome;
using zodcm::net::FindRequest;
using zodcm::net::QueryLevel;

// A plain association of the test's own to a peer, proposing Study Root C-FIND.
class TestAssociation {
public:
    TestAssociation(int port, const std::string& calledAe)
    {
        // A requestor does not listen, hence port 0. The 5 is the ACSE timeout in seconds, which
        // bounds the wait for a peer that stays silent while the association is being set up.
        if (ASC_initializeNetwork(NET_REQUESTOR, 0, 5, &m_network).bad())
            return;
        T_ASC_Parameters* parameters = nullptr;
        ASC_createAssociationParameters(&parameters, ASC_DEFAULTMAXPDU);
        ASC_setAPTitles(parameters, kCallingAe, calledAe.c_str(), nullptr);
        const std::string peer = "127.0.0.1:" + std::to_string(port);
        ASC_setPresentationAddresses(parameters, "localhost", peer.c_str());
        const char* syntaxes[] = {UID_LittleEndianExplicitTransferSyntax, UID_LittleEndianImplicitTransferSyntax};
        // Presentation context IDs must be odd, so the single context takes 1. The peer picks one
        // of the two little endian syntaxes.
        ASC_addPresentationContext(parameters, 1, UID_FINDStudyRootQueryRetrieveInformationModel, syntaxes, 2);
        // The request hands the parameters to the association even when it fails, so destroying
        // the association frees both. The null pointer tells Get()'s callers that nothing opened
        // and keeps the destructor from releasing it.
        if (ASC_requestAssociation(m_network, parameters, &m_association).bad()) {
            ASC_destroyAssociation(&m_association);
            m_association = nullptr;
        }
    }
    // The order matters: the association is ended on the wire, then its memory is freed, then the
    // network it ran over is dropped.
    ~TestAssociation()
    {
        if (m_association != nullptr) {
            if (m_release)
                ASC_releaseAssociation(m_association);
            else
                ASC_abortAssociation(m_association);
            ASC_destroyAssociation(&m_association);
        }
        ASC_dropNetwork(&m_network);
    }
    T_ASC_Association* Get() const { return m_association; }
    // Only sets a flag. The A-ABORT goes out in the destructor, in place of the release handshake,
    // so the association stays usable until then.
    void Abort() { m_release = false; }

private:
    T_ASC_Network* m_network = nullptr;
    T_ASC_Association* m_association = nullptr;
    bool m_release = true;
};

// What sets the two peers apart, learnt from their own answers to findscu.
struct PeerCase {
    // Used twice: as the device's description, which a refusal's reason must quote, and as the
    // suffix of the test's name, where GoogleTest accepts only letters, digits and underscores.
    const char* name;
    bool orthanc;
    const char* cancelTrace;       // what the peer's log shows of a C-CANCEL
    bool matchesModalitiesInStudy; // dcmqrscp's index ignores that key
    bool listsSopClass;            // dcmqrscp's index answers no SOP Class UID
    const char* findTrace;         // what the peer's log shows of a C-FIND request; null: nothing
};

// Each test runs once per PeerCase. Find() asks through the program's own code and
// FindWithToolkit() through findscu, both against the peer the parameter selects, so their answers
// can be compared directly.
class RemoteQuery : public ::testing::TestWithParam<PeerCase> {
public:
    // Both peers start once and serve the tests of both parameters. Tests therefore share the
    // peers' contents and logs, and a test that reads a log must look only at the part written
    // since it began.
    static void SetUpTestSuite() { s_peers = new QueryPeers(true); }
    static void TearDownTestSuite()
    {
        delete s_peers;
        s_peers = nullptr;
    }

protected:
    // The peers' constructor can only leave an error text, so every test checks it here. A fatal
    // failure in SetUp makes GoogleTest skip the test's body, which would otherwise run against
    // peers that are not up.
    void SetUp() override { ASSERT_TRUE(s_peers->Error().empty()) << s_peers->Error(); }

    int Port() const { return GetParam().orthanc ? s_peers->Orthanc().DicomPort() : s_peers->DcmQrScp().Port(); }
    std::string CalledAe() const
    {
        return GetParam().orthanc ? s_peers->Orthanc().AeTitle() : s_peers->DcmQrScp().AeTitle();
    }
    std::string PeerLog() const { return GetParam().orthanc ? s_peers->Orthanc().Log() : s_peers->DcmQrScp().Log(); }

    // The description is the peer's name, and the refusal test looks for it in the reason. An
    // empty characterSet stands for DICOM's default character set.
    zodcm::StudiesSource Device(const std::string& characterSet) const
    {
        zodcm::StudiesSource device;
        device.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
        device.description = GetParam().name;
        device.hostname = "127.0.0.1";
        device.port = Port();
        device.aeTitle = CalledAe();
        device.characterSet = characterSet;
        return device;
    }

    // Opens a new association for each call, so one query's cancel or failure cannot affect the
    // next. The default cap of 5000 is meant to stay out of the way; the cap test passes its own.
    RemoteFind::Result Find(const FindRequest& request, const std::string& characterSet, std::size_t cap = 5000)
    {
        TestAssociation association(Port(), CalledAe());
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and an empty result goes back to the caller.
        EXPECT_NE(association.Get(), nullptr) << PeerLog();
        if (association.Get() == nullptr)
            return {};
        const zodcm::StudiesSource device = Device(characterSet);
        zodcm::net::FindOptions options;
        options.deviceName = zodcm::net::DescribeDevice(device);
        options.dimseTimeoutSeconds = 2;
        options.maxAnswers = cap;
        RemoteFind::Result result = RemoteFind::RunOn(*association.Get(), device, request, options);
        // When the outcome says the association is no longer usable, it is aborted instead of
        // released, since a release needs a peer that still answers in step.
        if (result.outcome.dropAssociation)
            association.Abort();
        return result;
    }

    // The UIDs of the level in findscu's answers to the keys (study root).
    std::set<std::string> FindWithToolkit(const std::vector<std::string>& keys, const DcmTagKey& uidTag)
    {
        // A fresh numbered folder for each call keeps the answer files of an earlier query out of
        // the set read below.
        static int run = 0;
        const fs::path output = s_peers->Folder() / ("findscu" + std::to_string(++run));
        fs::create_directories(output);
        // With --extract findscu writes each answer as a DICOM file into the -od folder. -S
        // selects the Study Root model, as in TestAssociation, and the three timeouts are 5
        // seconds each.
        std::vector<std::string> arguments{"findscu",  "-S",  "-aet",      kCallingAe, "-aec",
                                           CalledAe(), "-to", "5",         "-ta",      "5",
                                           "-td",      "5",   "--extract", "-od",      output.string()};
        for (const std::string& key : keys)
            arguments.insert(arguments.end(), {"-k", key});
        arguments.insert(arguments.end(), {"127.0.0.1", std::to_string(Port())});
        EXPECT_EQ(RunToEnd(arguments, output / "findscu.log"), 0) << ReadText(output / "findscu.log");
        std::set<std::string> uids;
        for (const auto& entry : fs::directory_iterator(output)) {
            // findscu's own log lies in the same folder, so only the .dcm files are read as
            // answers.
            if (entry.path().extension() != ".dcm")
                continue;
            DcmFileFormat answer;
            OFString uid;
            // An answer that does not load or lacks the UID is left out, and then shows up as a
            // difference when the caller compares the sets.
            if (answer.loadFile(entry.path().c_str()).good() &&
                answer.getDataset()->findAndGetOFString(uidTag, uid).good())
                uids.insert(uid.c_str());
        }
        return uids;
    }

    static QueryPeers* s_peers;
};

QueryPeers* RemoteQuery::s_peers = nullptr;

std::set<std::string> StudyUids(const RemoteFind::Result& result)
{
    // A set makes the comparison independent of the order in which a peer answers. It also folds
    // duplicates, so counts are checked on the vector where they matter.
    std::set<std::string> uids;
    for (const STUDY& study : result.studies)
        uids.insert(study.studyInstanceUID);
    return uids;
}

StudyQuery Query(const char* name, const char* id, const char* modality, std::int32_t from, std::int32_t to)
{
    // Empty texts put no condition on the query, and -1 leaves that end of the date range open:
    // from 1 August 2004 to -1 corresponds to findscu's "20040801-".
    StudyQuery query;
    query.patientName = name;
    query.patientID = id;
    query.modality = modality;
    query.studyDateFrom = from;
    query.studyDateTo = to;
    return query;
}

// 1 August 2004 and 31 August 2004 as day numbers.
constexpr std::int32_t kFirstAugust2004 = 2453219;
// Julian day numbers, both ends included. 1 January 2000 is 2451545; 1461 days on is 1 January
// 2004 and 213 more give 1 August, 2453219. The 31st is 30 days later.
constexpr std::int32_t kLastAugust2004 = 2453249;

// Compares three sets for each key: what the program finds, what findscu finds with the same key
// written by hand, and what the files are known to hold. The third catches a query that goes wrong
// in the same way on both sides.
TEST_P(RemoteQuery, EachKindOfStudyKeyFindsWhatFindscuFinds)
{
    struct Case {
        const char* name;
        StudyQuery query;
        std::vector<std::string> toolkitKeys;
        std::set<std::string> expected;
    };
    // StudyInstanceUID without a value matches every study and asks the peer to return it, which
    // is what FindWithToolkit() reads from the answers.
    const std::vector<std::string> returned{"QueryRetrieveLevel=STUDY", "StudyInstanceUID"};
    // Takes its keys by value and puts the common ones in front, so each case lists only the key
    // it is about.
    auto with = [&](std::vector<std::string> keys) {
        keys.insert(keys.begin(), returned.begin(), returned.end());
        return keys;
    };
    // The name pattern in the open-range and modality cases keeps the answers to the three
    // CompressedSamples studies. A peer that ignores ModalitiesInStudy then returns all three for
    // "NM", while one that matches it returns the NM study alone.
    const Case cases[] = {
        {"name with a wildcard",
         Query("CompressedSamples*", "", "", -1, -1),
         with({"PatientName=CompressedSamples*"}),
         {kCtStudy, kMrStudy, kNmStudy}},
        {"name with one-character wildcards",
         Query("CompressedSamples^?R1", "", "", -1, -1),
         with({"PatientName=CompressedSamples^?R1"}),
         {kMrStudy}},
        {"patient ID", Query("", "1CT1", "", -1, -1), with({"PatientID=1CT1"}), {kCtStudy}},
        {"date range",
         Query("", "", "", kFirstAugust2004, kLastAugust2004),
         with({"StudyDate=20040801-20040831"}),
         {kMrStudy, kNmStudy}},
        {"open date range",
         Query("Compressed*", "", "", kFirstAugust2004, -1),
         with({"PatientName=Compressed*", "StudyDate=20040801-"}),
         {kMrStudy, kNmStudy}},
        {"modality", Query("Compressed*", "", "NM", -1, -1), with({"PatientName=Compressed*", "ModalitiesInStudy=NM"}),
         GetParam().matchesModalitiesInStudy ? std::set<std::string>{kNmStudy}
                                             : std::set<std::string>{kCtStudy, kMrStudy, kNmStudy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is left at its default and the answers are read as studies.
        FindRequest request;
        request.query = c.query;
        const RemoteFind::Result result = Find(request, "ISO_IR 100");
        EXPECT_EQ(result.outcome.end, FindOutcome::End::Complete) << result.outcome.reason;
        const std::set<std::string> toolkit = FindWithToolkit(c.toolkitKeys, DCM_StudyInstanceUID);
        EXPECT_EQ(StudyUids(result), toolkit);
        // The peers' matching is the oracle, but it must find what the files hold.
        EXPECT_EQ(toolkit, c.expected);
    }
}

// Below study level the UIDs of the levels above have to be given as single values, so the series
// query carries the study's UID and the image query carries both.
TEST_P(RemoteQuery, SeriesAndImageLevelsListTheMembersFindscuLists)
{
    FindRequest series;
    series.level = QueryLevel::Series;
    series.studyInstanceUID = kCtStudy;
    const RemoteFind::Result seriesResult = Find(series, "ISO_IR 100");
    ASSERT_EQ(seriesResult.outcome.end, FindOutcome::End::Complete) << seriesResult.outcome.reason;
    std::set<std::string> seriesUids;
    for (const SERIES& record : seriesResult.series) {
        seriesUids.insert(record.seriesInstanceUID);
        EXPECT_EQ(record.modality, "CT");
    }
    EXPECT_EQ(seriesUids, FindWithToolkit({"QueryRetrieveLevel=SERIES", std::string("StudyInstanceUID=") + kCtStudy,
                                           "SeriesInstanceUID"},
                                          DCM_SeriesInstanceUID));
    EXPECT_EQ(seriesUids, (std::set<std::string>{kCtSeries}));

    FindRequest images;
    images.level = QueryLevel::Image;
    images.studyInstanceUID = kCtStudy;
    images.seriesInstanceUID = kCtSeries;
    const RemoteFind::Result imageResult = Find(images, "ISO_IR 100");
    ASSERT_EQ(imageResult.outcome.end, FindOutcome::End::Complete) << imageResult.outcome.reason;
    // Fatal, because the next lines index the first instance.
    ASSERT_EQ(imageResult.instances.size(), 1u);
    EXPECT_EQ(imageResult.instances[0].sopInstanceUID, kCtInstance);
    if (GetParam().listsSopClass) {
        EXPECT_EQ(imageResult.instances[0].sopClassUID, UID_CTImageStorage);
    }
    // Compared with the known UID, not with the program's result, which was already checked
    // against the same UID above.
    EXPECT_EQ(FindWithToolkit({"QueryRetrieveLevel=IMAGE", std::string("StudyInstanceUID=") + kCtStudy,
                               std::string("SeriesInstanceUID=") + kCtSeries, "SOPInstanceUID"},
                              DCM_SOPInstanceUID),
              (std::set<std::string>{kCtInstance}));
}

// The names come back in UTF-8 as pydicom decodes them, whatever the files were stored in.
TEST_P(RemoteQuery, NamesOfThePydicomCharacterSetFilesComeBackInUtf8)
{
    struct Case {
        const char* deviceSet;
        const char* studyUid;
        const char* patientName;
    };
    // The second name is split after \xBC because a hex escape takes in every hex digit that
    // follows: the d of "diger" would turn it into \xBCd, too large for a char. The device's set
    // governs the query, and the expected text is UTF-8 in each case.
    const Case cases[] = {
        {"ISO_IR 100", kFrenStudy, "Buc^J\xC3\xA9r\xC3\xB4me"},
        {"ISO_IR 100", kGermStudy,
         "\xC3\x84neas^R\xC3\xBC"
         "diger"},
        {"ISO_IR 192", kX1Study, "Wang^XiaoDong=\xE7\x8E\x8B^\xE5\xB0\x8F\xE6\x9D\xB1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.studyUid);
        FindRequest request;
        // Selecting by study UID leaves the name as a returned value only, so its decoding is
        // tested apart from its matching.
        request.studyInstanceUID = c.studyUid;
        const RemoteFind::Result result = Find(request, c.deviceSet);
        ASSERT_EQ(result.outcome.end, FindOutcome::End::Complete) << result.outcome.reason;
        ASSERT_EQ(result.studies.size(), 1u);
        EXPECT_EQ(result.studies[0].patientName, c.patientName);
    }
}

TEST_P(RemoteQuery, AnAccentedNameMatchesUnderLatin1AndIsRefusedUnsentUnderTheDefaultSet)
{
    FindRequest request;
    // Given in UTF-8, where each accented letter takes two bytes. ISO_IR 100 has a single byte for
    // each of them, so the name can be sent under that set, but the default set has none.
    request.query.patientName = "Buc^J\xC3\xA9r\xC3\xB4me";
    const RemoteFind::Result latin = Find(request, "ISO_IR 100");
    ASSERT_EQ(latin.outcome.end, FindOutcome::End::Complete) << latin.outcome.reason;
    EXPECT_EQ(StudyUids(latin), (std::set<std::string>{kFrenStudy}));

    // Marks where the log stands after the Latin-1 query, so that the text past this size belongs
    // to the refused one.
    const std::size_t logBefore = PeerLog().size();
    const RemoteFind::Result plain = Find(request, "");
    EXPECT_EQ(plain.outcome.end, FindOutcome::End::Failed);
    EXPECT_TRUE(plain.studies.empty());
    EXPECT_NE(plain.outcome.reason.find("default character set"), std::string::npos) << plain.outcome.reason;
    EXPECT_NE(plain.outcome.reason.find(GetParam().name), std::string::npos) << plain.outcome.reason;
    // Nothing reached the peer: the association opened and was released with no C-FIND on it.
    const std::string log = PeerLog().substr(logBefore);
    // The earlier part of the log must hold the trace, since the first query was sent; without
    // that check its absence afterwards would prove nothing. Orthanc's case has no trace, so there
    // the outcome and its reason are the only evidence.
    if (GetParam().findTrace != nullptr) {
        EXPECT_NE(PeerLog().substr(0, logBefore).find(GetParam().findTrace), std::string::npos) << "the trace is right";
        EXPECT_EQ(log.find(GetParam().findTrace), std::string::npos) << log;
    }
}

TEST_P(RemoteQuery, PastTheCapTheQueryIsCancelledAndTheFirstAnswersKept)
{
    FindRequest request;
    request.query.patientName = kManyPatient;
    // The uncapped run gives the total and the peer's order of answers, against which the capped
    // run is measured.
    const RemoteFind::Result all = Find(request, "ISO_IR 100");
    ASSERT_EQ(all.outcome.end, FindOutcome::End::Complete) << all.outcome.reason;
    ASSERT_EQ(all.studies.size(), static_cast<std::size_t>(kManyStudies));

    const std::size_t logBefore = PeerLog().size();
    // With a cap of 10 it is an answer beyond the tenth that ends the query. It is neither kept
    // nor counted, so both the list and the answer count stay at 10.
    const RemoteFind::Result capped = Find(request, "ISO_IR 100", 10);
    EXPECT_EQ(capped.outcome.end, FindOutcome::End::Cut) << capped.outcome.reason;
    EXPECT_EQ(capped.studies.size(), 10u);
    EXPECT_EQ(capped.outcome.answers, 10u);
    EXPECT_NE(capped.outcome.reason.find("more than 10"), std::string::npos) << capped.outcome.reason;
    // The first ten answers are kept, in the order the peer sent them.
    for (std::size_t index = 0; index < capped.studies.size(); ++index)
        EXPECT_EQ(capped.studies[index].studyInstanceUID, all.studies[index].studyInstanceUID);
    const std::string log = PeerLog().substr(logBefore);
    EXPECT_NE(log.find(GetParam().cancelTrace), std::string::npos) << log;

    // A cap the answers do not pass cuts nothing.
    const RemoteFind::Result exact = Find(request, "ISO_IR 100", kManyStudies);
    // A cap equal to the number of answers must still end as Complete, which catches a comparison
    // that is off by one.
    EXPECT_EQ(exact.outcome.end, FindOutcome::End::Complete) << exact.outcome.reason;
    EXPECT_EQ(exact.studies.size(), static_cast<std::size_t>(kManyStudies));
}

// The last argument names each instance after its peer, so a failing test shows at once which one
// it ran against.
INSTANTIATE_TEST_SUITE_P(Peers, RemoteQuery,
                         ::testing::Values(
                             // Orthanc takes no C-CANCEL: it logs the command it cannot handle.
                             PeerCase{"Orthanc", true, "cannot handle command: 0xfff", true, true, nullptr},
                             PeerCase{"dcmqrscp", false, "C-CANCEL", false, false, "C-FIND RQ"}),
                         [](const ::testing::TestParamInfo<PeerCase>& peer) { return std::string(peer.param.name); });

}
