#pragma once
// Settings kept once per kind of frame window: which drawing layers the views show
// ("Windows\<frame kind>\Settings") and, per measurement kind, the colour, label font and
// statistics of the measurements ("Measurements settings\<frame kind>\<measurement kind>"), with
// the recently typed labels of each measurement kind ("Measurements settings\All\<kind>").
//
// Only the frame kinds "Main", "DICOMPrint" and "Mammo" have these settings; any other frame
// shows every layer and has no measurement settings. The touch-screen frame uses the main
// window's measurement settings.
//
// The layer records live for the whole run (ResetCache leaves them, since their setters keep
// them equal to the store); the measurement records are dropped by ResetCache.
#include "settings/CachedGetters.h"
#include "settings/FrameKeys.h"
#include "settings/LogFont.h"

#include <array>
#include <string>
#include <vector>

namespace Settings {

// Each field -1 while unread.
struct ViewKindSettings {
    int ShuttersVisible = -1;
    int TextsVisibile = -1;
    int RulersVisibile = -1;
    int CurvesVisibile = -1;
    int OverlaysVisibile = -1;
    int MeasurementsVisibile = -1;
};

inline constexpr Colour kUnreadMeasurementColor = 0xFFFFFFFFu;

struct MeasurementKindSettings {
    Colour Color = kUnreadMeasurementColor;
    LOGFONTW Font{};
    bool FontLoaded = false;
    // The statistics the label shows, -1 while unread.
    int VisibleSize = -1;
    int VisiblePerimeter = -1;
    int VisibleMean = -1;
    int VisibleMin = -1;
    int VisibleMax = -1;
    int VisibleDev = -1;
};

// The built-in values of a frame kind.
struct MeasurementKindDefaults {
    Colour Color = 0;
    LOGFONTW Font{};
    std::array<int, 6> Visible{1, 1, 1, 1, 1, 1};
};

// The caller holds the settings lock. Sets `section` to "Windows\<frame kind>\Settings". With
// `defaults` asked for, false (and no record) when the frame kind has none; otherwise the cached
// record of the kind, created unread when missing.
bool FindViewKindSettings(const IFrameWindow* frame, TouchMode touchMode, std::wstring& section,
                          ViewKindSettings** record, const ViewKindSettings** defaults);

// The same lookup by the name the writers use.
using FrameViewSettings = ViewKindSettings;
inline bool GetFrameViewSettings(const IFrameWindow* frame, TouchMode touchMode, std::wstring& section,
                                 FrameViewSettings** record, const FrameViewSettings** defaults)
{
    return FindViewKindSettings(frame, touchMode, section, record, defaults);
}

// True (shown) for a frame kind without these settings; otherwise the stored switch, read once.
bool GetShuttersVisible(const IFrameWindow* frame, TouchMode touchMode);
bool GetTextsVisibile(const IFrameWindow* frame, TouchMode touchMode);
bool GetRulersVisibile(const IFrameWindow* frame, TouchMode touchMode);
bool GetCurvesVisibile(const IFrameWindow* frame, TouchMode touchMode);
bool GetOverlaysVisibile(const IFrameWindow* frame, TouchMode touchMode);
bool GetMeasurementsVisibile(const IFrameWindow* frame, TouchMode touchMode);

// Store the switch into the frame kind's record and write it as 0 or 1; nothing happens for a
// frame kind without these settings.
void SetShuttersVisible(bool visible, const IFrameWindow* frame, TouchMode touchMode);
void SetTextsVisibile(bool visible, const IFrameWindow* frame, TouchMode touchMode);
void SetRulersVisibile(bool visible, const IFrameWindow* frame, TouchMode touchMode);
void SetCurvesVisibile(bool visible, const IFrameWindow* frame, TouchMode touchMode);
void SetOverlaysVisibile(bool visible, const IFrameWindow* frame, TouchMode touchMode);
void SetMeasurementsVisibile(bool visible, const IFrameWindow* frame, TouchMode touchMode);

// The caller holds the settings lock. Sets `section` to
// "Measurements settings\<frame kind>\<measurement kind name>". With `defaults` asked for, false
// when the frame kind has none; otherwise the cached record, created unread when missing.
bool FindMeasurementSettings(const IFrameWindow* frame, int kind, std::wstring& section,
                             MeasurementKindSettings** record, const MeasurementKindDefaults** defaults);

inline bool GetMeasurementSettings(const IFrameWindow* frame, int kind, std::wstring& section,
                                   MeasurementKindSettings** record, const MeasurementKindDefaults** defaults)
{
    return FindMeasurementSettings(frame, kind, section, record, defaults);
}

// False when the frame kind has no measurement settings. The colour defaults to white for the
// CTR kind (11) and to the frame kind's colour otherwise; a stored font that is not exactly 92
// bytes long gives the frame kind's font.
bool GetMeasurementColor(int kind, Colour& colour, const IFrameWindow* frame);
bool GetMeasurementFont(int kind, LOGFONTW& font, const IFrameWindow* frame);
// Fills the switches size, perimeter, mean, minimum, maximum and deviation in this order;
// false, leaving them alone, when the frame kind has no measurement settings.
bool GetMeasurementStatisticsVisibility(int kind, std::array<bool, 6>& visible, const IFrameWindow* frame);

// False when the frame kind has no measurement settings, or (statistics) when a write failed:
// every switch is written even after a failure. The cache keeps the new values either way.
bool SetMeasurementColor(int kind, Colour colour, const IFrameWindow* frame);
bool SetMeasurementFont(int kind, const LOGFONTW& font, const IFrameWindow* frame);
bool SetMeasurementStatisticsVisibility(int kind, const std::array<bool, 6>& visible, const IFrameWindow* frame);

// The labels of a kind, shared by every frame kind, in stored order without empty ones. A
// missing list leaves `labels` alone. The writer leaves out empty labels and writes nothing
// when no label is left, so the stored list is never cleared here.
void GetRecentMeasurementLabels(int kind, std::vector<std::wstring>& labels);
void SaveRecentMeasurementLabels(int kind, const std::vector<std::wstring>& labels);

// Drops every measurement record; ResetCache calls it.
void ClearMeasurementSettingsCache();

}
