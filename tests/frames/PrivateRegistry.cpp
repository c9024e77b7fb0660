// Several processes of this test program run at once and some write settings before their first
// read: every process keeps a registry of its own.
#include "tests/platform/registry/RegistryTestSupport.h"

namespace {

const bool kFramesPrivateRegistry = qvtest::PrepareRegistryEnvironment(nullptr);

}
