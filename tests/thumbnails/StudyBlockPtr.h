#pragma once
// A study block the test owns, torn down as the palette's closing and then its destruction do:
// its grids first, then the block itself; and a signature the block can filter by.
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/neighbours/Signatures.h"

#include <memory>

namespace thumbnailstest {

struct BlockDeleter {
    void operator()(CThmbStudyInfo* block) const
    {
        block->DestroyGrids();
        block->DestroyBlock();
    }
};
using BlockPtr = std::unique_ptr<CThmbStudyInfo, BlockDeleter>;

// What the signature holds comes with the signature subsystem; the block only compares it.
class FilterSignature final : public sig::Signature {};

}
