#pragma once
// Which functional-group sequence of an enhanced multi-frame object holds an attribute: the
// criteria editor of the hanging protocols fills in that sequence for an attribute the user
// picks, and leaves it empty for an attribute that stands at the top of the data set.
#include "dicom/DicomDataCursor.h"

#include <array>

// One pair of the index: an attribute and the functional-group sequence that holds it.
struct FunctionalGroupEntry {
    DicomServices::DicomTagKey attribute;
    DicomServices::DicomTagKey sequence;
};

// 227 pairs in ascending order of attribute (group, then element), then the end pair
// (FFFF,FFFF) with (FFFF,FFFF). Four attributes stand under two sequences each; the pair listed
// first is the one a look-up finds.
extern const std::array<FunctionalGroupEntry, 228> FunctionalGroupIndex;

// The sequence of the first pair whose attribute is not less than `attribute`, when that pair's
// attribute is `attribute`; (FFFF,FFFF) (no functional group) otherwise.
DicomServices::DicomTagKey LookupFunctionalGroup(DicomServices::DicomTagKey attribute) noexcept;
