#pragma once
// The order of the palette's study blocks: the order of their studies in the thumbnails, which
// reads the three study-order settings at every comparison. Blocks are put in their place and
// sorted again by this one order, so that both give the same arrangement.
class CThmbStudyInfo;

namespace thumbnails {

// Whether block `a` comes before block `b`: a's study before b's. A block without a study has
// nothing to sort by: such blocks come after all blocks of studies, among themselves by their
// addresses, which keeps the order a strict weak one. A block never comes before itself.
bool LessStudyBlocks(const CThmbStudyInfo* a, const CThmbStudyInfo* b);

}
