#pragma once
// The probe tool's tip: while the user holds the mouse button with the probe tool on a view, the
// cursor is a circle marking a round probe area and this tracked tip beside the cursor shows the
// minimum, maximum and mean pixel value inside the circle, in the image's value units. Each view
// has one; it lives on the view's GUI thread. Only its size is stored, in the setting
// "ProbeTool", in thousandths of the smaller side of the view's client area.
#include "measurements/MeasurementValues.h"
#include "platform/base/Types.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/IconFunctions.h"
#include "ui/controls/CQuenryToolTipCtrl.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CBaseView;

namespace Json {
class Value;
}

namespace measurements {
class CircleCursorMaker;
}

class CProbeToolTip : public CQuenryToolTipCtrl {
public:
    static constexpr std::int32_t kMaximumSize = 600;
    static constexpr std::int32_t kMinimumSize = 5;
    static constexpr std::int32_t kTipGap = 20; // pixels between the cursor and the tip, twice
    // Keys of the value map.
    static constexpr std::int32_t kMinimumKey = 2;
    static constexpr std::int32_t kMaximumKey = 3;
    static constexpr std::int32_t kMeanKey = 4;
    // The tracked tool: no window of its own, id 0.
    static constexpr UINT kToolFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT;

    // Inactive, its size from "ProbeTool" (clamped into 5..600, the clamped value written back
    // when it differed), no window yet. Without a registered circle cursor maker it never
    // activates.
    CProbeToolTip();
    // Destroys the tip's window when it has one.
    ~CProbeToolTip() override;
    CProbeToolTip(const CProbeToolTip&) = delete;
    CProbeToolTip& operator=(const CProbeToolTip&) = delete;

    // Activation on the view at the client point, and deactivation. Nothing happens without the
    // cursor maker, on a view that is not a bitmap view, on a bitmap view that is neither
    // numbered, nor an image view showing an image, nor a section view, or when the probe is
    // already in the state asked for.
    void SetActive(bool active, POINT point, CBaseView& view);
    // Follows the mouse at the client point: Shift resizes the probe (moving up enlarges it); the
    // cursor off the view ends the probe.
    void Track(POINT point, CBaseView& view);
    // Track at the last point while active.
    void TrackIfActive(CBaseView& view);
    // The probe's diameter in pixels on the view: the size in thousandths of the smaller side of
    // the client area, truncated; 0 for a view without area.
    std::int32_t GetDiameter(CBaseView& view);

    // The minimum, maximum and mean inside the circle at the client point, stored under their
    // keys: unknown (kMissingMeasurementValue) when the circle leaves the image; false, with the
    // values empty, when the view lends no pixels of a depth it reads (8, 16, 24 or 32 bits) or
    // lends fewer bytes than the circle's pixels take. A signed section's 16-bit samples are read
    // signed. With `fused` the fused view's data are read in place of the view's.
    bool ComputeStatistics(POINT point, CBaseView& view, bool fused);
    // The tip's text for the client point: the fusion prefix over a fusion view, then the three
    // value lines, or the unknown-value line; trimmed and cut to 255 characters.
    void UpdateText(CBaseView& view, POINT point);
    // Makes the window on first use, then shows `text` at the client point.
    void Show(const std::wstring& text, POINT point, CBaseView& view);

    // The automation description: "active", and while active "size", "x", "y", "min", "max",
    // "avg" (kMissingMeasurementValue when unknown) and "units".
    void WriteJson(Json::Value& state) const;
    // The base's state and "probeTool".
    bool WriteAccessibleState(Json::Value& state) override;
    // The values stand on lines of their own.
    SIZE OnDrawLabel(CDC* dc, RECT rect, BOOL calcOnly) override;

    bool IsActive() const { return m_active; }
    std::int32_t GetSize() const { return m_size; }
    POINT GetLastPoint() const { return m_lastPoint; }
    const MeasurementValueMap& GetValues() const { return m_values; }
    const std::wstring& GetUnits() const { return m_units; }
    const wchar_t* GetTipText() const { return m_text.data(); }

private:
    // "ProbeTool" clamped into kMinimumSize..kMaximumSize; the clamped value is written back.
    static std::int32_t ReadStoredSize();
    static bool IsProbedView(CBaseView& view);
    // Sets the circle of the diameter as the cursor; the probe keeps it while it is shown.
    void SetCircleCursor(std::int32_t diameter);
    void Hide();
    // Places the tip beside the client point, inside the work area of the nearest monitor.
    void Place(POINT point, CBaseView& view);
    void UpdateToolText();

    bool m_active = false;
    POINT m_lastPoint{0, 0};
    std::int32_t m_size = kMinimumSize;
    std::array<wchar_t, 256> m_text{};
    TOOLINFOW m_tool{};
    std::unique_ptr<measurements::CircleCursorMaker> m_cursorMaker;
    platform::GdiHandle<HCURSOR, &::DestroyCursor> m_cursor;
    MeasurementValueMap m_values;
    std::wstring m_units;
};
