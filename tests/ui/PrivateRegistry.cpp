// Several processes of this test program run at once, and some of their tests write the
// program's switches into the settings before the first read: every process keeps a registry of
// its own, so that no test reads a value another process wrote for itself.
#include "tests/platform/registry/RegistryTestSupport.h"

namespace {

const bool kPrivateRegistry = qvtest::PrepareRegistryEnvironment(nullptr);

}
