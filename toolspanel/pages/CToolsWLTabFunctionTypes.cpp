// The window/level page's choice of the look-up function type: the items the view offers, and
// the preset a newly chosen type gives the view.
#include "toolspanel/pages/CToolsWLTab.h"

#include "app/core/CViewContext.h"
#include "app/core/LanguagePacks.h"
#include "frames/neighbours/ThreeDViews.h"
#include "objectmodel/Image.h"
#include "objectmodel/Slice_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <utility>

namespace {

using ImageData::WindowLevelPreset;

// The function types of the choice's items, in the order of the items, with their texts.
struct FunctionItem {
    UINT text;
    std::uint32_t shape;
};
// An item's index in the choice is its index here, and the code below translates both ways by
// position. Linear must stay first, as the fallback is item 0, and Data must stay at index
// kAlwaysOffered, because it is added and deleted there.
constexpr std::array<FunctionItem, 5> kFunctionItems{{
    {IDS_GRAYWIN_LINEAR, WindowLevelPreset::kShapeLinear},
    {IDS_GRAYWIN_SIGMOID, WindowLevelPreset::kShapeSigmoid},
    {IDS_GRAYWIN_EXPONENTIAL, WindowLevelPreset::kShapeExponential},
    {IDS_GRAYWIN_HISTOGRAM, WindowLevelPreset::kShapeHistogram},
    {IDS_GRAYWIN_DATA, WindowLevelPreset::kShapeData},
}};
// The items every view but a 3D view offers; the fifth, "Data", only for an image with a table.
constexpr int kAlwaysOffered = 4;

int ItemOfShape(std::uint32_t shape)
{
    for (std::size_t item = 0; item < kFunctionItems.size(); ++item) {
        if (kFunctionItems[item].shape == shape)
            return static_cast<int>(item);
    }
    // A shape missing from the table is shown as Linear.
    return 0;
}

// The presets of the image in order, the first for which `wanted` holds, with its index.
template <class Wanted>
std::optional<std::pair<WindowLevelPreset, std::uint32_t>> FirstPresetOf(
    const utility::intrusive_ptr<odm::Image>& image, Wanted wanted)
{
    // A null image and an image that is not a Slice_C both end here as having no presets.
    auto* slice = dynamic_cast<Slice_C*>(image.get());
    if (slice == nullptr)
        return std::nullopt;
    const std::uint32_t count = slice->GetWindowLevelPresetCount();
    for (std::uint32_t index = 0; index < count; ++index) {
        WindowLevelPreset preset;
        // A preset that cannot be read is skipped without ending the search. The index returned
        // counts the skipped ones too.
        if (slice->GetWindowLevelPreset(index, preset) && wanted(preset))
            return std::pair{preset, index};
    }
    return std::nullopt;
}

bool IsData(const WindowLevelPreset& preset)
{
    return preset.shape == WindowLevelPreset::kShapeData;
}

bool IsShaped(std::uint32_t shape)
{
    return shape == WindowLevelPreset::kShapeExponential || shape == WindowLevelPreset::kShapeSigmoid;
}

utility::intrusive_ptr<odm::Image> CurrentImageOf(CBaseView& view)
{
    CViewContext* context = view.GetViewContext();
    return context != nullptr ? context->GetCurrentImage() : nullptr;
}

}

void CToolsWLTab::SelectFunctionItem(int item)
{
    if (m_functionType.GetCurSel() != item)
        m_functionType.SetCurSel(item);
}

void CToolsWLTab::OnLutTypeChanged()
{
    CBaseView* live = LiveView();
    if (live == nullptr)
        return;
    CBaseView& view = *live;
    // The work is done on a copy, so the early returns below leave the view's preset as it was.
    WindowLevelPreset preset = view.GetWindowLevelPreset();
    const int item = m_functionType.GetCurSel();
    std::uint32_t chosen = preset.shape;
    // No selection, a negative index, counts as Linear, and an index past the table keeps the
    // view's present shape.
    if (item <= 0)
        chosen = WindowLevelPreset::kShapeLinear;
    else if (item < static_cast<int>(kFunctionItems.size()))
        chosen = kFunctionItems[static_cast<std::size_t>(item)].shape;
    const utility::intrusive_ptr<odm::Image> image = CurrentImageOf(view);

    if (IsData(preset) && chosen != WindowLevelPreset::kShapeData) {
        // Leaving the image's own table: the image's first other preset gives the window.
        if (auto first = FirstPresetOf(image, [](const WindowLevelPreset& p) { return !IsData(p); })) {
            WindowLevelPreset& own = first->first;
            // A preset of exactly the chosen type is applied whole; from one of another type only
            // width and centre are taken. Going from Data to Sigmoid when the first other preset
            // is linear with width 400 and centre 40 gives a sigmoid of 400 and 40 with shape
            // value 100.
            if (own.shape == chosen) {
                if (own.name.empty()) {
                    char name[32];
                    // An unnamed preset is named by a tab and its index, so the image's third
                    // preset becomes a tab followed by 2.
                    std::snprintf(name, std::size(name), "\t%li", static_cast<long>(first->second));
                    own.name = name;
                }
                // NaN and infinity are refused before the view is touched.
                if (!std::isfinite(own.width) || !std::isfinite(own.centre))
                    return;
                view.SetWindowLevelValues(own, view.HasScope(), true);
                view.Redraw(RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
                m_displayMode = kModeUndecided;
                UpdateFromView();
                return;
            }
            preset.width = own.width;
            preset.centre = own.centre;
        } else {
            // Without one, the whole range the view's values span.
            const ValueRange full = FullValueRange(view);
            // Both ends count: values from 0 to 4095 give a width of 4096 and a centre of 2047.5.
            preset.width = full.maximum - full.minimum + 1;
            preset.centre = (full.maximum + full.minimum) / 2;
        }
        m_displayMode = kModeUndecided;
        if (IsShaped(chosen))
            preset.shapeValue = 100;
    } else if (chosen == WindowLevelPreset::kShapeData && !IsData(preset)) {
        // The image's own table, when it has one; without it the choice changes nothing.
        auto table = FirstPresetOf(image, IsData);
        if (!table)
            return;
        // The table's preset replaces the copy entirely, its width and centre included.
        preset = table->first;
    } else if (IsShaped(chosen) && !IsShaped(preset.shape)) {
        // A function that gains a shape starts at its strongest.
        preset.shapeValue = 100;
    }
    // Between types other than Data, width and centre stay as they were, and a change from Sigmoid
    // to Exponential keeps the shape value too.
    preset.shape = chosen;
    // A choice is a finished change, not a step of a drag, so it is applied with the end flag set.
    ApplyPreset(preset, true);
    view.Redraw(RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    UpdateFromView();
}

void CToolsWLTab::SyncLutTypeChoice()
{
    if (m_view == nullptr || m_functionType.GetSafeHwnd() == nullptr)
        return;
    CBaseView& view = *m_view;
    const std::uint32_t shape = view.GetWindowLevelPreset().shape;
    int wanted = ItemOfShape(shape);
    if (C3DView* threeD = view.As3DView()) {
        // A 3D view offers Linear alone, and without volume data not even that is selected.
        wanted = GetThreeDViewServices().HasVolumeData(*threeD, 0) ? 0 : -1;
        // Items are deleted from the end, so Linear keeps index 0; a full list of five takes four
        // passes.
        while (m_functionType.GetCount() > 1)
            m_functionType.DeleteString(m_functionType.GetCount() - 1);
    } else {
        // The count is also the index of the next missing item: after a 3D view left one item,
        // this adds items 1, 2 and 3.
        while (m_functionType.GetCount() < kAlwaysOffered) {
            const FunctionItem& next = kFunctionItems[static_cast<std::size_t>(m_functionType.GetCount())];
            m_functionType.AddString(LoadResourceStringPart(next.text, -1), next.shape);
        }
        // For a view that is no CImageView the image stays null, which counts as having no table
        // and removes Data.
        utility::intrusive_ptr<odm::Image> image;
        if (auto* imageView = dynamic_cast<CImageView*>(&view))
            image = imageView->GetCurrentImage();
        const bool hasTable = FirstPresetOf(image, IsData).has_value();
        const FunctionItem& data = kFunctionItems[kAlwaysOffered];
        if (hasTable && m_functionType.GetCount() == kAlwaysOffered)
            m_functionType.AddString(LoadResourceStringPart(data.text, -1), data.shape);
        else if (!hasTable && m_functionType.GetCount() > kAlwaysOffered)
            m_functionType.DeleteString(kAlwaysOffered);
    }
    // The selection waits until the list is right, since item 4 exists only once Data has been
    // added.
    SelectFunctionItem(wanted);
    const bool data = shape == WindowLevelPreset::kShapeData;
    // Contrast mode and the Data shape belong together. If only one of them holds, for example a
    // linear shape while the mode is still contrast, the mode is decided again; when they agree,
    // no further refresh is started.
    if (data != (m_displayMode == kModeContrast)) {
        m_displayMode = kModeUndecided;
        UpdateFromView();
    }
}
