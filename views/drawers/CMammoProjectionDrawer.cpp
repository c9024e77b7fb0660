#include "views/drawers/CMammoProjectionDrawer.h"

#include "objectmodel/Image.h"
#include "objectmodel/MammographyView.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CDC.h"
#include "settings/DynamicTexts.h"
#include "views/base/CBaseView.h"
#include "views/drawers/SelectedFont.h"
#include "views/drawers/ShadowedText.h"
#include "views/image/DPView.h"

#include <algorithm>

namespace views {

namespace {

// Font indices of the cache: the laterality heavy, the view label bold.
constexpr int kLateralityFont = 4;
constexpr int kViewLabelFont = 2;
constexpr int kLateralityPart = 0;
constexpr int kViewLabelPart = 1;

// The text drawers' padding and shadow offset, as fractions of the font height.
constexpr int kPaddingDivisor = 8;
constexpr int kShadowDivisor = 20;

constexpr COLORREF kLabelColour = 0xFFFFFF;
constexpr COLORREF kLabelShadowColour = 0;

constexpr wchar_t kTomosynthesisSuffix[] = L" TOMO";

int WidthOf(const RECT& rect)
{
    return rect.right - rect.left;
}

int HeightOf(const RECT& rect)
{
    return rect.bottom - rect.top;
}

int AscentOf(CDC& dc)
{
    TEXTMETRICW metrics{};
    return dc.GetTextMetrics(&metrics) != FALSE ? metrics.tmAscent : 0;
}

}

bool CMammoProjectionDrawer::HasViewWindow() const
{
    return m_view != nullptr && ::IsWindow(m_view->GetSafeHwnd()) != FALSE;
}

std::wstring CMammoProjectionDrawer::GetPartText(int part)
{
    if (!HasViewWindow())
        return {};
    auto* cell = dynamic_cast<DPView*>(m_view);
    if (cell == nullptr || !cell->IsMammography())
        return {};
    const utility::intrusive_ptr<odm::Image> image = cell->GetCurrentImage();
    if (!image)
        return {};
    if (part == kLateralityPart)
        return image->GetLaterality().ValueOr(std::wstring());
    if (part != kViewLabelPart)
        return {};
    std::wstring label = platform::Utf8ToWide(odm::GetMammographyViewLabel(image->GetMammographyView()));
    if (image->IsTomosynthesis())
        label += kTomosynthesisSuffix;
    return label;
}

RECT CMammoProjectionDrawer::MeasurePart(CDC* dc, int part)
{
    RECT size{0, 0, 0, 0};
    if (!IsVisible() || dc == nullptr)
        return size;
    const std::wstring text = GetPartText(part);
    if (text.empty())
        return size;
    const SelectedFont font(dc, GetFont(part == kLateralityPart ? kLateralityFont : kViewLabelFont));
    dc->DrawText(text, &size, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    return size;
}

void CMammoProjectionDrawer::GetSize(RECT& size, CDC* dc)
{
    size = RECT{0, 0, 0, 0};
    if (!IsVisible())
        return;
    const RECT laterality = MeasurePart(dc, kLateralityPart);
    const RECT viewLabel = MeasurePart(dc, kViewLabelPart);
    int width = WidthOf(laterality) + WidthOf(viewLabel);
    if (width != 0)
        width += 2 * FontFraction(GetTextFontHeight(), kPaddingDivisor);
    size.right = width;
    size.bottom = std::max(HeightOf(laterality), HeightOf(viewLabel));
}

void CMammoProjectionDrawer::DrawAt(CDC* dc, const RECT& rect)
{
    if (dc == nullptr || !IsVisible() || !HasViewWindow())
        return;
    const int height = GetTextFontHeight();
    const int left = rect.left + FontFraction(height, kPaddingDivisor);
    const int offset = FontFraction(height, kShadowDivisor);
    // Read at every paint: the label keeps its colour, but follows the corner texts' outline.
    const bool outline = Settings::GetDynamicTextStyle() != 0;

    const std::wstring laterality = GetPartText(kLateralityPart);
    const RECT lateralitySize = MeasurePart(dc, kLateralityPart);
    int lateralityAscent = 0;
    if (!laterality.empty()) {
        const SelectedFont font(dc, GetFont(kLateralityFont));
        const RECT at{left, rect.top, left + WidthOf(lateralitySize), rect.top + HeightOf(lateralitySize)};
        DrawShadowedText(dc, at, laterality, offset, kLabelColour, kLabelShadowColour, outline, DT_EXPANDTABS);
        lateralityAscent = AscentOf(*dc);
    }

    const std::wstring viewLabel = GetPartText(kViewLabelPart);
    if (viewLabel.empty())
        return;
    const RECT viewLabelSize = MeasurePart(dc, kViewLabelPart);
    const SelectedFont font(dc, GetFont(kViewLabelFont));
    int x = left;
    int dy = 0;
    if (!laterality.empty()) {
        // The smaller text stands on the larger one's baseline.
        dy = lateralityAscent - AscentOf(*dc);
        x += WidthOf(lateralitySize);
    }
    const RECT at{x, rect.top + dy, x + WidthOf(viewLabelSize), rect.top + dy + HeightOf(viewLabelSize)};
    DrawShadowedText(dc, at, viewLabel, offset, kLabelColour, kLabelShadowColour, outline, DT_EXPANDTABS);
}

std::wstring CMammoProjectionDrawer::GetText()
{
    return GetPartText(kLateralityPart) + L" " + GetPartText(kViewLabelPart);
}

}
