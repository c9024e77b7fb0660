/*
 * Hands the profile one function-local application object during static initialization, ahead of
 * the fixtures that check for it.
 */
#include "tests/frames/FrameTestSupport.h"

namespace framestest {

TestApplication& TheTestApplication()
{
    static TestApplication application;
    return application;
}

namespace {

const bool kTestApplicationRegistered = [] {
    Profile::RegisterApp(&TheTestApplication());
    return true;
}();

}

}
