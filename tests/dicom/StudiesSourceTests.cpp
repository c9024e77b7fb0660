#include "dicom/StudiesSource.h"

#include "core/diagnostics/LogFile.h"
#include "settings/Profile.h"

#include "tests/platform/registry/RegistryTestSupport.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

const bool kEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

using zodcm::StudiesSource;

constexpr wchar_t kDevices[] = L"DICOM\\RemoteDevices";
constexpr char kDefault[] = "{00000000-0000-0000-0001-000000000002}";
constexpr char kDevice[] = "{6B1E2C3D-0000-4A5B-9C8D-1234567890AB}";
constexpr wchar_t kDeviceSection[] = L"DICOM\\RemoteDevices\\{6B1E2C3D-0000-4A5B-9C8D-1234567890AB}";
constexpr wchar_t kDefaultSection[] = L"DICOM\\RemoteDevices\\{00000000-0000-0000-0001-000000000002}";

// The protected value the writer tool prints for `secret`.
std::string ProtectWithTool(const char* kind, const std::string& secret)
{
    const std::filesystem::path input = qvtest::PrivateHome() / "secret.in";
    std::ofstream(input, std::ios::binary) << secret;
    const std::string command = "'" + qvtest::BesideThisProgram(QV_PROTECT_TOOL).string() + "' " + kind + " < '" + input.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    std::filesystem::remove(input);
    if (::pclose(pipe) != 0)
        return {};
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The stored "DevicesOrder" as its strings, read straight from the registry.
std::vector<std::wstring> StoredOrder()
{
    DWORD length = 0;
    if (!Profile::ReadRegistryMultiString(kDevices, L"DevicesOrder", nullptr, length))
        return {L"<absent>"};
    std::vector<wchar_t> buffer(length);
    Profile::ReadRegistryMultiString(kDevices, L"DevicesOrder", buffer.data(), length);
    std::vector<std::wstring> items;
    for (std::size_t at = 0; at < length && buffer[at] != L'\0';) {
        items.emplace_back(buffer.data() + at);
        at += items.back().size() + 1;
    }
    return items;
}

void WriteOrder(const std::vector<std::wstring>& items)
{
    std::wstring list;
    for (const auto& item : items)
        list += item + L'\0';
    ASSERT_TRUE(Profile::WriteRegistryMultiString(kDevices, L"DevicesOrder", list.c_str()));
}

void WriteUsableDevice(const wchar_t* section)
{
    Profile::WriteRegistryString(section, L"Description", L"Archive");
    Profile::WriteRegistryString(section, L"Hostname", L"archive.example");
    Profile::WriteRegistryInt(section, L"Port", 11112);
    Profile::WriteRegistryString(section, L"AETitle", L"ARCHIVE");
}

class StudiesSources : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kEnvironment);
        StudiesSource::DeleteDevice(kDevice); // makes sure "DICOM" exists before clearing it
        Profile::DeleteSubKey(L"DICOM", L"RemoteDevices");
        Profile::DeleteValue(L"Settings", L"Keywords");
    }
};

TEST_F(StudiesSources, WithoutSettingsTheDefaultDeviceStandsInWithItsBuiltInValues)
{
    std::vector<std::string> order{"left over"};
    StudiesSource::ReadDevicesOrder(order);
    ASSERT_EQ(order, std::vector<std::string>{kDefault});

    StudiesSource source;
    ASSERT_TRUE(StudiesSource::ReadDevice(kDefault, source));
    EXPECT_EQ(source.description, "PACS Studies");
    EXPECT_EQ(source.hostname, "pacs");
    EXPECT_EQ(source.port, 104);
    EXPECT_EQ(source.aeTitle, "PACS");
    EXPECT_TRUE(source.productPacs);
    EXPECT_EQ(source.characterSet, "ISO_IR 192");
    EXPECT_TRUE(source.askUserNameAndPassword);
    EXPECT_FALSE(source.isGroup);
    EXPECT_EQ(source.key.kind, 6);
    EXPECT_EQ(source.identifier, kDefault);
    EXPECT_EQ(source.tlsCertificate, nullptr);
    EXPECT_TRUE(source.userPassword.empty());
}

TEST_F(StudiesSources, DeviceValuesReadAsStored)
{
    WriteUsableDevice(kDeviceSection);
    Profile::WriteRegistryInt(kDeviceSection, L"QuenryPACS", 1);
    Profile::WriteRegistryString(kDeviceSection, L"CharacterSet", L"");
    Profile::WriteRegistryInt(kDeviceSection, L"StoreSCP", 2);
    Profile::WriteRegistryInt(kDeviceSection, L"LoadImagesOnDemand", 1);
    Profile::WriteRegistryInt(kDeviceSection, L"AuthenticationLevel", 7);
    Profile::WriteRegistryInt(kDeviceSection, L"Anonymization", 1);
    Profile::WriteRegistryInt(kDeviceSection, L"Keywords", 1);
    Profile::WriteRegistryString(kDeviceSection, L"UserName", L"reader");

    StudiesSource source;
    ASSERT_TRUE(StudiesSource::ReadDevice(kDevice, source));
    EXPECT_EQ(source.description, "Archive");
    EXPECT_EQ(source.hostname, "archive.example");
    EXPECT_EQ(source.port, 11112);
    EXPECT_EQ(source.aeTitle, "ARCHIVE");
    EXPECT_TRUE(source.productPacs);
    EXPECT_EQ(source.characterSet, ""); // present but empty stays empty
    EXPECT_FALSE(source.storeSCP);      // 2 is not 1
    EXPECT_TRUE(source.queryRetrieveSCU);
    EXPECT_TRUE(source.loadImagesOnDemand);
    EXPECT_TRUE(source.prefetchImages);
    EXPECT_FALSE(source.useTLS);
    EXPECT_EQ(source.authenticationLevel, 2);
    EXPECT_TRUE(source.anonymization);
    EXPECT_FALSE(source.keywords); // the global keyword switch is off
    EXPECT_TRUE(source.userName.empty()); // no readable password, no user name

    Profile::WriteRegistryInt(L"Settings", L"Keywords", 1);
    ASSERT_TRUE(StudiesSource::ReadDevice(kDevice, source));
    EXPECT_TRUE(source.keywords);
}

TEST_F(StudiesSources, MissingBasicValuesRejectOnlyOtherDevices)
{
    struct Case {
        const char* name;
        const wchar_t* removed;
    };
    const Case cases[] = {{"description", L"Description"}, {"host", L"Hostname"}, {"port", L"Port"}, {"AE title", L"AETitle"}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        WriteUsableDevice(kDeviceSection);
        WriteUsableDevice(kDefaultSection);
        Profile::DeleteRegistryValue(kDeviceSection, item.removed);
        Profile::DeleteRegistryValue(kDefaultSection, item.removed);
        StudiesSource source;
        EXPECT_FALSE(StudiesSource::ReadDevice(kDevice, source));
        EXPECT_TRUE(StudiesSource::ReadDevice(kDefault, source));
    }
}

TEST_F(StudiesSources, AnEntryThatIsItsOwnGroupIsAGroup)
{
    Profile::WriteRegistryString(kDeviceSection, L"Description", L"All archives");
    Profile::WriteRegistryString(kDeviceSection, L"Group", Wide(kDevice).c_str());
    Profile::WriteRegistryInt(kDeviceSection, L"Anonymization", 1);
    StudiesSource source;
    ASSERT_TRUE(StudiesSource::ReadDevice(kDevice, source)); // no host, port or AE title needed
    EXPECT_TRUE(source.isGroup);
    EXPECT_EQ(source.group, kDevice);
    EXPECT_EQ(source.characterSet, "ISO_IR 192");
    EXPECT_FALSE(source.anonymization);
}

TEST_F(StudiesSources, TheDefaultDeviceStoredAsNoProductPacsLosesItsPacsValues)
{
    Profile::WriteRegistryInt(kDefaultSection, L"QuenryPACS", 0);
    Profile::WriteRegistryInt(kDefaultSection, L"Keywords", 1);
    Profile::WriteRegistryInt(kDefaultSection, L"Anonymization", 1);
    Profile::WriteRegistryInt(L"Settings", L"Keywords", 1);
    StudiesSource source;
    ASSERT_TRUE(StudiesSource::ReadDevice(kDefault, source));
    EXPECT_FALSE(source.productPacs);
    EXPECT_EQ(source.characterSet, "ISO_IR 100");
    EXPECT_FALSE(source.keywords);
    EXPECT_FALSE(source.anonymization);
    EXPECT_FALSE(source.askUserNameAndPassword);
}

// A registry built again reads every device again: each device entry keeps its key, another
// entry has its own, and an entry deleted and stored again is a new device.
TEST_F(StudiesSources, EachDeviceEntryKeepsItsKeyAcrossReadsAndCopies)
{
    WriteUsableDevice(kDeviceSection);
    StudiesSource first;
    StudiesSource again;
    StudiesSource other;
    StudiesSource::ReadDevice(kDefault, first);
    StudiesSource::ReadDevice(kDevice, other);
    StudiesSource::ReadDevice(kDefault, again);
    EXPECT_EQ(again.key, first.key);
    EXPECT_EQ(first.key.kind, zodcm::StudiesSourceKey::kRemoteDevice);
    EXPECT_NE(other.key, first.key);
    const StudiesSource copy(again);
    EXPECT_EQ(copy.key, first.key);

    StudiesSource::DeleteDevice(kDevice);
    WriteUsableDevice(kDeviceSection);
    StudiesSource stored;
    StudiesSource::ReadDevice(kDevice, stored);
    EXPECT_NE(stored.key, other.key);
}

TEST_F(StudiesSources, TheStoredOrderReadsBackWithoutBuiltInSources)
{
    struct Case {
        const char* name;
        std::vector<std::wstring> stored;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"devices in order", {L"{B}", L"{A}"}, {"{B}", "{A}"}},
        {"built-ins left out",
         {L"{00000000-0000-0000-0001-000000000001}", L"{A}", L"{00000000-0000-0000-0001-000000000003}",
          L"{00000000-0000-0000-0001-000000000004}", L"{00000000-0000-0000-0001-000000000005}"},
         {"{A}"}},
        {"only built-ins", {L"{00000000-0000-0000-0001-000000000001}", L"{00000000-0000-0000-0001-000000000004}"}, {kDefault}},
        {"prior studies kept", {L"{00000000-0000-0000-0001-000000000006}"}, {"{00000000-0000-0000-0001-000000000006}"}},
        {"empty list", {}, {kDefault}},
        {"UTF-8 names", {L"{\u00e9}"}, {"{\xC3\xA9}"}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        WriteOrder(item.stored);
        std::vector<std::string> order;
        StudiesSource::ReadDevicesOrder(order);
        EXPECT_EQ(order, item.expected);
    }

    // A value of another type is malformed.
    Profile::WriteRegistryString(kDevices, L"DevicesOrder", L"{A}");
    std::vector<std::string> order;
    StudiesSource::ReadDevicesOrder(order);
    EXPECT_EQ(order, std::vector<std::string>{kDefault});
}

TEST_F(StudiesSources, AWrittenOrderIsStoredAsItsStrings)
{
    StudiesSource::WriteDevicesOrder({"{B}", "{A}", "{\xC3\xA9}"});
    EXPECT_EQ(StoredOrder(), (std::vector<std::wstring>{L"{B}", L"{A}", L"{\u00e9}"}));

    StudiesSource::WriteDevicesOrder({});
    EXPECT_TRUE(StoredOrder().empty()); // present and empty
    std::vector<std::string> order;
    StudiesSource::ReadDevicesOrder(order);
    EXPECT_EQ(order, std::vector<std::string>{kDefault});
}

TEST_F(StudiesSources, AnOrderThatKeepsChangingIsGivenUp)
{
    int reads = 0;
    const auto changing = [&reads](wchar_t* buffer, DWORD& capacity) {
        if (buffer == nullptr) {
            capacity = 10;
            return true;
        }
        ++reads;
        return false; // changed again since the length was asked
    };
    std::vector<std::string> order;
    StudiesSource::ReadDevicesOrderWith(changing, order);
    EXPECT_EQ(order, std::vector<std::string>{kDefault});
    EXPECT_EQ(reads, 8);   // eight reads that each find the value changed, then the default

    // One change in between is read again.
    reads = 0;
    const auto changedOnce = [&reads](wchar_t* buffer, DWORD& capacity) {
        static constexpr wchar_t kList[] = L"{A}\0{B}\0";
        if (buffer == nullptr) {
            capacity = 9;
            return true;
        }
        if (++reads == 1)
            return false;
        std::copy_n(kList, 9, buffer);
        return true;
    };
    StudiesSource::ReadDevicesOrderWith(changedOnce, order);
    EXPECT_EQ(order, (std::vector<std::string>{"{A}", "{B}"}));
}

TEST_F(StudiesSources, DeletingADeviceRemovesItFromTheOrderAndItsKeys)
{
    WriteOrder({L"{A}", Wide(kDevice), L"{B}"});
    WriteUsableDevice(kDeviceSection);
    Profile::WriteRegistryInt((L"DICOM\\" + Wide(kDevice)).c_str(), L"Other", 1);
    StudiesSource::DeleteDevice(kDevice);
    EXPECT_EQ(StoredOrder(), (std::vector<std::wstring>{L"{A}", L"{B}"}));
    std::vector<std::wstring> devices;
    Profile::EnumSubKeys(kDevices, devices);
    EXPECT_TRUE(devices.empty());
    std::vector<std::wstring> dicom;
    Profile::EnumSubKeys(L"DICOM", dicom);
    EXPECT_EQ(dicom, std::vector<std::wstring>{L"RemoteDevices"});
}

TEST_F(StudiesSources, DeletingADeviceNotInTheOrderStillDeletesItsOtherKey)
{
    WriteOrder({L"{A}"});
    WriteUsableDevice(kDeviceSection);
    Profile::WriteRegistryInt((L"DICOM\\" + Wide(kDevice)).c_str(), L"Other", 1);
    StudiesSource::DeleteDevice(kDevice);
    EXPECT_EQ(StoredOrder(), std::vector<std::wstring>{L"{A}"});
    std::vector<std::wstring> dicom;
    Profile::EnumSubKeys(L"DICOM", dicom);
    EXPECT_EQ(dicom, std::vector<std::wstring>{L"RemoteDevices"});
    std::vector<std::wstring> devices;
    Profile::EnumSubKeys(kDevices, devices);
    EXPECT_EQ(devices, std::vector<std::wstring>{Wide(kDevice)}); // only its order entry is the trigger
}

TEST_F(StudiesSources, IdentifiersThatAreNoKeyNameTouchNothing)
{
    WriteOrder({L"{A}"});
    WriteUsableDevice(L"DICOM\\RemoteDevices\\{A}");
    for (const char* identifier : {"", "RemoteDevices\\{A}", "RemoteDevices"}) {
        SCOPED_TRACE(identifier);
        StudiesSource::DeleteDevice(identifier);
        StudiesSource source;
        EXPECT_FALSE(StudiesSource::ReadDevice(identifier, source));
    }
    std::vector<std::wstring> devices;
    Profile::EnumSubKeys(kDevices, devices);
    EXPECT_EQ(devices, std::vector<std::wstring>{L"{A}"});
    EXPECT_EQ(StoredOrder(), std::vector<std::wstring>{L"{A}"});
}

class StudiesSourceSecrets : public StudiesSources {
protected:
    std::string ReadLog()
    {
        m_log.Close();
        std::ifstream file(m_logPath);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void SetUp() override
    {
        StudiesSources::SetUp();
        m_logPath = qvtest::PrivateHome() / "sources.log";
        ASSERT_TRUE(m_log.Open(m_logPath, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
    }

    std::filesystem::path m_logPath;
    eventlog::logger m_log;
};

TEST_F(StudiesSourceSecrets, AProtectedPasswordAndCertificateReadBack)
{
    const std::string password = ProtectWithTool("string", "pa55 w\xC3\xB6rd");
    const std::string certificate = ProtectWithTool("certificate", R"({"cert":"MIIB","pkey":"MIIE"})");
    ASSERT_FALSE(password.empty());
    ASSERT_FALSE(certificate.empty());
    WriteUsableDevice(kDeviceSection);
    Profile::WriteRegistryString(kDeviceSection, L"UserName", L"reader");
    Profile::WriteRegistryString(kDeviceSection, L"UserPassword", Wide(password).c_str());
    Profile::WriteRegistryString(kDeviceSection, L"TLSCertificate", Wide(certificate).c_str());

    StudiesSource source;
    ASSERT_TRUE(StudiesSource::ReadDevice(kDevice, source, &m_log));
    EXPECT_EQ(source.userPassword, "pa55 w\xC3\xB6rd");
    EXPECT_EQ(source.userName, "reader");
    ASSERT_NE(source.tlsCertificate, nullptr);
    EXPECT_EQ(source.tlsCertificate->GetJson(), R"({"cert":"MIIB","pkey":"MIIE"})");

    const StudiesSource copy(source); // shares the certificate
    EXPECT_EQ(copy.tlsCertificate, source.tlsCertificate);
    EXPECT_EQ(source.tlsCertificate->use_count(), 2);
    EXPECT_EQ(ReadLog(), "");
}

TEST_F(StudiesSourceSecrets, ATamperedPasswordLeavesTheDeviceWithoutOneAndSaysSo)
{
    std::string password = ProtectWithTool("string", "pa55word");
    ASSERT_GT(password.size(), 20u);
    // A character inside the Base64 text: all its bits belong to the blob.
    password[20] = password[20] == 'A' ? 'B' : 'A';
    WriteUsableDevice(kDeviceSection);
    Profile::WriteRegistryString(kDeviceSection, L"UserName", L"reader");
    Profile::WriteRegistryString(kDeviceSection, L"UserPassword", Wide(password).c_str());
    Profile::WriteRegistryString(kDeviceSection, L"TLSCertificate", L"eAtUh33C\u00e9broken");

    StudiesSource source;
    ASSERT_TRUE(StudiesSource::ReadDevice(kDevice, source, &m_log)); // the device stays usable
    EXPECT_TRUE(source.userPassword.empty());
    EXPECT_TRUE(source.userName.empty());
    EXPECT_EQ(source.tlsCertificate, nullptr);

    const std::string log = ReadLog();
    EXPECT_NE(log.find(std::string(kDevice) + ": the stored password cannot be read"), std::string::npos) << log;
    EXPECT_NE(log.find("TLS certificate cannot be read"), std::string::npos) << log;
    EXPECT_EQ(log.find(password.substr(8, 12)), std::string::npos) << "the stored value is not logged";
}

}

namespace {

TEST(StudiesSourceDefaults, ADefaultSourceHoldsTheDocumentedValues)
{
    const zodcm::StudiesSource source;
    EXPECT_EQ(source.key, zodcm::StudiesSourceKey());
    EXPECT_EQ(source.key.kind, 0);
    EXPECT_EQ(source.key.serial, -1);
    EXPECT_EQ(source.port, -1);
    EXPECT_TRUE(source.productPacs);
    EXPECT_TRUE(source.acceptFirstTranferSyntax);
    EXPECT_TRUE(source.queryRetrieveSCU);
    EXPECT_TRUE(source.storeSCP);
    EXPECT_FALSE(source.queryRetrieveAtSeriesAndImageLevel);
    EXPECT_FALSE(source.retrieveOnlyMissingObjects);
    EXPECT_FALSE(source.sendOnlyMissingObjects);
    EXPECT_FALSE(source.useTLS);
    EXPECT_FALSE(source.useTLSWithoutCertificate);
    EXPECT_TRUE(source.useDefaultCertificate);
    EXPECT_EQ(source.tlsCertificate, nullptr);
    EXPECT_FALSE(source.askUserNameAndPassword);
    EXPECT_EQ(source.authenticationLevel, 1);
    EXPECT_TRUE(source.loadImagesOnDemand);
    EXPECT_TRUE(source.firstFurtherFlag);  // the on-demand capability
    EXPECT_TRUE(source.prefetchImages);
    EXPECT_FALSE(source.secondFurtherFlag); // transient
    EXPECT_FALSE(source.thirdFurtherFlag);
    EXPECT_TRUE(source.extraEntries.empty());
    EXPECT_EQ(source.retrieveMethod, zodcm::StudiesSourceConfig::RetrieveMethod::Get);
    EXPECT_TRUE(source.identifier.empty() && source.secondIdentifier.empty() && source.group.empty());
    EXPECT_TRUE(source.members.empty());
    EXPECT_FALSE(source.isGroup || source.keywords || source.anonymization);
    EXPECT_TRUE(source == zodcm::StudiesSource());
}

TEST_F(StudiesSources, TheRetrieveMethodIsAMoveOnlyForAStoredOne)
{
    using Method = zodcm::StudiesSourceConfig::RetrieveMethod;
    struct Case {
        int stored; // -1: no value
        Method expected;
    };
    const Case cases[] = {{-1, Method::Get}, {0, Method::Get}, {1, Method::Move}, {2, Method::Get}, {7, Method::Get}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteUsableDevice(kDeviceSection);
        if (c.stored < 0)
            Profile::WriteRegistryString(kDeviceSection, L"RetrieveMethod", nullptr);
        else
            Profile::WriteRegistryInt(kDeviceSection, L"RetrieveMethod", c.stored);
        StudiesSource source;
        ASSERT_TRUE(StudiesSource::ReadDevice(kDevice, source));
        EXPECT_EQ(source.retrieveMethod, c.expected);
    }
}

TEST(StudiesSourceDefaults, TwoSourcesDifferingOnlyInTheRetrieveMethodDiffer)
{
    zodcm::StudiesSource get;
    zodcm::StudiesSource move;
    move.retrieveMethod = zodcm::StudiesSourceConfig::RetrieveMethod::Move;
    EXPECT_FALSE(get == move);
    get = move;
    EXPECT_TRUE(get == move) << "assignment copies it";
}

TEST(StudiesSourceDefaults, AssignmentCopiesEveryPartAndKeepsTheCertificateShared)
{
    zodcm::StudiesSource source;
    source.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kRemoteDevice);
    source.identifier = "{6B1E2C3D-0000-4A5B-9C8D-1234567890AB}";
    source.secondIdentifier = "/media";
    source.group = "{6B1E2C3D-0000-4A5B-9C8D-1234567890AC}";
    source.members.emplace_back(zodcm::StudiesSourceKey::kRemoteDevice);
    source.isGroup = true;
    source.keywords = true;
    source.anonymization = true;
    source.description = "Archive";
    source.useDefaultCertificate = false;
    source.tlsCertificate = utility::intrusive_ptr<tls::Certificate>(new tls::Certificate("{}"));
    zodcm::StudiesSource copy;
    copy = source;
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(copy.isGroup, source.isGroup);
    EXPECT_EQ(copy.tlsCertificate, source.tlsCertificate);
}

}
