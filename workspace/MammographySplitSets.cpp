// The plain and the key-object groupings of a mammography segment's whole set.
#include "workspace/MammographySplitSets.h"

#include "workspace/CImageSet.h"

std::vector<std::unique_ptr<CImageSet>> BuildMammographySplitSets(CImageSet&)
{
    return {};
}
