#pragma once
// What the frames ask of the views that no one view answers: the view of a window or under a
// point, the input hooks and display devices of all views, and the rules of image selections.
// Every view answers for itself through IFrameView. The views register their answers at
// start-up; until then no view exists, so nothing is asked of one.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/base/Types.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

class C3DView;
class CImageSelection;
class CViewContext;
class IFrameView;

namespace odm {
class SeriesBase_C;
}

class ViewBaseServices {
public:
    virtual ~ViewBaseServices() = default;

    // --- The views as a whole
    // The view that is this window, or null; the view under a screen point, or null.
    virtual IFrameView* GetViewOfWindow(HWND window) = 0;
    virtual IFrameView* FindViewAtScreenPoint(POINT point) = 0;
    // Refreshes the cursor of the view under the mouse; the view's answer.
    virtual BOOL RefreshCursorOfViewUnderMouse() = 0;
    // Installs (or removes) the views' mouse and keyboard hooks of the calling thread.
    virtual void InstallViewMouseHooks(bool install) = 0;
    // The display configuration changed: the views' display devices are enumerated again.
    virtual void RefreshDisplayDevices() = 0;
    // A view travels in a notification or a message as the address of its view class: the value
    // that names the view, and the view a value names (0 and null for none).
    virtual UINT_PTR ViewToMessageValue(IFrameView* view) = 0;
    virtual IFrameView* ViewFromMessageValue(UINT_PTR value) = 0;

    // --- Image selections
    // An image selection of the series (its series object and its images, read under the series
    // lock) in a selection mode; null without a series.
    virtual std::shared_ptr<CImageSelection> BuildImageSelection(
        int mode, const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // Whether a view of the mode can show the selection.
    virtual bool CanShowSelectionInViewMode(int mode, const CImageSelection& selection) = 0;
    // The selection a view of the type shows of the series at the dimension key (an image's
    // index); empty without a series.
    virtual odm::SeriesSubset BuildKeySelection(int viewType, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                                const std::vector<std::int32_t>& key) = 0;
    // The series of the selection and the position key of its images.
    virtual odm::SeriesSubset GetSelectionSubset(const CImageSelection& selection) = 0;
    // Whether both selections hold the same series object and the same image list.
    virtual bool IsSameSelection(const CImageSelection& first, const CImageSelection& second) = 0;
    // The image selection a volume tool of the view type works on, for the view (null: the
    // active view); its series may be missing. Null when there is none at all.
    virtual std::shared_ptr<CImageSelection> GetVolumeSelectionForView(int viewType, IFrameView* view) = 0;
    // Whether the images of the selection can form a volume for the purpose (5 a 3D view, 11 an
    // image view).
    virtual bool CanBuildVolumeFromSelection(int purpose, const CImageSelection& selection) = 0;

    // --- Fusion and 3D views
    // The other open series that have a registration with the series; empty when none.
    virtual std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> GetFusionCandidateSeries(
        const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // The base series of the 3D view's fusion settings with its slice selection.
    virtual odm::SeriesSubset Get3DViewBaseSeries(C3DView& view) = 0;
    // The flag of the context's current object that ties the selected point to the object's own
    // series.
    virtual bool IsCurrentObjectFlagSet(CViewContext& context) = 0;
};

// The answers before the views register: no view, no selection, false, no action. A partial
// implementation derives from it and overrides only what it answers.
class ViewBaseStandIn : public ViewBaseServices {
public:
    IFrameView* GetViewOfWindow(HWND) override { return nullptr; }
    IFrameView* FindViewAtScreenPoint(POINT) override { return nullptr; }
    BOOL RefreshCursorOfViewUnderMouse() override { return FALSE; }
    void InstallViewMouseHooks(bool) override {}
    // The display configuration changed: the views use no device of their own here.
    void RefreshDisplayDevices() override {}
    // No view class stands between: a value is the view's own address.
    UINT_PTR ViewToMessageValue(IFrameView* view) override { return std::bit_cast<UINT_PTR>(view); }
    IFrameView* ViewFromMessageValue(UINT_PTR value) override { return std::bit_cast<IFrameView*>(value); }

    std::shared_ptr<CImageSelection> BuildImageSelection(int, const utility::intrusive_ptr<odm::SeriesBase_C>&) override
    {
        return nullptr;
    }
    bool CanShowSelectionInViewMode(int, const CImageSelection&) override { return false; }
    odm::SeriesSubset BuildKeySelection(int, const utility::intrusive_ptr<odm::SeriesBase_C>&,
                                        const std::vector<std::int32_t>&) override;
    odm::SeriesSubset GetSelectionSubset(const CImageSelection&) override { return {}; }
    bool IsSameSelection(const CImageSelection&, const CImageSelection&) override { return false; }
    std::shared_ptr<CImageSelection> GetVolumeSelectionForView(int, IFrameView*) override { return nullptr; }
    bool CanBuildVolumeFromSelection(int, const CImageSelection&) override { return false; }

    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> GetFusionCandidateSeries(
        const utility::intrusive_ptr<odm::SeriesBase_C>&) override;
    odm::SeriesSubset Get3DViewBaseSeries(C3DView&) override;
    bool IsCurrentObjectFlagSet(CViewContext&) override { return false; }
};

// Null returns to the stand-in.
void SetViewBaseServices(std::unique_ptr<ViewBaseServices> services);
ViewBaseServices& GetViewBaseServices();
