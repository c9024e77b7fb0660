// Window/level, invert, subtraction and filter of a view. An operation asked to act on the view's scope
// goes to the frame's scope manager first, then to the view's segment, and only when neither
// takes it does the view change itself.
#include "views/base/CBaseView.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "imagedata/ViewSettings.h"
#include "views/services/ScopeHandOver.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegment.h"

#include <cmath>

using ImageData::WindowLevelPreset;

namespace {

// Relative values are taken against the reference's width; a width of 0 or one that is not a
// number (both can come from files) would make every converted value infinite or undefined.
bool HasUsableWidth(const WindowLevelPreset& reference)
{
    // A reference that is a data table passes whatever its width; any other needs a finite width
    // other than 0.
    return reference.shape == WindowLevelPreset::kShapeData || (std::isfinite(reference.width) && reference.width != 0);
}

using views::HandOverToScope;
}

// True while any subtraction bit is set. ChangeWindowLevel uses it to refuse presets of the other
// display, and ApplyWindowLevelSetting to choose between the subtracted and the plain slot.
bool CBaseView::SelectsFirstPresetSlot() const
{
    return (m_processing.flags & ImageData::ImageProcessingType::kSubtractionFlags) != 0;
}

// Converts both values in place against the previous window/level. With an unusable reference
// width it answers false and leaves them untouched.
bool CBaseView::ToRelativeWindowLevel(double& width, double& centre)
{
    if (!HasUsableWidth(m_previousWindowLevel))
        return false;
    return ImageData::GetRelativeWindow(width, centre, m_previousWindowLevel, GetWindowLevelSign());
}

// The way back from ToRelativeWindowLevel. It uses the same reference and sign, so the two must
// change together.
bool CBaseView::FromRelativeWindowLevel(double relativeWidth, double relativeCentre, WindowLevelPreset& target)
{
    if (!HasUsableWidth(m_previousWindowLevel))
        return false;
    return ImageData::ApplyRelativeWindow(relativeWidth, relativeCentre, m_previousWindowLevel, target,
                                          GetWindowLevelSign());
}

// The view changes itself only if the preset can be applied. When ApplyPreset refuses it,
// m_windowLevel stays as it was and nothing is redrawn.
void CBaseView::SetWindowLevel(const WindowLevelPreset& preset, bool toScope)
{
    if (toScope && HandOverToScope(
                       *this,
                       [&preset](CScopeManager& scope, ISegmentView* side) {
                           return scope.ApplyViewSettings(side, &preset, nullptr);
                       },
                       [&preset](CSegment& segment) { segment.SetWindowLevelPreset(preset); }))
        return;
    // ApplyPreset may rewrite kind, name and values, so it works on a copy, and the resolved copy
    // is what the view stores.
    WindowLevelPreset copy = preset;
    if (!ApplyPreset(copy, true))
        return;
    m_windowLevel = std::move(copy);
    // The value is kept even before the window exists; only the redraw needs one.
    if (::IsWindow(m_hWnd))
        Invalidate();
}

// Relative input is turned into values relative to this view's reference, so that other views can
// apply it to their own. If that conversion is impossible, the preset is set as absolute values.
void CBaseView::SetWindowLevelValues(const WindowLevelPreset& preset, bool relative, bool toScope)
{
    if (!relative) {
        SetWindowLevel(preset, toScope);
        return;
    }
    double width = preset.width;
    double centre = preset.centre;
    if (ToRelativeWindowLevel(width, centre))
        ChangeWindowLevel(width, centre, preset, toScope);
    else
        SetWindowLevel(preset, toScope);
}

void CBaseView::ChangeWindowLevel(double relativeWidth, double relativeCentre, const WindowLevelPreset& preset,
                                  bool toScope)
{
    // The bag carries the relative numbers, this view's reference and the requested preset.
    // ApplyWindowLevelSetting passes the numbers and the second preset back into this method with
    // toScope off, so each receiving view converts against its own reference.
    if (toScope) {
        ImageData::ViewSettings::Fusion fusion;
        fusion.first = relativeWidth;
        fusion.second = relativeCentre;
        fusion.presets[0] = m_previousWindowLevel;
        fusion.presets[1] = preset;
        if (HandOverToScope(
                *this,
                [&fusion](CScopeManager& scope, ISegmentView* side) { return scope.SetFusionParameters(side, fusion); },
                [&fusion](CSegment& segment) { segment.SetFusionParameters(fusion); }))
            return;
    }
    // A preset of the other slot belongs to the other display (plain or subtracted).
    if (ImageData::IsSubtractedKind(preset.kind) != SelectsFirstPresetSlot())
        return;
    WindowLevelPreset copy = preset;
    // If the table cannot be recalled, the previous preset serves as the base, marked as the
    // user's own.
    if (preset.shape == WindowLevelPreset::kShapeData && !ApplyPreset(copy, true)) {
        copy = m_previousWindowLevel;
        copy.kind = ImageData::UserKindFor(copy.kind);
    }
    // A failed conversion leaves the copy as it is.
    FromRelativeWindowLevel(relativeWidth, relativeCentre, copy);
    // Gamma is taken from the request even when the rest came from the previous preset.
    copy.gamma = preset.gamma;
    // The scope was either not wanted or has declined by now, so it must not be asked a second
    // time.
    SetWindowLevel(copy, false);
}

// Resolves a preset in place: a table is recalled, an image preset is looked up by name, and
// anything else passes unchanged. On false the argument may already be altered, so callers should
// pass a copy.
bool CBaseView::ApplyPreset(WindowLevelPreset& preset, bool store)
{
    bool answer = true;
    if (preset.shape == WindowLevelPreset::kShapeData) {
        WindowLevelPreset recalled = preset;
        // This early exit comes before any change, so both the preset and the stored reference
        // stay intact.
        if (!RecallPreviousPreset(recalled))
            return false;
        // The table is the previous one; what the caller asked for stays.
        recalled.width = preset.width;
        recalled.centre = preset.centre;
        recalled.kind = preset.kind;
        recalled.gamma = preset.gamma;
        preset = std::move(recalled);
    } else if (preset.kind == WindowLevelPreset::kKindImage || preset.kind == WindowLevelPreset::kKindImageSubtracted) {
        // Only name and shape go into the lookup. When it succeeds, the result replaces the whole
        // preset, including the width and centre that were passed in.
        WindowLevelPreset lookup;
        lookup.SetName(preset.name.c_str());
        lookup.shape = preset.shape;
        if (RecallPreviousPreset(lookup)) {
            preset = std::move(lookup);
        } else {
            // The image's preset is not known here: the values become the user's own.
            preset.kind = ImageData::UserKindFor(preset.kind);
            preset.name.clear();
            // The values are refused if the previous window/level was a table, and accepted as the
            // user's own otherwise.
            answer = m_previousWindowLevel.shape != WindowLevelPreset::kShapeData;
        }
    }
    // A refused preset must not become the reference for later relative conversions.
    if (answer && store)
        m_previousWindowLevel = preset;
    return answer;
}

void CBaseView::ResetWindowLevelInScope(bool toScope)
{
    if (toScope && HandOverToScope(
                       *this, [](CScopeManager& scope, ISegmentView* side) { return scope.ResetWindowLevel(side); },
                       [](CSegment& segment) { segment.ResetWindowLevel(nullptr, nullptr); }))
        return;
    ResetWindowLevel();
    // Clears the mark from the modified and the changed set alike.
    ClearModified(MarkBits(SettingsMark::WindowLevel));
}

// Settings applied through ApplyViewSettings can end here too, so the reset stays within this view
// and is not handed to the scope.
void CBaseView::ResetView()
{
    SetAllMark(true);
    ResetWindowLevelInScope(false);
}

void CBaseView::SetInvert(bool invert, bool toScope)
{
    if (toScope &&
        HandOverToScope(
            *this, [invert](CScopeManager& scope, ISegmentView* side) { return scope.SetInverted(side, invert); },
            [invert](CSegment& segment) { segment.SetInverted(invert); }))
        return;
    // There is no check for an equal value, so setting the same state again still notifies and
    // redraws.
    m_invert = invert;
    // Sent whether or not the view is selected, with the view as argument, unlike the filter
    // notifications below.
    NotificationManagerHolder::Get().Send(NotificationCode::ViewWindowLevelChanged, reinterpret_cast<UINT_PTR>(this));
    if (::IsWindow(m_hWnd))
        Invalidate();
}

void CBaseView::SetSubtraction(std::uint32_t modeBits, const ImageData::SubtractionMasksGroup* group, bool toScope)
{
    using ImageData::ImageProcessingType;
    // The two questions are independent: mode bits holding only the anatomic background give on =
    // false and background = true.
    const bool on = (modeBits & ImageProcessingType::kSubtractionFlags) != 0;
    const bool background = (modeBits & ImageProcessingType::kAnatomicBackground) != 0;
    // Only the view's own masks come with a group; otherwise each image subtracts its own.
    const ImageData::SubtractionMasksGroup* masks =
        (modeBits & ImageProcessingType::kSubtractViewMasks) != 0 ? group : nullptr;
    if (toScope) {
        ImageData::ViewSettings settings;
        settings.SetSubtraction(on, masks, &background);
        if (HandOverToScope(
                *this,
                [&settings](CScopeManager& scope, ISegmentView* side) {
                    // A scope with subtraction disabled declines before anything is merged.
                    return scope.IsSubtractionEnabled() && scope.MergeViewSettings(side, &settings, false);
                },
                [&settings](CSegment& segment) { segment.ApplyViewSettings(settings, true, false, nullptr, nullptr); }))
            return;
    }
    m_processing.SetSubtraction(on, masks, &background);
    // Only the selected view announces the change.
    if (IsSelectedInPane())
        NotificationManagerHolder::Get().Send(NotificationCode::ViewFilterChanged);
    RebuildGraph(0, 0);
}

// Hands out the whole flag word, subtraction bits included. SetProcessingFlags takes back only the
// filter bits, so passing these values to it restores the filter and not the subtraction.
void CBaseView::GetProcessingFlags(std::uint32_t& flags, std::int32_t& strength)
{
    flags = m_processing.flags;
    strength = m_processing.filterLevel;
}

void CBaseView::SetProcessingFlags(std::uint32_t flags, std::int32_t strength, bool toScope)
{
    using ImageData::ImageProcessingType;
    // Only the filter bits are taken; a kind of 0 switches the filter off.
    const std::uint32_t kind = flags & ImageProcessingType::kFilterFlags;
    if (toScope && HandOverToScope(
                       *this,
                       [kind, strength](CScopeManager& scope, ISegmentView* side) {
                           return scope.SetImageFilter(side, kind, strength);
                       },
                       [kind, strength](CSegment& segment) { segment.SetImageFilter(kind, strength); }))
        return;
    // Only the filter is replaced; subtraction has its own operation, SetSubtraction.
    m_processing.SetFilter(kind, strength);
    m_processing.changed = true;
    if (IsSelectedInPane())
        NotificationManagerHolder::Get().Send(NotificationCode::ViewFilterChanged);
    RebuildGraph(1, 0);
}
