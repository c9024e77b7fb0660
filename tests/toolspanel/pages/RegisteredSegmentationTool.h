#pragma once
// The program's measurement services registered for a scene of the tools panel's tests, so that a
// main frame made meanwhile holds the real segmentation tool in its real tools handler. The
// frames' test support stands its own empty types in for the tools handler and the measurement
// manager, so the scene's own sources never see the real ones: this file names no measurement
// type, and its source is compiled alone.
#include <memory>

class CGenericFrameWnd;

namespace roidrawingtest {

class RegisteredMeasurementServices {
public:
    RegisteredMeasurementServices();
    ~RegisteredMeasurementServices();
    RegisteredMeasurementServices(const RegisteredMeasurementServices&) = delete;
    RegisteredMeasurementServices& operator=(const RegisteredMeasurementServices&) = delete;

private:
    struct Registration;
    std::unique_ptr<Registration> m_registration;
};

// Whether the frame's tools handler holds the segmentation tool.
bool HasSegmentationTool(CGenericFrameWnd& frame);
// The tool's variant as its last set-up left it: on sections of a section view, or on images.
void SetSegmentationToolOnSections(CGenericFrameWnd& frame, bool sections);

}
