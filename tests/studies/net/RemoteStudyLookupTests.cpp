// Finding a study the local store lacks on the remote devices, against Orthanc holding pydicom's
// CT sample: which devices are asked, in which order, and what the first one holding the study
// gives back; devices handed in and devices read from the settings.
#include "studies/RemoteStudyLookup.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "studies/CDICOMServices.h"
#include "tests/platform/registry/RegistryTestSupport.h"
#include "tests/studies/net/NetPeers.h"
#include "tests/studies/net/RegisteredDevices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace netpeers;

// The devices of these tests are written into settings of their own.
const bool kLookupHome = qvtest::PrepareRegistryEnvironment(nullptr);

// The first study is the one in the uploaded sample. The last constant is a well-formed UID that
// is not uploaded, so a search for it really goes out and comes back empty.
constexpr char kCtStudy[] = "1.3.6.1.4.1.5962.1.2.1.20040119072730.12322";
constexpr char kCtPatient[] = "CompressedSamples^CT1";
constexpr char kNobodysStudy[] = "1.2.826.0.1.3680043.10.1172.212.9";

// Passing false for the last argument gives a device that is known but may not be queried.
zodcm::StudiesSource DeviceAt(const std::string& description, int port, const std::string& aeTitle,
                              bool queryRetrieveScu = true)
{
    zodcm::StudiesSource device;
    device.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
    device.description = description;
    device.hostname = "127.0.0.1";
    device.port = port;
    device.aeTitle = aeTitle;
    device.productPacs = false;
    device.characterSet = "ISO_IR 100";
    device.queryRetrieveSCU = queryRetrieveScu;
    return device;
}

// One Orthanc serves all tests of the suite. The static setup only notes an error in s_error, and
// SetUp turns it into a failure of each test, so no test runs against a server that is missing or
// empty.
class RemoteStudyLookupTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        s_folder = new TemporaryFolder("qv-lookup");
        // Orthanc answers only the modalities it knows: the program's AE among them.
        OrthancPeer::Options options;
        // The entry has to carry the AE title the program calls itself by. Its port plays no part
        // in these tests, because C-FIND answers return on the association the program opened.
        options.modalities.push_back({"program", "QUENRYVADA", "127.0.0.1", 104});
        s_orthanc = new OrthancPeer(s_folder->Path(), options);
        if (!s_orthanc->Start()) {
            s_error = "Orthanc did not start: " + s_orthanc->Log();
            // Without a running server the upload would fail as well and overwrite the real cause
            // in s_error.
            return;
        }
        if (!s_orthanc->Upload(fs::path(QV_PYDICOM_TEST_FILES) / "CT_small.dcm"))
            s_error = "Orthanc did not take CT_small.dcm";
    }
    static void TearDownTestSuite()
    {
        // The server goes before the folder it was started in, so that it no longer uses the files
        // when they are removed.
        delete s_orthanc;
        s_orthanc = nullptr;
        delete s_folder;
        s_folder = nullptr;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(kLookupHome);
        ASSERT_TRUE(s_error.empty()) << s_error;
        ASSERT_TRUE(eventlog::TheLogger().Open(m_log.Path() / "lookup.log", eventlog::logger::Mode::Truncate,
                                               eventlog::logger::Stamp::Seconds));
        // Short network timeouts keep the cases with an unreachable device from holding up the
        // run.
        ASSERT_TRUE(UseTestNetworkTimeouts());
    }
    void TearDown() override
    {
        eventlog::TheLogger().Close();
        // An empty list clears the registered devices, so that the next test does not find those
        // of this one.
        RegisterDevices({});
    }
    // Closes the logger before reading, so the text is complete but later lines are no longer
    // recorded. Call it once, after the last lookup of a test.
    std::string Log()
    {
        eventlog::TheLogger().Close();
        return ReadText(m_log.Path() / "lookup.log");
    }

    static zodcm::StudiesSource Orthanc(bool queryRetrieveScu = true)
    {
        return DeviceAt("Orthanc", s_orthanc->DicomPort(), s_orthanc->AeTitle(), queryRetrieveScu);
    }

    static TemporaryFolder* s_folder;
    static OrthancPeer* s_orthanc;
    static std::string s_error;
    TemporaryFolder m_log{"qv-lookup-log"};
};

TemporaryFolder* RemoteStudyLookupTest::s_folder = nullptr;
OrthancPeer* RemoteStudyLookupTest::s_orthanc = nullptr;
std::string RemoteStudyLookupTest::s_error;

TEST_F(RemoteStudyLookupTest, TheFirstDeviceHoldingTheStudyGivesItsRecord)
{
    const zodcm::StudiesSource orthanc = Orthanc();
    const zodcm::StudiesSource closed = DeviceAt("Closed", FreePort(), "CLOSED");
    // The same running server, only marked as not to be queried: if it were asked, it would answer
    // and the case would show a hit.
    const zodcm::StudiesSource unqueried = Orthanc(false);
    // "asked" counts the devices the walk tried, "failures" those of them that gave no usable
    // answer. With closed before orthanc that makes 2 and 1; the other way round the walk ends
    // after 1 device with 0 failures. For the study nobody holds, Orthanc's empty answer is no
    // failure, so again 2 and 1.
    const struct Case {
        const char* name;
        std::vector<zodcm::StudiesSource> devices;
        std::string uid;
        bool found;
        std::size_t asked;
        std::size_t failures;
    } cases[] = {
        {"the device holding the study answers", {orthanc}, kCtStudy, true, 1, 0},
        {"a device that does not answer is passed over", {closed, orthanc}, kCtStudy, true, 2, 1},
        {"the walk stops at the first device holding it", {orthanc, closed}, kCtStudy, true, 1, 0},
        {"a device that may not be queried is not asked", {unqueried}, kCtStudy, false, 0, 0},
        {"a study nobody holds opens nothing", {closed, orthanc}, kNobodysStudy, false, 2, 1},
        {"a wildcard is no study UID and goes nowhere", {orthanc}, "1.3.6.1.4.1.5962.*", false, 0, 0},
        {"a list of UIDs goes nowhere", {orthanc}, std::string(kNobodysStudy) + "\\" + kCtStudy, false, 0, 0},
        {"without devices nothing is asked", {}, kCtStudy, false, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // New services per case, so that neither a status nor an association carries over.
        CDICOMServices services(nullptr, nullptr);
        const RemoteStudyLookup::Result result = RemoteStudyLookup::Find(services, test.devices, test.uid);
        EXPECT_EQ(result.found, test.found);
        EXPECT_EQ(result.asked.size(), test.asked);
        EXPECT_EQ(result.failures.size(), test.failures);
        EXPECT_FALSE(services.HasAssociation());
        // The record and the device below mean something only after a hit.
        if (!test.found)
            continue;
        EXPECT_EQ(result.study.studyInstanceUID, kCtStudy);
        EXPECT_EQ(result.study.patientName, kCtPatient);
        EXPECT_EQ(result.study.sourceKey, (STUDY::Key{orthanc.key.kind, orthanc.key.serial}));
        // The walk ends at the device that holds the study, so that device is the last one asked.
        EXPECT_EQ(result.device, result.asked.back());
    }
}

// Three lookups share one log: one without a match, one with, and one with a text that is no UID.
// Each must leave exactly one line of its own kind.
TEST_F(RemoteStudyLookupTest, TheLogNamesTheStudyNoDeviceHolds)
{
    CDICOMServices services(nullptr, nullptr);
    EXPECT_FALSE(RemoteStudyLookup::Find(services, {Orthanc()}, kNobodysStudy).found);
    EXPECT_TRUE(RemoteStudyLookup::Find(services, {Orthanc()}, kCtStudy).found);
    // Only the length of a text that is no UID reaches the log.
    EXPECT_FALSE(RemoteStudyLookup::Find(services, {Orthanc()}, "../secret").found);
    // Read only now, since Log() closes the logger.
    const std::string log = Log();
    EXPECT_EQ(CountLines(log, std::string("no device holds study ") + kNobodysStudy), 1u) << log;
    // The line about the missing study also contains "holds study", but with the other UID, so it
    // is not counted here.
    EXPECT_EQ(CountLines(log, std::string("holds study ") + kCtStudy), 1u) << log;
    // "../secret" has 9 characters. The length helps to find the cause, while the text itself,
    // which may come from outside, stays out of the log.
    EXPECT_EQ(CountLines(log, "(9 characters) is no study instance UID"), 1u) << log;
    EXPECT_EQ(log.find("../secret"), std::string::npos) << log;
}

// The cancel is looked at before the first device, so "asked" stays empty although a device that
// holds the study was handed in.
TEST_F(RemoteStudyLookupTest, ACancelledSearchAsksNoFurtherDevice)
{
    CDICOMServices services(nullptr, nullptr);
    services.CancelNetwork(true, false);
    const RemoteStudyLookup::Result result = RemoteStudyLookup::Find(services, {Orthanc()}, kCtStudy);
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.asked.empty());
    EXPECT_EQ(CountLines(Log(), "was cancelled"), 1u);
}

// The settings decide: their order, and neither groups nor devices without "QueryRetrieveSCU".
TEST_F(RemoteStudyLookupTest, TheSettingsDevicesAreAskedInTheirOrder)
{
    // Kept in a variable because the row below needs a port on which nothing listens.
    const int closedPort = FreePort();
    // The first row is a group and the second has querying switched off, though it points to the
    // running server. The closed device stands before Orthanc, so that the order of the settings
    // can be seen in the devices asked.
    ASSERT_TRUE(RegisterDevices({
        {L"{5A000000-0000-4000-8000-000000000001}", L"Group", 0, L"", true, true},
        {L"{5A000000-0000-4000-8000-000000000002}", L"Unqueried", s_orthanc->DicomPort(), L"ORTHANC", false},
        {L"{5A000000-0000-4000-8000-000000000003}", L"Closed", closedPort, L"CLOSED"},
        {L"{5A000000-0000-4000-8000-000000000004}", L"Orthanc", s_orthanc->DicomPort(), L"ORTHANC"},
    }));
    const std::vector<zodcm::StudiesSource> devices = RemoteStudyLookup::QueriedDevices();
    std::vector<std::string> names;
    names.reserve(devices.size());
    for (const zodcm::StudiesSource& device : devices)
        names.push_back(device.description);
    // A vector and not a set, because here the order counts.
    EXPECT_EQ(names, (std::vector<std::string>{"Closed", "Orthanc"}));

    CDICOMServices services(nullptr, nullptr);
    // This form of Find takes no devices and reads them from the settings itself.
    const RemoteStudyLookup::Result result = RemoteStudyLookup::Find(services, kCtStudy);
    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.study.patientName, kCtPatient);
    // The closed device is tried first and fails, then Orthanc answers. The size is asserted
    // because the next lines index into the list.
    ASSERT_EQ(result.asked.size(), 2u);
    EXPECT_NE(result.asked[0].find("Closed"), std::string::npos) << result.asked[0];
    EXPECT_NE(result.asked[1].find("Orthanc"), std::string::npos) << result.asked[1];
    // Keyed as the registry files the device, so that its study lists and jobs find it.
    ASSERT_EQ(devices.size(), 2u);
    // The devices were read by a separate call before the lookup, so the keys agree only if each
    // reading of the settings gives a device the same key.
    EXPECT_EQ(result.study.sourceKey, (STUDY::Key{devices[1].key.kind, devices[1].key.serial}));
}

}
