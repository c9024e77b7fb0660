#pragma once
// The device context object behind an HDC, for the drawing module's own code: what it draws
// into, its selected objects, colours, origins, clip and path. A device context is used by one
// thread at a time, as on the platform, so its state has no lock.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PixelBlock.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct RegionRelease {
    void operator()(cairo_region_t* region) const noexcept { cairo_region_destroy(region); }
};
using UniqueRegion = std::unique_ptr<cairo_region_t, RegionRelease>;

struct ContextRelease {
    void operator()(cairo_t* context) const noexcept { cairo_destroy(context); }
};
using UniqueContext = std::unique_ptr<cairo_t, ContextRelease>;

// What a printer DC's device is: the physical page and its printable area in device pixels
// (the printable area's top left is device point (0, 0)), and the resolution.
struct PrinterMetrics {
    int physicalWidth = 0;
    int physicalHeight = 0;
    int offsetX = 0;       // unprintable left edge
    int offsetY = 0;       // unprintable top edge
    int width = 0;         // printable area
    int height = 0;
    int dotsPerInchX = 0;
    int dotsPerInchY = 0;
};

// Something a DC keeps alive for its maker and releases when it is deleted (a printer DC's
// job, whose release discards a document still open).
class DeviceOwner {
public:
    virtual ~DeviceOwner() = default;
};

// How logical coordinates map to device ones besides the origins: device = (logical - window
// origin) * viewport extent / window extent + viewport origin, rounded.
struct MappingMode {
    int mode = MM_TEXT;
    SIZE windowExtent{1, 1};
    SIZE viewportExtent{1, 1};
};

enum class PathState {
    None,        // no path, or the last one was consumed
    Recording,   // between BeginPath and EndPath: figures and glyph outlines go into the path
    Closed,      // after EndPath, waiting for PathToRegion
};

class DeviceContext final : public GdiObject {
public:
    // A DC drawing into `bitmap` (held selected by this DC): its device point (0, 0) lies at
    // `origin` of the bitmap, and `systemClip` (device coordinates; null: the whole bitmap)
    // bounds all it draws whatever the program's own clip. The window manager makes window DCs
    // on back buffers this way; memory DCs start on a 1 x 1 monochrome bitmap.
    DeviceContext(DWORD type, HBITMAP bitmapHandle, std::shared_ptr<Bitmap> bitmap, POINT origin,
                  UniqueRegion systemClip);
    ~DeviceContext() override;

    // Printer DCs: what the device is, and the page surface (in points, owned by the DC's owner)
    // drawing goes to while a page is open; null between pages, when drawing is ignored.
    void MakePrinter(const PrinterMetrics& metrics, std::unique_ptr<DeviceOwner> owner);
    bool IsPrinter() const { return m_printer.has_value(); }
    const PrinterMetrics& Printer() const { return *m_printer; }
    DeviceOwner* Owner() const { return m_owner.get(); }
    // Destroys the owner (DeleteDC).
    void ReleaseOwner();
    cairo_surface_t* Page() const { return m_page; }
    void SetPage(cairo_surface_t* page) { m_page = page; }
    // The device's size in pixels: the printable area of a printer, else the target bitmap's.
    SIZE DeviceSize() const;

    DWORD GetType() const override { return m_type; }
    const void* GetDescription() const override { return nullptr; }
    int GetDescriptionSize() const override { return 0; }
    bool IsDeletedByDeleteObject() const override { return false; }

    // Gives up every selected object (DeleteDC).
    void ReleaseSelections(HDC self);
    // The 1 x 1 monochrome bitmap a memory DC starts with, which dies with the DC.
    void SetOwnBitmap(HBITMAP bitmap) { m_ownBitmap = bitmap; }
    HBITMAP OwnBitmap() const { return m_ownBitmap; }

    // What the DC draws into.
    Bitmap& Target() const { return *m_bitmap; }
    HBITMAP TargetHandle() const { return m_bitmapHandle; }
    // Selects a bitmap into a memory DC; answers the previous one, or null (the error set) when
    // the DC is not a memory DC or another DC holds the bitmap.
    HBITMAP SelectBitmap(HDC self, HBITMAP handle, std::shared_ptr<Bitmap> bitmap);

    // Selected objects; GDI objects stay alive while selected.
    HGDIOBJ SelectPen(HGDIOBJ pen, std::shared_ptr<const GdiObject> object);
    HGDIOBJ SelectBrush(HGDIOBJ brush, std::shared_ptr<const GdiObject> object);
    HGDIOBJ SelectFont(HGDIOBJ font, std::shared_ptr<const GdiObject> object);
    HGDIOBJ Pen() const { return m_pen; }
    HGDIOBJ Brush() const { return m_brush; }
    // The objects behind Pen() and Brush(), held while selected (a selected object cannot be
    // deleted, so its handle names it all along); null once the DC has let its selections go.
    const std::shared_ptr<const GdiObject>& PenObject() const { return m_penObject; }
    const std::shared_ptr<const GdiObject>& BrushObject() const { return m_brushObject; }
    // Never null: a DC starts with the stock default GUI font. Code that finds it null all the
    // same draws with that font.
    HFONT Font() const { return static_cast<HFONT>(m_font); }

    COLORREF TextColor() const { return m_textColor; }
    void SetTextColor(COLORREF color) { m_textColor = color; }
    COLORREF BkColor() const { return m_bkColor; }
    void SetBkColor(COLORREF color) { m_bkColor = color; }
    int BkMode() const { return m_bkMode; }
    void SetBkMode(int mode) { m_bkMode = mode; }
    int StretchMode() const { return m_stretchMode; }
    void SetStretchMode(int mode) { m_stretchMode = mode; }
    int PolyFillMode() const { return m_polyFillMode; }
    void SetPolyFillMode(int mode) { m_polyFillMode = mode; }
    // TA_ flags of TextOutW and ExtTextOutW.
    UINT TextAlign() const { return m_textAlign; }
    void SetTextAlign(UINT align) { m_textAlign = align; }

    // Current position, in logical coordinates.
    POINT Position() const { return m_position; }
    void SetPosition(POINT position) { m_position = position; }

    // Logical coordinates map to device ones by adding Offset(); device ones to the bitmap by
    // adding the DC's origin.
    POINT WindowOrigin() const { return m_windowOrigin; }
    POINT ViewportOrigin() const { return m_viewportOrigin; }
    void SetWindowOrigin(POINT origin) { m_windowOrigin = origin; }
    void SetViewportOrigin(POINT origin) { m_viewportOrigin = origin; }
    POINT Offset() const;          // logical to device, the mapping mode aside
    POINT SurfaceOffset() const;   // logical to the bitmap's pixels, the mapping mode aside

    // The mapping mode (MM_TEXT unless set). Drawing code that works on pixels converts its
    // coordinates with ToDevice and draws within a DeviceSpace while IsScaled().
    const MappingMode& Mapping() const { return m_mapping; }
    void SetMapping(const MappingMode& mapping);
    bool IsScaled() const { return m_mapping.mode != MM_TEXT; }
    POINT ToDevice(POINT logical) const;
    // The rectangle's corners mapped, then ordered so that left <= right and top <= bottom.
    RECT ToDevice(const RECT& logical) const;
    POINT ToLogical(POINT device) const;
    // Device pixels per logical unit along y, for font heights and pen widths: 1 in MM_TEXT.
    // A DeviceSpace keeps the scale of the mode it suspends.
    double LengthScale() const { return m_lengthScale; }

    // Saved states (SaveDC): the level of the state saved, and restoring one (a negative level
    // counts back from the latest); false, nothing changed, for a level never saved.
    int Save();
    bool Restore(int level);

    // The program's clip in device coordinates; null: none.
    const cairo_region_t* Clip() const { return m_clip.get(); }
    void SetClip(UniqueRegion clip) { m_clip = std::move(clip); }
    // What drawing may touch, in device coordinates: the program's clip within the system clip
    // and the bitmap. Never null.
    UniqueRegion EffectiveClip() const;

    // How lines and shapes mix their colour with what is there (R2_...).
    int Mix() const { return m_mix; }
    void SetMix(int mix) { m_mix = mix; }
    // The device point where brush tiles start.
    POINT BrushOrigin() const { return m_brushOrigin; }
    void SetBrushOrigin(POINT origin) { m_brushOrigin = origin; }
    int ArcDirection() const { return m_arcDirection; }
    void SetArcDirection(int direction) { m_arcDirection = direction; }
    // How far into its style a styled one-pixel pen has drawn since the last move of the
    // current position, so that lines drawn one after another continue the pattern.
    int LineStylePhase() const { return m_lineStylePhase; }
    void SetLineStylePhase(int phase) { m_lineStylePhase = phase; }

    // Path recording.
    PathState GetPathState() const { return m_pathState; }
    // Starts a new, empty path (BeginPath).
    void BeginPath();
    void ClosePath() { m_pathState = PathState::Closed; }
    // Drops the path, whatever its state.
    void DiscardPath();
    // While recording: the context that collects the path, its matrix mapping this DC's logical
    // coordinates to device ones (set anew at every call). Figures are appended with cairo's
    // path calls (text appends glyph outlines with pango_cairo_layout_path); nothing is drawn.
    // Null when no path is being recorded.
    cairo_t* PathContext();
    // The path recorded so far, recording or closed; null without one.
    cairo_t* RecordedPath() const { return m_pathContext.get(); }

private:
    const DWORD m_type;
    const POINT m_origin;
    const UniqueRegion m_systemClip;   // device coordinates; null: the whole bitmap

    HBITMAP m_ownBitmap = nullptr;
    HBITMAP m_bitmapHandle;
    std::shared_ptr<Bitmap> m_bitmap;
    HGDIOBJ m_pen = nullptr;
    HGDIOBJ m_brush = nullptr;
    HGDIOBJ m_font = nullptr;
    std::shared_ptr<const GdiObject> m_penObject;
    std::shared_ptr<const GdiObject> m_brushObject;
    std::shared_ptr<const GdiObject> m_fontObject;

    COLORREF m_textColor = 0x000000;
    COLORREF m_bkColor = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    int m_stretchMode = BLACKONWHITE;
    int m_polyFillMode = ALTERNATE;
    UINT m_textAlign = 0;   // TA_LEFT | TA_TOP
    POINT m_position{0, 0};
    POINT m_windowOrigin{0, 0};
    POINT m_viewportOrigin{0, 0};
    UniqueRegion m_clip;

    int m_mix = R2_COPYPEN;
    POINT m_brushOrigin{0, 0};
    int m_arcDirection = AD_COUNTERCLOCKWISE;
    int m_lineStylePhase = 0;

    PathState m_pathState = PathState::None;
    UniqueContext m_pathContext;

    MappingMode m_mapping;
    double m_lengthScale = 1.0;

    struct SavedState;
    std::vector<SavedState> m_saved;

    std::optional<PrinterMetrics> m_printer;
    cairo_surface_t* m_page = nullptr;   // The owner's surface; it outlives the page it is set for.
    std::unique_ptr<DeviceOwner> m_owner;

    friend class DeviceSpace;
};

// While it lives, the DC maps logical coordinates to device ones one to one with origins at
// (0, 0): drawing code that works on pixels converts its coordinates with ToDevice first, then
// draws the device coordinates through the code of MM_TEXT. The length scale stays.
class DeviceSpace {
public:
    explicit DeviceSpace(DeviceContext& dc);
    ~DeviceSpace();
    DeviceSpace(const DeviceSpace&) = delete;
    DeviceSpace& operator=(const DeviceSpace&) = delete;

private:
    DeviceContext& m_dc;
    MappingMode m_mapping;
    POINT m_windowOrigin;
    POINT m_viewportOrigin;
};

// The DC that the handle names, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<DeviceContext> LookUpDeviceContext(HDC dc);

// Makes a DC over a bitmap (see DeviceContext's constructor), type OBJ_DC. Null when the
// bitmap handle names no bitmap or another DC holds it. A shared DC neither claims the bitmap
// nor is refused for another's claim: the window manager gives several window DCs on one back
// buffer at a time (a parent's paint and a child's DC taken for the moment).
enum class TargetUse { Exclusive, Shared };
HDC CreateDeviceContextOver(HBITMAP bitmap, POINT origin, UniqueRegion systemClip,
                            TargetUse use = TargetUse::Exclusive);

// Makes a printer DC, type OBJ_DC, that keeps `owner` until it is deleted. It draws only while
// its maker has set a page (SetPage).
HDC CreatePrinterDeviceContext(const PrinterMetrics& metrics, std::unique_ptr<DeviceOwner> owner);

// One drawing operation on a DC: brings the area it may touch up to date in the surface,
// gives a cairo context on it with the DC's mapping and clip, and writes the area back to the
// bitmap's own bits when it ends. Lines and shapes draw aliased, as the platform does.
class DeviceDrawing {
public:
    // `logicalBounds`: what the operation can touch, in logical coordinates (null: anything
    // within the clip). Drawing outside it is lost for bitmaps not kept in 32 bits.
    explicit DeviceDrawing(DeviceContext& dc, const RECT* logicalBounds = nullptr);
    // `overwrites`: the operation writes every pixel of `logicalBounds` the clip leaves, whatever
    // was there (an opaque copy whose source covers it all). When the clip is one rectangle, the
    // bitmap's own bits are then not read into the surface first, since nothing of them would
    // survive; otherwise this is the drawing above.
    DeviceDrawing(DeviceContext& dc, const RECT& logicalBounds, bool overwrites);
    // `inPlace`: the operation reads and writes, through PackedRow, the own bits of a bitmap kept
    // in 24 or 32 bits, and only within SurfaceClip(), whatever the clip's shape: nothing is read
    // into the surface first and nothing is written back (the surface is brought up to date by
    // the next drawing that reads it). On other bitmaps and pages it is the drawing above.
    struct InPlace {};
    DeviceDrawing(DeviceContext& dc, const RECT& logicalBounds, InPlace inPlace);
    // `logicalCover`: the pixels within `logicalBounds` the operation can change, in logical
    // coordinates (a slanted line's bands, far less than its box). The clip is the drawing
    // above's; only the pixels of the clip within the cover are read into the surface and
    // written back, so whatever the operation leaves unchanged elsewhere in the clip costs nothing.
    DeviceDrawing(DeviceContext& dc, const RECT& logicalBounds, const cairo_region_t& logicalCover);
    ~DeviceDrawing();
    DeviceDrawing(const DeviceDrawing&) = delete;
    DeviceDrawing& operator=(const DeviceDrawing&) = delete;

    // False when the clip leaves nothing to draw: then Cairo() is null and Pixels() must not
    // be written.
    bool IsVisible() const { return m_visible; }
    // A context whose user space is the DC's logical coordinates, clipped to the DC's clip,
    // antialias off and fill rule even-odd. Null when nothing is visible. Callers may change
    // its state freely: it serves this operation alone.
    cairo_t* Cairo();

    // A printer's page: Cairo() draws vectors into the page and there are no pixels; the pixel
    // loops below must not run (ForEachRun visits nothing).
    bool IsVector() const { return m_bitmap == nullptr; }

    // For the module's own pixel loops: the bitmap's 32-bit pixels, the clip in bitmap
    // coordinates, and the area they may write (bitmap coordinates).
    std::uint32_t* Pixels() const { return m_bitmap->SurfacePixels(); }
    int Stride() const { return m_bitmap->SurfaceStride(); }
    const cairo_region_t* SurfaceClip() const { return m_clip.get(); }
    const RECT& Area() const { return m_area; }
    // An overwriting drawing on a bitmap kept in 24 or 32 bits, its clip one rectangle (Area()),
    // may write the bitmap's own bits instead of the surface: PackedRow(y) is bitmap row y's
    // first byte, null for any other drawing, and PackedBytes() the bytes of one of its pixels
    // (3 or 4; 0 for any other drawing). One that did calls WrotePackedBits(), and the surface is
    // not written back over them (it is brought up to date by the next drawing that reads it; a
    // top-down 32-bit bitmap's surface is its bits).
    BYTE* PackedRow(int y) const { return m_packedBytes != 0 ? m_bitmap->Row(y) : nullptr; }
    int PackedBytes() const { return m_packedBytes; }
    void WrotePackedBits() { m_packedWritten = m_packedBytes != 0; }
    POINT SurfaceOffset() const { return m_offset; }
    RECT ToSurface(const RECT& logical) const
    {
        return RECT{logical.left + m_offset.x, logical.top + m_offset.y, logical.right + m_offset.x,
                    logical.bottom + m_offset.y};
    }
    // Calls visit(out, row, first, last) for each visible run of the logical rectangle's rows:
    // `out` points at the pixel of the rectangle's column 0 in that row, `row` counts from the
    // rectangle's top and [first, last) are the visible columns.
    template <class Visit>
    void ForEachRun(const RECT& logical, Visit&& visit)
    {
        if (!m_visible || IsVector())
            return;
        const RECT area = ToSurface(logical);
        ForEachRectangle(m_clip.get(), area, [&](const RECT& part) {
            for (int y = part.top; y < part.bottom; ++y)
                visit(SurfaceRow(Pixels(), Stride(), y) + area.left, y - area.top, part.left - area.left,
                      part.right - area.left);
        });
    }

private:
    enum class Use { Reads, Overwrites, InPlace, Touches };
    DeviceDrawing(DeviceContext& dc, const RECT* logicalBounds, Use use);
    template <class Visit>
    void ForEachTouched(Visit&& visit) const
    {
        for (int i = 0; i < cairo_region_num_rectangles(m_touched.get()); ++i) {
            cairo_rectangle_int_t rect;
            cairo_region_get_rectangle(m_touched.get(), i, &rect);
            visit(RECT{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height});
        }
    }

    DeviceContext& m_dc;
    Bitmap* m_bitmap;      // null on a printer's page
    UniqueRegion m_clip;   // bitmap coordinates
    RECT m_area{};
    POINT m_offset{};
    bool m_visible = false;
    int m_packedBytes = 0;
    bool m_packedWritten = false;
    UniqueRegion m_touched; // bitmap coordinates; null: all of m_area is read and stored
    UniqueContext m_context;
};

}
