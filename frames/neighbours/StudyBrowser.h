#pragma once
// What the frames use of the study browser: the studies explorer. Until browser/ registers the
// subsystem's services at start-up, the explorer never opens.
#include "app/core/ServiceSlot.h"

#include <cstdint>
#include <memory>

class CGenericFrameWnd;

class StudyBrowserServices {
public:
    virtual ~StudyBrowserServices() = default;

    // Opens the studies explorer modally for the frame and carries out the command chosen in it.
    virtual void ShowStudiesExplorer(CGenericFrameWnd* frame, std::int32_t page, std::int32_t flag) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class StudyBrowserStandIn : public StudyBrowserServices {
public:
    void ShowStudiesExplorer(CGenericFrameWnd*, std::int32_t, std::int32_t) override {}
};

// Null returns to the stand-in.
void SetStudyBrowserServices(std::unique_ptr<StudyBrowserServices> services);
StudyBrowserServices& GetStudyBrowserServices();
// A test's answers while the override lives.
app::ServiceOverride<StudyBrowserServices> OverrideStudyBrowserServices(StudyBrowserServices& services);
