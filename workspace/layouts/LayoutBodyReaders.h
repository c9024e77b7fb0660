#pragma once
// The two bodies a layout blob can carry, read into a layout whose header was accepted: the
// fixed fields of versions 5 to 9 and the record tree of version 10 on. The stored form's
// reader picks one by the version; the per-record readers below them live beside these.
#include <cstdint>

class CRLTBuffer;
class LayoutByteReader;

namespace Layouts {

struct LAYOUTINFO;

// UID, name and screens; false (the layout keeps the screens read whole) when the bytes run out
// or a field cannot be taken as stored (a name length of 0 or less, a negative count, segments
// nested too deep).
[[nodiscard]] bool ReadFixedBody(LAYOUTINFO& layout, LayoutByteReader& reader, std::int32_t version);
// The children of the tag 22 record; clears the layout's `valid` when the record is damaged,
// a child makes it so, or no screen was read.
void ReadRecordBody(LAYOUTINFO& layout, const CRLTBuffer& record);
// The running counter of the "Layout_%d" names goes one past `number` when that is not below it.
void RaiseLayoutNameCounter(std::int32_t number);

}
