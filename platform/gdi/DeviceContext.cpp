#include "platform/gdi/DeviceContext.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/StockObjects.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

UniqueRegion WholeBitmap(const Bitmap& bitmap)
{
    const cairo_rectangle_int_t all{0, 0, bitmap.Width(), bitmap.Height()};
    return UniqueRegion(cairo_region_create_rectangle(&all));
}

}

DeviceContext::DeviceContext(DWORD type, HBITMAP bitmapHandle, std::shared_ptr<Bitmap> bitmap, POINT origin,
                             UniqueRegion systemClip)
    : m_type(type), m_origin(origin), m_systemClip(std::move(systemClip)), m_bitmapHandle(bitmapHandle),
      m_bitmap(std::move(bitmap))
{
    m_bitmap->AddSelection();
    SelectPen(GetStockObject(BLACK_PEN), LookUpGdiObject(GetStockObject(BLACK_PEN)));
    SelectBrush(GetStockObject(WHITE_BRUSH), LookUpGdiObject(GetStockObject(WHITE_BRUSH)));
    SelectFont(GetStockObject(DEFAULT_GUI_FONT), LookUpGdiObject(GetStockObject(DEFAULT_GUI_FONT)));
}

DeviceContext::~DeviceContext()
{
    if (m_bitmap)
        m_bitmap->RemoveSelection();
    for (const auto* object : {&m_penObject, &m_brushObject, &m_fontObject})
        if (*object)
            (*object)->RemoveSelection();
}

void DeviceContext::ReleaseSelections(HDC self)
{
    if (m_bitmap) {
        m_bitmap->Release(self);
        m_bitmap->RemoveSelection();
        m_bitmap.reset();
    }
    for (auto* object : {&m_penObject, &m_brushObject, &m_fontObject}) {
        if (*object)
            (*object)->RemoveSelection();
        object->reset();
    }
}

HBITMAP DeviceContext::SelectBitmap(HDC self, HBITMAP handle, std::shared_ptr<Bitmap> bitmap)
{
    if (m_type != OBJ_MEMDC || !bitmap->Claim(self)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HBITMAP previous = m_bitmapHandle;
    if (bitmap != m_bitmap) {
        m_bitmap->Release(self);
        m_bitmap->RemoveSelection();
        bitmap->AddSelection();
        m_bitmap = std::move(bitmap);
    }
    m_bitmapHandle = handle;
    return previous;
}

namespace {

HGDIOBJ Swap(HGDIOBJ& handle, std::shared_ptr<const GdiObject>& held, HGDIOBJ newHandle,
             std::shared_ptr<const GdiObject> object)
{
    object->AddSelection();
    if (held)
        held->RemoveSelection();
    held = std::move(object);
    return std::exchange(handle, newHandle);
}

}

HGDIOBJ DeviceContext::SelectPen(HGDIOBJ pen, std::shared_ptr<const GdiObject> object)
{
    return Swap(m_pen, m_penObject, pen, std::move(object));
}

HGDIOBJ DeviceContext::SelectBrush(HGDIOBJ brush, std::shared_ptr<const GdiObject> object)
{
    return Swap(m_brush, m_brushObject, brush, std::move(object));
}

HGDIOBJ DeviceContext::SelectFont(HGDIOBJ font, std::shared_ptr<const GdiObject> object)
{
    return Swap(m_font, m_fontObject, font, std::move(object));
}

POINT DeviceContext::Offset() const
{
    return POINT{m_viewportOrigin.x - m_windowOrigin.x, m_viewportOrigin.y - m_windowOrigin.y};
}

POINT DeviceContext::SurfaceOffset() const
{
    const POINT offset = Offset();
    return POINT{offset.x + m_origin.x, offset.y + m_origin.y};
}

UniqueRegion DeviceContext::EffectiveClip() const
{
    // Built in bitmap coordinates, where the bitmap's bounds are known, then moved back.
    UniqueRegion clip = WholeBitmap(*m_bitmap);
    if (m_systemClip) {
        UniqueRegion system(cairo_region_copy(m_systemClip.get()));
        cairo_region_translate(system.get(), m_origin.x, m_origin.y);
        cairo_region_intersect(clip.get(), system.get());
    }
    if (m_clip) {
        UniqueRegion own(cairo_region_copy(m_clip.get()));
        cairo_region_translate(own.get(), m_origin.x, m_origin.y);
        cairo_region_intersect(clip.get(), own.get());
    }
    cairo_region_translate(clip.get(), -m_origin.x, -m_origin.y);
    return clip;
}

void DeviceContext::BeginPath()
{
    DiscardPath();
    // The path is collected on a context of its own, over a surface never drawn on, so that
    // nothing reaches the bitmap until the path is turned into a region.
    UniqueSurface scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    m_pathContext.reset(cairo_create(scratch.get()));
    m_pathState = PathState::Recording;
}

void DeviceContext::DiscardPath()
{
    m_pathContext.reset();
    m_pathState = PathState::None;
}

cairo_t* DeviceContext::PathContext()
{
    if (m_pathState != PathState::Recording)
        return nullptr;
    const POINT offset = Offset();
    cairo_identity_matrix(m_pathContext.get());
    cairo_translate(m_pathContext.get(), offset.x, offset.y);
    return m_pathContext.get();
}

std::shared_ptr<DeviceContext> LookUpDeviceContext(HDC dc)
{
    return LookUpGdiObjectOf<DeviceContext>(dc);
}

HDC CreateDeviceContextOver(HBITMAP bitmapHandle, POINT origin, UniqueRegion systemClip, TargetUse use)
{
    auto bitmap = LookUpGdiObjectOf<Bitmap>(bitmapHandle);
    if (!bitmap)
        return nullptr;
    // The handle is known only once the DC is in the table; the bitmap is claimed for it then.
    auto dc = std::make_unique<DeviceContext>(OBJ_DC, bitmapHandle, bitmap, origin, std::move(systemClip));
    DeviceContext& made = *dc;
    const auto handle = static_cast<HDC>(InsertGdiObject(std::move(dc)));
    if (use == TargetUse::Exclusive && !bitmap->Claim(handle)) {
        made.ReleaseSelections(handle);
        RemoveGdiObject(handle);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return handle;
}

HDC CreateWindowSurfaceDC(HBITMAP bitmap, POINT origin, HRGN systemClip)
{
    const auto region = LookUpGdiObjectOf<Region>(systemClip);
    if (!region) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return CreateDeviceContextOver(bitmap, origin, region->Copy(), TargetUse::Shared);
}

DeviceDrawing::DeviceDrawing(DeviceContext& dc, const RECT* logicalBounds)
    : m_dc(dc), m_bitmap(dc.Target()), m_offset(dc.SurfaceOffset())
{
    m_clip = dc.EffectiveClip();
    const POINT deviceToSurface{m_offset.x - dc.Offset().x, m_offset.y - dc.Offset().y};
    cairo_region_translate(m_clip.get(), deviceToSurface.x, deviceToSurface.y);
    if (logicalBounds != nullptr) {
        const cairo_rectangle_int_t bounds{logicalBounds->left + m_offset.x, logicalBounds->top + m_offset.y,
                                           logicalBounds->right - logicalBounds->left,
                                           logicalBounds->bottom - logicalBounds->top};
        if (bounds.width <= 0 || bounds.height <= 0) {
            m_clip.reset(cairo_region_create());
        } else {
            cairo_region_intersect_rectangle(m_clip.get(), &bounds);
        }
    }
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(m_clip.get(), &extents);
    m_area = RECT{extents.x, extents.y, extents.x + extents.width, extents.y + extents.height};
    m_visible = !cairo_region_is_empty(m_clip.get());
    if (m_visible)
        m_bitmap.Load(m_area);
}

DeviceDrawing::~DeviceDrawing()
{
    m_context.reset();
    if (m_visible)
        m_bitmap.Store(m_area);
}

cairo_t* DeviceDrawing::Cairo()
{
    if (!m_visible)
        return nullptr;
    if (!m_context) {
        m_context.reset(cairo_create(m_bitmap.Surface()));
        cairo_t* context = m_context.get();
        const int count = cairo_region_num_rectangles(m_clip.get());
        for (int i = 0; i < count; ++i) {
            cairo_rectangle_int_t rect;
            cairo_region_get_rectangle(m_clip.get(), i, &rect);
            cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
        }
        cairo_clip(context);
        cairo_translate(context, m_offset.x, m_offset.y);
        cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
        cairo_set_fill_rule(context, m_dc.PolyFillMode() == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    }
    return m_context.get();
}

}
