#pragma once
// The elements measurements keep in their own private block: every stored item reserves the
// block of the program's creator in group 0x7EFF, and offset NN of block k is the element
// k * 0x100 + NN. Writers put values under those elements; readers take them back whatever VR
// the file gave them, as long as the value can be read as asked.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcitem.h"
#include "dcmtk/dcmdata/dcsequen.h"
#include "dcmtk/dcmdata/dctagkey.h"
#include "dcmtk/dcmdata/dcvr.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace measurements {

// The offsets within the own block that stored items use, one name each whichever item uses it
// (measurement, point-group, label, label-position and value items), as the own dictionary
// names them.
namespace ownoffset {
inline constexpr std::uint16_t kInstanceUid = 0x20;   // UI: the measurement's UID
inline constexpr std::uint16_t kEntities = 0x21;      // SQ: point groups, labels, label positions
inline constexpr std::uint16_t kId = 0x22;            // a label's anchor index
inline constexpr std::uint16_t kDescription = 0x26;   // LT: label texts, a value's unit and text
inline constexpr std::uint16_t kOptions = 0x27;       // LO: switch text, slab text
inline constexpr std::uint16_t kData = 0x2D;          // OB
inline constexpr std::uint16_t kType = 0x2E;          // LT: type, kind and value names
inline constexpr std::uint16_t kColour = 0x2F;        // OB: red, green, blue
inline constexpr std::uint16_t kFont = 0x30;          // OB: the label font block
inline constexpr std::uint16_t kPointsFL = 0x31;      // FL: points, label position values
inline constexpr std::uint16_t kPointsFD = 0x32;      // FD: planes
inline constexpr std::uint16_t kExtraEntities = 0x38; // SQ: value items, fixed label anchors
}

// The element at `offset` of the block the key names (as the private-tag lookups leave it).
DcmTagKey OwnElement(const DcmTagKey& block, std::uint16_t offset);

// --- Writers. Each is false, with nothing put, when the toolkit refuses the element.
[[nodiscard]] bool PutOwnString(DcmItem& item, const DcmTagKey& block, std::uint16_t offset, DcmEVR vr,
                                const char* value);
// OB: the bytes as they are; the toolkit pads an odd count with a zero byte.
[[nodiscard]] bool PutOwnBytes(DcmItem& item, const DcmTagKey& block, std::uint16_t offset, const std::uint8_t* bytes,
                               std::size_t size);
[[nodiscard]] bool PutOwnFloats(DcmItem& item, const DcmTagKey& block, std::uint16_t offset,
                                const std::vector<float>& values);
[[nodiscard]] bool PutOwnDoubles(DcmItem& item, const DcmTagKey& block, std::uint16_t offset,
                                 const std::vector<double>& values);
// An empty sequence inserted under the offset; null when it cannot be inserted.
DcmSequenceOfItems* InsertOwnSequence(DcmItem& item, const DcmTagKey& block, std::uint16_t offset);
// A fresh item with its own block reserved (`block` receives it), appended to `sequence`. Null,
// with the sequence unchanged, when either step fails.
DcmItem* AppendOwnItem(DcmSequenceOfItems& sequence, DcmTagKey& block);

// --- Readers.
// The element's whole value as stored (every value, backslashes kept); none when it is missing
// or holds no text.
std::optional<std::string> ReadElementText(DcmItem& item, const DcmTagKey& key);
// The element's whole value as ReadElementText gives it (every value, backslashes kept, padding
// removed), without copying it when nothing needs removing; `spare` holds it otherwise. The
// text is followed by a NUL, so that data() can be handed on as a C string; it lasts while the
// element and `spare` are not changed. None when the element is missing or holds no text.
std::optional<std::string_view> FindStoredText(DcmItem& item, const DcmTagKey& key, std::string& spare);
// Every value of a numeric element (FL, FD, DS or any VR that gives numbers); false when it is
// missing or a value cannot be read as a number.
bool ReadElementNumbers(DcmItem& item, const DcmTagKey& key, std::vector<double>& values);
// The sequence under the key; null when it is missing or is not a sequence.
DcmSequenceOfItems* FindSequence(DcmItem& item, const DcmTagKey& key);

}
