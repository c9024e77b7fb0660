/*
 * Puts the real measurement services in place for as long as a RegisteredMeasurementServices
 * object lives, and reaches a frame's segmentation tool through its tools handler.
 */
#include "tests/toolspanel/pages/RegisteredSegmentationTool.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "measurements/tools/CRoiSegmentationTool.h"
#include "measurements/tools/CToolsHandler.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"

namespace roidrawingtest {

namespace {

CRoiSegmentationTool* ToolOf(CGenericFrameWnd& frame)
{
    // A frame may have no handler yet; that counts as having no tool.
    CToolsHandler* handler = frame.GetToolsHandler();
    return handler != nullptr ? handler->FindTool<CRoiSegmentationTool>() : nullptr;
}

}

struct RegisteredMeasurementServices::Registration {
    managertest::RegisteredMeasurements measurements;
};

RegisteredMeasurementServices::RegisteredMeasurementServices() : m_registration(std::make_unique<Registration>()) {}

// Defined here because unique_ptr can destroy Registration only where the type is complete.
RegisteredMeasurementServices::~RegisteredMeasurementServices() = default;

bool HasSegmentationTool(CGenericFrameWnd& frame)
{
    return ToolOf(frame) != nullptr;
}

void SetSegmentationToolOnSections(CGenericFrameWnd& frame, bool sections)
{
    if (CRoiSegmentationTool* tool = ToolOf(frame))
        tool->m_inSectionView = sections;
}

}
