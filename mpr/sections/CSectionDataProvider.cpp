#include "mpr/sections/CSectionDataProvider.h"

#include "imagedata/DICOM.h"
#include "mpr/sections/CSection.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "workspace/segments/FusionViewKind.h"
#include "workspace/segments/IFusionView.h"

#include <utility>

namespace mpr {

CSectionDataProvider::CSectionDataProvider(CSection* section) : m_section(section) {}

// The image is taken by value so that the caller's reference ends here.
CSectionDataProvider::CSectionDataProvider(CSection* section, const CSection* referenceSection,
                                           // NOLINTNEXTLINE(performance-unnecessary-value-param)
                                           utility::intrusive_ptr<odm::Image> /*image*/,
                                           utility::intrusive_ptr<odm::CorrelationBase_C> transformation,
                                           std::int32_t slabMode, double thickness)
    : m_section(section),
      m_transformation(std::move(transformation)),
      m_referenceSection(referenceSection),
      m_slabMode(slabMode),
      m_thickness(thickness)
{
}

CSectionDataProvider::CSectionDataProvider(CSection* section, const IFusionView* view, std::int32_t slabMode,
                                           double thickness)
    : m_section(section), m_slabMode(slabMode), m_thickness(thickness)
{
    if (view == nullptr)
        return;
    m_transformation = view->GetFusionTransformation();
    // The kind of view chooses the form, not whether a section exists: a fusion section view
    // without a section yet has nothing to be resliced like, and its image is not what it shows.
    if (fusionviewkind::IsFusionSectionView(view))
        m_referenceSection = dynamic_cast<const CSection*>(view->GetFusedSection());
    else
        m_referenceImage = view->GetFusedImage();
}

CSectionDataProvider::~CSectionDataProvider() = default;

std::unique_ptr<ImageData::SectionDataProvider> CSectionDataProvider::Clone() const
{
    return std::unique_ptr<SectionDataProvider>(new CSectionDataProvider(*this));
}

std::int32_t CSectionDataProvider::GetWidth() const
{
    return m_section != nullptr ? m_section->GetWidth() : 0;
}

std::int32_t CSectionDataProvider::GetHeight() const
{
    return m_section != nullptr ? m_section->GetHeight() : 0;
}

std::int32_t CSectionDataProvider::GetBitsAllocated() const
{
    return m_section != nullptr ? m_section->GetBytesPerSample() * 8 : 0;
}

std::int32_t CSectionDataProvider::GetPhotometric() const
{
    if (m_section == nullptr)
        return 1;
    const utility::intrusive_ptr<odm::Image> middle = m_section->GetSlice(m_section->GetSliceCount() / 2);
    const utility::intrusive_ptr<ImageData::DICOM> source = middle ? middle->GetFrameSource() : nullptr;
    return source ? source->geometry.photometric : 1;
}

std::int32_t CSectionDataProvider::GetRowStride() const
{
    return m_section != nullptr ? m_section->GetCachedStride() : 0;
}

double CSectionDataProvider::GetRescaleSlope() const
{
    return m_section != nullptr ? m_section->GetRescaleSlope() : 1.0;
}

double CSectionDataProvider::GetRescaleIntercept() const
{
    return m_section != nullptr ? m_section->GetRescaleIntercept() : 0.0;
}

bool CSectionDataProvider::IsEmpty() const
{
    // A clean section without an item has nothing to copy either: the node must not take a
    // size whose pixels are missing.
    return m_section == nullptr || m_section->IsDirty() || m_section->GetCachedPixels() == nullptr;
}

void CSectionDataProvider::ComputePending()
{
    if (m_updatePending == 0)
        return;
    if (m_section != nullptr) {
        // The results are not needed: whatever the section holds afterwards is what the node
        // shows, an empty section included.
        if (m_referenceImage)
            (void)m_section->ResampleLikeImageView(m_referenceImage, m_transformation, m_section->GetImageList(),
                                                   m_slabMode, m_thickness);
        if (m_referenceSection != nullptr)
            (void)m_section->ResampleLikeSectionView(m_referenceSection, m_transformation, m_section->GetImageList(),
                                                     m_slabMode, m_thickness);
    }
    m_updatePending = 0;
}

const void* CSectionDataProvider::GetPixels() const
{
    return m_section != nullptr ? m_section->GetCachedPixels() : nullptr;
}

const std::uint8_t* CSectionDataProvider::GetCoverageMask() const
{
    return m_section != nullptr ? m_section->GetMaskPixels() : nullptr;
}

std::int32_t CSectionDataProvider::GetCoverageMaskStride() const
{
    return m_section != nullptr ? m_section->GetMaskStride() : 0;
}

}
