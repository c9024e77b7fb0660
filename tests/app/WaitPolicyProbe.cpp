// Starts as the viewer starts, then prints the OpenMP wait policy it runs with and its arguments.
#include "app/core/PassiveOpenMpWait.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[gnu::constructor(101)]] void BeforeEverythingElse()
{
    EnsurePassiveOpenMpWait();
}

}

int main(int argc, char** argv)
{
    const char* policy = std::getenv("OMP_WAIT_POLICY");
    std::printf("%s", policy != nullptr ? policy : "(unset)");
    for (int i = 1; i < argc; ++i)
        std::printf(" %s", argv[i]);
    std::printf("\n");
    return 0;
}
