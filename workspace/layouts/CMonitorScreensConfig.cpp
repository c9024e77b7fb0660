#include "workspace/layouts/CMonitorScreensConfig.h"

#include "core/records/CRLTBuffer.h"

#include <cstdlib>
#include <new>

namespace {

// The smallest record a monitor needs: a tag 44 header (flag byte, one tag byte, one length
// byte) and its rectangle. A count of monitors is believed only as far as the bytes
// behind it could hold that many.
constexpr std::uint32_t kSmallestMonitorRecord = 3 + sizeof(RECT);

// Largest difference of two work areas, in pixels, that still counts as the same monitor.
constexpr std::int64_t kSameAreaTolerance = 0x100000;

// Width times height with 32-bit wrap-around, as the areas were always compared; rectangles
// read from records may be anything, so the product must not overflow a signed type.
std::int32_t AreaOf(const RECT& rect)
{
    const std::uint32_t width = static_cast<std::uint32_t>(rect.right) - static_cast<std::uint32_t>(rect.left);
    const std::uint32_t height = static_cast<std::uint32_t>(rect.bottom) - static_cast<std::uint32_t>(rect.top);
    return static_cast<std::int32_t>(width * height);
}

bool IsListIndex(std::int32_t index, std::size_t listCount)
{
    return index >= 0 && static_cast<std::size_t>(index) < listCount;
}

}

CMonitorScreensConfig::CMonitorScreensConfig(const CMonitorScreensConfig& other)
    : CValidator(), monitors(other.monitors), screenLists(other.screenLists)
{
}

CMonitorScreensConfig& CMonitorScreensConfig::operator=(const CMonitorScreensConfig& other)
{
    monitors = other.monitors;
    screenLists = other.screenLists;
    valid = true;
    return *this;
}

CMonitorScreensConfig::CMonitorScreensConfig(const CRLTBuffer& record)
{
    const std::uint8_t* cursor = nullptr;
    std::uint32_t remaining = 0;
    if (record.HasError() || record.GetTag() != kRecordTag || !record.GetData(cursor, remaining)) {
        valid = false;
        return;
    }
    std::int32_t listIndex = 0;
    bool readable = true;
    while (cursor != nullptr && remaining > 0) {
        const CRLTBuffer child(cursor, remaining);
        if (child.HasError())
            continue;
        switch (child.GetTag()) {
        case kMonitorCountTag: {
            const auto count = child.GetValue<std::int32_t>();
            if (count <= 0)
                break;
            if (static_cast<std::uint32_t>(count) > remaining / kSmallestMonitorRecord) {
                readable = false;
                break;
            }
            screenLists.assign(static_cast<std::size_t>(count), {});
            monitors.reserve(static_cast<std::size_t>(count));
            listIndex = 0;
            break;
        }
        case kMonitorRectTag: {
            const std::uint8_t* data = nullptr;
            std::uint32_t length = 0;
            if (!child.GetData(data, length) || length != sizeof(RECT)) {
                readable = false;
                break;
            }
            monitors.push_back({child.GetValue<RECT>(), true, 0});
            break;
        }
        case kInUseTag:
            // The flag belongs to the monitor before it; without one there is nothing to mark.
            if (monitors.empty()) {
                readable = false;
                break;
            }
            monitors.back().inUse = child.GetValue<std::uint8_t>() != 0;
            break;
        case kListIndexTag:
            listIndex = child.GetValue<std::int32_t>();
            if (!IsListIndex(listIndex, screenLists.size()))
                readable = false;
            break;
        case kScreenIndexTag:
            if (!IsListIndex(listIndex, screenLists.size())) {
                readable = false;
                break;
            }
            screenLists[static_cast<std::size_t>(listIndex)].push_back(child.GetValue<std::int32_t>());
            break;
        default:
            break;
        }
    }
    valid = readable && screenLists.size() == monitors.size();
}

CMonitorScreensConfig CMonitorScreensConfig::FromRLT(const CRLTBuffer& record)
{
    return CMonitorScreensConfig(record);
}

std::unique_ptr<CRLTBuffer> CMonitorScreensConfig::ToRLT() const
{
    if (monitors.empty() || monitors.size() != screenLists.size())
        return nullptr;
    try {
        CRLTBufferList children;
        const auto count = static_cast<std::int32_t>(monitors.size());
        children.push_back(std::make_unique<CRLTBuffer>(count, kMonitorCountTag));
        for (const Monitor& monitor : monitors) {
            children.push_back(std::make_unique<CRLTBuffer>(monitor.rect, kMonitorRectTag));
            const std::uint8_t inUse = monitor.inUse ? 1 : 0;
            children.push_back(std::make_unique<CRLTBuffer>(inUse, kInUseTag));
        }
        for (std::int32_t index = 0; index < count; ++index) {
            children.push_back(std::make_unique<CRLTBuffer>(index, kListIndexTag));
            for (const std::int32_t screen : screenLists[static_cast<std::size_t>(index)])
                children.push_back(std::make_unique<CRLTBuffer>(screen, kScreenIndexTag));
        }
        auto record = std::make_unique<CRLTBuffer>(children, kRecordTag);
        if (record->HasError())
            return nullptr;
        return record;
    } catch (const std::bad_alloc&) {
        // The owners store no configuration when none can be built.
        return nullptr;
    }
}

bool CMonitorScreensConfig::SameScreens(const std::vector<Monitor>& other) const
{
    if (other.size() != monitors.size())
        return false;
    for (std::size_t index = 0; index < monitors.size(); ++index) {
        if (monitors[index].inUse != other[index].inUse)
            return false;
        const std::int64_t difference = std::int64_t{AreaOf(monitors[index].rect)} - AreaOf(other[index].rect);
        if (std::llabs(difference) > kSameAreaTolerance)
            return false;
    }
    return true;
}
