// The older fixed-field forms (versions 5 to 9): what each version carries, blobs back to back,
// the name and its running counter, and fields that cannot be taken as stored.
#include "tests/workspace/layouts/LayoutBlobSupport.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using layoutblob::FixedBlob;
using layoutblob::FixedBlobWriter;
using layoutblob::MakeSampleLayout;
using layoutblob::PatchInt;
using layoutblob::ReadCopy;

// The fixed form carries no display mode: its views keep the one a new view gets.
void UseNewViewDisplayMode(Layouts::SEGMENT& segment)
{
    // The value is taken from a freshly built view instead of a constant, so the expectation
    // follows whatever default the type has.
    for (auto& view : segment.views)
        view->displayMode = Layouts::VIEW().displayMode;
    // Views can hang on segments at any depth, so the reset walks the whole tree under the given
    // segment.
    for (auto& child : segment.children)
        UseNewViewDisplayMode(*child);
}

// The sample layout with an ASCII name (the fixed form writes one unit per character) and a
// view orientation of 0.
std::unique_ptr<Layouts::LAYOUTINFO> FixedSample(const std::wstring& name = L"Fixed sample")
{
    auto layout = MakeSampleLayout();
    layout->name = name;
    // A stored view orientation of 0 reads back as 17 in the fixed form. Planting one here lets
    // the tests check that case, but a test comparing whole layouts has to expect 17 in this view.
    layout->screens[0]->root->children[0]->views[1]->orientation = 0;
    for (auto& screen : layout->screens)
        UseNewViewDisplayMode(*screen->root);
    return layout;
}

// Restores the running name counter after a test that moves it.
class LayoutNameCounterScope {
public:
    // The counter is static state shared by all layouts, and reading a numbered name can move it.
    // Declared first in a test, the scope restores the value after the test's layouts are gone,
    // also when an ASSERT returns early.
    LayoutNameCounterScope() : m_saved(Layouts::LAYOUTINFO::GetLayoutNameCounter()) {}
    ~LayoutNameCounterScope() { Layouts::LAYOUTINFO::SetLayoutNameCounter(m_saved); }
    // A copy would write the saved value back when it is destroyed, possibly in the middle of a
    // test, so copying is ruled out.
    LayoutNameCounterScope(const LayoutNameCounterScope&) = delete;
    LayoutNameCounterScope& operator=(const LayoutNameCounterScope&) = delete;

private:
    std::int32_t m_saved;
};

// One row per version. A true flag means the field must equal the source's value, a false one that
// it must keep the value a new object starts with.
struct VersionFields {
    std::int32_t version;
    bool groupExtra;         // from 6
    bool viewOrientation;    // from 7 (0 reads as 17)
    bool contentKind;        // from 8
    bool segmentOrientation; // from 9
};

TEST(LayoutStoredFormFixed, EachVersionCarriesItsFieldsAndTheOthersKeepTheirInitialValues)
{
    const LayoutNameCounterScope counter;
    const VersionFields versions[] = {
        {5, false, false, false, false}, {6, true, false, false, false}, {7, true, true, false, false},
        {8, true, true, true, false},    {9, true, true, true, true},
    };
    const auto source = FixedSample();
    for (const VersionFields& expected : versions) {
        SCOPED_TRACE(expected.version);
        // The older tag puts the body right after the version, the current one after the
        // oldest-reader field.
        for (const bool lay : {false, true}) {
            SCOPED_TRACE(lay ? "LAY" : "ver");
            const FixedBlob blob = FixedBlobWriter(expected.version, lay).Write(*source);
            Layouts::LAYOUTINFO layout;
            const layoutblob::ReadOutcome outcome = ReadCopy(blob.bytes, layout);
            ASSERT_FALSE(outcome.error);
            EXPECT_TRUE(outcome.valid);
            // The reader has to consume exactly the bytes written. A field wrongly expected or
            // overlooked for this version would shift the end.
            EXPECT_EQ(outcome.taken, blob.bytes.size());
            EXPECT_EQ(layout.name, L"Fixed sample");
            // The stored length counts the terminator: 12 characters and one zero unit give 13.
            EXPECT_EQ(layout.nameLength, 13u);
            EXPECT_EQ(*layout.uid, *source->uid);
            ASSERT_EQ(layout.screens.size(), 2u);

            const Layouts::SEGMENT& leaf = *layout.screens[0]->root->children[0];
            const Layouts::SEGMENT& sourceLeaf = *source->screens[0]->root->children[0];
            // Without the field the initial value is -1, which is what version 5 must show.
            EXPECT_EQ(leaf.groupExtra, expected.groupExtra ? sourceLeaf.groupExtra : -1);
            EXPECT_EQ(leaf.orientation, expected.segmentOrientation ? sourceLeaf.orientation : 17);
            const Layouts::VIEW& view = *leaf.views[0];
            EXPECT_EQ(view.orientation, expected.viewOrientation ? sourceLeaf.views[0]->orientation : 17);
            // Holds for all five versions: 5 and 6 have no orientation field, while 7 to 9 store
            // the 0 set by FixedSample.
            EXPECT_EQ(leaf.views[1]->orientation, 17) << "a stored 0 and a missing orientation both read as 17";
            EXPECT_EQ(view.contentKind, expected.contentKind ? sourceLeaf.views[0]->contentKind : 0);
            EXPECT_EQ(view.pinned, sourceLeaf.views[0]->pinned);

            // Everything every version carries comes through whole.
            const Layouts::SEGMENT& deep = *layout.screens[0]->root->children[1]->children[1]->children[0];
            // This segment sits three levels below the root and comes after other segments with
            // views, so a misread length or count earlier in the tree would show up here.
            const Layouts::SEGMENT& sourceDeep = *source->screens[0]->root->children[1]->children[1]->children[0];
            EXPECT_EQ(deep.id, sourceDeep.id);
            EXPECT_EQ(deep.groupIndex, sourceDeep.groupIndex);
            EXPECT_EQ(deep.splitX, sourceDeep.splitX);
            EXPECT_EQ(deep.stepMultiplier2, sourceDeep.stepMultiplier2);
            EXPECT_EQ(deep.views.size(), 3u);
            EXPECT_EQ(deep.views[2]->column, 2);
            EXPECT_EQ(layout.screens[1]->left, 0.125);
            EXPECT_EQ(layout.screens[1]->height, 0.75);
        }
    }
}

TEST(LayoutStoredFormFixed, Version9RecordsAreSkippedByTheirOwnLengths)
{
    // A newer writer's records carry bytes this reader does not know.
    const auto source = FixedSample();
    // The last argument makes the writer add unknown bytes to the records. The reader can get past
    // them by going to the end each record's length gives, not to the end of the fields it knows.
    const FixedBlob blob = FixedBlobWriter(9, true, 6).Write(*source);
    Layouts::LAYOUTINFO layout;
    const layoutblob::ReadOutcome outcome = ReadCopy(blob.bytes, layout);
    ASSERT_FALSE(outcome.error);
    EXPECT_TRUE(outcome.valid);
    EXPECT_EQ(outcome.taken, blob.bytes.size());
    auto expected = FixedSample();
    // The one expected difference from the source: its stored 0 reads as 17. The rest of the
    // layout must match.
    expected->screens[0]->root->children[0]->views[1]->orientation = 17;
    layoutblob::ExpectSameLayout(*expected, layout);
}

TEST(LayoutStoredFormFixed, Version7BlobsReadBackToBackEachWhereThePreviousEnded)
{
    const LayoutNameCounterScope counter;
    std::vector<std::uint8_t> blobs;
    // Running end offsets: ends[0] is the size of the first blob, ends[1] that of the first two
    // together, and so on.
    std::vector<std::size_t> ends;
    for (const wchar_t* name : {L"First", L"Second one", L"Third"}) {
        const FixedBlob blob = FixedBlobWriter(7).Write(*FixedSample(name));
        blobs.insert(blobs.end(), blob.bytes.begin(), blob.bytes.end());
        ends.push_back(blobs.size());
    }
    std::size_t position = 0;
    std::vector<std::wstring> names;
    while (position < blobs.size()) {
        Layouts::LAYOUTINFO layout;
        // Starts as true so that a successful Read has to clear it.
        bool error = true;
        const std::uint8_t* next = layout.Read(blobs.data() + position, blobs.size() - position, error);
        // These have to be ASSERTs: after a failed read the position might not advance, and the
        // loop would not end.
        ASSERT_FALSE(error);
        ASSERT_TRUE(layout.IsValid());
        // Read returns a pointer just past the blob it took, and its distance from the buffer's
        // start is where the next one begins.
        position = static_cast<std::size_t>(next - blobs.data());
        // Before the push below, names.size() is the number of blobs already finished and so the
        // index of the current one.
        EXPECT_EQ(position, ends.at(names.size()));
        names.push_back(layout.name);
        EXPECT_EQ(layout.screens.size(), 2u);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"First", L"Second one", L"Third"}));
}

// The counter is set to `before`, the name is read from a blob, and the counter must then be
// `after`.
struct NameCase {
    const wchar_t* name;
    std::int32_t before;
    std::int32_t after;
};

// The counter ends at the larger of its old value and the number plus one: Layout_7 moves 1 to 8
// but leaves 9 alone. Trailing letters are ignored (A_3b gives 4), a missing number after the
// underscore counts as 0 (0 becomes 1), and a number too large stops at the int32 maximum. A name
// that begins with the underscore, has two of them or has none leaves the counter unchanged.
TEST(LayoutStoredFormFixed, NumberedNamesMoveTheRunningCounterPastTheirNumber)
{
    const LayoutNameCounterScope counter;
    const NameCase cases[] = {
        {L"Layout_7", 1, 8}, {L"Layout_7", 8, 8}, {L"Layout_7", 9, 9},
        {L"Layout_", 0, 1},  {L"_12", 1, 1},      {L"My_layout_5", 1, 1},
        {L"A_3b", 2, 4},     {L"NoNumber", 1, 1}, {L"Layout_99999999999", 1, 2147483647},
    };
    for (const NameCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << std::string(entry.name, entry.name + std::wcslen(entry.name)) << " from "
                                        << entry.before);
        // Set anew for each row, because the row before may have moved it.
        Layouts::LAYOUTINFO::SetLayoutNameCounter(entry.before);
        auto source = FixedSample(entry.name);
        const FixedBlob blob = FixedBlobWriter(8).Write(*source);
        Layouts::LAYOUTINFO layout;
        ASSERT_TRUE(ReadCopy(blob.bytes, layout).valid);
        EXPECT_EQ(Layouts::LAYOUTINFO::GetLayoutNameCounter(), entry.after);
    }
}

TEST(LayoutStoredFormFixed, TheNameEndsAtItsFirstZeroUnitAndTheLengthKeepsWhatWasStored)
{
    const LayoutNameCounterScope counter;
    const FixedBlob blob = FixedBlobWriter(8).Write(*FixedSample(L"Short\u0001tail"));
    std::vector<std::uint8_t> bytes = blob.bytes;
    // Turn the sixth unit into the terminator: "Short", a zero, "tail", a zero.
    bytes[blob.nameLengthField + 4 + 2 * 5] = 0;
    Layouts::LAYOUTINFO layout;
    ASSERT_TRUE(ReadCopy(bytes, layout).valid);
    EXPECT_EQ(layout.name, L"Short");
    // Five units, the planted zero, four units and the terminator make 11, although the name read
    // has five characters.
    EXPECT_EQ(layout.nameLength, 11u);
}

// One int32 of an otherwise good blob is overwritten with `value`. Rows with `afterName` false
// patch the name length and leave `offset` unused.
struct FixedFaultCase {
    const char* what;
    std::int32_t version;
    std::size_t offset; // from the end of the name (the screen count) when `afterName`
    bool afterName;
    std::int32_t value;
};

TEST(LayoutStoredFormFixed, FieldsThatCannotBeTakenAsStoredMakeTheLayoutInvalid)
{
    const LayoutNameCounterScope counter;
    const auto source = FixedSample(L"Faults");
    const FixedFaultCase cases[] = {
        {"a name length of 0", 8, 0, false, 0},
        {"a negative name length", 8, 0, false, -3},
        {"a name longer than the data", 8, 0, false, 100000},
        {"a name length past every size", 8, 0, false, 0x7FFFFFFF},
        {"a negative screen count", 8, 0, true, -1},
        {"a screen count far beyond the bytes", 8, 0, true, 0x7FFFFFFF},
        // The first screen's root: two int32, six doubles and the kind of the screen, then
        // eleven int32 and two doubles before the view count.
        {"a negative view count", 8, 4 + 60 + 60, true, -1},
        {"a view count far beyond the bytes", 8, 4 + 60 + 60, true, 0x7FFFFFFF},
        {"a version 9 screen length of 0", 9, 4, true, 0},
        {"a version 9 screen length shorter than its fields", 9, 4, true, 20},
        {"a version 9 screen length beyond the blob", 9, 4, true, 100000},
    };
    for (const FixedFaultCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        const FixedBlob blob = FixedBlobWriter(entry.version).Write(*source);
        std::vector<std::uint8_t> bytes = blob.bytes;
        // The name length field takes 4 bytes and each unit 2, terminator included. For "Faults"
        // the screen count lies 4 + 2 * 7 = 18 bytes after the start of the length field.
        const std::size_t screenCountField = blob.nameLengthField + 4 + 2 * (source->name.size() + 1);
        // For the view count the offset is 4 for the screen count, 60 for the screen (8 + 48 + 4)
        // and 60 for the root's fields (44 + 16). In version 9 a screen begins with its length,
        // directly after the count, hence offset 4.
        PatchInt(bytes, entry.afterName ? screenCountField + entry.offset : blob.nameLengthField, entry.value);
        Layouts::LAYOUTINFO layout;
        const layoutblob::ReadOutcome outcome = ReadCopy(bytes, layout);
        // The header is intact, so this is no read error. Damage in the body shows through IsValid
        // alone.
        EXPECT_FALSE(outcome.error);
        EXPECT_FALSE(outcome.valid);
        // A damaged fixed-field blob takes the rest of its data: where it ends is unknown.
        EXPECT_EQ(outcome.taken, bytes.size());
    }
}

TEST(LayoutStoredFormFixed, NonFiniteDoublesKeepTheirInitialValues)
{
    const LayoutNameCounterScope counter;
    const auto source = FixedSample();
    const FixedBlob blob = FixedBlobWriter(8).Write(*source);
    std::vector<std::uint8_t> bytes = blob.bytes;
    // The first screen follows the screen count: two int32, six doubles, the kind, then its
    // root (group extra, five int32, then the splits).
    const std::size_t screen = blob.nameLengthField + 4 + 2 * (source->name.size() + 1) + 4;
    // memcpy is used because these offsets need not be aligned for a double.
    const auto patchDouble = [&bytes](std::size_t offset, double value) {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    };
    patchDouble(screen + 8, std::numeric_limits<double>::quiet_NaN());       // aspectX
    patchDouble(screen + 40, std::numeric_limits<double>::infinity());       // width
    patchDouble(screen + 60 + 24, -std::numeric_limits<double>::infinity()); // root splitX
    Layouts::LAYOUTINFO layout;
    // A non-finite double costs only its own field: the layout stays valid.
    ASSERT_TRUE(ReadCopy(bytes, layout).valid);
    const Layouts::SCREEN& read = *layout.screens.at(0);
    EXPECT_EQ(read.aspectX, 1.0);
    EXPECT_EQ(read.width, 1.0);
    EXPECT_EQ(read.root->splitX, 1.0);
    // The doubles next to the patched ones still read as stored, so a rejected value is stepped
    // over with its full 8 bytes.
    EXPECT_EQ(read.aspectY, source->screens[0]->aspectY);
    EXPECT_EQ(read.root->splitY, source->screens[0]->root->splitY);
}

// A chain of `levels` segments in the fixed form, one view at the bottom.
std::unique_ptr<Layouts::LAYOUTINFO> DeepLayout(int levels)
{
    // Built from the bottom up: the leaf comes first, then each new parent takes ownership of the
    // chain so far.
    auto layout = std::make_unique<Layouts::LAYOUTINFO>();
    layout->name = L"Deep";
    auto node = std::make_unique<Layouts::SEGMENT>();
    node->views.push_back(std::make_unique<Layouts::VIEW>());
    // Counting starts at 1 because the leaf is itself a level: 1 gives a lone leaf as the root, 3
    // wraps it twice.
    for (int level = 1; level < levels; ++level) {
        auto parent = std::make_unique<Layouts::SEGMENT>();
        parent->children.push_back(std::move(node));
        node = std::move(parent);
    }
    auto screen = std::make_unique<Layouts::SCREEN>();
    screen->root = std::move(node);
    layout->screens.push_back(std::move(screen));
    return layout;
}

TEST(LayoutStoredFormFixed, SegmentsNestedDeeperThan32LevelsMakeTheLayoutInvalid)
{
    // The deepest chain allowed and the one just past it, which pins the limit from both sides.
    for (const int levels : {Layouts::kMaxSegmentDepth, Layouts::kMaxSegmentDepth + 1}) {
        SCOPED_TRACE(levels);
        const FixedBlob blob = FixedBlobWriter(9).Write(*DeepLayout(levels));
        Layouts::LAYOUTINFO layout;
        EXPECT_EQ(ReadCopy(blob.bytes, layout).valid, levels <= Layouts::kMaxSegmentDepth);
    }
}

}
