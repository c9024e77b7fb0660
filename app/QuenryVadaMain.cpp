#include "app/notify/StartNotificationContextsFirst.h"
#include "platform/controls/ControlClasses.h"
#include "studies/OnDemandLoad.h"
#include "studies/RegisterPrivateDictionaries.h"

#include <cstdio>

// The viewer depends on the start-up library at load time through this symbol, so that the
// library is mapped and initialised before the viewer's own initialisation runs.
extern "C" void* volatile _QuenryDLL;

int main()
{
    _QuenryDLL = nullptr;
    // The predefined controls' classes exist before the first window.
    platform::RegisterControlClasses();
    // Before any DICOM object is read.
    RegisterPrivateDictionaries();
    // The object model's on-demand loads reach the loader, which their first request starts.
    OnDemandLoad::RegisterProcessLoader();
    std::fputs("QuenryVada: this build holds the core library, the settings store, the DICOM object\n"
               "model's file input and part of the local study store. The viewer's windows, DICOM\n"
               "import and views are not built yet, so there is nothing to show: the program ends here.\n",
               stderr);
    return 1;
}
