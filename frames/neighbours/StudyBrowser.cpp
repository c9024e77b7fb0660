#include "frames/neighbours/StudyBrowser.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

class StudyBrowserStandIn final : public StudyBrowserServices {
public:
    void ShowStudiesExplorer(CGenericFrameWnd*, std::int32_t, std::int32_t) override {}
};

frames::ServiceSlot<StudyBrowserServices, StudyBrowserStandIn>& StudyBrowserSlot()
{
    static frames::ServiceSlot<StudyBrowserServices, StudyBrowserStandIn> slot;
    return slot;
}

}

void SetStudyBrowserServices(std::unique_ptr<StudyBrowserServices> services)
{
    StudyBrowserSlot().Set(std::move(services));
}

StudyBrowserServices& GetStudyBrowserServices()
{
    return StudyBrowserSlot().Get();
}
