/*
 * Builds a metafile picture, sized from its header's bounds, and records what its plays skip.
 */
#include "platform/gdiplus/MetafileObject.h"

#include "platform/gdiplus/MetafilePlayer.h"

#include <cstdio>

namespace platform::gdiplus {
namespace {

// Bounds include both edges, so 0 to 99 is 100 wide and 0 to -1 is empty. Widening first keeps the
// subtraction from overflowing.
int Extent(LONG from, LONG to)
{
    return static_cast<int>(static_cast<long long>(to) - from + 1);
}

}

// `metafile` must not be null: the base reads its header before the member takes it over.
MetafileObject::MetafileObject(std::shared_ptr<const EnhMetaFile> metafile,
                               GdiHandle<HENHMETAFILE, &DeleteEnhMetaFile> owned)
    : ImageObject(ObjectKind::Metafile, Extent(metafile->Header().rclBounds.left, metafile->Header().rclBounds.right),
                  Extent(metafile->Header().rclBounds.top, metafile->Header().rclBounds.bottom)),
      m_metafile(std::move(metafile)),
      m_owned(std::move(owned))
{
}

void MetafileObject::NotePlay(const MetafilePlay& play)
{
    // Overwritten by each play, even with zero, whereas the logged flag stays set.
    m_skippedRecords = play.skippedRecords;
    if (play.skippedRecords == 0 || m_loggedSkips)
        return;
    // The rest of the picture drew; a picture that needs another record is told apart here once,
    // not on every repaint.
    m_loggedSkips = true;
    std::fprintf(stderr, "metafile picture: skipped %d record(s), the first of type %u\n", play.skippedRecords,
                 static_cast<unsigned>(play.firstSkippedType));
}

}
