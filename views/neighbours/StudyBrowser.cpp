/*
 * Keeps the one slot that the set, get and override functions share; constinit guarantees constant
 * initialisation, so even another file's static initialiser finds it ready.
 */
#include "views/neighbours/StudyBrowser.h"

#include "app/core/ServiceSlot.h"

namespace views {

namespace {

constinit app::ServiceSlot<StudyBrowserServices, StudyBrowserStandIn> g_studyBrowserSlot;

}

void SetStudyBrowserServices(std::unique_ptr<StudyBrowserServices> services)
{
    g_studyBrowserSlot.Set(std::move(services));
}

StudyBrowserServices& GetStudyBrowserServices()
{
    return g_studyBrowserSlot.Get();
}

app::ServiceOverride<StudyBrowserServices> OverrideStudyBrowserServices(StudyBrowserServices& services)
{
    return g_studyBrowserSlot.Override(services);
}

}
