#pragma once
// The order of the palette's study blocks: the order of their studies in the thumbnails, which
// reads the three study-order settings at every comparison.
class CThmbStudyInfo;

namespace thumbnails {

// Whether block `a` comes before block `b`: a's study before b's. A block without a study, or a
// null block, sorts with every other block as equal; a block never comes before itself.
bool LessStudyBlocks(const CThmbStudyInfo* a, const CThmbStudyInfo* b);

}
