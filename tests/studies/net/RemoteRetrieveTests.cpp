// Retrieval from a device through a services object on a real store: C-GET from Orthanc with
// each object stored as Orthanc holds it, at study, series and image level; C-MOVE from Orthanc
// to a storescp standing in for the receiver; the refusals; the services' cancel after 100 of 500
// objects; an object over the size limit; Orthanc killed mid-transfer and started again.
#include "studies/RemoteRetrieve.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "localstudies/Study.h"
#include "settings/NetworkSettings.h"
#include "studies/CDICOMServices.h"
#include "tests/localstudies/TestOptions.h"
#include "tests/studies/net/CtStudyFiles.h"
#include "tests/studies/net/NetPeers.h"
#include "tests/studies/net/SameDataSet.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace netpeers;
using utility::intrusive_ptr;
using zodcm::net::RetrieveLevel;
using zodcm::net::RetrieveOutcome;
using zodcm::net::RetrieveRequest;

// Given to the device in every test. A stored record must carry it as its source and as the first
// part of its locator.
constexpr char kDeviceIdentifier[] = "{5B0C7E0A-2B1D-4C55-9E31-0D7A6E1F2A10}";

// A services object of the application over the test's store.
class StoreServices : public CDICOMServices {
public:
    // The base class gets null for both its arguments. The retrieval reaches the test's store
    // through the override below.
    explicit StoreServices(intrusive_ptr<LocalStudies::Studies> store)
        : CDICOMServices(nullptr, nullptr), m_store(std::move(store))
    {
    }
    // Hands out the one store the fixture opened, so what a retrieval stores can be read back
    // through m_store afterwards.
    intrusive_ptr<LocalStudies::IStudies> GetLocalStudies() override { return m_store; }

private:
    intrusive_ptr<LocalStudies::Studies> m_store;
};

// A CT whose pixel data is 2 MiB, for the size limit.
bool MakeLargeCt(const fs::path& path, const std::string& studyUid)
{
    DcmFileFormat file;
    if (file.loadFile(QV_PYDICOM_TEST_FILES "/CT_small.dcm").bad())
        return false;
    DcmDataset& data = *file.getDataset();
    // 1024 x 1024 values of 2 bytes are 2,097,152 bytes. The size test counts on this: a limit of
    // 1 must refuse the object and a limit of 4 must let it through.
    std::vector<Uint16> pixels(1024 * 1024, 100);
    // The chain stops at the first step that fails. The instance UID is written to the meta header
    // as well, since the two must agree in a DICOM file, and Rows and Columns must match the
    // number of pixels put in.
    return data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str()).good() &&
           data.putAndInsertString(DCM_SeriesInstanceUID, (studyUid + ".1").c_str()).good() &&
           data.putAndInsertString(DCM_SOPInstanceUID, (studyUid + ".1.1").c_str()).good() &&
           file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, (studyUid + ".1.1").c_str()).good() &&
           data.putAndInsertUint16(DCM_Rows, 1024).good() && data.putAndInsertUint16(DCM_Columns, 1024).good() &&
           data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()))
               .good() &&
           file.saveFile(path.c_str(), EXS_LittleEndianExplicit, EET_ExplicitLength).good();
}

// Orthanc holding a small study (2 series of 4), the 500-object study and the large object,
// knowing the program's AE title at a storescp that stands in for the receiver.
class RetrievePeers {
public:
    // Builds in order of need: the files, then the storescp whose port goes into Orthanc's
    // configuration, then Orthanc, then the uploads. The first failure leaves its text in m_error
    // and ends the work, with the later peers possibly still null.
    RetrievePeers()
    {
        m_small = MakeCtStudy(m_folder / "small", 1, 2, 4);
        m_large = MakeCtStudy(m_folder / "many", 2, 1, 500);
        // Replaces the last component of the small study's UID: one ending in ".1" would give the
        // same root ending in ".3". The large object thus gets a study of its own.
        m_bigStudy = m_small.studyInstanceUID.substr(0, m_small.studyInstanceUID.rfind('.')) + ".3";
        if (!m_small.error.empty() || !m_large.error.empty() || !MakeLargeCt(m_folder / "big.dcm", m_bigStudy)) {
            m_error = "the test studies cannot be made: " + m_small.error + m_large.error;
            return;
        }
        fs::create_directories(m_folder / "storescp");
        // Runs under the program's default AE title because a C-MOVE names that title as its
        // destination.
        m_storeScp = std::make_unique<StoreScpPeer>(m_folder / "storescp", Settings::kDefaultLocalAETitle);
        if (!m_storeScp->Start()) {
            m_error = "storescp does not start: " + m_storeScp->Log();
            return;
        }
        fs::create_directories(m_folder / "orthanc");
        OrthancPeer::Options options;
        options.alwaysAllowMove = true;
        // Orthanc sends C-MOVE objects only to destinations it knows, and this entry ties the
        // program's AE title to the storescp. A title not listed here is what the
        // unknown-destination check relies on.
        options.modalities.push_back({"program", Settings::kDefaultLocalAETitle, "127.0.0.1", m_storeScp->Port()});
        m_orthanc = std::make_unique<OrthancPeer>(m_folder / "orthanc", options);
        if (!m_orthanc->Start()) {
            m_error = "Orthanc does not start: " + m_orthanc->Log();
            return;
        }
        // Uploads 8 small files, 500 of the large study and the single big object, 509 in all. One
        // that is not taken ends the set-up, as the tests compare exact counts.
        std::vector<fs::path> files = m_small.AllFiles();
        const std::vector<fs::path> many = m_large.AllFiles();
        files.insert(files.end(), many.begin(), many.end());
        files.push_back(m_folder / "big.dcm");
        for (const fs::path& file : files)
            if (!m_orthanc->Upload(file)) {
                m_error = "Orthanc does not take " + file.string() + ": " + m_orthanc->Log();
                return;
            }
    }

    const std::string& Error() const { return m_error; }
    // Dereferences without a check, as StoreScp() does, so both may be called only when Error() is
    // empty. The fixture's SetUp makes sure of that.
    OrthancPeer& Orthanc() { return *m_orthanc; }
    StoreScpPeer& StoreScp() { return *m_storeScp; }
    const CtStudyFiles& Small() const { return m_small; }
    const CtStudyFiles& Many() const { return m_large; }
    const std::string& BigStudy() const { return m_bigStudy; }

private:
    // Declared first so that it is destroyed last: the peers, which work in folders below it, go
    // before their files do.
    TemporaryFolder m_folder{"qv-retrieve"};
    CtStudyFiles m_small;
    CtStudyFiles m_large;
    std::string m_bigStudy;
    std::unique_ptr<StoreScpPeer> m_storeScp;
    std::unique_ptr<OrthancPeer> m_orthanc;
    std::string m_error;
};

// The peers are shared by the whole suite, while each test gets its own folder, log and empty
// store. Tests may therefore count stored objects without regard to what ran before them.
class RemoteRetrieveTest : public ::testing::Test {
public:
    // Done once for the suite, since it starts two servers and uploads over 500 files.
    static void SetUpTestSuite() { s_peers = new RetrievePeers(); }
    static void TearDownTestSuite()
    {
        delete s_peers;
        s_peers = nullptr;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_peers->Error().empty()) << s_peers->Error();
        // Truncated for each test, so a text found in the log, or missing from it, can only come
        // from the test that is running.
        ASSERT_TRUE(
            eventlog::TheLogger().Open(m_log, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
        ASSERT_TRUE(netpeers::UseTestNetworkTimeouts());
        // The settings outlive a single test, and some tests change this title and the size limit,
        // so both start from known values here and are put back in TearDown.
        ASSERT_TRUE(Settings::SetLocalAETitle(Settings::kDefaultLocalAETitle));
        ASSERT_TRUE(Settings::SetMaxReceivedObjectSize(2048));
        // Set before the store is made, so that code which looks up the user's data folder through
        // this variable lands in the test's own folder.
        setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
        fs::create_directories(m_folder / "data");
        m_store = intrusive_ptr<LocalStudies::Studies>(
            new LocalStudies::Studies(intrusive_ptr<TestOptions>(new TestOptions(m_folder / "store")), nullptr));
        // Filled by Open() and printed only when opening fails.
        int status = 0;
        ASSERT_TRUE(m_store->Open(&status)) << status;
    }
    void TearDown() override
    {
        m_store->Close();
        // The log is closed before its file is removed.
        eventlog::TheLogger().Close();
        fs::remove(m_log);
        // Undoes values such as a limit of 1 or the title "NOBODY", which would otherwise carry
        // over to whatever runs next in the process.
        Settings::SetMaxReceivedObjectSize(2048);
        Settings::SetLocalAETitle(Settings::kDefaultLocalAETitle);
    }

    // Returns a new device each time, so a test can alter its copy. The description "Orthanc" is
    // what the tests look for in failure reasons, and the method decides between C-GET and C-MOVE.
    zodcm::StudiesSource Orthanc(
        zodcm::StudiesSourceConfig::RetrieveMethod method = zodcm::StudiesSourceConfig::RetrieveMethod::Get) const
    {
        zodcm::StudiesSource device;
        device.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
        device.identifier = kDeviceIdentifier;
        device.description = "Orthanc";
        device.hostname = "127.0.0.1";
        device.port = s_peers->Orthanc().DicomPort();
        device.aeTitle = s_peers->Orthanc().AeTitle();
        device.productPacs = false;
        device.retrieveMethod = method;
        return device;
    }

    std::string Log() const { return ReadText(m_log); }

    std::vector<LocalStudies::Studies::ListedObject> Stored(const std::string& study)
    {
        // An empty list stands both for a study without objects and for one that cannot be listed,
        // so a check that a study is empty accepts either.
        std::vector<LocalStudies::Studies::ListedObject> objects;
        if (!m_store->ListStudyObjects(objects, study, nullptr))
            objects.clear();
        return objects;
    }

    // Lists what lies in the store's staging folder. After a retrieval has ended, however it
    // ended, the tests expect nothing there.
    std::vector<fs::path> StagingFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(m_store->GetStagingFolder()))
            files.push_back(entry.path());
        return files;
    }

    // Each stored instance of the study: its data set as Orthanc holds it, its record's source
    // and locator; every one parses whole.
    void ExpectStoredAsOrthancHolds(const std::string& study)
    {
        // A fatal failure in here leaves only this function and not the test that called it. The
        // data sets are fetched from Orthanc, so it has to be running.
        intrusive_ptr<LocalStudies::Study> stored;
        ASSERT_TRUE(m_store->FindStudy(study, stored));
        ASSERT_TRUE(stored);
        for (const LocalStudies::StudyFolder::ObjectEntry& entry : stored->GetObjectRecords()) {
            SCOPED_TRACE(entry.sopInstanceUID);
            const intrusive_ptr<LocalStudies::DicomObject> object = stored->GetObject(entry.sopInstanceUID);
            ASSERT_TRUE(object);
            fs::path path;
            ASSERT_TRUE(object->GetFilePath(path));
            const std::string ours = DataSetBytes(ReadText(path));
            // Checked first because two empty texts would compare as equal and pass.
            ASSERT_FALSE(ours.empty());
            const std::string theirs = DataSetBytes(s_peers->Orthanc().InstanceFile(entry.sopInstanceUID));
            // Compared inside EXPECT_TRUE so that a difference prints the two sizes and not the
            // binary contents.
            EXPECT_TRUE(ours == theirs) << "the stored data set differs from Orthanc's: " << ours.size() << " and "
                                        << theirs.size() << " bytes";
            // Loading the stored file with DCMTK shows that it is a complete DICOM file in its own
            // right, which equal data set bytes alone would not show.
            DcmFileFormat whole;
            EXPECT_TRUE(whole.loadFile(path.c_str()).good());
            EXPECT_EQ(entry.studySourceGUID, kDeviceIdentifier);
            // The locator has four parts joined by slashes: device identifier, study, series and
            // instance UID.
            EXPECT_EQ(entry.accessUri, std::string(kDeviceIdentifier) + "/" + study + "/" + entry.seriesInstanceUID +
                                           "/" + entry.sopInstanceUID);
        }
    }

    static RetrievePeers* s_peers;
    // Has to stand before m_log, whose initializer uses it, and before m_store, so that the store
    // is gone when the folder is deleted.
    TemporaryFolder m_folder{"qv-retrieve-store"};
    fs::path m_log = m_folder / "program.log";
    intrusive_ptr<LocalStudies::Studies> m_store;
};

RetrievePeers* RemoteRetrieveTest::s_peers = nullptr;

// Runs the same checks at three levels. With 2 series of 4 the expected counts are 8 for the
// study, 4 for the series and 2 for the list of UIDs.
TEST_F(RemoteRetrieveTest, CGetStoresWhatEachLevelAsksForAsOrthancHoldsIt)
{
    const CtStudyFiles& small = s_peers->Small();
    const auto& first = small.series[0];
    struct Case {
        const char* name;
        RetrieveRequest request;
        std::set<std::string> expected;
    };
    std::set<std::string> all;
    for (const auto& series : small.series)
        all.insert(series.sopInstanceUIDs.begin(), series.sopInstanceUIDs.end());
    // A request holds the level, the study, the series, a list of instances and a list of SOP
    // classes. The study case leaves the SOP classes empty, while the others name CT.
    const Case cases[] = {
        {"study", {RetrieveLevel::Study, small.studyInstanceUID, {}, {}, {}}, all},
        {"series",
         {RetrieveLevel::Series, small.studyInstanceUID, first.seriesInstanceUID, {}, {kCtImageStorage}},
         {first.sopInstanceUIDs.begin(), first.sopInstanceUIDs.end()}},
        {"a UID list",
         {RetrieveLevel::Image,
          small.studyInstanceUID,
          first.seriesInstanceUID,
          {first.sopInstanceUIDs[1], first.sopInstanceUIDs[3]},
          {kCtImageStorage}},
         {first.sopInstanceUIDs[1], first.sopInstanceUIDs[3]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has to start without the study, or objects from the case before would count as
        // stored. In the first round there may be nothing to delete, so a failed deletion is
        // accepted when the study is empty.
        ASSERT_TRUE(m_store->DeleteStudy(small.studyInstanceUID) || Stored(small.studyInstanceUID).empty());
        StoreServices services(m_store);
        std::size_t lastStored = 0;
        // The callback keeps the latest count, which must equal the number of expected objects
        // once the run is over. Opened::End goes with the check below that no association is left
        // open.
        const RetrieveOutcome outcome =
            RemoteRetrieve::Run(services, Orthanc(), c.request, RemoteRetrieve::Opened::End,
                                [&](const zodcm::net::RetrieveProgress& progress) { lastStored = progress.stored; });
        EXPECT_EQ(outcome.end, RetrieveOutcome::End::Complete) << outcome.reason;
        EXPECT_EQ(outcome.status, 0);
        // Three views must agree: the instances the outcome lists, the last progress count and
        // what the store itself holds.
        EXPECT_EQ(std::set<std::string>(outcome.storedInstances.begin(), outcome.storedInstances.end()), c.expected);
        EXPECT_EQ(lastStored, c.expected.size()) << "the counts move as objects arrive";
        std::set<std::string> stored;
        for (const auto& object : Stored(small.studyInstanceUID))
            stored.insert(object.sopInstanceUID);
        EXPECT_EQ(stored, c.expected);
        ExpectStoredAsOrthancHolds(small.studyInstanceUID);
        EXPECT_FALSE(services.HasAssociation()) << "the retrieval's association is released";
        EXPECT_TRUE(StagingFiles().empty());
    }
    EXPECT_NE(Log().find("C-GET of study " + small.studyInstanceUID), std::string::npos) << Log();
}

// C-MOVE names the program's AE title: the objects go to the destination Orthanc knows under
// it (a storescp standing in for the receiver), the counts come with the responses, nothing is
// stored on this side. An AE title Orthanc does not know is refused with 0xA801, named.
TEST_F(RemoteRetrieveTest, CMoveSendsTheObjectsToTheProgramsAeTitle)
{
    const CtStudyFiles& small = s_peers->Small();
    // The second series, so 4 objects are expected and a move of the whole study would show up in
    // the count.
    const auto& series = small.series[1];
    const RetrieveRequest request{RetrieveLevel::Series, small.studyInstanceUID, series.seriesInstanceUID, {}, {}};
    StoreServices services(m_store);
    const RetrieveOutcome outcome =
        RemoteRetrieve::Run(services, Orthanc(zodcm::StudiesSourceConfig::RetrieveMethod::Move), request);
    EXPECT_EQ(outcome.end, RetrieveOutcome::End::Complete) << outcome.reason;
    // The count comes from the C-MOVE responses. This side receives no objects itself, so
    // storedInstances stays empty although the retrieval is complete.
    EXPECT_EQ(outcome.progress.completed, static_cast<std::int32_t>(series.sopInstanceUIDs.size()));
    EXPECT_EQ(outcome.progress.failed, 0);
    EXPECT_TRUE(outcome.storedInstances.empty());
    // Waits for each UID because storescp is a separate process, whose log may trail the end of
    // the C-MOVE.
    for (const std::string& uid : series.sopInstanceUIDs)
        EXPECT_TRUE(s_peers->StoreScp().WaitForLog(uid)) << uid;
    EXPECT_FALSE(services.HasAssociation());

    // Orthanc answers a destination it does not know with 0xC000: the reason names it.
    ASSERT_TRUE(Settings::SetLocalAETitle("NOBODY"));
    const RetrieveOutcome unknown =
        RemoteRetrieve::Run(services, Orthanc(zodcm::StudiesSourceConfig::RetrieveMethod::Move), request);
    EXPECT_EQ(unknown.end, RetrieveOutcome::End::Failed);
    EXPECT_NE(unknown.reason.find("Orthanc"), std::string::npos) << unknown.reason;
    EXPECT_NE(unknown.reason.find("0xC000"), std::string::npos) << unknown.reason;
}

// dcmqrscp moves to the destinations its configuration names: the program's AE title at the
// storescp; another AE title gets 0xA801, whose reason names "LocalAETitle".
TEST_F(RemoteRetrieveTest, CMoveFromDcmqrscpAndItsUnknownDestination)
{
    // Repeats the move against a second kind of server, which refuses an unknown destination with
    // the status the standard gives for it.
    const CtStudyFiles& small = s_peers->Small();
    TemporaryFolder folder("qv-retrieve-qr");
    DcmQrScpPeer dcmqrscp(folder.Path(), "DCMQRSCP",
                          {{"program", Settings::kDefaultLocalAETitle, "127.0.0.1", s_peers->StoreScp().Port()}});
    // Only the first series is added, so the study-level move below completes with 4 objects
    // although the study has 8 in Orthanc.
    ASSERT_TRUE(dcmqrscp.Add(small.series[0].files));
    ASSERT_TRUE(dcmqrscp.Start()) << dcmqrscp.Log();
    // Starts from the Orthanc device and changes what differs. The new description "Archive" must
    // then appear in the reason, which shows that the name comes from the device.
    zodcm::StudiesSource device = Orthanc(zodcm::StudiesSourceConfig::RetrieveMethod::Move);
    device.description = "Archive";
    device.port = dcmqrscp.Port();
    device.aeTitle = dcmqrscp.AeTitle();
    const RetrieveRequest request{RetrieveLevel::Study, small.studyInstanceUID, {}, {}, {}};
    StoreServices services(m_store);
    const RetrieveOutcome moved = RemoteRetrieve::Run(services, device, request);
    EXPECT_EQ(moved.end, RetrieveOutcome::End::Complete) << moved.reason << dcmqrscp.Log();
    EXPECT_EQ(moved.progress.completed, static_cast<std::int32_t>(small.series[0].files.size()));

    ASSERT_TRUE(Settings::SetLocalAETitle("NOBODY"));
    const RetrieveOutcome refused = RemoteRetrieve::Run(services, device, request);
    EXPECT_EQ(refused.end, RetrieveOutcome::End::Failed);
    // 0xA801 is DICOM's status for an unknown move destination.
    EXPECT_EQ(refused.status, 0xA801);
    // The user's message and the log must each carry all four parts: the device, the status, the
    // title that was refused, in quotes, and the setting to change.
    for (const char* part : {"Archive", "0xA801", "\"NOBODY\"", "LocalAETitle"}) {
        EXPECT_NE(refused.reason.find(part), std::string::npos) << refused.reason;
        EXPECT_NE(Log().find(part), std::string::npos) << part;
    }
}

// Each case has one thing wrong with its device or its request, and the expected text is specific
// to it, so a refusal for some other reason does not pass.
TEST_F(RemoteRetrieveTest, RequestsThatCannotBeSentAreRefusedUnsent)
{
    const CtStudyFiles& small = s_peers->Small();
    zodcm::StudiesSource noRetrieve = Orthanc();
    noRetrieve.queryRetrieveSCU = false;
    zodcm::StudiesSource group = Orthanc();
    group.isGroup = true;
    // The study "../../x" would climb out of a folder if it were used as a path. In the last case
    // a backslash separates values in DICOM, so "1.2\*" would read as two values, the second a
    // wildcard.
    const struct {
        const char* name;
        zodcm::StudiesSource device;
        RetrieveRequest request;
        const char* reasonHolds;
    } cases[] = {
        {"not to be retrieved from",
         noRetrieve,
         {RetrieveLevel::Study, small.studyInstanceUID, {}, {}, {}},
         "QueryRetrieveSCU"},
        {"a group", group, {RetrieveLevel::Study, small.studyInstanceUID, {}, {}, {}}, "not a device"},
        {"a path for a study", Orthanc(), {RetrieveLevel::Study, "../../x", {}, {}, {}}, "no valid study"},
        {"series level without a series",
         Orthanc(),
         {RetrieveLevel::Series, small.studyInstanceUID, {}, {}, {}},
         "no valid series"},
        {"a UID list widened by a backslash",
         Orthanc(),
         {RetrieveLevel::Image, small.studyInstanceUID, small.series[0].seriesInstanceUID, {"1.2\\*"}, {}},
         "malformed instance"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreServices services(m_store);
        const RetrieveOutcome outcome = RemoteRetrieve::Run(services, c.device, c.request);
        EXPECT_EQ(outcome.end, RetrieveOutcome::End::Failed);
        EXPECT_NE(outcome.reason.find(c.reasonHolds), std::string::npos) << outcome.reason;
        EXPECT_NE(outcome.reason.find("Orthanc"), std::string::npos) << outcome.reason;
        EXPECT_FALSE(services.HasAssociation());
    }
    // Holds for all the cases at once, since the log was emptied in SetUp. The devices use C-GET,
    // so a request that went out would have left this text.
    EXPECT_EQ(Log().find("C-GET of"), std::string::npos) << "nothing was sent";
    EXPECT_TRUE(Stored(small.studyInstanceUID).empty());
}

// The services' cancel after 100 of 500: C-CANCEL, the device ends the retrieval, the
// association is released; what was stored parses whole and the staging folder is empty.
TEST_F(RemoteRetrieveTest, TheServicesCancelStopsTheRetrievalWithWholeObjectsStored)
{
    const CtStudyFiles& many = s_peers->Many();
    StoreServices services(m_store);
    // The cancel is called from inside the progress callback, while objects are still arriving,
    // which places it at a known point of the transfer.
    const RetrieveOutcome outcome = RemoteRetrieve::Run(
        services, Orthanc(), {RetrieveLevel::Study, many.studyInstanceUID, {}, {}, {kCtImageStorage}},
        RemoteRetrieve::Opened::End, [&](const zodcm::net::RetrieveProgress& progress) {
            if (progress.stored == 100)
                services.CancelNetwork(true, false);
        });
    EXPECT_EQ(outcome.end, RetrieveOutcome::End::Cancelled) << outcome.reason;
    // Not exactly 100, as objects already on their way may still be stored after the cancel. Fewer
    // than 500 shows that the transfer really was cut short.
    EXPECT_GE(outcome.storedInstances.size(), 100u);
    EXPECT_LT(outcome.storedInstances.size(), 500u);
    EXPECT_NE(Log().find("C-CANCEL sent"), std::string::npos) << Log();
    EXPECT_FALSE(services.HasAssociation());
    // What the outcome reports as stored and what the store holds must be the same number, so
    // nothing is lost from or missing in the report.
    EXPECT_EQ(Stored(many.studyInstanceUID).size(), outcome.storedInstances.size());
    ExpectStoredAsOrthancHolds(many.studyInstanceUID);
    EXPECT_TRUE(StagingFiles().empty());

    // A pending cancel sends nothing; cleared, the next retrieval runs.
    const RetrieveOutcome pending =
        RemoteRetrieve::Run(services, Orthanc(), {RetrieveLevel::Study, s_peers->Small().studyInstanceUID, {}, {}, {}});
    EXPECT_EQ(pending.end, RetrieveOutcome::End::Cancelled);
    // Clears the cancel. The retrieval after it shows that the object can be used again.
    services.CancelNetwork(false, false);
    const RetrieveOutcome next =
        RemoteRetrieve::Run(services, Orthanc(), {RetrieveLevel::Study, s_peers->Small().studyInstanceUID, {}, {}, {}});
    EXPECT_EQ(next.end, RetrieveOutcome::End::Complete) << next.reason;
}

// An object over "MaxReceivedObjectSize" aborts its association; nothing of it is stored.
TEST_F(RemoteRetrieveTest, AnObjectOverTheSizeLimitAbortsTheAssociation)
{
    // The object's pixel data alone is 2 MiB, so it passes this limit. The reason must name the
    // setting, so that a user can find what to raise.
    ASSERT_TRUE(Settings::SetMaxReceivedObjectSize(1));
    StoreServices services(m_store);
    const RetrieveOutcome outcome = RemoteRetrieve::Run(
        services, Orthanc(), {RetrieveLevel::Study, s_peers->BigStudy(), {}, {}, {kCtImageStorage}});
    EXPECT_EQ(outcome.end, RetrieveOutcome::End::Failed);
    // The rest of an object refused partway would still be coming in, so the association cannot be
    // used further and is dropped.
    EXPECT_TRUE(outcome.dropAssociation);
    EXPECT_NE(outcome.reason.find("MaxReceivedObjectSize"), std::string::npos) << outcome.reason;
    EXPECT_NE(outcome.reason.find("Orthanc"), std::string::npos) << outcome.reason;
    EXPECT_TRUE(Stored(s_peers->BigStudy()).empty());
    EXPECT_TRUE(StagingFiles().empty());
    EXPECT_FALSE(services.HasAssociation());

    // The same request succeeds with a limit of 4, which shows that the limit alone stopped it and
    // that the failed attempt left the store and the services usable.
    ASSERT_TRUE(Settings::SetMaxReceivedObjectSize(4));
    const RetrieveOutcome allowed = RemoteRetrieve::Run(
        services, Orthanc(), {RetrieveLevel::Study, s_peers->BigStudy(), {}, {}, {kCtImageStorage}});
    EXPECT_EQ(allowed.end, RetrieveOutcome::End::Complete) << allowed.reason;
    EXPECT_EQ(Stored(s_peers->BigStudy()).size(), 1u);
}

// Last: Orthanc is killed in the middle of the 500-object study, then started again.
TEST_F(RemoteRetrieveTest, OrthancKilledMidTransferLeavesOnlyWholeObjectsAndTheNextRetrievalSucceeds)
{
    const CtStudyFiles& many = s_peers->Many();
    StoreServices services(m_store);
    // Killing the process from the callback at the 50th object breaks the connection during the
    // transfer, without a release or a final response.
    const RetrieveOutcome outcome = RemoteRetrieve::Run(
        services, Orthanc(), {RetrieveLevel::Study, many.studyInstanceUID, {}, {}, {kCtImageStorage}},
        RemoteRetrieve::Opened::End, [&](const zodcm::net::RetrieveProgress& progress) {
            if (progress.stored == 50)
                s_peers->Orthanc().Process().Kill();
        });
    EXPECT_EQ(outcome.end, RetrieveOutcome::End::Failed) << outcome.reason;
    EXPECT_TRUE(outcome.dropAssociation);
    EXPECT_NE(outcome.reason.find("Orthanc"), std::string::npos) << outcome.reason;
    // Objects received before the break stay stored, so the count may pass 50 but cannot reach
    // 500.
    EXPECT_GE(outcome.storedInstances.size(), 50u);
    EXPECT_LT(outcome.storedInstances.size(), 500u);
    EXPECT_EQ(Stored(many.studyInstanceUID).size(), outcome.storedInstances.size());
    EXPECT_TRUE(StagingFiles().empty());
    EXPECT_FALSE(services.HasAssociation());

    // The restart has to come before the next check, which reads each instance back from Orthanc
    // to compare it.
    ASSERT_TRUE(s_peers->Orthanc().Start()) << s_peers->Orthanc().Log();
    ExpectStoredAsOrthancHolds(many.studyInstanceUID);
    // The large study has a single series, so asking for that series brings all 500 objects,
    // including those stored before the break. The store must end with 500, with none missing and
    // none doubled.
    const RetrieveOutcome next = RemoteRetrieve::Run(
        services, Orthanc(), {RetrieveLevel::Series, many.studyInstanceUID, many.series[0].seriesInstanceUID, {}, {}});
    EXPECT_EQ(next.end, RetrieveOutcome::End::Complete) << next.reason;
    EXPECT_EQ(Stored(many.studyInstanceUID).size(), 500u);
}

}
