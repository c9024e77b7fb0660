// Installs the named events while the program's static objects are constructed, before any
// code can name an event.
#include "platform/ipc/NamedEvent.h"

namespace {

const bool g_namedEventsInstalled = [] {
    platform::InstallNamedEvents();
    return true;
}();

}
