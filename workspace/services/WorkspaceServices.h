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
#include <string>
#include <vector>

class CBaseView;
class CFrameWnd;
class IFrameView;
class CMultipleViewPane;
class CWorkingAreaWnd;
class FusionSettings;
class IColorPaletteView;
class IFramePane;
class ISectionView;
class ISegmentPane;
class ISegmentView;
class IWaveform;
class ThumbMPRObject;
struct LayoutContent;
struct SeriesWaitSteps;

namespace ColorMaps {
struct ColorMap;
}

namespace ImageData {
class ViewSettings;
}

namespace kos {
class ObjectSelection;
}

namespace odm {
class CorrelationBase_C;
class IStudy;
class QuantitativeAnalysis;
class Image;
class SeriesBase_C;
class VirtualImage_C;
class VirtualSlice;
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
    [[nodiscard]] virtual ISegmentView* AsSegmentView(IFrameView& /*view*/) { return nullptr; }
    [[nodiscard]] virtual IFrameView* AsFrameView(ISegmentView& /*view*/) { return nullptr; }
    // The view's class as the interfaces of the application state name it.
    [[nodiscard]] virtual CBaseView* AsBaseView(ISegmentView& /*view*/) { return nullptr; }
    [[nodiscard]] virtual ISegmentPane* AsSegmentPane(IFramePane& /*pane*/) { return nullptr; }
    [[nodiscard]] virtual IFramePane* AsFramePane(ISegmentPane& /*pane*/) { return nullptr; }
    // The segments' side of a frame view through the registered services; null without them.
    [[nodiscard]] static ISegmentView* SegmentViewOf(IFrameView& view);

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
    // The measurement being drawn or edited ends (in that view, or in whichever view with null),
    // as before the panes that hold it are rebuilt.
    virtual void EndCurrentMeasurement(ISegmentView* /*view*/) {}

    // --- Content of applied layouts: the section, fusion, curved-reformation, waveform, 3D,
    // projection and analysis views of later folders, and the tools panel
    // Every view made here replaces `view` in its pane cell and is answered (null when none is
    // made; the old view then stays). A view's section side, curved-reformation side and so on
    // are asked through these only where the capability interfaces have no such operation.

    // What the view shows, compared with a content's selection by series and key (empty when the
    // view shows nothing).
    [[nodiscard]] virtual ImageSelection GetViewImageSelection(const ISegmentView& view);

    // --- Sections
    // The plane of standard orientation 1 (normal (0, 0, 1)), 2 (normal (1, 0, 0)) or 3 (normal
    // (0, -1, 0)) through the point; any other orientation gives the empty plane.
    [[nodiscard]] virtual zolib::Plane MakeStandardSectionPlane(std::int32_t orientation, const zolib::Point3& point)
    {
        switch (orientation) {
        case 1:
            return zolib::Plane{point, zolib::Point3{0.0, 0.0, 1.0}};
        case 2:
            return zolib::Plane{point, zolib::Point3{1.0, 0.0, 0.0}};
        case 3:
            return zolib::Plane{point, zolib::Point3{0.0, -1.0, 0.0}};
        default:
            return {};
        }
    }
    // A section view of the orientation through the centre of the selection's volume, with the
    // view settings, the curved-reformation path (may be empty), orthogonal role and segment flags.
    [[nodiscard]] virtual ISegmentView* ReplaceWithSectionView(ISegmentView& /*view*/,
                                                               const ImageSelection& /*selection*/,
                                                               const ImageData::ViewSettings& /*settings*/,
                                                               const std::shared_ptr<void>& /*curvedPath*/,
                                                               std::int32_t /*orientation*/, std::int32_t /*role*/,
                                                               std::int32_t /*segmentFlags*/)
    {
        return nullptr;
    }
    // 0 an ordinary section view, 1 to 3 the three linked orthogonal views of an embedded area.
    [[nodiscard]] virtual std::int32_t GetSectionOrthogonalRole(const ISegmentView& /*view*/) { return 0; }
    // Stores the role; the application's section tracker is told when it changed.
    virtual void SetSectionOrthogonalRole(ISegmentView& /*view*/, std::int32_t /*role*/) {}
    // Records the standard orientation the section view now shows.
    virtual void SetSectionOrientation(ISegmentView& /*view*/, std::int32_t /*orientation*/) {}
    // The centre of the volume the section view shows, and of the selection's volume; false (and
    // the point left alone) when there is none.
    [[nodiscard]] virtual bool GetSectionVolumeCenter(const ISegmentView& /*view*/, zolib::Point3& /*center*/)
    {
        return false;
    }
    [[nodiscard]] virtual bool GetSelectionVolumeCenter(const ImageSelection& /*selection*/, zolib::Point3& /*center*/)
    {
        return false;
    }

    // --- Fusion
    // A fusion section view through the plane with the fusion and view settings; null as well
    // when the view has no pane or the fusion settings lack either series of the pair.
    [[nodiscard]] virtual ISegmentView* ReplaceWithFusionSectionView(ISegmentView& /*view*/,
                                                                     const zolib::Plane& /*plane*/,
                                                                     const FusionSettings& /*fusion*/,
                                                                     const ImageData::ViewSettings& /*settings*/,
                                                                     std::int32_t /*orientation*/)
    {
        return nullptr;
    }
    // Clears the segment's two held object references before its view is replaced.
    virtual void ClearHeldReferences(CSegment& /*segment*/, ISegmentView* /*view*/, bool /*flag*/) {}
    // Turns the fusion section view's orthogonal planes by the two steps.
    virtual void RotateOrthogonalPlanes(ISegmentView& /*view*/, std::int32_t /*first*/, std::int32_t /*second*/) {}
    // The colour map of the fusion settings' map kind with their map parameter: for a fusion
    // view (may be null) the map it holds for that kind, else the standard map of the kind;
    // false when the settings choose none.
    [[nodiscard]] virtual bool GetFusionColorMap(const FusionSettings& /*fusion*/, const ISegmentView* /*view*/,
                                                 ColorMaps::ColorMap& /*map*/)
    {
        return false;
    }
    // The pixel value ranges of the fused and the base series; false when the settings hold no
    // fused data.
    [[nodiscard]] virtual bool GetFusedValueRange(const FusionSettings& /*fusion*/, std::int32_t& /*minimum*/,
                                                  std::int32_t& /*maximum*/)
    {
        return false;
    }
    [[nodiscard]] virtual bool GetBaseValueRange(const FusionSettings& /*fusion*/, std::int32_t& /*minimum*/,
                                                 std::int32_t& /*maximum*/)
    {
        return false;
    }

    // --- Curved reformation (the view's side is ICPRView; these are what it lacks)
    [[nodiscard]] virtual ISegmentView* CreateCPRView(ISegmentView& /*view*/, const ImageSelection& /*selection*/,
                                                      const ImageData::ViewSettings& /*settings*/,
                                                      const std::shared_ptr<void>& /*curvedPath*/, bool /*centred*/,
                                                      std::int32_t /*projectionMode*/)
    {
        return nullptr;
    }
    // Both rebuild the view's data.
    virtual void SetCPRCentered(ISegmentView& /*view*/, bool /*centred*/) {}
    [[nodiscard]] virtual std::int32_t GetCPRProjectionMode(const ISegmentView& /*view*/) { return 0; }
    virtual void SetCPRProjectionMode(ISegmentView& /*view*/, std::int32_t /*mode*/) {}
    [[nodiscard]] virtual ImageSelection GetCPRSeriesSubset(const ISegmentView& view);
    // When the view's embedded working area is a curved-reformation area, the view becomes that
    // area's curved-reformation view; false when it has no such area.
    [[nodiscard]] virtual bool SetCurvedMPRWorkingAreaView(ISegmentView& /*view*/) { return false; }
    // That area arranges the section, curved-reformation and transversal views of the view's
    // pane for the subset; nothing when the view's embedded area is no curved-reformation area.
    virtual void ApplyCurvedMPRLayout(ISegmentView& /*view*/, const ImageSelection& /*subset*/, bool /*flag*/) {}

    // --- Waveforms, the analyses tab and the main frame's views in a cell
    [[nodiscard]] virtual ISegmentView* CreateWaveformView(ISegmentView& /*view*/,
                                                           const utility::intrusive_ptr<IWaveform>& /*waveform*/)
    {
        return nullptr;
    }
    // The analyses tab of the tools panel shows the analysis.
    virtual void ShowAnalysisInTab(const utility::intrusive_ptr<odm::QuantitativeAnalysis>& /*analysis*/) {}
    // The main frame's views made in a cell. The main frame does not make them yet; the folder
    // that builds these views answers for it. A 3D view of the selection when its series can be
    // shown in three dimensions (otherwise the view shows the selection's object and stays).
    [[nodiscard]] virtual ISegmentView* Open3DViewInCell(ISegmentView& /*view*/, const ImageSelection& /*selection*/)
    {
        return nullptr;
    }
    // A projection view of the content's primary selection.
    [[nodiscard]] virtual ISegmentView* OpenMIPViewInCell(ISegmentView& /*view*/, const LayoutContent& /*content*/)
    {
        return nullptr;
    }
    // An analysis view of the analysis in the view's pane (grid 1 x 1, cell 0).
    [[nodiscard]] virtual ISegmentView* OpenAnalysisViewInCell(
        ISegmentView& /*view*/, const utility::intrusive_ptr<odm::QuantitativeAnalysis>& /*analysis*/)
    {
        return nullptr;
    }

    // --- Filling layouts: what a view offers of its selection and data
    // Two counted objects a view's data provider keeps for one series, each with the kind of
    // object it is (0: none).
    struct SeriesKeyData {
        std::shared_ptr<void> first;
        std::int32_t firstKind = 0;
        std::shared_ptr<void> second;
        std::int32_t secondKind = 0;
    };
    // The selection a tool of that purpose works on for the view (the view's own, its embedded
    // working area's or the objects an image view loaded); empty by default.
    [[nodiscard]] virtual ImageSelection GetVolumeSelectionForView(std::int32_t purpose, const ISegmentView& view);
    // What the view's data provider keeps for the series of that key; nothing by default.
    [[nodiscard]] virtual SeriesKeyData GetDataForSeriesKey(const ISegmentView& /*view*/, const std::string& /*key*/)
    {
        return {};
    }
    // Whether a fusion view shows its fusion now; off by default.
    [[nodiscard]] virtual bool IsFusionDisplayOn(const ISegmentView& /*view*/) { return false; }

    // --- Working-area lifecycle: the measurement tools
    // The measurement manager lets go of a working area that is hidden: the measurement being
    // drawn or edited in its selected view ends, the tool of that view starts over and every
    // view of its panes is cleaned up.
    virtual void ReleaseWorkingArea(CWorkingAreaWnd& /*area*/) {}

    // --- The embedded working areas' kinds: the registration tool window, a fusion view's fusion
    // display and a view's view mode
    // The working area the main frame's manual-registration tool window works on; null when the
    // tool window does not exist or works on none.
    [[nodiscard]] virtual CWorkingAreaWnd* GetManualRegistrationWorkingArea() { return nullptr; }
    // The tool window works on the area from now on; null detaches it and resets the tool.
    virtual void SetManualRegistrationWorkingArea(CWorkingAreaWnd* /*area*/) {}
    // Switches the fused image display of a fusion view on or off (IsFusionDisplayOn reads it).
    virtual void SetFusionShown(ISegmentView& /*view*/, bool /*shown*/) {}
    // The view's view mode (0 the ordinary one, 18 while a manual registration is edited in it).
    [[nodiscard]] virtual std::int32_t GetViewMode(const ISegmentView& /*view*/) { return 0; }
    virtual void SetViewMode(ISegmentView& /*view*/, std::int32_t /*mode*/) {}

    // --- The orthogonal linker: standard planes and the section lines
    // The plane with its normal made exactly a standard orientation (either sign) when every
    // component lies within 0.01 of it, through the plane's point nearest the origin; any other
    // plane unchanged.
    [[nodiscard]] virtual zolib::Plane SnapToStandardPlane(const zolib::Plane& plane);
    // The section lines that other views draw for the view's section are drawn again.
    virtual void UpdateSection(ISectionView& /*view*/) {}

    // --- Descriptions and notifications of working areas and panes
    // After an object left the program: every segment of the pane's segment manager that lost
    // its series moves on to another one (`notify` as the manager's stepping takes it). Nothing
    // until the segments' series stepping exists.
    virtual void StepOrphanedSegments(CMultipleViewPane& /*pane*/, bool /*notify*/) {}

    // --- Dropping thumbnails: items, frames and volumes
    // What a drop asks of the frame of the target view (the owner frame of its pane). The frames
    // that show these objects implement the first three; until then they do nothing.
    // The frame shows the image in the view (`frame` the frame number).
    virtual void ShowImageInView(CFrameWnd& /*frame*/, ISegmentView& /*view*/,
                                 const utility::intrusive_ptr<odm::Image>& /*image*/, std::int32_t /*frameNumber*/,
                                 bool /*flag*/)
    {
    }
    // The frame opens the saved reformation.
    virtual void OpenMPR(CFrameWnd& /*frame*/, const utility::intrusive_ptr<ThumbMPRObject>& /*mpr*/) {}
    // The frame shows a key object selection with the study of its series, or a series with one
    // of its images, in the view.
    virtual void ShowSelectionInView(CFrameWnd& /*frame*/, ISegmentView& /*view*/,
                                     const utility::intrusive_ptr<kos::ObjectSelection>& /*selection*/,
                                     const utility::intrusive_ptr<odm::IStudy>& /*study*/,
                                     const odm::VirtualSlice& /*slice*/)
    {
    }
    virtual void ShowSelectionInView(CFrameWnd& /*frame*/, ISegmentView& /*view*/,
                                     const utility::intrusive_ptr<odm::SeriesBase_C>& /*series*/,
                                     const utility::intrusive_ptr<odm::Image>& /*image*/)
    {
    }
    // The generic frame shows the placeholder of the series in the view.
    virtual void DisplayImage(CFrameWnd& frame, ISegmentView& view,
                              const utility::intrusive_ptr<odm::VirtualImage_C>& virtualImage,
                              const utility::intrusive_ptr<odm::SeriesBase_C>& series);
    // Whether the frame is the application's main frame.
    [[nodiscard]] virtual bool IsMainFrame(const CFrameWnd& frame);
    // The main frame opens the waveform in its waveform working area.
    virtual void OpenSeries(CFrameWnd& mainFrame, const utility::intrusive_ptr<IWaveform>& waveform);
    // The main frame's fusion series choice is offered the series; true when it took it.
    [[nodiscard]] virtual bool OnFusionSeriesDropped(CFrameWnd& mainFrame,
                                                     const utility::intrusive_ptr<odm::SeriesBase_C>& series);
    // The kind (1 to 5) of the embedded working area whose inner working area holds the view's
    // pane; 0 when it lies in none.
    [[nodiscard]] virtual std::int32_t GetEmbeddedAreaKindOfView(const ISegmentView& view);
    // The kind of the embedded working area the pane's owner frame holds now; 0 when the frame
    // is no embedded-working-area owner or holds none.
    [[nodiscard]] virtual std::int32_t GetOwnerEmbeddedAreaKind(const CMultipleViewPane& pane);
    // Closes and destroys that embedded working area: the view of the main working area that is
    // selected again, or null.
    [[nodiscard]] virtual ISegmentView* CloseOwnerEmbeddedArea(CMultipleViewPane& pane);
    // How the wait for an incomplete dropped series loads, pauses and tells completion.
    [[nodiscard]] virtual SeriesWaitSteps GetSeriesWaitSteps();

    // Installs the services (null unregisters).
    static void Register(std::shared_ptr<WorkspaceServices> services);
    [[nodiscard]] static std::shared_ptr<WorkspaceServices> Get();
};
