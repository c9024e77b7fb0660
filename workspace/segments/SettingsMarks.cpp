// Comparing a view-settings bag with the image it is shown on.
#include "workspace/segments/SettingsMarks.h"

#include "imagedata/ImageProcessingType.h"
#include "imagedata/ViewSettings.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Image.h"
#include "workspace/segments/ISegmentView.h"

namespace {

using ImageData::ImageProcessingType;
using ImageData::ViewSettings;
using ImageData::WindowLevelPreset;

// A preset picked from the list and a user's preset of the same window are the same window.
WindowLevelPreset PresetAsUsers(WindowLevelPreset preset, std::int32_t listKind, std::int32_t userKind)
{
    // Only the kind is rewritten, so two presets that differ in anything else still compare as
    // different.
    if (preset.kind == listKind)
        preset.kind = userKind;
    return preset;
}

// Both sides are brought to the user kind first, so it doesn't matter which of them came from the
// list.
bool DiffersFromImagePreset(const WindowLevelPreset& own, const WindowLevelPreset& image, std::int32_t listKind,
                            std::int32_t userKind)
{
    return PresetAsUsers(own, listKind, userKind) != PresetAsUsers(image, listKind, userKind);
}

}

// Each setting is looked at only if the bag holds it, so a setting the bag lacks gets neither
// mark, whatever the image shows.
SettingsMarks CompareSettingsWithImage(const ViewSettings& settings, odm::Image& image)
{
    SettingsMarks marks;
    // A full reset outranks whatever else the bag holds: both sets become exactly 0x40 and the
    // image is not asked at all.
    if (settings.resetAll) {
        marks.present = MarkBits(SettingsMark::ResetAll);
        marks.differing = MarkBits(SettingsMark::ResetAll);
        return marks;
    }
    // Setting both sets through this one helper keeps `differing` a subset of `present`. A bag
    // with the image's zoom but another pan gives present 0x03 and differing 0x02.
    const auto mark = [&marks](SettingsMark bit, bool differs) {
        marks.present |= bit;
        if (differs)
            marks.differing |= bit;
    };

    double imageZoom = 1.0;
    double imagePanX = 0.0;
    double imagePanY = 0.0;
    // Read before the comparisons below, which test for exact equality without a tolerance, so
    // even a tiny rounding difference counts as differing.
    image.GetStoredZoomAndPan(imageZoom, imagePanX, imagePanY);
    if (double zoom = 1.0; settings.GetZoom(zoom))
        mark(SettingsMark::Zoom, zoom != imageZoom);
    if (double panX = 0.0, panY = 0.0; settings.GetPan(panX, panY))
        mark(SettingsMark::Pan, panX != imagePanX || panY != imagePanY);
    if (bool inverted = false; settings.GetInverted(inverted))
        mark(SettingsMark::Invert, inverted != image.IsInverted());

    // Only a description that switches subtraction or a filter on is a setting of the view's own.
    bool subtracting = false;
    if (ImageProcessingType processing; settings.GetProcessingType(processing)) {
        const std::uint32_t steps = ImageProcessingType::kSubtractionFlags | ImageProcessingType::kFilterFlags;
        if ((processing.flags & steps) != 0) {
            const bool viewMasks = (processing.flags & ImageProcessingType::kSubtractViewMasks) != 0;
            const bool imageMasks = (processing.flags & ImageProcessingType::kSubtractImageMasks) != 0;
            subtracting = viewMasks || imageMasks;
            // A filter without subtraction always counts as differing, because the image is not
            // asked about filters. With subtraction, both mask kinds must agree with the image:
            // view masks alone match an image whose mask subtraction is on and whose default
            // subtraction is off.
            mark(SettingsMark::Processing,
                 !subtracting || viewMasks != image.IsMaskSubtraction() || imageMasks != image.IsDefaultSubtraction());
        }
    }

    // The slot the display uses is the one compared: plain without subtraction on either side,
    // subtracted when both subtract.
    WindowLevelPreset preset;
    // When only one side subtracts, neither branch may run, and the window/level then gets no mark
    // even if the bag holds a preset.
    if (!subtracting && !image.IsDefaultSubtraction()) {
        if (settings.GetWindowLevelPreset(ViewSettings::Slot::Plain, preset))
            mark(SettingsMark::WindowLevel,
                 DiffersFromImagePreset(preset, image.GetDefaultWindowLevelPreset(false), WindowLevelPreset::kKindList,
                                        WindowLevelPreset::kKindUser));
    } else if (subtracting && image.IsSubtractionActive()) {
        if (settings.GetWindowLevelPreset(ViewSettings::Slot::Subtracted, preset))
            mark(SettingsMark::WindowLevel, DiffersFromImagePreset(preset, image.GetSubtractedWindowLevelPreset(),
                                                                   WindowLevelPreset::kKindListSubtracted,
                                                                   WindowLevelPreset::kKindUserSubtracted));
    }
    // The third preset has no counterpart on the image to compare with, so it is marked present
    // only and never differing.
    if (settings.GetThirdPreset(preset))
        marks.present |= SettingsMark::Fusion;
    return marks;
}

SettingsMarks MarksInMammoFrame(const SettingsMarks& marks)
{
    // Taking both sets from `differing` drops marks that are merely present. Present 0x0F with
    // differing 0x05 becomes 0x04 in both: zoom and pan are masked out and the fusion mark goes. A
    // full reset, 0x40, passes through.
    const std::uint32_t kept = marks.differing & ~(SettingsMark::Zoom | SettingsMark::Pan);
    return SettingsMarks{kept, kept};
}
