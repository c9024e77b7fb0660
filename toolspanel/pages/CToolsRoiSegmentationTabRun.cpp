// Start: the segmentation run over the tool's images or sections, and the end of the pending
// segmentation that follows it whatever the run answered.
#include "toolspanel/pages/CToolsRoiSegmentationTab.h"

#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/SectionViews.h"
#include "measurements/tools/CRoiSegmentationTool.h"
#include "objectmodel/ImageList_C.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/pages/GeometricImages.h"

#include <cstdint>
#include <memory>

namespace {

// The box is filled in by the same GetConstraintBox call whose result becomes the constrained
// flag, so the two are always taken together.
AutoRoiThresholds ThresholdsOf(const CRoiSegmentationTool& tool)
{
    AutoRoiThresholds thresholds;
    thresholds.lower = tool.m_lowThreshold;
    thresholds.upper = tool.m_highThreshold;
    thresholds.useUpper = tool.m_useUpperThreshold;
    thresholds.withHoles = tool.m_withHoles;
    thresholds.singlePolygon = tool.m_singlePolygon;
    thresholds.constrained = tool.GetConstraintBox(thresholds.box);
    return thresholds;
}

// Segments parallel sections on the plane the tool shows. Without a section object the run is
// skipped quietly, and the caller still ends the segmentation.
void RunOverSections(CRoiSegmentationTool& tool, IStructure& structure, const AutoRoiThresholds& thresholds)
{
    const std::unique_ptr<PlainSection> section =
        GetSectionViewServices().CreatePlainSection(tool.m_sectionImages, tool.m_plane);
    if (section == nullptr)
        return;
    const zolib::Plane& plane = tool.m_plane;
    // The chosen ends are pulled onto the grid that passes through the current plane at whole
    // intervals, so the section on screen lies on that grid.
    const toolspanel::SnappedSectionRange range =
        toolspanel::SnapSectionRange(plane.D(), tool.m_interval, tool.m_firstPlane.D(), tool.m_lastPlane.D());
    const zolib::Plane start(plane.A(), plane.B(), plane.C(), range.start);
    const zolib::Plane end(plane.A(), plane.B(), plane.C(), range.end);
    RoiServices& rois = GetRoiServices();
    // The worker is owned here and lives until its run returns; a null worker means there is
    // nothing to run.
    if (const std::unique_ptr<AutoRoiWorker> worker =
            rois.SetupAutoRoiMPR(structure, *section, start, end, tool.m_interval, thresholds))
        rois.RunAutoRoiMPR(*worker);
}

void RunOverImages(CRoiSegmentationTool& tool, IStructure& structure, const AutoRoiThresholds& thresholds)
{
    const utility::intrusive_ptr<odm::ImageList_C> images = toolspanel::GeometricImagesOf(tool.m_series);
    // Without an image list both indices are -1 and go to the setup as they are, which decides
    // whether there is a worker.
    const std::int64_t first = images ? images->IndexOf(tool.m_firstImage) : -1;
    const std::int64_t last = images ? images->IndexOf(tool.m_lastImage) : -1;
    RoiServices& rois = GetRoiServices();
    if (const std::unique_ptr<AutoRoiWorker> worker =
            rois.SetupAutoRoi(structure, thresholds, static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)))
        rois.RunAutoRoi(*worker);
}

}

void CToolsRoiSegmentationTab::RunSegmentation()
{
    CRoiSegmentationTool* tool = GetTool();
    if (toolspanel::ActiveViewerFrame() == nullptr || tool == nullptr || !tool->m_structure)
        return;
    // The tool lets go of its structure when the run's notifications reach it; the run keeps it.
    const utility::intrusive_ptr<IStructure> structure = tool->m_structure;
    // The threshold values are copied before the run, so later changes to the tool do not alter
    // them.
    const AutoRoiThresholds thresholds = ThresholdsOf(*tool);
    if (tool->m_inSectionView) {
        // A depth range without positions (offsets of a degenerate geometry) has no sections to
        // segment.
        BuildPositionList();
        // The positions serve only as a test here; the range itself comes from the tool's first
        // and last plane.
        if (!m_positions.empty())
            RunOverSections(*tool, *structure, thresholds);
    } else
        RunOverImages(*tool, *structure, thresholds);
    // Reached by both variants, also when no worker was made. Only the early return above, without
    // a frame, tool or structure, skips it.
    EndSegmentation();
}
