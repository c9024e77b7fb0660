/*
 * Reads and writes the network values of the DICOM registry section through Profile, with a cache
 * in front of every value but the certificate. Numbers go through LoadNumber and StoreNumber,
 * which pair a cache with a NumberSetting that gives the entry name, default and range. Texts are
 * kept in optionals guarded by the settings lock and filled on first use. MigrateDicomSettings
 * runs before each access to the store, so a value is looked up only after the migration had its
 * turn.
 */
#include "settings/NetworkSettings.h"

#include "core/diagnostics/LogFile.h"
#include "settings/DicomSettings.h"
#include "settings/Profile.h"
#include "settings/ProtectedValues.h"
#include "settings/SettingsCache.h"

#include <mutex>
#include <optional>

namespace Settings {
namespace {

constexpr const wchar_t* kDicom = L"DICOM";

// The number caches hold what the getter answers; -1 is the unread mark.
CachedValue<std::int64_t> g_storeScpPort{-1};
CachedValue<std::int64_t> g_storeScpTlsPort{-1};
CachedValue<std::int64_t> g_storeScpMaxAssociations{-1};
CachedValue<std::int64_t> g_connectTimeout{-1};
CachedValue<std::int64_t> g_acseTimeout{-1};
CachedValue<std::int64_t> g_dimseTimeout{-1};
CachedValue<std::int64_t> g_maxReceivedObjectSize{-1};
CachedValue<std::int64_t> g_maxQueryAnswers{-1};

// The text caches, under the settings lock; none is unread.
std::optional<std::string> g_localAeTitle;
std::optional<std::string> g_bindAddress;
std::optional<std::wstring> g_trustedCertificates;
// Takes no lock itself, so whoever runs this step has to hold the settings lock. An emptied
// optional makes the next getter read the store again.
void ResetTextCaches()
{
    g_localAeTitle.reset();
    g_bindAddress.reset();
    g_trustedCertificates.reset();
}
CacheResetStep g_textCachesReset{ResetTextCaches};

// Describes one stored number. The lowest value must stay at 0 or above: -1 marks an unread cache,
// so a valid -1 would be read from the store again on every call.
struct NumberSetting {
    const wchar_t* entry;
    std::int64_t defaultValue;
    std::int64_t lowest;  // a stored number below it reads as the default
    std::int64_t highest; // and above it
};

constexpr NumberSetting kStoreScpPort{L"StoreSCPPort", 0, 0, 65535};
constexpr NumberSetting kStoreScpTlsPort{L"StoreSCPTLSPort", 0, 0, 65535};
// The top of the range is the largest unsigned double word, so only the lower bound can reject a
// number here: a stored 0 reads as 8.
constexpr NumberSetting kStoreScpMaxAssociations{L"StoreSCPMaxAssociations", 8, 1, 0xFFFFFFFF};
constexpr NumberSetting kConnectTimeout{L"NetworkConnectTimeout", 10, 1, 3600};
constexpr NumberSetting kAcseTimeout{L"NetworkAcseTimeout", 30, 1, 3600};
constexpr NumberSetting kDimseTimeout{L"NetworkDimseTimeout", 60, 1, 3600};
constexpr NumberSetting kMaxReceivedObjectSize{L"MaxReceivedObjectSize", 2048, 1, 0xFFFFFFFF};
constexpr NumberSetting kMaxQueryAnswers{L"MaxQueryAnswers", 5000, 1, 0xFFFFFFFF};

// Out-of-range numbers are replaced by the default, not clamped to the nearest bound: a connect
// timeout of 4000 gives 10, not 3600.
std::int64_t Checked(const NumberSetting& setting, std::int64_t value)
{
    return value < setting.lowest || value > setting.highest ? setting.defaultValue : value;
}

// Answers from the cache and reads the store only while the cache holds -1. The checked number is
// what gets cached, so a bad or missing value costs one registry read and then answers as the
// default until a reset.
std::int64_t LoadNumber(CachedValue<std::int64_t>& cache, const NumberSetting& setting)
{
    std::int64_t value = cache.Load();
    if (value == -1) {
        MigrateDicomSettings();
        // Stored as an unsigned double word: a "negative" number is a large one.
        const std::int64_t stored =
            Profile::ReadRegistryInt(kDicom, setting.entry, static_cast<int>(setting.defaultValue));
        // The 64-bit type keeps large numbers positive. A stored 0xFFFFFFFF arrives as 4294967295,
        // which exceeds 3600 for a timeout and gives the default, but is a valid association
        // limit.
        value = Checked(setting, stored);
        cache.Store(value);
    }
    return value;
}

// Caches the checked number but writes the number as given. Both lead to the same answer: port
// 70000 is cached as 0 and stored as 70000, which LoadNumber turns into 0 after a reset. The cache
// keeps the new number even when the write fails.
bool StoreNumber(CachedValue<std::int64_t>& cache, const NumberSetting& setting, std::int64_t value)
{
    MigrateDicomSettings();
    cache.Store(Checked(setting, value));
    // A negative number wraps to a large unsigned one. A timeout of -5 is stored as 4294967291,
    // which lies above 3600 and so reads back as the default, matching what was cached.
    return Profile::WriteRegistryInt(kDicom, setting.entry, static_cast<int>(static_cast<std::uint32_t>(value)));
}

// The text's characters as bytes when every one is of the default repertoire (printable ASCII),
// else nothing.
std::optional<std::string> Narrow(const std::wstring& text)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (const wchar_t character : text) {
        if (character < 0x20 || character > 0x7E)
            return std::nullopt;
        narrow.push_back(static_cast<char>(character));
    }
    return narrow;
}

// Widens byte by byte without decoding. A byte of 0x80 or more becomes a character outside
// printable ASCII whether char is signed or not, so Narrow rejects it afterwards.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Narrow has already refused control characters and anything beyond ASCII, so the size counted
// here is both bytes and characters. "CT 1" passes, while a text of 17 letters or of spaces alone
// does not.
bool IsValidAeTitle(const std::wstring& text)
{
    const std::optional<std::string> narrow = Narrow(text);
    return narrow && !narrow->empty() && narrow->size() <= 16 && narrow->find('\\') == std::string::npos &&
           narrow->find_first_not_of(' ') != std::string::npos;
}

}

std::string GetLocalAETitle()
{
    const std::lock_guard lock(GetSettingsLock());
    if (!g_localAeTitle) {
        MigrateDicomSettings();
        const std::wstring stored = Profile::ReadRegistryString(kDicom, L"LocalAETitle", L"");
        if (stored.empty()) {
            g_localAeTitle = kDefaultLocalAETitle;
        } else if (!IsValidAeTitle(stored)) {
            // Only the length goes to the log: the stored text may hold anything.
            eventlog::TheLogger().Print(eventlog::kLevelWarning,
                                        "DICOM: the stored LocalAETitle (%zu characters) is not a valid AE title; "
                                        "the program calls itself %s",
                                        stored.size(), kDefaultLocalAETitle);
            g_localAeTitle = kDefaultLocalAETitle;
        } else {
            // IsValidAeTitle accepted this text, so Narrow cannot come back empty and the
            // dereference holds.
            g_localAeTitle = *Narrow(stored);
        }
    }
    return *g_localAeTitle;
}

bool SetLocalAETitle(const std::string& aeTitle)
{
    const std::lock_guard lock(GetSettingsLock());
    MigrateDicomSettings();
    const std::wstring wide = Widen(aeTitle);
    // The cache takes what a later read of the same text would give, so an invalid title answers
    // as the default at once, although the text itself is still written below.
    g_localAeTitle = IsValidAeTitle(wide) ? aeTitle : std::string(kDefaultLocalAETitle);
    return Profile::WriteRegistryString(kDicom, L"LocalAETitle", wide.c_str());
}

std::uint32_t GetStoreSCPPort()
{
    return static_cast<std::uint32_t>(LoadNumber(g_storeScpPort, kStoreScpPort));
}

bool SetStoreSCPPort(std::uint32_t port)
{
    return StoreNumber(g_storeScpPort, kStoreScpPort, port);
}

std::uint32_t GetStoreSCPTLSPort()
{
    return static_cast<std::uint32_t>(LoadNumber(g_storeScpTlsPort, kStoreScpTlsPort));
}

bool SetStoreSCPTLSPort(std::uint32_t port)
{
    return StoreNumber(g_storeScpTlsPort, kStoreScpTlsPort, port);
}

std::string GetStoreSCPBindAddress()
{
    const std::lock_guard lock(GetSettingsLock());
    if (!g_bindAddress) {
        MigrateDicomSettings();
        // An address is plain ASCII; anything else could never be bound and reads as all.
        g_bindAddress =
            Narrow(Profile::ReadRegistryString(kDicom, L"StoreSCPBindAddress", L"")).value_or(std::string());
    }
    return *g_bindAddress;
}

bool SetStoreSCPBindAddress(const std::string& address)
{
    const std::lock_guard lock(GetSettingsLock());
    MigrateDicomSettings();
    const std::wstring wide = Widen(address);
    // Mirrors the getter: an address with a character outside printable ASCII is cached as empty,
    // which means listening on every address, while the given text goes to the store.
    g_bindAddress = Narrow(wide).value_or(std::string());
    return Profile::WriteRegistryString(kDicom, L"StoreSCPBindAddress", wide.c_str());
}

std::uint32_t GetStoreSCPMaxAssociations()
{
    return static_cast<std::uint32_t>(LoadNumber(g_storeScpMaxAssociations, kStoreScpMaxAssociations));
}

bool SetStoreSCPMaxAssociations(std::uint32_t count)
{
    return StoreNumber(g_storeScpMaxAssociations, kStoreScpMaxAssociations, count);
}

int GetNetworkConnectTimeout()
{
    return static_cast<int>(LoadNumber(g_connectTimeout, kConnectTimeout));
}

bool SetNetworkConnectTimeout(int seconds)
{
    return StoreNumber(g_connectTimeout, kConnectTimeout, seconds);
}

int GetNetworkAcseTimeout()
{
    return static_cast<int>(LoadNumber(g_acseTimeout, kAcseTimeout));
}

bool SetNetworkAcseTimeout(int seconds)
{
    return StoreNumber(g_acseTimeout, kAcseTimeout, seconds);
}

int GetNetworkDimseTimeout()
{
    return static_cast<int>(LoadNumber(g_dimseTimeout, kDimseTimeout));
}

bool SetNetworkDimseTimeout(int seconds)
{
    return StoreNumber(g_dimseTimeout, kDimseTimeout, seconds);
}

std::uint32_t GetMaxReceivedObjectSize()
{
    return static_cast<std::uint32_t>(LoadNumber(g_maxReceivedObjectSize, kMaxReceivedObjectSize));
}

bool SetMaxReceivedObjectSize(std::uint32_t mebibytes)
{
    return StoreNumber(g_maxReceivedObjectSize, kMaxReceivedObjectSize, mebibytes);
}

std::uint32_t GetMaxQueryAnswers()
{
    return static_cast<std::uint32_t>(LoadNumber(g_maxQueryAnswers, kMaxQueryAnswers));
}

bool SetMaxQueryAnswers(std::uint32_t count)
{
    return StoreNumber(g_maxQueryAnswers, kMaxQueryAnswers, count);
}

bool GetTLSCertificate(std::string& json)
{
    json.clear();
    MigrateDicomSettings();
    const std::optional<std::string> stored = Narrow(Profile::ReadRegistryString(kDicom, L"TLSCertificate", L""));
    if (!stored || stored->empty())
        return false;
    // A failed decode may have left part of a document in the output, so it is emptied again
    // before returning. The log line names the value but not its contents.
    if (!Profile::UnprotectCertificate(*stored, json)) {
        json.clear();
        eventlog::TheLogger().Print(eventlog::kLevelWarning,
                                    "DICOM: the stored TLSCertificate cannot be read; the program has no certificate");
        return false;
    }
    return true;
}

bool SetTLSCertificate(const std::string& protectedValue)
{
    MigrateDicomSettings();
    // A null text makes Profile delete the entry, and an entry that is already missing counts as
    // success. An empty string would leave an empty value behind instead.
    if (protectedValue.empty())
        return Profile::WriteRegistryString(kDicom, L"TLSCertificate", nullptr);
    return Profile::WriteRegistryString(kDicom, L"TLSCertificate", Widen(protectedValue).c_str());
}

std::wstring GetTLSTrustedCertificates()
{
    const std::lock_guard lock(GetSettingsLock());
    if (!g_trustedCertificates) {
        MigrateDicomSettings();
        g_trustedCertificates = Profile::ReadRegistryString(kDicom, L"TLSTrustedCertificates", L"");
    }
    return *g_trustedCertificates;
}

bool SetTLSTrustedCertificates(const std::wstring& folder)
{
    const std::lock_guard lock(GetSettingsLock());
    MigrateDicomSettings();
    // The folder is cached and written as given, with no check that it exists.
    g_trustedCertificates = folder;
    return Profile::WriteRegistryString(kDicom, L"TLSTrustedCertificates", folder.c_str());
}

}
