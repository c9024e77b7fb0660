/*
 * Paints cut lines of other series over a view, each line in one of four styles: ordinary, first,
 * last or selected. Draw prepares the font and device context, then hands each source series to
 * DrawSeriesCutLines together with the view's own series and their correlation. The styles come
 * from the settings through ReadLineStyles, which must have filled the table before DrawCutLine
 * uses it. The label font and the label sizes belong together and are reset together.
 */
#include "views/drawers/CCutLinesDrawer.h"

#include "app/core/CViewContext.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CWinApp.h"
#include "settings/GeneralColourSettings.h"
#include "views/base/BaseViewCast.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/BitmapViewPlanes.h"
#include "views/bitmap/CBitmapView.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/DrawerViewTypes.h"
#include "views/drawers/OverlayLine.h"
#include "views/image/DPView.h"
#include "workspace/segments/SegmentCorrelation.h"

#include <algorithm>

namespace views {

namespace {

constexpr int kScreenLabelHeight = 8;
// A print cell's labels grow with the cell: one character line per this many pixels of its
// smaller side.
constexpr int kPrintLabelDivisor = 70;

bool IsPrintCell(CBaseView& view)
{
    return frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::Print);
}

// The view that shows the highlighted image: the selected view of the main frame's active pane.
CBaseView* FindHighlightView()
{
    // A null at any step, such as a main window of another type or no active pane, gives null.
    auto* frame = dynamic_cast<CGenericFrameWnd*>(AfxGetMainWnd());
    IFramePane* pane = frame != nullptr ? frame->GetActivePane() : nullptr;
    return pane != nullptr ? BaseViewOf(pane->GetSelectedCellView()) : nullptr;
}

// A print cell whose film is printed in grey takes no colours. The cell's own flag decides: the
// cell copies the print frame's answer into it before its drawers paint.
bool PrintsInGrey(CBaseView& view)
{
    // A view that is not a DPView never counts as printing in grey and so keeps its colours.
    auto* cell = dynamic_cast<DPView*>(&view);
    return cell != nullptr && !cell->GetColorPrint();
}
}

CCutLinesDrawer::CCutLinesDrawer()
{
    MakeLabelFont(kScreenLabelHeight);
}

CCutLinesDrawer::~CCutLinesDrawer() = default;

void CCutLinesDrawer::MakeLabelFont(int height)
{
    // Sizes measured with the old font would be wrong for the new one, so they go first. The old
    // font must be deleted before CreateFont attaches a new handle, and it must not be selected in
    // a device context at that moment; Draw therefore calls this before it selects the font. The
    // negative height asks for character height, not cell height.
    m_labelSizes.clear();
    m_labelSizeCount = 0;
    m_sourceLabelSizes = nullptr;
    m_labelFont.DeleteObject();
    m_labelFont.CreateFont(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Microsoft Sans Serif");
}

bool CCutLinesDrawer::Attach(CBaseView* view)
{
    // Views of other types are refused before the base class attaches, so nothing has to be
    // undone.
    if (!IsWindowOfViewTypes(view, kImageAndSectionViewTypes))
        return false;
    return CDrawer::Attach(view);
}

void CCutLinesDrawer::Draw(CDC* dc)
{
    CBaseView* view = GetView();
    if (dc == nullptr || view == nullptr)
        return;
    // Either automatic cut lines or at least one explicit source is enough to go on.
    if (!view->GetAutoCutLines() && view->GetCutLineSourceCount() == 0)
        return;
    // Labels recorded by the previous paint must not affect this one.
    m_drawnLabels.clear();
    auto* bitmap = dynamic_cast<CBitmapView*>(view);
    const CBaseView::SeriesRef held = bitmap != nullptr ? bitmap->GetHeldCutLineSeries() : nullptr;
    // The highlight view is looked up only when a series is held; otherwise it stays null.
    CBaseView* highlightView = held ? FindHighlightView() : nullptr;
    if (IsPrintCell(*view)) {
        RECT client{0, 0, 0, 0};
        // Without a window the rectangle stays empty, the side is 0 and the minimum height
        // applies. A cell of 1400 by 1050 pixels gives 1050 / 70 = 15; one with a smaller side of
        // 490 gives 7, which is raised to 8.
        if (view->GetSafeHwnd() != nullptr)
            view->GetClientRect(&client);
        const int side = std::min(client.right - client.left, client.bottom - client.top);
        MakeLabelFont(std::max(kScreenLabelHeight, side / kPrintLabelDivisor));
    }
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const HFONT previousFont = dc->SelectObject(&m_labelFont);
    auto* context = dynamic_cast<CViewContext*>(view);
    const utility::intrusive_ptr<odm::Series> series = context != nullptr ? context->GetCurrentSeries() : nullptr;
    if (series) {
        // Views that are not bitmap views have no cut line plane of their own and pass FarPlane
        // instead.
        const zolib::Plane highlightPlane = bitmap != nullptr ? bitmap->GetCutLinePlane() : FarPlane();
        const auto drawSource = [&](const CBaseView::SeriesRef& source) {
            if (!source)
                return;
            const auto correlation = FindSegmentCorrelation(source.get(), series.get());
            DrawSeriesCutLines(*dc, source.get(), highlightPlane, highlightView, correlation.get());
        };
        // Explicit sources take precedence over the held series. The held one is used only with a
        // count of 0, which the check at the top lets through only when automatic cut lines are
        // on; it may be null, and drawSource then skips it.
        if (view->GetCutLineSourceCount() != 0) {
            for (std::size_t i = 0; i < view->GetCutLineSourceCount(); ++i)
                drawSource(view->GetCutLineSource(i));
        } else {
            drawSource(held);
        }
    }
    // The font must leave the device context before the next MakeLabelFont or the destructor
    // deletes it.
    dc->SelectObject(static_cast<HGDIOBJ>(previousFont));
    dc->SetBkMode(previousMode);
}

bool CCutLinesDrawer::DrawCutLine(CDC& dc, const CutLine& line, int kind)
{
    // The kind is used directly as an index, so it must be one of the four that ReadLineStyles
    // fills. False tells the caller that this style is switched off and nothing was painted.
    const LineStyle& style = m_styles[static_cast<std::size_t>(kind)];
    if (!style.drawn)
        return false;
    const zolib::Point2 a = line.segment.GetPointA();
    const zolib::Point2 b = line.segment.GetPointB();
    // The casts drop the fraction towards zero: 10.9 becomes 10 and -0.5 becomes 0.
    PaintLine(dc, POINT{static_cast<LONG>(a.x), static_cast<LONG>(a.y)},
              POINT{static_cast<LONG>(b.x), static_cast<LONG>(b.y)}, style);
    return true;
}

void CCutLinesDrawer::PaintLine(CDC& dc, POINT a, POINT b, const LineStyle& style)
{
    DrawShadowedOverlayLine(dc, a, b, style.penStyle, GetLineWidthForView(GetView()),
                            GetThinLineWidthForView(GetView()), style.colour);
}

void CCutLinesDrawer::ReadLineStyles()
{
    // DrawCutLine works from these copies, so a changed setting shows only after this has run
    // again.
    for (int kind : {Ordinary, First, Last, Selected})
        m_styles[static_cast<std::size_t>(kind)] = GetLineStyle(kind);
}

CCutLinesDrawer::LineStyle CCutLinesDrawer::GetLineStyle(int kind)
{
    LineStyle style;
    int setting = 0;
    Settings::Colour colour = 0;
    switch (kind) {
    case Last:
        colour = Settings::GetLastCutlinesColor();
        setting = Settings::GetLastCutlinesStyle();
        break;
    case First:
        colour = Settings::GetFirstCutlinesColor();
        setting = Settings::GetFirstCutlinesStyle();
        break;
    case Selected:
        colour = Settings::GetSelectedCutlineColor();
        setting = Settings::GetSelectedCutlineStyle();
        break;
    // Ordinary lines, and any kind not named above, use the general cut line settings.
    default:
        colour = Settings::GetCutlinesColor();
        setting = Settings::GetCutlinesStyle();
        break;
    }
    // Without a view, or in a grey print, the colour keeps the default of LineStyle; the pen style
    // still follows the setting.
    if (CBaseView* view = GetView(); view != nullptr && !PrintsInGrey(*view))
        style.colour = static_cast<COLORREF>(colour);
    style.penStyle = PenStyleOfSetting(setting);
    // A setting that maps to PS_NULL switches the kind off, and DrawCutLine then returns false for
    // it.
    style.drawn = style.penStyle != PS_NULL;
    return style;
}

}
