#pragma once
// What the frames use of the registrations (correlations between studies): the main frame's
// modeless correlation list, which studies are not closed under, and the settings of a fusion
// display with the fusion image views made from them. Until registration/ registers the subsystem's
// services at start-up, the list is never made and no fusion settings exist, so nothing is asked of
// them.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point3.h"

#include <cstdint>
#include <memory>
#include <optional>

class IFrameView;
class CCorrelationListDlg;
class CGenericFrameWnd;
class CImageSelection;
class CWnd;
class FusionRegion;
class FusionSettings;
class IFramePane;

namespace ImageData {
class ViewSettings;
}

namespace odm {
class Series;
class CorrelationBase_C;
class SeriesBase_C;
}

namespace ImageData {
class WindowLevelPreset;
}

// A registration the user asked for: the series to register and the correlation that relates it
// to its partner (its kind chooses the working area the registration opens).
struct RegistrationRequest {
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    utility::intrusive_ptr<odm::CorrelationBase_C> correlation;
};

class RegistrationServices {
public:
    virtual ~RegistrationServices() = default;

    // The list's window object.
    virtual CWnd* GetWindowOf(CCorrelationListDlg& list) = 0;

    // --- The main frame's shut-down
    // Destroys the list's window (when it has one) and deletes the list.
    virtual void DestroyCorrelationList(CCorrelationListDlg* list) = 0;

    // --- Fusion of the image sets of hanging protocols -----------------------------------------
    // Default-constructed settings of a fusion display; null when none can be made.
    virtual std::shared_ptr<FusionSettings> CreateFusionSettings() = 0;
    // Stores the base and fused selections with the correlation; the settings' valid flag is set
    // when the correlation fits the pair.
    virtual void SetSeriesPair(FusionSettings& settings, const std::shared_ptr<CImageSelection>& base,
                               const std::shared_ptr<CImageSelection>& fused,
                               const utility::intrusive_ptr<odm::CorrelationBase_C>& correlation) = 0;
    virtual void SetFusionMethod(FusionSettings& settings, std::int32_t method) = 0;
    // 4: the fused image covers the whole view.
    virtual void SetDisplayType(FusionSettings& settings, std::int32_t type) = 0;
    // The translucency in percent and the flag stored after it.
    virtual void SetTranslucency(FusionSettings& settings, std::int32_t percent, bool flagAfter) = 0;
    // Null: the default region of the display type.
    virtual void SetRegion(FusionSettings& settings, const FusionRegion* region) = 0;
    virtual bool HasValidCorrelation(const FusionSettings& settings) = 0;
    // The base selection of the settings.
    virtual std::shared_ptr<CImageSelection> GetBaseSeries(const FusionSettings& settings) = 0;
    // A fusion image view in the pane, made from the fused selection, the settings and the view
    // settings; null when none can be made.
    [[nodiscard]] virtual IFrameView* CreateFusionImageView(IFramePane& pane,
                                                            const std::shared_ptr<CImageSelection>& fused,
                                                            const FusionSettings& settings,
                                                            const ImageData::ViewSettings& viewSettings) = 0;
    // --- Window/level of fusion views (image and section fusion views)
    // The window/level of the view's base series (`base`) or of its fused series; false when
    // the view has none to give.
    [[nodiscard]] virtual bool GetFusionWindowLevel(IFrameView& view, bool base,
                                                    ImageData::WindowLevelPreset& preset) = 0;
    virtual void SetFusionWindowLevel(IFrameView& view, bool base, const ImageData::WindowLevelPreset& preset) = 0;
    // Whether the fusion view shows a fusion now.
    virtual bool ShowsFusion(IFrameView& view) = 0;
    // --- Series dropped on fusion views
    // The first (0) or second (1) series of the registration in progress in the application
    // state, as a fusion selection; null when no registration is in progress.
    virtual std::shared_ptr<CImageSelection> GetRegistrationSeries(int which) = 0;
    // The registration goes on with the selection as its first (0) or second (1) series: its
    // series pair and correlation are stored again and the frame's registration tool window
    // refreshed.
    virtual void ContinueRegistrationWith(CGenericFrameWnd& frame, int which,
                                          const std::shared_ptr<CImageSelection>& selection) = 0;
    // Whether the selection can be fused with the series.
    virtual bool CanFuseWithSeries(const CImageSelection& selection,
                                   const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // --- The correlation list command of the main frame
    // A list constructed for the frame and created as its modeless child from IDD_CORRELATIONS;
    // null when the object or its window cannot be made.
    [[nodiscard]] virtual CCorrelationListDlg* CreateCorrelationList(CGenericFrameWnd& frame) = 0;
    // --- The main frame's MPR commands
    // Replaces a fusion image view by a fusion section view of standard orientation 1, 2 or 3.
    virtual void ShowSectionOrientation(IFrameView& fusionImageView, int orientation) = 0;
    // The selection takes a copy of the fusion view's settings, and the view's fused series
    // (whole) becomes its second series.
    virtual void TakeFusionOfView(CImageSelection& selection, IFrameView& fusionView) = 0;
    // --- The status bar's view-mode text
    // The 3D point of `from`'s patient space carried into `to`'s through their registration, when
    // one exists whose two reference indices are both set (neither 0 nor -1); none otherwise.
    virtual std::optional<zolib::Point3> TransformPointBetweenSeries(const odm::Series& from, const odm::Series& to,
                                                                     const zolib::Point3& point) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class RegistrationStandIn : public RegistrationServices {
public:
    CWnd* GetWindowOf(CCorrelationListDlg&) override { return nullptr; }
    // The main frame's shut-down.
    void DestroyCorrelationList(CCorrelationListDlg*) override {}
    // Fusion of the image sets of hanging protocols.
    std::shared_ptr<FusionSettings> CreateFusionSettings() override { return nullptr; }
    void SetSeriesPair(FusionSettings&, const std::shared_ptr<CImageSelection>&,
                       const std::shared_ptr<CImageSelection>&,
                       const utility::intrusive_ptr<odm::CorrelationBase_C>&) override
    {
    }
    void SetFusionMethod(FusionSettings&, std::int32_t) override {}
    void SetDisplayType(FusionSettings&, std::int32_t) override {}
    void SetTranslucency(FusionSettings&, std::int32_t, bool) override {}
    void SetRegion(FusionSettings&, const FusionRegion*) override {}
    bool HasValidCorrelation(const FusionSettings&) override { return false; }
    std::shared_ptr<CImageSelection> GetBaseSeries(const FusionSettings&) override { return nullptr; }
    IFrameView* CreateFusionImageView(IFramePane&, const std::shared_ptr<CImageSelection>&, const FusionSettings&,
                                      const ImageData::ViewSettings&) override
    {
        return nullptr;
    }
    // Window/level of fusion views.
    bool GetFusionWindowLevel(IFrameView&, bool, ImageData::WindowLevelPreset&) override { return false; }
    void SetFusionWindowLevel(IFrameView&, bool, const ImageData::WindowLevelPreset&) override {}
    bool ShowsFusion(IFrameView&) override { return false; }
    // Series dropped on fusion views.
    std::shared_ptr<CImageSelection> GetRegistrationSeries(int) override { return nullptr; }
    void ContinueRegistrationWith(CGenericFrameWnd&, int, const std::shared_ptr<CImageSelection>&) override {}
    bool CanFuseWithSeries(const CImageSelection&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override
    {
        return false;
    }
    // The correlation list command of the main frame.
    CCorrelationListDlg* CreateCorrelationList(CGenericFrameWnd&) override { return nullptr; }
    // The main frame's MPR commands.
    void ShowSectionOrientation(IFrameView&, int) override {}
    void TakeFusionOfView(CImageSelection&, IFrameView&) override {}
    // The status bar's view-mode text.
    std::optional<zolib::Point3> TransformPointBetweenSeries(const odm::Series&, const odm::Series&,
                                                             const zolib::Point3&) override
    {
        return std::nullopt;
    }
};

// Null returns to the stand-in.
void SetRegistrationServices(std::unique_ptr<RegistrationServices> services);
RegistrationServices& GetRegistrationServices();
// A test's answers while the override lives.
app::ServiceOverride<RegistrationServices> OverrideRegistrationServices(RegistrationServices& services);
