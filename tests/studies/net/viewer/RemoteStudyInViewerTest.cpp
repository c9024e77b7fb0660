// A study that only a remote device holds, opened by the viewer the tree builds from its command
// line: a fresh home whose settings name an Orthanc on the loopback that loads images on demand,
// an empty local store, and `--openstudy` with the study's UID. The study opens with Orthanc's
// patient name; with "PrefetchImages" on, the on-demand loader fetches every object and, after the
// program's end, the store holds each of them with the data set Orthanc holds; with it off, the
// listing alone leaves nothing in the store. The log names the listing's association and the
// loader workers' C-GET associations, each released.
#include "platform/access/AutomationJson.h"
#include "settings/NetworkSettings.h"
#include "settings/Profile.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerSettingsWriter.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/studies/net/CtStudyFiles.h"
#include "tests/studies/net/NetPeers.h"
#include "tests/studies/net/SameDataSet.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <json/json.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kDevices[] = L"DICOM\\RemoteDevices";
constexpr wchar_t kDeviceIdentifier[] = L"{3E6B1C0D-52A4-4F9E-8B7A-1D2C3B4A5F60}";

// The SOP Instance UID of a DICOM file; empty when it is none. The store's own files (its
// catalogue, its descriptions) are told apart by the file's preamble before DCMTK reads one.
std::string InstanceUidOf(const fs::path& file)
{
    const std::string bytes = netpeers::ReadText(file);
    if (bytes.size() < 132 || bytes.compare(128, 4, "DICM") != 0)
        return {};
    DcmFileFormat dicom;
    OFString uid;
    if (dicom.loadFile(file.c_str()).good())
        dicom.getDataset()->findAndGetOFString(DCM_SOPInstanceUID, uid);
    return uid.c_str();
}

// The files below `folder` that are DICOM objects, by their SOP Instance UID; a UID filed twice
// is listed with every file.
std::multimap<std::string, fs::path> ObjectFilesBelow(const fs::path& folder)
{
    std::multimap<std::string, fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file())
            continue;
        if (const std::string uid = InstanceUidOf(entry.path()); !uid.empty())
            files.emplace(uid, entry.path());
    }
    return files;
}

// Where the program's store keeps its object files: the program's store is a temporary one, whose
// new objects live below the user's private temporary folder in a folder named by the identity
// (device and inode) of the store's folder.
fs::path TemporaryObjectRoot(const fs::path& store)
{
    struct stat identity {};
    if (::stat(store.c_str(), &identity) != 0)
        return {};
    const char* tmp = std::getenv("TMPDIR");
    const fs::path base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    return base / ("quenry-" + std::to_string(::getuid())) /
           ("localstudies-" + std::to_string(identity.st_dev) + "-" + std::to_string(identity.st_ino));
}

// The object files the store holds: below its folder and its temporary object root, by UID.
std::multimap<std::string, fs::path> StoredObjectFiles(const fs::path& store)
{
    std::multimap<std::string, fs::path> files = ObjectFilesBelow(store);
    files.merge(ObjectFilesBelow(TemporaryObjectRoot(store)));
    return files;
}

// The patient name Orthanc gives the study, as its REST API answers; empty when none.
std::string OrthancPatientName(const netpeers::OrthancPeer& orthanc, const std::string& studyUid)
{
    std::string answer;
    const std::string query =
        "{\"Level\":\"Study\",\"Expand\":true,\"Query\":{\"StudyInstanceUID\":\"" + studyUid + "\"}}";
    if (orthanc.Request("POST", "/tools/find", query, answer) != 200)
        return {};
    Json::Value studies;
    std::istringstream in(answer);
    if (!Json::parseFromStream(Json::CharReaderBuilder(), in, &studies, nullptr) || !studies.isArray() ||
        studies.size() != 1)
        return {};
    return studies[0]["PatientMainDicomTags"]["PatientName"].asString();
}

// Whether every queue the on-demand loader reports on is empty: no request waiting and none in
// service.
bool Drained(const Json::Value& status)
{
    if (status.isArray())
        return status.empty();
    if (status.isObject()) {
        for (const std::string& name : status.getMemberNames()) {
            if (!Drained(status[name]))
                return false;
        }
        return true;
    }
    // The series in service is named by its UID; no series, no text.
    return !status.isString() || status.asString().empty();
}

// The lines of the log holding `text`.
std::vector<std::string> LinesWith(const std::string& log, const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find(text) != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

// The associations the program opened, by their lines "DICOM: association to <device> accepted".
std::string CountOpened(const std::string& log)
{
    std::size_t opened = 0;
    for (const std::string& line : LinesWith(log, "DICOM: association to "))
        opened += line.find(" accepted") != std::string::npos ? 1 : 0;
    return std::to_string(opened);
}

// The viewer's main window in the program's own list; 0 while it has none.
std::uint64_t MainFrame(const qvtest::RealViewer& viewer)
{
    Json::Value windows;
    if (!viewer.TryAsk("windows", windows))
        return 0;
    for (const Json::Value& window : windows["windows"]) {
        if (window["class"].asString() == "QuenryWindowClass" && window["owner"].asUInt64() == 0 &&
            window["visible"].asBool())
            return window["hwnd"].asUInt64();
    }
    return 0;
}

// A frame command's JSON reply; false while there is none.
bool AskFrame(const qvtest::RealViewer& viewer, std::uint64_t frame, const std::string& command, Json::Value& reply)
{
    std::string error;
    return platform::ParseJsonObject(viewer.Command(frame, command, "{}"), reply, error);
}

// Ends the viewer through its exit command; its exit status. The posted exit may end the program
// before the client reads the answer: the exit status tells a clean end from a crash. While a
// dialog of the program holds the main window disabled (the study's loading shows one), the
// command is refused as its menu item would be: it is given again until the window takes it.
int ExitViewer(qvtest::RealViewer& viewer, std::uint64_t frame)
{
    const std::string exit = "json " + std::to_string(frame) + " '{\"hwnd\":" + std::to_string(frame) +
                             ",\"command\":\"DO_ACTION\",\"args\":{\"id\":\"ID_APP_EXIT\",\"post\":true}}'";
    std::string said;
    const bool taken = qvtest::WaitUntil([&] {
        int status = 0;
        said = viewer.Client(exit, status);
        return said.find("\"disabled\"") == std::string::npos;
    });
    if (!taken) {
        ADD_FAILURE() << "the main window refused the exit command all along: " << said;
        return -1;
    }
    return viewer.WaitForEnd();
}

class RemoteStudyInViewer : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<netpeers::TemporaryFolder>("qv-remote-viewer");
        s_study = netpeers::MakeCtStudy(*s_folder / "study", 41, 2, 3);
        ASSERT_EQ(s_study.error, "");
        netpeers::OrthancPeer::Options options;
        // Orthanc serves C-FIND and C-GET to the modalities it knows: the program's AE among them.
        options.modalities.push_back({"program", Settings::kDefaultLocalAETitle, "127.0.0.1", 104});
        fs::create_directories(*s_folder / "orthanc");
        s_orthanc = std::make_unique<netpeers::OrthancPeer>(*s_folder / "orthanc", options);
        ASSERT_TRUE(s_orthanc->Start()) << s_orthanc->Log();
        for (const fs::path& file : s_study.AllFiles())
            ASSERT_TRUE(s_orthanc->Upload(file)) << file;
    }

    static void TearDownTestSuite()
    {
        s_orthanc.reset();
        s_folder.reset();
    }

    // Writes the home's settings: the Orthanc device, loading images on demand, prefetching them
    // as `prefetch` says, and the network's timeouts of 2 s.
    static bool WriteDevice(const fs::path& home, bool prefetch)
    {
        const int port = s_orthanc->DicomPort();
        return qvtest::WriteViewerSettings(home, [port, prefetch] {
            const std::wstring section = std::wstring(kDevices) + L"\\" + kDeviceIdentifier;
            const wchar_t* key = section.c_str();
            const std::wstring order = std::wstring(kDeviceIdentifier) + L'\0';
            const bool written = Profile::WriteRegistryString(key, L"Description", L"Orthanc on the loopback") &&
                                 Profile::WriteRegistryString(key, L"Hostname", L"127.0.0.1") &&
                                 Profile::WriteRegistryInt(key, L"Port", port) &&
                                 Profile::WriteRegistryString(key, L"AETitle", L"ORTHANC") &&
                                 Profile::WriteRegistryInt(key, L"QuenryPACS", 0) &&
                                 Profile::WriteRegistryString(key, L"CharacterSet", L"ISO_IR 100") &&
                                 Profile::WriteRegistryInt(key, L"QueryRetrieveSCU", 1) &&
                                 Profile::WriteRegistryInt(key, L"LoadImagesOnDemand", 1) &&
                                 Profile::WriteRegistryInt(key, L"PrefetchImages", prefetch ? 1 : 0) &&
                                 Profile::WriteRegistryMultiString(kDevices, L"DevicesOrder", order.c_str()) &&
                                 Profile::WriteRegistryInt(L"Settings", L"AutoOpenStudiesSearch", 0) &&
                                 netpeers::UseTestNetworkTimeouts();
            if (!written)
                _exit(4);
        });
    }

    static std::unique_ptr<netpeers::TemporaryFolder> s_folder;
    static std::unique_ptr<netpeers::OrthancPeer> s_orthanc;
    static netpeers::CtStudyFiles s_study;
};

std::unique_ptr<netpeers::TemporaryFolder> RemoteStudyInViewer::s_folder;
std::unique_ptr<netpeers::OrthancPeer> RemoteStudyInViewer::s_orthanc;
netpeers::CtStudyFiles RemoteStudyInViewer::s_study;

TEST_F(RemoteStudyInViewer, TheStudyOpensFromTheDeviceAndItsObjectsReachTheStoreAsThePrefetchSays)
{
    const std::string patientName = OrthancPatientName(*s_orthanc, s_study.studyInstanceUID);
    ASSERT_FALSE(patientName.empty());
    const struct Case {
        const char* name;
        bool prefetch;
    } cases[] = {
        {"prefetched: every object fetched by the loader's workers", true},
        {"not prefetched: the listing stores nothing", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const fs::path home = qvtest::WorkFolder() / (test.prefetch ? "home-prefetch" : "home-listing");
        const fs::path store = qvtest::WorkFolder() / (test.prefetch ? "store-prefetch" : "store-listing");
        fs::remove_all(store);
        fs::create_directories(store);
        // Left by an earlier store whose folder had the same identity.
        fs::remove_all(TemporaryObjectRoot(store));
        qvtest::RealViewer viewer(home);
        ASSERT_TRUE(WriteDevice(home, test.prefetch));
        viewer.Start({"--localstudies", store.string(), "--openstudy", s_study.studyInstanceUID, "--logdimse"});

        std::uint64_t frame = 0;
        ASSERT_TRUE(qvtest::WaitUntil([&] { return (frame = MainFrame(viewer)) != 0; })) << viewer.Log();
        Json::Value loaded;
        const bool listed = qvtest::WaitUntil([&] {
            if (!AskFrame(viewer, frame, "LOADED_STUDIES", loaded))
                return false;
            for (const Json::Value& study : loaded["studies"]) {
                if (study["studyInstanceUID"].asString() == s_study.studyInstanceUID &&
                    study["patientName"].asString() == patientName)
                    return true;
            }
            return false;
        });
        EXPECT_TRUE(listed) << platform::WriteJson(loaded) << viewer.Log();
        // The listing's job ends with a line of its verdict.
        const std::string jobEnd = "DICOM: retrieval job of study " + s_study.studyInstanceUID + " completed";
        EXPECT_TRUE(qvtest::WaitUntil([&] { return viewer.Log().find(jobEnd) != std::string::npos; })) << viewer.Log();
        if (test.prefetch) {
            Json::Value status;
            const bool drained = qvtest::WaitUntil([&] {
                return AskFrame(viewer, frame, "ON-DEMAND_STATUS", status) && status.isMember("detail") &&
                       Drained(status["detail"]) && StoredObjectFiles(store).size() >= s_study.ObjectCount();
            });
            EXPECT_TRUE(drained) << platform::WriteJson(status) << viewer.Log();
        }
        EXPECT_EQ(ExitViewer(viewer, frame), 0) << viewer.Log();

        const std::multimap<std::string, fs::path> files = StoredObjectFiles(store);
        const std::string log = viewer.Log();
        if (test.prefetch) {
            for (const netpeers::CtStudyFiles::Series& series : s_study.series) {
                for (const std::string& uid : series.sopInstanceUIDs) {
                    SCOPED_TRACE(uid);
                    ASSERT_EQ(files.count(uid), 1u) << log;
                    const std::string ours = netpeers::DataSetBytes(netpeers::ReadText(files.find(uid)->second));
                    const std::string theirs = netpeers::DataSetBytes(s_orthanc->InstanceFile(uid));
                    ASSERT_FALSE(theirs.empty());
                    EXPECT_TRUE(ours == theirs) << "the stored data set differs from Orthanc's: " << ours.size()
                                                << " and " << theirs.size() << " bytes";
                }
            }
            EXPECT_EQ(files.size(), s_study.ObjectCount());
            EXPECT_FALSE(LinesWith(log, "C-GET of").empty()) << log;
        } else {
            // The listing fetches nothing: every object stored was asked for on its own by a
            // worker, after the listing's verdict, for the images the views show and step
            // through (how far a view's own queue reaches depends on how soon the program exits).
            const std::vector<std::string> gets = LinesWith(log, "C-GET of");
            EXPECT_EQ(gets.size(), files.size()) << log;
            const std::size_t verdict = log.find(jobEnd);
            ASSERT_NE(verdict, std::string::npos) << log;
            if (!gets.empty()) {
                EXPECT_GT(log.find(gets.front()), verdict) << "an object was fetched before the listing ended\n" << log;
            }
            for (const std::string& get : gets)
                EXPECT_NE(get.find("C-GET of images"), std::string::npos) << get;
        }
            // Every association the program opened to the device, the listing's and the workers',
            // ended with a release.
            const std::string opened = CountOpened(log);
            EXPECT_NE(opened, "0") << log;
            EXPECT_EQ(std::to_string(netpeers::CountLines(log, "DICOM: association release")), opened) << log;
            EXPECT_EQ(netpeers::CountLines(log, "was not answered"), 0u) << log;
            EXPECT_EQ(netpeers::CountLines(log, "WARNING: DICOM"), 0u) << log;
            // A store made later in the same place gets nothing of this one.
            fs::remove_all(TemporaryObjectRoot(store));
    }
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
