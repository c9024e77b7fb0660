// The main frame's image processing rows: the filter presets and orientation actions, carried
// out by the generic frame on the active view, and the window/level presets of the function keys.
#include "app/core/CViewContext.h"
#include "frames/generic/StoredWindowLevelPreset.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/Filter.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "settings/ModalitySettings.h"

#include <cstdint>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

// Command ids are mapped to image operations on the active view. The filter and orientation
// handlers look the id up in constant tables and hand the entry to the frame's Apply methods,
// while their update handlers set the menu state from the view. The function keys take a longer
// path: view, target series, modality, stored preset, finished preset, and only then the view.
// Each step there can end the command, and until the preset is complete nothing has been applied
// to the view.
struct ImageFilterPreset {
    UINT id;
    std::uint32_t flag;
    std::int32_t strength;
};

constexpr std::uint32_t kImageSoftenFilter = ImageData::Filter::kSmoothing;
constexpr std::uint32_t kImageSharpenFilter = ImageData::Filter::kSharpening;

// The update handler matches flag and strength together, so two rows with the same pair would both
// show a check mark. The row with flag 0 stands for no filter.
constexpr ImageFilterPreset kImageFilterPresets[] = {
    {ID_IMAGE_ORIGINAL, 0, 0},
    {ID_IMAGE_SOFTEN_1, kImageSoftenFilter, 5},
    {ID_IMAGE_SOFTEN_2, kImageSoftenFilter, 9},
    {ID_IMAGE_SHARPEN_1, kImageSharpenFilter, 1},
    {ID_IMAGE_SHARPEN_2, kImageSharpenFilter, 3},
    {ID_IMAGE_SHARPEN_3, kImageSharpenFilter, 6},
    {ID_IMAGE_SHARPEN_4, kImageSharpenFilter, 9},
};

// The result points into the constant table, so it stays valid and needs no release. An id without
// a row gives null, which both callers test.
const ImageFilterPreset* FindImageFilterPreset(UINT id)
{
    for (const ImageFilterPreset& preset : kImageFilterPresets) {
        if (preset.id == id)
            return &preset;
    }
    return nullptr;
}

// The orientation operation of each command from ID_FILTER_ROTATE_RIGHT on.
using ImageOrientation = ImageData::ImageProcessingType::OrientationOperation;
constexpr ImageOrientation kImageOrientationActions[] = {ImageOrientation::TurnRight, ImageOrientation::TurnLeft,
                                                         ImageOrientation::FlipLeftRight,
                                                         ImageOrientation::FlipTopBottom, ImageOrientation::Reset};

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// The views whose window/level the function keys set.
bool TakesFunctionKeyWindowLevel(std::uint32_t type)
{
    return frames::HasViewTypeBits(type, frames::ViewType::Image) ||
           frames::HasViewTypeBits(type, frames::ViewType::Section) ||
           frames::HasViewTypeBits(type, frames::ViewType::ThreeD) ||
           frames::HasViewTypeBits(type, frames::ViewType::Reprojection) ||
           frames::HasViewTypeBits(type, frames::ViewType::CurvedReformation) ||
           frames::HasViewTypeBits(type, frames::ViewType::CprTransversal);
}
}

void CMainFrame::OnImageFilter(UINT id)
{
    if (const ImageFilterPreset* preset = FindImageFilterPreset(id))
        ApplyImageFilter(preset->flag, preset->strength);
}

// Enabling depends on the view alone, the check mark also on the preset. The zero flag is tested
// first, so ID_IMAGE_ORIGINAL is never checked. The strength must match exactly: smoothing at 9
// checks ID_IMAGE_SOFTEN_2, while smoothing at 7 checks no row.
void CMainFrame::OnUpdateImageFilter(CCmdUI* cmdUI)
{
    const ImageFilterPreset* preset = FindImageFilterPreset(cmdUI->m_nID);
    cmdUI->Enable(CanFilterActiveView());
    std::uint32_t flags = 0;
    std::int32_t strength = 0;
    const bool checked = preset != nullptr && preset->flag != 0 && GetActiveViewProcessing(flags, strength) &&
                         (flags & preset->flag) != 0 && strength == preset->strength;
    cmdUI->SetCheck(checked ? 1 : 0);
}

void CMainFrame::OnImageOrientation(UINT id)
{
    // The subtraction is unsigned, so an id below ID_FILTER_ROTATE_RIGHT wraps to a huge index and
    // the one bound check rejects it too. With five actions, offsets 0 to 4 pass.
    const UINT index = id - ID_FILTER_ROTATE_RIGHT;
    if (index < std::size(kImageOrientationActions))
        ApplyOrientation(kImageOrientationActions[index]);
}

void CMainFrame::OnUpdateImageOrientation(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanOrientActiveView());
}

void CMainFrame::OnWindowLevelKey(UINT id)
{
    // Keys are numbered as on the keyboard: ID_WL_PRESET_F2 gives 2, the id after it 3.
    const int key = static_cast<int>(id - ID_WL_PRESET_F2) + 2;
    IFrameView* view = GetActiveView();
    CWnd* window = view != nullptr ? view->GetWnd() : nullptr;
    if (window == nullptr || !::IsWindow(window->GetSafeHwnd()))
        return;

    // GetKeyState returns a negative value while the key is down, so holding Ctrl directs the
    // preset to the fused series for this one key press.
    const bool fused = view->IsFusionView() && (view->IsFusedWindowLevelOn() || ::GetKeyState(VK_CONTROL) < 0);
    SeriesPtr target;
    if (fused) {
        target = view->GetFusedSeries(0);
    } else if (CViewContext* context = view->GetViewContext()) {
        target = utility::dynamic_pointer_cast<odm::SeriesBase_C>(context->GetCurrentSeries());
    }
    if (!target || !TakesFunctionKeyWindowLevel(view->GetViewType()))
        return;

    std::string modality;
    {
        // The series lock covers only the copy of the modality; the preset lookup and the view
        // calls below run without it.
        std::lock_guard<std::recursive_mutex> lock(target->GetLock());
        modality = target->GetModality();
    }
    Settings::ModalityPreset stored;
    int curve = 1;
    if (!frames::FindFunctionKeyPreset(modality, key, stored, curve))
        return;
    IFrameImageView* imageView = view->AsFrameImageView();
    const bool subtracted = imageView != nullptr && view->IsSubtractionOn();
    // A preset whose stored window is no finite number is not applied, nor one after it on the key.
    std::optional<ImageData::WindowLevelPreset> made = frames::MakeStoredWindowLevelPreset(stored, curve, subtracted);
    if (!made)
        return;
    ImageData::WindowLevelPreset& preset = *made;
    // Placeholders are resolved before cine is suspended, so a failure here leaves playback
    // untouched.
    if (!view->ResolvePresetPlaceholder(preset, fused))
        return;

    // The guard lives until the function returns, so it also spans the image graph rebuild at the
    // end.
    const frames::ResumeCineOnExit cine = SuspendCineOfView(view);
    // Volume 0 is the base and volume 1 the fused one. If the wanted volume has no data, no preset
    // is applied and no redraw is asked for.
    if (C3DView* volumeView = view->As3DView()) {
        ThreeDViewServices& volumes = GetThreeDViewServices();
        if (fused && volumes.HasVolumeData(*volumeView, 1)) {
            volumes.SetFusedVolumeWindowLevel(*volumeView, preset);
            view->RedrawView();
        } else if (!fused && volumes.HasVolumeData(*volumeView, 0)) {
            volumes.ApplyVolumeWindowLevel(*volumeView, preset);
            view->RedrawView();
        }
    } else if (fused) {
        view->ApplyFusedWindowLevelPreset(preset);
        view->RedrawView();
    } else {
        view->ApplyWindowLevelPreset(preset, true, true);
    }
    if (CSectionView* section = GetSectionViewServices().AsSectionView(*view))
        GetSectionViewServices().RebuildImageGraph(*section);
}
