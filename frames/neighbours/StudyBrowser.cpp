/*
 * Routes study browser calls through one slot, filled by the setter and read by the getter.
 */
#include "frames/neighbours/StudyBrowser.h"

#include "app/core/ServiceSlot.h"

namespace {

// Constant-initialized, so static initializers elsewhere can already use it.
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
