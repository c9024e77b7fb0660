#pragma once
// Remote devices written into the settings as the user's options write them ("DICOM\RemoteDevices",
// one key per device and the "DevicesOrder" list), with the registry of sources emptied so that
// the next lookup reads them. For the tests that find devices by the settings, not by a record
// handed in.
#include "dicom/StudiesSource.h"
#include "settings/Profile.h"
#include "studies/StudiesSourceRegistry.h"

#include <string>
#include <vector>

namespace netpeers {

struct RegisteredDevice {
    std::wstring identifier; // a GUID in braces
    std::wstring description;
    int port = 0;
    std::wstring aeTitle;
    bool queryRetrieveScu = true;
    bool group = false; // a group entry: its "Group" is its own identifier
    bool loadImagesOnDemand = false;
};

// Replaces every device of the settings by `devices`, in this order. False when a write failed.
inline bool RegisterDevices(const std::vector<RegisteredDevice>& devices)
{
    constexpr wchar_t kDevices[] = L"DICOM\\RemoteDevices";
    // Moves any older settings first and makes sure "DICOM" exists before it is cleared.
    zodcm::StudiesSource::DeleteDevice("{00000000-0000-0000-0000-000000000000}");
    Profile::DeleteSubKey(L"DICOM", L"RemoteDevices");
    bool written = true;
    std::wstring order;
    for (const RegisteredDevice& device : devices) {
        const std::wstring section = std::wstring(kDevices) + L"\\" + device.identifier;
        written = Profile::WriteRegistryString(section.c_str(), L"Description", device.description.c_str()) && written;
        if (device.group) {
            written = Profile::WriteRegistryString(section.c_str(), L"Group", device.identifier.c_str()) && written;
        } else {
            written = Profile::WriteRegistryString(section.c_str(), L"Hostname", L"127.0.0.1") && written;
            written = Profile::WriteRegistryInt(section.c_str(), L"Port", device.port) && written;
            written = Profile::WriteRegistryString(section.c_str(), L"AETitle", device.aeTitle.c_str()) && written;
            written = Profile::WriteRegistryInt(section.c_str(), L"QuenryPACS", 0) && written;
            written = Profile::WriteRegistryString(section.c_str(), L"CharacterSet", L"ISO_IR 100") && written;
            written =
                Profile::WriteRegistryInt(section.c_str(), L"QueryRetrieveSCU", device.queryRetrieveScu ? 1 : 0) &&
                written;
            written =
                Profile::WriteRegistryInt(section.c_str(), L"LoadImagesOnDemand", device.loadImagesOnDemand ? 1 : 0) &&
                written;
        }
        order += device.identifier + L'\0';
    }
    written = Profile::WriteRegistryMultiString(kDevices, L"DevicesOrder", order.c_str()) && written;
    StudiesSourceRegistry::Clear();
    return written;
}

}
