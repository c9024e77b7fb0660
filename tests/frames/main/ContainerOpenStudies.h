#pragma once
// The application's answer about its open studies, taken from the application state's studies
// container, for tests that open and close studies there.
#include "app/core/OpenStudies.h"
#include "app/state/Global_C.h"
#include "studies/StudiesContainer_C.h"

namespace framestest {

class ContainerOpenStudies final : public IOpenStudies {
public:
    bool HasOpenStudies() override { return !Global_C::Instance().GetOpenStudies().GetStudies()->empty(); }
    StudiesContainer_C* GetStudiesContainer() override { return &Global_C::Instance().GetOpenStudies(); }
};

}
