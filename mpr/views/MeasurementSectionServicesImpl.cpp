/*
 * Answers the measurement code's questions by casting the abstract section or view to this
 * module's concrete class and copying out what it holds. Requests about the computed picture
 * (size, spacing, samples, mask) go through WithImage and fail until pixels exist; slices, depth
 * range and plane geometry need the cast and, for the last two, a validity test of their own. A
 * refused request gives false, null or 0 and leaves the output arguments as the caller passed
 * them. GetPlaneSection is the one method that computes, on a section local to the call.
 */
#include "mpr/views/MeasurementSectionServicesImpl.h"

#include "core/geometry/Plane.h"
#include "mpr/sections/CSection.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesSubset.h"
#include "views/base/CBaseView.h"

#include <cstdint>

namespace mpr {

namespace {

// Null for any other implementation of ISection, so each caller tests the result; the pointer form
// of the cast gives null where the reference form would throw.
const CSection* AsSection(const ISection& section)
{
    return dynamic_cast<const CSection*>(&section);
}

// A section that holds a computed image.
const CSection* WithImage(const ISection& section)
{
    // The cast has to be tested first, because the two calls after it go through the pointer.
    const CSection* computed = AsSection(section);
    return computed != nullptr && computed->GetImageItem() && computed->GetCachedPixels() != nullptr ? computed
                                                                                                     : nullptr;
}

}

ISection* MeasurementSectionServicesImpl::GetSectionOfView(CBaseView& view)
{
    // The section belongs to the view: the caller gets the address of the view's own object, not a
    // new one to delete.
    auto* section = dynamic_cast<CSectionView*>(&view);
    return section != nullptr ? &section->GetSectionObject() : nullptr;
}

bool MeasurementSectionServicesImpl::GetSectionSize(const ISection& section, std::int32_t& width, std::int32_t& height)
{
    const CSection* computed = WithImage(section);
    if (computed == nullptr)
        return false;
    width = computed->GetWidth();
    height = computed->GetHeight();
    return true;
}

bool MeasurementSectionServicesImpl::GetSectionPixelSpacing(const ISection& section, double& x, double& y)
{
    const CSection* computed = WithImage(section);
    if (computed == nullptr)
        return false;
    // As the section view reports its pixel size: the row spacing across, the column spacing down.
    x = computed->GetRowPixelSpacing();
    y = computed->GetColumnPixelSpacing();
    return true;
}

utility::intrusive_ptr<odm::SeriesBase_C> MeasurementSectionServicesImpl::GetSourceSeries(const ISection& section)
{
    const CSection* computed = AsSection(section);
    // Null has two causes here: a section of another class, or a source series that is missing or
    // not a SeriesBase_C.
    return computed != nullptr ? utility::dynamic_pointer_cast<odm::SeriesBase_C>(computed->GetSourceSeries())
                               : nullptr;
}

std::int32_t MeasurementSectionServicesImpl::GetSliceCount(const ISection& section)
{
    const CSection* computed = AsSection(section);
    return computed != nullptr ? computed->GetSliceCount() : 0;
}

utility::intrusive_ptr<odm::Image> MeasurementSectionServicesImpl::GetSlice(const ISection& section, std::int32_t index)
{
    const CSection* computed = AsSection(section);
    return computed != nullptr ? computed->GetSlice(index) : nullptr;
}

bool MeasurementSectionServicesImpl::GetDepthRange(const ISection& section, double& first, double& last)
{
    const CSection* computed = AsSection(section);
    if (computed == nullptr || !computed->IsDepthRangeValid())
        return false;
    first = computed->GetDepthMinimum();
    last = computed->GetDepthMaximum();
    return true;
}

utility::intrusive_ptr<odm::ImageList_C> MeasurementSectionServicesImpl::GetSectionImages(const ISection& section)
{
    const CSection* computed = AsSection(section);
    return computed != nullptr ? computed->GetImageList() : nullptr;
}

bool MeasurementSectionServicesImpl::GetSectionPixels(const ISection& section, measurements::SectionPixels& pixels)
{
    const CSection* computed = WithImage(section);
    if (computed == nullptr)
        return false;
    // Hands over a pointer to the section's cached samples, not a copy, so the result depends on
    // the section keeping that buffer.
    pixels.data = computed->GetCachedPixels();
    pixels.width = computed->GetWidth();
    pixels.height = computed->GetHeight();
    pixels.samplesPerPixel = 1;
    // Bytes become bits: 2 bytes per sample give 16.
    pixels.bitsAllocated = computed->GetBytesPerSample() * 8;
    // Rows are padded to a multiple of 16 bytes, so readers must step by this stride and not by
    // the width: 100 samples of 2 bytes fill 200 bytes, but the next row starts at 208.
    pixels.stride = computed->GetCachedStride();
    // The voxel volume holds the normalised samples of its slices, which are unsigned.
    pixels.isSigned = false;
    return true;
}

bool MeasurementSectionServicesImpl::GetSectionMask(const ISection& section, measurements::SectionPixels& mask)
{
    const CSection* computed = WithImage(section);
    // A mask is given out only beside a computed image, whose width and height it shares.
    if (computed == nullptr || computed->GetMaskPixels() == nullptr)
        return false;
    mask.data = computed->GetMaskPixels();
    mask.width = computed->GetWidth();
    mask.height = computed->GetHeight();
    mask.samplesPerPixel = 1;
    // The mask has 8 bits a pixel whatever the depth of the image's samples, which is why it has a
    // stride of its own.
    mask.bitsAllocated = 8;
    mask.stride = computed->GetMaskStride();
    mask.isSigned = false;
    return true;
}

bool MeasurementSectionServicesImpl::ConvertSectionThreshold(CBaseView& view, double modality, double& stored)
{
    auto* section = dynamic_cast<CSectionView*>(&view);
    if (section == nullptr)
        return false;
    // The conversion is the view's, not the section's, so this method takes a view where its
    // neighbours take a section.
    stored = section->FromDisplayCentre(modality);
    return true;
}

bool MeasurementSectionServicesImpl::GetSectionPlaneGeometry(const ISection& section, ImagePlaneGeometry& geometry)
{
    const CSection* computed = AsSection(section);
    if (computed == nullptr || !computed->GetPlaneGeometry().IsValid())
        return false;
    geometry = computed->GetPlaneGeometry();
    return true;
}

bool MeasurementSectionServicesImpl::GetPlaneSection(const zolib::Plane& plane, const odm::Image* first,
                                                     const odm::Image*, ImagePlaneGeometry& geometry,
                                                     std::int32_t& width, std::int32_t& height, double& spacingX,
                                                     double& spacingY)
{
    // The series of the first image decides what is cut; the second image is not used.
    const utility::intrusive_ptr<odm::SeriesBase_C> series =
        first != nullptr ? utility::dynamic_pointer_cast<odm::SeriesBase_C>(first->GetSeries()) : nullptr;
    if (!series)
        return false;
    // A section of its own, so that no view's section moves.
    CSection section;
    // The section needs both its images and its plane before Calculate can cut it.
    section.SetImageList(odm::SeriesSubset(series).GetImageList(), true);
    section.SetPlane(plane);
    if (!section.Calculate(0, 0.0, nullptr, nullptr) || !section.GetPlaneGeometry().IsValid())
        return false;
    // The results are copied out because the section ends with this call.
    geometry = section.GetPlaneGeometry();
    width = section.GetWidth();
    height = section.GetHeight();
    spacingX = section.GetRowPixelSpacing();
    spacingY = section.GetColumnPixelSpacing();
    return true;
}

}
