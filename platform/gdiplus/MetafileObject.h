#pragma once
// What a metafile picture holds, for the module's own code (and its tests): the checked bytes
// of the drawing module's metafile, the handle when the picture owns it, and the records its
// plays skipped.
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdiplus/GdiplusImageObjects.h"

#include <memory>

namespace platform::gdiplus {

struct MetafilePlay;

class MetafileObject : public ImageObject {
public:
    // `owned`: the handle the picture deletes when it goes; null when the caller keeps it.
    MetafileObject(std::shared_ptr<const EnhMetaFile> metafile, GdiHandle<HENHMETAFILE, &DeleteEnhMetaFile> owned);

    const EnhMetaFile& Bytes() const { return *m_metafile; }
    // How many records the latest play skipped; 0 before the first.
    int SkippedRecords() const { return m_skippedRecords; }
    // Takes in what a play skipped; the first play that skips anything logs it.
    void NotePlay(const MetafilePlay& play);

private:
    // Held besides the handle, so that a caller who deletes a handle it kept leaves the
    // picture whole.
    const std::shared_ptr<const EnhMetaFile> m_metafile;
    const GdiHandle<HENHMETAFILE, &DeleteEnhMetaFile> m_owned;
    int m_skippedRecords = 0;
    bool m_loggedSkips = false;
};

using MetafileImage = ImageOf<GpMetafile, MetafileObject>;

}
