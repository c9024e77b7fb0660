#include "objectmodel/ProjectionTest.h"

#include <memory>
#include <mutex>
#include <utility>

namespace odm {
namespace {

std::mutex g_testLock; // Guards g_test.
// Shared, so that a caller keeps the test it took while another thread replaces it.
std::shared_ptr<const ProjectionSourceTest> g_test;

}

void RegisterProjectionSourceTest(ProjectionSourceTest test)
{
    std::shared_ptr<const ProjectionSourceTest> next;
    if (test)
        next = std::make_shared<const ProjectionSourceTest>(std::move(test));
    std::shared_ptr<const ProjectionSourceTest> previous;
    {
        std::lock_guard guard(g_testLock);
        previous = std::exchange(g_test, std::move(next));
    }
}

bool TestProjectionSource(const utility::intrusive_ptr<SeriesBase_C>& series, const std::vector<std::int32_t>& key)
{
    std::shared_ptr<const ProjectionSourceTest> test;
    {
        std::lock_guard guard(g_testLock);
        test = g_test;
    }
    // Called without the registry lock: building a projection source takes series locks.
    return test && (*test)(series, key);
}

}
