// The stored form's header, and the record bodies that make a layout invalid.
#include "core/records/CRLTBuffer.h"
#include "tests/workspace/layouts/LayoutBlobSupport.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using layoutblob::BlobOf;
using layoutblob::BytesRecord;
using layoutblob::DoubleRecord;
using layoutblob::IntRecord;
using layoutblob::LeafRecord;
using layoutblob::Node;
using layoutblob::PatchInt;
using layoutblob::ReadCopy;
using layoutblob::ScreenRecord;
using layoutblob::UidBytes;
using layoutblob::ViewRecord;

// A valid layout record of one screen, with children of tags the table does not list at every
// level.
std::unique_ptr<CRLTBuffer> HeaderCaseRecord()
{
    // Tags 200, 300, 98 and 99 are the ones the reader does not know and must skip. Record 98
    // holds a 73 of its own with the value 2: were the reader to look inside, the screen's kind
    // would no longer be 1.
    auto view = Node(51, IntRecord(56, 1), IntRecord(200, 7));
    auto leaf = Node(58, IntRecord(59, 1), IntRecord(300, 7), std::move(view));
    auto screen = Node(72, IntRecord(73, 1), Node(98, IntRecord(73, 2)), std::move(leaf));
    return Node(22, BytesRecord(80, UidBytes("1.3.6.1.4.1.32473.2.5.10.7")), IntRecord(99, 5),
                std::make_unique<CRLTBuffer>(std::wstring(L"Header"), 81), std::move(screen));
}

// Each row builds a good layout record behind a header with these fields, so the header alone
// decides the outcome.
struct HeaderCase {
    const char* what;
    const char* tag;
    std::int32_t version;
    std::int32_t oldestReader;
    // Two ranges are markers, not amounts to add: the lowest int stores a total length of 0, and
    // any other value below -100 stores 14.
    int totalLengthChange; // added to the stored total length
    std::size_t sizeCut;   // bytes taken off the data given
    bool error;
};

// A blob is taken if its oldest reader is at most 11, even when its own version is newer: 12 with
// 10 is read, 11 with 12 is not. Compared as unsigned, -1 is 4294967295 and refused too.
TEST(LayoutStoredFormHeader, HeadersAreAcceptedOrRefusedAsTheyAreStored)
{
    const HeaderCase cases[] = {
        {"the current header", "LAY", 11, 10, 0, 0, false},
        {"a newer blob that this reader may read", "LAY", 12, 10, 0, 0, false},
        {"a blob for readers from 12 on", "LAY", 11, 12, 0, 0, true},
        {"an oldest reader that is negative reads as a huge unsigned one", "LAY", 11, -1, 0, 0, true},
        {"version 4", "LAY", 4, 4, 0, 0, true},
        {"an older record-form tag in version 4", "ver", 4, 0, 0, 0, true},
        {"an older record-form tag with a total length that fits its header but not the 15", "ver", 10, 0, -1000, 0,
         true},
        {"a version 9 total length shorter than the header", "LAY", 9, 10, -1000, 0, true},
        {"an older record-form tag", "ver", 10, 0, 0, 0, false},
        {"another tag", "LAX", 11, 10, 0, 0, true},
        {"a total length larger than the data", "LAY", 11, 10, 1, 0, true},
        {"data shorter than the total length", "LAY", 11, 10, 0, 1, true},
        {"a total length of 0", "LAY", 11, 10, std::numeric_limits<int>::min(), 0, true},
        {"a total length shorter than the header", "LAY", 11, 10, -1000, 0, true},
    };
    for (const HeaderCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        const auto record = HeaderCaseRecord();
        std::vector<std::uint8_t> blob = BlobOf(*record, entry.tag, entry.version, entry.oldestReader);
        // The tag takes 3 bytes and the version 4, so "ver" has its total length at 7. "LAY" puts
        // the 4-byte oldest reader in between, which moves it to 11.
        const std::size_t totalField = std::string(entry.tag) == "LAY" ? 11 : 7;
        // The 14 is one less than the 15 header bytes of "LAY" (3 + 4 + 4 + 4). It would cover the
        // 11 bytes of a "ver" header, yet it must be refused there as well.
        if (entry.totalLengthChange == std::numeric_limits<int>::min())
            PatchInt(blob, totalField, 0);
        else if (entry.totalLengthChange < -100)
            PatchInt(blob, totalField, 14);
        else
            PatchInt(blob, totalField, static_cast<std::int32_t>(blob.size()) + entry.totalLengthChange);

        Layouts::LAYOUTINFO layout;
        // Filled in beforehand so that a refused read can be seen to have changed nothing, and an
        // accepted one to have replaced both values.
        layout.name = L"kept";
        layout.uid = layoutblob::MakeUid("1.2.3");
        // The cut shortens the size passed on, not the stored total length, so the two disagree by
        // one byte in that row.
        const layoutblob::ReadOutcome outcome = ReadCopy(blob.data(), blob.size() - entry.sizeCut, layout);
        EXPECT_EQ(outcome.error, entry.error);
        if (entry.error) {
            // Refused headers leave the layout as it was and take nothing.
            EXPECT_EQ(outcome.taken, 0u);
            EXPECT_EQ(layout.name, L"kept");
            ASSERT_NE(layout.uid, nullptr);
            EXPECT_STREQ(layout.uid->data(), "1.2.3");
            EXPECT_TRUE(layout.screens.empty());
        } else {
            EXPECT_TRUE(outcome.valid);
            EXPECT_EQ(outcome.taken, blob.size());
            EXPECT_EQ(layout.name, L"Header");
            EXPECT_STREQ(layout.uid->data(), "1.3.6.1.4.1.32473.2.5.10.7");
            ASSERT_EQ(layout.screens.size(), 1u);
            // The first 73 belongs to the screen itself. The 2 inside the unknown record 98 must
            // not reach it.
            EXPECT_EQ(layout.screens[0]->kind, 1);
            ASSERT_NE(layout.screens[0]->root, nullptr);
            EXPECT_EQ(layout.screens[0]->root->views.at(0)->column, 1);
        }
    }
}

TEST(LayoutStoredFormHeader, HeadersShorterThanTheirFieldsAreRefused)
{
    const auto record = HeaderCaseRecord();
    // A good blob, so the short size passed below is the sole reason for refusal.
    const std::vector<std::uint8_t> blob = BlobOf(*record);
    // Sizes 0 to 14 each end inside the 15-byte header, at the tag, a field boundary or the middle
    // of a field.
    for (std::size_t size = 0; size < 15; ++size) {
        SCOPED_TRACE(size);
        Layouts::LAYOUTINFO layout;
        EXPECT_TRUE(ReadCopy(blob.data(), size, layout).error);
    }
    Layouts::LAYOUTINFO layout;
    // Starts as false so that Read has to set it for the null data.
    bool error = false;
    EXPECT_EQ(layout.Read(nullptr, 100, error), nullptr);
    EXPECT_TRUE(error);
}

// Read does not clear the screens first: one present and one read make two. A caller reusing a
// layout has to empty the list itself if it wants the blob's screens alone.
TEST(LayoutStoredFormHeader, ReadingAppendsScreensToThoseTheLayoutHas)
{
    const auto record = HeaderCaseRecord();
    const std::vector<std::uint8_t> blob = BlobOf(*record);
    Layouts::LAYOUTINFO layout;
    layout.screens.push_back(std::make_unique<Layouts::SCREEN>());
    ReadCopy(blob, layout);
    EXPECT_EQ(layout.screens.size(), 2u);
}

// --- Invalid layouts ---------------------------------------------------------------------------

struct InvalidCase {
    const char* what;
    // The owning pointer makes the type move-only, which is why the cases are pushed one by one:
    // an initializer list would have to copy them.
    std::unique_ptr<CRLTBuffer> record;
    bool valid;
    // Counted apart from `valid`, since an invalid layout can still hold screens, as with the
    // 255-byte UID.
    std::size_t screens; // screens kept
};

std::vector<InvalidCase> InvalidCases()
{
    std::vector<InvalidCase> cases;
    cases.push_back({"one screen", Node(22, ScreenRecord(1)), true, 1});
    cases.push_back({"no screen record", Node(22, BytesRecord(80, UidBytes("1.2"))), false, 0});
    cases.push_back({"an empty layout record", std::make_unique<CRLTBuffer>(22u), false, 0});
    cases.push_back({"another record than the layout's", Node(72, ScreenRecord(1)), false, 0});
    // A kind 2 screen must have no segment tree. The screen is dropped, which leaves the layout
    // without any.
    cases.push_back({"a kind 2 screen with a tree", Node(22, Node(72, IntRecord(73, 2), LeafRecord())), false, 0});
    // The same bad screen does no harm beyond itself when another one remains.
    cases.push_back({"a kind 2 screen with a tree beside a good screen",
                     Node(22, Node(72, IntRecord(73, 2), LeafRecord()), ScreenRecord(2)), true, 1});
    // The reverse rule: a kind 1 screen needs a tree and is dropped without it.
    cases.push_back({"a kind 1 screen without a tree", Node(22, Node(72, IntRecord(73, 1))), false, 0});
    // The empty segment is dropped, which leaves its screen without a tree, so that goes as well.
    cases.push_back({"a segment without views or children",
                     Node(22, Node(72, IntRecord(73, 0), Node(58, IntRecord(59, 1)))), false, 0});
    // A bad UID makes the layout invalid even though its screen is good and stays in the list.
    cases.push_back({"a 255-byte UID", Node(22, BytesRecord(80, UidBytes("1.2", 255)), ScreenRecord(1)), false, 1});
    // The payload holds two UTF-16 units, A and B, with no zero unit after them. Like the UID, a
    // bad name spoils the layout but not its screens.
    cases.push_back(
        {"a name without its terminator", Node(22, BytesRecord(81, {'A', 0, 'B', 0}), ScreenRecord(1)), false, 1});
    // An int32 payload needs 4 bytes, or none at all. With 2 its screen is dropped.
    cases.push_back({"a 2-byte kind", Node(22, Node(72, BytesRecord(73, {1, 0}), LeafRecord())), false, 0});
    // A split is a double and needs 8 bytes. The damaged segment is the root, so the screen goes
    // with it.
    cases.push_back({"a 4-byte split",
                     Node(22, Node(72, IntRecord(73, 1), Node(58, BytesRecord(62, {0, 0, 0, 0}), ViewRecord()))), false,
                     0});
    // The loss climbs the tree: view, then leaf, then screen. The missing kind record is not the
    // cause, as the next case has none either and is valid.
    cases.push_back({"a 1-byte view row drops its view, and the leaf without views",
                     Node(22, Node(72, Node(58, Node(51, BytesRecord(57, {1}))))), false, 0});
    cases.push_back({"a damaged view beside a good one is dropped alone",
                     Node(22, Node(72, Node(58, Node(51, BytesRecord(57, {1})), ViewRecord(1, 0)))), true, 1});
    // The first four bytes, little-endian, give 2, and the four 9s are ignored. Kind 2 needs no
    // tree, so the screen stands.
    cases.push_back({"a value payload longer than its int32 is read from its front",
                     Node(22, Node(72, BytesRecord(73, {2, 0, 0, 0, 9, 9, 9, 9}))), true, 1});
    // The empty kind reads as 0, a kind that may have a tree.
    cases.push_back({"empty value payloads read as 0",
                     Node(22, Node(72, std::make_unique<CRLTBuffer>(73u), LeafRecord())), true, 1});
    return cases;
}

TEST(LayoutStoredFormHeader, DamagedRecordsAreDroppedAndALayoutWithoutScreensIsInvalid)
{
    // The loop keeps the returned vector alive until it ends, so a non-const reference into it is
    // fine.
    for (InvalidCase& entry : InvalidCases()) {
        SCOPED_TRACE(entry.what);
        const std::vector<std::uint8_t> blob = BlobOf(*entry.record);
        Layouts::LAYOUTINFO layout;
        const layoutblob::ReadOutcome outcome = ReadCopy(blob, layout);
        // Damage inside the record is not a read error: the header was good, and the whole blob
        // counts as taken.
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(outcome.taken, blob.size());
        EXPECT_EQ(outcome.valid, entry.valid);
        EXPECT_EQ(layout.screens.size(), entry.screens);
    }
}

TEST(LayoutStoredFormHeader, AnEmptyPayloadReadsAs0AndNonFiniteDoublesKeepTheirInitialValues)
{
    // The two bad screen doubles stand before a good one, and the root's bad split before a good
    // one, so the later values show that reading went on.
    const auto record = Node(22, Node(72, std::make_unique<CRLTBuffer>(56u), IntRecord(73, 1),
                                      DoubleRecord(74, std::numeric_limits<double>::quiet_NaN()),
                                      DoubleRecord(76, std::numeric_limits<double>::infinity()), DoubleRecord(78, 0.5),
                                      Node(58, DoubleRecord(62, -std::numeric_limits<double>::infinity()),
                                           DoubleRecord(63, 0.25), ViewRecord())));
    const std::vector<std::uint8_t> blob = BlobOf(*record);
    Layouts::LAYOUTINFO layout;
    ASSERT_TRUE(ReadCopy(blob, layout).valid);
    const Layouts::SCREEN& screen = *layout.screens.at(0);
    EXPECT_EQ(screen.monitorColumn, 0);
    EXPECT_EQ(screen.aspectX, 1.0);
    EXPECT_EQ(screen.left, 0.0);
    EXPECT_EQ(screen.width, 0.5);
    EXPECT_EQ(screen.root->splitX, 1.0);
    EXPECT_EQ(screen.root->splitY, 0.25);
}

// A chain of `levels` segments, one view at the bottom.
std::unique_ptr<CRLTBuffer> SegmentChain(int levels)
{
    // The leaf is already the first level, so the loop adds levels - 1 segments around it.
    std::unique_ptr<CRLTBuffer> node = LeafRecord();
    for (int level = 1; level < levels; ++level)
        node = Node(58, IntRecord(59, level + 1), std::move(node));
    return node;
}

TEST(LayoutStoredFormHeader, SegmentsNestedDeeperThan32LevelsMakeTheLayoutInvalid)
{
    // The limit, one past it, and a depth far beyond it, which must end in an invalid layout like
    // the near miss.
    for (const int levels : {Layouts::kMaxSegmentDepth, Layouts::kMaxSegmentDepth + 1, 2000}) {
        SCOPED_TRACE(levels);
        // A good second screen does not save the layout: the deep tree damages all of it.
        const auto record = Node(22, Node(72, IntRecord(73, 0), SegmentChain(levels)), ScreenRecord(1));
        const std::vector<std::uint8_t> blob = BlobOf(*record);
        Layouts::LAYOUTINFO layout;
        EXPECT_EQ(ReadCopy(blob, layout).valid, levels <= Layouts::kMaxSegmentDepth);
    }
}

}
