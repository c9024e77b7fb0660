#pragma once
// The interface scale of the process while the object lives; the scale set before it (the
// system's when none was) given back after.
#include "platform/mfc/core/CGlobalData.h"

namespace uitest {

class InterfaceScale {
public:
    explicit InterfaceScale(double scale) : m_previous(GetGlobalData().GetExplicitScale())
    {
        GetGlobalData().SetInterfaceScale(scale);
    }
    ~InterfaceScale() { GetGlobalData().SetInterfaceScale(m_previous); }
    InterfaceScale(const InterfaceScale&) = delete;
    InterfaceScale& operator=(const InterfaceScale&) = delete;

private:
    double m_previous;
};

} // namespace uitest
