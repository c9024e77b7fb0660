// What the probe shows and tells: the tip's text from the statistics, the tip window itself and
// the automation description.
#include "measurements/objects/CProbeToolTip.h"

#include "measurements/MeasurementValueTexts.h"
#include "measurements/objects/RegionValueTexts.h"
#include "measurements/objects/ShownValueConverter.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "views/base/CBaseView.h"
#include "views/drawers/ResourceText.h"
#include "views/neighbours/Fusion.h"

#include <json/value.h>

#include <algorithm>

namespace {

// The value lines: the first text while the value is known, the second while it is not.
struct ProbeValueLine {
    std::int32_t key;
    UINT known;
    UINT unknown;
};

constexpr ProbeValueLine kProbeValueLines[] = {
    {CProbeToolTip::kMinimumKey, IDS_MEASAREA_MIN_VAL_X, IDS_MEAS_MIN_VAL_HEE},
    {CProbeToolTip::kMaximumKey, IDS_MEASAREA_MAX_VAL_X, IDS_MEAS_MAX_VAL_HEE},
    {CProbeToolTip::kMeanKey, IDS_MEASAREA_MEAN_VAL_X, IDS_MEAS_MEAN_VAL_HEE},
};

constexpr int kProbeTipMaximumWidth = 200;

}

void CProbeToolTip::UpdateText(CBaseView& view, POINT point)
{
    views::FusionServices& fusion = views::GetFusionServices();
    const bool fusionView = fusion.IsFusionView(view);
    CBaseView* fusedView = fusionView && ::GetKeyState(VK_CONTROL) < 0 ? fusion.GetFusedView(view) : nullptr;
    CBaseView& described = fusedView != nullptr ? *fusedView : view;

    std::wstring text;
    if (fusionView)
        text = views::resourcetext::LoadString(fusedView != nullptr ? IDS_FUSION_SERIES : IDS_BASE_SERIES);
    const bool hasDescription = described.GetSuvConverter() != nullptr;
    m_units = hasDescription ? measurements::GetShownUnitText(described) : std::wstring();
    if (hasDescription && ComputeStatistics(point, view, fusedView != nullptr)) {
        measurements::AskShownConverter(described, [&](odm::SuvConverter& converter) {
            for (const ProbeValueLine& line : kProbeValueLines) {
                std::wstring shown;
                FormatValueEntry(m_values, shown, &converter, line.known, line.unknown, line.key);
                text += shown;
            }
        });
    } else {
        text += L'\n';
        text += views::resourcetext::LoadString(IDS_MEASPROBE_UNKNOWN_VAL);
    }

    const std::wstring trimmed = measurements::TrimWhiteSpace(text);
    const std::size_t length = std::min(trimmed.size(), m_text.size() - 1);
    std::copy_n(trimmed.begin(), length, m_text.begin());
    m_text[length] = L'\0';
}

void CProbeToolTip::UpdateToolText()
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_tool.lpszText = m_text.data();
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&m_tool));
}

void CProbeToolTip::Show(const std::wstring& text, POINT point, CBaseView& view)
{
    // The tip keeps at most 255 characters of its text.
    const std::size_t length = std::min(text.size(), m_text.size() - 1);
    if (text.data() != m_text.data()) {
        std::copy_n(text.begin(), length, m_text.begin());
        m_text[length] = L'\0';
    }
    if (GetSafeHwnd() == nullptr) {
        // Owned by the view, so that it goes with the view's window.
        if (!CreateEx(&view, TTS_ALWAYSTIP | TTS_NOPREFIX, WS_EX_TRANSPARENT))
            return;
        m_tool.lpszText = m_text.data();
        if (SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_tool)) == FALSE) {
            // A tip without its tool would never show.
            DestroyWindow();
            return;
        }
        SendMessage(TTM_SETMAXTIPWIDTH, 0, kProbeTipMaximumWidth);
    }
    UpdateToolText();
    m_lastPoint = point;
    Place(point, view);
    SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_tool));
}

SIZE CProbeToolTip::OnDrawLabel(CDC* dc, RECT rect, BOOL calcOnly)
{
    // In the font the tooltip control sizes the tracked tip with (a tool without a window of its
    // own hears of no show to size it again), on the text's own lines.
    const std::wstring label = Label();
    const HGDIOBJ oldFont = dc->SelectObject(RegularFont());
    const UINT format = DT_NOPREFIX | DT_EXPANDTABS;
    RECT bounds = rect;
    DrawTextW(dc->GetSafeHdc(), label.c_str(), static_cast<int>(label.size()), &bounds, format | DT_CALCRECT);
    if (calcOnly == FALSE)
        DrawTextW(dc->GetSafeHdc(), label.c_str(), static_cast<int>(label.size()), &rect, format);
    dc->SelectObject(oldFont);
    return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void CProbeToolTip::WriteJson(Json::Value& state) const
{
    state["active"] = m_active;
    if (!m_active)
        return;
    state["size"] = m_size;
    state["x"] = m_lastPoint.x;
    state["y"] = m_lastPoint.y;
    state["min"] = GetMeasurementValue(m_values, kMinimumKey);
    state["max"] = GetMeasurementValue(m_values, kMaximumKey);
    state["avg"] = GetMeasurementValue(m_values, kMeanKey);
    state["units"] = platform::WideToUtf8(m_units);
}

bool CProbeToolTip::WriteAccessibleState(Json::Value& state)
{
    if (!CQuenryToolTipCtrl::WriteAccessibleState(state))
        return false;
    Json::Value& probe = state["probeTool"];
    probe = Json::Value(Json::objectValue);
    WriteJson(probe);
    return true;
}
