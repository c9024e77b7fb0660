#pragma once
// The small floating window that shows a density profile's curve for one view: a bar graph of the
// samples along the line with the maximum, mean and minimum at three grid lines, and below it the
// four statistics and the "S" and "E" marks of the line's ends. The profile makes it, feeds it and
// destroys it; the window knows its profile only by the measurement's UID, which it looks up in the
// measurement manager when it gains or loses the focus or is closed, so that a profile deleted
// first is simply not found.
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CWnd.h"
#include "ui/dialogs/CFlatWindowBase.h"

#include <atomic>
#include <string>
#include <vector>

class CDC;

class CMeasurementDensityProfileWnd : public CFlatWindowBase<CWnd> {
public:
    // Red 16, green 128, blue 220 (0xDC8010).
    static constexpr COLORREF kBarColor = 14450704;
    static constexpr COLORREF kBackgroundColor = 0xFFFFFF;
    // A sample outside the image leaves a gap; the statistics of a curve without samples. The
    // profile's markers, which it hands over.
    static constexpr double kOutsideSample = CMeasurementDensityProfile::kOutsideSample;
    static constexpr double kNoMinimum = CMeasurementDensityProfile::kNoMinimum;
    static constexpr double kNoMaximum = CMeasurementDensityProfile::kNoMaximum;
    static constexpr double kNoMean = CMeasurementDensityProfile::kNoMean;
    static constexpr double kNoDeviation = CMeasurementDensityProfile::kNoDeviation;

    // Takes the profile's UID; makes no window yet.
    explicit CMeasurementDensityProfileWnd(const CMeasurementDensityProfile& profile);
    ~CMeasurementDensityProfileWnd() override;

    // A tool window with caption and system menu at `rect` (screen coordinates), owned by `owner`
    // (the view's pane), titled `title`.
    BOOL Create(const std::wstring& title, const RECT& rect, CWnd* owner);
    // The profile stores the curve here just before it calls SetValues.
    std::vector<double>& GetSamples() { return m_samples; }
    const std::vector<double>& GetSamples() const { return m_samples; }
    // The statistics; a visible window repaints.
    void SetValues(double minimum, double maximum, double mean, double deviation);
    // The title becomes the units text with the unit, or with the text for none.
    void SetUnitText(const std::wstring& unit);
    // The window now belongs to that profile.
    void SetProfile(const CMeasurementDensityProfile& profile);
    // While set, a show that reaches the window through its position change is ignored; nothing of
    // the profile sets it.
    void SetShowSuppressed(bool suppressed) { m_suppressShow = suppressed; }
    bool IsShowSuppressed() const { return m_suppressShow; }
    // Set by the profile before it destroys the window: a window going on its profile's word tells
    // the profile nothing more (the profile may be waiting for this thread with the store locked).
    void MarkDestroyedByProfile() { m_destroyedByProfile = true; }
    bool IsDestroyedByProfile() const { return m_destroyedByProfile; }
    // Sent from another thread, the window destroys itself on its own thread, the sender waiting.
    static UINT GetDestroyMessage();
    // The two fonts of the picture, made with the window.
    HFONT GetTextFont() const { return m_textFont.Get(); }
    HFONT GetMarkFont() const { return m_markFont.Get(); }

    double GetMinimum() const { return m_minimum; }
    double GetMaximum() const { return m_maximum; }
    double GetMean() const { return m_mean; }
    double GetDeviation() const { return m_deviation; }
    const RECT& GetLayoutClientRect() const { return m_clientRect; }
    const RECT& GetTextRect() const { return m_textRect; }
    const RECT& GetPlotRect() const { return m_plotRect; }
    const std::wstring& GetTitle() const { return m_title; }
    const std::wstring& GetMeasurementUID() const { return m_measurementUID; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The plot and text areas from the client area; restore, minimise and maximise leave the
    // system menu, since the window is never resized.
    void LayOut();
    void MakeFonts();
    void Paint();
    // The bars, axes, grid lines and axis numbers.
    void DrawGraph(CDC& dc) const;
    // The four statistics and the marks of the line's ends.
    void DrawStatistics(CDC& dc) const;
    // Tells the profile, so that its line on the view shows whether this window has the focus.
    void NotifyFocusChange();
    // The user closes the window: the profile lets go of it, the window goes, and when the
    // profile handed the object back, the object is deleted before this returns.
    void CloseByUser();

    std::vector<double> m_samples;
    double m_minimum = kNoMinimum;
    double m_maximum = kNoMaximum;
    double m_mean = kNoMean;
    double m_deviation = kNoDeviation;
    RECT m_clientRect{};
    RECT m_textRect{};
    RECT m_plotRect{};
    std::wstring m_title;
    // While set, the system's show requests are ignored.
    bool m_suppressShow = false;
    std::wstring m_measurementUID;
    std::atomic<bool> m_destroyedByProfile{false};
    platform::GdiHandle<HFONT> m_textFont;
    platform::GdiHandle<HFONT> m_markFont;
};
