#include "imagedata/HistogramLut.h"

#include "imagedata/ManagedObject.h"
#include "imagedata/WindowShapeLuts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <vector>

namespace {

using namespace ImageDataLut;
using ImageData::Histogram;

class CountsOwner final : public ManagedMemory::ManagedObject {
public:
    CountsOwner() : ManagedObject(ManagedMemory::PoolReference::Processing) {}
    void Release() override {}
};

utility::intrusive_ptr<Histogram::ValueCounts::Instance> MakeCounts(CountsOwner& owner, std::uint64_t bins,
                                                                    const std::map<std::uint32_t, std::uint32_t>& counts)
{
    ManagedMemory::Token token = owner.AllocateToken(bins * 4);
    if (token.IsEmpty())
        throw std::bad_alloc();
    auto* values = static_cast<std::uint32_t*>(token.Data());
    std::memset(values, 0, bins * 4);
    for (const auto& [value, count] : counts)
        values[value] = count;
    return utility::intrusive_ptr<Histogram::ValueCounts::Instance>(
        new Histogram::ValueCounts::Instance(bins, std::move(token)));
}

// An idle LUT is kept for reuse and keeps its value counts, whose bytes stay accounted to their
// pool: each test drops the idle LUTs it leaves, however it ends, so that the next test's pools
// start empty.
struct IdleLutsDropped {
    IdleLutsDropped() = default;
    IdleLutsDropped(const IdleLutsDropped&) = delete;
    IdleLutsDropped& operator=(const IdleLutsDropped&) = delete;
    ~IdleLutsDropped() { HistogramLut::DropIdle(); }
};

HistogramLutDescriptor Grey8(double width, double centre)
{
    HistogramLutDescriptor d;
    d.inputBits = 8;
    d.inputSamples = 1;
    d.outputBits = 8;
    d.outputSamples = 1;
    d.outputMax = 255;
    d.width = width;
    d.centre = centre;
    return d;
}

TEST(HistogramLut, EqualisesTheCountsInsideTheWindow)
{
    const IdleLutsDropped dropped;
    CountsOwner owner;
    // 100 samples at 10, 100 at 20, 200 at 30, 500 at 240 (outside the second window).
    const auto counts = MakeCounts(owner, 256, {{10, 100}, {20, 100}, {30, 200}, {240, 500}});
    using Expected = std::function<std::uint32_t(std::uint32_t)>;
    struct Case {
        const char* what;
        HistogramLutDescriptor descriptor;
        Expected expected;
    };
    auto whole = Grey8(256, 128);
    whole.histogram = counts;
    auto window = Grey8(100, 50); // inputs 0 to 99
    window.histogram = counts;
    auto inverted = window;
    inverted.inverted = true;
    auto single = Grey8(20, 245); // inputs 235 to 254: all samples at 240
    single.histogram = counts;
    auto empty = Grey8(20, 100); // no sample in the window
    empty.histogram = counts;
    const auto linear = [](double width, double centre) {
        LinearLutDescriptor d;
        d.inputBits = 8;
        d.inputSamples = 1;
        d.outputBits = 8;
        d.outputSamples = 1;
        d.outputMax = 255;
        d.width = width;
        d.centre = centre;
        return d.GetLut();
    };
    const auto emptyLinear = linear(20, 100);
    const auto noCountsLinear = linear(100, 50);
    const Case cases[] = {
        // Cumulative 100, 200, 400, 900 of 900; the lowest counted value starts at 0.
        {"whole range", whole,
         [](std::uint32_t i) -> std::uint32_t {
             if (i < 20)
                 return 0;
             if (i < 30)
                 return 255 * 100 / 800; // 31.875
             if (i < 240)
                 return 255 * 300 / 800; // 95.625
             return 255;
         }},
        {"window 0 to 99", window,
         [](std::uint32_t i) -> std::uint32_t { return i < 20 ? 0 : (i < 30 ? 85 : 255); }},
        {"inverted", inverted, [](std::uint32_t i) -> std::uint32_t { return i < 20 ? 255 : (i < 30 ? 170 : 0); }},
        {"one counted value is a step", single, [](std::uint32_t i) -> std::uint32_t { return i < 240 ? 0 : 255; }},
        {"no samples in the window: linear", empty, [&](std::uint32_t i) { return emptyLinear->GetValue(i); }},
        {"no counts: linear", Grey8(100, 50), [&](std::uint32_t i) { return noCountsLinear->GetValue(i); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lut = c.descriptor.GetLut();
        ASSERT_NE(lut->GetTable(), nullptr);
        for (std::uint32_t i = 0; i < 256; ++i)
            ASSERT_EQ(lut->GetValue(i), c.expected(i)) << "entry " << i;
    }
}

TEST(HistogramLut, DescriptorsOverOtherCountsAreOtherLuts)
{
    const IdleLutsDropped dropped;
    CountsOwner owner;
    const auto first = MakeCounts(owner, 256, {{10, 1}});
    const auto second = MakeCounts(owner, 256, {{10, 1}});
    auto a = Grey8(256, 128);
    a.histogram = first;
    auto b = a;
    b.histogram = second;
    EXPECT_NE(a.GetLut().get(), b.GetLut().get());
    EXPECT_EQ(a.GetLut().get(), a.GetLut().get());
    EXPECT_NE(a.Compare(b), 0);
    EXPECT_EQ(a.Compare(b), -b.Compare(a));
}

TEST(HistogramLut, SixteenBitTablesAndColourFrames)
{
    const IdleLutsDropped dropped;
    CountsOwner owner;
    const auto counts = MakeCounts(owner, 65536, {{1000, 1}, {2000, 1}, {3000, 2}});
    HistogramLutDescriptor d;
    d.inputBits = 16;
    d.inputSamples = 1;
    d.outputBits = 8;
    d.outputSamples = 4;
    d.outputMax = 1530;
    d.width = 4000;
    d.centre = 2000;
    d.histogram = counts;
    const auto lut = d.GetLut();
    ASSERT_NE(lut->GetTable(), nullptr);
    EXPECT_EQ(lut->GetValue(999), 0u);
    EXPECT_EQ(lut->GetValue(2000), 85u * 0x010101u); // level 510 of 1530
    EXPECT_EQ(lut->GetValue(3000), 0xFFFFFFu);
}

}
