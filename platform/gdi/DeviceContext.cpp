/*
 * Keeps a device context's selected objects, origins, mapping, clip and recorded path, and turns
 * that state into something cairo can draw with. Coordinates pass through three spaces: logical
 * ones become device ones through the mapping and origins, and device ones become bitmap pixels by
 * adding the DC's origin. A drawing operation builds a DeviceDrawing, which works out the clip,
 * may read the bitmap's bits into the surface, and may store them back in its destructor. Selected
 * objects carry a selection count, so code that replaces or drops one must keep the counts
 * balanced.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/StockObjects.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// The region starts at the bitmap's own (0, 0), not at the DC's origin, so it is in bitmap
// coordinates.
UniqueRegion WholeSize(SIZE size)
{
    const cairo_rectangle_int_t all{0, 0, static_cast<int>(size.cx), static_cast<int>(size.cy)};
    return UniqueRegion(cairo_region_create_rectangle(&all));
}

}

// Everything SaveDC keeps. The objects stay alive while saved, so that a restore can select
// them again.
struct DeviceContext::SavedState {
    HGDIOBJ pen;
    HGDIOBJ brush;
    HGDIOBJ font;
    // Saving adds no selection count: these pointers only keep the objects alive, and Restore
    // counts them again when it selects them.
    std::shared_ptr<const GdiObject> penObject;
    std::shared_ptr<const GdiObject> brushObject;
    std::shared_ptr<const GdiObject> fontObject;
    COLORREF textColor;
    COLORREF bkColor;
    int bkMode;
    int stretchMode;
    int polyFillMode;
    UINT textAlign;
    POINT position;
    POINT windowOrigin;
    POINT viewportOrigin;
    UniqueRegion clip;
    int mix;
    POINT brushOrigin;
    int arcDirection;
    MappingMode mapping;
    double lengthScale;
};

// The bitmap must not be null. It is counted as selected here but not claimed, since a claim needs
// the DC's handle.
DeviceContext::DeviceContext(DWORD type, HBITMAP bitmapHandle, std::shared_ptr<Bitmap> bitmap, POINT origin,
                             UniqueRegion systemClip)
    : m_type(type), m_origin(origin), m_systemClip(std::move(systemClip)), m_bitmapHandle(bitmapHandle),
      m_bitmap(std::move(bitmap))
{
    m_bitmap->AddSelection();
    // The stock objects go through the ordinary selection path, so their counts are dropped later
    // like those of any other object.
    SelectPen(GetStockObject(BLACK_PEN), LookUpGdiObject(GetStockObject(BLACK_PEN)));
    SelectBrush(GetStockObject(WHITE_BRUSH), LookUpGdiObject(GetStockObject(WHITE_BRUSH)));
    SelectFont(GetStockObject(DEFAULT_GUI_FONT), LookUpGdiObject(GetStockObject(DEFAULT_GUI_FONT)));
}

// After ReleaseSelections the pointers are null, so no count is dropped twice. A DC destroyed
// without that call still gives its counts back here.
DeviceContext::~DeviceContext()
{
    m_saved.clear();
    if (m_bitmap)
        m_bitmap->RemoveSelection();
    for (const auto* object : {&m_penObject, &m_brushObject, &m_fontObject})
        if (*object)
            (*object)->RemoveSelection();
}

// Gives up the claim and the counts, then clears the pointers so that the destructor finds nothing
// left to release. Target() must not be used afterwards, because there is no bitmap behind it.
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
    // The claim is tried before anything changes, so a refused bitmap leaves the old selection
    // untouched.
    if (m_type != OBJ_MEMDC || !bitmap->Claim(self)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HBITMAP previous = m_bitmapHandle;
    // Selecting the bitmap already held must skip the exchange: releasing the old one would give
    // up the very claim this DC still needs.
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

// Exchanges a selected object and answers the handle selected before, which is null for the first
// selection made in the constructor.
HGDIOBJ Swap(HGDIOBJ& handle, std::shared_ptr<const GdiObject>& held, HGDIOBJ newHandle,
             std::shared_ptr<const GdiObject> object)
{
    // The new object is counted before the old one is released, so selecting the same object again
    // never takes its count down to zero in between.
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

// With window origin (10, 20) and viewport origin (100, 50) the offset is (90, 30), so logical
// (15, 25) lands on device (105, 55). The extents play no part.
POINT DeviceContext::Offset() const
{
    return POINT{m_viewportOrigin.x - m_windowOrigin.x, m_viewportOrigin.y - m_windowOrigin.y};
}

POINT DeviceContext::SurfaceOffset() const
{
    const POINT offset = Offset();
    return POINT{offset.x + m_origin.x, offset.y + m_origin.y};
}

void DeviceContext::MakePrinter(const PrinterMetrics& metrics, std::unique_ptr<DeviceOwner> owner)
{
    m_printer = metrics;
    m_owner = std::move(owner);
}

void DeviceContext::ReleaseOwner()
{
    // The page surface belongs to the owner, so the pointer is cleared before the owner goes and
    // cannot be left dangling.
    m_page = nullptr;
    m_owner.reset();
}

SIZE DeviceContext::DeviceSize() const
{
    if (m_printer)
        return SIZE{m_printer->width, m_printer->height};
    return SIZE{m_bitmap->Width(), m_bitmap->Height()};
}

void DeviceContext::SetMapping(const MappingMode& mapping)
{
    m_mapping = mapping;
    // The absolute value is taken because an extent may be negative when y grows upwards. A
    // viewport extent of -96 over a window extent of 1440 gives 1/15, so a height of 240 units
    // becomes 16 pixels. A zero window extent falls back to 1 instead of dividing by it.
    m_lengthScale = mapping.mode == MM_TEXT || mapping.windowExtent.cy == 0
                        ? 1.0
                        : std::abs(static_cast<double>(mapping.viewportExtent.cy) / mapping.windowExtent.cy);
}

POINT DeviceContext::ToDevice(POINT logical) const
{
    if (!IsScaled())
        return POINT{logical.x - m_windowOrigin.x + m_viewportOrigin.x, logical.y - m_windowOrigin.y + m_viewportOrigin.y};
    // Multiplying before dividing, in double, keeps the fraction until the one rounding at the
    // end. With extents 3 over 2, a distance of 5 gives 7.5 and rounds to 8, and -5 rounds to -8.
    // The viewport origin is added after rounding, so moving it shifts results by whole pixels.
    const double x = static_cast<double>(logical.x - m_windowOrigin.x) * m_mapping.viewportExtent.cx /
                     m_mapping.windowExtent.cx;
    const double y = static_cast<double>(logical.y - m_windowOrigin.y) * m_mapping.viewportExtent.cy /
                     m_mapping.windowExtent.cy;
    return POINT{static_cast<LONG>(std::lround(x)) + m_viewportOrigin.x,
                 static_cast<LONG>(std::lround(y)) + m_viewportOrigin.y};
}

RECT DeviceContext::ToDevice(const RECT& logical) const
{
    const POINT a = ToDevice(POINT{logical.left, logical.top});
    const POINT b = ToDevice(POINT{logical.right, logical.bottom});
    // Extents of opposite sign swap the corners. Left unordered, such a rectangle would have a
    // negative size, which DeviceDrawing treats as empty.
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Inverts ToDevice only up to rounding: with viewport extent 1 over window extent 2, logical 5
// maps to device 3, which comes back as 6.
POINT DeviceContext::ToLogical(POINT device) const
{
    if (!IsScaled())
        return POINT{device.x - m_viewportOrigin.x + m_windowOrigin.x, device.y - m_viewportOrigin.y + m_windowOrigin.y};
    const double x = static_cast<double>(device.x - m_viewportOrigin.x) * m_mapping.windowExtent.cx /
                     m_mapping.viewportExtent.cx;
    const double y = static_cast<double>(device.y - m_viewportOrigin.y) * m_mapping.windowExtent.cy /
                     m_mapping.viewportExtent.cy;
    return POINT{static_cast<LONG>(std::lround(x)) + m_windowOrigin.x, static_cast<LONG>(std::lround(y)) + m_windowOrigin.y};
}

int DeviceContext::Save()
{
    // The values are matched to SavedState's fields by position, so a field added or moved there
    // must be added or moved here and in Restore too. The clip is copied because the DC goes on
    // owning its own; null stays null, meaning no clip.
    SavedState saved{m_pen,          m_brush,        m_font,         m_penObject,
                     m_brushObject,  m_fontObject,   m_textColor,    m_bkColor,
                     m_bkMode,       m_stretchMode,  m_polyFillMode, m_textAlign,
                     m_position,     m_windowOrigin, m_viewportOrigin,
                     UniqueRegion(m_clip ? cairo_region_copy(m_clip.get()) : nullptr),
                     m_mix,          m_brushOrigin,  m_arcDirection, m_mapping,
                     m_lengthScale};
    m_saved.push_back(std::move(saved));
    return static_cast<int>(m_saved.size());
}

bool DeviceContext::Restore(int level)
{
    const int count = static_cast<int>(m_saved.size());
    // With three states saved, level -1 gives index 2 and level 2 gives index 1, while -4 and 4
    // give -1 and 3 and are refused.
    const int index = level < 0 ? count + level : level - 1;
    if (level == 0 || index < 0 || index >= count)
        return false;
    // The state is moved out first because the resize destroys it along with those saved after it.
    // Restoring level 1 of three therefore leaves none.
    SavedState saved = std::move(m_saved[static_cast<std::size_t>(index)]);
    m_saved.resize(static_cast<std::size_t>(index));
    SelectPen(saved.pen, std::move(saved.penObject));
    SelectBrush(saved.brush, std::move(saved.brushObject));
    SelectFont(saved.font, std::move(saved.fontObject));
    m_textColor = saved.textColor;
    m_bkColor = saved.bkColor;
    m_bkMode = saved.bkMode;
    m_stretchMode = saved.stretchMode;
    m_polyFillMode = saved.polyFillMode;
    m_textAlign = saved.textAlign;
    m_position = saved.position;
    m_windowOrigin = saved.windowOrigin;
    m_viewportOrigin = saved.viewportOrigin;
    m_clip = std::move(saved.clip);
    m_mix = saved.mix;
    m_brushOrigin = saved.brushOrigin;
    m_arcDirection = saved.arcDirection;
    m_mapping = saved.mapping;
    m_lengthScale = saved.lengthScale;
    return true;
}

// Writes the mapping directly instead of through SetMapping, which would reset the length scale to
// 1 and lose the font heights and pen widths of the suspended mode.
DeviceSpace::DeviceSpace(DeviceContext& dc)
    : m_dc(dc), m_mapping(dc.m_mapping), m_windowOrigin(dc.m_windowOrigin), m_viewportOrigin(dc.m_viewportOrigin)
{
    dc.m_mapping = MappingMode{};
    dc.m_windowOrigin = POINT{0, 0};
    dc.m_viewportOrigin = POINT{0, 0};
}

// Any mapping or origin set on the DC during the scope is overwritten here. Nested scopes unwind
// correctly because each one puts back what it found.
DeviceSpace::~DeviceSpace()
{
    m_dc.m_mapping = m_mapping;
    m_dc.m_windowOrigin = m_windowOrigin;
    m_dc.m_viewportOrigin = m_viewportOrigin;
}

// For a 200 x 100 bitmap with the DC's origin at (4, 30) and no other clip, the result runs from
// (-4, -30) to (196, 70) in device coordinates. Both clips are copied before being moved, since
// translating works in place and the DC keeps the originals.
UniqueRegion DeviceContext::EffectiveClip() const
{
    // Built in bitmap coordinates, where the bitmap's bounds are known, then moved back.
    UniqueRegion clip = WholeSize(DeviceSize());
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
    // The context takes its own reference to the surface, so the scratch pointer may let go when
    // this method returns.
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
    // The offset is read at each call because the origins may change between figures. Cairo
    // transforms points as they are added, so those already in the path stay where they are.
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
    // The table owns the object after the move, and this reference still reaches it if the claim
    // fails.
    DeviceContext& made = *dc;
    const auto handle = static_cast<HDC>(InsertGdiObject(std::move(dc)));
    if (use == TargetUse::Exclusive && !bitmap->Claim(handle)) {
        // A refused claim undoes the creation: the selections made by the constructor are given up
        // while the handle still exists, then the handle is removed.
        made.ReleaseSelections(handle);
        RemoveGdiObject(handle);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return handle;
}

HDC CreateWindowSurfaceDC(HBITMAP bitmap, POINT origin, HRGN systemClip)
{
    // A region is required here: a handle that names none is refused, not taken to mean the whole
    // bitmap.
    const auto region = LookUpGdiObjectOf<Region>(systemClip);
    if (!region) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return CreateDeviceContextOver(bitmap, origin, region->Copy(), TargetUse::Shared);
}

DeviceDrawing::DeviceDrawing(DeviceContext& dc, const RECT* logicalBounds)
    : DeviceDrawing(dc, logicalBounds, Use::Reads)
{
}

DeviceDrawing::DeviceDrawing(DeviceContext& dc, const RECT& logicalBounds, bool overwrites)
    : DeviceDrawing(dc, &logicalBounds, overwrites ? Use::Overwrites : Use::Reads)
{
}

DeviceDrawing::DeviceDrawing(DeviceContext& dc, const RECT& logicalBounds, InPlace)
    : DeviceDrawing(dc, &logicalBounds, Use::InPlace)
{
}

// The other constructors delegate here. The bounds are moved by the offset alone, without scaling,
// so a DC with a scaled mapping must be drawn on within a DeviceSpace and with converted
// coordinates.
DeviceDrawing::DeviceDrawing(DeviceContext& dc, const RECT* logicalBounds, Use use)
    : m_dc(dc), m_bitmap(dc.IsPrinter() ? nullptr : &dc.Target()), m_offset(dc.SurfaceOffset())
{
    m_clip = dc.EffectiveClip();
    // The difference of the two offsets is the DC's origin: (94, 60) less (90, 30) gives (4, 30).
    // The clip arrives in device coordinates and needs only that last step.
    const POINT deviceToSurface{m_offset.x - dc.Offset().x, m_offset.y - dc.Offset().y};
    cairo_region_translate(m_clip.get(), deviceToSurface.x, deviceToSurface.y);
    if (logicalBounds != nullptr) {
        const cairo_rectangle_int_t bounds{logicalBounds->left + m_offset.x, logicalBounds->top + m_offset.y,
                                           logicalBounds->right - logicalBounds->left,
                                           logicalBounds->bottom - logicalBounds->top};
        // An empty or inverted rectangle empties the clip, which makes the drawing invisible and
        // skips all reading and storing.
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
    // A printer draws only while a page is open.
    if (!m_bitmap && dc.Page() == nullptr)
        m_visible = false;
    // The cover is not known yet at this point, so the delegating constructor does the loading,
    // limited to the cover.
    if (use == Use::Touches)
        return;
    // A clip of several rectangles leaves pixels within its extents unwritten, and they are
    // stored back with the rest: those must be read first.
    if (!m_visible || !m_bitmap)
        return;
    const int bits = m_bitmap->BitsPerPixel();
    if (use == Use::InPlace && (bits == 24 || bits == 32)) {
        // The bits are read and written as they are; the surface is not stored back over them.
        cairo_surface_flush(m_bitmap->Surface());
        cairo_surface_mark_dirty_rectangle(m_bitmap->Surface(), m_area.left, m_area.top, m_area.right - m_area.left,
                                           m_area.bottom - m_area.top);
        m_packedBytes = bits / 8;
        // Set in advance, so the destructor skips the store without the caller having to report
        // its writes.
        m_packedWritten = true;
        return;
    }
    // One rectangle means the clip fills its extents. Two, say columns 0 to 9 and 20 to 29, would
    // have columns 10 to 19 stored back without ever being read, so that case loads first.
    if (use == Use::Overwrites && cairo_region_num_rectangles(m_clip.get()) == 1) {
        cairo_surface_mark_dirty_rectangle(m_bitmap->Surface(), m_area.left, m_area.top, m_area.right - m_area.left,
                                           m_area.bottom - m_area.top);
        const int depth = m_bitmap->BitsPerPixel();
        // Other depths get 0, which makes PackedRow null: the caller then writes to the surface,
        // and the destructor stores it.
        m_packedBytes = depth == 24 || depth == 32 ? depth / 8 : 0;
    } else {
        m_bitmap->Load(m_area);
    }
}

DeviceDrawing::DeviceDrawing(DeviceContext& dc, const RECT& logicalBounds, const cairo_region_t& logicalCover)
    : DeviceDrawing(dc, &logicalBounds, Use::Touches)
{
    if (!m_visible || !m_bitmap)
        return;
    m_touched.reset(cairo_region_copy(&logicalCover));
    cairo_region_translate(m_touched.get(), m_offset.x, m_offset.y);
    // Limiting the cover to the clip keeps the loads and stores inside the bitmap, since the clip
    // already lies within it.
    cairo_region_intersect(m_touched.get(), m_clip.get());
    ForEachTouched([&](const RECT& part) { m_bitmap->Load(part); });
}

DeviceDrawing::~DeviceDrawing()
{
    // The context lets go of the surface before its pixels are stored into the bitmap's bits.
    m_context.reset();
    if (!m_visible || !m_bitmap || m_packedWritten)
        return;
    // Stores just the parts that were loaded; the rest of the area was never read, so storing it
    // could overwrite good bits with old surface pixels.
    if (m_touched)
        ForEachTouched([&](const RECT& part) { m_bitmap->Store(part); });
    else
        m_bitmap->Store(m_area);
}

// The context is made on first use, so operations that only loop over pixels never create one.
// Later calls answer the same context with whatever state the caller left in it.
cairo_t* DeviceDrawing::Cairo()
{
    if (!m_visible)
        return nullptr;
    if (!m_context) {
        m_context.reset(cairo_create(m_bitmap ? m_bitmap->Surface() : m_dc.Page()));
        cairo_t* context = m_context.get();
        if (!m_bitmap) {
            // The page is in points from the paper's corner; device pixels start at the
            // printable area's.
            const PrinterMetrics& page = m_dc.Printer();
            // Scaling first lets the page offset be given in device pixels. At 600 dots per inch
            // the scale is 0.12, so device x 600 with an offset of 100 lies at 84 points.
            cairo_scale(context, 72.0 / page.dotsPerInchX, 72.0 / page.dotsPerInchY);
            cairo_translate(context, page.offsetX, page.offsetY);
        }
        const int count = cairo_region_num_rectangles(m_clip.get());
        for (int i = 0; i < count; ++i) {
            cairo_rectangle_int_t rect;
            cairo_region_get_rectangle(m_clip.get(), i, &rect);
            cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
        }
        // The clip is set before the translation below because its rectangles are already in
        // surface coordinates. Clipping also clears the path, so the caller starts with an empty
        // one.
        cairo_clip(context);
        cairo_translate(context, m_offset.x, m_offset.y);
        cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
        // The fill mode is read once, when the context is made; changing it on the DC later does
        // not affect this drawing.
        cairo_set_fill_rule(context, m_dc.PolyFillMode() == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    }
    return m_context.get();
}

}
