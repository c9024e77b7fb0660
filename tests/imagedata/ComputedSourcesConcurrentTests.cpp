#include "PoolTestSupport.h"
#include "ValueSourceTestSupport.h"
#include "imagedata/Combination.h"
#include "imagedata/Normalized.h"
#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace ImageDataTests {
namespace {

using ImageData::Combination;
using ImageData::FrameData;
using ImageData::Normalized;
using ImageData::Source;
using utility::intrusive_ptr;

constexpr std::uint32_t kSide = 16;
constexpr unsigned kFrames = 4;

// An 8-bit image in a 16-bit list: every value v becomes 257 v.
class EightBitInSixteenBitList final : public Normalized::Provider {
public:
    explicit EightBitInSixteenBitList(intrusive_ptr<Source> source) : m_source(std::move(source)) {}
    intrusive_ptr<Normalized::Provider> Clone() const override { return new EightBitInSixteenBitList(m_source); }
    intrusive_ptr<Source> GetSource() const override { return m_source; }
    double GetMinimumValue() const override { return 0; }
    double GetMaximumValue() const override { return 255; }
    double GetMinimumStored() const override { return 0; }
    double GetMaximumStored() const override { return 255; }
    double GetRescaleSlope() const override { return 1; }
    double GetRescaleIntercept() const override { return 0; }
    double GetCommonLow() const override { return 0; }
    double GetCommonHigh() const override { return 255; }
    double GetCommonMinimum() const override { return 0; }
    double GetCommonMaximum() const override { return 255; }
    double GetMinimumSlope() const override { return 1; }
    double GetMaximumSlope() const override { return 1; }
    double GetMinimumIntercept() const override { return 0; }
    double GetMaximumIntercept() const override { return 0; }
    std::uint32_t GetCommonBits() const override { return 16; }

private:
    intrusive_ptr<Source> m_source;
};

intrusive_ptr<ValueSource> FramesOfTens()
{
    intrusive_ptr<ValueSource> source(new ValueSource(kSide, kSide, 8));
    for (unsigned frame = 0; frame < kFrames; ++frame)
        source->SetUniformFrame(frame, 10 * (frame + 1));
    return source;
}

intrusive_ptr<ValueSource> Uniform(std::uint32_t value)
{
    intrusive_ptr<ValueSource> source(new ValueSource(kSide, kSide, 8));
    source->SetUniformFrame(0, value);
    return source;
}

bool IsUniform(const FrameData& frame, const ImageData::FrameGeometry& shape, std::uint32_t value)
{
    if (!frame.IsValid())
        return false;
    for (std::uint32_t y = 0; y < shape.height; ++y)
        for (std::uint32_t x = 0; x < shape.width; ++x)
            if (ValueAt(frame, shape, y, x) != value)
                return false;
    return true;
}

// Several threads ask normalized nodes for changing frames, which replaces each node's cached
// frame, and ask combinations for their frame, while budgets of a few frames make every
// allocation evict the nodes' caches on whichever thread allocates. A cache lock held while a
// replaced frame is released would nest the memory lock inside it, against the eviction's order.
TEST_F(PoolFixture, ConcurrentCachedFrameReplacementUnderEvictionKeepsTheLockOrder)
{
    ImageData::SetMemoryBudgets(2 * kKiB, 2 * kKiB, 0);
    {
        std::vector<intrusive_ptr<Normalized>> normalized;
        for (int i = 0; i < 3; ++i)
            normalized.emplace_back(new Normalized(new EightBitInSixteenBitList(FramesOfTens())));
        const std::array<intrusive_ptr<Combination>, 2> combinations = {
            intrusive_ptr<Combination>(new Combination({Uniform(10), Uniform(200), Uniform(50)}, Combination::Maximum)),
            intrusive_ptr<Combination>(new Combination({Uniform(10), Uniform(200), Uniform(50)}, Combination::Mean)),
        };
        const std::array<std::uint32_t, 2> combined = {200, 87};
        // Shapes taken once here: a node's geometry is not read while others compute.
        const ImageData::FrameGeometry normalizedShape = normalized.front()->geometry;
        ASSERT_TRUE(combinations[0]->GetFrame(0).IsValid());
        const ImageData::FrameGeometry combinedShape = combinations[0]->geometry;

        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                std::array<FrameData, 3> held;   // frames kept a while, released later on this thread
                for (unsigned i = 0; i < 150; ++i) {
                    const unsigned pick = (t + i) % 5;
                    FrameData frame;
                    if (pick < 3) {
                        const unsigned index = (i * 7 + t) % kFrames;
                        frame = normalized[pick]->GetFrame(index);
                        if (!IsUniform(frame, normalizedShape, 257 * 10 * (index + 1)))
                            ++wrong;
                    } else {
                        frame = combinations[pick - 3]->GetFrame(0);
                        if (!IsUniform(frame, combinedShape, combined[pick - 3]))
                            ++wrong;
                    }
                    held[i % held.size()] = std::move(frame);
                    if (i % 37 == t)
                        normalized[t % 3]->Release();
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(wrong, 0);
    }
    // The fixture checks that every byte went back: the held frames were released on their
    // threads, the caches with their nodes.
}

}
}
