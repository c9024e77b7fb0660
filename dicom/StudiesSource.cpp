/*
 * Reads remote DICOM devices from the registry into StudiesSource records and maintains the stored
 * order of their identifiers. ReadDevicesOrder gives the identifiers, at least one, and ReadDevice
 * turns one of them into a record whose key serial stays the same across reads, because a
 * process-wide map remembers it. DeleteDevice forgets that serial, takes the identifier out of the
 * order and removes the device's settings. Each of these runs the settings migration before it
 * reads or writes the registry. Text is UTF-8 in the records and wide in the registry.
 */
#include "dicom/StudiesSource.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/SecretText.h"
#include "dicom/Utf8Conversion.h"
#include "platform/registry/Registry.h"
#include "platform/resources/StringTable.h"
#include "settings/DicomSettings.h"
#include "settings/Profile.h"
#include "settings/ProtectedValues.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace zodcm {

namespace {

constexpr wchar_t kRemoteDevices[] = L"DICOM\\RemoteDevices";
constexpr wchar_t kDevicesOrder[] = L"DevicesOrder";
constexpr char kUnicodeCharacterSet[] = "ISO_IR 192";
constexpr char kLatin1CharacterSet[] = "ISO_IR 100";
// Passed as the default when the character set is read, so that an absent entry can be told from a
// stored text.
constexpr wchar_t kCharacterSetMarker[] = L"####";

std::mutex g_deviceReadLock; // Serialises ReadDevice; guards g_deviceSerials.
// The key serial of each stored device entry read so far: a registry built again gives the same
// device the same key. A deleted entry's serial goes with it.
std::map<std::string, std::int32_t> g_deviceSerials;

std::wstring Widen(const std::string& text)
{
    std::wstring wide;
    Utf8ToWide(text.data(), text.size(), wide);
    return wide;
}

// An identifier becomes one key name below "DICOM\RemoteDevices" and "DICOM": an empty one or
// one with a "\" would name the parent key or a key elsewhere, which a read must not look at
// and a deletion must not remove.
bool IsDeviceKeyName(const std::string& identifier)
{
    return !identifier.empty() && identifier.find('\\') == std::string::npos;
}

// Call it only with an identifier that passed IsDeviceKeyName: the text is appended as it stands,
// so a backslash in it would lead to a deeper key.
std::wstring DeviceSection(const std::string& identifier)
{
    return std::wstring(kRemoteDevices) + L"\\" + Widen(identifier);
}

// Typed reads from one device's section. Nothing is kept between calls: each one asks Profile
// again.
class DeviceSettings {
public:
    explicit DeviceSettings(std::wstring section) : m_section(std::move(section)) {}

    std::string Text(const wchar_t* entry, const wchar_t* defaultValue = nullptr) const
    {
        return WideToUtf8String(Profile::ReadRegistryString(m_section.c_str(), entry, defaultValue));
    }
    std::wstring WideText(const wchar_t* entry) const { return Profile::ReadRegistryString(m_section.c_str(), entry); }
    std::int32_t Number(const wchar_t* entry, int defaultValue) const
    {
        return static_cast<std::int32_t>(Profile::ReadRegistryInt(m_section.c_str(), entry, defaultValue));
    }
    // True exactly when the stored number is 1.
    bool Flag(const wchar_t* entry, int defaultValue) const { return Number(entry, defaultValue) == 1; }

private:
    std::wstring m_section;
};

bool IsBuiltInIdentifier(const std::wstring& text)
{
    // Matched as whole texts of 38 characters, 36 for the GUID and 2 for its braces. The
    // identifier ending in 2 is not in the set, so an item with that text stays in the devices
    // order.
    static const wchar_t* const kBuiltIn[] = {
        L"{00000000-0000-0000-0001-000000000001}",
        L"{00000000-0000-0000-0001-000000000003}",
        L"{00000000-0000-0000-0001-000000000004}",
        L"{00000000-0000-0000-0001-000000000005}",
    };
    return text.size() == 38 &&
           std::any_of(std::begin(kBuiltIn), std::end(kBuiltIn), [&](const wchar_t* item) { return text == item; });
}

}

// Returns a reference into this record, valid only while the record lives and its identifiers are
// unchanged. It is empty when both identifiers are.
const std::string& StudiesSource::GetIdentity() const
{
    return identifier.empty() ? secondIdentifier : identifier;
}

// False means a refused identifier or a missing required entry; the source then holds its
// identifier, its key and whatever was read up to that point, so callers must not take it for a
// complete device. An unreadable certificate or password does not fail the read: it is logged, if
// there is a logger, and the device goes without. The lock is held throughout and is not
// recursive.
bool StudiesSource::ReadDevice(const std::string& deviceIdentifier, StudiesSource& source, eventlog::logger* logger)
{
    const std::lock_guard guard(g_deviceReadLock);
    Settings::MigrateDicomSettings();

    // Starts from a fresh record, so that no setting of an earlier read survives an early return.
    source = StudiesSource();
    source.identifier = deviceIdentifier;
    if (!IsDeviceKeyName(deviceIdentifier)) {
        source.key = StudiesSourceKey(StudiesSourceKey::kRemoteDevice);
        return false;
    }
    // A known device gets its remembered serial back; a new one keeps the serial its key was made
    // with, which is recorded for later reads. This happens before the entries are checked, so an
    // incomplete device has a lasting serial too.
    if (const auto known = g_deviceSerials.find(deviceIdentifier); known != g_deviceSerials.end()) {
        source.key.kind = StudiesSourceKey::kRemoteDevice;
        source.key.serial = known->second;
    } else {
        source.key = StudiesSourceKey(StudiesSourceKey::kRemoteDevice);
        g_deviceSerials.emplace(deviceIdentifier, source.key.serial);
    }
    // The default device may lack its description, host name, port and AE title, which are then
    // filled in below. Any other device that lacks one of them is refused, except that a group
    // needs only its description.
    const bool isDefault = deviceIdentifier == kDefaultDeviceIdentifier;
    const DeviceSettings settings(DeviceSection(deviceIdentifier));

    source.description = settings.Text(L"Description");
    if (source.description.empty()) {
        if (!isDefault)
            return false;
        source.description = WideToUtf8String(LoadStringText(IDS_SRC_PACS_STUDIES));
    }

    source.group = settings.Text(L"Group");
    // An entry whose group is its own identifier stands for the group itself. It needs no
    // connection settings, so the read succeeds here without looking for a host name or port.
    if (source.group == source.GetIdentity()) {
        source.isGroup = true;
        source.keywords = false;
        source.anonymization = false;
        source.characterSet = kUnicodeCharacterSet;
        return true;
    }
    source.isGroup = false;

    source.hostname = settings.Text(L"Hostname");
    if (source.hostname.empty()) {
        if (!isDefault)
            return false;
        source.hostname = "pacs";
    }
    source.port = settings.Number(L"Port", -1);
    // -1 is the value given for an absent port, so a stored -1 counts as absent too.
    if (source.port == -1) {
        if (!isDefault)
            return false;
        source.port = 104;
    }
    source.aeTitle = settings.Text(L"AETitle");
    if (source.aeTitle.empty()) {
        if (!isDefault)
            return false;
        source.aeTitle = "PACS";
    }

    // Three cases: 1 is yes, an absent entry is yes only for the default device, and any other
    // number is no, so a stored 0 turns it off even for the default device. Several settings below
    // depend on the result, so it must be known first.
    const std::int32_t productPacs = settings.Number(L"QuenryPACS", -1);
    source.productPacs = productPacs == 1 || (productPacs == -1 && isDefault);

    source.characterSet = settings.Text(L"CharacterSet", kCharacterSetMarker);
    // Without a stored character set, a product PACS gets UTF-8 (ISO_IR 192) and any other device
    // Latin-1 (ISO_IR 100).
    if (source.characterSet == "####")
        source.characterSet = source.productPacs ? kUnicodeCharacterSet : kLatin1CharacterSet;

    source.storeSCP = settings.Flag(L"StoreSCP", 1);
    source.queryRetrieveSCU = settings.Flag(L"QueryRetrieveSCU", 1);
    // Keywords need all three: a product PACS, the program-wide setting and the device's own flag,
    // which is off unless stored as 1.
    source.keywords = source.productPacs && Settings::GetKeywords() && settings.Flag(L"Keywords", 0);
    source.anonymization = source.productPacs && settings.Flag(L"Anonymization", 0);
    source.acceptFirstTranferSyntax = settings.Flag(L"AcceptFirstTranferSyntax", 1);
    source.queryRetrieveAtSeriesAndImageLevel = settings.Flag(L"QueryRetrieveAtSeriesAndImageLevel", 1);
    source.retrieveOnlyMissingObjects = settings.Flag(L"RetrieveOnlyMissingObjects", 1);
    source.sendOnlyMissingObjects = settings.Flag(L"SendOnlyMissingObjects", 1);
    source.loadImagesOnDemand = settings.Flag(L"LoadImagesOnDemand", 0);
    source.prefetchImages = settings.Flag(L"PrefetchImages", 1);
    source.useTLS = settings.Flag(L"UseTLS", 0);
    source.useTLSWithoutCertificate = settings.Flag(L"UseTLSWithoutCertificate", 0);
    source.authenticationLevel = Settings::AuthenticationLevelFromValue(settings.Number(L"AuthenticationLevel", 1));
    source.useDefaultCertificate = settings.Flag(L"UseDefaultCertificate", 1);
    // Any number but 1 keeps the default, so an unknown method never goes unnoticed as a move.
    source.retrieveMethod = settings.Number(L"RetrieveMethod", 0) == 1 ? RetrieveMethod::Move : RetrieveMethod::Get;

    // A protected value is Base64 behind an ASCII tag; anything else cannot decode anyway.
    const std::wstring storedCertificate = settings.WideText(L"TLSCertificate");
    std::string narrowCertificate;
    narrowCertificate.reserve(storedCertificate.size());
    for (const wchar_t character : storedCertificate)
        narrowCertificate.push_back(character > 127 ? '?' : static_cast<char>(character));
    std::string json;
    if (Profile::UnprotectCertificate(narrowCertificate, json)) {
        source.tlsCertificate = new tls::Certificate(std::move(json));
    } else {
        source.tlsCertificate = nullptr;
        if (!narrowCertificate.empty() && logger != nullptr)
            logger->Print(eventlog::kLevelWarning,
                          "Remote device %s: the stored TLS certificate cannot be read; the device has none",
                          deviceIdentifier.c_str());
    }
    // Wiped on both paths: a failed decode may have left text behind, and a moved-from string may
    // still hold characters.
    SecretText::Wipe(json);

    source.askUserNameAndPassword = settings.Flag(L"AskUserNameAndPassword", source.productPacs ? 1 : 0);

    const std::string storedPassword = settings.Text(L"UserPassword");
    // The user name is taken only together with a decoded password, so a record never has a stored
    // name beside a password that could not be read. The warning is given only when something was
    // stored.
    const bool decoded = Profile::UnprotectString(storedPassword, source.userPassword);
    if (decoded) {
        source.userName = settings.Text(L"UserName");
    } else {
        SecretText::Wipe(source.userPassword);
        source.userName.clear();
        if (!storedPassword.empty() && logger != nullptr)
            logger->Print(eventlog::kLevelWarning,
                          "Remote device %s: the stored password cannot be read; the device has no password",
                          deviceIdentifier.c_str());
    }
    return true;
}

// The reader is called twice per attempt: with a null buffer it reports the length in characters,
// then it fills the buffer and sets the capacity to what it delivered. Taking it as a parameter
// keeps the parsing apart from the registry.
void StudiesSource::ReadDevicesOrderWith(const MultiStringReader& read, std::vector<std::string>& order)
{
    order.clear();
    // The value may change between the length query and the read; each change starts over,
    // but a value that never holds still is given up rather than read for ever.
    for (int attempt = 0; attempt < kMaxOrderReadAttempts; ++attempt) {
        DWORD length = 0;
        // A length of 1 is the closing NUL alone, which is an empty list.
        if (!read(nullptr, length) || length <= 1)
            break;
        std::vector<wchar_t> buffer(length);
        DWORD capacity = length;
        if (!read(buffer.data(), capacity))
            continue;
        // Never parses past the buffer, even if the reader reports more than it was given room
        // for.
        const std::size_t end = std::min<std::size_t>(capacity, buffer.size());
        std::size_t position = 0;
        // An empty string ends the list. With "A", NUL, "B", NUL, NUL the items start at 0 and 2,
        // and the NUL at 4 stops the loop. A last item without its NUL is still taken, since the
        // search then stops at the end.
        while (position < end && buffer[position] != L'\0') {
            const auto* const first = buffer.data() + position;
            const wchar_t* const last = std::find(first, static_cast<const wchar_t*>(buffer.data() + end), L'\0');
            const std::wstring item(first, last);
            if (!IsBuiltInIdentifier(item))
                order.push_back(WideToUtf8String(item));
            position += item.size() + 1;
        }
        break;
    }
    // Also reached when every attempt failed or only built-in identifiers were stored, so callers
    // always get at least one device.
    if (order.empty())
        order.emplace_back(kDefaultDeviceIdentifier);
}

void StudiesSource::ReadDevicesOrder(std::vector<std::string>& order)
{
    Settings::MigrateDicomSettings();
    ReadDevicesOrderWith(
        [](wchar_t* buffer, DWORD& capacity) {
            return Profile::ReadRegistryMultiString(kRemoteDevices, kDevicesOrder, buffer, capacity);
        },
        order);
}

// Items must not be empty, because reading stops at the first empty string. The order {"A", "B"}
// is written as "A", NUL, "B", NUL and the closing NUL.
void StudiesSource::WriteDevicesOrder(const std::vector<std::string>& order)
{
    Settings::MigrateDicomSettings();
    std::wstring list;
    for (const std::string& item : order) {
        list += Widen(item);
        list.push_back(L'\0');
    }
    // c_str() adds the closing empty string.
    Profile::WriteRegistryMultiString(kRemoteDevices, kDevicesOrder, list.c_str());
}

void StudiesSource::DeleteDevice(const std::string& deviceIdentifier)
{
    Settings::MigrateDicomSettings();
    if (!IsDeviceKeyName(deviceIdentifier))
        return;
    {
        // The lock covers the map only and is released before the registry work.
        const std::lock_guard guard(g_deviceReadLock);
        g_deviceSerials.erase(deviceIdentifier);
    }
    std::vector<std::string> order;
    ReadDevicesOrder(order);
    const auto found = std::find(order.begin(), order.end(), deviceIdentifier);
    // ReadDevicesOrder leaves out built-in identifiers, so the list written back no longer has
    // them. Deleting the last device writes an empty list, which reads back as the default device.
    if (found != order.end()) {
        order.erase(found);
        WriteDevicesOrder(order);
        Profile::WriteRegistryString(DeviceSection(deviceIdentifier).c_str(), nullptr, nullptr);
    }
    // Done even when the device was not in the order. RegDeleteKeyW removes only a key without
    // subkeys, and its result is ignored, since the key need not exist.
    if (HKEY dicom = Profile::OpenAppSubKey(L"DICOM", false, false); dicom != nullptr) {
        RegDeleteKeyW(dicom, Widen(deviceIdentifier).c_str());
        RegCloseKey(dicom);
    }
}

// Compares group by group and stops at the first difference. A new setting takes part only once it
// is added here.
bool StudiesSource::operator==(const StudiesSource& other) const
{
    if (key != other.key || identifier != other.identifier || secondIdentifier != other.secondIdentifier)
        return false;
    if (description != other.description || group != other.group || members != other.members)
        return false;
    if (hostname != other.hostname || port != other.port || aeTitle != other.aeTitle)
        return false;
    if (queryRetrieveSCU != other.queryRetrieveSCU || storeSCP != other.storeSCP || productPacs != other.productPacs)
        return false;
    if (characterSet != other.characterSet || keywords != other.keywords || anonymization != other.anonymization)
        return false;
    if (acceptFirstTranferSyntax != other.acceptFirstTranferSyntax
        || queryRetrieveAtSeriesAndImageLevel != other.queryRetrieveAtSeriesAndImageLevel
        || retrieveOnlyMissingObjects != other.retrieveOnlyMissingObjects
        || sendOnlyMissingObjects != other.sendOnlyMissingObjects || useTLS != other.useTLS
        || useTLSWithoutCertificate != other.useTLSWithoutCertificate)
        return false;
    if (authenticationLevel != other.authenticationLevel || useDefaultCertificate != other.useDefaultCertificate)
        return false;
    // The device's own certificate counts only when it is in use; the check above has already made
    // sure that both sides agree on useDefaultCertificate.
    if (!useDefaultCertificate && tlsCertificate != other.tlsCertificate)
        return false;
    if (askUserNameAndPassword != other.askUserNameAndPassword || userName != other.userName
        || userPassword != other.userPassword)
        return false;
    if (loadImagesOnDemand != other.loadImagesOnDemand || prefetchImages != other.prefetchImages
        || secondFurtherFlag != other.secondFurtherFlag || thirdFurtherFlag != other.thirdFurtherFlag)
        return false;
    return extraEntries == other.extraEntries && retrieveMethod == other.retrieveMethod;
}

}
