/*
 * Writes a polygon into a movable global memory block for the clipboard and reads it back with
 * checks. Every clipboard call goes through a replaceable set of calls, while the memory functions
 * are called directly. Two scope objects pair opening with closing and locking with unlocking, so
 * early returns need no cleanup of either. Writing fills and unlocks the block before the
 * clipboard is opened; reading opens the clipboard first and keeps it open until the points are
 * copied out.
 */
#include "frames/main/ContourClipboard.h"

#include "platform/base/GlobalMemory.h"
#include "platform/window/ClipboardFunctions.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kContourCountBytes = sizeof(std::uint32_t);
constexpr std::size_t kContourPointBytes = 2 * sizeof(double);

frames::ContourClipboardCalls& PlatformCalls()
{
    // Built on first use and kept for the life of the program, so the reference stays valid.
    static frames::ContourClipboardCalls calls;
    return calls;
}

// Atomic: the clipboard may be used from more than one thread, though a test installs calls on one.
std::atomic<frames::ContourClipboardCalls*> g_calls{nullptr};

frames::ContourClipboardCalls& Calls()
{
    frames::ContourClipboardCalls* calls = g_calls.load();
    return calls != nullptr ? *calls : PlatformCalls();
}

// Closes the clipboard the scope opened.
class OpenedClipboard {
public:
    // The result is remembered because only a successful opening may be paired with a close;
    // closing after a refusal would be a call without a match.
    explicit OpenedClipboard(HWND owner) : m_open(Calls().Open(owner) != FALSE) {}
    ~OpenedClipboard()
    {
        if (m_open)
            Calls().Close();
    }
    // A copy would close the clipboard a second time.
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

// The locked memory of a block, unlocked when the scope ends.
class LockedBlock {
public:
    // GlobalLock answers null on failure; the destructor then skips the unlock, and users have to
    // test Bytes() first.
    explicit LockedBlock(HGLOBAL block) : m_block(block), m_bytes(static_cast<unsigned char*>(GlobalLock(block))) {}
    ~LockedBlock()
    {
        if (m_bytes != nullptr)
            GlobalUnlock(m_block);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    unsigned char* Bytes() const { return m_bytes; }

private:
    HGLOBAL m_block;
    unsigned char* m_bytes;
};

std::optional<zolib::Polygon> ParseContourBlock(const unsigned char* bytes, std::size_t size)
{
    if (size < kContourCountBytes)
        return std::nullopt;
    std::uint32_t count = 0;
    std::memcpy(&count, bytes, sizeof count);
    // The points must fit the block; the bound is taken without a product that could wrap.
    if (std::uint64_t{count} > (std::uint64_t{size} - kContourCountBytes) / kContourPointBytes)
        return std::nullopt;
    zolib::Polygon outline;
    const unsigned char* point = bytes + kContourCountBytes;
    for (std::uint32_t i = 0; i < count; ++i, point += kContourPointBytes) {
        double x = 0.0;
        double y = 0.0;
        // Copied bytewise because the doubles start at offset 4 and need not be aligned for direct
        // access.
        std::memcpy(&x, point, sizeof x);
        std::memcpy(&y, point + sizeof x, sizeof y);
        if (!std::isfinite(x) || !std::isfinite(y))
            return std::nullopt;
        outline.AddPoint(zolib::Point2(x, y));
    }
    return outline;
}

}

BOOL frames::ContourClipboardCalls::Open(HWND owner)
{
    return OpenClipboard(owner);
}

BOOL frames::ContourClipboardCalls::Empty()
{
    return EmptyClipboard();
}

HANDLE frames::ContourClipboardCalls::SetData(UINT format, HANDLE block)
{
    return SetClipboardData(format, block);
}

HANDLE frames::ContourClipboardCalls::GetData(UINT format)
{
    return GetClipboardData(format);
}

BOOL frames::ContourClipboardCalls::Close()
{
    return CloseClipboard();
}

frames::ContourClipboardCalls* frames::UseContourClipboardCalls(ContourClipboardCalls* calls)
{
    return g_calls.exchange(calls);
}

std::size_t frames::ContourClipboardBlockSize(std::size_t points)
{
    return kContourCountBytes + kContourPointBytes * points;
}

bool frames::PutContourOnClipboard(HWND owner, UINT format, const zolib::Polygon& outline)
{
    const auto count = static_cast<std::uint32_t>(outline.GetSize());
    // The clipboard takes only memory allocated as movable. Three points need 4 + 16 * 3 = 52
    // bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, ContourClipboardBlockSize(static_cast<std::size_t>(count)));
    if (block == nullptr)
        return false;
    {
        // This inner scope ends the lock before the block is handed over, as SetClipboardData
        // requires.
        const LockedBlock locked(block);
        if (locked.Bytes() == nullptr) {
            GlobalFree(block);
            return false;
        }
        unsigned char* out = locked.Bytes();
        std::memcpy(out, &count, sizeof count);
        out += kContourCountBytes;
        for (const zolib::Point2& point : outline.GetPoints()) {
            std::memcpy(out, &point.x, sizeof point.x);
            std::memcpy(out + sizeof point.x, &point.y, sizeof point.y);
            out += kContourPointBytes;
        }
    }
    const OpenedClipboard clipboard(owner);
    // The order is fixed: emptying makes the opener the clipboard's owner, and only then is the
    // data placed. Until SetData succeeds the block belongs to this function, so a refusal at any
    // step frees it.
    if (!clipboard.IsOpen() || Calls().Empty() == FALSE || Calls().SetData(format, block) == nullptr) {
        GlobalFree(block);
        return false;
    }
    // The system owns the block from here on; freeing it would destroy the clipboard's data.
    return true;
}

bool frames::IsContourOnClipboard(HWND owner, UINT format)
{
    const OpenedClipboard clipboard(owner);
    return clipboard.IsOpen() && Calls().GetData(format) != nullptr;
}

std::optional<zolib::Polygon> frames::ReadContourFromClipboard(HWND owner, UINT format)
{
    const OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen())
        return std::nullopt;
    HGLOBAL block = Calls().GetData(format);
    if (block == nullptr)
        return std::nullopt;
    const std::size_t size = GlobalSize(block);
    // Declared after the clipboard scope and so destroyed before it: the block is unlocked while
    // the clipboard is still open. The block stays the clipboard's and is not freed here.
    const LockedBlock locked(block);
    if (locked.Bytes() == nullptr)
        return std::nullopt;
    return ParseContourBlock(locked.Bytes(), size);
}
