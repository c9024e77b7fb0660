#include "core/records/CTaggedDataBuffer.h"

#include "tests/core/records/TaggedDataWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using recordstest::Bytes;
using recordstest::TdbItem;

struct Info {
    int kind = -1;
    std::uint32_t tag = 0;
    std::uint32_t length = 0;
    const std::uint8_t* data = nullptr;
};

Info InfoOf(const CTaggedDataBuffer& buffer, _HTDBELEMENT* element)
{
    Info info;
    EXPECT_TRUE(buffer.GetElementInfo(element, &info.kind, &info.tag, &info.length, &info.data));
    return info;
}

TEST(CTaggedDataBuffer, DocumentedExamplesLoadAsTheirTables)
{
    // Data element, tag 1, bytes 01 00 00 00.
    const Bytes first = {0x03, 0x01, 0x01, 0x00, 0x00, 0x00};
    CTaggedDataBuffer buffer;
    ASSERT_TRUE(buffer.Load(first.data(), static_cast<std::uint32_t>(first.size()), false));
    Info info = InfoOf(buffer, buffer.FindElement(nullptr, 1));
    EXPECT_EQ(info.kind, kTdbDataElement);
    EXPECT_EQ(info.length, 4u);
    EXPECT_EQ(info.data, first.data() + 2); // borrowed, not copied

    // Tag 10 with 5 bytes, then tag 300 with 40 bytes: the second header is 3C 22 01 28.
    Bytes second = {0x04, 0x0A, 1, 2, 3, 4, 5, 0x3C, 0x22, 0x01, 0x28};
    second.resize(second.size() + 40, 0x77);
    ASSERT_TRUE(buffer.Load(second.data(), static_cast<std::uint32_t>(second.size()), true));
    info = InfoOf(buffer, buffer.FindElement(nullptr, 300));
    EXPECT_EQ(info.tag, 300u);
    EXPECT_EQ(info.length, 40u);
    EXPECT_NE(info.data, second.data() + 11); // copied
    EXPECT_EQ(info.data[0], 0x77);

    // Sequence element, tag 10, one item holding the first example.
    const Bytes sequence = {0x86, 0x0A, 0x06, 0x03, 0x01, 0x01, 0x00, 0x00, 0x00};
    ASSERT_TRUE(buffer.Load(sequence.data(), static_cast<std::uint32_t>(sequence.size()), false));
    _HTDBELEMENT* element = buffer.FindElement(nullptr, 10);
    info = InfoOf(buffer, element);
    EXPECT_EQ(info.kind, kTdbSequenceElement);
    EXPECT_EQ(info.length, 7u);
    ASSERT_EQ(buffer.GetItemCount(element), 1);
    _HTDBITEM* item = buffer.GetItem(element, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(buffer.GetItem(element, 1), nullptr);
    info = InfoOf(buffer, buffer.FindElement(item, 1));
    EXPECT_EQ(info.length, 4u);
    EXPECT_EQ(info.data[0], 1);
    EXPECT_EQ(buffer.FindElement(item, 2), nullptr);
}

TEST(CTaggedDataBuffer, TheTestEncoderProducesTheDocumentedBytes)
{
    // Guards the writer that the other tests build their inputs with.
    EXPECT_EQ(TdbItem().Int32(1, 1).Encode(), (Bytes{0x03, 0x01, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(TdbItem().Sequence(10, {TdbItem().Int32(1, 1)}).Encode(),
              (Bytes{0x86, 0x0A, 0x06, 0x03, 0x01, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(TdbItem().Data(5, {}).Encode(), (Bytes{0x1C, 0x05, 0x00})); // length 0 takes code 28
}

TEST(CTaggedDataBuffer, ItemPrefixesGrowWithTheContent)
{
    struct Case { std::uint32_t content; Bytes prefix; };
    // A data element of n bytes with tag 1 and code 31/30/29/28 forms, sized to hit each bound.
    const Case cases[] = {
        {252, {252}},
        {253, {253, 0xFD, 0x00}},
        {65536, {254, 0x00, 0x00, 0x01}},
        {16777216, {255, 0x00, 0x00, 0x00, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // Element header for a data element with tag 1: 1 header byte, 1 delta byte, length field.
        const std::uint32_t lengthField = c.content - 2 - 1 <= 0xFF ? 1 : c.content - 2 - 2 <= 0xFFFF ? 2 : c.content - 2 - 3 <= 0xFFFFFF ? 3 : 4;
        const std::uint32_t dataLength = c.content - 2 - lengthField;
        const Bytes encoded = TdbItem().Sequence(7, {TdbItem().Data(1, Bytes(dataLength, 0x11))}).Encode();
        // Sequence header is 1 + 1 + its length field; then the prefix.
        const std::size_t headerSize = 2 + ((encoded[0] & 0x1F) - 27u);
        ASSERT_EQ(Bytes(encoded.begin() + static_cast<std::ptrdiff_t>(headerSize),
                        encoded.begin() + static_cast<std::ptrdiff_t>(headerSize + c.prefix.size())),
                  c.prefix);
        CTaggedDataBuffer buffer;
        ASSERT_TRUE(buffer.Load(encoded.data(), static_cast<std::uint32_t>(encoded.size()), false));
        _HTDBITEM* item = buffer.GetItem(buffer.FindElement(nullptr, 7), 0);
        const Info info = InfoOf(buffer, buffer.FindElement(item, 1));
        EXPECT_EQ(info.length, dataLength);
    }
}

TEST(CTaggedDataBuffer, MalformedBuffersFailAndLeaveAnEmptyTree)
{
    const Bytes good = {0x03, 0x01, 0x01, 0x00, 0x00, 0x00};
    struct Case { const char* name; Bytes bytes; };
    const Case cases[] = {
        {"repeated tag (second delta 0)", {0x00, 0x01, 0xAA, 0x00, 0x00, 0xBB}},
        {"cut inside the last element's data", {0x03, 0x01, 0x01, 0x00, 0x00}},
        {"item prefix beyond the sequence", {0x81, 0x0A, 0x05, 0x00}},
        {"cut length field", {0x1D, 0x01, 0x05}},
        {"cut tag delta", {0x60, 0x01, 0x02}},
        {"tag wraps onto an earlier one", {0x00, 0x05, 0xAA, 0x60, 0xFF, 0xFF, 0xFF, 0xFF, 0xBB, 0x00, 0x01, 0xCC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTaggedDataBuffer buffer;
        ASSERT_TRUE(buffer.Load(good.data(), static_cast<std::uint32_t>(good.size()), true));
        EXPECT_FALSE(buffer.Load(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()), false));
        for (std::uint32_t tag = 0; tag < 16; ++tag)
            EXPECT_EQ(buffer.FindElement(nullptr, tag), nullptr);
    }
    CTaggedDataBuffer empty;
    EXPECT_TRUE(empty.Load(nullptr, 0, true));
    EXPECT_EQ(empty.FindElement(nullptr, 0), nullptr);
}

TEST(CTaggedDataBuffer, LookUpsRefuseHandlesOfTheWrongKind)
{
    const Bytes bytes = TdbItem().Int32(1, 5).Sequence(2, {}).Encode();
    CTaggedDataBuffer buffer;
    ASSERT_TRUE(buffer.Load(bytes.data(), static_cast<std::uint32_t>(bytes.size()), false));
    _HTDBELEMENT* data = buffer.FindElement(nullptr, 1);
    _HTDBELEMENT* sequence = buffer.FindElement(nullptr, 2);
    EXPECT_EQ(buffer.GetItemCount(data), -1);
    EXPECT_EQ(buffer.GetItem(data, 0), nullptr);
    EXPECT_EQ(buffer.GetItemCount(sequence), 0);
    EXPECT_EQ(buffer.GetItem(sequence, 0), nullptr);
    EXPECT_EQ(buffer.GetItemCount(nullptr), -1);
    EXPECT_FALSE(buffer.GetElementInfo(nullptr, nullptr, nullptr, nullptr, nullptr));
    // An element handle passed where an item is expected.
    EXPECT_EQ(buffer.FindElement(reinterpret_cast<_HTDBITEM*>(data), 1), nullptr);
    EXPECT_FALSE(buffer.GetElementInfo(reinterpret_cast<_HTDBELEMENT*>(buffer.GetItem(sequence, 0)), nullptr, nullptr, nullptr, nullptr));
}

struct Event {
    int event;
    std::uint32_t tag;
    std::uint32_t item;
    std::uint32_t length;
    bool operator==(const Event&) const = default;
};

struct Recorder {
    std::vector<Event> events;
    int answerAtSequenceBegin = 0;
    int answerAtItem = 0;
    int stopAfter = -1;
};

int Record(void* context, int event, int, std::uint32_t tag, std::uint32_t item, const std::uint8_t*, std::uint32_t length)
{
    auto& recorder = *static_cast<Recorder*>(context);
    recorder.events.push_back({event, tag, item, length});
    if (recorder.stopAfter >= 0 && static_cast<int>(recorder.events.size()) > recorder.stopAfter)
        return kTdbWalkStop;
    if (event == kTdbEventSequenceBegin)
        return recorder.answerAtSequenceBegin;
    if (event == kTdbEventItemBegin)
        return recorder.answerAtItem;
    return 0;
}

TEST(CTaggedDataBuffer, WalkReportsEventsInStorageOrder)
{
    const Bytes bytes = TdbItem()
                            .Int32(1, 1)
                            .Sequence(4, {TdbItem().Int32(2, 7), TdbItem().Int32(3, 8)})
                            .Text(9, "ab")
                            .Encode();
    struct Case { const char* name; int atSequence; int atItem; int stopAfter; std::vector<Event> expected; };
    const Case cases[] = {
        {"everything", 0, 0, -1,
         {{0, 1, 0, 4}, {1, 4, 0, 14}, {2, 4, 0, 6}, {0, 2, 0, 4}, {2, 4, 1, 6}, {0, 3, 0, 4}, {3, 4, 0, 0}, {0, 9, 0, 2}}},
        {"sequence skipped", 1, 0, -1, {{0, 1, 0, 4}, {1, 4, 0, 14}, {0, 9, 0, 2}}},
        {"items skipped", 0, 1, -1, {{0, 1, 0, 4}, {1, 4, 0, 14}, {2, 4, 0, 6}, {2, 4, 1, 6}, {3, 4, 0, 0}, {0, 9, 0, 2}}},
        {"stopped at the first item", 0, 0, 2, {{0, 1, 0, 4}, {1, 4, 0, 14}, {2, 4, 0, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        recorder.answerAtSequenceBegin = c.atSequence;
        recorder.answerAtItem = c.atItem;
        recorder.stopAfter = c.stopAfter;
        EXPECT_TRUE(CTaggedDataBuffer::Walk(bytes.data(), static_cast<std::uint32_t>(bytes.size()), Record, &recorder));
        EXPECT_EQ(recorder.events, c.expected);
    }
    Recorder recorder;
    const Bytes cut(bytes.begin(), bytes.end() - 1);
    EXPECT_FALSE(CTaggedDataBuffer::Walk(cut.data(), static_cast<std::uint32_t>(cut.size()), Record, &recorder));
}

TEST(CTaggedDataBuffer, NestingBeyondTheLimitIsRefusedNotRecursedInto)
{
    TdbItem innermost;
    innermost.Int32(1, 1);
    for (int depth = 0; depth < CTaggedDataBuffer::kMaxNestingDepth + 5; ++depth) {
        TdbItem outer;
        outer.Sequence(1, {innermost});
        innermost = outer;
    }
    const Bytes nested = innermost.Encode();
    CTaggedDataBuffer buffer;
    EXPECT_FALSE(buffer.Load(nested.data(), static_cast<std::uint32_t>(nested.size()), false));
    Recorder recorder;
    EXPECT_FALSE(CTaggedDataBuffer::Walk(nested.data(), static_cast<std::uint32_t>(nested.size()), Record, &recorder));
}

int TouchEverything(void* context, int, int, std::uint32_t, std::uint32_t, const std::uint8_t* data, std::uint32_t length)
{
    auto& sum = *static_cast<std::uint64_t*>(context);
    for (std::uint32_t i = 0; i < length; ++i)
        sum += data[i];
    return 0;
}

void TouchTree(CTaggedDataBuffer& buffer, _HTDBITEM* item, std::uint64_t& sum, int depth)
{
    for (std::uint32_t tag = 0; tag < 12; ++tag) {
        _HTDBELEMENT* element = buffer.FindElement(item, tag);
        if (element == nullptr)
            continue;
        Info info = InfoOf(buffer, element);
        for (std::uint32_t i = 0; i < info.length; ++i)
            sum += info.data[i];
        const int count = buffer.GetItemCount(element);
        for (int i = 0; i < count && depth < 8; ++i)
            TouchTree(buffer, buffer.GetItem(element, static_cast<std::uint32_t>(i)), sum, depth + 1);
    }
}

TEST(CTaggedDataBuffer, DamagedBuffersAreRejectedOrReadWithinTheirBounds)
{
    TdbItem item;
    item.Sequence(1, {TdbItem().Int32(1, 1).Text(2, "type").Text(3, "unique").Sequence(10, {TdbItem().Int32(1, 0).Text(2, "key").Data(3, Bytes(40, 9))})});
    const std::size_t afterFirst = item.Encode().size();
    item.Sequence(2, {TdbItem().Int32(1, 0).Text(2, "key").Data(3, Bytes(300, 3))});
    const std::size_t afterSecond = item.Encode().size();
    item.Data(11, Bytes(30, 1));
    const Bytes valid = item.Encode();
    std::uint64_t sum = 0;
    const auto load = [&sum](const Bytes& variant) {
        CTaggedDataBuffer buffer;
        const bool loaded = buffer.Load(variant.data(), static_cast<std::uint32_t>(variant.size()), false);
        if (loaded)
            TouchTree(buffer, nullptr, sum, 0);
        CTaggedDataBuffer::Walk(variant.data(), static_cast<std::uint32_t>(variant.size()), TouchEverything, &sum);
        return loaded;
    };
    {
        CTaggedDataBuffer buffer;
        ASSERT_TRUE(buffer.Load(valid.data(), static_cast<std::uint32_t>(valid.size()), false));
        EXPECT_EQ(buffer.GetItemCount(buffer.FindElement(nullptr, 2)), 1);
        EXPECT_EQ(InfoOf(buffer, buffer.FindElement(nullptr, 11)).length, 30u);
    }
    const recordstest::SweepOutcome outcome = recordstest::SweepDamagedVariants(valid, 0x5EED0178u, 3000, load);
    // The buffer is a list of elements, each with its length: a cut between two of them leaves
    // a shorter list, a cut inside one (in a nested item's length too) is refused.
    EXPECT_EQ(outcome.acceptedCuts, (std::vector<std::size_t>{0, afterFirst, afterSecond}));
    EXPECT_GT(outcome.acceptedFlips, 0);
    EXPECT_GT(outcome.refusedFlips, 0);
}

}
