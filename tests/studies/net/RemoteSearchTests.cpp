// The searches of a services object on a remote device: SearchRemoteStudies with its status,
// the series of a listed study, the prior studies; against Orthanc for what a device holds and a
// scripted C-FIND SCP for failure statuses, silence and cancels.
#include "studies/CDICOMServices.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/ListOfStudies.h"
#include "dicom/SERIES.h"
#include "dicom/STUDY.h"
#include "dicom/StudiesList.h"
#include "dicom/StudiesSource.h"
#include "dicom/Study.h"
#include "dicom/StudyQuery.h"
#include "settings/NetworkSettings.h"
#include "studies/PriorsRule.h"
#include "studies/StudiesSourceRegistry.h"
#include "tests/studies/net/NetPeers.h"
#include "tests/studies/net/QueryPeers.h"
#include "tests/studies/net/ScriptedFindScp.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace netpeers;
using namespace querypeers;
using utility::intrusive_ptr;

// Builds the record of a device on the loopback host. The key is made in here, so a test that
// compares keys afterwards keeps the returned record and passes that same one to the search.
zodcm::StudiesSource DeviceAt(const std::string& description, int port, const std::string& aeTitle,
                              const std::string& characterSet)
{
    zodcm::StudiesSource device;
    device.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
    device.description = description;
    device.hostname = "127.0.0.1";
    device.port = port;
    device.aeTitle = aeTitle;
    device.productPacs = false;
    device.characterSet = characterSet;
    return device;
}

// Copies the records out during the visit, so the tests can look at them once Visit has returned.
// They keep the order of the list, and an empty list gives an empty vector.
std::vector<STUDY> Listed(const intrusive_ptr<DicomServices::StudiesList>& list)
{
    std::vector<STUDY> studies;
    list->Visit([&studies](const DicomServices::ListOfStudies& listed) {
        for (const intrusive_ptr<DicomServices::Study>& study : listed.GetStudies())
            studies.push_back(study->GetStudy());
    });
    return studies;
}

// What GetStatus hands back, gathered in one value. The state starts at -1 so that a state nobody
// filled in can be told from a reported one.
struct Status {
    std::int32_t state = -1;
    std::string text; // UTF-8 of the wide text; empty when none
    zodcm::StudiesSourceKey key;
};

// Reads the status that the last call on these services left behind. A test takes it before the
// next search on the same object.
Status StatusOf(CDICOMServices& services)
{
    Status status;
    std::optional<std::wstring> text;
    services.GetStatus(status.state, text, status.key);
    if (text)
        for (const wchar_t unit : *text)
            status.text += static_cast<char>(unit < 0x80 ? unit : '?');
    return status;
}

// The program's log and the network settings the tests change, both put back afterwards.
class SearchEnvironment {
public:
    // The process id in the file name keeps test processes that run side by side from writing into
    // one log.
    SearchEnvironment() : m_log(fs::temp_directory_path() / ("qv-remote-search-" + std::to_string(::getpid()) + ".log"))
    {
        EXPECT_TRUE(eventlog::TheLogger().Open(m_log, eventlog::logger::Mode::Truncate,
                                               eventlog::logger::Stamp::Seconds));
        // Two seconds is also the figure the silent device's test expects in its status text, so
        // the two change together. GoogleTest builds the fixture anew for each test, so a test
        // that sets another timeout or answer limit does not pass it on to the next one here.
        EXPECT_TRUE(Settings::SetNetworkDimseTimeout(2));
        EXPECT_TRUE(Settings::SetNetworkAcseTimeout(2));
        EXPECT_TRUE(Settings::SetNetworkConnectTimeout(2));
        EXPECT_TRUE(Settings::SetMaxQueryAnswers(5000));
    }
    ~SearchEnvironment()
    {
        // The log is closed before its file is removed, since an open file cannot be deleted on
        // every platform.
        eventlog::TheLogger().Close();
        fs::remove(m_log);
        Settings::SetMaxQueryAnswers(5000);
    }
    // Reads the file while the logger still has it open, so a test can look at it between two
    // searches. It holds the lines of all searches since the test began, not just the last one's.
    std::string Log() const { return ReadText(m_log); }

private:
    fs::path m_log;
};

// The peers are started once and shared by all tests of the suite, as starting them is slow
// compared with a search. The environment and the result list belong to a single test.
class RemoteSearch : public ::testing::Test {
public:
    static void SetUpTestSuite() { s_peers = new QueryPeers(false); }
    static void TearDownTestSuite()
    {
        // Deleting the peers ends them; the pointer is cleared so that nothing can reach them
        // afterwards.
        delete s_peers;
        s_peers = nullptr;
    }

protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so peers that did not start
    // give one clear message instead of a row of failed searches.
    void SetUp() override { ASSERT_TRUE(s_peers->Error().empty()) << s_peers->Error(); }

    // Port and AE title are asked of the running peer, so this may be called only after
    // SetUpTestSuite.
    zodcm::StudiesSource Orthanc(const std::string& characterSet = "ISO_IR 100") const
    {
        return DeviceAt("Orthanc", s_peers->Orthanc().DicomPort(), s_peers->Orthanc().AeTitle(), characterSet);
    }

    static QueryPeers* s_peers;
    SearchEnvironment m_environment;
    // Only the pointer is const: the searches fill the list it points to. Tests that need an
    // untouched list for a further search make one of their own.
    const intrusive_ptr<DicomServices::StudiesList> m_result{new DicomServices::StudiesList()};
};

QueryPeers* RemoteSearch::s_peers = nullptr;

// A query by patient name alone, all other fields left at their defaults. The name goes in as
// written, wildcards included.
StudyQuery Named(const char* name)
{
    StudyQuery query;
    query.patientName = name;
    return query;
}

// One services object runs both searches, so the second also shows that a changed answer limit
// takes effect without new services.
TEST_F(RemoteSearch, ListsTheDevicesStudiesUnderItsKeyAndMarksACutList)
{
    CDICOMServices services(nullptr, nullptr);
    const zodcm::StudiesSource device = Orthanc();
    ASSERT_TRUE(services.SearchRemoteStudies(device, m_result, Named("CompressedSamples*")));
    // A set, because a device may give its answers in any order.
    std::set<std::string> uids;
    for (const STUDY& study : Listed(m_result)) {
        uids.insert(study.studyInstanceUID);
        // The study carries the kind and serial of the device asked; this is what later leads from
        // a listed study back to its device.
        EXPECT_EQ(study.sourceKey, (STUDY::Key{device.key.kind, device.key.serial}));
    }
    EXPECT_EQ(uids, (std::set<std::string>{kCtStudy, kMrStudy, kNmStudy}));
    EXPECT_EQ(StatusOf(services).state, CDICOMServices::kSearchComplete);
    EXPECT_FALSE(services.HasAssociation()) << "the search's association is released";

    // The patient of the second search has more studies than this limit. Being cut is no failure:
    // the search still returns true, lists exactly 10 studies, and tells the difference by the
    // state kSearchCut and the "more than 10" in its text.
    ASSERT_TRUE(Settings::SetMaxQueryAnswers(10));
    const intrusive_ptr<DicomServices::StudiesList> capped(new DicomServices::StudiesList());
    ASSERT_TRUE(services.SearchRemoteStudies(device, capped, Named(kManyPatient)));
    EXPECT_EQ(Listed(capped).size(), 10u);
    const Status status = StatusOf(services);
    EXPECT_EQ(status.state, CDICOMServices::kSearchCut);
    EXPECT_NE(status.text.find("more than 10"), std::string::npos) << status.text;
    EXPECT_EQ(status.key, device.key);
}

// Each case must fail on the program's side. The peer listens all the same, because only a running
// one can show by its count that no query arrived.
TEST_F(RemoteSearch, AQueryTheDeviceCannotBeAskedIsRefusedBeforeAnythingIsSent)
{
    ScriptedFindScp scp({});
    ASSERT_TRUE(scp.Start());
    struct Case {
        const char* name;
        zodcm::StudiesSource device;
        StudyQuery query;
        // A piece of the reason that must turn up both in the status text and in the log.
        const char* reasonHolds;
    };
    zodcm::StudiesSource noQueries = DeviceAt("Scripted", scp.Port(), ScriptedFindScp::kAeTitle, "ISO_IR 100");
    noQueries.queryRetrieveSCU = false;
    zodcm::StudiesSource group = DeviceAt("Scripted", scp.Port(), ScriptedFindScp::kAeTitle, "ISO_IR 100");
    group.isGroup = true;
    // The bytes C3 A9 and C3 B4 are UTF-8 for the two accented letters, which DICOM's default
    // character set, plain ASCII, cannot carry. The backslash separates values in DICOM, so a name
    // holding one would read as two. When changing the name, mind that a hex escape swallows a
    // following letter from a to f.
    const Case cases[] = {
        {"accent under the default set", DeviceAt("Scripted", scp.Port(), ScriptedFindScp::kAeTitle, ""),
         Named("Buc^J\xC3\xA9r\xC3\xB4me"), "default character set"},
        {"backslash", DeviceAt("Scripted", scp.Port(), ScriptedFindScp::kAeTitle, "ISO_IR 100"), Named("A\\B"),
         "backslash"},
        {"device not to be queried", noQueries, Named("A*"), "QueryRetrieveSCU"},
        {"a group", group, Named("A*"), "not a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New services for each case, so that the status read below cannot stem from the case
        // before.
        CDICOMServices services(nullptr, nullptr);
        EXPECT_FALSE(services.SearchRemoteStudies(c.device, m_result, c.query));
        const Status status = StatusOf(services);
        EXPECT_EQ(status.state, CDICOMServices::kSearchFailed);
        EXPECT_NE(status.text.find(c.reasonHolds), std::string::npos) << status.text;
        EXPECT_NE(status.text.find("Scripted"), std::string::npos) << status.text;
        EXPECT_NE(m_environment.Log().find(c.reasonHolds), std::string::npos);
    }
    // Checked once after the loop, as all cases share the list and the peer: one study or one
    // query from whichever case would show here.
    EXPECT_TRUE(Listed(m_result).empty());
    EXPECT_EQ(scp.QueriesSeen(), 0);
}

// A failure status after some answers: the reason names the device and the status, nothing is
// listed, and the log has it too.
TEST_F(RemoteSearch, AFailureStatusGivesItsReasonAndListsNothing)
{
    // 0xC000 and 0xC123 give the same words, since the whole range from 0xC000 to 0xCFFF means
    // "unable to process", but each keeps its own number. A comment sent by the device follows
    // after a colon. 0xFE00 counts as a failure too, although nobody here cancelled.
    const struct {
        std::uint16_t status;
        const char* comment;
        const char* reasonHolds;
    } cases[] = {
        {0xA700, "", "0xA700 (refused: out of resources)"},
        {0xC000, "index unavailable", "0xC000 (unable to process): index unavailable"},
        {0xC123, "", "0xC123 (unable to process)"},
        {0xA900, "", "0xA900 (identifier does not match SOP class)"},
        {0xFE00, "", "0xFE00 (matching terminated due to cancel)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reasonHolds);
        // The peer sends two matching answers and then the final status of the case.
        ScriptedFindScp scp({2, c.status, c.comment, false});
        ASSERT_TRUE(scp.Start());
        CDICOMServices services(nullptr, nullptr);
        const intrusive_ptr<DicomServices::StudiesList> result(new DicomServices::StudiesList());
        EXPECT_FALSE(services.SearchRemoteStudies(DeviceAt("Scripted", scp.Port(), ScriptedFindScp::kAeTitle, ""),
                                                  result, Named("*")));
        // Two answers had arrived before the status, yet none may stay in the list: a partial
        // result would look like a complete one.
        EXPECT_TRUE(Listed(result).empty());
        const Status status = StatusOf(services);
        EXPECT_EQ(status.state, CDICOMServices::kSearchFailed);
        EXPECT_NE(status.text.find(c.reasonHolds), std::string::npos) << status.text;
        // The device is named by its quoted description, then AE title, host and port, so that two
        // devices with like descriptions can be told apart.
        EXPECT_NE(status.text.find("\"Scripted\" (SCRIPTED@127.0.0.1:" + std::to_string(scp.Port()) + ")"),
                  std::string::npos)
            << status.text;
        EXPECT_NE(m_environment.Log().find(c.reasonHolds), std::string::npos) << m_environment.Log();
        EXPECT_EQ(scp.CancelsSeen(), 0) << "a final status needs no cancel";
    }
}

TEST_F(RemoteSearch, ADeviceThatNeverAnswersIsCancelledAndDroppedAtTheDimseTimeout)
{
    // No answers and no final status: the peer takes the query and stays silent.
    ScriptedFindScp scp({0, 0, "", true});
    ASSERT_TRUE(scp.Start());
    CDICOMServices services(nullptr, nullptr);
    EXPECT_FALSE(services.SearchRemoteStudies(DeviceAt("Scripted", scp.Port(), ScriptedFindScp::kAeTitle, ""),
                                              m_result, Named("*")));
    const Status status = StatusOf(services);
    EXPECT_EQ(status.state, CDICOMServices::kSearchFailed);
    EXPECT_NE(status.text.find("no response within 2 s"), std::string::npos) << status.text;
    // The peer notes the cancel on its own side, perhaps only after the search has returned, so
    // the test waits for it instead of reading the count at once.
    EXPECT_TRUE(scp.WaitForCancels(1)) << "C-CANCEL before the association goes";
    EXPECT_FALSE(services.HasAssociation());

    // The next search opens another association and goes on.
    ScriptedFindScp answering({3, 0x0000, "", false});
    ASSERT_TRUE(answering.Start());
    EXPECT_TRUE(services.SearchRemoteStudies(
        DeviceAt("Scripted", answering.Port(), ScriptedFindScp::kAeTitle, ""), m_result, Named("*")));
    // Exactly the three answers of the second peer, in the list the failed search had been given.
    EXPECT_EQ(Listed(m_result).size(), 3u);
}

// The first argument of CancelNetwork sets or clears the cancelled state, the second also cuts the
// connection. The state outlasts the call, so a cancel given before a search stops that search
// too.
TEST_F(RemoteSearch, TheServicesCancelStopsASearchBeforeAndDuringTheQuery)
{
    ScriptedFindScp scp({0, 0, "", true});
    ASSERT_TRUE(scp.Start());
    const zodcm::StudiesSource device = DeviceAt("Scripted", scp.Port(), ScriptedFindScp::kAeTitle, "");
    CDICOMServices services(nullptr, nullptr);
    services.CancelNetwork(true, false);
    EXPECT_FALSE(services.SearchRemoteStudies(device, m_result, Named("*")));
    EXPECT_NE(StatusOf(services).text.find("cancelled"), std::string::npos) << StatusOf(services).text;
    EXPECT_EQ(scp.QueriesSeen(), 0);

    // A cancel that cuts the connection ends a query the device sits on, long before the timeout.
    services.CancelNetwork(false, false);
    // Ten minutes, so that only the cancel can end the search below; with the usual two seconds
    // the timeout might come first and the test would prove nothing.
    ASSERT_TRUE(Settings::SetNetworkDimseTimeout(600));
    // The search blocks this thread, so the cancel comes from another. It waits until the peer has
    // seen the query, which makes sure the cancel falls into the query and not before it.
    std::thread canceller([&] {
        if (scp.WaitForQueries(1))
            services.CancelNetwork(true, true);
    });
    EXPECT_FALSE(services.SearchRemoteStudies(device, m_result, Named("*")));
    canceller.join();
    // The count covers both searches: the first sent nothing, the second its one query.
    EXPECT_EQ(scp.QueriesSeen(), 1);
    const Status status = StatusOf(services);
    EXPECT_EQ(status.state, CDICOMServices::kSearchFailed);
    EXPECT_NE(status.text.find("cancelled"), std::string::npos) << status.text;
    EXPECT_FALSE(services.HasAssociation());
    EXPECT_TRUE(Listed(m_result).empty());
}

TEST_F(RemoteSearch, TheSeriesOfAStudyListedFromADeviceComeFromTheDevice)
{
    const zodcm::StudiesSource device = Orthanc();
    // GetStudySeries is given a record and no device, so the device must be registered for the key
    // in the record to lead to it.
    StudiesSourceRegistry::AddSource(device);
    CDICOMServices services(nullptr, nullptr);
    STUDY record;
    // The study UID and the source key are all that is filled in; the lookup needs nothing else of
    // the record.
    record.studyInstanceUID = kCtStudy;
    record.sourceKey = {device.key.kind, device.key.serial};
    std::vector<SERIES> series;
    ASSERT_TRUE(services.GetStudySeries(record, series)) << StatusOf(services).text;
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].seriesInstanceUID, kCtSeries);
    EXPECT_EQ(series[0].modality, "CT");
    EXPECT_EQ(series[0].imageCount, 1);
    // Asking for the series also makes the device the current source of the services.
    EXPECT_EQ(services.GetCurrentSource().key, device.key);

    // A device that cannot be reached: false, with the reason in the status.
    zodcm::StudiesSource closed = DeviceAt("Closed", FreePort(), "NOBODY", "");
    StudiesSourceRegistry::AddSource(closed);
    record.sourceKey = {closed.key.kind, closed.key.serial};
    EXPECT_FALSE(services.GetStudySeries(record, series));
    // The vector still held the CT series of the first call. A failure must empty it, or the
    // caller would take the old series for those of this study.
    EXPECT_TRUE(series.empty());
    const Status status = StatusOf(services);
    EXPECT_EQ(status.state, CDICOMServices::kSearchFailed);
    EXPECT_NE(status.text.find("Closed"), std::string::npos) << status.text;
}

// The prior studies of a study, searched on the device: the same patient's earlier studies.
TEST_F(RemoteSearch, ThePriorStudiesOfADeviceAreItsEarlierStudiesOfThePatient)
{
    const zodcm::StudiesSource device = Orthanc();
    // The device's studies of this patient are numbered from 0, so with 5 as the current one the
    // studies 0 to 4 are earlier.
    constexpr int kCurrent = 5;
    STUDY current;
    current.studyInstanceUID = ManyStudyUid(kCurrent);
    current.patientID = kManyPatientId;
    current.patientName = kManyPatient;
    current.birthDate = kManyBirthDate;
    current.patientSex = "F";
    current.studyDate = kFirstManyDate + kCurrent;
    // Times count in ten-thousandths of a second: 07:27:30 is 26850 seconds, stored as 268500000.
    current.studyTime = (7 * 3600 + 27 * 60 + 30) * 10000; // CT_small's time
    current.modality = "CT";
    current.sourceKey = {device.key.kind, device.key.serial};
    const intrusive_ptr<DicomServices::Study> study(new DicomServices::Study(current, nullptr));
    CDICOMServices services(nullptr, nullptr);
    PriorsRule rule;
    // Zero sets no limit here: all five earlier studies are expected back.
    rule.maximumCount = 0;
    ASSERT_TRUE(services.FindPriorStudies(device, study, m_result, rule, true));
    std::set<std::string> found;
    for (const STUDY& prior : Listed(m_result))
        found.insert(prior.studyInstanceUID);
    // The current study itself and those after it must be missing, which the comparison of whole
    // sets checks as well.
    std::set<std::string> earlier;
    for (int index = 0; index < kCurrent; ++index)
        earlier.insert(ManyStudyUid(index));
    EXPECT_EQ(found, earlier);
}

}
