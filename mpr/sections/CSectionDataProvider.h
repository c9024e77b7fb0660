#pragma once
// How a section reaches the image library's section source: the node asks its own clone of the
// provider for the section's size, samples and coverage mask. For fusion the provider first
// reslices the section like what another view shows (a reference image or a reference section,
// carried through the registration) before the node copies it.
//
// No lock: the node calls its clone from one thread at a time, the thread that owns the section.
#include "core/events/intrusive_ptr.h"
#include "imagedata/SectionDataProvider.h"

#include <cstdint>
#include <memory>

class IFusionView;

namespace odm {
class CorrelationBase_C;
class Image;
}

namespace mpr {
class CSection;

class CSectionDataProvider : public ImageData::SectionDataProvider {
public:
    // Reads the section as it is: no registration, no reference, no slab.
    explicit CSectionDataProvider(CSection* section);
    // Reslices the section like the reference section of a section view, through `transformation`.
    // `image` is the view's image reference, which this form lets go without keeping.
    CSectionDataProvider(CSection* section, const CSection* referenceSection, utility::intrusive_ptr<odm::Image> image,
                         utility::intrusive_ptr<odm::CorrelationBase_C> transformation, std::int32_t slabMode,
                         double thickness);
    // Reslices the section like what a fusion view shows, through the view's registration: the
    // fused section of a fusion section view, the fused image of a fusion image view. A null view,
    // or a fusion section view without a section, gives a provider without references.
    CSectionDataProvider(CSection* section, const IFusionView* view, std::int32_t slabMode, double thickness);
    ~CSectionDataProvider() override;

    std::unique_ptr<SectionDataProvider> Clone() const override;
    std::int32_t GetWidth() const override;
    std::int32_t GetHeight() const override;
    std::int32_t GetBitsAllocated() const override;
    // The photometric code of the voxel volume's middle slice image; 1 without one.
    std::int32_t GetPhotometric() const override;
    std::int32_t GetRowStride() const override;
    double GetRescaleSlope() const override;
    double GetRescaleIntercept() const override;
    // The section is dirty, or holds no image item.
    bool IsEmpty() const override;
    bool HasPendingUpdate() const override { return m_updatePending != 0; }
    // Reslices like the reference image, then like the reference section, over the section's own
    // images; the pending state is cleared whatever they answer, and the node then copies what the
    // section holds.
    void ComputePending() override;
    const void* GetPixels() const override;
    const std::uint8_t* GetCoverageMask() const override;
    std::int32_t GetCoverageMaskStride() const override;

protected:
    // A provider with the same fields (references added), for Clone.
    CSectionDataProvider(const CSectionDataProvider& other) = default;

private:
    CSection* m_section; // The section's owner keeps it alive longer than every provider of it.
    utility::intrusive_ptr<odm::CorrelationBase_C> m_transformation;
    utility::intrusive_ptr<odm::Image> m_referenceImage;
    const CSection* m_referenceSection = nullptr; // Kept alive by the view it belongs to.
    std::int32_t m_slabMode = 0;
    double m_thickness = 0.0;
    std::uint8_t m_updatePending = 1;
};

}
