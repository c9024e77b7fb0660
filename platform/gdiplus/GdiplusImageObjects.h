#pragma once
// What every image behind a GpImage handle is, bitmap or metafile, for the module's own code:
// the functions that take any image find it through ImageObject, then look at its kind.
#include "platform/gdiplus/GdiplusObjects.h"

#include <memory>

namespace platform::gdiplus {

class ImageObject : public ObjectBase {
public:
    // `width` and `height`: the image's size in its own units (pixels for a bitmap).
    ImageObject(ObjectKind kind, int width, int height) : ObjectBase(kind), m_width(width), m_height(height) {}
    ~ImageObject() override = default;

    static bool Accepts(ObjectKind kind) { return kind == ObjectKind::Bitmap || kind == ObjectKind::Metafile; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    const int m_width;
    const int m_height;
};

// An image as its handle's type shows it: `Face` is GpBitmap or GpMetafile, `Object` the
// module's class of that kind (derived from ImageObject).
template <class Face, class Object>
class ImageOf final : public Face, public Object {
public:
    using Object::Object;
};

// Enters the image into the table of live objects under its handle, which it answers.
template <class Face, class Object>
Face* RegisterImage(std::unique_ptr<ImageOf<Face, Object>> image)
{
    Face* face = image.get();
    const GpImage* handle = face;
    RegisterObject(handle, std::move(image));
    return face;
}

}
