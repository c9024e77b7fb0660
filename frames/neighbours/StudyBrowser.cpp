#include "frames/neighbours/StudyBrowser.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

class StudyBrowserStandIn final : public StudyBrowserServices {
public:
    void ShowStudiesExplorer(CGenericFrameWnd*, std::int32_t, std::int32_t) override {}
};

constinit frames::ServiceSlot<StudyBrowserServices, StudyBrowserStandIn> g_studyBrowserSlot;

}

void SetStudyBrowserServices(std::unique_ptr<StudyBrowserServices> services)
{
    g_studyBrowserSlot.Set(std::move(services));
}

StudyBrowserServices& GetStudyBrowserServices()
{
    return g_studyBrowserSlot.Get();
}
