/*
 * Strokes up to three polylines over a curved reformation and then writes a letter near each,
 * asking the curved-reformation services for lines, mapping and highlight at every paint. Draw
 * collects the labels while it strokes and passes them to DrawLabel once the lines are finished.
 * DrawLabel gets its font from GetLabelFont, which fills one of two cached handles that live until
 * the destructor. The view type is checked both when attaching and when painting.
 */
#include "views/drawers/CTransversalSectionLineDrawer.h"

#include "frames/neighbours/ViewTypes.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/core/CDC.h"
#include "settings/DynamicTextFonts.h"
#include "settings/GeneralColourSettings.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerViewTypes.h"
#include "views/neighbours/CurvedReformation.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace views {
namespace {

// The transversal lines lie on curved-reformation views only.
constexpr std::initializer_list<frames::ViewType> kTransversalLineViewTypes{frames::ViewType::CurvedReformation};

// Reads the setting afresh at each call; the structure starts zeroed, so a field left unwritten
// reads as 0.
LOGFONTW TransversalLabelFontSetting()
{
    LOGFONTW font{};
    Settings::GetDynamicTextFont(&font);
    return font;
}

}

// The drawer owns both fonts, so callers of GetLabelFont must not delete them. A handle is still
// null when that weight was never needed or could not be made.
CTransversalSectionLineDrawer::~CTransversalSectionLineDrawer()
{
    if (m_normalFont != nullptr)
        DeleteObject(m_normalFont);
    if (m_boldFont != nullptr)
        DeleteObject(m_boldFont);
}

// A view of another type is turned away before the base class sees it.
bool CTransversalSectionLineDrawer::Attach(CBaseView* view)
{
    if (!IsWindowOfViewTypes(view, kTransversalLineViewTypes))
        return false;
    return CDrawer::Attach(view);
}

void CTransversalSectionLineDrawer::Draw(CDC* dc)
{
    if (m_view == nullptr || dc == nullptr || !IsVisible() ||
        !IsOfViewTypes(m_view->GetViewType(), kTransversalLineViewTypes))
        return;
    CurvedReformationServices& cpr = GetCurvedReformationServices();
    // All or nothing: unless all transversal views are there, not even the lines of the existing
    // ones are drawn.
    if (!cpr.HasAllCprTransversalViews(*m_view))
        return;

    const COLORREF colour = Settings::GetCPRTransversalIntersection();
    // Compared with the numbers 1 to 3 below; any other value leaves all lines thin and all
    // letters normal.
    const int highlighted = cpr.GetCprHighlightedTransversal(*m_view);
    struct Label {
        POINT position;
        std::wstring text;
        bool bold;
    };
    // Drawn after the block below has ended: the Graphics object is destroyed by then, so its
    // output is complete before GDI writes text on the same DC.
    std::vector<Label> labels;
    {
        // The lines first, all of them, so that no line crosses a letter.
        Gdiplus::Graphics graphics(dc->GetSafeHdc());
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const Gdiplus::Color penColour(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        const Gdiplus::Pen thin(penColour, 1.0f);
        const Gdiplus::Pen wide(penColour, 2.0f);
        for (int number = 1; number <= 3; ++number) {
            // The service counts from 0, the letters from 1. A missing line is skipped with its
            // letter and the others keep theirs: without the second, A and C remain.
            const std::optional<CprTransversalLine> line = cpr.GetCprTransversalLine(*m_view, number - 1);
            if (!line)
                continue;
            // Half a pixel back, so that the stroke's centre lies on the pixel the point maps to.
            std::vector<Gdiplus::PointF> points;
            points.reserve(line->points.size());
            for (const zolib::Point2& point : line->points) {
                const zolib::Point2 screen = cpr.MapCprPointToScreen(*m_view, point);
                points.emplace_back(static_cast<Gdiplus::REAL>(screen.x - 0.5),
                                    static_cast<Gdiplus::REAL>(screen.y - 0.5));
            }
            // A polyline needs two points; with fewer, the letter is still placed.
            if (points.size() >= 2)
                graphics.DrawLines(number == highlighted ? &wide : &thin, points.data(),
                                   static_cast<INT>(points.size()));
            // The added 0.5 rounds to the nearest pixel and 5 moves the letter right and down: an
            // anchor at (100.6, 40.2) puts it at (106, 45).
            const zolib::Point2 anchor = cpr.MapCprPointToScreen(*m_view, line->anchor);
            // The transversal views are numbered from 1 and lettered from "A".
            labels.push_back({POINT{static_cast<LONG>(anchor.x + 0.5 + 5), static_cast<LONG>(anchor.y + 0.5 + 5)},
                              std::wstring(1, static_cast<wchar_t>(64 + number)), number == highlighted});
        }
    }
    for (const Label& label : labels)
        DrawLabel(*dc, label.position, label.text, colour, label.bold);
}

HFONT CTransversalSectionLineDrawer::GetLabelFont(bool bold)
{
    // A reference to the member, so that the assignment below fills the cache. When creation fails
    // it stays null and the next call tries again.
    HFONT& font = bold ? m_boldFont : m_normalFont;
    if (font != nullptr)
        return font;
    LOGFONTW description = TransversalLabelFontSetting();
    // Letters this small read better with crisp edges over the image.
    description.lfQuality = NONANTIALIASED_QUALITY;
    // A weight of 400 becomes 700, while 800 stops at 1000, the top of the weight scale.
    if (bold)
        description.lfWeight = std::min<LONG>(description.lfWeight + 300, 1000);
    font = CreateFontIndirectW(&description);
    return font;
}

RECT CTransversalSectionLineDrawer::DrawLabel(CDC& dc, POINT anchor, const std::wstring& text, COLORREF colour,
                                              bool bold)
{
    const HFONT font = GetLabelFont(bold);
    // Without a font the text is drawn in whatever font the DC holds, and there is nothing to put
    // back later.
    const HGDIOBJ previousFont = font != nullptr ? dc.SelectObject(font) : nullptr;
    // With an opaque background the coloured text would wipe out part of the shadow and the image
    // below it.
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc.GetTextColor();

    // The spacing follows the font the setting names now, even when the cached font is older.
    const LONG height = std::abs(TransversalLabelFontSetting().lfHeight);
    // A font height of 16 gives a pad of 4 and a shadow offset of 1; a height of 40 gives 10 and
    // 2.
    const int pad = static_cast<int>(2 * std::max(height / 8.0, 1.0));
    const int shadow = static_cast<int>(std::max(height / 20.0, 1.0));

    RECT measured{0, 0, 0, 0};
    // Measures without drawing. The flags match those of the drawing calls, so the size fits what
    // is painted.
    dc.DrawText(text, &measured, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    const int width = measured.right - measured.left;
    // Text of 12 by 20 at (100, 50) with a pad of 4 gives (100, 50, 116, 70); with an offset of 1
    // the shadow's rectangle is (101, 51, 117, 71).
    RECT label{anchor.x, anchor.y, anchor.x + width + (text.empty() ? 0 : pad),
               anchor.y + (measured.bottom - measured.top)};
    RECT shadowRect{label.left + shadow, label.top + shadow, label.right + shadow, label.bottom + shadow};
    dc.SetTextColor(0x000000);
    dc.DrawText(text, &shadowRect, DT_NOPREFIX | DT_EXPANDTABS);
    dc.SetTextColor(colour);
    dc.DrawText(text, &label, DT_NOPREFIX | DT_EXPANDTABS);

    // The DC goes back as it came, which also keeps the cached font from staying selected when the
    // destructor deletes it.
    dc.SetTextColor(previousColour);
    dc.SetBkMode(previousMode);
    if (previousFont != nullptr)
        dc.SelectObject(previousFont);
    // The shadow's overhang to the right and below is not included.
    return label;
}
}
