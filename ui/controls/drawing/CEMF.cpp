#include "ui/controls/drawing/CEMF.h"

#include "app/core/LanguagePacks.h"
#include "platform/gdi/EnhMetaFileFunctions.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "platform/resources/ResourceModule.h"

namespace {

// The pictures are drawn with a blank margin of this many logical units around them, which is
// not part of what the callers place.
constexpr LONG kPictureMargin = 250;

}

namespace emf_utils {

void CEMF::MetafileRelease::operator()(GpMetafile* metafile) const noexcept
{
    GdipDisposeImage(metafile);
}

CEMF::CEMF(UINT resourceId, int kind) : m_kind(kind), m_resourceId(resourceId)
{
    // Resource numbers are 16-bit: a larger identifier would name another picture once cut.
    if (resourceId == 0 || resourceId > 0xFFFF)
        return;
    DWORD size = 0;
    const auto* bytes = static_cast<const BYTE*>(
        LoadResourceBlob(MAKEINTRESOURCEW(static_cast<WORD>(resourceId)), L"EMF", AfxGetResourceHandle(), &size));
    if (bytes == nullptr || size == 0)
        return;
    const HENHMETAFILE handle = SetEnhMetaFileBits(size, bytes);
    if (handle == nullptr)
        return;
    GpMetafile* metafile = nullptr;
    if (GdipCreateMetafileFromEmf(handle, TRUE, &metafile) != Gdiplus::Ok || metafile == nullptr) {
        DeleteEnhMetaFile(handle);
        return;
    }
    std::unique_ptr<GpMetafile, MetafileRelease> picture(metafile);
    Gdiplus::MetafileHeader header;
    if (GdipGetMetafileHeaderFromMetafile(picture.get(), &header) != Gdiplus::Ok)
        return;
    m_source = {header.X + kPictureMargin, header.Y + kPictureMargin, header.X + header.Width - kPictureMargin,
                header.Y + header.Height - kPictureMargin};
    m_picture = std::move(picture);
}

CEMF::~CEMF() = default;

}
