/*
 * Exercises the network getters and setters of Settings on an empty profile, both through the API
 * and by writing registry values behind its back. The getters keep a cache, so a test that changes
 * the registry directly calls Settings::ResetCache before it expects the new value. The numeric
 * tests walk one table, kNumbers, and put raw values in place with Store. The text tests cover the
 * fallback of the AE title with its log line, plain round trips, and the protected certificate,
 * which must be refused when it is of the wrong kind.
 */
#include "settings/NetworkSettings.h"

#include "core/diagnostics/LogFile.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/platform/registry/RegistryTestSupport.h"
#include "tests/settings/ProtectWithTool.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

namespace {

using NetworkSettings = qvtest::EmptyProfile;

// Values travel as 64-bit signed numbers so that int and 32-bit unsigned settings fit one table
// and 0xFFFFFFFF does not turn into -1 when compared.
struct NumberCase {
    const wchar_t* entry;
    std::function<std::int64_t()> get;
    std::function<bool(std::int64_t)> set;
    std::int64_t defaultValue;
    std::int64_t lowest;  // the smallest value kept as stored
    std::int64_t highest; // the largest
};

// A lowest of 0 switches off the below-range check and a highest of 0xFFFFFFFF the above-range
// checks, because no 32-bit value lies beyond those ends.
const NumberCase kNumbers[] = {
    {L"StoreSCPPort", [] { return Settings::GetStoreSCPPort(); },
     [](std::int64_t v) { return Settings::SetStoreSCPPort(static_cast<std::uint32_t>(v)); }, 0, 0, 65535},
    {L"StoreSCPTLSPort", [] { return Settings::GetStoreSCPTLSPort(); },
     [](std::int64_t v) { return Settings::SetStoreSCPTLSPort(static_cast<std::uint32_t>(v)); }, 0, 0, 65535},
    {L"StoreSCPMaxAssociations", [] { return Settings::GetStoreSCPMaxAssociations(); },
     [](std::int64_t v) { return Settings::SetStoreSCPMaxAssociations(static_cast<std::uint32_t>(v)); }, 8, 1,
     0xFFFFFFFF},
    {L"NetworkConnectTimeout", [] { return Settings::GetNetworkConnectTimeout(); },
     [](std::int64_t v) { return Settings::SetNetworkConnectTimeout(static_cast<int>(v)); }, 10, 1, 3600},
    {L"NetworkAcseTimeout", [] { return Settings::GetNetworkAcseTimeout(); },
     [](std::int64_t v) { return Settings::SetNetworkAcseTimeout(static_cast<int>(v)); }, 30, 1, 3600},
    {L"NetworkDimseTimeout", [] { return Settings::GetNetworkDimseTimeout(); },
     [](std::int64_t v) { return Settings::SetNetworkDimseTimeout(static_cast<int>(v)); }, 60, 1, 3600},
    {L"MaxReceivedObjectSize", [] { return Settings::GetMaxReceivedObjectSize(); },
     [](std::int64_t v) { return Settings::SetMaxReceivedObjectSize(static_cast<std::uint32_t>(v)); }, 2048, 1,
     0xFFFFFFFF},
    {L"MaxQueryAnswers", [] { return Settings::GetMaxQueryAnswers(); },
     [](std::int64_t v) { return Settings::SetMaxQueryAnswers(static_cast<std::uint32_t>(v)); }, 5000, 1, 0xFFFFFFFF},
};

// Copies each wide character into one char, which is right only for ASCII text such as the entry
// names in the table.
std::string Narrow(const wchar_t* entry)
{
    return std::string(entry, entry + std::wcslen(entry));
}

// Binary mode keeps the string length equal to the byte count, so a length taken earlier serves as
// an offset into a later read. A file that can't be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Writes past the setters, so values they might treat differently still reach the registry. The
// reset must follow the write, or a getter could answer with the number it cached before. A failed
// ASSERT here leaves this helper, not the calling test.
void Store(const wchar_t* entry, std::uint32_t value)
{
    ASSERT_TRUE(Profile::WriteRegistryInt(L"DICOM", entry, static_cast<int>(value)));
    Settings::ResetCache();
}

TEST_F(NetworkSettings, NumbersReadTheirDefaultWhenMissingOrOutOfRange)
{
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(Narrow(c.entry));
        Settings::ResetCache();
        EXPECT_EQ(c.get(), c.defaultValue) << "missing";
        // Both ends and one value between them. The cap of 70000 bounds the middle one: 1 to
        // 0xFFFFFFFF gives (1 + 70000) / 2 = 35000, a port gives 32767 and a timeout 1800.
        const std::int64_t kept[] = {c.lowest, c.highest, (c.lowest + std::min<std::int64_t>(c.highest, 70000)) / 2};
        for (const std::int64_t value : kept) {
            Store(c.entry, static_cast<std::uint32_t>(value));
            EXPECT_EQ(c.get(), value) << "kept " << value;
        }
        // With a lowest of 0, the value below would wrap to 0xFFFFFFFF when cast.
        if (c.lowest > 0) {
            Store(c.entry, static_cast<std::uint32_t>(c.lowest - 1));
            EXPECT_EQ(c.get(), c.defaultValue) << "below the range";
        }
        // For the full 32-bit range, highest + 1 would wrap to 0, and 0xFFFFFFFF would be a legal
        // value instead of a negative one.
        if (c.highest < 0xFFFFFFFF) {
            Store(c.entry, static_cast<std::uint32_t>(c.highest + 1));
            EXPECT_EQ(c.get(), c.defaultValue) << "above the range";
            Store(c.entry, 0xFFFFFFFFu); // -1 as a signed number
            EXPECT_EQ(c.get(), c.defaultValue) << "a negative number";
        }
    }
}

TEST_F(NetworkSettings, SettersWriteTheStoreAndTheCacheAnswersUntilReset)
{
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(Narrow(c.entry));
        // No default in the table equals lowest + 1 or lowest + 2 (ports give 1 and 2 against 0),
        // so a getter that fell back to its default would fail here.
        ASSERT_TRUE(c.set(c.lowest + 1));
        EXPECT_EQ(c.get(), c.lowest + 1);
        EXPECT_EQ(Profile::ReadRegistryInt(L"DICOM", c.entry, -7), static_cast<UINT>(c.lowest + 1));
        // Written behind the getter's back: the cache answers until it is reset.
        ASSERT_TRUE(Profile::WriteRegistryInt(L"DICOM", c.entry, static_cast<int>(c.lowest + 2)));
        EXPECT_EQ(c.get(), c.lowest + 1);
        Settings::ResetCache();
        EXPECT_EQ(c.get(), c.lowest + 2);
    }
}

TEST_F(NetworkSettings, TheLocalAETitleFallsBackOnAnInvalidValueWithALogLine)
{
    const std::filesystem::path log = qvtest::PrivateHome() / "network-settings.log";
    ASSERT_TRUE(eventlog::TheLogger().Open(log, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
    struct Case {
        const wchar_t* stored; // null: no value
        const char* expected;
        // Whether reading the value must add log text that names the entry.
        bool logged;
    };
    // A missing or empty value falls back silently. Sixteen characters are kept and seventeen are
    // not; spaces around or inside a title stay, but a title of spaces alone is invalid, as are a
    // backslash, a tab and letters outside ASCII.
    const Case cases[] = {
        {nullptr, "QUENRYVADA", false},       {L"", "QUENRYVADA", false},
        {L"VIEWER1", "VIEWER1", false},       {L"SIXTEEN_CHARS_AE", "SIXTEEN_CHARS_AE", false},
        {L" A B ", " A B ", false},           {L"SEVENTEEN_CHARSAE", "QUENRYVADA", true},
        {L"BACK\\SLASH", "QUENRYVADA", true}, {L"    ", "QUENRYVADA", true},
        {L"TAB\tAE", "QUENRYVADA", true},     {L"J\u00c9R\u00d4ME", "QUENRYVADA", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Clears what the previous round stored, so that the null case really finds no value.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        if (c.stored != nullptr) {
            ASSERT_TRUE(Profile::WriteRegistryString(L"DICOM", L"LocalAETitle", c.stored));
        }
        Settings::ResetCache();
        // The log stays open across all rounds, so this size marks where the text of the current
        // round begins. The check below depends on a line having reached the file by the time the
        // getter returns.
        const std::size_t before = ReadText(log).size();
        EXPECT_EQ(Settings::GetLocalAETitle(), c.expected);
        EXPECT_EQ(Settings::GetLocalAETitle(), c.expected) << "cached";
        const std::string written = ReadText(log).substr(before);
        EXPECT_EQ(written.find("LocalAETitle") != std::string::npos, c.logged) << written;
    }
    ASSERT_TRUE(Settings::SetLocalAETitle("OTHERAE"));
    EXPECT_EQ(Settings::GetLocalAETitle(), "OTHERAE");
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetLocalAETitle(), "OTHERAE");
    eventlog::TheLogger().Close();
}

TEST_F(NetworkSettings, TextsOfTheReceiverAndTheTrustedFolder)
{
    EXPECT_EQ(Settings::GetStoreSCPBindAddress(), "");
    EXPECT_EQ(Settings::GetTLSTrustedCertificates(), L"");
    ASSERT_TRUE(Settings::SetStoreSCPBindAddress("127.0.0.1"));
    ASSERT_TRUE(Settings::SetTLSTrustedCertificates(L"/etc/trusted \u00e9"));
    // Without this the cache could answer, and nothing would show that the texts, the accented
    // letter included, survive the registry.
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetStoreSCPBindAddress(), "127.0.0.1");
    EXPECT_EQ(Settings::GetTLSTrustedCertificates(), L"/etc/trusted \u00e9");
}

TEST_F(NetworkSettings, TheProgramsCertificateIsReadFromTheProtectedValueAndNeverCached)
{
    // Filled beforehand to show that a failed read clears the caller's string.
    std::string json = "left over";
    EXPECT_FALSE(Settings::GetTLSCertificate(json));
    EXPECT_TRUE(json.empty());

    const std::string document = R"({"cert":"AAAA","pkey":{"key":"BBBB"}})";
    const std::string stored = qvtest::ProtectWithTool("certificate", document);
    // An empty string passed to the setter removes the value, as the end of this test shows, so a
    // failed tool run has to stop the test here.
    ASSERT_FALSE(stored.empty());
    ASSERT_TRUE(Settings::SetTLSCertificate(stored));
    ASSERT_TRUE(Settings::GetTLSCertificate(json));
    EXPECT_EQ(json, document);

    // A password's protected value is of the other kind: refused, nothing handed out.
    ASSERT_TRUE(Settings::SetTLSCertificate(qvtest::ProtectWithTool("string", document)));
    EXPECT_FALSE(Settings::GetTLSCertificate(json));
    EXPECT_TRUE(json.empty());

    // Puts a readable certificate back first, so that the failure below comes from the removal and
    // not from the refused value.
    ASSERT_TRUE(Settings::SetTLSCertificate(stored));
    ASSERT_TRUE(Settings::SetTLSCertificate(""));
    EXPECT_FALSE(Settings::GetTLSCertificate(json)) << "removed, with no cache to answer";
}

}
