/*
 * Reads and writes settings of the windows, mouse, printing, cine, waveforms and reference lines,
 * many of them through caches filled at the first read. A cached getter goes to the profile or
 * directly to the registry only while its cache holds the unread mark; a setter updates the cache
 * and then writes the store. Print and cine settings have no cache and go to the store at each
 * call. The reference lines keep two pairs of values, the stored flags and what the views show,
 * and LoadReferenceLineVisibility has to fill both before they are used. Two lookup tables, for
 * devices and for modalities, are each used under a lock.
 */
#include "settings/CachedGetters.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "platform/registry/RegistryText.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>
#include <set>

namespace Settings {
namespace {

constexpr const wchar_t* kSettings = L"Settings";
constexpr const wchar_t* kExperimental = L"Experimental";
constexpr const wchar_t* kPrint = L"Print";
constexpr const wchar_t* kCine = L"Cine";
constexpr const wchar_t* kWaveform = L"Settings\\Waveform";
constexpr const wchar_t* kSlabs = L"Settings\\Slabs";
constexpr const wchar_t* k3DView = L"3DView";

using IntCache = CachedValue<int>;
// Colours use all 32 bits, so a stored 0xFFFFFFFF equals the unread mark and is read again.
using ColourCache = CachedValue<Colour>;
// The default colours in this file leave the top byte 0, so none of them equals this mark.
constexpr Colour kUnreadColour = 0xFFFFFFFFu;

// Selects between Profile::ReadInt and Profile::ReadRegistryInt for the same section and entry;
// GetDisableSplittingOfSeries asks both.
enum class Route { Profile, Root };

int ReadIntValue(Route route, const wchar_t* section, const wchar_t* entry, int defaultValue)
{
    return static_cast<int>(route == Route::Profile ? Profile::ReadInt(section, entry, defaultValue)
                                                    : Profile::ReadRegistryInt(section, entry, defaultValue));
}

// The common getter: read once, keep whatever was read (a stored -1 is read again).
int CachedInt(IntCache& cache, Route route, const wchar_t* section, const wchar_t* entry, int defaultValue)
{
    int value = cache.Load();
    if (value == -1) {
        // The default is cached too when the entry is absent, so it is not looked for again while
        // the cache holds a value.
        value = ReadIntValue(route, section, entry, defaultValue);
        cache.Store(value);
    }
    return value;
}

int LockedCachedInt(IntCache& cache, const wchar_t* section, const wchar_t* entry, int defaultValue)
{
    // Held across the test, the read and the store. SetSlabsSlabOnEachSlice takes the same lock,
    // so a read already under way cannot put the old value back into the cache over the one just
    // set.
    std::lock_guard lock(GetSettingsLock());
    return CachedInt(cache, Route::Profile, section, entry, defaultValue);
}

// Cached only when the value is at least `lowest`; anything below is returned and read again.
int CachedIntFrom(IntCache& cache, const wchar_t* section, const wchar_t* entry, int defaultValue, int lowest)
{
    int value = cache.Load();
    if (value != -1)
        return value;
    value = ReadIntValue(Route::Profile, section, entry, defaultValue);
    // With `lowest` 0 a stored -5 is returned as it is but not kept, so a corrected entry shows at
    // the next call. A stored 0 is kept with `lowest` 0 but not with `lowest` 1.
    if (value >= lowest)
        cache.Store(value);
    return value;
}

// The mouse action codes end at 7; a larger stored code means no action.
int MouseButton(IntCache& cache, const wchar_t* entry, int defaultValue)
{
    int value = cache.Load();
    if (value != -1)
        return value;
    value = ReadIntValue(Route::Profile, kSettings, entry, defaultValue);
    // A negative code goes to the caller unchanged and uncached, so the entry is read again at the
    // next call.
    if (value < 0)
        return value;
    // A stored 9 becomes 0, and the 0 is what the cache keeps; the entry itself is not rewritten.
    if (value >= 8)
        value = 0;
    cache.Store(value);
    return value;
}

// Experimental features stay off outside pre-release builds, whatever the store holds.
bool Experimental(IntCache& cache, const wchar_t* entry)
{
    int value = cache.Load();
    if (value == -1) {
        // Only a stored 1 switches a feature on; a 2 does not. The build is tested first, so
        // outside a pre-release build the registry is not read at all and the 0 is cached.
        value = Profile::IsPreReleaseBuild() && Profile::ReadRegistryInt(kExperimental, entry, 0) == 1 ? 1 : 0;
        cache.Store(value);
    }
    return value == 1;
}

Colour CachedColour(ColourCache& cache, const wchar_t* section, const wchar_t* entry, Colour defaultColour)
{
    Colour value = cache.Load();
    if (value == kUnreadColour) {
        // ReadColor answers with the default for a missing entry or one of the wrong size, and
        // that default is cached like a stored colour.
        value = ReadColor(section, entry, defaultColour);
        cache.Store(value);
    }
    return value;
}

// The cache takes the value before the write, so getters follow the new setting at once whatever
// the write returns; the result is that of the write.
bool StoreFlag(IntCache& cache, const wchar_t* section, const wchar_t* entry, bool value)
{
    const int stored = value ? 1 : 0;
    cache.Store(stored);
    return Profile::WriteInt(section, entry, stored);
}

// Storing -1 puts the unread mark back into the cache, so the next getter reads the entry again.
bool StoreInt(IntCache& cache, const wchar_t* section, const wchar_t* entry, int value)
{
    cache.Store(value);
    return Profile::WriteInt(section, entry, value);
}

void StoreColour(ColourCache& cache, const wchar_t* entry, Colour value)
{
    cache.Store(value);
    // Lowest byte first, the order in which ReadColor puts them together: 0xC0A0A0 is written as
    // A0 A0 C0 00. The section is fixed, so this helper serves the waveform colours only.
    const BYTE bytes[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
    Profile::WriteBinary(kWaveform, entry, bytes, 4);
}

// Without a cache, a change made to the Print section by any means is seen at the next call.
int ReadPrint(const wchar_t* entry, int defaultValue)
{
    return ReadIntValue(Route::Profile, kPrint, entry, defaultValue);
}

bool WritePrint(const wchar_t* entry, int value)
{
    return Profile::WriteInt(kPrint, entry, value);
}

IntCache g_imageRoamingRightSizeZoom{-1};
IntCache g_isLargeToolbar{-1};
IntCache g_mammoEnableNoImageText{-1};
IntCache g_isMeasurementFixedFontEnabled{-1};
IntCache g_memoryDc{-1};
IntCache g_enableNoImageText{-1};
IntCache g_isPointSelectionVisible{-1};
IntCache g_isSectionLineInCprVisible{-1};
IntCache g_isSectionLineVisible{-1};
IntCache g_slabOnEachSlice{-1};
IntCache g_disableSplittingOfSeries{-1};
IntCache g_isStatusbarVisible{-1};
IntCache g_enableSyncSequenceZoomPan{-1};
IntCache g_showTextOnToolbar{-1};
IntCache g_openStudiesInBackground{-1};
IntCache g_showTextOnBurnedAnnotations{-1};
IntCache g_memoryStatistics{-1};
IntCache g_showVoisFromCorrelatedSeries{-1, CacheLifetime::Process};
IntCache g_externalMpeg2Player{-1};
IntCache g_externalMpeg4Player{-1};
IntCache g_flatWindow{-1, CacheLifetime::Process};
IntCache g_flatDialog{-1, CacheLifetime::Process};
IntCache g_flatMessageBox{-1, CacheLifetime::Process};
IntCache g_layeredWindows{-1};

IntCache g_leftButton{-1};
IntCache g_middleButton{-1};
IntCache g_rightButton{-1};
IntCache g_leftDoubleButton{-1};
IntCache g_mouseActionZoneSensitivityPx{-1, CacheLifetime::Process};
IntCache g_mouseButtonDeadZonePx{-1};
IntCache g_mouseMoveSensitivityPx{-1};

IntCache g_experimentalMeasurement{-1};
IntCache g_experimentalProbe{-1};
IntCache g_experimentalMagnifierResizing{-1};
IntCache g_experimentalSortSeries{-1};
IntCache g_experimentalWlFusionInHangingProtocol{-1};

ColourCache g_waveformAnnotationBackgroundHiColor{kUnreadColour};
ColourCache g_waveformAnnotationSeparatorColor{kUnreadColour};
ColourCache g_waveformBackgroundHiColor{kUnreadColour};
ColourCache g_waveformCursorColor{kUnreadColour};
ColourCache g_waveformGridColor{kUnreadColour};
ColourCache g_waveformRangeColor{kUnreadColour};
ColourCache g_waveformTextColor{kUnreadColour};
ColourCache g_waveformWaveColor{kUnreadColour};
IntCache g_waveformAnnotationSeparatorWidth{-1};
IntCache g_waveformTickleRange{-1};

// The stored reference-line flags follow the store; what the views show stays for the run.
IntCache g_referenceLineVisibleSelected{-1};
IntCache g_referenceLineVisibleFirstLast{-1};
// What the views show. These two are set by LoadReferenceLineVisibility and the reference-line
// setters and are not written to the store.
IntCache g_referenceLineShownSelected{-1, CacheLifetime::Process};
IntCache g_referenceLineShownFirstLast{-1, CacheLifetime::Process};

// Guarded by the settings lock.
struct WrongSignDevices {
    // True once `keys` holds a complete list; a failed read leaves it false, so that the next call
    // tries again.
    bool loaded = false;
    // Each key is manufacturer, model, relationship and sign joined by backslashes.
    std::set<std::string> keys;
};

WrongSignDevices& TheWrongSignDevices()
{
    // Built at the first call, so static initialisers may use it in whatever order they run; as it
    // is not deleted, a call during shutdown still finds it.
    static auto* devices = new WrongSignDevices; // Lives until the process ends.
    return *devices;
}

// Both parts must be reset together: registry entries are inserted into the set, so keys left
// behind would mix the old list with the new one. The step does not take the settings lock itself,
// so whoever runs it has to hold it.
const CacheResetStep g_forgetWrongSignDevices{[] {
    WrongSignDevices& devices = TheWrongSignDevices();
    devices.loaded = false;
    devices.keys.clear();
}};

struct ModalityCategories {
    // Separate from the settings lock, so a category lookup does not wait for code that is reading
    // settings.
    std::mutex lock; // Guards table.
    std::map<std::string, int> table;
};

ModalityCategories& TheModalityCategories()
{
    static auto* categories = new ModalityCategories; // Lives until the process ends.
    return *categories;
}

// Initialised for its effect: it fills the table while the statics of this file are set up. Until
// then GetModalityDefaultCategory finds no entry and answers 1.
const bool kModalityCategoriesBuilt = BuildModalityCategoryTable();

}

bool GetImageRoamingRightSizeZoom()
{
    return LockedCachedInt(g_imageRoamingRightSizeZoom, kSettings, L"ImageRoamingRightSizeZoom", 0) != 0;
}

bool GetIsLargeToolbar()
{
    // A negative entry reads as off and is asked for again at the next call; any value above 0
    // counts as on.
    return CachedIntFrom(g_isLargeToolbar, kSettings, L"IsLargeToolbar", 1, 0) > 0;
}

bool GetMammoEnableNoImageText()
{
    return CachedInt(g_mammoEnableNoImageText, Route::Profile, kSettings, L"MammoEnableNoImageText", 1) != 0;
}

bool GetIsMeasurementFixedFontEnabled()
{
    return CachedInt(g_isMeasurementFixedFontEnabled, Route::Profile, kSettings, L"IsMeasurementFixedFontEnabled", 1) != 0;
}

bool GetMemoryDC()
{
    return CachedInt(g_memoryDc, Route::Profile, kSettings, L"MemoryDC", 1) != 0;
}

bool GetEnableNoImageText()
{
    return CachedInt(g_enableNoImageText, Route::Profile, kSettings, L"EnableNoImageText", 1) != 0;
}

bool GetIsPointSelectionVisible()
{
    return CachedInt(g_isPointSelectionVisible, Route::Profile, kSettings, L"IsPointSelectionVisible", 0) != 0;
}

// Not cached, unlike the getters around it, so the profile is asked at each call.
bool GetPriorsModalitiesDXCRInterpretAsOne()
{
    return ReadIntValue(Route::Profile, kSettings, L"PriorsModalitiesDXCRInterpretAsOne", 0) != 0;
}

bool GetIsSectionLineInCPRVisible()
{
    return CachedInt(g_isSectionLineInCprVisible, Route::Profile, kSettings, L"IsSectionLineInCPRVisible", 1) != 0;
}

bool GetIsSectionLineVisible()
{
    return CachedInt(g_isSectionLineVisible, Route::Profile, kSettings, L"IsSectionLineVisible", 1) != 0;
}

bool GetSlabsSlabOnEachSlice()
{
    return LockedCachedInt(g_slabOnEachSlice, kSlabs, L"SlabOnEachSlice", 1) != 0;
}

bool GetDisableSplittingOfSeries()
{
    int value = g_disableSplittingOfSeries.Load();
    if (value == -1) {
        // Either an administrator's value read directly or the user's own switches it on.
        value = ReadIntValue(Route::Root, kSettings, L"DisableSplittingOfSeries", 0);
        // A direct value of 0 cannot force the switch off; it only passes the question on to the
        // profile. Direct 0 and profile 1 give true, while a direct 1 gives true without the
        // profile being asked.
        if (value == 0)
            value = ReadIntValue(Route::Profile, kSettings, L"DisableSplittingOfSeries", 0);
        g_disableSplittingOfSeries.Store(value);
    }
    return value != 0;
}

bool GetIsStatusbarVisible()
{
    return CachedInt(g_isStatusbarVisible, Route::Profile, kSettings, L"IsStatusbarVisible", 1) != 0;
}

bool GetEnableSyncSequenceZoomPan()
{
    return LockedCachedInt(g_enableSyncSequenceZoomPan, kSettings, L"EnableSyncSequenceZoomPan", 1) != 0;
}

bool GetShowTextOnToolbar()
{
    return CachedInt(g_showTextOnToolbar, Route::Profile, kSettings, L"ShowTextOnToolbar", 0) != 0;
}

bool GetOpenStudiesInBackground()
{
    // Only a stored 1 counts as on; a 2, which would switch on the toolbar text, leaves this off.
    return CachedInt(g_openStudiesInBackground, Route::Profile, kSettings, L"OpenStudiesInBackground", 0) == 1;
}

bool GetShowTextOnBurnedAnnotations()
{
    // The entry name contains spaces, and the setter spells it the same way; both must change
    // together or stored values are no longer found.
    return CachedInt(g_showTextOnBurnedAnnotations, Route::Profile, kSettings, L"Show Text On Burned Annotations", 0) != 0;
}

bool GetMemoryStatistics()
{
    return CachedInt(g_memoryStatistics, Route::Root, kSettings, L"MemoryStatistics", 0) != 0;
}

bool Get3DViewShowVoisFromCorrelatedSeries()
{
    return CachedInt(g_showVoisFromCorrelatedSeries, Route::Profile, k3DView, L"ShowVoisFromCorrelatedSeries", 0) != 0;
}

bool GetExternalMPEG2Player()
{
    return CachedInt(g_externalMpeg2Player, Route::Root, kSettings, L"ExternalMPEG2Player", 0) != 0;
}

bool GetExternalMPEG4Player()
{
    return CachedInt(g_externalMpeg4Player, Route::Root, kSettings, L"ExternalMPEG4Player", 1) != 0;
}

bool GetFlatWindow()
{
    return CachedInt(g_flatWindow, Route::Root, kSettings, L"FlatWindow", 1) != 0;
}

bool GetFlatDialog()
{
    // Flat dialogs need flat windows as well: FlatDialog 1 with FlatWindow 0 gives false. The
    // dialog's own flag is tested first, so a 0 there leaves FlatWindow unasked.
    return CachedInt(g_flatDialog, Route::Root, kSettings, L"FlatDialog", 1) != 0 && GetFlatWindow();
}

bool GetFlatMessageBox()
{
    // Depends on the windows' flag but not on the dialogs' one, so message boxes can be flat while
    // dialogs are not.
    return CachedInt(g_flatMessageBox, Route::Root, kSettings, L"FlatMessageBox", 1) != 0 && GetFlatWindow();
}

bool GetLayeredWindows()
{
    return CachedInt(g_layeredWindows, Route::Root, kSettings, L"LayeredWindows", 1) != 0;
}

int GetLeftButton()
{
    // Without an entry the code is 7, the highest that MouseButton lets through.
    return MouseButton(g_leftButton, L"LeftButton", 7);
}

int GetMiddleButton()
{
    return MouseButton(g_middleButton, L"MiddleButton", 1);
}

int GetRightButton()
{
    return MouseButton(g_rightButton, L"RightButton", 4);
}

int GetLeftDoubleButton()
{
    // Read without MouseButton's upper limit: a stored 9 is returned as 9, not as 0.
    return CachedInt(g_leftDoubleButton, Route::Profile, kSettings, L"LeftDoubleButton", 2);
}

int GetMouseActionZoneSensitivityPx()
{
    return CachedIntFrom(g_mouseActionZoneSensitivityPx, kSettings, L"MouseActionZoneSensitivityPx", 3, 0);
}

int GetMouseButtonDeadZonePx()
{
    return CachedIntFrom(g_mouseButtonDeadZonePx, kSettings, L"MouseButtonDeadZonePx", 2, 0);
}

int GetMouseMoveSensitivityPx()
{
    return CachedIntFrom(g_mouseMoveSensitivityPx, kSettings, L"MouseMoveSensitivityPx", 2, 0);
}

bool GetExperimentalMeasurement()
{
    return Experimental(g_experimentalMeasurement, L"Measurement");
}

bool GetExperimentalProbe()
{
    return Experimental(g_experimentalProbe, L"Probe");
}

bool GetExperimentalMagnifierResizing()
{
    return Experimental(g_experimentalMagnifierResizing, L"MagnifierResizing");
}

bool GetExperimentalSortSeries()
{
    return Experimental(g_experimentalSortSeries, L"SortSeries");
}

bool GetExperimentalWLFusionInHangingProtocol()
{
    return Experimental(g_experimentalWlFusionInHangingProtocol, L"WLFusionInHangingProtocol");
}

// Each getter and setter pair repeats its entry name as a literal, so a renamed entry has to be
// changed in both or they work on different entries. Values pass through without a range check.
int GetPrintBorderColor() { return ReadPrint(L"BorderColor", 0); }
bool SetPrintBorderColor(int value) { return WritePrint(L"BorderColor", value); }
int GetPrintCollate() { return ReadPrint(L"Collate", 0); }
bool SetPrintCollate(int value) { return WritePrint(L"Collate", value); }
int GetPrintEmptyImageColor() { return ReadPrint(L"EmptyImageColor", 1); }
bool SetPrintEmptyImageColor(int value) { return WritePrint(L"EmptyImageColor", value); }
int GetPrintImageBackgroundColor() { return ReadPrint(L"ImageBackgroundColor", 3); }
bool SetPrintImageBackgroundColor(int value) { return WritePrint(L"ImageBackgroundColor", value); }
// This entry name has a space where the names around it have none; it has to stay in both
// functions for stored values to be found.
int GetPrintImageSpacing() { return ReadPrint(L"Image Spacing", 1); }
bool SetPrintImageSpacing(int value) { return WritePrint(L"Image Spacing", value); }
int GetPrintBottomMargin() { return ReadPrint(L"BottomMargin", 5); }
bool SetPrintBottomMargin(int value) { return WritePrint(L"BottomMargin", value); }
int GetPrintLeftMargin() { return ReadPrint(L"LeftMargin", 5); }
bool SetPrintLeftMargin(int value) { return WritePrint(L"LeftMargin", value); }
int GetPrintRightMargin() { return ReadPrint(L"RightMargin", 5); }
bool SetPrintRightMargin(int value) { return WritePrint(L"RightMargin", value); }
int GetPrintTopMargin() { return ReadPrint(L"TopMargin", 5); }
bool SetPrintTopMargin(int value) { return WritePrint(L"TopMargin", value); }
int GetPrintNumberOfCopies() { return ReadPrint(L"NumberOfCopies", 1); }
bool SetPrintNumberOfCopies(int value) { return WritePrint(L"NumberOfCopies", value); }
int GetPrintSplitterColor() { return ReadPrint(L"SplitterColor", 1); }
bool SetPrintSplitterColor(int value) { return WritePrint(L"SplitterColor", value); }

std::wstring GetPrintDefaultPrinterName()
{
    return Profile::ReadString(kPrint, L"DefaultPrinterName", L"");
}

bool SetPrintDefaultPrinterName(const std::wstring& value)
{
    return Profile::WriteString(kPrint, L"DefaultPrinterName", value.c_str());
}

int GetCineQualityCompression() { return ReadIntValue(Route::Profile, kCine, L"QualityCompression", 0); }
int GetCineVideoHeight() { return ReadIntValue(Route::Profile, kCine, L"VideoHeight", 0); }
int GetCineVideoWidth() { return ReadIntValue(Route::Profile, kCine, L"VideoWidth", 0); }

double GetCineVideoFps()
{
    const std::wstring text = Profile::ReadString(kCine, L"VideoFps", L"");
    // Empty text or text that does not begin with a number gives 0; a stored 25.0 gives 25. The
    // decimal sign follows the C locale, as it does for the text written by SetCineVideoFps.
    return std::wcstod(text.c_str(), nullptr);
}

Colour GetWaveformAnnotationBackgroundHiColor()
{
    return CachedColour(g_waveformAnnotationBackgroundHiColor, kWaveform, L"AnnotationBackgroundHiColor", 0xC0A0A0);
}

Colour GetWaveformAnnotationSeparatorColor()
{
    return CachedColour(g_waveformAnnotationSeparatorColor, kWaveform, L"AnnotationSeparatorColor", 0x806060);
}

Colour GetWaveformBackgroundHiColor()
{
    return CachedColour(g_waveformBackgroundHiColor, kWaveform, L"BackgroundHiColor", 0xFFFFFF);
}

Colour GetWaveformCursorColor()
{
    return CachedColour(g_waveformCursorColor, kWaveform, L"CursorColor", 0x00C000);
}

Colour GetWaveformGridColor()
{
    return CachedColour(g_waveformGridColor, kWaveform, L"GridColor", 0x8080FF);
}

Colour GetWaveformRangeColor()
{
    return CachedColour(g_waveformRangeColor, kWaveform, L"RangeColor", 0xC00000);
}

Colour GetWaveformTextColor()
{
    return CachedColour(g_waveformTextColor, kWaveform, L"TextColor", 0);
}

Colour GetWaveformWaveColor()
{
    return CachedColour(g_waveformWaveColor, kWaveform, L"WaveColor", 0);
}

int GetWaveformAnnotationSeparatorWidth()
{
    return CachedIntFrom(g_waveformAnnotationSeparatorWidth, kWaveform, L"AnnotationSeparatorWidth", 1, 1);
}

int GetWaveformTickleRange()
{
    return CachedInt(g_waveformTickleRange, Route::Profile, kWaveform, L"TickleRange", 100);
}

Colour ReadColor(const wchar_t* section, const wchar_t* entry, Colour defaultColour)
{
    std::vector<BYTE> data;
    // Exactly four bytes are accepted; anything shorter or longer counts as no colour, and no part
    // of it is used.
    if (!Profile::ReadBinary(section, entry, data) || data.size() != 4)
        return defaultColour;
    // The first byte is the lowest: A0 A0 C0 00 gives 0xC0A0A0. Each byte is made a Colour before
    // the shift, so the fourth can reach the top bits without passing through a signed int.
    return Colour(data[0]) | (Colour(data[1]) << 8) | (Colour(data[2]) << 16) | (Colour(data[3]) << 24);
}

// Writes the store only. Unlike StoreColour it leaves the caches alone, so a waveform colour that
// was already read keeps its cached value.
bool WriteColor(const wchar_t* section, const wchar_t* entry, Colour colour)
{
    const BYTE bytes[4] = {BYTE(colour), BYTE(colour >> 8), BYTE(colour >> 16), BYTE(colour >> 24)};
    return Profile::WriteBinary(section, entry, bytes, sizeof bytes);
}

// Fills the caches of both the stored and the shown flags and returns the stored flag of the
// selected line. The reference-line getters and setters call it first because they then load the
// caches directly, where an unread -1 would pass for a line that is on.
int LoadReferenceLineVisibility()
{
    const int selected = CachedInt(g_referenceLineVisibleSelected, Route::Profile, kSettings, L"ReferenceLineVisible_Selected", 0);
    const int firstLast = CachedInt(g_referenceLineVisibleFirstLast, Route::Profile, kSettings, L"ReferenceLineVisible_FirstLast", 0);
    // Only an unread shown value is taken from the stored flag. Once set it stays, so a later
    // change of the stored flag does not by itself alter what the views show.
    if (g_referenceLineShownSelected.IsUnread())
        g_referenceLineShownSelected.Store(selected);
    if (g_referenceLineShownFirstLast.IsUnread())
        g_referenceLineShownFirstLast.Store(firstLast);
    // With both lines hidden the user would lose track of the selected image's position.
    if (g_referenceLineShownSelected.Load() == 0 && g_referenceLineShownFirstLast.Load() == 0)
        g_referenceLineShownSelected.Store(1);
    // The stored flag, not the shown one: with both lines stored as 0 the shown selected line
    // becomes 1, yet the result is 0.
    return selected;
}

bool GetReferenceLineVisibleSelected()
{
    return LoadReferenceLineVisibility() != 0;
}

bool GetReferenceLineVisibleFirstLast()
{
    // Called for its effect on the cache; the returned flag belongs to the other line.
    LoadReferenceLineVisibility();
    return g_referenceLineVisibleFirstLast.Load() != 0;
}

bool GetReferenceLineShownSelected()
{
    LoadReferenceLineVisibility();
    return g_referenceLineShownSelected.Load() != 0;
}

bool GetReferenceLineShownFirstLast()
{
    LoadReferenceLineVisibility();
    return g_referenceLineShownFirstLast.Load() != 0;
}

bool SetReferenceLineVisibleFirstLast(bool visible)
{
    // Both flags are taken before StoreInt changes the cache, because the old state decides which
    // line stays in the shown values.
    const int selected = LoadReferenceLineVisibility();
    const int firstLast = g_referenceLineVisibleFirstLast.Load();
    // With both lines hidden the shown values pick the mode the view's menu offers: keep the
    // one that was last on.
    if (visible) {
        // Switching on makes the shown pair equal to the stored pair as it will be after the
        // write: with the selected line stored as 0 the pair becomes 0 and 1.
        g_referenceLineShownSelected.Store(selected);
        g_referenceLineShownFirstLast.Store(1);
    } else if (selected != 0) {
        // The selected line is still on, so it alone remains, which is also what the store will
        // hold.
        g_referenceLineShownSelected.Store(1);
        g_referenceLineShownFirstLast.Store(0);
    } else if (firstLast != 0) {
        // The last visible line is being hidden: the stored flags become 0 and 0 while the shown
        // pair stays 0 and 1. If both were hidden already, neither branch runs and the shown pair
        // is left as it was.
        g_referenceLineShownSelected.Store(0);
        g_referenceLineShownFirstLast.Store(1);
    }
    return StoreInt(g_referenceLineVisibleFirstLast, kSettings, L"ReferenceLineVisible_FirstLast", visible ? 1 : 0);
}

bool SetReferenceLineVisibleSelected(bool visible)
{
    // The same steps as in SetReferenceLineVisibleFirstLast with the two lines exchanged.
    const int selected = LoadReferenceLineVisibility();
    const int firstLast = g_referenceLineVisibleFirstLast.Load();
    if (visible) {
        g_referenceLineShownSelected.Store(1);
        g_referenceLineShownFirstLast.Store(firstLast);
    } else if (firstLast != 0) {
        g_referenceLineShownSelected.Store(0);
        g_referenceLineShownFirstLast.Store(1);
    } else if (selected != 0) {
        // From stored flags 1 and 0, hiding the selected line leaves 0 and 0 in the store, but the
        // shown pair stays 1 and 0.
        g_referenceLineShownSelected.Store(1);
        g_referenceLineShownFirstLast.Store(0);
    }
    return StoreInt(g_referenceLineVisibleSelected, kSettings, L"ReferenceLineVisible_Selected", visible ? 1 : 0);
}

bool SetReferenceLinesVisible(bool visible)
{
    LoadReferenceLineVisibility();
    // Both shown values become 1 when hiding as well, so the mode kept while the lines are hidden
    // is the one with both of them.
    g_referenceLineShownSelected.Store(1);
    g_referenceLineShownFirstLast.Store(1);
    StoreInt(g_referenceLineVisibleSelected, kSettings, L"ReferenceLineVisible_Selected", visible ? 1 : 0);
    return StoreInt(g_referenceLineVisibleFirstLast, kSettings, L"ReferenceLineVisible_FirstLast", visible ? 1 : 0);
}

bool GetPixelIntensityRelationshipCorrection(const std::string& manufacturer, const std::string& model,
                                             const std::string& relationship, int sign)
{
    // Covers the loading of the list and the lookup, since the set is shared between callers and
    // emptied by the reset step.
    std::lock_guard lock(GetSettingsLock());
    // A key needs all four parts, so an incomplete description or a sign of 0 is answered without
    // loading the list.
    if (manufacturer.empty() || model.empty() || relationship.empty() || sign == 0)
        return false;
    // Maker A, model B, LOG and -1 give A\B\LOG\-1. The comparison is exact, so case and spaces in
    // the names count.
    const std::string key = manufacturer + "\\" + model + "\\" + relationship + "\\" + std::to_string(sign);

    WrongSignDevices& devices = TheWrongSignDevices();
    if (!devices.loaded) {
        constexpr const wchar_t* kEntry = L"PixelIntensityRelationshipIncorrect";
        DWORD length = 0;
        // Called without a buffer to learn the length. If that fails the built-in list is used;
        // otherwise the registry's list replaces it and is not added to it.
        if (!Profile::ReadRegistryMultiString(kSettings, kEntry, nullptr, length)) {
            devices.keys = {
                "SIEMENS\\Mammomat Inspiration\\LOG\\1",
                "Fischer Imaging Corporation\\SenoScan TrueView\\LOG\\-1",
                "SIEMENS\\Mammomat Novation DR\\LOG\\1",
                "Lorad, A Hologic Company\\Digital StereoLoc II\\LIN\\1",
            };
        } else {
            // One zeroed character beyond the reported length, so that the walk below meets an
            // end.
            std::vector<wchar_t> list(length + 1, L'\0');
            if (!Profile::ReadRegistryMultiString(kSettings, kEntry, list.data(), length))
                return false; // tried again at the next call
            // The texts lie one after another, each closed by a zero, and an empty one ends the
            // list: from the first text the pointer steps over its zero to the second, and after
            // the last it stops at the closing zero.
            for (const wchar_t* entry = list.data(); *entry != L'\0'; entry += std::wcslen(entry) + 1)
                devices.keys.insert(platform::RegistryNameToUtf8(entry));
        }
        // Set only when the keys are complete. An empty registry list counts as loaded too, and
        // then no device matches.
        devices.loaded = true;
    }
    return devices.keys.count(key) != 0;
}

bool BuildModalityCategoryTable()
{
    static constexpr struct {
        int category;
        // The first group fills all 45 places, so another modality there needs a larger bound.
        // Places that shorter groups leave over are null and must be skipped below, because a
        // string cannot be built from a null pointer.
        const char* modalities[45];
    } kGroups[] = {
        {1, {"AS", "BDUS", "BMD", "BI", "CD", "CF", "CP", "CR", "CS", "CT", "DD", "DF", "DG", "DM", "DS",
             "DX", "EC", "ES", "FA", "FS", "GM", "LP", "LS", "IO", "IVUS", "MA", "MG", "MR", "MS", "NM",
             "OCT", "OP", "OPT", "PT", "PX", "RF", "RG", "SM", "SRF", "ST", "US", "XA", "TG", "VF", "XC"}},
        {3, {"HD", "ECG", "EPS", "RESP"}},
        {5, {"AR", "KER", "LEN", "OAM", "OPM", "OPR", "OPV", "VA"}},
        {7, {"HC", "OT"}},
        {9, {"AU", "DOC", "FID", "KO", "PR", "REG", "RTDOSE", "RTIMAGE", "RTRECORD", "RTPLAN", "RTSTRUCT", "SEG",
             "SMR", "SR"}},
    };
    // Running this again is harmless to the table: the same keys are assigned the same categories.
    ModalityCategories& categories = TheModalityCategories();
    std::lock_guard lock(categories.lock);
    for (const auto& group : kGroups) {
        for (const char* modality : group.modalities) {
            if (modality != nullptr)
                categories.table[modality] = group.category;
        }
    }
    // The result carries no information; it gives kModalityCategoriesBuilt a value to be
    // initialised with.
    return true;
}

int GetModalityDefaultCategory(const std::string& modality)
{
    ModalityCategories& categories = TheModalityCategories();
    std::lock_guard lock(categories.lock);
    const auto found = categories.table.find(modality);
    // An unlisted modality, the empty text included, falls into category 1 together with CT and
    // MR. The lookup uses find, so asking for an unknown name adds no entry.
    return found == categories.table.end() ? 1 : found->second;
}

std::vector<int> ParseIntegerList(const std::string& text, const char* separators)
{
    std::vector<int> numbers;
    // Leading and repeated separators are skipped, so no empty token arises: "3,,7" split at a
    // comma gives 3 and 7.
    std::size_t position = text.find_first_not_of(separators);
    while (position != std::string::npos) {
        const std::size_t end = text.find_first_of(separators, position);
        const std::string token = text.substr(position, end == std::string::npos ? std::string::npos : end - position);
        int number = 0;
        // The first token that does not begin with a number ends the list and the earlier numbers
        // are kept: "1,x,3" gives only 1. Letters after a number are ignored, so "12a" gives 12.
        if (std::sscanf(token.c_str(), "%d", &number) != 1)
            break;
        numbers.push_back(number);
        // The loop ends after the last token, and also when only separators follow it.
        position = end == std::string::npos ? end : text.find_first_not_of(separators, end);
    }
    return numbers;
}

bool IsExcludedToolbarCommand(UINT command)
{
    constexpr UINT kOpenPriorStudies = 33645; // ID_OPEN_PRIOR_STUDIES
    constexpr UINT kSaveStudies = 32988;      // ID_SAVE_STUDIES
    return command == kOpenPriorStudies || command == kSaveStudies;
}

bool SetIsLargeToolbar(bool value) { return StoreFlag(g_isLargeToolbar, kSettings, L"IsLargeToolbar", value); }
bool SetEnableNoImageText(bool value) { return StoreFlag(g_enableNoImageText, kSettings, L"EnableNoImageText", value); }
bool SetIsMeasurementFixedFontEnabled(bool value)
{
    return StoreFlag(g_isMeasurementFixedFontEnabled, kSettings, L"IsMeasurementFixedFontEnabled", value);
}
bool SetIsPointSelectionVisible(bool value)
{
    return StoreFlag(g_isPointSelectionVisible, kSettings, L"IsPointSelectionVisible", value);
}
bool SetIsSectionLineInCPRVisible(bool value)
{
    return StoreFlag(g_isSectionLineInCprVisible, kSettings, L"IsSectionLineInCPRVisible", value);
}
bool SetIsSectionLineVisible(bool value) { return StoreFlag(g_isSectionLineVisible, kSettings, L"IsSectionLineVisible", value); }
bool SetIsStatusbarVisible(bool value) { return StoreFlag(g_isStatusbarVisible, kSettings, L"IsStatusbarVisible", value); }
bool SetShowTextOnToolbar(bool value) { return StoreFlag(g_showTextOnToolbar, kSettings, L"ShowTextOnToolbar", value); }
bool SetOpenStudiesInBackground(bool value)
{
    return StoreFlag(g_openStudiesInBackground, kSettings, L"OpenStudiesInBackground", value);
}
bool SetShowTextOnBurnedAnnotations(bool value)
{
    return StoreFlag(g_showTextOnBurnedAnnotations, kSettings, L"Show Text On Burned Annotations", value);
}
bool Set3DViewShowVoisFromCorrelatedSeries(bool value)
{
    return StoreFlag(g_showVoisFromCorrelatedSeries, k3DView, L"ShowVoisFromCorrelatedSeries", value);
}
bool SetLeftButton(int value) { return StoreInt(g_leftButton, kSettings, L"LeftButton", value); }
bool SetMiddleButton(int value) { return StoreInt(g_middleButton, kSettings, L"MiddleButton", value); }
bool SetRightButton(int value) { return StoreInt(g_rightButton, kSettings, L"RightButton", value); }
bool SetLeftDoubleButton(int value) { return StoreInt(g_leftDoubleButton, kSettings, L"LeftDoubleButton", value); }

void SetSlabsSlabOnEachSlice(bool value)
{
    // StoreFlag takes no lock itself, so it is taken here to pair with the getter's
    // LockedCachedInt.
    std::lock_guard lock(GetSettingsLock());
    StoreFlag(g_slabOnEachSlice, kSlabs, L"SlabOnEachSlice", value);
}

// The cine setters write straight to the store, where the uncached getters find the value at their
// next call.
bool SetCineQualityCompression(int value) { return Profile::WriteInt(kCine, L"QualityCompression", value); }
bool SetCineVideoHeight(int value) { return Profile::WriteInt(kCine, L"VideoHeight", value); }
bool SetCineVideoWidth(int value) { return Profile::WriteInt(kCine, L"VideoWidth", value); }

void SetCineVideoFps(double value)
{
    wchar_t text[64];
    // One decimal is kept: 25 is stored as 25.0 and 29.97 as 30.0, so the getter returns the
    // rounded rate.
    std::swprintf(text, 64, L"%2.1f", value);
    Profile::WriteString(kCine, L"VideoFps", text);
}

void SetWaveformAnnotationBackgroundHiColor(Colour value)
{
    StoreColour(g_waveformAnnotationBackgroundHiColor, L"AnnotationBackgroundHiColor", value);
}
void SetWaveformAnnotationSeparatorColor(Colour value)
{
    StoreColour(g_waveformAnnotationSeparatorColor, L"AnnotationSeparatorColor", value);
}
// StoreColour supplies the section; the entry name has to match the one in the getter.
void SetWaveformBackgroundHiColor(Colour value) { StoreColour(g_waveformBackgroundHiColor, L"BackgroundHiColor", value); }
void SetWaveformCursorColor(Colour value) { StoreColour(g_waveformCursorColor, L"CursorColor", value); }
void SetWaveformGridColor(Colour value) { StoreColour(g_waveformGridColor, L"GridColor", value); }
void SetWaveformRangeColor(Colour value) { StoreColour(g_waveformRangeColor, L"RangeColor", value); }
void SetWaveformTextColor(Colour value) { StoreColour(g_waveformTextColor, L"TextColor", value); }
void SetWaveformWaveColor(Colour value) { StoreColour(g_waveformWaveColor, L"WaveColor", value); }
bool SetWaveformAnnotationSeparatorWidth(int value)
{
    return StoreInt(g_waveformAnnotationSeparatorWidth, kWaveform, L"AnnotationSeparatorWidth", value);
}

}
