#pragma once
// The image-set side that the 2D image, fusion, pinned and MPR segments share: one owned image
// set, which is both the set they change and the set they show.
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"

#include <memory>

class CSegmentWithImageSet : public CSegment {
public:
    CImageSet& GetImageSet() override { return *m_imageSet; }
    const CImageSet& GetImageSetConst() const override { return *m_imageSet; }
    CImageSet& GetCurrentImageSet() override { return *m_imageSet; }
    const CImageSet& GetCurrentImageSetConst() const override { return *m_imageSet; }
    // Replaces the set by a clone of `source` and hands `object` back.
    ImagePtr CopyImageSetFrom(const CImageSet& source, ImagePtr object, bool firstImage) override;
    // The first cell, column by column, that shows the image's entry.
    PackedPosition GetPositionOfImage(const ImagePtr& image) const override;

protected:
    CSegmentWithImageSet();
    ~CSegmentWithImageSet() override;
    // Takes the set over (an empty set for null).
    void ReplaceImageSet(std::unique_ptr<CImageSet> set);

    std::unique_ptr<CImageSet> m_imageSet;
};
