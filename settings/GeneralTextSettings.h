#pragma once
// Settings stored as text: free texts (GeneralTextSettings.def and the ones below) and texts that
// choose one of a fixed set of values (the visual look, the default display mode of a screen
// segment, the quantity of the value ratio). Texts of a fixed set are compared exactly.
#include "settings/CachedSetting.h"

#include <string>

namespace Settings {

#include "settings/CatalogueDeclarations.inc"
#include "settings/GeneralTextSettings.def"
#include "settings/CatalogueEnd.inc"

// The programs that show ECG and haemodynamic waveforms outside the viewer; empty for none.
// Read directly once until ResetCache.
std::wstring GetExternalECGViewer();
std::wstring GetExternalHDViewer();

// The three-letter code of the interface language; `callerDefault` when the stored text is
// missing or not exactly three characters long. Read on every call.
std::wstring GetLanguage(const std::wstring& callerDefault);
bool SetLanguage(const std::wstring& value);

// The folder last used for sound files; by default the user's documents folder (created when
// missing), or the file-system root when there is none. Read on every call.
std::wstring GetLastWaveFilesFolder();
bool SetLastWaveFilesFolder(const std::wstring& value);

// The texts the print options restore into the page header and footer.
std::wstring GetDefaultPrintPageHeader();
std::wstring GetDefaultPrintPageFooter();

// The visual look: 1 blue, 2 silver, 3 aqua, 4 obsidian, 5 dark; 1 for an unknown text or a look
// the application does not offer.
int GetApplicationLook();
// Stores the look's name ("Blue" for a look that is not offered) and caches its number.
void SetApplicationLook(int look);

// The first display mode of a screen segment: 0 stack, 1 matrix, 2 all.
int GetDefaultSegmentDisplayMode();
// Stores the mode's name ("STACK" for any number but 1 and 2) and caches the number as given.
void SetDefaultSegmentDisplayMode(int mode);

// The quantity the value ratio shows: 0 size, 1 perimeter, 2 minimum, 3 maximum, 4 mean,
// 5 standard deviation, 6 value, 7 slab; 3 for an empty or unknown text.
int GetValueRatio();
// Stores and caches the quantity's name; a number outside 0 to 7 changes nothing.
void SetMeasurementsSettingsAllValueRatioDlgValueRatio(int quantity);

}
