#pragma once
// What the readers of stored measurement, point-group and label items share: the lookup of the
// item's own block, which repairs the block only when it needs it. A private object holds many
// thousands of such items, and walking each block to repair it costs as much as reading the
// item. Their texts are read with FindStoredText (OwnPrivateElements.h).

class DcmItem;
class DcmTagKey;

namespace measurements {

// The item's own block (`block` receives it). Elements of the block that came without their VR
// (an implicit VR object read without the own dictionary, or UN) are given their own VRs first;
// an item without such elements is only read. False when the item has no own block.
bool FindStoredBlock(DcmItem& item, DcmTagKey& block);

}
