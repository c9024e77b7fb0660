#pragma once
// Plays the records of a checked metafile onto a graphics: pens, solid brushes, lines,
// polygons, Béziers, rectangles, ellipses and paths, drawn with the graphics' smoothing through
// the module's own primitives. Any other record, and any record whose values do not hold (an
// object slot beyond the header's count, a point count beyond the record's size), is skipped and
// counted; the rest of the picture draws. Internal to the module.
#include "platform/gdiplus/GdiplusObjects.h"

#include <utility>
#include <vector>

namespace platform {
class EnhMetaFile;
}

namespace platform::gdiplus {

// Colours replaced before they are drawn: old to new ARGB, exact matches, the first match wins.
using ColorRemap = std::vector<std::pair<Gdiplus::ARGB, Gdiplus::ARGB>>;

struct MetafilePlay {
    Gdiplus::Status status = Gdiplus::Ok;
    int skippedRecords = 0;
    DWORD firstSkippedType = 0; // the type of the first record skipped, for the log
};

// Draws the part of the picture within `source` (logical units) into `destination` (world
// units). The graphics' world transform is as before afterwards. Stops at the first primitive
// that fails (a device context deleted meanwhile, coordinates beyond the device range) and
// answers its status.
MetafilePlay PlayMetafile(GpGraphics& graphics, const EnhMetaFile& metafile, const Gdiplus::RectF& source,
                          const Gdiplus::RectF& destination, const ColorRemap& remap);
}
