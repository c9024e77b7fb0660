/*
 * Writes the laterality and the view label of a mammography image side by side on one baseline.
 * GetPartText supplies the text of both, and an empty string means that the part is absent;
 * measuring, drawing and GetText all go through it. GetSize and DrawAt follow the same layout of
 * inset, laterality and view label, so a change to the fonts or spacing in one has to be matched
 * in the other.
 */
#include "views/drawers/CMammoProjectionDrawer.h"

#include "objectmodel/Image.h"
#include "objectmodel/MammographyView.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CDC.h"
#include "settings/DynamicTexts.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerViewTypes.h"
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

// The size of the text in the DC's font, at the origin.
RECT TextSize(CDC& dc, const std::wstring& text)
{
    RECT size{0, 0, 0, 0};
    // DT_CALCRECT fills in the rectangle without drawing. The result holds for the font selected
    // at the time of the call, so callers select theirs first.
    dc.DrawText(text, &size, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    return size;
}

// A rectangle of that size with its top left at (x, y).
RECT PlacedAt(const RECT& size, int x, int y)
{
    return RECT{x, y, x + WidthOf(size), y + HeightOf(size)};
}

int AscentOf(CDC& dc)
{
    TEXTMETRICW metrics{};
    return dc.GetTextMetrics(&metrics) != FALSE ? metrics.tmAscent : 0;
}
}

std::wstring CMammoProjectionDrawer::GetPartText(int part)
{
    if (!HasViewWindow(m_view))
        return {};
    auto* cell = dynamic_cast<DPView*>(m_view);
    if (cell == nullptr || !cell->IsMammography())
        return {};
    const utility::intrusive_ptr<odm::Image> image = cell->GetCurrentImage();
    if (!image)
        return {};
    // An image with no laterality gives an empty string, which drops this part from the layout.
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
    if (!IsVisible() || dc == nullptr)
        return RECT{0, 0, 0, 0};
    const std::wstring text = GetPartText(part);
    if (text.empty())
        return RECT{0, 0, 0, 0};
    const SelectedFont font(dc, GetFont(part == kLateralityPart ? kLateralityFont : kViewLabelFont));
    return TextSize(*dc, text);
}

void CMammoProjectionDrawer::GetSize(RECT& size, CDC* dc)
{
    size = RECT{0, 0, 0, 0};
    if (!IsVisible())
        return;
    const RECT laterality = MeasurePart(dc, kLateralityPart);
    const RECT viewLabel = MeasurePart(dc, kViewLabelPart);
    int width = WidthOf(laterality) + WidthOf(viewLabel);
    // The inset goes once on either side of the pair: parts 20 and 50 wide with an inset of 4 make
    // 78. With both parts empty the width stays 0, so no blank strip is asked for.
    if (width != 0)
        width += 2 * TextInset(GetTextFontHeight());
    size.right = width;
    size.bottom = std::max(HeightOf(laterality), HeightOf(viewLabel));
}

void CMammoProjectionDrawer::DrawAt(CDC* dc, const RECT& rect)
{
    if (dc == nullptr || !IsVisible() || !HasViewWindow(m_view))
        return;
    const int height = GetTextFontHeight();
    const int offset = TextShadowOffset(height);
    // Read at every paint: the label keeps its colour, but follows the corner texts' outline.
    const bool outline = Settings::GetDynamicTextStyle() != 0;

    // The running left edge of the next part. The rectangle's right and bottom are not used, so
    // nothing here fits the text to them.
    int x = rect.left + TextInset(height);
    int lateralityAscent = 0;
    const std::wstring laterality = GetPartText(kLateralityPart);
    if (!laterality.empty()) {
        const SelectedFont font(dc, GetFont(kLateralityFont));
        const RECT size = TextSize(*dc, laterality);
        DrawShadowedText(dc, PlacedAt(size, x, rect.top), laterality, offset, kLabelColour, kLabelShadowColour, outline,
                         DT_EXPANDTABS);
        // Has to be read while the laterality's font is still selected. With an ascent of 24 here
        // and 15 for the view label, the label is placed 9 lower.
        lateralityAscent = AscentOf(*dc);
        x += WidthOf(size);
    }

    const std::wstring viewLabel = GetPartText(kViewLabelPart);
    if (viewLabel.empty())
        return;
    const SelectedFont font(dc, GetFont(kViewLabelFont));
    // The smaller text stands on the larger one's baseline.
    const int dy = laterality.empty() ? 0 : lateralityAscent - AscentOf(*dc);
    // Without a laterality, x is still at the inset and dy is 0, so the label takes the
    // laterality's place.
    DrawShadowedText(dc, PlacedAt(TextSize(*dc, viewLabel), x, rect.top + dy), viewLabel, offset, kLabelColour,
                     kLabelShadowColour, outline, DT_EXPANDTABS);
}

std::wstring CMammoProjectionDrawer::GetText()
{
    // The space is there even when a part is empty, so the result is never an empty string.
    return GetPartText(kLateralityPart) + L" " + GetPartText(kViewLabelPart);
}

}
