/*
 * Fills one measurement's display settings from the per-type settings, picks the colour a view
 * draws with, and turns the visibility switches into text and back. ToText writes only the
 * switches that are off, and ParseText matches that by turning every switch on before it reads, so
 * a missing piece means shown. A lock found in the text goes back to the caller as the return
 * value.
 */
#include "measurements/objects/CMeasurementSettings.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "settings/CachedGetters.h"
#include "settings/ViewKindSettings.h"
#include "views/base/CBaseView.h"
#include "views/neighbours/PrintingExport.h"

#include <cstdlib>
#include <string>

namespace {

constexpr COLORREF kGreyPrintMeasurementColour = 0xFFFFFF;
// All bits of a print composer's film cell.
constexpr std::uint32_t kPrintCellKind = 0x10B;

// The switch text's keys, in switch order.
constexpr std::string_view kMeasurementSwitchKeys[CMeasurementSettings::kSwitchCount] = {
    "SHOW_SIZE=", "SHOW_PERIMETER=", "SHOW_MIN=", "SHOW_MAX=", "SHOW_MEAN=", "SHOW_DEV=",
};

// As a C integer conversion reads it: leading white space and a sign, then digits up to the
// first other character; no digits read as 0.
long ReadMeasurementSwitchValue(std::string_view text)
{
    // The copy supplies the terminating null that strtol needs and a view into a longer text
    // lacks.
    const std::string value(text);
    return std::strtol(value.c_str(), nullptr, 10);
}

}

const Settings::IFrameWindow* MeasurementSettingsFrameOf(CBaseView* view)
{
    if (view == nullptr || !view->IsInMammoFrame())
        return nullptr;
    return view->GetFrame();
}

CMeasurementSettings::CMeasurementSettings(int type, CBaseView* view)
{
    Load(type, view);
}

void CMeasurementSettings::Load(int type, CBaseView* view)
{
    const Settings::IFrameWindow* frame = MeasurementSettingsFrameOf(view);
    // The lookup works on a local, so the present colour stays when it reports failure.
    Settings::Colour colour = m_color;
    if (Settings::GetMeasurementColor(type, colour, frame))
        m_color = colour;
    static_cast<void>(Settings::GetMeasurementFont(type, m_font, frame));
    static_cast<void>(Settings::GetMeasurementStatisticsVisibility(type, m_switches, frame));
    // This must follow the loading of the stored switches, which would otherwise turn these two on
    // again.
    if (view != nullptr && view->IsCprView()) {
        // A curved reformation has no meaningful area or length of its own.
        m_switches[kShowSize] = false;
        m_switches[kShowPerimeter] = false;
    }
    m_type = type;
}

COLORREF CMeasurementSettings::GetColorForView(CBaseView* view) const
{
    // The kind has several bits, so a plain non-zero test would also accept views that share only
    // some of them.
    if (view == nullptr || (view->GetViewType() & kPrintCellKind) != kPrintCellKind)
        return m_color;
    bool colourPrint = true;
    if (views::GetPrintingExportServices().GetPrintFrameColourFlag(*view, colourPrint) && !colourPrint)
        return kGreyPrintMeasurementColour;
    return m_color;
}

std::string CMeasurementSettings::ToText() const
{
    std::string text;
    for (int i = 0; i < kSwitchCount; ++i) {
        // With size and maximum off the result is "SHOW_SIZE=0\SHOW_MAX=0".
        if (m_switches[i])
            continue;
        if (!text.empty())
            text += '\\';
        text += kMeasurementSwitchKeys[i];
        text += '0';
    }
    return text;
}

bool CMeasurementSettings::ParseText(std::string_view text)
{
    m_switches.fill(true);
    bool locked = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\\');
        const std::string_view piece = text.substr(0, end);
        // A lock sticks: "LOCKED=1\LOCKED=0" still returns true, whereas for a repeated switch the
        // last piece wins.
        if (piece.starts_with(kLockedKey))
            locked = locked || ReadMeasurementSwitchValue(piece.substr(kLockedKey.size())) != 0;
        for (int i = 0; i < kSwitchCount; ++i) {
            if (piece.starts_with(kMeasurementSwitchKeys[i])) {
                m_switches[i] = ReadMeasurementSwitchValue(piece.substr(kMeasurementSwitchKeys[i].size())) != 0;
                break;
            }
        }
        // Without this exit, npos + 1 would wrap to 0, nothing would be removed and the loop would
        // not end.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return locked;
}

bool CMeasurementSettings::IsFixedFont()
{
    return Settings::GetIsMeasurementFixedFontEnabled();
}
