#pragma once
#include "platform/resources/ResourceModule.h"

namespace mfctest {

// Makes a module the current resource module (AfxGetResourceHandle) while it lives, the one
// before given back after, so that a case stopped by a failed assertion leaves the module as it
// found it for the cases after it.
class CurrentResourceModule {
public:
    explicit CurrentResourceModule(HINSTANCE module) : m_previous(AfxGetResourceHandle())
    {
        AfxSetResourceHandle(module);
    }
    ~CurrentResourceModule() { AfxSetResourceHandle(m_previous); }
    CurrentResourceModule(const CurrentResourceModule&) = delete;
    CurrentResourceModule& operator=(const CurrentResourceModule&) = delete;

private:
    HINSTANCE m_previous;
};

}
