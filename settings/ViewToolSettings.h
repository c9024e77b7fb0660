#pragma once
// Settings of the 3D view, the magnifier, the hanging-protocol flags, the colour palette strip,
// the CTR guideline, image roaming and the DICOMDIR folders (ViewToolSettings.def), and the small
// operations that go with them.
#include "settings/CachedSetting.h"

#include <array>
#include <string>
#include <vector>

namespace Settings {

#include "settings/CatalogueDeclarations.inc"
#include "settings/ViewToolSettings.def"
#include "settings/CatalogueEnd.inc"

// Red, green, blue and alpha of the 3D rotator, stored as the text "%f,%f,%f,%f"; yellow at 0.4
// unless the text holds four numbers. Read once until ResetCache.
std::array<float, 4> Get3DView3DRotatorColor();

// The magnification of the magnifier ("1.5" by default); a stored value below 0.000001 is read
// again on every call.
double GetMagnifierZoom();
void SetMagnifierZoom(const double& zoom);

// The magnification of image roaming's right-size zoom: read, under the settings lock, only while
// GetImageRoamingRightSizeZoom is on, else 1.5 without reading; a stored 0 gives 1.5.
double GetImageRoamingRightSizeZoomMagnifyingFactor();

// The main window's hanging-protocol switches. A setter writes through the route its getter
// reads by.
bool SetMainHangingsLast(bool value, ReadRoute route = ReadRoute::Profile);
bool SetMainHangingsAuto(bool value, ReadRoute route = ReadRoute::Profile);

// The DICOMDIR folders used last: the default folder, then "MRUDICOMDIRFolder1", 2 ... up to the
// first missing or empty one; empty when the default folder is. Read on every call.
void GetMRUDICOMDIRFolders(std::vector<std::wstring>& folders);

// False at the first call after ResetCache (the hanging protocols are to be loaded again), true
// after it.
bool MarkHangingProtocolsLoaded();

// Deletes "SkipLayoutMonitors" of "Settings".
bool DeleteSkipLayoutMonitors();

// Stores a layout under a new name: deletes the value of `oldName` (of `newName` when `oldName`
// is empty) from the layout list, then writes the record under `newName`.
void RenameLayoutsListValue(const BYTE* record, UINT size, const std::wstring& newName, const std::wstring& oldName);

}
