#include "frames/main/ContourClipboard.h"

#include "platform/base/GlobalMemory.h"
#include "platform/window/ClipboardFunctions.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kContourCountBytes = sizeof(std::int32_t);
constexpr std::size_t kContourPointBytes = 2 * sizeof(double);

// Closes the clipboard the scope opened.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) : m_open(OpenClipboard(owner) != FALSE) {}
    ~OpenedClipboard()
    {
        if (m_open)
            (void)CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    [[nodiscard]] bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

// The locked memory of a block, unlocked when the scope ends.
class LockedBlock {
public:
    explicit LockedBlock(HGLOBAL block) : m_block(block), m_bytes(static_cast<unsigned char*>(GlobalLock(block))) {}
    ~LockedBlock()
    {
        if (m_bytes != nullptr)
            (void)GlobalUnlock(m_block);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    [[nodiscard]] unsigned char* Bytes() const { return m_bytes; }

private:
    HGLOBAL m_block;
    unsigned char* m_bytes;
};

std::optional<zolib::Polygon> ParseContourBlock(const unsigned char* bytes, std::size_t size)
{
    if (size < kContourCountBytes)
        return std::nullopt;
    std::int32_t count = 0;
    std::memcpy(&count, bytes, sizeof count);
    if (count < 0 || static_cast<std::size_t>(count) > (size - kContourCountBytes) / kContourPointBytes)
        return std::nullopt;
    zolib::Polygon outline;
    const unsigned char* point = bytes + kContourCountBytes;
    for (std::int32_t i = 0; i < count; ++i, point += kContourPointBytes) {
        double x = 0.0;
        double y = 0.0;
        std::memcpy(&x, point, sizeof x);
        std::memcpy(&y, point + sizeof x, sizeof y);
        if (!std::isfinite(x) || !std::isfinite(y))
            return std::nullopt;
        outline.AddPoint(zolib::Point2(x, y));
    }
    return outline;
}

}

std::size_t frames::ContourClipboardBlockSize(std::size_t points)
{
    return kContourCountBytes + kContourPointBytes * points;
}

bool frames::PutContourOnClipboard(HWND owner, UINT format, const zolib::Polygon& outline)
{
    const auto count = static_cast<std::int32_t>(outline.GetSize());
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, ContourClipboardBlockSize(static_cast<std::size_t>(count)));
    if (block == nullptr)
        return false;
    {
        const LockedBlock locked(block);
        if (locked.Bytes() == nullptr) {
            (void)GlobalFree(block);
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
    if (!clipboard.IsOpen() || EmptyClipboard() == FALSE || SetClipboardData(format, block) == nullptr) {
        (void)GlobalFree(block);
        return false;
    }
    return true;
}

std::optional<zolib::Polygon> frames::ReadContourFromClipboard(HWND owner, UINT format)
{
    const OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen())
        return std::nullopt;
    HGLOBAL block = GetClipboardData(format);
    if (block == nullptr)
        return std::nullopt;
    const std::size_t size = GlobalSize(block);
    const LockedBlock locked(block);
    if (locked.Bytes() == nullptr)
        return std::nullopt;
    return ParseContourBlock(locked.Bytes(), size);
}
