// The current stored form: what the writer produces reads back into an equal layout.
#include "core/records/CRLTBuffer.h"
#include "tests/workspace/layouts/LayoutBlobSupport.h"
#include "workspace/layouts/CMonitorScreensConfig.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using layoutblob::ExpectSameLayout;
using layoutblob::IntAt;
using layoutblob::MakeSampleLayout;
using layoutblob::ReadCopy;

// The rectangle holds edges, not sizes, so the right edge is left + width: 1920 and 1280 give
// 3200. Top and bottom are the same for all monitors made here.
CMonitorScreensConfig::Monitor RoundTripMonitor(LONG left, LONG width, bool inUse)
{
    CMonitorScreensConfig::Monitor monitor;
    monitor.rect = RECT{left, 0, left + width, 1040};
    monitor.inUse = inUse;
    return monitor;
}

TEST(LayoutStoredFormRoundTrip, TheWrittenBlobReadsBackEqualFieldByField)
{
    const auto written = MakeSampleLayout();
    written->nameLength = 99; // not part of the record form
    std::vector<std::uint8_t> blob;
    ASSERT_TRUE(written->AppendTo(blob));

    // "LAY", 11, 10, the total length, then the record of the layout.
    ASSERT_GE(blob.size(), 15u);
    EXPECT_EQ(std::memcmp(blob.data(), "LAY", 3), 0);
    EXPECT_EQ(IntAt(blob, 3), 11);
    EXPECT_EQ(IntAt(blob, 7), 10);
    // The stored total counts the whole blob, its 15 header bytes included, not just the record
    // behind them.
    EXPECT_EQ(static_cast<std::size_t>(IntAt(blob, 11)), blob.size());
    EXPECT_EQ(written->GetStoredSize(), blob.size());

    Layouts::LAYOUTINFO read;
    const layoutblob::ReadOutcome outcome = ReadCopy(blob, read);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.taken, blob.size());
    // This comparison cannot cover nameLength, which is 99 on one side and 0 on the other, hence
    // the separate check below.
    ExpectSameLayout(*written, read);
    EXPECT_EQ(read.nameLength, 0u);
}

TEST(LayoutStoredFormRoundTrip, WriteAndAppendToGiveTheSameBytesOfTheStoredSize)
{
    const auto layout = MakeSampleLayout();
    const std::uint32_t size = layout->GetStoredSize();
    ASSERT_GT(size, 15u);
    // Write takes no buffer size, so the caller must provide GetStoredSize() bytes. The 8 extra
    // ones hold a pattern that would reveal writing past the end.
    std::vector<std::uint8_t> written(size + 8, 0xAB);
    std::uint8_t* end = layout->Write(written.data());
    EXPECT_EQ(end, written.data() + size);
    EXPECT_EQ(written[size], 0xAB) << "nothing beyond the stored size";

    // AppendTo must keep what the vector holds and add behind it, so the blob is expected from
    // index 3 on.
    std::vector<std::uint8_t> appended = {1, 2, 3};
    ASSERT_TRUE(layout->AppendTo(appended));
    ASSERT_EQ(appended.size(), 3u + size);
    EXPECT_TRUE(std::equal(written.begin(), written.begin() + size, appended.begin() + 3));
}

TEST(LayoutStoredFormRoundTrip, ALayoutWithoutUidIsWrittenWithoutOneAndReadsBackWithout)
{
    auto layout = MakeSampleLayout();
    layout->uid.reset();
    std::vector<std::uint8_t> blob;
    ASSERT_TRUE(layout->AppendTo(blob));

    Layouts::LAYOUTINFO read;
    read.uid = layoutblob::MakeUid("1.2.3"); // the previous UID goes
    const layoutblob::ReadOutcome outcome = ReadCopy(blob, read);
    EXPECT_FALSE(outcome.error);
    EXPECT_TRUE(outcome.valid);
    EXPECT_EQ(read.uid, nullptr);
    ExpectSameLayout(*layout, read);
}

TEST(LayoutStoredFormRoundTrip, ZeroValuesKeepTheirFullPayloadsAndAViewOrientationOf0StaysInTheRecordForm)
{
    auto layout = MakeSampleLayout();
    // A reference into the layout, so the zeros set here also go into the blob written further
    // down.
    Layouts::VIEW& first = *layout->screens[0]->root->children[0]->views[0];
    first.orientation = 0;
    first.column = 0;
    first.row = 0;
    const std::unique_ptr<CRLTBuffer> record = first.ToRLT();
    ASSERT_NE(record, nullptr);
    // Six value records of header byte, tag byte, length byte and a 4-byte payload.
    EXPECT_EQ(record->GetTotalSize(), 3u + 6u * 7u);

    std::vector<std::uint8_t> blob;
    ASSERT_TRUE(layout->AppendTo(blob));
    Layouts::LAYOUTINFO read;
    ReadCopy(blob, read);
    ExpectSameLayout(*layout, read);
    // The record form keeps the 0, unlike the fixed form, where it would read as 17.
    EXPECT_EQ(read.screens[0]->root->children[0]->views[0]->orientation, 0);
}

TEST(LayoutStoredFormRoundTrip, AppendedBlobsReadBackOneAfterTheOther)
{
    const auto first = MakeSampleLayout();
    auto second = MakeSampleLayout();
    second->name = L"Second";
    std::vector<std::uint8_t> both;
    ASSERT_TRUE(first->AppendTo(both));
    const std::size_t firstSize = both.size();
    ASSERT_TRUE(second->AppendTo(both));

    Layouts::LAYOUTINFO a;
    Layouts::LAYOUTINFO b;
    bool error = true;
    const std::uint8_t* next = a.Read(both.data(), both.size(), error);
    EXPECT_FALSE(error);
    // An ASSERT, because the second read starts from this pointer.
    ASSERT_EQ(next, both.data() + firstSize);
    // The size passed is what remains after the first blob, not the size of the whole buffer.
    const std::uint8_t* end = b.Read(next, both.size() - firstSize, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(end, both.data() + both.size());
    ExpectSameLayout(*first, a);
    ExpectSameLayout(*second, b);
}

TEST(LayoutStoredFormRoundTrip, AConfigurationWithoutMonitorsIsLeftOut)
{
    auto layout = MakeSampleLayout();
    // A default-built configuration has no monitors, so the writer has nothing to store for it.
    layout->monitorConfigs.emplace_back();
    std::vector<std::uint8_t> blob;
    ASSERT_TRUE(layout->AppendTo(blob));
    Layouts::LAYOUTINFO read;
    const layoutblob::ReadOutcome outcome = ReadCopy(blob, read);
    EXPECT_FALSE(outcome.error);
    // Clearing the list turns the written layout into the expected one. The comparison then shows
    // that no configuration came back.
    layout->monitorConfigs.clear();
    ExpectSameLayout(*layout, read);
}

TEST(LayoutStoredFormRoundTrip, TwoMonitorConfigurationsReadBackEqual)
{
    CMonitorScreensConfig wide;
    wide.monitors = {RoundTripMonitor(0, 1920, true), RoundTripMonitor(1920, 1280, true)};
    // One list per monitor: two monitors with one entry each here, one monitor with two entries
    // below.
    wide.screenLists = {{0}, {1}};
    CMonitorScreensConfig single;
    single.monitors = {RoundTripMonitor(0, 2560, false)};
    single.screenLists = {{0, 1}};
    // Each configuration must give a record by itself before the round trip is tried, so a failure
    // further down points to the layout's writing or reading.
    ASSERT_NE(wide.ToRLT(), nullptr);
    ASSERT_NE(single.ToRLT(), nullptr);

    auto layout = MakeSampleLayout();
    // Two configurations that differ in monitors, use flag and lists, so mixing them up on the way
    // would show.
    layout->monitorConfigs.push_back(wide);
    layout->monitorConfigs.push_back(single);
    std::vector<std::uint8_t> blob;
    ASSERT_TRUE(layout->AppendTo(blob));
    Layouts::LAYOUTINFO read;
    const layoutblob::ReadOutcome outcome = ReadCopy(blob, read);
    EXPECT_FALSE(outcome.error);
    ExpectSameLayout(*layout, read);
}

}
