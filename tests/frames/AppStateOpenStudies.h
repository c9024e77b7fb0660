#pragma once
// The application's answer about its open studies, taken from the application state's container,
// so that a test opens and closes studies there and the frames' "a study is open" rules follow.
#include "app/core/OpenStudies.h"
#include "app/state/Global_C.h"
#include "studies/StudiesContainer_C.h"

namespace framestest {

class AppStateOpenStudies final : public IOpenStudies {
public:
    bool HasOpenStudies() override { return !Global_C::Instance().GetOpenStudies().GetStudies()->empty(); }
    StudiesContainer_C* GetStudiesContainer() override { return &Global_C::Instance().GetOpenStudies(); }
};

}
