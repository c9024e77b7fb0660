// The mammography segment's view-setting changes: the whole set and every split set take each
// change, so that whichever set is shown carries it.
#include "workspace/segments/CSegment_MammoImage.h"

#include "objectmodel/Image.h"
#include "workspace/segments/CImageSet.h"

void CSegment_MammoImage::ChangeEverySet(const std::function<void(CImageSet&)>& change)
{
    change(GetImageSet());
    for (const auto& set : m_splitSets)
        change(*set);
}

void CSegment_MammoImage::ApplyViewSettingsToAll(const ImageData::ViewSettings& settings, bool replace)
{
    ChangeEverySet([&](CImageSet& set) { set.ApplyViewSettingsToAll(settings, replace); });
}

void CSegment_MammoImage::ApplyViewSettingsToImage(std::uint32_t index, const ImageData::ViewSettings& settings,
                                                   bool replace)
{
    // The same index names another image in a split set, or none: each split set changes the
    // entry of the whole set's image at that index, and a set without it is left alone.
    const ImagePtr image = GetImageSetConst().GetImage(index);
    GetImageSet().ApplyViewSettingsToImage(index, settings, replace);
    if (!image)
        return;
    for (const auto& set : m_splitSets) {
        const std::uint32_t own = set->IndexOf(image);
        if (own != CImageSet::kNoIndex)
            set->ApplyViewSettingsToImage(own, settings, replace);
    }
}

void CSegment_MammoImage::ApplyViewSettingsToSeries(const ImageData::ViewSettings& settings, const odm::Series* series,
                                                    bool replace)
{
    ChangeEverySet([&](CImageSet& set) { set.ApplyViewSettingsToSeries(settings, series, replace); });
}

void CSegment_MammoImage::ApplyViewSettingsToStudy(const ImageData::ViewSettings& settings, const odm::IStudy* study,
                                                   bool replace)
{
    ChangeEverySet([&](CImageSet& set) { set.ApplyViewSettingsToStudy(settings, study, replace); });
}

void CSegment_MammoImage::SetOrientationOfAll(std::int32_t operation)
{
    ChangeEverySet([&](CImageSet& set) { set.SetOrientationOfAll(operation); });
}

void CSegment_MammoImage::ResetAllViewSettings(std::int32_t state)
{
    ChangeEverySet([&](CImageSet& set) { set.ResetAllViewSettings(state); });
    // The views forget their colour maps only once every set is back to its own settings.
    ClearColorMaps(nullptr, true);
}

void CSegment_MammoImage::ResetThirdPresetOfAll(std::int32_t state)
{
    ChangeEverySet([&](CImageSet& set) { set.ResetThirdPresetOfAll(state); });
}

void CSegment_MammoImage::ResetWindowLevelOfAll(bool includeThird, std::int32_t state)
{
    ChangeEverySet([&](CImageSet& set) { set.ResetWindowLevelOfAll(includeThird, state); });
}

void CSegment_MammoImage::ResetWindowLevelOfStudy(const odm::IStudy* study, std::int32_t state)
{
    ChangeEverySet([&](CImageSet& set) { set.ResetWindowLevelOfStudy(study, state); });
}

void CSegment_MammoImage::ResetWindowLevelOfSeries(const odm::Series* series, std::int32_t state)
{
    ChangeEverySet([&](CImageSet& set) { set.ResetWindowLevelOfSeries(series, state); });
}

void CSegment_MammoImage::ResetInvertOfAll(std::int32_t state)
{
    ChangeEverySet([&](CImageSet& set) { set.ResetInvertOfAll(state); });
}

void CSegment_MammoImage::ResetZoomAndPanOfAll(std::int32_t state)
{
    ChangeEverySet([&](CImageSet& set) { set.ResetZoomAndPanOfAll(state); });
}

void CSegment_MammoImage::ClearSubtractionOfAll()
{
    ChangeEverySet([](CImageSet& set) { set.ClearSubtractionOfAll(); });
}
