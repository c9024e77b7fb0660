/*
 * Counts the references to a lent buffer and frees it through its hook when the last one goes.
 * Frames made over the same counter agree on one buffer: the first publishes its pixels, and later
 * ones wait for them and give back their own. Copies add a reference, moves carry it over, and
 * Reset, which the destructor and move assignment also use, drops it.
 */
#include "imagedata/FrameData.h"
#include "imagedata/FrameDataRefCounter.h"
#include "imagedata/FrameDataRelease_Generic.h"
#include <thread>
#include <utility>

namespace ImageData {
namespace {

// Turns of the wait for a counter's published pixels before each further turn yields.
constexpr int kSpinTurnsBeforeYield = 1000;

// Waits without a time limit, so the frame that raised the count from zero must publish a pointer
// that is not null. The first 1000 turns spin, and from the next one on the thread yields.
void* WaitForPublishedPixels(FrameDataRefCounter& counter) noexcept
{
    int turns = 0;
    for (;;) {
        if (void* published = counter.pixels.load())
            return published;
        if (++turns > kSpinTurnsBeforeYield)
            std::this_thread::yield();
    }
}

}

FrameData::FrameData(const Data* lender, void* buffer, std::uint64_t size, std::int32_t bits,
                     FrameDataRelease_Generic* releaseHook)
    : pixels(buffer), byteSize(size), bitsPerPixel(bits), node(lender)
{
    if (releaseHook == nullptr)
        return;
    FrameDataRefCounter* counter = releaseHook->GetRefCounter(lender, buffer, size);
    if (counter != nullptr) {
        // fetch_add returns the count before the addition, so exactly one of several threads
        // starting from zero sees 0 and publishes. If A sees 0 and B sees 1, the count is 2 and
        // both end up with A's buffer.
        if (counter->count.fetch_add(1) == 0) {
            counter->hook = releaseHook;
            counter->pixels.exchange(buffer);
        } else {
            // Another thread lent the same buffer slot first: keep its buffer, give back ours.
            void* published = WaitForPublishedPixels(*counter);
            if (published != buffer) {
                // The duplicate has no owner, so giving back the surplus buffer leaves the shared
                // count alone.
                FrameData duplicate;
                duplicate.pixels = buffer;
                duplicate.byteSize = size;
                duplicate.bitsPerPixel = bits;
                duplicate.node = lender;
                duplicate.hook = releaseHook;
                releaseHook->Release(duplicate);
                // The hook may have deleted itself in Release, so neither pointer is kept.
                duplicate.pixels = nullptr;
                duplicate.hook = nullptr;
                pixels = published;
                // From here on the frame uses the publisher's hook, because that one frees the
                // buffer it now refers to. Size and bit depth stay those the caller gave.
                releaseHook = counter->hook;
            }
        }
    }
    owner = counter;
    hook = releaseHook;
}

FrameData::FrameData(const FrameData& other) noexcept
    : owner(other.owner), pixels(other.pixels), byteSize(other.byteSize),
      bitsPerPixel(other.bitsPerPixel), node(other.node), hook(other.hook)
{
    // The source frame holds a reference during the copy, so the count is at least 1 and cannot
    // look like a first lending.
    if (owner != nullptr)
        owner->count.fetch_add(1);
}

FrameData::FrameData(FrameData&& other) noexcept
    : owner(std::exchange(other.owner, nullptr)), pixels(std::exchange(other.pixels, nullptr)),
      byteSize(std::exchange(other.byteSize, 0)), bitsPerPixel(std::exchange(other.bitsPerPixel, 0)),
      node(std::exchange(other.node, nullptr)), hook(std::exchange(other.hook, nullptr))
{
}

FrameData& FrameData::operator=(const FrameData& other) noexcept
{
    if (this != &other) {
        // The copy takes its reference before the move drops the old one. If both frames share a
        // buffer, its count therefore never reaches zero in between.
        FrameData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

FrameData& FrameData::operator=(FrameData&& other) noexcept
{
    // Without this test, Reset would empty the frame before its own fields are read.
    if (this != &other) {
        Reset();
        owner = std::exchange(other.owner, nullptr);
        pixels = std::exchange(other.pixels, nullptr);
        byteSize = std::exchange(other.byteSize, 0);
        bitsPerPixel = std::exchange(other.bitsPerPixel, 0);
        node = std::exchange(other.node, nullptr);
        hook = std::exchange(other.hook, nullptr);
    }
    return *this;
}

FrameData::~FrameData() { Reset(); }

void FrameData::Reset() noexcept
{
    // fetch_sub returns the count before the subtraction, so 1 marks the last reference. A frame
    // without an owner is only cleared.
    if (owner != nullptr && owner->count.fetch_sub(1) == 1) {
        void* expected = pixels;
        // Withdraws the published pointer only while it is still this buffer. Once the count is
        // zero, another thread may already have published a new buffer over the same counter, and
        // that one must stay.
        owner->pixels.compare_exchange_strong(expected, nullptr);
        if (hook != nullptr)
            hook->Release(*this);
    }
    // The hook may be gone by now, so the fields are only overwritten and no longer followed. A
    // second Reset finds no owner and does nothing more.
    owner = nullptr;
    pixels = nullptr;
    byteSize = 0;
    bitsPerPixel = 0;
    node = nullptr;
    hook = nullptr;
}

}
