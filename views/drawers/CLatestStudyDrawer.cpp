/*
 * Paints a clock mark from a GDI+ path that is kept between paints. SetVisible and GetSize both
 * ask IsLatestStudy afresh and hand the answer to CTextDrawer, so the mark follows the study at
 * those two calls. DrawAt has BuildPath scale the path to the target rectangle when needed.
 * m_pathRect ties the two together: it holds the rectangle the path was built for, and is empty
 * while there is no complete path.
 */
#include "views/drawers/CLatestStudyDrawer.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "settings/ViewKindNames.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/DrawerViewTypes.h"
#include "views/drawers/MarkPainting.h"

#include <algorithm>
#include <array>

namespace views {

namespace {

// The clock face, a circle on a 32 x 32 grid, closed at its first corner.
constexpr std::array<POINT, 41> kFace{{
    {10, 0},  {21, 0},  {22, 1},  {23, 1},  {24, 2},  {25, 2},  {29, 6},  {29, 7},  {30, 8},  {30, 9},  {31, 10},
    {31, 21}, {30, 22}, {30, 23}, {29, 24}, {29, 25}, {25, 29}, {24, 29}, {23, 30}, {22, 30}, {21, 31}, {10, 31},
    {9, 30},  {8, 30},  {7, 29},  {6, 29},  {2, 25},  {2, 24},  {1, 23},  {1, 22},  {0, 21},  {0, 10},  {1, 9},
    {1, 8},   {2, 7},   {2, 6},   {6, 2},   {7, 2},   {8, 1},   {9, 1},   {10, 0},
}};
// The two hands from the centre, on the same grid.
constexpr std::array<std::array<POINT, 2>, 2> kHands{{{{{15, 15}, {15, 5}}}, {{{15, 15}, {1, 9}}}}};

}

bool CLatestStudyDrawer::Attach(CBaseView* view)
{
    if (!IsWindowOfViewTypes(view, {frames::ViewType::Bitmap}) || view->GetPaneTag() == kEmbeddedPaneTag)
        return false;
    const std::wstring kind = view->GetViewKindName();
    if (kind != Settings::kImageViewKind && kind != Settings::kFusionOnImageViewKind &&
        kind != Settings::kSectionViewKind && kind != Settings::kFusionOnSectionViewKind)
        return false;
    return CTextDrawer::Attach(view);
}

bool CLatestStudyDrawer::IsLatestStudy()
{
    auto* context = dynamic_cast<CViewContext*>(m_view);
    if (context == nullptr)
        return false;
    // Holds the series for as long as the raw pointer below is used.
    const utility::intrusive_ptr<odm::Series> shown = context->GetCurrentSeries();
    const auto* series = dynamic_cast<const odm::SeriesBase_C*>(shown.get());
    if (series == nullptr)
        return false;
    const utility::intrusive_ptr<odm::IStudy> study = series->GetStudy();
    const StudiesContainer_C::StudyPtr latest = OpenStudies().GetLatestStudy();
    // Compares object identity, not study data. The null tests matter because two null pointers
    // would otherwise count as equal.
    return study && latest && study.get() == static_cast<odm::IStudy*>(latest.get());
}

void CLatestStudyDrawer::SetVisible(bool visible)
{
    CTextDrawer::SetVisible(visible && IsLatestStudy());
}

void CLatestStudyDrawer::GetSize(RECT& size, CDC*)
{
    // The square below is reported even when this call has just hidden the clock.
    CTextDrawer::SetVisible(IsLatestStudy());
    const int side = MarkSide(ViewClientHeight(m_view), GetTextFontHeight());
    size = RECT{0, 0, side, side};
}

void CLatestStudyDrawer::BuildPath(const RECT& rect)
{
    // The shorter side sets the scale, so the clock stays round in an oblong rectangle. A 40 x 40
    // rectangle gives a margin of 8 and an inner side of 24, so grid point (15, 15) lands 19.25
    // from the left and top.
    const float c = static_cast<float>(std::min(rect.right - rect.left, rect.bottom - rect.top));
    const float margin = c * 0.2F;
    const float inner = c - 2 * margin;
    const auto place = [&](POINT grid) {
        return Gdiplus::PointF(inner * static_cast<float>(grid.x) / 32.0F + static_cast<float>(rect.left) + margin,
                               inner * static_cast<float>(grid.y) / 32.0F + static_cast<float>(rect.top) + margin);
    };
    std::array<Gdiplus::PointF, kFace.size()> face{};
    std::transform(kFace.begin(), kFace.end(), face.begin(), place);
    if (m_path == nullptr)
        m_path = std::make_unique<Gdiplus::GraphicsPath>();
    // Emptied before the path is touched: after an early return below, DrawAt finds no match and
    // the next paint builds again.
    m_pathRect = RECT{0, 0, 0, 0};
    if (m_path->Reset() != Gdiplus::Ok || m_path->AddPolygon(face.data(), static_cast<INT>(face.size())) != Gdiplus::Ok)
        return;
    for (const auto& hand : kHands) {
        const Gdiplus::PointF from = place(hand[0]);
        const Gdiplus::PointF to = place(hand[1]);
        // A new figure keeps AddLine from joining this hand to the end of the previous one.
        if (m_path->StartFigure() != Gdiplus::Ok || m_path->AddLine(from, to) != Gdiplus::Ok)
            return;
    }
    m_pathRect = rect;
}

void CLatestStudyDrawer::DrawAt(CDC* dc, const RECT& rect)
{
    if (dc == nullptr || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // The path's points include the rectangle's position, so one that has merely moved needs a
    // rebuild too.
    if (m_path == nullptr || !CRect(rect).EqualRect(m_pathRect))
        BuildPath(rect);
    if (!CRect(rect).EqualRect(m_pathRect))
        return;
    // Whole pixels plus a tenth: a height of 40 gives 2.1, and one below 15 gives 0.1 rather than
    // zero.
    const float pen = static_cast<float>(static_cast<int>((rect.bottom - rect.top) / 15.0)) + 0.1F;
    PaintHaloedPath(dc->GetSafeHdc(), *m_path, 0xFFFAFAFA, pen, 2 * pen, Gdiplus::ARGB{0xFF646464});
}

}
