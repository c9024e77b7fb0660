// The window/level page's refresh: which controls the active view allows, the display mode and
// its labels, and the value ranges the sliders run over.
#include "toolspanel/pages/CToolsWLTab.h"

#include "app/core/CViewContext.h"
#include "app/core/LanguagePacks.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/DICOM.h"
#include "imagedata/SectionViewDataProvider.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/ModalitySettings.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/base/ControlWrites.h"
#include "toolspanel/pages/WindowLevelTarget.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"

#include <mutex>
#include <optional>
#include <utility>

namespace {

using ImageData::WindowLevelPreset;

// The image's smallest and largest stored value, from its data set or, when the data set does not
// give them, from a decoded frame; the unknown range without a DICOM source.
std::pair<double, double> StoredRangeOf(const utility::intrusive_ptr<odm::Image>& image)
{
    ImageData::DICOM* source = image ? image->GetDataSource() : nullptr;
    if (source == nullptr)
        return {ImageData::DICOM::kUnknownMinimum, ImageData::DICOM::kUnknownMaximum};
    if (source->GetStoredMinimum() == ImageData::DICOM::kUnknownMinimum &&
        source->GetStoredMaximum() == ImageData::DICOM::kUnknownMaximum)
        source->ScanStoredRange();
    return {source->GetStoredMinimum(), source->GetStoredMaximum()};
}
}

void CToolsWLTab::UpdateFromView()
{
    if (m_windowSlider.GetSafeHwnd() == nullptr)
        return;
    // The main frame's handler of the invert command sets the box; its enabled state is what the
    // frame allows for the view, and the sliders follow it.
    QueryMainFrameCommandUI(ID_INVERT_VIEW, &m_invert);
    const bool invertEnabled = m_invert.IsWindowEnabled() != FALSE;

    // A 3D view can be adjusted once it holds a volume; an image view once its current image is
    // there and not failed to load.
    IFrameView* frameView = toolspanel::ActiveFrameView();
    auto* view = dynamic_cast<CBaseView*>(frameView);
    C3DView* threeD = frameView != nullptr ? frameView->As3DView() : nullptr;
    m_is3DView = threeD != nullptr;
    bool enabled = false;
    if (view == nullptr) {
        enabled = false;
    } else if (threeD != nullptr) {
        enabled = GetThreeDViewServices().HasVolumeData(*threeD, 0);
    } else if (auto* imageView = dynamic_cast<CImageView*>(view)) {
        const utility::intrusive_ptr<odm::Image> image = imageView->GetCurrentImage();
        enabled = image && image->GetOnDemandLoadStatus() != 3 && invertEnabled;
    } else {
        enabled = frameView->GetViewContext() != nullptr && invertEnabled;
    }

    // The strip also shows the colour map of a view whose grey values cannot be adjusted.
    bool indicatorEnabled = enabled;
    if (!enabled) {
        IFrameView* target = toolspanel::GetWindowLevelTargetView();
        if (target != nullptr) {
            C3DView* target3D = target->As3DView();
            const bool without = (target3D != nullptr && !GetThreeDViewServices().HasVolumeData(*target3D, 0)) ||
                                 toolspanel::ShowsColourImage(*target);
            indicatorEnabled = !without && toolspanel::CurrentColorMapOf(*target);
        }
    }

    m_preset = view != nullptr ? view->GetWindowLevelPreset() : WindowLevelPreset{};

    // A refresh follows every change of view: controls that stay the same are not redrawn.
    using toolspanel::SetEnabledWhenDifferent;
    SetEnabledWhenDifferent(m_windowSlider, enabled);
    SetEnabledWhenDifferent(m_levelSlider, enabled);
    SetEnabledWhenDifferent(m_presets, enabled);
    SetEnabledWhenDifferent(m_windowLabel, enabled);
    SetEnabledWhenDifferent(m_levelLabel, enabled);
    SetEnabledWhenDifferent(m_invert, enabled);
    SetEnabledWhenDifferent(m_indicator, indicatorEnabled);
    SetEnabledWhenDifferent(m_functionType, enabled && !m_is3DView);
    SetEnabledWhenDifferent(m_functionLabel, enabled && !m_is3DView);
    const bool shaped =
        enabled && !m_is3DView &&
        (m_preset.shape == WindowLevelPreset::kShapeExponential || m_preset.shape == WindowLevelPreset::kShapeSigmoid);
    SetEnabledWhenDifferent(m_shapeSlider, shaped);
    SetEnabledWhenDifferent(m_shapeLabel, shaped);
    toolspanel::ShowWhenDifferent(m_shapeText, shaped);

    if (!enabled) {
        ShowDisabled();
        return;
    }
    SetView(view);
    if (m_view == nullptr || !m_referenceImage) {
        StopWatching();
        return;
    }
    if (m_displayMode == kModeUndecided)
        DecideDisplayMode(*view);
    SetRanges(*view, *frameView);
    SyncSlidersFromView();
}

void CToolsWLTab::ShowDisabled()
{
    toolspanel::SetTextWhenDifferent(m_windowText, L"");
    toolspanel::SetTextWhenDifferent(m_levelText, L"");
    toolspanel::SetTextWhenDifferent(m_shapeText, L"");
    m_levelRange = {0, 255};
    m_windowRange = {0, 256};
    m_valueRange = {0.0, 255.0};
    m_rangeInPresetUnits = false;
    WindowLevelPreset standIn;
    standIn.width = 256;
    standIn.centre = 128;
    UpdateIndicator(standIn);
    SelectFunctionItem(0);
    m_displayMode = kModeUndecided;
    SetView(nullptr);
    StopWatching();
}

void CToolsWLTab::SetView(CBaseView* view)
{
    m_view = view;
    m_referenceImage = nullptr;
    if (view == nullptr)
        return;
    if (::IsWindow(view->GetSafeHwnd()) && view->IsWindowVisible() != FALSE) {
        if (CViewContext* context = view->GetViewContext())
            m_referenceImage = context->GetCurrentImage();
        if (!m_referenceImage) {
            // The middle image of the series in its current order stands for a series shown
            // without a current image.
            if (const utility::intrusive_ptr<odm::SeriesBase_C> series = view->GetCurrentSeriesBase()) {
                const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList();
                if (images && !images->empty())
                    m_referenceImage = images->GetAt(static_cast<std::int64_t>(images->size() / 2));
            }
        }
    }
    m_functionName = view->GetWindowLevelPreset().GetShapeName();
}

void CToolsWLTab::DecideDisplayMode(CBaseView& view)
{
    UINT windowLabel = IDS_WL_DLG_WINDOW;
    UINT levelLabel = IDS_WL_DLG_LEVEL;
    if (m_preset.shape == WindowLevelPreset::kShapeData) {
        m_displayMode = kModeContrast;
        m_percent = true;
        windowLabel = IDS_WL_DLG_CONTRAST;
        levelLabel = IDS_WL_DLG_BRIGHTNESS;
    } else {
        std::string modality;
        if (CViewContext* context = view.GetViewContext()) {
            if (const utility::intrusive_ptr<odm::Series> series = context->GetCurrentSeries()) {
                std::lock_guard guard(series->GetLock());
                modality = series->GetModality();
            }
        }
        const std::string adjust = Settings::GetModalityAdjustGrayScale(modality);
        m_percent = adjust == "%";
        if (adjust == "Min,Max" || m_percent) {
            m_displayMode = kModeBounds;
            windowLabel = IDS_WL_DLG_LOW;
            levelLabel = IDS_WL_DLG_UP;
        } else {
            m_displayMode = kModeWindowLevel;
        }
    }
    toolspanel::SetTextWhenDifferent(m_windowLabel, LoadResourceStringPart(windowLabel, -1));
    toolspanel::SetTextWhenDifferent(m_levelLabel, LoadResourceStringPart(levelLabel, -1));
}

CToolsWLTab::ValueRange CToolsWLTab::FullValueRange(CBaseView& view)
{
    if (frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::Reprojection)) {
        auto* provider = dynamic_cast<ImageData::SectionViewDataProvider*>(&view);
        return {0.0, provider != nullptr ? provider->GetReprojectionMaximum() : 0.0};
    }
    return {static_cast<double>(static_cast<int>(view.GetMinPixelValue())),
            static_cast<double>(static_cast<int>(view.GetMaxPixelValue()))};
}

void CToolsWLTab::SetRanges(CBaseView& view, IFrameView& frameView)
{
    // Only the percent display of a view context's images keeps its range in preset units; every
    // other case, and the view before, is in the view's own.
    m_rangeInPresetUnits = false;
    if (m_preset.shape == WindowLevelPreset::kShapeData) {
        m_levelRange = {-kSliderPositions, kSliderPositions};
        m_windowRange = {-kSliderPositions, kSliderPositions};
        m_valueRange = {-kSliderPositions, kSliderPositions};
        return;
    }
    auto* imageView = dynamic_cast<CImageView*>(&view);
    const bool reprojection = frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::Reprojection);
    if (reprojection || !m_percent || m_is3DView ||
        (imageView != nullptr && (view.SelectsFirstPresetSlot() || imageView->ShowsSlab()))) {
        m_valueRange = FullValueRange(view);
        m_levelRange = {static_cast<int>(m_valueRange.minimum), static_cast<int>(m_valueRange.maximum)};
        m_windowRange = {1, m_levelRange.maximum - m_levelRange.minimum + 1};
        return;
    }
    SetPercentRange(view, frameView);
}

void CToolsWLTab::SetPercentRange(CBaseView& view, IFrameView& frameView)
{
    odm::SeriesSubset selection = frameView.GetViewImageSelection(false);
    if (selection.GetImageCount() == 0) {
        // A selection without images gives no range: the series' own choice of images stands
        // for it. A series with no images at all is still watched for the images it gets.
        const utility::intrusive_ptr<odm::SeriesBase_C> series =
            selection.series ? selection.series : view.GetCurrentSeriesBase();
        if (series) {
            selection = series->GetDefaultImageSelection();
            if (!selection.series)
                selection = odm::SeriesSubset(series);
        }
    }
    std::optional<std::pair<double, double>> range;
    if (selection.series)
        range = selection.series->GetValueRange(selection);
    if (!range) {
        // The selection's images cannot give their values yet: the stored values of the shown
        // image (its linked image when it has one) stand in while they load.
        utility::intrusive_ptr<odm::Image> image;
        if (CViewContext* context = view.GetViewContext())
            image = context->GetCurrentImage();
        const utility::intrusive_ptr<odm::Image> linked = image ? image->GetLinkedImage() : nullptr;
        if (image && image->GetOnDemandLoadStatus() == 1)
            StartWatching(selection);
        range = StoredRangeOf(linked ? linked : image);
    }
    m_valueRange = {range->first, range->second};
    m_levelRange = {static_cast<int>(range->first), static_cast<int>(range->second)};
    m_rangeInPresetUnits = true;
    m_windowRange = {1, m_levelRange.maximum - m_levelRange.minimum + 1};
}
