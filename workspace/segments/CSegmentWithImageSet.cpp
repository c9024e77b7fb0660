/*
 * Holds a segment's image set and finds an image's cell by turning it into a set index and
 * searching the position table for that index. Construction and replacement both leave a set in
 * place, a null replacement giving a new default one.
 */
#include "workspace/segments/CSegmentWithImageSet.h"

#include "objectmodel/Image.h"

CSegmentWithImageSet::CSegmentWithImageSet() : m_imageSet(std::make_unique<CImageSet>()) {}

CSegmentWithImageSet::~CSegmentWithImageSet() = default;

void CSegmentWithImageSet::ReplaceImageSet(std::unique_ptr<CImageSet> set)
{
    m_imageSet = set ? std::move(set) : std::make_unique<CImageSet>();
}

CSegment::ImagePtr CSegmentWithImageSet::CopyImageSetFrom(const CImageSet& source, ImagePtr object, bool)
{
    // Cloned before the replacement, which destroys the old set, so the source may be the set held
    // now.
    std::unique_ptr<CImageSet> copy = source.Clone();
    ReplaceImageSet(std::move(copy));
    return object;
}

PackedPosition CSegmentWithImageSet::GetPositionOfImage(const ImagePtr& image) const
{
    if (!image)
        return PackedPosition::None();
    const std::uint32_t index = GetCurrentImageSetConst().IndexOf(image);
    if (index == CImageSet::kNoIndex)
        return PackedPosition::None();
    // Columns are searched first: an index at both (0, 3) and (1, 0) gives (0, 3).
    for (std::int32_t column = 0; column < m_positionTable.Columns(); ++column) {
        for (std::int32_t row = 0; row < m_positionTable.Rows(); ++row) {
            if (m_positionTable.At(column, row).imageIndex == static_cast<std::int32_t>(index))
                return {column, row};
        }
    }
    return PackedPosition::None();
}
