// The thumbnail graph of an item's image at the grid's cell size, built once and kept in the image.
#include "thumbnails/windows/CThumbGrid.h"

#include "imagedata/Graph.h"

utility::intrusive_ptr<ImageData::Graph> CThumbGrid::GetThumbnailGraph(const ThumbObjectInfo&, bool)
{
    return {};
}
