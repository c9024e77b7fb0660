#pragma once
// The application object of the test process: made once, bound to the settings store, and
// kept for the whole process as the program keeps its own.
#include "app/core/CQuenryApp.h"

namespace apptest {

inline CQuenryApp& TheApplication()
{
    static CQuenryApp* const application = [] {
        auto* made = new CQuenryApp;
        made->BindSettingsStore();
        return made;
    }();
    return *application;
}

}
