// The names of the studies sources that the source column shows: the configured devices in the
// user's order, then the built-in sources; not the combined source of prior studies.
#include "browser/list/CStudiesListCtrl.h"

#include "app/core/LanguagePacks.h"
#include "dicom/StudiesSource.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/Profile.h"
#include "studies/StudiesSourceRegistry.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Initialised at namespace scope, ahead of the tests, so that the registry environment is in place
// before one of them reads or writes settings. SetUp stops each test if this failed.
const bool kSourceNamesHome = qvtest::PrepareRegistryEnvironment(nullptr);

constexpr wchar_t kDevicesSection[] = L"DICOM\\RemoteDevices";
constexpr char kFirstDevice[] = "{5A0C6E1D-0000-4B7E-8F20-000000000001}";
constexpr char kSecondDevice[] = "{5A0C6E1D-0000-4B7E-8F20-000000000002}";

std::wstring Wide(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

// Decoded by the standard library's own path conversion, not by the program's.
std::wstring FromUtf8(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

// Writes the device's own subkey only. The device takes its place in the user's order through
// DevicesOrder, which the test writes separately.
void WriteDevice(const std::string& identifier, const std::wstring& description)
{
    const std::wstring section = std::wstring(kDevicesSection) + L"\\" + Wide(identifier);
    Profile::WriteRegistryString(section.c_str(), L"Description", description.c_str());
    Profile::WriteRegistryString(section.c_str(), L"Hostname", L"archive.example");
    Profile::WriteRegistryInt(section.c_str(), L"Port", 11112);
    Profile::WriteRegistryString(section.c_str(), L"AETitle", L"ARCHIVE");
}

class SourceNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kSourceNamesHome);
        ForgetDevices();
    }
    void TearDown() override { ForgetDevices(); }
    // Called before and after each test. The registry of sources is cleared last, so that sources
    // loaded from the deleted settings do not remain in it.
    static void ForgetDevices()
    {
        zodcm::StudiesSource::DeleteDevice(kFirstDevice); // makes sure "DICOM" exists
        Profile::DeleteSubKey(L"DICOM", L"RemoteDevices");
        StudiesSourceRegistry::Clear();
    }

    // The names a list made now builds, by source key.
    static std::map<STUDY::Key, std::wstring> NamesOfANewList()
    {
        // The constructor alone builds the names; no window is created here. The map is returned
        // as a copy, since the list ends with this function.
        const CStudiesListCtrl list(nullptr);
        return list.m_sourceNames;
    }
    static STUDY::Key KeyOf(const std::string& identifier)
    {
        zodcm::StudiesSource source;
        // EXPECT, because ASSERT cannot be used in a function that returns a value. On failure the
        // key of an unfilled source is returned and the test goes on.
        EXPECT_TRUE(StudiesSourceRegistry::FindSourceById(identifier, source)) << identifier;
        return {source.key.kind, source.key.serial};
    }
};

TEST_F(SourceNames, NameTheOrderedDevicesAndTheBuiltInSourcesButNotThePriorStudies)
{
    // One character within Latin-1 and one outside it, so a conversion limited to single-byte
    // characters would show in the name.
    WriteDevice(kFirstDevice, L"R\u00F6ntgen-Archiv \u6771");
    WriteDevice(kSecondDevice, L"Second PACS");
    struct Case {
        const char* what;
        std::vector<std::string> order;
    };
    // Both cases must give the same six names. The second lists four identifiers, but its repeated
    // device and the local store share keys with other entries.
    const Case cases[] = {
        {"each device once", {kSecondDevice, kFirstDevice}},
        // One key is one source: naming it again, or naming a built-in source in the devices'
        // order, gives its one name again in place of the earlier one.
        {"a later identifier with the same key overwrites the name",
         {kSecondDevice, kFirstDevice, kSecondDevice, zodcm::StudiesSource::kLocalStudiesIdentifier}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring order;
        // A multi-string ends each entry with a null and the whole with one more, which c_str
        // supplies. Two devices give id, null, id, null, null.
        for (const std::string& identifier : c.order)
            order += Wide(identifier) + L'\0';
        ASSERT_TRUE(Profile::WriteRegistryMultiString(kDevicesSection, L"DevicesOrder", order.c_str()));
        // Drops the sources loaded before, so that the order just written is read.
        StudiesSourceRegistry::Clear();

        zodcm::StudiesSource external;
        // Looked up because its serial is not known here, unlike the fixed -1 of the other
        // built-in sources.
        ASSERT_TRUE(StudiesSourceRegistry::FindSourceById(zodcm::StudiesSource::kExternalStudiesIdentifier, external));
        ASSERT_FALSE(external.description.empty());
        const std::map<STUDY::Key, std::wstring> names = NamesOfANewList();
        // A map is ordered by key, so this compares which names exist and not the order of the
        // devices.
        const std::map<STUDY::Key, std::wstring> expected = {
            {KeyOf(kFirstDevice), L"R\u00F6ntgen-Archiv \u6771"},
            {KeyOf(kSecondDevice), L"Second PACS"},
            {{zodcm::StudiesSourceKey::kLocalStudies, -1}, LoadResourceStringPart(IDS_SRC_LOCAL_STUDIES, -1)},
            {{zodcm::StudiesSourceKey::kDicomDir, -1}, LoadResourceStringPart(IDS_SRC_DICOMDIR, -1)},
            {{zodcm::StudiesSourceKey::kWorklist, -1}, LoadResourceStringPart(IDS_STUDIES_WORKLIST, -1)},
            {{external.key.kind, external.key.serial}, FromUtf8(external.description)},
        };
        EXPECT_EQ(names, expected);
        // Were the texts missing, both sides of the comparison above could be empty and still
        // agree.
        EXPECT_FALSE(LoadResourceStringPart(IDS_SRC_LOCAL_STUDIES, -1).empty()) << "the pack's texts";
        EXPECT_EQ(names.count({zodcm::StudiesSourceKey::kPriorStudies, -1}), 0u);
    }
}

TEST_F(SourceNames, WithoutAConfiguredOrderTheDefaultDeviceIsNamed)
{
    // Taken before the lookup below, so the list itself has to get the sources after SetUp cleared
    // them.
    const std::map<STUDY::Key, std::wstring> names = NamesOfANewList();
    zodcm::StudiesSource defaultDevice;
    ASSERT_TRUE(StudiesSourceRegistry::FindSourceById(zodcm::StudiesSource::kDefaultDeviceIdentifier, defaultDevice));
    EXPECT_EQ(names.count({defaultDevice.key.kind, defaultDevice.key.serial}), 1u);
    // One default device plus local studies, DICOMDIR, worklist and external studies.
    EXPECT_EQ(names.size(), 5u) << "the default device and the four built-in sources";
}

}
