#include "workspace/layouts/CMonitorScreensConfig.h"

#include "core/records/CRLTBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

using MonitorBytes = std::vector<std::uint8_t>;
using MonitorLists = std::vector<std::vector<std::int32_t>>;

// One record with a one-byte tag and, unless empty, a one-byte length.
MonitorBytes MonitorRecord(std::uint8_t tag, const MonitorBytes& payload)
{
    if (payload.empty())
        return {0x10, tag};
    MonitorBytes out{0x11, tag, static_cast<std::uint8_t>(payload.size())};
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

MonitorBytes MonitorInt(std::uint8_t tag, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    return MonitorRecord(tag, {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                               static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)});
}

MonitorBytes MonitorRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    MonitorBytes payload;
    for (const std::int32_t value : {left, top, right, bottom}) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int byte = 0; byte < 4; ++byte)
            payload.push_back(static_cast<std::uint8_t>(bits >> (8 * byte)));
    }
    return MonitorRecord(44, payload);
}

MonitorBytes MonitorInUse(std::uint8_t flag)
{
    return MonitorRecord(96, {flag});
}

MonitorBytes MonitorContainer(std::uint8_t tag, std::initializer_list<MonitorBytes> children)
{
    MonitorBytes payload;
    for (const MonitorBytes& child : children)
        payload.insert(payload.end(), child.begin(), child.end());
    return MonitorRecord(tag, payload);
}

MonitorBytes MonitorWrite(CRLTBuffer& record)
{
    MonitorBytes out(static_cast<std::size_t>(record.GetTotalSize()));
    std::uint8_t* cursor = out.data();
    auto remaining = static_cast<std::uint32_t>(out.size());
    EXPECT_TRUE(record.Write(cursor, remaining));
    EXPECT_EQ(remaining, 0u);
    return out;
}

CMonitorScreensConfig MonitorParse(const MonitorBytes& bytes)
{
    const std::uint8_t* cursor = bytes.data();
    auto remaining = static_cast<std::uint32_t>(bytes.size());
    const CRLTBuffer record(cursor, remaining);
    return CMonitorScreensConfig::FromRLT(record);
}

// Monitor A (1920 x 1080 at the origin) showing screens 0 and 2, monitor B (1920 x 1200 right of
// it) showing screen 1.
MonitorBytes MonitorTwoMonitorExample()
{
    return MonitorContainer(43, {MonitorInt(45, 2), MonitorRect(0, 0, 1920, 1080), MonitorInUse(1),
                                 MonitorRect(1920, 0, 3840, 1200), MonitorInUse(1), MonitorInt(46, 0),
                                 MonitorInt(23, 0), MonitorInt(23, 2), MonitorInt(46, 1), MonitorInt(23, 1)});
}

TEST(MonitorScreensConfig, TwoMonitorExampleIsWrittenByteForByte)
{
    CMonitorScreensConfig config;
    config.monitors.push_back({RECT{0, 0, 1920, 1080}, true, 1});
    config.monitors.push_back({RECT{1920, 0, 3840, 1200}, true, 2});
    config.screenLists = {{0, 2}, {1}};
    const std::unique_ptr<CRLTBuffer> record = config.ToRLT();
    ASSERT_NE(record, nullptr);
    const MonitorBytes expected = {
        0x11, 0x2B, 0x58,                               // 43, 88 bytes of children
        0x11, 0x2D, 0x04, 0x02, 0x00, 0x00, 0x00,       // 45: two monitors
        0x11, 0x2C, 0x10, 0x00, 0x00, 0x00, 0x00,       // 44: A, left 0
        0x00, 0x00, 0x00, 0x00,                         // top 0
        0x80, 0x07, 0x00, 0x00, 0x38, 0x04, 0x00, 0x00, // right 1920, bottom 1080
        0x11, 0x60, 0x01, 0x01,                         // 96: in use
        0x11, 0x2C, 0x10, 0x80, 0x07, 0x00, 0x00,       // 44: B, left 1920
        0x00, 0x00, 0x00, 0x00,                         // top 0
        0x00, 0x0F, 0x00, 0x00, 0xB0, 0x04, 0x00, 0x00, // right 3840, bottom 1200
        0x11, 0x60, 0x01, 0x01,                         // 96: in use
        0x11, 0x2E, 0x04, 0x00, 0x00, 0x00, 0x00,       // 46: list 0
        0x11, 0x17, 0x04, 0x00, 0x00, 0x00, 0x00,       // 23: screen 0
        0x11, 0x17, 0x04, 0x02, 0x00, 0x00, 0x00,       // 23: screen 2
        0x11, 0x2E, 0x04, 0x01, 0x00, 0x00, 0x00,       // 46: list 1
        0x11, 0x17, 0x04, 0x01, 0x00, 0x00, 0x00,       // 23: screen 1
    };
    EXPECT_EQ(MonitorWrite(*record), expected);
    EXPECT_EQ(MonitorTwoMonitorExample(), expected);
}

TEST(MonitorScreensConfig, RecordsReadAsTheirChildrenSay)
{
    struct Case {
        const char* name;
        MonitorBytes bytes;
        bool valid;
        std::vector<bool> inUse; // one per monitor read
        MonitorLists lists;
        bool writable;
    };
    const Case cases[] = {
        {"two-monitor example", MonitorTwoMonitorExample(), true, {true, true}, {{0, 2}, {1}}, true},
        {"count 3 for two monitors",
         MonitorContainer(43,
                          {MonitorInt(45, 3), MonitorRect(0, 0, 1920, 1080), MonitorInUse(1),
                           MonitorRect(1920, 0, 3840, 1080), MonitorInUse(1), MonitorInt(46, 0), MonitorInt(23, 0)}),
         false,
         {true, true},
         {{0}, {}, {}},
         false},
        {"list index equal to the number of lists",
         MonitorContainer(43, {MonitorInt(45, 1), MonitorRect(0, 0, 1920, 1080), MonitorInt(46, 1), MonitorInt(23, 4),
                               MonitorInt(23, 5)}),
         false,
         {true},
         {{}},
         true},
        {"negative list index",
         MonitorContainer(43,
                          {MonitorInt(45, 1), MonitorRect(0, 0, 1920, 1080), MonitorInt(46, -1), MonitorInt(23, 4)}),
         false,
         {true},
         {{}},
         true},
        {"empty in-use flag clears it",
         MonitorContainer(43, {MonitorInt(45, 2), MonitorRect(0, 0, 1920, 1080), MonitorRecord(96, {}),
                               MonitorRect(1920, 0, 3840, 1080), MonitorInUse(0), MonitorInUse(1), MonitorInt(46, 1),
                               MonitorInt(23, 0)}),
         true,
         {false, true},
         {{}, {0}},
         true},
        {"in-use flag before any monitor",
         MonitorContainer(43, {MonitorInt(45, 1), MonitorInUse(0), MonitorRect(0, 0, 1920, 1080), MonitorInt(46, 0),
                               MonitorInt(23, 0)}),
         false,
         {true},
         {{0}},
         true},
        {"no children", MonitorRecord(43, {}), false, {}, {}, false},
        {"foreign tag",
         MonitorContainer(42, {MonitorInt(45, 1), MonitorRect(0, 0, 1920, 1080), MonitorInt(46, 0)}),
         false,
         {},
         {},
         false},
        {"rectangle of 15 bytes",
         MonitorContainer(43, {MonitorInt(45, 1), MonitorRecord(44, MonitorBytes(15, 0)), MonitorInt(46, 0)}),
         false,
         {},
         {{}},
         false},
        {"count beyond the bytes behind it",
         MonitorContainer(43,
                          {MonitorInt(45, 1000), MonitorRect(0, 0, 1920, 1080), MonitorInt(46, 0), MonitorInt(23, 0)}),
         false,
         {true},
         {},
         false},
        {"count one beyond the bytes behind it",
         MonitorContainer(43, {MonitorInt(45, 2), MonitorRect(0, 0, 1920, 1080)}),
         false,
         {true},
         {},
         false},
        {"count just within the bytes behind it",
         MonitorContainer(43, {MonitorInt(45, 1), MonitorRect(0, 0, 1920, 1080)}),
         true,
         {true},
         {{}},
         true},
        {"unknown children and empty values",
         MonitorContainer(43, {MonitorInt(45, 1), MonitorInt(77, 9), MonitorRect(0, 0, 1920, 1080),
                               MonitorRecord(46, {}), MonitorRecord(23, {})}),
         true,
         {true},
         {{0}},
         true},
        {"a later count starts the lists anew",
         MonitorContainer(43, {MonitorInt(45, 1), MonitorInt(46, 0), MonitorInt(23, 3), MonitorInt(45, 1),
                               MonitorRect(0, 0, 1920, 1080), MonitorInt(23, 4)}),
         true,
         {true},
         {{4}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CMonitorScreensConfig config = MonitorParse(c.bytes);
        EXPECT_EQ(config.IsValid(), c.valid);
        ASSERT_EQ(config.monitors.size(), c.inUse.size());
        for (std::size_t index = 0; index < c.inUse.size(); ++index) {
            EXPECT_EQ(config.monitors[index].inUse, c.inUse[index]);
            EXPECT_EQ(config.monitors[index].number, 0);
        }
        EXPECT_EQ(config.screenLists, c.lists);
        const std::unique_ptr<CRLTBuffer> written = config.ToRLT();
        EXPECT_EQ(written != nullptr, c.writable);
    }
}

TEST(MonitorScreensConfig, ReadingKeepsTheRectanglesAndWritingGivesThemBack)
{
    const CMonitorScreensConfig config = MonitorParse(MonitorTwoMonitorExample());
    ASSERT_EQ(config.monitors.size(), 2u);
    EXPECT_EQ(config.monitors[1].rect.left, 1920);
    EXPECT_EQ(config.monitors[1].rect.bottom, 1200);
    const std::unique_ptr<CRLTBuffer> record = config.ToRLT();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(MonitorWrite(*record), MonitorTwoMonitorExample());
}

TEST(MonitorScreensConfig, DamagedOuterRecordGivesAnEmptyInvalidConfiguration)
{
    MonitorBytes bytes = MonitorTwoMonitorExample();
    bytes.resize(bytes.size() - 5);
    const CMonitorScreensConfig config = MonitorParse(bytes);
    EXPECT_FALSE(config.IsValid());
    EXPECT_TRUE(config.monitors.empty());
    EXPECT_TRUE(config.screenLists.empty());
}

TEST(MonitorScreensConfig, CopiesAreValidAndMovesKeepTheValidity)
{
    CMonitorScreensConfig damaged = MonitorParse(MonitorRecord(43, {}));
    damaged.monitors.push_back({RECT{0, 0, 10, 10}, false, 3});
    ASSERT_FALSE(damaged.IsValid());
    const CMonitorScreensConfig copy(damaged);
    EXPECT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.monitors.size(), 1u);
    EXPECT_EQ(copy.monitors[0].number, 3);
    CMonitorScreensConfig assigned;
    assigned.valid = false;
    assigned = damaged;
    EXPECT_TRUE(assigned.IsValid());
    const CMonitorScreensConfig moved(std::move(damaged));
    EXPECT_FALSE(moved.IsValid());
    EXPECT_EQ(moved.monitors.size(), 1u);
}

TEST(MonitorScreensConfig, SameScreensComparesFlagsAndAreas)
{
    auto monitor = [](std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, bool inUse) {
        return CMonitorScreensConfig::Monitor{RECT{left, top, right, bottom}, inUse, 0};
    };
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::vector<CMonitorScreensConfig::Monitor> mine, other;
        bool same;
    };
    const Case cases[] = {
        {"both empty", {}, {}, true},
        {"1080 against 1200 rows", {monitor(0, 0, 1920, 1080, true)}, {monitor(0, 0, 1920, 1200, true)}, true},
        {"against 2560 x 1440", {monitor(0, 0, 1920, 1080, true)}, {monitor(0, 0, 2560, 1440, true)}, false},
        {"positions and numbers ignored",
         {monitor(0, 0, 1920, 1080, true)},
         {monitor(-1920, 300, 0, 1380, true)},
         true},
        {"in-use flags differ", {monitor(0, 0, 1920, 1080, true)}, {monitor(0, 0, 1920, 1080, false)}, false},
        {"lengths differ", {monitor(0, 0, 1920, 1080, true)}, {}, false},
        {"second entry differs",
         {monitor(0, 0, 1920, 1080, true), monitor(1920, 0, 3840, 1080, true)},
         {monitor(0, 0, 1920, 1080, true), monitor(1920, 0, 4480, 1440, true)},
         false},
        // 1024 x 1024 pixels are exactly the tolerance.
        {"difference at the limit", {monitor(0, 0, 1024, 1024, true)}, {monitor(0, 0, 0, 0, true)}, true},
        {"difference one above the limit", {monitor(0, 0, 1, 1048577, true)}, {monitor(0, 0, 0, 0, true)}, false},
        {"smaller area on the other side", {monitor(0, 0, 0, 0, true)}, {monitor(0, 0, 1, 1048577, true)}, false},
        {"extreme rectangles", {monitor(kMin, kMin, kMax, kMax, true)}, {monitor(kMin, kMin, kMax, kMax, true)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMonitorScreensConfig config;
        config.monitors = c.mine;
        EXPECT_EQ(config.SameScreens(c.other), c.same);
    }
}

TEST(MonitorScreensConfig, NothingIsWrittenWithoutMonitors)
{
    EXPECT_EQ(CMonitorScreensConfig().ToRLT(), nullptr);
}

}
