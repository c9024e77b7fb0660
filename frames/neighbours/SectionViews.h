#pragma once
// What the frames use of the section views (multiplanar reformation): turning a view into a section
// view of a series and placing its plane (the automation command that shows a plane of a series,
// the section slots of hanging protocols), their online flag, and the projection job computed for a
// view. Until mpr/ registers the subsystem's services at start-up, no view is a section view and
// none can be made, so the command answers that it failed and a section slot shows its first image
// plainly.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point3.h"
#include "objectmodel/SeriesSubset.h"

#include <cstdint>
#include <memory>
#include <vector>

class IFrameView;
class CCPRView;
class CGenericFrameWnd;
class CMIPCreateInfo;
class CImageSelection;
class CReprojectionView;
class CSectionView;
class CTransversalController;
class IStructure;
class CWorkerThread;
class CWnd;

namespace odm {
class Image;
class ImageList_C;
class SeriesBase_C;
}

namespace ImageData {
class ViewSettings;
}

namespace zolib {
class Plane;
}

// What a projection the program stored records of how it was computed: its mode (0 maximum,
// 1 minimum) and the region it was limited to.
struct StoredProjectionParameters {
    StoredProjectionParameters();
    ~StoredProjectionParameters();
    StoredProjectionParameters(const StoredProjectionParameters&);
    StoredProjectionParameters& operator=(const StoredProjectionParameters&);

    std::int32_t mode = 0;
    std::uint8_t hasRegion = 0;
    utility::intrusive_ptr<IStructure> region;
    std::uint8_t regionFlag = 0; // set: the projection covers the outside of the region
    float regionValue = 0.0f;    // the margin around the region, mm
};

// A section made for one automatic segmentation run (the sections subsystem's CSection on an image
// list and a plane); the run hands it to the structures' section worker and lets it go afterwards.
class PlainSection {
public:
    virtual ~PlainSection() = default;
};

// What a reprojection view is computed with: the view point and the target (patient
// coordinates, mm), the physical width and height of the detector (mm) and the direction preset
// (0 anterior, 1 right, 2 top, 3 arbitrary points).
struct ReprojectionParameters {
    zolib::Point3 viewPoint{0.0, 0.0, 800.0};
    zolib::Point3 target{0.0, 0.0, 0.0};
    double windowSize = 300.0;
    std::int32_t direction = 0;
};

class SectionViewServices {
public:
    virtual ~SectionViewServices() = default;

    // The view as a section view, or null when it is none.
    virtual CSectionView* AsSectionView(IFrameView& view) = 0;
    // Whether the view's section takes its images from the series.
    virtual bool ShowsSeries(CSectionView& view, const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // Returns the view to its standard orientation `number` (1 the first).
    virtual void SetStandardOrientation(CSectionView& view, int number) = 0;
    // Replaces the view in its cell by a section view of the selection (showing `series`) in
    // standard orientation 1, 2 or 3 through the centre of the volume: the new view, or null.
    // The new view takes the settings when given; without them it takes the view settings the
    // old view's segment keeps for it and the old view's colour-map choice for the series (both
    // dropped when that choice is the modality's default). The segment's flags go with it.
    virtual IFrameView* ReplaceWithSectionView(IFrameView& view, const std::shared_ptr<CImageSelection>& selection,
                                               const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                               const ImageData::ViewSettings* settings, int orientation) = 0;
    // Gives the view its plane (normalised); `update` redraws the section lines.
    virtual void SetPlane(CSectionView& view, const zolib::Plane& plane, bool update) = 0;
    // Normalises the two in-plane axes and recomputes the section as a plain reslice (mode 0,
    // thickness 0) through the section cache.
    virtual void RecalculatePlainSection(CSectionView& view) = 0;

    // --- Projection parameters and the base series of derived views ------------------------------
    // The series and the part of it that the view's section was cut from.
    virtual odm::SeriesSubset GetSectionSource(CSectionView& view) = 0;
    // The section's own source image, or null when it has none.
    virtual utility::intrusive_ptr<odm::Image> GetSectionSourceImage(CSectionView& view) = 0;
    // The view as a reprojection view, or null when it is none.
    virtual CReprojectionView* AsReprojectionView(IFrameView& view) = 0;
    // The series and the part of it that the reprojection is computed from.
    virtual odm::SeriesSubset GetReprojectionSource(CReprojectionView& view) = 0;
    // What the stored projection image records of its computation (read from the private
    // elements of its object).
    virtual StoredProjectionParameters GetStoredProjectionParameters(odm::Image& projection) = 0;

    // --- Image sets of hanging protocols ----------------------------------------------------------
    // The online flag of the section views linked to the view (or of the view alone, then
    // brought up to date at once when asked).
    virtual void SetOnline(CSectionView& view, bool online, bool updateNow) = 0;
    // --- Projections computed for a view
    // The rotating-projection job of the frame for the parameters, its worker thread not started;
    // `quiet` keeps its errors from being shown. Null when none can be made.
    virtual std::unique_ptr<CWorkerThread> CreateProjectionJob(CGenericFrameWnd& frame, const CMIPCreateInfo& info,
                                                               bool quiet) = 0;
    // --- The rotating projection's messages to the main frame --------------------------------------
    // The view the job computes for (null: the active view), and the projection series it made.
    virtual IFrameView* GetProjectionJobView(CWorkerThread& job) = 0;
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetProjectionJobSeries(CWorkerThread& job) = 0;
    // The job fills an empty description of its derived series, stores the projection series and
    // sets its completion event, which its worker waits on.
    virtual void FinishProjectionJob(CWorkerThread& job) = 0;
    // --- The measurement tools of the main frame
    // Whether the view holds a section whose validity flag is set.
    virtual bool HasValidSection(CSectionView& view) = 0;
    // --- View-tool commands of the main frame
    // Whether the view holds a computed section image now.
    virtual bool HasSectionImage(CSectionView& view) = 0;
    // --- Image processing
    // Slice 0 of the view's section, or null.
    virtual utility::intrusive_ptr<odm::Image> GetFirstSlice(CSectionView& view) = 0;
    // Rebuilds the view's image-data graph from its data provider; nothing without a graph.
    virtual void RebuildImageGraph(CSectionView& view) = 0;
    // --- The zoom manager: the curved-reformation views' transversal controllers
    // The view as a CPR view, or null when it is none.
    virtual CCPRView* AsCprView(IFrameView& view) = 0;
    // The controller of the view's transversal views (counted), or null.
    virtual std::shared_ptr<CTransversalController> GetTransversalController(CCPRView& view) = 0;
    // Recomputes the plane of transversal view 1, 2 or 3 from the centre line.
    virtual void UpdateTransversalView(CTransversalController& controller, int transversal) = 0;
    // --- The main frame's MPR commands
    // The standard orientation the view shows: 1 axial, 2 sagittal, 3 coronal; 0 another.
    virtual int GetOrientation(CSectionView& view) = 0;
    virtual bool IsOnline(CSectionView& view) = 0;
    // Replaces the view in its cell by a section view of the selection in standard orientation
    // 1, 2 or 3 through the centre of the volume, with the view settings, the two colour maps
    // (none: the modality's default), the segment's mark bits and the object the old view
    // showed: the new view, or null.
    virtual IFrameView* ReplaceWithOrientedSectionView(IFrameView& view,
                                                       const std::shared_ptr<CImageSelection>& selection,
                                                       const ImageData::ViewSettings& settings,
                                                       const std::vector<std::int32_t>& colourMaps, int orientation,
                                                       std::uint32_t markBits,
                                                       const utility::intrusive_ptr<odm::Image>& currentObject) = 0;
    // --- The MPR tool page
    // Whether the view is one of three orthogonal sections held together by a COrthogonaler.
    virtual bool HasOrthogonaler(CSectionView& view) = 0;
    // --- The DRR page and its reprojection computation
    // Who owns a reprojection view made here: the caller, until a pane's cell holds the view and
    // the caller says so (HandOverReprojectionViewToCell); from then on the view is deleted with
    // its window, which the pane destroys when it lets the view go. Until then the window going
    // (its parent destroyed) leaves a view without a window, which the caller still deletes, once,
    // through DestroyReprojectionView.
    // A new reprojection view on the selection, without a window yet; null when none can be made.
    virtual CReprojectionView* ConstructReprojectionView(const odm::SeriesSubset& selection) = 0;
    // Creates the view's window as a visible child of `parent` with an empty title; false when
    // the view has a window already or it could not be made.
    virtual bool CreateReprojectionWindow(CReprojectionView& view, CWnd& parent) = 0;
    // Deletes a view the caller owns, and its window when it has one; a view its cell holds is
    // left to the pane.
    virtual void DestroyReprojectionView(CReprojectionView& view) = 0;
    // The view in its role for the frames and the panes, or null.
    virtual IFrameView* GetReprojectionFrameView(CReprojectionView& view) = 0;
    // The view is in a pane's cell now: its window owns it from here on.
    virtual void HandOverReprojectionViewToCell(CReprojectionView& view) = 0;
    // Whether the view's window exists now.
    virtual bool HasReprojectionWindow(CReprojectionView& view) = 0;
    virtual ReprojectionParameters GetReprojectionParameters(CReprojectionView& view) = 0;
    // Clears the computed flag when a point, the window size (a NaN never equal) or the direction
    // changed; directions 0 and 1 turn the display up vector to (0, 0, 1), direction 2 to
    // (0, 1, 0), and direction 3 keeps the one stored after the last computation.
    virtual void SetReprojectionParameters(CReprojectionView& view, const ReprojectionParameters& parameters) = 0;
    // Stores the selection when it differs (series or key) and clears the computed flag; the view
    // takes its modality from the series. GetReprojectionSource reads it.
    virtual void SetReprojectionSelection(CReprojectionView& view, const odm::SeriesSubset& selection) = 0;
    // The number of detector pixels along each side of the computed image.
    virtual std::int32_t GetReprojectionOutputSize(CReprojectionView& view) = 0;
    // Whether the image the view shows was computed with its present parameters and selection.
    virtual bool IsReprojectionComputed(CReprojectionView& view) = 0;
    virtual void SetReprojectionComputed(CReprojectionView& view) = 0;
    // The direction that is up in the shown image (patient coordinates).
    virtual zolib::Point3 GetReprojectionUpVector(CReprojectionView& view) = 0;
    virtual void SetReprojectionUpVector(CReprojectionView& view, const zolib::Point3& up) = 0;
    // The view copies the size x size sums (detector row 0 first) as its new image, with their
    // smallest and largest value; false when it took nothing (too few sums). Called on the
    // view's own thread, which paints the image.
    [[nodiscard]] virtual bool SetReprojectionResult(CReprojectionView& view, const std::vector<std::int32_t>& sums,
                                                     std::int32_t minimum, std::int32_t maximum) = 0;

    // --- The AutoROI page's section run
    // A new CSection given the image list (CSection::SetImageList with flag 0) and the plane
    // (CSection::SetPlane), its voxel volume built (CSection::GetVolume) and the section computed
    // once without a slab (CSection::Calculate); it lives as long as the run holds it. Null when
    // none can be made.
    [[nodiscard]] virtual std::unique_ptr<PlainSection> CreatePlainSection(
        const utility::intrusive_ptr<odm::ImageList_C>& images, const zolib::Plane& plane) = 0;
};

// The subsystem's answers before it registers: no section view, no action.
class SectionViewStandIn : public SectionViewServices {
public:
    CSectionView* AsSectionView(IFrameView&) override { return nullptr; }
    bool ShowsSeries(CSectionView&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override { return false; }
    void SetStandardOrientation(CSectionView&, int) override {}
    IFrameView* ReplaceWithSectionView(IFrameView&, const std::shared_ptr<CImageSelection>&,
                                       const utility::intrusive_ptr<odm::SeriesBase_C>&, const ImageData::ViewSettings*,
                                       int) override
    {
        return nullptr;
    }
    void SetPlane(CSectionView&, const zolib::Plane&, bool) override {}
    void RecalculatePlainSection(CSectionView&) override {}

    // Projection parameters and the base series of derived views.
    odm::SeriesSubset GetSectionSource(CSectionView&) override;
    utility::intrusive_ptr<odm::Image> GetSectionSourceImage(CSectionView&) override;
    CReprojectionView* AsReprojectionView(IFrameView&) override { return nullptr; }
    odm::SeriesSubset GetReprojectionSource(CReprojectionView&) override;
    StoredProjectionParameters GetStoredProjectionParameters(odm::Image&) override;
    // Image sets of hanging protocols.
    void SetOnline(CSectionView&, bool, bool) override {}
    // Projections computed for a view.
    std::unique_ptr<CWorkerThread> CreateProjectionJob(CGenericFrameWnd&, const CMIPCreateInfo&, bool) override;
    // The rotating projection's messages to the main frame.
    IFrameView* GetProjectionJobView(CWorkerThread&) override { return nullptr; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetProjectionJobSeries(CWorkerThread&) override;
    void FinishProjectionJob(CWorkerThread&) override {}
    // The measurement tools of the main frame.
    bool HasValidSection(CSectionView&) override { return false; }
    // View-tool commands of the main frame.
    bool HasSectionImage(CSectionView&) override { return false; }
    // Image processing.
    utility::intrusive_ptr<odm::Image> GetFirstSlice(CSectionView&) override;
    void RebuildImageGraph(CSectionView&) override {}
    // The zoom manager.
    CCPRView* AsCprView(IFrameView&) override { return nullptr; }
    std::shared_ptr<CTransversalController> GetTransversalController(CCPRView&) override { return nullptr; }
    void UpdateTransversalView(CTransversalController&, int) override {}
    // The main frame's MPR commands.
    int GetOrientation(CSectionView&) override { return 0; }
    bool IsOnline(CSectionView&) override { return false; }
    IFrameView* ReplaceWithOrientedSectionView(IFrameView&, const std::shared_ptr<CImageSelection>&,
                                               const ImageData::ViewSettings&, const std::vector<std::int32_t>&, int,
                                               std::uint32_t, const utility::intrusive_ptr<odm::Image>&) override
    {
        return nullptr;
    }
    // The MPR tool page.
    bool HasOrthogonaler(CSectionView&) override { return false; }
    // The DRR page and its reprojection computation: no view is made, none answers.
    CReprojectionView* ConstructReprojectionView(const odm::SeriesSubset&) override { return nullptr; }
    bool CreateReprojectionWindow(CReprojectionView&, CWnd&) override { return false; }
    void DestroyReprojectionView(CReprojectionView&) override {}
    IFrameView* GetReprojectionFrameView(CReprojectionView&) override { return nullptr; }
    void HandOverReprojectionViewToCell(CReprojectionView&) override {}
    bool HasReprojectionWindow(CReprojectionView&) override { return false; }
    ReprojectionParameters GetReprojectionParameters(CReprojectionView&) override { return {}; }
    void SetReprojectionParameters(CReprojectionView&, const ReprojectionParameters&) override {}
    void SetReprojectionSelection(CReprojectionView&, const odm::SeriesSubset&) override {}
    std::int32_t GetReprojectionOutputSize(CReprojectionView&) override { return 0; }
    bool IsReprojectionComputed(CReprojectionView&) override { return false; }
    void SetReprojectionComputed(CReprojectionView&) override {}
    zolib::Point3 GetReprojectionUpVector(CReprojectionView&) override { return {}; }
    void SetReprojectionUpVector(CReprojectionView&, const zolib::Point3&) override {}
    bool SetReprojectionResult(CReprojectionView&, const std::vector<std::int32_t>&, std::int32_t,
                               std::int32_t) override
    {
        return false;
    }
    // The AutoROI page's section run: no section is made (the CSection with SetImageList, SetPlane,
    // GetVolume and Calculate is the sections subsystem's).
    std::unique_ptr<PlainSection> CreatePlainSection(const utility::intrusive_ptr<odm::ImageList_C>&,
                                                     const zolib::Plane&) override
    {
        return nullptr;
    }
};

// Null returns to the stand-in.
void SetSectionViewServices(std::unique_ptr<SectionViewServices> services);
SectionViewServices& GetSectionViewServices();
// A test's answers while the override lives.
app::ServiceOverride<SectionViewServices> OverrideSectionViewServices(SectionViewServices& services);
