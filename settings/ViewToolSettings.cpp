/*
 * Defines the view-tool settings: the plain ones come from the same .def list the header uses for
 * declarations, and those needing special parsing, rules or fallbacks are written out by hand.
 * Cached values start as unread, are filled by the first getter and return to unread on a reset.
 * The DICOMDIR folders and the layout operations go directly to the store.
 */
#include "settings/ViewToolSettings.h"

#include "settings/LayoutStoreValues.h"
#include "settings/Profile.h"

#include <cwchar>
#include <mutex>

namespace Settings {

#include "settings/CatalogueDefinitions.inc"
#include "settings/ViewToolSettings.def"
#include "settings/CatalogueEnd.inc"

namespace {

constexpr const wchar_t* kDicom = L"DICOM";

// Guarded by the settings lock; unread while its first component is -1.
constexpr std::array<float, 4> kUnreadRotatorColour = {-1.0f, 0.0f, 0.0f, 0.0f};
std::array<float, 4> g_rotatorColour = kUnreadRotatorColour;
const CacheResetStep g_forgetRotatorColour{[] { g_rotatorColour = kUnreadRotatorColour; }};

// The reset stores 0, which lies below the smallest magnification kept.
constexpr RealSetting kMagnifierZoom = Real(L"Settings\\Magnifier", L"Zoom", L"1.5").UnreadBelow(0.000001, 0.0);
RealCache g_magnifierZoom = CacheOf(kMagnifierZoom);

// Serves as the answer while the right-size zoom is off and as the replacement for a stored 0,
// which could not be used as a magnification.
constexpr double kRightSizeZoomFactor = 1.5;
constexpr RealSetting kRightSizeZoomFactorSetting =
    Real(L"Settings", L"ImageRoamingRightSizeZoomMagnifyingFactor", L"1.5")
        .Rule([](double factor) { return factor == 0.0 ? kRightSizeZoomFactor : factor; })
        .UnreadBelow(0.0)
        .Locked();
RealCache g_rightSizeZoomFactor = CacheOf(kRightSizeZoomFactorSetting);

// Guarded by the settings lock: 1 once the hanging protocols were loaded since the last reset.
CachedValue<int> g_hangingProtocolsLoaded{0};

}

// All four numbers must parse: "1,0,0" yields three, and the partly filled colour is replaced
// whole by the default. The result is cached either way.
std::array<float, 4> Get3DView3DRotatorColor()
{
    std::lock_guard lock(GetSettingsLock());
    if (g_rotatorColour[0] == -1.0f) {
        const std::wstring text = Profile::ReadString(L"3DView", L"3DRotatorColor", L"");
        std::array<float, 4> colour{};
        if (text.empty() || std::swscanf(text.c_str(), L"%f,%f,%f,%f", &colour[0], &colour[1], &colour[2], &colour[3]) != 4)
            colour = {1.0f, 1.0f, 0.0f, 0.4f};
        g_rotatorColour = colour;
    }
    return g_rotatorColour;
}

double GetMagnifierZoom()
{
    return LoadReal(g_magnifierZoom, kMagnifierZoom);
}

void SetMagnifierZoom(const double& zoom)
{
    StoreReal(g_magnifierZoom, kMagnifierZoom, zoom);
}

double GetImageRoamingRightSizeZoomMagnifyingFactor()
{
    // Held across both steps, so the switch and the factor belong to the same state of the
    // settings.
    std::lock_guard lock(GetSettingsLock());
    if (!GetImageRoamingRightSizeZoom())
        return kRightSizeZoomFactor;
    return LoadReal(g_rightSizeZoomFactor, kRightSizeZoomFactorSetting);
}

bool SetMainHangingsLast(bool value, ReadRoute route)
{
    return StoreSwitch(g_MainHangingsLast, kMainHangingsLast.Via(route), value);
}

bool SetMainHangingsAuto(bool value, ReadRoute route)
{
    return StoreSwitch(g_MainHangingsAuto, kMainHangingsAuto.Via(route), value);
}

void GetMRUDICOMDIRFolders(std::vector<std::wstring>& folders)
{
    folders.clear();
    std::wstring folder = Profile::ReadString(kDicom, L"DefaultDICOMDIRFolder", L"");
    // Each pass stores the folder read before and fetches the next. With a default folder, entry 1
    // set and entry 2 missing, the list has two folders and entry 3 is never read.
    for (int number = 1; !folder.empty(); ++number) {
        folders.push_back(folder);
        const std::wstring entry = L"MRUDICOMDIRFolder" + std::to_wstring(number);
        folder = Profile::ReadString(kDicom, entry.c_str(), L"");
    }
}

bool MarkHangingProtocolsLoaded()
{
    std::lock_guard lock(GetSettingsLock());
    // Test and mark share one hold of the lock, so of two threads calling at once only one gets
    // false.
    const bool loaded = g_hangingProtocolsLoaded.Load() != 0;
    g_hangingProtocolsLoaded.Store(1);
    return loaded;
}

bool DeleteSkipLayoutMonitors()
{
    return Profile::DeleteValue(L"Settings", L"SkipLayoutMonitors");
}

void RenameLayoutsListValue(const BYTE* record, UINT size, const std::wstring& newName, const std::wstring& oldName)
{
    // Deleting comes first: when both names are equal or `oldName` is empty, the reverse order
    // would remove the record just written.
    DeleteLayoutsListValue(oldName.empty() ? newName : oldName);
    WriteLayoutsListValue(record, size, newName);
}

}
