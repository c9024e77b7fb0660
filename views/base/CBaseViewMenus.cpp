// The window/level preset submenus of a view's context menu, and how a preset that is not given
// as absolute width and centre becomes absolute for the view.
#include "views/base/CBaseView.h"

#include "app/core/CViewContext.h"
#include "frames/generic/StoredWindowLevelPreset.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesSubset.h"
#include "objectmodel/Slice_C.h"
#include "objectmodel/SuvConverter.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "views/menus/ValueFormatting.h"
#include "settings/ModalitySettings.h"
#include "views/image/CImageView.h"
#include "views/base/ViewSelection.h"
#include "views/neighbours/Fusion.h"

#include <algorithm>
#include <cwchar>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using WindowLevelPreset = ImageData::WindowLevelPreset;

// FormatDicomPresetItem appends the one-based position to this text, so index 0 gives `%PRESET1`,
// and looks that name up in the settings to find the function key of an image's own preset.
constexpr const wchar_t* kPlaceholderPrefix = L"%PRESET";

// How many items each group's identifiers hold: past them an item would carry the command of the
// next group (after the settings presets come the commands that add and delete presets).
constexpr std::uint32_t kDicomPresetIds = ID_DICOM_WLPRESET_LAST - ID_DICOM_WLPRESET_FIRST + 1;
// Held as `std::size_t` because `std::min` needs both arguments of one type and this one is
// compared with `names.size()`.
constexpr std::size_t kSettingsPresetIds = ID_SERIES_WLPRESET_LAST - ID_SERIES_WLPRESET_FIRST + 1;
// BuildWindowLevelPresetMenu caps its settings items with kSettingsPresetIds whichever first
// identifier it is given. If the fusion range were shorter, the last items of the fused submenu
// would run past its end.
static_assert(ID_FUSION_SERIES_WLPRESET_LAST - ID_FUSION_SERIES_WLPRESET_FIRST + 1 == kSettingsPresetIds);

// Only the success of the parse counts; the number is dropped. Settings entries with such names
// are skipped when the menu lists the settings presets.
bool IsPlaceholderName(const std::wstring& name)
{
    long number = 0;
    return ImageData::ParsePresetNumber(platform::WideToUtf8(name), number);
}

// A key of 0 means that the preset has no function key. The tab makes the menu set the key text in
// its own column: key 5 appends a tab and `F5`.
std::wstring WithFunctionKey(std::wstring label, int key)
{
    if (key != 0)
        label += L"\tF" + std::to_wstring(key);
    return label;
}

// The format must take exactly two `%ls` arguments. `swprintf` returns a negative number when the
// text and its terminator do not fit the buffer, and the label is then empty rather than cut off.
std::wstring BoundsLabel(const wchar_t* format, const std::wstring& first, const std::wstring& second)
{
    wchar_t buffer[160];
    const int written = std::swprintf(buffer, std::size(buffer), format, first.c_str(), second.c_str());
    return written < 0 ? std::wstring() : std::wstring(buffer, static_cast<std::size_t>(written));
}

// Null both for a view that is no CViewContext and for one that has no current image, so callers
// need a fallback or a null check.
ImagePtr CurrentImageOf(CBaseView& view)
{
    auto* context = dynamic_cast<CViewContext*>(&view);
    return context != nullptr ? context->GetCurrentImage() : nullptr;
}

// The smallest and largest modality values over the images; false without images.
bool GetModalityRange(const std::vector<ImagePtr>& images, double& lowest, double& highest)
{
    // The range starts inverted, so the first value read replaces both ends. If the list is empty
    // or holds only null pointers it stays inverted, and the final comparison returns false.
    lowest = std::numeric_limits<double>::infinity();
    highest = -lowest;
    for (const ImagePtr& image : images) {
        if (image == nullptr)
            continue;
        // A negative slope turns the stored extremes round.
        const double first = image->ToModalityValue(image->GetMinStoredValue(false));
        const double second = image->ToModalityValue(image->GetMaxStoredValue(false));
        lowest = std::min({lowest, first, second});
        highest = std::max({highest, first, second});
    }
    return lowest <= highest;
}

// `series` is dereferenced when the selection names no series, so it must not be null then. The
// returned vector holds its own references, which keep the images alive after the list is let go.
std::vector<ImagePtr> ImagesOf(const odm::SeriesSubset& selection, const views::SeriesRef& series)
{
    utility::intrusive_ptr<odm::ImageList_C> list =
        selection.series != nullptr ? selection.GetImageList() : series->GetImageList();
    if (list == nullptr)
        return {};
    return std::vector<ImagePtr>(list->GetImages().begin(), list->GetImages().end());
}

}

// The item ID_WLPRESET_MENU serves as a bookmark: both submenus are inserted at its position, the
// view's own first, and then it is deleted. Returns -1 if there is no usable menu or no such item,
// otherwise the result of the deletion.
int CBaseView::UpdateContextMenu(CMenu* menu)
{
    if (menu == nullptr || menu->GetSafeHmenu() == nullptr ||
        menu->GetMenuState(ID_WLPRESET_MENU, MF_BYCOMMAND) == static_cast<UINT>(-1))
        return -1;
    HMENU viewPresets = nullptr;
    if (auto* context = dynamic_cast<CViewContext*>(this)) {
        const SeriesRef series = views::GetViewSeriesObject(*this, false, false);
        if (series != nullptr)
            viewPresets = BuildWindowLevelPresetMenu(GetWindowLevelPreset(), series, context->GetCurrentImage(),
                                                     ID_DICOM_WLPRESET_FIRST, ID_SERIES_WLPRESET_FIRST);
    }
    // The fused submenu is built without an image and with -1 as first DICOM identifier, so it
    // lists settings presets only.
    HMENU fusedPresets = nullptr;
    if (views::GetFusionServices().IsFusionView(*this)) {
        if (CBaseView* fused = views::GetFusionServices().GetFusedView(*this)) {
            const SeriesRef fusedSeries = views::GetViewSeriesObject(*fused, false, false);
            if (fusedSeries != nullptr)
                fusedPresets = BuildWindowLevelPresetMenu(fused->GetWindowLevelPreset(), fusedSeries, nullptr, -1,
                                                          ID_FUSION_SERIES_WLPRESET_FIRST);
        }
    }
    views::InsertPopupWithTitle(menu->GetSafeHmenu(), ID_WLPRESET_MENU, MF_BYCOMMAND, viewPresets,
                                IDS_AM_WIN_LEVL_PRESET);
    views::InsertPopupWithTitle(menu->GetSafeHmenu(), ID_WLPRESET_MENU, MF_BYCOMMAND, fusedPresets,
                                IDS_FUSION_WL_PRESET);
    // This has to come last, because both insertions find their place through this item's command.
    return menu->DeleteMenu(ID_WLPRESET_MENU, MF_BYCOMMAND);
}

// Lists the image's own presets first, then those of the settings for the series' modality, and
// checks the item that matches `current`. The caller owns the returned menu; null means that
// creation failed or that no preset could be offered.
HMENU CBaseView::BuildWindowLevelPresetMenu(const WindowLevelPreset& current, const SeriesRef& series,
                                            const ImagePtr& image, int firstDicomId, int firstSettingsId)
{
    CMenu popup;
    if (!popup.CreatePopupMenu())
        return nullptr;
    int dicomItems = 0;
    int items = 0;
    int marked = -1;
    if (image != nullptr && firstDicomId != -1) {
        if (auto* slice = dynamic_cast<Slice_C*>(image.get())) {
            const std::uint32_t count = std::min(slice->GetWindowLevelPresetCount(), kDicomPresetIds);
            for (std::uint32_t index = 0; index < count; ++index) {
                WindowLevelPreset preset;
                std::wstring label;
                if (!FormatDicomPresetItem(image, index, preset, label))
                    continue;
                // The identifier follows the preset's index, not the number of items added. If
                // index 1 is skipped, index 2 still gets `firstDicomId + 2`, so the preset can be
                // told from the command.
                const int id = firstDicomId + static_cast<int>(index);
                popup.AppendMenu(MF_STRING, static_cast<UINT_PTR>(id), label.c_str());
                ++dicomItems;
                ++items;
                // The name counts in matching too, which is why FormatDicomPresetItem gives
                // unnamed presets a made-up one. A later match overwrites `marked`, so at most one
                // item ends up checked.
                if (preset == current)
                    marked = id;
            }
        }
    }
    if (series != nullptr) {
        const std::string modality = series->GetModality();
        std::vector<std::wstring> names;
        Settings::GetWindowLevelPresetNames(modality, &names);
        const bool offersSuv = HoldsSuvData();
        // As above, the identifier comes from the position in `names`, so entries skipped below
        // leave gaps and do not shift the others.
        for (std::size_t index = 0; index < std::min(names.size(), kSettingsPresetIds); ++index) {
            if (IsPlaceholderName(names[index]))
                continue;
            Settings::ModalityPreset record;
            int curve = 1;
            Settings::GetWindowLevelPreset(record, modality, names[index], &curve);
            if ((record.Type == WindowLevelPreset::kFormSuvWidthCentre ||
                 record.Type == WindowLevelPreset::kFormSuvLowerUpper) &&
                !offersSuv)
                continue;
            // Made as the frame makes the preset it applies when the item is chosen.
            std::optional<WindowLevelPreset> made =
                frames::MakeStoredWindowLevelPreset(record, curve, IsSubtractionOn());
            // Resolving rewrites the preset as absolute width and centre, which the comparison
            // with `current` below relies on. A preset that cannot be resolved for this view is
            // not offered.
            if (!made || !ResolveWindowLevelPreset(*made))
                continue;
            const WindowLevelPreset& preset = *made;
            // The two counts are equal only until the first settings item is added. With three
            // DICOM items the separator goes in at 3 and 3, and the next pass sees 3 and 4.
            // Without settings items no separator is left dangling.
            if (dicomItems > 0 && dicomItems == items)
                popup.AppendMenu(MF_SEPARATOR);
            const int id = firstSettingsId + static_cast<int>(index);
            popup.AppendMenu(MF_STRING, static_cast<UINT_PTR>(id), WithFunctionKey(names[index], record.Key).c_str());
            ++items;
            // Compares chosen fields, not the whole preset: a preset resolved from percentages may
            // still carry its range, which plays no part here. The numbers must match exactly,
            // without tolerance.
            if (preset.width == current.width && preset.centre == current.centre &&
                preset.shapeValue == current.shapeValue && preset.name == current.name)
                marked = id;
        }
    }
    if (items == 0)
        return nullptr; // `popup` destroys the empty menu.
    if (marked != -1)
        popup.CheckMenuItem(static_cast<UINT>(marked), MF_BYCOMMAND | MF_CHECKED);
    // Detaching keeps the destructor of `popup` from destroying the menu that is handed to the
    // caller.
    return popup.Detach();
}

// Returns false for a null image, an image that is no Slice_C, an index without a preset, or a
// preset meant for the other subtraction state. `preset` may already be filled in that case, so
// use it only after true.
bool CBaseView::FormatDicomPresetItem(const ImagePtr& image, std::uint32_t index, WindowLevelPreset& preset,
                                      std::wstring& label)
{
    auto* slice = dynamic_cast<Slice_C*>(image.get());
    if (slice == nullptr || !slice->GetWindowLevelPreset(index, preset))
        return false;
    const bool subtracted = IsSubtractionOn();
    // Presets of any other kind pass whether subtraction is on or off.
    if ((preset.kind == WindowLevelPreset::kKindImageSubtracted && !subtracted) ||
        (preset.kind == WindowLevelPreset::kKindImage && subtracted))
        return false;
    const std::string modality = image->GetModality();
    // Serves only as the lookup name for the key; each branch below replaces it with the text to
    // show.
    label = kPlaceholderPrefix + std::to_wstring(index + 1);
    Settings::ModalityPreset keyed;
    const int key = Settings::GetWindowLevelPreset(keyed, modality, label).Key;
    const bool table = preset.shape == WindowLevelPreset::kShapeData;
    if (!preset.name.empty()) {
        label = platform::Utf8ToWide(preset.name);
    } else {
        // Unnamed presets are found again by their number.
        preset.name = '\t';
        // This number is zero-based, unlike the one in the lookup name: index 0 is named with a
        // tab and `0`. ResolvePresetPlaceholder builds names of the same form, so the two must
        // change together.
        preset.name += std::to_string(index);
        const std::string adjust = Settings::GetModalityAdjustGrayScale(modality);
        if (table) {
            label = L"LUT";
        } else if (adjust == "Min,Max" || adjust == "%") {
            // Centre 40 and width 400 give the bounds -160 and 240.
            const double lower = preset.centre - preset.width / 2;
            const double upper = lower + preset.width;
            label =
                BoundsLabel(L"L:%ls, U:%ls", FormatValue(lower, 2, false, false), FormatValue(upper, 2, false, false));
        } else {
            label = BoundsLabel(L"W:%ls, L:%ls", FormatPixelValue(preset.width, true, 2, false, false),
                                FormatPixelValue(preset.centre, false, 2, false, false));
        }
    }
    if (table)
        label += L" " + LoadStringText(IDS_VOI_LUT_DATA_PRESET);
    // The key comes last, since everything after the tab belongs to the key column.
    label = WithFunctionKey(std::move(label), key);
    return true;
}

// Works on a copy and writes `preset` only at the end, so a false result leaves the caller's
// preset as it was. A default-constructed preset is refused.
bool CBaseView::ResolveWindowLevelPreset(WindowLevelPreset& preset)
{
    if (preset == WindowLevelPreset())
        return false;
    WindowLevelPreset resolved = preset;
    std::int32_t mode = resolved.valueForm;
    double a = resolved.width;
    double b = resolved.centre;
    // A stored percentage range takes precedence over `valueForm`, so a preset resolved earlier
    // from percentages is worked out anew from the images in view. Without a range, the percent
    // form reads its lower and upper percentages from the width and centre fields.
    if (resolved.range.present) {
        mode = WindowLevelPreset::kFormPercent;
        a = resolved.range.lower;
        b = resolved.range.upper;
        resolved.ClearRange();
    }
    double width = a;
    double centre = b;
    switch (mode) {
    case WindowLevelPreset::kFormWidthCentre:
        break;
    case WindowLevelPreset::kFormLowerUpper:
        // Bounds of -160 and 240 give width 400 and centre 40.
        width = b - a;
        centre = a + width / 2;
        break;
    case WindowLevelPreset::kFormPercent: {
        const SeriesRef series = views::GetViewSeriesObject(*this, false, false);
        if (series == nullptr)
            return false;
        double lowest = 0;
        double highest = 0;
        if (dynamic_cast<CImageView*>(this) != nullptr && IsSubtractionOn()) {
            // A subtracted display has its own values: the range scanned in its pixels.
            lowest = ToDisplayCentre(GetScannedMinValue());
            highest = ToDisplayCentre(GetScannedMaxValue());
        } else {
            // The series keeps no value range of its own yet: the images' range serves now, and the
            // percentages stay with the preset, so that a later resolution uses them again.
            resolved.SetRange(a, b);
            if (!GetModalityRange(ImagesOf(views::GetViewImageSelection(*this, false), series), lowest, highest))
                return false;
        }
        // With values from -1000 to 3000 and percentages 25 and 75, the lower bound is 0, the
        // width 2000 and the centre 1000.
        const double lower = lowest + a / 100 * (highest - lowest);
        width = lowest + b / 100 * (highest - lowest) - lower;
        centre = lower + width / 2;
        break;
    }
    case WindowLevelPreset::kFormSuvWidthCentre:
    case WindowLevelPreset::kFormSuvLowerUpper: {
        auto* converter = const_cast<odm::SuvConverter*>(GetSuvConverter());
        if (converter == nullptr || !converter->HasSuvData())
            return false;
        const double factor = converter->GetFactor();
        // The factor is a divisor below; zero would give no finite window.
        if (factor == 0)
            return false;
        double lower = 0;
        if (mode == WindowLevelPreset::kFormSuvWidthCentre) {
            // With factor 0.5, an SUV width of 10 around centre 5 spans 0 to 10, which becomes 0
            // to 20: width 20, centre 10. The bounds form divides its two ends in the same way.
            lower = (b - a / 2) / factor;
            width = (b + a / 2) / factor - lower;
        } else {
            lower = a / factor;
            width = b / factor - lower;
        }
        centre = lower + width / 2;
        break;
    }
    default:
        // Any other type takes the two numbers as width and centre.
        break;
    }
    resolved.width = width;
    resolved.centre = centre;
    // The form must change together with the numbers, or a second resolution would convert them
    // again.
    resolved.valueForm = WindowLevelPreset::kFormWidthCentre;
    preset = std::move(resolved);
    return true;
}

// True does not mean that the preset was replaced: a name that is no placeholder also returns
// true, with `preset` untouched. On false it is untouched as well, because the result is gathered
// in `found` and moved over at the end.
bool CBaseView::ResolvePresetPlaceholder(CBaseView& view, WindowLevelPreset& preset, bool fused)
{
    long number = 0;
    if (!ImageData::ParsePresetNumber(preset.name, number))
        return true;
    if (number < 1 || number > static_cast<long>(std::numeric_limits<std::uint32_t>::max()))
        return false;
    CBaseView* source = &view;
    // If `fused` is set but the view is no fusion view, the view itself remains the source.
    if (fused && views::GetFusionServices().IsFusionView(view)) {
        source = views::GetFusionServices().GetFusedView(view);
        if (source == nullptr)
            return false;
    }
    const SeriesRef series = views::GetViewSeriesObject(*source, false, false);
    if (series == nullptr)
        return false;
    // `image` must outlive `slice`, which is a plain pointer into the same object.
    ImagePtr image = CurrentImageOf(*source);
    if (image == nullptr)
        image = series->GetFirstImage();
    auto* slice = dynamic_cast<Slice_C*>(image.get());
    if (slice == nullptr)
        return false;
    WindowLevelPreset found;
    if (!slice->GetWindowLevelPreset(static_cast<std::uint32_t>(number - 1), found))
        return false;
    const bool imageView = dynamic_cast<CImageView*>(&view) != nullptr;
    const bool subtracted = view.IsSubtractionOn();
    if (imageView) {
        if ((found.kind == WindowLevelPreset::kKindImageSubtracted && !subtracted) ||
            (found.kind == WindowLevelPreset::kKindImage && subtracted))
            return false;
        found.name = '\t';
        found.name += std::to_string(number - 1);
        // The kind is set to the present subtraction state, even if the preset found was bound to
        // neither state.
        found.kind = subtracted ? WindowLevelPreset::kKindImageSubtracted : WindowLevelPreset::kKindImage;
    } else {
        // Outside image views the preset keeps no link to its number in the image and counts as a
        // user preset.
        found.name.clear();
        found.kind = WindowLevelPreset::kKindUser;
    }
    // Replaces the shape value read from the image with the default for the source series'
    // modality.
    found.shapeValue = Settings::GetModalityDefaultShapeVal(series->GetModality());
    preset = std::move(found);
    return true;
}
