#include "views/drawers/CKeyObjectSelectionDrawer.h"

#include "frames/neighbours/ViewTypes.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "settings/ViewKindNames.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/DrawerViewTypes.h"
#include "views/drawers/MarkPainting.h"
#include "views/image/CImageView.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace views {

namespace {

struct StateLook {
    const char* name;
    Gdiplus::ARGB outline;
    Gdiplus::ARGB fill;
};

// By state; None paints nothing.
constexpr std::array<StateLook, 4> kLooks{{
    {"empty", 0xFF787878, 0},
    {"blue", 0xFF006496, 0xFF0078C8},
    {"yellow", 0xFFE1A000, 0xFFFFBE14},
    {"none", 0, 0},
}};

// The star's ten corners in a unit square, outer and inner ones in turn from the top.
struct UnitPoint {
    float x;
    float y;
};

constexpr std::array<UnitPoint, 10> kStar{{
    {0.5F, 0.06F},
    {0.645F, 0.337F},
    {0.94F, 0.3847F},
    {0.73F, 0.6036F},
    {0.785F, 0.9127F},
    {0.5F, 0.7668F},
    {0.215F, 0.9127F},
    {0.27F, 0.6036F},
    {0.06F, 0.3847F},
    {0.365F, 0.337F},
}};

}

bool CKeyObjectSelectionDrawer::Attach(CBaseView* view)
{
    if (!IsWindowOfViewTypes(view, {frames::ViewType::Image}) || view->GetPaneTag() == kEmbeddedPaneTag)
        return false;
    const std::wstring kind = view->GetViewKindName();
    if (kind != Settings::kImageViewKind && kind != Settings::kFusionOnImageViewKind)
        return false;
    return CTextDrawer::Attach(view);
}

void CKeyObjectSelectionDrawer::SetVisible(bool)
{
    CTextDrawer::SetVisible(true);
}

void CKeyObjectSelectionDrawer::UpdateState()
{
    auto* imageView = dynamic_cast<CImageView*>(m_view);
    if (imageView == nullptr)
        return;
    m_disabled = true;
    switch (imageView->GetKeyObjectState()) {
    case 0:
        m_state = None;
        break;
    case 1:
        m_state = Empty;
        break;
    case 2:
    case 3:
        m_state = Yellow;
        break;
    default:
        m_state = None;
        break;
    }
}

void CKeyObjectSelectionDrawer::GetSize(RECT& size, CDC*)
{
    UpdateState();
    size = RECT{0, 0, 0, 0};
    if (m_state == None)
        return;
    const int side = MarkSide(ViewClientHeight(m_view), GetTextFontHeight());
    size = RECT{0, 0, side, side};
}

void CKeyObjectSelectionDrawer::BuildPath(const RECT& rect)
{
    const float c = static_cast<float>(std::min(rect.right - rect.left, rect.bottom - rect.top));
    const float margin = c * 0.1F;
    const float inner = c - 2 * margin;
    std::array<Gdiplus::PointF, kStar.size()> points{};
    for (std::size_t i = 0; i < kStar.size(); ++i)
        points[i] = Gdiplus::PointF(inner * kStar[i].x + static_cast<float>(rect.left) + margin,
                                    inner * kStar[i].y + static_cast<float>(rect.top) + margin);
    if (m_path == nullptr)
        m_path = std::make_unique<Gdiplus::GraphicsPath>();
    m_pathRect = RECT{0, 0, 0, 0};
    if (m_path->Reset() != Gdiplus::Ok ||
        m_path->AddPolygon(points.data(), static_cast<INT>(points.size())) != Gdiplus::Ok)
        return;
    m_pathRect = rect;
}

void CKeyObjectSelectionDrawer::DrawAt(CDC* dc, const RECT& rect)
{
    if (dc == nullptr || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    if (m_state < Empty || m_state >= None)
        return;
    if (m_path == nullptr || !CRect(rect).EqualRect(m_pathRect))
        BuildPath(rect);
    if (!CRect(rect).EqualRect(m_pathRect))
        return;
    const StateLook& look = kLooks[static_cast<std::size_t>(m_state)];
    const float pen = static_cast<float>(static_cast<int>((rect.bottom - rect.top) / 15.0));
    const std::optional<Gdiplus::ARGB> fill = m_state == Empty ? std::nullopt : std::optional(look.fill);
    PaintHaloedPath(dc->GetSafeHdc(), *m_path, look.outline, pen, 3 * pen, fill);
}

bool CKeyObjectSelectionDrawer::WriteJson(Json::Value& object)
{
    object["enabled"] = !m_disabled;
    const int state = m_state >= Empty && m_state <= None ? m_state : None;
    object["color"] = kLooks[static_cast<std::size_t>(state)].name;
    object["highlighted"] = m_highlighted;
    return CTextDrawer::WriteJson(object);
}

}
