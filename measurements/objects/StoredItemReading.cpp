/*
 * Finds the item's own block and repairs it in place where needed, so the caller's item may
 * change.
 */
#include "measurements/objects/StoredItemReading.h"

#include "dicom/PrivateTags.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

namespace measurements {

bool FindStoredBlock(DcmItem& item, DcmTagKey& block)
{
    PrivateTags::RegisterOwnDictionary();
    if (!PrivateTags::FindBlockInDataset(item, block, PrivateTags::kOwnCreator, PrivateTags::kOwnGroup))
        return false;
    // The result stays true whatever the repair achieves.
    if (PrivateTags::NeedsRepair(item, block, PrivateTags::kOwnCreator))
        PrivateTags::RepairBlock(item, block, PrivateTags::kOwnCreator);
    return true;
}

}
