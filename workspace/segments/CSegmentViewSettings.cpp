// The segment's view settings as its image set keeps them: reads of an entry's settings and the
// operations that hand a bag on to the set.
#include "workspace/segments/CSegment.h"

#include "objectmodel/Image.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/ISegmentView.h"

void CSegment::GetViewSettingsAt(ImageData::ViewSettings& settings, PackedPosition position,
                                 bool withImageDefaults) const
{
    const std::int32_t index = GetImageIndexAt(position);
    // The index is signed and the set takes an unsigned one: -1 would arrive as 4294967295, so
    // what a negative index yields is up to the set.
    GetCurrentImageSetConst().GetImageViewSettings(settings, static_cast<std::uint32_t>(index), withImageDefaults);
}

// Reads by the view's grid position first, then lets the view adapt the result, so the bag is
// fitted to that one view and not meant for merging back into the set. A null view skips the
// adapting.
void CSegment::GetViewSettingsOfView(ImageData::ViewSettings& settings, const ISegmentView* view,
                                     bool withImageDefaults) const
{
    GetViewSettingsAt(settings, GetViewPosition(view), withImageDefaults);
    // The set keeps zoom and pan independent of any one window.
    if (view != nullptr)
        view->AdaptViewSettingsToView(settings);
}

// Looks up by image, not by position, and reads the initial settings; the result tells whether the
// set supplied them.
bool CSegment::GetImageViewSettings(const ImagePtr& image, ImageData::ViewSettings& settings) const
{
    return GetImageSetConst().GetInitialViewSettings(image, settings);
}

ImageData::ViewSettings CSegment::GetDefaultViewSettings() const
{
    return GetImageSetConst().GetCommonSettings();
}

// Nothing is redrawn here: callers re-apply to the views afterwards, which lets
// ApplyWindowLevelPresets merge several bags and refresh once.
void CSegment::ApplyViewSettingsToAll(const ImageData::ViewSettings& settings, bool replace)
{
    GetImageSet().ApplyViewSettingsToAll(settings, replace);
}

// The index counts entries of the set, not grid cells, and is passed on unchecked;
// SetImageSubtraction rules out kNoIndex beforehand.
void CSegment::ApplyViewSettingsToImage(std::uint32_t index, const ImageData::ViewSettings& settings, bool replace)
{
    GetImageSet().ApplyViewSettingsToImage(index, settings, replace);
}

void CSegment::ApplyViewSettingsToSeries(const ImageData::ViewSettings& settings, const odm::Series* series,
                                         bool replace)
{
    GetImageSet().ApplyViewSettingsToSeries(settings, series, replace);
}

void CSegment::ApplyViewSettingsToStudy(const ImageData::ViewSettings& settings, const odm::IStudy* study, bool replace)
{
    GetImageSet().ApplyViewSettingsToStudy(settings, study, replace);
}

void CSegment::SetOrientationOfAll(std::int32_t operation)
{
    GetImageSet().SetOrientationOfAll(operation);
}

void CSegment::ResetAllViewSettings(std::int32_t state)
{
    GetImageSet().ResetAllViewSettings(state);
    // The colour maps are cleared apart from the set's reset; the narrower resets below leave them
    // alone.
    ClearColorMaps(nullptr, true);
}

void CSegment::ResetThirdPresetOfAll(std::int32_t state)
{
    GetImageSet().ResetThirdPresetOfAll(state);
}

// Only this whole-set reset lets the caller choose whether the third preset goes too; the study
// and series resets take no such flag.
void CSegment::ResetWindowLevelOfAll(bool includeThird, std::int32_t state)
{
    GetImageSet().ResetWindowLevelOfAll(includeThird, state);
}

void CSegment::ResetWindowLevelOfStudy(const odm::IStudy* study, std::int32_t state)
{
    GetImageSet().ResetWindowLevelOfStudy(study, state);
}

void CSegment::ResetWindowLevelOfSeries(const odm::Series* series, std::int32_t state)
{
    GetImageSet().ResetWindowLevelOfSeries(series, state);
}

// ResetWindowLevelAndInvert calls this before reading any view's settings, so the views pick up
// both resets in one pass.
void CSegment::ResetInvertOfAll(std::int32_t state)
{
    GetImageSet().ResetInvertOfAll(state);
}

void CSegment::ResetZoomAndPanOfAll(std::int32_t state)
{
    GetImageSet().ResetZoomAndPanOfAll(state);
}

void CSegment::ClearSubtractionOfAll()
{
    GetImageSet().ClearSubtractionOfAll();
}
