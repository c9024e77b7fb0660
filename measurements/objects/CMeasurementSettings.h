#pragma once
// The display settings one measurement carries: its drawing colour, the font block that sizes its
// label boxes and the switches that say which values its text shows. They are filled from the
// per-kind measurement settings when the measurement is made on a view, may be changed by the
// user, and travel in the measurement's stored item as colour bytes, font block and switch text.
#include "platform/base/Types.h"
#include "platform/gdi/LogFont.h"

#include <array>
#include <string>
#include <string_view>

class CBaseView;

namespace Settings {
class IFrameWindow;
}

// The frame whose section holds the per-type measurement settings for the view: a view in a frame
// with settings of its own (the mammography frame) has that frame's; any other view, and no view,
// the common ones (null: the calling thread's main frame). Where the defaults are written and
// where new measurements read them.
const Settings::IFrameWindow* MeasurementSettingsFrameOf(CBaseView* view);

class CMeasurementSettings {
public:
    // The switches in their stored order.
    enum Switch { kShowSize, kShowPerimeter, kShowMin, kShowMax, kShowMean, kShowDev, kSwitchCount };

    // Loads the settings of the measurement type; a null view reads the common settings.
    CMeasurementSettings(int type, CBaseView* view);
    CMeasurementSettings(const CMeasurementSettings& other) = default;
    CMeasurementSettings& operator=(const CMeasurementSettings& other) = default;
    virtual ~CMeasurementSettings() = default;

    // Refills colour, font block and switches from the per-type settings and sets the type. A view
    // in a frame of its own (the mammography frame) reads that frame's settings; a curved
    // reformation view shows neither size nor perimeter whatever is stored.
    void Load(int type, CBaseView* view);

    // White on a print composer cell that prints in grey; the colour everywhere else and with no
    // view.
    COLORREF GetColorForView(CBaseView* view /*null: none*/) const;

    // The piece of a switch text that locks the measurement the settings belong to.
    static constexpr std::string_view kLockedKey = "LOCKED=";

    // "SHOW_<key>=0" for every switch that is off, joined by backslashes; empty when all are on.
    std::string ToText() const;
    // Every switch on, then each "SHOW_<key>=<integer>" piece sets its switch; other pieces are
    // skipped. True when a "LOCKED=<integer>" piece holds an integer other than 0: the lock is
    // the measurement's, which the settings do not keep.
    bool ParseText(std::string_view text);

    // Whether label boxes keep one font size whatever the zoom: a program-wide setting, not this
    // object's.
    static bool IsFixedFont();

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }
    const LOGFONTW& GetFont() const { return m_font; }
    void SetFont(const LOGFONTW& font) { m_font = font; }
    bool IsShown(Switch which) const { return m_switches[which]; }
    void SetShown(Switch which, bool shown) { m_switches[which] = shown; }
    const std::array<bool, kSwitchCount>& GetSwitches() const { return m_switches; }
    void SetSwitches(const std::array<bool, kSwitchCount>& switches) { m_switches = switches; }
    int GetType() const { return m_type; }

private:
    COLORREF m_color = 0; // 0x00BBGGRR
    LOGFONTW m_font{};    // Stored whole; only the height sizes the label boxes.
    std::array<bool, kSwitchCount> m_switches{true, true, true, true, true, true};
    int m_type = 0; // The measurement type whose settings were loaded.
};
