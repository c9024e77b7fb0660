#include "views/drawers/CKeyObjectSelectionDrawer.h"

#include "frames/neighbours/ViewTypes.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRect.h"
#include "settings/ViewKindNames.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerViewTypes.h"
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

// GDI+ objects freed at the end of a paint.
struct PaintObjects {
    GpGraphics* graphics = nullptr;
    GpPen* halo = nullptr;
    GpPen* outline = nullptr;
    GpSolidFill* fill = nullptr;
    ~PaintObjects()
    {
        if (fill != nullptr)
            (void)GdipDeleteBrush(fill);
        if (outline != nullptr)
            (void)GdipDeletePen(outline);
        if (halo != nullptr)
            (void)GdipDeletePen(halo);
        if (graphics != nullptr)
            (void)GdipDeleteGraphics(graphics);
    }
};

GpPen* MakeRoundPen(Gdiplus::ARGB colour, float width)
{
    GpPen* pen = nullptr;
    if (GdipCreatePen1(colour, width, Gdiplus::UnitWorld, &pen) != Gdiplus::Ok)
        return nullptr;
    if (GdipSetPenStartCap(pen, Gdiplus::LineCapRound) != Gdiplus::Ok ||
        GdipSetPenEndCap(pen, Gdiplus::LineCapRound) != Gdiplus::Ok ||
        GdipSetPenLineJoin(pen, Gdiplus::LineJoinRound) != Gdiplus::Ok) {
        (void)GdipDeletePen(pen);
        return nullptr;
    }
    return pen;
}

}

int MarkSide(int clientHeight, int fontHeight)
{
    return std::min(10 * clientHeight / 100, 18 * std::abs(fontHeight) / 10);
}

int ViewClientHeight(CBaseView* view)
{
    if (view == nullptr || ::IsWindow(view->GetSafeHwnd()) == FALSE)
        return 0;
    RECT client{0, 0, 0, 0};
    view->GetClientRect(&client);
    return client.bottom - client.top;
}

bool PaintHaloedPath(HDC dc, GpPath* path, Gdiplus::ARGB outline, float outlineWidth, float haloWidth,
                     std::optional<Gdiplus::ARGB> fill)
{
    PaintObjects objects;
    if (dc == nullptr || path == nullptr || GdipCreateFromHDC(dc, &objects.graphics) != Gdiplus::Ok)
        return false;
    if (GdipSetSmoothingMode(objects.graphics, Gdiplus::SmoothingModeAntiAlias) != Gdiplus::Ok)
        return false;
    objects.halo = MakeRoundPen(0xFF000000, haloWidth);
    objects.outline = MakeRoundPen(outline, outlineWidth);
    if (objects.halo == nullptr || objects.outline == nullptr)
        return false;
    if (fill && GdipCreateSolidFill(*fill, &objects.fill) != Gdiplus::Ok)
        return false;
    bool painted = GdipDrawPath(objects.graphics, objects.halo, path) == Gdiplus::Ok;
    if (objects.fill != nullptr)
        painted = GdipFillPath(objects.graphics, objects.fill, path) == Gdiplus::Ok && painted;
    return GdipDrawPath(objects.graphics, objects.outline, path) == Gdiplus::Ok && painted;
}

CKeyObjectSelectionDrawer::~CKeyObjectSelectionDrawer()
{
    if (m_path != nullptr)
        (void)GdipDeletePath(m_path);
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
    std::array<GpPointF, kStar.size()> points{};
    for (std::size_t i = 0; i < kStar.size(); ++i)
        points[i] = GpPointF(inner * kStar[i].x + static_cast<float>(rect.left) + margin,
                             inner * kStar[i].y + static_cast<float>(rect.top) + margin);
    // Made at the first paint: GDI+ may not be started yet when the drawer is made.
    if (m_path == nullptr && GdipCreatePath(Gdiplus::FillModeAlternate, &m_path) != Gdiplus::Ok)
        m_path = nullptr;
    if (m_path == nullptr || GdipResetPath(m_path) != Gdiplus::Ok ||
        GdipAddPathPolygon(m_path, points.data(), static_cast<INT>(points.size())) != Gdiplus::Ok)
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
    if (m_path == nullptr)
        return;
    const StateLook& look = kLooks[static_cast<std::size_t>(m_state)];
    const float pen = static_cast<float>(static_cast<int>((rect.bottom - rect.top) / 15.0));
    const std::optional<Gdiplus::ARGB> fill = m_state == Empty ? std::nullopt : std::optional(look.fill);
    PaintHaloedPath(dc->GetSafeHdc(), m_path, look.outline, pen, 3 * pen, fill);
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
