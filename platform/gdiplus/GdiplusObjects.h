#pragma once
// The objects behind the layer's handles, for the module's own code (and its tests): the table
// of live objects, the in-use mark that keeps two threads out of one object, and what a
// graphics, a pen and a brush hold. Names cairo types.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdiplus/GdiplusFlat.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gdiplus {

// Whether a start-up is in force.
bool IsStarted();

enum class ObjectKind {
    Graphics,
    Pen,
    SolidFill,
    Hatch,
    LineGradient,
    Texture,
    Path,
    Region,
    FontFamily,
    Font,
    StringFormat,
    Bitmap,
    Metafile,
    ImageAttributes,
};

class ObjectBase {
public:
    explicit ObjectBase(ObjectKind kind) : m_kind(kind) {}
    virtual ~ObjectBase() = default;
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;

    ObjectKind Kind() const { return m_kind; }
    // The in-use mark: held by the one thread inside a call on the object. False when another
    // thread holds it.
    [[nodiscard]] bool TryMark()
    {
        bool expected = false;
        return m_inUse.compare_exchange_strong(expected, true, std::memory_order_acquire);
    }
    void Unmark() { m_inUse.store(false, std::memory_order_release); }

private:
    const ObjectKind m_kind;
    std::atomic<bool> m_inUse{false};
};

// The table of live objects, keyed by the handle given out for each, so that a null, freed or
// foreign handle is told apart from ours without reading through it. Any thread.
void RegisterObject(const void* handle, std::unique_ptr<ObjectBase> object);
// Finds the object of one of the kinds `accepts` admits and takes its in-use mark:
// InvalidParameter for a handle that names none, ObjectBusy while another thread holds it.
[[nodiscard]] Gdiplus::Status MarkObject(const void* handle, bool (*accepts)(ObjectKind), ObjectBase*& object);
// Takes the object out of the table and frees it, under the same rules.
[[nodiscard]] Gdiplus::Status FreeObject(const void* handle, bool (*accepts)(ObjectKind));

// Holds an object's in-use mark for one call.
template <class T>
class Marked {
public:
    Marked() = default;
    ~Marked()
    {
        if (m_object != nullptr)
            m_object->Unmark();
    }
    Marked(const Marked&) = delete;
    Marked& operator=(const Marked&) = delete;

    [[nodiscard]] Gdiplus::Status Take(const void* handle)
    {
        ObjectBase* found = nullptr;
        const Gdiplus::Status status = MarkObject(handle, &T::Accepts, found);
        if (status == Gdiplus::Ok)
            m_object = static_cast<T*>(found);
        return status;
    }
    T& operator*() const { return *m_object; }
    T* operator->() const { return m_object; }

private:
    T* m_object = nullptr;
};

// Runs `change` on the object the handle names, its in-use mark held: GdiplusNotInitialized
// before start-up, else the status of the look-up or the change's own.
template <class T, class Change>
Gdiplus::Status WithMarked(const void* handle, Change&& change)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    Marked<T> object;
    const Gdiplus::Status status = object.Take(handle);
    if (status != Gdiplus::Ok)
        return status;
    return change(*object);
}

// The same for two objects, marked in the order given: `change` gets both.
template <class A, class B, class Change>
Gdiplus::Status WithMarkedPair(const void* first, const void* second, Change&& change)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    Marked<A> a;
    Gdiplus::Status status = a.Take(first);
    if (status != Gdiplus::Ok)
        return status;
    Marked<B> b;
    status = b.Take(second);
    if (status != Gdiplus::Ok)
        return status;
    return change(*a, *b);
}

// A texture brush's image: premultiplied 0xAARRGGBB pixels, top row first, copied from the
// image when the brush is made. Never changed after, so brushes and pens share it.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool translucent = false;   // some pixel is neither opaque nor clear
};

// What a brush paints, and what a pen made from a brush keeps of it (a copy: the brush may be
// deleted before the pen).
struct Fill {
    enum class Kind { Solid, Hatch, LineGradient, Texture };
    Kind kind = Kind::Solid;
    Gdiplus::ARGB color = 0xFF000000u;        // solid; hatch foreground; gradient start
    Gdiplus::ARGB otherColor = 0;             // hatch background; gradient end
    Gdiplus::PointF from;                     // gradient start and end, world coordinates
    Gdiplus::PointF to;
    Gdiplus::WrapMode wrap = Gdiplus::WrapModeTile;
    std::shared_ptr<const TextureImage> texture;   // texture
    Gdiplus::PointF textureOffset;                 // of the tiles from the device origin, device pixels
};

class BrushObject : public ObjectBase {
public:
    BrushObject(ObjectKind kind, const Fill& fill) : ObjectBase(kind), fill(fill) {}
    static bool Accepts(ObjectKind kind)
    {
        return kind == ObjectKind::SolidFill || kind == ObjectKind::Hatch || kind == ObjectKind::LineGradient ||
               kind == ObjectKind::Texture;
    }
    Fill fill;
};

// A brush as its handle's type shows it.
template <class Face>
class BrushOf final : public Face, public BrushObject {
public:
    using BrushObject::BrushObject;
};

// Enters a new brush into the table of live objects under its handle, which it answers.
template <class Face>
Face* RegisterBrush(ObjectKind kind, const Fill& fill)
{
    auto made = std::make_unique<BrushOf<Face>>(kind, fill);
    Face* face = made.get();
    const GpBrush* handle = face;
    RegisterObject(handle, std::move(made));
    return face;
}

}

class GpPen final : public platform::gdiplus::ObjectBase {
public:
    GpPen() : ObjectBase(platform::gdiplus::ObjectKind::Pen) {}
    static bool Accepts(platform::gdiplus::ObjectKind kind) { return kind == platform::gdiplus::ObjectKind::Pen; }

    platform::gdiplus::Fill fill;
    float width = 1;
    Gdiplus::Unit unit = Gdiplus::UnitWorld;
    Gdiplus::DashStyle dashStyle = Gdiplus::DashStyleSolid;
    std::vector<float> customDashes;   // pen widths, for DashStyleCustom
    Gdiplus::DashCap dashCap = Gdiplus::DashCapFlat;
    Gdiplus::LineCap startCap = Gdiplus::LineCapFlat;
    Gdiplus::LineCap endCap = Gdiplus::LineCapFlat;
    Gdiplus::LineJoin join = Gdiplus::LineJoinMiter;
};

class GpGraphics final : public platform::gdiplus::ObjectBase {
public:
    GpGraphics() : ObjectBase(platform::gdiplus::ObjectKind::Graphics) { cairo_matrix_init_identity(&world); }
    static bool Accepts(platform::gdiplus::ObjectKind kind)
    {
        return kind == platform::gdiplus::ObjectKind::Graphics;
    }

    HDC handle = nullptr;
    // Held, so that a DC deleted first leaves no freed memory behind; whether it still lives
    // is asked of the handle.
    std::shared_ptr<platform::DeviceContext> dc;
    // The DC's state when the graphics was made.
    POINT windowOrigin{0, 0};
    POINT viewportOrigin{0, 0};
    platform::UniqueRegion clip;   // null: none
    int dpiX = 96;
    int dpiY = 96;

    Gdiplus::SmoothingMode smoothing = Gdiplus::SmoothingModeDefault;
    Gdiplus::InterpolationMode interpolation = Gdiplus::InterpolationModeDefault;
    cairo_matrix_t world;   // world to device (the DC's logical coordinates)
};
