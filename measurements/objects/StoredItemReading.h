#pragma once
// What the readers of stored measurement, point-group and label items share: the lookup of the
// item's own block, which repairs the block only when it needs it, and its texts read where they
// lie in the item. A private object holds many thousands of such items, and copying each text
// or walking each block to repair it costs as much as reading the item.
#include <optional>
#include <string>
#include <string_view>

class DcmItem;
class DcmTagKey;

namespace measurements {

// The item's own block (`block` receives it). Elements of the block that came without their VR
// (an implicit VR object read without the own dictionary, or UN) are given their own VRs first;
// an item without such elements is only read. False when the item has no own block.
bool FindStoredBlock(DcmItem& item, DcmTagKey& block);

// The element's whole value as ReadElementText gives it (every value, backslashes kept, padding
// removed), without copying it when nothing needs removing; `spare` holds it otherwise. The
// text is followed by a NUL, so that data() can be handed on as a C string; it lasts while the
// element and `spare` are not changed. None when the element is missing or holds no text.
std::optional<std::string_view> FindStoredText(DcmItem& item, const DcmTagKey& key, std::string& spare);

}
