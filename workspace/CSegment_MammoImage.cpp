// The mammography segment: the whole set split per mammogram and per tomosynthesis stack, one
// split set shown at a time.
#include "workspace/CSegment_MammoImage.h"

CSegment_MammoImage::CSegment_MammoImage() = default;
CSegment_MammoImage::~CSegment_MammoImage() = default;

// With no split sets the answer is 0 whatever m_currentSet holds. Otherwise the stored index is
// returned without a range check, so code that writes m_currentSet must keep it below
// m_splitSets.size().
std::uint64_t CSegment_MammoImage::GetCurrentSetIndex() const
{
    return m_splitSets.empty() ? 0 : m_currentSet;
}

// Without split sets the whole set counts as one, so the count is never 0 and index 0 always lies
// below it. An empty list gives index 0 of 1; three split sets with m_currentSet at 2 give index 2
// of 3.
std::uint64_t CSegment_MammoImage::GetSetCount() const
{
    return m_splitSets.empty() ? 1 : m_splitSets.size();
}

// CSegment_Pinned answers 5 to the same question, so the two kinds can be told apart by number
// without a cast.
std::int32_t CSegment_MammoImage::GetSegmentType() const
{
    return 1;
}

// The set comes from CSegment_Image; m_splitSets and m_currentSet are not consulted. The call must
// stay qualified, as in the other forwarding methods here: an unqualified one would dispatch back
// to this override and recurse without end.
CImageSet& CSegment_MammoImage::GetCurrentImageSet()
{
    return CSegment_Image::GetCurrentImageSet();
}

// Takes the same route as GetCurrentImageSet. The two must change together, or readers and writers
// would work on different sets.
const CImageSet& CSegment_MammoImage::GetCurrentImageSetConst() const
{
    return CSegment_Image::GetCurrentImageSetConst();
}

CSegment::ImagePtr CSegment_MammoImage::CopyImageSetFrom(const CImageSet& source, ImagePtr object, bool firstImage)
{
    // The pointer arrives by value and is moved on, so object must not be used after this call.
    return CSegment_Image::CopyImageSetFrom(source, std::move(object), firstImage);
}

void CSegment_MammoImage::SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                                            PackedPosition viewPosition, const FusionSettings* fusion, bool keep,
                                            std::int32_t slabMode, double thickness, bool flag)
{
    CSegment_Image::SetImageSelection(selection, notify, image, viewPosition, fusion, keep, slabMode, thickness, flag);
}

// The image pointer is passed by reference all the way down, so a replacement made by the base
// reaches the caller's own variable.
void CSegment_MammoImage::SetImageSet(const CImageSet* set, PackedPosition gridPosition, ImagePtr& image,
                                      std::int32_t slabMode, double thickness, bool firstImage)
{
    CSegment_Image::SetImageSet(set, gridPosition, image, slabMode, thickness, firstImage);
}

// The base does the whole rebuild. This override leaves the split sets and the displayed index as
// they were.
void CSegment_MammoImage::RebuildImageSet()
{
    CSegment_Image::RebuildImageSet();
}

void CSegment_MammoImage::RefreshImageSet()
{
    CSegment_Image::RefreshImageSet();
}

ImageData::ViewSettings CSegment_MammoImage::GetDefaultViewSettings() const
{
    return CSegment_Image::GetDefaultViewSettings();
}

void CSegment_MammoImage::ApplyViewSettingsToAll(const ImageData::ViewSettings& settings, bool replace)
{
    CSegment_Image::ApplyViewSettingsToAll(settings, replace);
}

// The index is passed on unchanged and unchecked, so it counts in the image set of CSegment_Image
// and not within a split set.
void CSegment_MammoImage::ApplyViewSettingsToImage(std::uint32_t index, const ImageData::ViewSettings& settings,
                                                   bool replace)
{
    CSegment_Image::ApplyViewSettingsToImage(index, settings, replace);
}

void CSegment_MammoImage::ApplyViewSettingsToSeries(const ImageData::ViewSettings& settings, const odm::Series* series,
                                                    bool replace)
{
    CSegment_Image::ApplyViewSettingsToSeries(settings, series, replace);
}

// The study pointer is not tested here; what a null study means is decided by CSegment_Image.
void CSegment_MammoImage::ApplyViewSettingsToStudy(const ImageData::ViewSettings& settings, const odm::IStudy* study,
                                                   bool replace)
{
    CSegment_Image::ApplyViewSettingsToStudy(settings, study, replace);
}

void CSegment_MammoImage::SetOrientationOfAll(std::int32_t operation)
{
    CSegment_Image::SetOrientationOfAll(operation);
}

void CSegment_MammoImage::ResetAllViewSettings(std::int32_t state)
{
    CSegment_Image::ResetAllViewSettings(state);
}

void CSegment_MammoImage::ResetThirdPresetOfAll(std::int32_t state)
{
    CSegment_Image::ResetThirdPresetOfAll(state);
}

void CSegment_MammoImage::ResetWindowLevelOfAll(bool includeThird, std::int32_t state)
{
    CSegment_Image::ResetWindowLevelOfAll(includeThird, state);
}

void CSegment_MammoImage::ResetWindowLevelOfStudy(const odm::IStudy* study, std::int32_t state)
{
    CSegment_Image::ResetWindowLevelOfStudy(study, state);
}

void CSegment_MammoImage::ResetWindowLevelOfSeries(const odm::Series* series, std::int32_t state)
{
    CSegment_Image::ResetWindowLevelOfSeries(series, state);
}

void CSegment_MammoImage::ResetInvertOfAll(std::int32_t state)
{
    CSegment_Image::ResetInvertOfAll(state);
}

void CSegment_MammoImage::ResetZoomAndPanOfAll(std::int32_t state)
{
    CSegment_Image::ResetZoomAndPanOfAll(state);
}

void CSegment_MammoImage::ClearSubtractionOfAll()
{
    CSegment_Image::ClearSubtractionOfAll();
}

// The base's answer goes back unchanged. The declaration is nodiscard, so a caller is expected to
// act on the result.
bool CSegment_MammoImage::OnImageRemoved(const ImagePtr& image)
{
    return CSegment_Image::OnImageRemoved(image);
}

bool CSegment_MammoImage::OnStudyClosing(const std::string& studyInstanceUid)
{
    return CSegment_Image::OnStudyClosing(studyInstanceUid);
}
