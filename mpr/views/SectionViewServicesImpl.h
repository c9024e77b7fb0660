#pragma once
// The frames' questions to the section views, as the section views answer them: which view is
// one, the series it shows, its standard orientation, plane, online switch and section, and the
// section views made in place of another view, the rotating projection's job, and the
// reprojection view the DRR page makes and fills. The curved reformation operations keep the
// stand-in's "none" until their subsystem registers them.
#include "frames/neighbours/SectionViews.h"

namespace mpr {

class SectionViewServicesImpl : public SectionViewStandIn {
public:
    CSectionView* AsSectionView(IFrameView& view) override;
    bool ShowsSeries(CSectionView& view, const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    void SetStandardOrientation(CSectionView& view, int number) override;
    IFrameView* ReplaceWithSectionView(IFrameView& view, const std::shared_ptr<CImageSelection>& selection,
                                       const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                       const ImageData::ViewSettings* settings, int orientation) override;
    void SetPlane(CSectionView& view, const zolib::Plane& plane, bool update) override;
    void RecalculatePlainSection(CSectionView& view) override;

    odm::SeriesSubset GetSectionSource(CSectionView& view) override;
    utility::intrusive_ptr<odm::Image> GetSectionSourceImage(CSectionView& view) override;

    void SetOnline(CSectionView& view, bool online, bool updateNow) override;
    bool HasValidSection(CSectionView& view) override;
    bool HasSectionImage(CSectionView& view) override;
    utility::intrusive_ptr<odm::Image> GetFirstSlice(CSectionView& view) override;
    void RebuildImageGraph(CSectionView& view) override;
    int GetOrientation(CSectionView& view) override;
    bool IsOnline(CSectionView& view) override;
    IFrameView* ReplaceWithOrientedSectionView(IFrameView& view, const std::shared_ptr<CImageSelection>& selection,
                                               const ImageData::ViewSettings& settings,
                                               const std::vector<std::int32_t>& colourMaps, int orientation,
                                               std::uint32_t markBits,
                                               const utility::intrusive_ptr<odm::Image>& currentObject) override;
    bool HasOrthogonaler(CSectionView& view) override;

    // The rotating projection. The frame names a job by the address its messages carry: a job
    // that has gone, or that waits for no hand-over, is left alone.
    std::unique_ptr<CWorkerThread> CreateProjectionJob(CGenericFrameWnd& frame, const CMIPCreateInfo& info,
                                                       bool quiet) override;
    IFrameView* GetProjectionJobView(CWorkerThread& job) override;
    utility::intrusive_ptr<odm::SeriesBase_C> GetProjectionJobSeries(CWorkerThread& job) override;
    void FinishProjectionJob(CWorkerThread& job) override;
    StoredProjectionParameters GetStoredProjectionParameters(odm::Image& projection) override;

    // --- The reprojection view (mpr/reprojection/SectionViewServicesImplReprojection.cpp)
    // A view made here belongs to the caller until it is handed over to a cell, then to its
    // window (the rule of SectionViewServices).
    CReprojectionView* AsReprojectionView(IFrameView& view) override;
    odm::SeriesSubset GetReprojectionSource(CReprojectionView& view) override;
    CReprojectionView* ConstructReprojectionView(const odm::SeriesSubset& selection) override;
    bool CreateReprojectionWindow(CReprojectionView& view, CWnd& parent) override;
    void DestroyReprojectionView(CReprojectionView& view) override;
    IFrameView* GetReprojectionFrameView(CReprojectionView& view) override;
    void HandOverReprojectionViewToCell(CReprojectionView& view) override;
    bool HasReprojectionWindow(CReprojectionView& view) override;
    ReprojectionParameters GetReprojectionParameters(CReprojectionView& view) override;
    void SetReprojectionParameters(CReprojectionView& view, const ReprojectionParameters& parameters) override;
    void SetReprojectionSelection(CReprojectionView& view, const odm::SeriesSubset& selection) override;
    std::int32_t GetReprojectionOutputSize(CReprojectionView& view) override;
    bool IsReprojectionComputed(CReprojectionView& view) override;
    void SetReprojectionComputed(CReprojectionView& view) override;
    zolib::Point3 GetReprojectionUpVector(CReprojectionView& view) override;
    void SetReprojectionUpVector(CReprojectionView& view, const zolib::Point3& up) override;
    bool SetReprojectionResult(CReprojectionView& view, const std::vector<std::int32_t>& sums, std::int32_t minimum,
                               std::int32_t maximum) override;
};
}
