#pragma once
// One vector picture of the resource module: an "EMF" resource turned into a metafile of the
// anti-aliased drawing layer. A resource that is missing or damaged leaves the object without
// picture; it is not looked for again.
#include "platform/base/Types.h"
#include "ui/controls/drawing/CUseGDIPlus.h"

#include <memory>

class GpMetafile;

namespace emf_utils {

class CEMF {
public:
    // Identifier 0 and identifiers above 65,535 load nothing.
    CEMF(UINT resourceId, int kind);
    virtual ~CEMF();
    CEMF(const CEMF&) = delete;
    CEMF& operator=(const CEMF&) = delete;

    bool HasPicture() const { return m_picture != nullptr; }
    // Null without picture. Used under the pool's lock only: a metafile is drawn by one thread
    // at a time.
    GpMetafile* GetPicture() const { return m_picture.get(); }
    // The part of the picture that is drawn, in its logical units: the metafile's bounds less a
    // margin of 250 units on every side.
    const RECT& GetSourceRect() const { return m_source; }
    int GetKind() const { return m_kind; }
    UINT GetResourceId() const { return m_resourceId; }

private:
    struct MetafileRelease {
        void operator()(GpMetafile* metafile) const noexcept;
    };

    // First, so that the layer is still started when the picture below is freed.
    CUseGDIPlus m_useGdiPlus;
    std::unique_ptr<GpMetafile, MetafileRelease> m_picture;
    RECT m_source{0, 0, 0, 0};
    int m_kind = 0;
    UINT m_resourceId = 0;
};

}
