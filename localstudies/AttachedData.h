#pragma once
// The data the store attaches to an object's record: a series of chunks, each a 4-byte tag, a
// 4-byte little-endian length and that many bytes. Chunk "RCUR" holds the cursors of the values
// left in the object file, each as a 4-byte length followed by the cursor's compact form.
#include "core/events/intrusive_ptr.h"
#include "dicom/DicomDataCursor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LocalStudies::AttachedData {

using Cursors = std::vector<utility::intrusive_ptr<DicomServices::DicomDataCursor>>;

std::vector<std::uint8_t> EncodeCursors(const Cursors& cursors);
// Reads the cursors of the attached data. A missing "RCUR" chunk gives none. False, with no
// cursors at all, when a chunk or a cursor is malformed.
[[nodiscard]] bool DecodeCursors(const std::vector<std::uint8_t>& data, Cursors& cursors);

}
