// The window/level page's value texts: window and level, the two bounds, the shape.
#include "toolspanel/pages/CToolsWLTab.h"

#include "objectmodel/Image.h"
#include "objectmodel/SuvConverter.h"
#include "toolspanel/base/ControlWrites.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"
#include "views/menus/ValueFormatting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <optional>

namespace {

std::wstring Printed(const wchar_t* format, double value)
{
    wchar_t text[64];
    std::swprintf(text, std::size(text), format, value);
    return text;
}

// The value in SUV when the view's converter gives SUV. The views hand their converter out
// read-only, but it decides its unit on first use: state of the image it belongs to, changed only
// under that image's lock, which is held while it is asked.
std::optional<double> SuvOf(CBaseView& view, double value)
{
    auto* converter = const_cast<odm::SuvConverter*>(view.GetSuvConverter());
    if (converter == nullptr)
        return std::nullopt;
    auto* imageView = dynamic_cast<CImageView*>(&view);
    const utility::intrusive_ptr<odm::Image> image = imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
    std::unique_lock<std::recursive_mutex> lock;
    if (image)
        lock = std::unique_lock(image->GetLock());
    if (!converter->IsSuvAvailable())
        return std::nullopt;
    return converter->ToSuv(value);
}
}

std::wstring CToolsWLTab::ValueText(double value, bool isWidth)
{
    if (m_view == nullptr || !std::isfinite(value))
        return {};
    if (m_displayMode == kModeContrast)
        return Printed(L"%+.2f%%", value * 100);
    if (const std::optional<double> suv = SuvOf(*m_view, value))
        return views::FormatFixed42(*suv) + L" SUV";
    return m_view->FormatPixelValue(value, isWidth, 2, false, false);
}

void CToolsWLTab::ShowWindowValue(double value)
{
    toolspanel::SetTextWhenDifferent(m_windowText, ValueText(value, true));
}

void CToolsWLTab::ShowLevelValue(double value)
{
    toolspanel::SetTextWhenDifferent(m_levelText, ValueText(value, false));
}

std::wstring CToolsWLTab::BoundText(bool upper)
{
    if (m_view == nullptr)
        return {};
    CBaseView& view = *m_view;
    const ImageData::WindowLevelPreset preset = view.GetWindowLevelPreset();
    const double window = preset.width;
    const double level = preset.centre;
    if (!std::isfinite(window) || !std::isfinite(level))
        return {};
    const double bound = upper ? level + window / 2 : level - window / 2;
    if (const std::optional<double> suv = SuvOf(view, bound))
        return views::FormatFixed42(*suv) + L" SUV";
    if (m_percent) {
        double a = level;
        double b = window;
        if (!m_rangeInPresetUnits) {
            a = view.FromDisplayCentre(level);
            b = view.FromDisplayWidth(window);
        }
        const double range = m_valueRange.maximum - m_valueRange.minimum;
        // A range without width gives no share of it: both bounds stand at 0.
        double percent = 0;
        if (range > 0) {
            if (upper) {
                percent = (a + b / 2 - m_valueRange.minimum) / range * 100;
            } else {
                percent = (a - b / 2 - m_valueRange.minimum) / (range / 100);
                // What the two decimals cannot tell from 0 at this range is 0, with no sign.
                const int digits = static_cast<int>(std::log10(range / 100));
                if (std::abs(percent) < 1 / std::pow(10.0, digits + 1))
                    percent = 0;
            }
        }
        return Printed(L"%5.2lf %%", percent);
    }
    return view.FormatValue(bound, 4, false, false);
}

void CToolsWLTab::ShowLowerValue()
{
    toolspanel::SetTextWhenDifferent(m_windowText, BoundText(false));
}

void CToolsWLTab::ShowUpperValue()
{
    toolspanel::SetTextWhenDifferent(m_levelText, BoundText(true));
}

void CToolsWLTab::ShowShapeValue(int value)
{
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%+d", std::clamp(value, m_shapeRange.minimum, m_shapeRange.maximum));
    toolspanel::SetTextWhenDifferent(m_shapeText, text);
}
