/*
 * Prepares the registry environment during static initialisation, before any test body runs.
 */
#include "tests/platform/registry/RegistryTestSupport.h"

namespace {

int RunChild(const std::string& role);
const bool kEnvironment = qvtest::PrepareRegistryEnvironment(&RunChild);

int RunChild(const std::string&)
{
    return kEnvironment ? 99 : 98;
}

}
