/*
 * Builds a byte map of memory and reads blocks, free runs and texts back out of it. DrawPicture
 * clears the bytes, lets the address-space walk and the frame buffers mark theirs through
 * MarkRange, and then measures the free runs. Marks only ever raise a byte, so the numeric order
 * of the kinds decides which one shows where several share a pixel. BlockAt relies on the odd
 * first-page values to tell neighbouring regions apart, and TipTextFor words its result. No state
 * is kept here: the caller owns the pixels.
 */
#include "ui/diagnostics/MemoryMapPicture.h"
#include "imagedata/AccountedBuffers.h"
#include "platform/base/VirtualMemory.h"
#include "platform/threads/Threads.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace MemoryMap {
namespace {

constexpr std::uint64_t kPageBytes = 4096;
// Where the walk stops: the last 64 KiB below 4 GiB hold nothing the picture could tell apart.
constexpr std::uint64_t kWalkEnd = 0xFFFF0000;

// The order of the tests matters. Free regions go first because their Type is undefined, and the
// image test precedes the state tests so that reserved parts of a mapped image count as image.
// Other mappings are judged by their state alone.
std::uint8_t KindOf(const MEMORY_BASIC_INFORMATION& info)
{
    if (info.State == MEM_FREE)
        return kFree;
    if (info.Type == MEM_IMAGE)
        return kImage;
    if (info.State == MEM_RESERVE)
        return kReserved;
    if (info.State == MEM_COMMIT)
        return kCommitted;
    return kOtherState;
}

std::uint8_t FrameKindOf(ManagedMemory::PoolReference pool)
{
    switch (pool) {
    case ManagedMemory::PoolReference::Sources:
        return kSourceFrame;
    case ManagedMemory::PoolReference::Displayed:
        return kDisplayFrame;
    case ManagedMemory::PoolReference::Processing:
        break;
    }
    return kGeneralFrame;
}

// Keeps the stronger mark. A 16 KiB pixel may hold several small regions, and frame kinds (8 to
// 13) win over reserved, committed and image marks (2 to 7) in whatever order they are drawn.
void Raise(std::uint8_t& pixel, std::uint8_t value)
{
    pixel = std::max(pixel, value);
}

}

void MarkRange(Pixels pixels, std::uint64_t address, std::uint64_t size, std::uint8_t kind)
{
    // Besides marking nothing, this keeps start + size - 1 below from wrapping under zero.
    if (size == 0)
        return;
    size = std::min(size, kPictureBytes);
    const std::uint64_t start = address % kPictureBytes;
    const std::uint64_t first = start / kBytesPerPixel;
    // Counts the pixels touched, not size / 16 KiB: address 20480 with size 20000 ends at byte
    // 40479 and so touches pixels 1 and 2. A full 4 GiB starting inside a pixel would touch
    // 262145, its first one twice, hence the cap.
    const std::uint64_t count = std::min<std::uint64_t>((start + size - 1) / kBytesPerPixel - first + 1, kPixelCount);
    Raise(pixels[first], static_cast<std::uint8_t>(kind + 1));
    for (std::uint64_t n = 1; n < count; ++n)
        Raise(pixels[(first + n) % kPixelCount], kind);
}

void MarkAddressSpace(Pixels pixels)
{
    std::uint64_t address = 0;
    while (true) {
        MEMORY_BASIC_INFORMATION info{};
        std::uint64_t base = address;
        std::uint64_t size = kPageBytes;
        std::uint8_t kind = kCommitted;
        // When the query fails, the defaults above hold: the address counts as one committed page
        // and the walk moves on by 4 KiB.
        if (VirtualQuery(reinterpret_cast<LPCVOID>(address), &info, sizeof info) != 0) {
            base = reinterpret_cast<std::uint64_t>(info.BaseAddress);
            size = info.RegionSize;
            kind = KindOf(info);
        }
        // Regions of a 64-bit address space may be terabytes long: only their part in the
        // picture is marked, which is what stepping their pages would have marked.
        if (kind != kFree && base < kPictureBytes)
            MarkRange(pixels, base, std::min(size, kPictureBytes - base), kind);
        // The first test ends the walk if the sum overflows or a region has no length; without it
        // the loop could run for ever.
        const std::uint64_t next = base + size;
        if (next <= base || next >= kWalkEnd)
            break;
        address = next;
    }
}

void MarkFrameCaches(Pixels pixels)
{
    // Buffers above 4 GiB are drawn too, since MarkRange keeps only the low 32 bits of an address:
    // one at 0x123400000 appears at 0x23400000.
    ManagedMemory::VisitAccountedBuffers(
        [&](ManagedMemory::PoolReference pool, const ManagedMemory::AccountedBuffer& buffer) {
            MarkRange(pixels, reinterpret_cast<std::uint64_t>(buffer.data), buffer.size, FrameKindOf(pool));
        });
}

std::array<long, 4> LargestFreeRuns(ConstPixels pixels)
{
    std::array<long, 4> largest{};
    const auto insert = [&largest](long run) {
        const auto place = std::find_if(largest.begin(), largest.end(), [run](long entry) { return run >= entry; });
        if (place == largest.end())
            return;
        // Shifts the entries from `place` on down by one, and the last drops out. With {9, 5, 5,
        // 2} a run of 7 gives {9, 7, 5, 5}.
        std::move_backward(place, largest.end() - 1, largest.end());
        *place = run;
    };
    long run = 0;
    for (const std::uint8_t pixel : pixels) {
        if (pixel == kFree) {
            ++run;
            continue;
        }
        insert(run);
        run = 0;
    }
    // A run that reaches the end of the picture has no pixel after it to close it, so it is
    // entered here.
    insert(run);
    return largest;
}

std::array<long, 4> DrawPicture(Pixels pixels)
{
    // Needed because marks never lower a byte: what has been freed since the last drawing would
    // otherwise stay marked.
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
    MarkAddressSpace(pixels);
    MarkFrameCaches(pixels);
    return LargestFreeRuns(pixels);
}

std::wstring CaptionFor(const std::array<long, 4>& runs)
{
    const auto mebibytes = [](long pixels) { return (pixels / 64) % 4096; };
    wchar_t text[128];
    std::swprintf(text, std::size(text), L"Memory Map [LargestFree = %ld MB, %ld MB, %ld MB, %ld MB]",
                  mebibytes(runs[0]), mebibytes(runs[1]), mebibytes(runs[2]), mebibytes(runs[3]));
    return text;
}

// Take pixels 0 0 3 2 2 0 and index 4: the search goes back to the odd 3 at index 2, the kind
// becomes 2, and two more pixels follow. The block starts at 32768 and is 49152 bytes long. A
// neighbour of the same kind opens with an odd value, which ends the count.
Block BlockAt(ConstPixels pixels, std::size_t index)
{
    index = std::min(index, kPixelCount - 1);
    while (index > 0) {
        const std::uint8_t value = pixels[index];
        if (value == kFree ? pixels[index - 1] != kFree : (value & 1) != 0)
            break;
        --index;
    }
    const auto kind = static_cast<std::uint8_t>(pixels[index] & ~1u);
    std::size_t count = 1;
    while (index + count < kPixelCount && pixels[index + count] == kind)
        ++count;
    return Block{index * kBytesPerPixel, count * kBytesPerPixel, kind};
}

std::wstring TipTextFor(const Block& block)
{
    // Both ends fit 32 bits because a block lies within the picture, and the last byte is
    // inclusive. The block of 49152 bytes at 32768 reads "00008000-00013FFF RESERVED (48 KB)".
    // From 1 MiB up, sizes are cut to whole MiB.
    const auto first = static_cast<unsigned>(block.start);
    const auto last = static_cast<unsigned>(block.start + block.size - 1);
    const bool kilobytes = block.size < 1024 * 1024;
    const long amount = static_cast<long>(kilobytes ? block.size / 1024 : block.size / (1024 * 1024));
    const wchar_t unit = kilobytes ? L'K' : L'M';
    const wchar_t* what = nullptr;
    switch (block.kind) {
    case kFree:
        what = L"FREE";
        break;
    case kReserved:
        what = L"RESERVED";
        break;
    case kCommitted:
        what = L"COMMITED";
        break;
    case kSourceFrame:
        what = L"ImageData::FrameData (source)";
        break;
    case kDisplayFrame:
        what = L"ImageData::FrameData (display)";
        break;
    case kGeneralFrame:
        what = L"ImageData::FrameData (general)";
        break;
    case kImage: {
        wchar_t name[260] = L"???";
        if (GetMappedFileNameW(GetCurrentProcess(), reinterpret_cast<LPVOID>(block.start), name, 260) == 0)
            std::wcscpy(name, L"???");
        wchar_t text[320];
        std::swprintf(text, std::size(text), L"%08X-%08X MAPPED FILE (%ls)", first, last, name);
        return text;
    }
    default:
        return {};
    }
    wchar_t text[128];
    std::swprintf(text, std::size(text), L"%08X-%08X %ls (%ld %lcB)", first, last, what, amount, unit);
    return text;
}

}
