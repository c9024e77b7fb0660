// Window/level resets of a segment: the images of a scope go back to their own presets, and the
// views showing them take those presets, or their image's default window/level when none is
// left for the slot they display.
#include "workspace/segments/CSegment.h"

#include "objectmodel/Image.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"

namespace {

using ImageData::ViewSettings;

// The slot a view displays follows its subtraction: the subtracted kinds while it subtracts,
// the plain kinds otherwise. Only a value for that slot (or fusion parameters of its kinds) can
// be shown by the view.
bool HoldsPresetForViewSlot(const ViewSettings& settings, const ISegmentView& view)
{
    const auto* imageView = dynamic_cast<const ISegmentImageView*>(&view);
    const bool subtracted = imageView != nullptr && imageView->IsSubtractionOn();
    return settings.HasPresetFor(subtracted ? ViewSettings::Slot::Subtracted : ViewSettings::Slot::Plain);
}

// Whether the view shows an image of the scope, as the image set matches its entries (an image
// that refers to images of the series goes with it); a view that cannot tell (no view context or
// no current object) counts as showing one.
bool ViewShowsScope(const ISegmentView& view, const odm::Series* series, const odm::IStudy* study)
{
    if (series == nullptr && study == nullptr)
        return true;
    const auto image = GetContextImageOfView(view);
    if (!image)
        return true;
    if (study != nullptr)
        return ImageBelongsToStudy(image.get(), study);
    return ImageBelongsToSeries(image.get(), series);
}

// The view takes the window/level part of its settings, or its image's default window/level
// when that part holds nothing it can show.
void RefreshWindowLevelOfView(ISegmentView& view, const ViewSettings& viewSettings)
{
    ViewSettings windowLevel = viewSettings;
    windowLevel.Clear(ViewSettings::kZoomAndPan | ViewSettings::kInverted | ViewSettings::kProcessing |
                      ViewSettings::kAlignment);
    windowLevel.resetAll = false;
    if (HoldsPresetForViewSlot(windowLevel, view)) {
        view.ApplySegmentSettings(windowLevel, true);
        view.SetWindowLevelMark(false);
    } else {
        view.ResetWindowLevelInScope(false);
    }
}

}

void CSegment::ResetWindowLevel(const odm::Series* series, const odm::IStudy* study)
{
    if (study != nullptr)
        ResetWindowLevelOfStudy(study, ViewSettings::kReset);
    else if (series != nullptr)
        ResetWindowLevelOfSeries(series, ViewSettings::kReset);
    else
        ResetWindowLevelOfAll(true, ViewSettings::kReset);
    for (const auto& entry : m_viewGrid) {
        ISegmentView& view = *entry.first;
        if (!ViewShowsScope(view, series, study))
            continue;
        ViewSettings settings;
        GetViewSettingsOfView(settings, &view, false);
        RefreshWindowLevelOfView(view, settings);
        view.Invalidate(FALSE);
    }
}

void CSegment::ResetWindowLevelAndInvert()
{
    ResetWindowLevelOfAll(true, ViewSettings::kReset);
    ResetInvertOfAll(ViewSettings::kReset);
    for (const auto& entry : m_viewGrid) {
        ISegmentView& view = *entry.first;
        ViewSettings settings;
        GetViewSettingsOfView(settings, &view, false);
        bool inverted = false;
        settings.GetInverted(inverted);
        RefreshWindowLevelOfView(view, settings);
        view.SetInverted(inverted);
        view.SetInvertMark(false);
        view.Invalidate(FALSE);
    }
}
