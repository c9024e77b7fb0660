#pragma once
// A place studies come from: a built-in source (local study store, DICOMDIR, worklist, the
// studies of an external study-sending application, prior studies) or a remote DICOM device or
// group of devices configured below "DICOM\RemoteDevices" in the settings. A copy keeps the key
// and stands for the same source.
//
// The settings operations here first make sure the older DICOM settings have been moved.
#include "core/diagnostics/Forward.h"
#include "dicom/StudiesSourceConfig.h"
#include "dicom/StudiesSourceKey.h"
#include "platform/base/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace zodcm {

class StudiesSource : public StudiesSourceConfig {
public:
    // Identifiers of the built-in sources and of the default device.
    static constexpr char kLocalStudiesIdentifier[] = "{00000000-0000-0000-0001-000000000001}";
    static constexpr char kDefaultDeviceIdentifier[] = "{00000000-0000-0000-0001-000000000002}";
    static constexpr char kDicomDirIdentifier[] = "{00000000-0000-0000-0001-000000000003}";
    static constexpr char kWorklistIdentifier[] = "{00000000-0000-0000-0001-000000000004}";
    static constexpr char kExternalStudiesIdentifier[] = "{00000000-0000-0000-0001-000000000005}";
    static constexpr char kPriorStudiesIdentifier[] = "{00000000-0000-0000-0001-000000000006}";

    // Reads of the order value that each find it changed before giving up on it.
    static constexpr int kMaxOrderReadAttempts = 8;

    StudiesSource() = default;
    StudiesSource(const StudiesSource&) = default;
    StudiesSource& operator=(const StudiesSource&) = default;
    ~StudiesSource() override = default;

    // The same source with the same settings. The on-demand capability and the group flag take
    // no part; a certificate counts only when the default one is not used, and then by identity.
    bool operator==(const StudiesSource& other) const;

    // The identifier, or the second identifier when the identifier is empty.
    const std::string& GetIdentity() const;

    // Fills `source` from the device's settings (it is overwritten in any case). The key's
    // serial is the one this device entry got at its first read in the process, a new one after
    // the entry was deleted. False when a device other than the default one lacks its description, host name,
    // port or AE title, or when `identifier` cannot name a device key. A stored password that
    // cannot be read leaves the device without password and user name; that is reported to
    // `logger` (may be none) without the stored value.
    static bool ReadDevice(const std::string& identifier, StudiesSource& source, eventlog::logger* logger = nullptr);
    // The device identifiers in the user's order, never empty: the default device stands in
    // for a missing, malformed or empty list. Built-in sources in the list are left out.
    static void ReadDevicesOrder(std::vector<std::string>& order);
    static void WriteDevicesOrder(const std::vector<std::string>& order);
    // Removes the device from the order and deletes its settings keys.
    static void DeleteDevice(const std::string& identifier);

    // How the order value is read: with `buffer` null, `capacity` receives the value's length
    // in characters; with a buffer of `capacity` characters it is filled. False on failure.
    using MultiStringReader = std::function<bool(wchar_t* buffer, DWORD& capacity)>;
    // ReadDevicesOrder over any reader. A value that keeps changing between the length query
    // and the read is given up after kMaxOrderReadAttempts, as a malformed one.
    static void ReadDevicesOrderWith(const MultiStringReader& read, std::vector<std::string>& order);

    StudiesSourceKey key;
    std::string identifier;       // GUID text in braces
    std::string secondIdentifier; // stands for the source when the identifier is empty
    std::string group;            // a device's group; a group entry's own identifier
    std::vector<StudiesSourceKey> members; // a group's member devices
    bool isGroup = false;
    bool keywords = false;        // keyword dictionaries apply to its studies
    bool anonymization = false;   // its studies are anonymised
};

}
