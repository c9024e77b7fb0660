#include "tests/FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace {

// The armed failure of this thread; none while `armed` is false.
struct ArmedFailure {
    bool armed = false;
    std::size_t size = 0;
    int skipped = 0;
    bool failed = false;
};
thread_local ArmedFailure t_failure;

void* Allocate(std::size_t size)
{
    ArmedFailure& failure = t_failure;
    if (failure.armed && !failure.failed && (failure.size == 0 || failure.size == size)) {
        if (failure.skipped == 0) {
            failure.failed = true;
            throw std::bad_alloc();
        }
        --failure.skipped;
    }
    for (;;) {
        if (void* block = std::malloc(size != 0 ? size : 1))
            return block;
        // As the standard allocator does: the installed handler frees memory or throws.
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

}

namespace qvtest {

FailingAllocation::FailingAllocation(std::size_t size, int skipped)
{
    t_failure = ArmedFailure{true, size, skipped, false};
}

FailingAllocation::~FailingAllocation()
{
    t_failure = ArmedFailure{};
}

bool FailingAllocation::Failed() const
{
    return t_failure.failed;
}

}

// Never inlined: the compiler would see operator new's block freed by free and warn of a
// mismatch. The nothrow forms are replaced too, so that each block goes back the way it came.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    return Allocate(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
