#pragma once
// The application object of the test process: made once, bound to the settings store, and
// kept for the whole process as the program keeps its own. Its construction makes the program's
// own module the resource module; the tests' texts stay those of the English pack, as the
// language step of the start-up makes them.
#include "app/core/CQuenryApp.h"
#include "platform/resources/ResourceModule.h"

namespace apptest {

inline CQuenryApp& TheApplication()
{
    static CQuenryApp* const application = [] {
        const HINSTANCE texts = AfxGetResourceHandle();
        auto* made = new CQuenryApp;
        AfxSetResourceHandle(texts);
        return made;
    }();
    return *application;
}

}
