#pragma once
// Makes one allocation of this thread through the global operator new fail with std::bad_alloc,
// as an allocation fails when memory runs out. A program that uses it links
// tests/FailingAllocation.cpp, which replaces the global operator new and delete with ones over
// malloc and free; without an armed failure they only allocate.
#include <cstddef>

namespace qvtest {

class FailingAllocation {
public:
    // While this object lives, the allocations of this thread of exactly `size` bytes (any size
    // for 0) are counted: the first `skipped` of them succeed, the next one fails, and the ones
    // after it succeed again.
    explicit FailingAllocation(std::size_t size, int skipped = 0);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether the allocation failed.
    bool Failed() const;
};

}
