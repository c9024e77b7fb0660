// Detection of the external study-sending application from the registration of its local
// server and the server's file, over registry values and files the tests make.
#include "browser/ExternalSender.h"

#include "dicom/StudiesSource.h"
#include "platform/base/Utf8.h"
#include "platform/registry/Registry.h"
#include "studies/ExternalSenderDetector.h"
#include "studies/StudiesSourceRegistry.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs during static initialization, before any test body starts. The fixture and the process-wide
// test assert it first, so a failed setup stops a test before it writes a server value.
const bool kSenderHome = qvtest::PrepareRegistryEnvironment(nullptr);

// The parent of the server key. Deleting it takes the whole registration away, so cleanup works on
// this key and not on kServerKey, which is built from it and has to stay defined after it.
const std::wstring kClassKey = std::wstring(L"WOW6432Node\\CLSID\\") + externalsender::kClassIdString;
const std::wstring kServerKey = kClassKey + L"\\LocalServer32";

// The identifier's fields written out by hand.
constexpr GUID kClassId = {0x7D5A3F40, 0x2C1B, 0x4E8A, {0x9B, 0x51, 0x3A, 0x6C, 0x0F, 0x2D, 0x9E, 0x17}};

// The server's default value as a program's installer would write it: `characters` wide
// characters of `text` (its terminator included when counted).
void WriteServerValue(DWORD type, const std::wstring& text, std::size_t characters)
{
    HKEY key = nullptr;
    // A failed ASSERT leaves only this helper; the calling test goes on with whatever value was
    // there before.
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CLASSES_ROOT, kServerKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    // The size goes in as bytes, and `characters` may be at most text.size() + 1, the terminator
    // being the last readable element. Passing text.size() stores the text without its terminator,
    // and 0 stores an empty value.
    const LSTATUS status = RegSetValueExW(key, nullptr, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                                          static_cast<DWORD>(characters * sizeof(wchar_t)));
    // Closed before the status is checked, because a failing ASSERT returns at once and would
    // leave the key open.
    RegCloseKey(key);
    ASSERT_EQ(status, ERROR_SUCCESS);
}

void WriteServerCommand(const std::wstring& command)
{
    WriteServerValue(REG_SZ, command, command.size() + 1);
}

// Removes the class key with everything below it. A key that is not there counts as success, since
// this also runs before anything was registered.
void ForgetServer()
{
    const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, kClassKey.c_str());
    ASSERT_TRUE(status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) << status;
}

// A private folder holding server files: one at its top, where no path has a space, and more in
// a folder named with a space.
class ServerFiles {
public:
    ServerFiles()
    {
        // TMPDIR counts only when it is an absolute path; unset, empty or relative, it gives way
        // to /tmp.
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/qv-sender-XXXXXX";
        // mkdtemp replaces the X's in place, so `pattern` must be writable and afterwards holds
        // the name of the folder made. A constructor cannot use ASSERT, hence the abort.
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        m_root = pattern;
        std::filesystem::create_directory(m_root / "Study Sender");
        // The temporary stream closes at the end of its statement, so the file is on disk before
        // any detection looks for it.
        for (const char* file : {"sender.exe", "Study Sender/Study Sender.exe", "Study Sender/QVSender.exe"})
            std::ofstream(m_root / file) << "MZ";
    }
    ~ServerFiles() { std::filesystem::remove_all(m_root); }
    // A copy would name the same folder, and the first of the two destroyed would delete it under
    // the other.
    ServerFiles(const ServerFiles&) = delete;
    ServerFiles& operator=(const ServerFiles&) = delete;

    std::wstring Path(const char* relative) const { return platform::Utf8ToWide((m_root / relative).string()); }

private:
    std::filesystem::path m_root;
};

class ExternalSender : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kSenderHome);
        ForgetServer();
    }
    void TearDown() override { ForgetServer(); }

    static ExternalSenderInfo Detect()
    {
        // Detection fills a local descriptor, not the process-wide one, so it can run again for
        // every case. The fields start as a null class and false flags, so the checks below hold
        // only if the detector set them.
        ExternalSenderInfo info{GUID_NULL, false, false, externalsender::kDefaultDisplayName};
        DetectExternalSender(info);
        EXPECT_TRUE(info.detected);
        EXPECT_EQ(info.classId, kClassId);
        return info;
    }

    ServerFiles m_files;
};

}

TEST_F(ExternalSender, FindsOnlyAnExistingServerFileNamedByAPlainStringValue)
{
    const std::wstring spaced = m_files.Path("Study Sender/Study Sender.exe");
    // The path for the unquoted cases; it must contain no space, the temporary folder's part
    // included.
    const std::wstring plain = m_files.Path("sender.exe");
    const std::wstring legacy = m_files.Path("Study Sender/QVSender.exe");
    struct Case {
        const char* label;
        DWORD type;
        std::wstring value;
        std::size_t characters; // what the value holds, its terminator included when counted
        bool found;
        const wchar_t* name;
    };
    const std::wstring quoted = L"\"" + spaced + L"\" -Embedding /automation";
    // Cut at the first space, this leaves the path of sender.exe, which exists.
    const std::wstring cut = plain + L" -Embedding";
    // Here the first space lies inside the folder name: the cut leaves a path ending in "/Study",
    // which does not exist.
    const std::wstring unquotedSpaces = spaced + L" -Embedding";
    const std::wstring expand = L"\"" + spaced + L"\"";
    const std::wstring missing = L"\"" + m_files.Path("Study Sender/gone.exe") + L"\"";
    // The path exists, so a check for mere existence would wrongly accept it.
    const std::wstring folder = L"\"" + m_files.Path("Study Sender") + L"\"";
    const std::wstring unclosed = L"\"" + spaced;
    // QVSender.exe is the one file here that brings the second display name; the other found files
    // keep the default.
    const std::wstring named = L"\"" + legacy + L"\" -Embedding";
    const Case cases[] = {
        {"quoted path with spaces and arguments", REG_SZ, quoted, quoted.size() + 1, true,
         externalsender::kDefaultDisplayName},
        {"unquoted value cut at its first space", REG_SZ, cut, cut.size() + 1, true,
         externalsender::kDefaultDisplayName},
        {"unquoted path with spaces", REG_SZ, unquotedSpaces, unquotedSpaces.size() + 1, false,
         externalsender::kDefaultDisplayName},
        {"expandable string", REG_EXPAND_SZ, expand, expand.size() + 1, false, externalsender::kDefaultDisplayName},
        {"missing server file", REG_SZ, missing, missing.size() + 1, false, externalsender::kDefaultDisplayName},
        {"folder instead of a file", REG_SZ, folder, folder.size() + 1, false, externalsender::kDefaultDisplayName},
        {"quote never closed", REG_SZ, unclosed, unclosed.size() + 1, false, externalsender::kDefaultDisplayName},
        {"empty value", REG_SZ, L"", 0, false, externalsender::kDefaultDisplayName},
        {"terminator alone", REG_SZ, L"", 1, false, externalsender::kDefaultDisplayName},
        // Without its terminator the value keeps its last character, so the path stays whole.
        {"value stored without its terminator", REG_SZ, plain, plain.size(), true, externalsender::kDefaultDisplayName},
        {"server file named in any case", REG_SZ, named, named.size() + 1, true, externalsender::kSecondDisplayName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Overwrites both type and data of the same default value, so no cleanup is needed between
        // cases.
        WriteServerValue(c.type, c.value, c.characters);
        const ExternalSenderInfo info = Detect();
        EXPECT_EQ(info.found, c.found);
        EXPECT_EQ(info.displayName, c.name);
    }
}

TEST_F(ExternalSender, FindsNothingWithoutARegistrationOrWithAValueOfAnotherType)
{
    EXPECT_FALSE(Detect().found);

    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CLASSES_ROOT, kServerKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    EXPECT_FALSE(Detect().found); // the key without its value
    const DWORD number = 1;
    // EXPECT and not ASSERT, so that the key is closed below even when the write fails.
    EXPECT_EQ(RegSetValueExW(key, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
              ERROR_SUCCESS);
    RegCloseKey(key);
    const ExternalSenderInfo info = Detect();
    EXPECT_FALSE(info.found);
    EXPECT_EQ(info.displayName, externalsender::kDefaultDisplayName);
}

// The process-wide descriptor is detected once: through the studies sources' first look at
// the detector, and never again.
TEST(ExternalSenderProcess, DetectsOnceAndNamesTheExternalStudiesSource)
{
    // Without the fixture, this test makes its own files and clears the registration itself.
    ASSERT_TRUE(kSenderHome);
    ServerFiles files;
    ForgetServer();
    // The registration must be in place before the first source lookup, because that lookup
    // triggers the only detection and its result is kept.
    WriteServerCommand(L"\"" + files.Path("Study Sender/QVSender.exe") + L"\" -Embedding");
    RegisterExternalSenderDetector();
    StudiesSourceRegistry::Clear();
    zodcm::StudiesSource source;
    ASSERT_TRUE(
        StudiesSourceRegistry::FindSourceByIdentity({zodcm::StudiesSource::kExternalStudiesIdentifier, ""}, source));
    // The source's description is the detector's display name followed by " Studies".
    EXPECT_EQ(source.description, "External study sender (legacy) Studies");
    const std::shared_ptr<ExternalSenderDetector> detector = ExternalSenderDetector::Get();
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->GetDisplayName(), "External study sender (legacy)");

    // An uninstalled application stays found: detection does not run again.
    ForgetServer();
    const ExternalSenderInfo& info = GetExternalSenderInfo();
    EXPECT_TRUE(info.detected);
    EXPECT_TRUE(info.found);
    EXPECT_EQ(info.classId, kClassId);
    EXPECT_EQ(info.displayName, externalsender::kSecondDisplayName);
    // The same address shows that one kept descriptor is handed out, not a fresh copy per call.
    EXPECT_EQ(&GetExternalSenderInfo(), &info);
    // Emptied again so that the source is looked up anew; its unchanged name then comes from the
    // kept descriptor, as the registration is gone.
    StudiesSourceRegistry::Clear();
    ASSERT_TRUE(
        StudiesSourceRegistry::FindSourceByIdentity({zodcm::StudiesSource::kExternalStudiesIdentifier, ""}, source));
    EXPECT_EQ(source.description, "External study sender (legacy) Studies");

    // Leaves no sources and no detector behind for tests that run later in this process.
    StudiesSourceRegistry::Clear();
    ExternalSenderDetector::Register(nullptr);
}
