#pragma once
// What segments ask of the folders after them: the calling thread's value-ratio measurement,
// the views they create in panes, the selection and fusion tests of the view folders, and the
// bridge between the frames' view objects and the segments' side of them. The later
// folders register their implementation at start-up; until then there is no measurement, no view
// is made, every test answers no and the calls do nothing.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "objectmodel/SeriesSubset.h"
#include "workspace/Forward.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBaseView;
class CMultipleViewPane;
class CWorkingAreaWnd;
class FusionSettings;
class IColorPaletteView;
class ISegmentPane;
class ISegmentView;

namespace ImageData {
class ViewSettings;
}

namespace odm {
class CorrelationBase_C;
class Image;
class SeriesBase_C;
}

// One region measured in a view, on the plane the view showed.
class IMeasuredRegion {
public:
    virtual ~IMeasuredRegion() = default;
    // Whether the region has a valid position in the view.
    [[nodiscard]] virtual bool AcceptsView(const ISegmentView& view) const = 0;
};

class IValueRatio {
public:
    struct Side {
        std::shared_ptr<IMeasuredRegion> region;
        ISegmentView* view = nullptr; // The views outlive the measurement's use of them.
        zolib::Plane plane;
    };
    virtual ~IValueRatio() = default;
    [[nodiscard]] virtual bool IsClosed() const = 0;
    // Side 0 is A, side 1 is B.
    [[nodiscard]] virtual Side GetSide(int side) const = 0;
    // Replaces the side whose region is the same object.
    virtual void SetSide(const std::shared_ptr<IMeasuredRegion>& region, ISegmentView* view) = 0;
};

class WorkspaceServices {
public:
    virtual ~WorkspaceServices() = default;
    // The calling thread's value-ratio measurement (made on first use).
    [[nodiscard]] virtual IValueRatio& GetThreadValueRatio() = 0;

    // --- Views made in a pane (null when none can be made) -----------------------------------
    // An image view as a child window of the pane; by default the stand-in cell view (none for a
    // pane that is no multiple-view pane).
    [[nodiscard]] virtual ISegmentView* CreateImageViewInPane(ISegmentPane& pane,
                                                              const ImageData::ViewSettings* settings);
    // A print-composer view for a cell of a pane of kind 1; by default the stand-in cell view.
    [[nodiscard]] virtual ISegmentView* CreatePrintViewInPane(ISegmentPane& pane);
    [[nodiscard]] virtual ISegmentView* CreateFusionImageView(ISegmentPane& /*pane*/, const FusionSettings& /*fusion*/,
                                                              const ImageData::ViewSettings& /*settings*/)
    {
        return nullptr;
    }
    // Line points only for a segment of a linked pair (null otherwise).
    [[nodiscard]] virtual ISegmentView* CreateFusionSectionView(ISegmentPane& /*pane*/, const zolib::Plane& /*plane*/,
                                                                const FusionSettings& /*fusion*/,
                                                                const ImageData::ViewSettings& /*settings*/,
                                                                std::int32_t /*orientation*/,
                                                                const zolib::Point3* /*lineStart*/,
                                                                const zolib::Point3* /*lineEnd*/)
    {
        return nullptr;
    }
    // A section view of the selection with the orientation (1, 2, 3 standard, else oblique).
    [[nodiscard]] virtual ISegmentView* CreateSectionView(ISegmentPane& /*pane*/, const ImageSelection& /*selection*/,
                                                          std::int32_t /*orientation*/)
    {
        return nullptr;
    }
    // Carries a section plane (and the two line points when given) through the correlation; a
    // null correlation leaves them as they are.
    virtual void TransformSectionPlane(const utility::intrusive_ptr<odm::CorrelationBase_C>& correlation,
                                       zolib::Plane& plane, zolib::Point3* first, zolib::Point3* second);

    // --- Selections and fusion tests of the view folders -------------------------------------
    // A selection of the series with an empty dimension key, built for a view kind.
    [[nodiscard]] virtual ImageSelection BuildImageSelection(
        std::int32_t kind, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
        const std::vector<utility::intrusive_ptr<odm::Image>>& images);
    // The view's current series object: its view context's, else (when asked) its segment's.
    [[nodiscard]] virtual utility::intrusive_ptr<odm::SeriesBase_C> GetViewSeriesObject(const ISegmentView& view,
                                                                                        bool askSegment);
    [[nodiscard]] virtual bool CanFuseWithSeries(const ImageSelection& /*base*/, const ImageSelection& /*selection*/)
    {
        return false;
    }
    [[nodiscard]] virtual bool CanFuseSelections(const ImageSelection& /*first*/, const ImageSelection& /*second*/)
    {
        return false;
    }
    [[nodiscard]] virtual bool CanBuildVolumeFromSelection(std::int32_t /*viewKind*/,
                                                           const ImageSelection& /*selection*/)
    {
        return false;
    }
    // Whether the fusion view holds a correlation with the image's series (the view's own answer
    // when it has a fusion side).
    [[nodiscard]] virtual bool HasCorrelationWithImage(const ISegmentView& view,
                                                       const utility::intrusive_ptr<odm::Image>& image);

    // --- The frames' view objects as segments see them (null both ways until the view
    // folders register) ----------------------------------------------------------------------
    [[nodiscard]] virtual ISegmentView* AsSegmentView(CBaseView& /*view*/) { return nullptr; }
    [[nodiscard]] virtual CBaseView* AsBaseView(ISegmentView& /*view*/) { return nullptr; }
    [[nodiscard]] virtual ISegmentPane* AsSegmentPane(CMultipleViewPane& /*pane*/) { return nullptr; }
    [[nodiscard]] virtual CMultipleViewPane* AsMultipleViewPane(ISegmentPane& /*pane*/) { return nullptr; }
    // The segments' side of a frame view through the registered services; null without them.
    [[nodiscard]] static ISegmentView* SegmentViewOf(CBaseView& view);

    // --- Views the manager gives up ----------------------------------------------------------
    // A view made for a cell that the pane refused: its folder destroys it.
    virtual void DestroyView(ISegmentView& /*view*/) {}

    // --- The panes' palettes and the tools of the measurement folder --------------------------
    // The colour palette beside a pane; by default the stand-in palette window.
    [[nodiscard]] virtual std::unique_ptr<IColorPaletteView> CreateColorPaletteView(CMultipleViewPane& pane);
    // The thread's value-ratio measurement is shown the view (its ShowOnView).
    virtual void ShowValueRatioOnView(ISegmentView& /*view*/) {}
    // Every registered mouse tool gets the view (the tools handler's SetViewForAllTools).
    virtual void SetViewForAllTools(ISegmentView* /*view*/) {}

    // --- Content of applied layouts: the section, fusion, curved-reformation, waveform, 3D,
    // projection and analysis views of later folders, and the tools panel (the content block)

    // (end of the content block)

    // --- Filling layouts: what a view offers of its selection and data (the fill block)

    // (end of the fill block)

    // --- Working-area lifecycle: the measurement tools (the lifecycle block)
    // The measurement manager lets go of a working area that is hidden: the measurement being
    // drawn or edited in its selected view ends, the tool of that view starts over and every
    // view of its panes is cleaned up.
    virtual void ReleaseWorkingArea(CWorkingAreaWnd& /*area*/) {}

    // (end of the lifecycle block)

    // Installs the services (null unregisters).
    static void Register(std::shared_ptr<WorkspaceServices> services);
    [[nodiscard]] static std::shared_ptr<WorkspaceServices> Get();
};
