// The per-thread table behind numbered menu texts: numbers read from untrusted text, lookups
// that answer only their own kind, counted references released when entries go, and a thread's
// entries its own, gone when it ends. (Entries going with popup chains: the marker-item tests.)
#include "ui/menus/MenuPayloadTable.h"

#include "core/events/counted_base.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace menu_payload_tests {

using menus::MenuPayloadKind;
using menus::MenuPayloadTable;

// Two unrelated counted types with nothing in them, so that a lookup under the right kind and
// number can still fail on the type alone.
class Counted : public counted_base<Counted> {};
class OtherCounted : public counted_base<OtherCounted> {};

// The tests run on one thread and so share its table. Emptying it on both sides keeps entries of
// other tests out of the Count() checks and releases references a test leaves behind.
class MenuPayloads : public ::testing::Test {
protected:
    void SetUp() override { MenuPayloadTable::DropAll(); }
    void TearDown() override { MenuPayloadTable::DropAll(); }
};

// Leading zeros are accepted, so "007:x" gives 7, while a sign, a space or a letter before the
// colon refuses the whole text. The largest accepted value is 2^64 - 1; a larger one gives nullopt
// and does not wrap round to a small number that might belong to an entry.
TEST(MenuPayloadNumbers, OnlyDigitsEndedByAColonOrTheEndAreANumber)
{
    const struct {
        const wchar_t* text;
        std::optional<menus::MenuPayloadNumber> expected;
    } cases[] = {
        {L"12:label", 12},
        {L"7", 7},
        {L"007:x", 7},
        {L"18446744073709551615:x", 18446744073709551615ull},
        {L"18446744073709551616:x", std::nullopt}, // one beyond the largest
        {L"99999999999999999999999999:x", std::nullopt},
        {L"", std::nullopt},
        {L":label", std::nullopt},
        {L"12x:label", std::nullopt},
        {L" 12:label", std::nullopt},
        {L"-3:label", std::nullopt},
        {L"+3:label", std::nullopt},
        {L"0x7ffd1234:label", std::nullopt}, // what an address in the text looked like
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << testing::PrintToString(std::wstring(c.text)) << "\"");
        EXPECT_EQ(MenuPayloadTable::ParseNumber(c.text), c.expected);
    }
}

TEST_F(MenuPayloads, ALookupAnswersOnlyEntriesOfItsOwnKindAndType)
{
    int object = 0;
    const auto pointer = MenuPayloadTable::AddPointer(MenuPayloadKind::PointerChoice, &object);
    const utility::intrusive_ptr<Counted> counted(new Counted);
    const auto reference = MenuPayloadTable::AddCounted(MenuPayloadKind::WaitingBitmap, counted);
    // Entries of different kinds get different numbers, so a number looked up under the wrong kind
    // cannot hit some other entry by chance.
    EXPECT_NE(pointer, reference);

    EXPECT_EQ(MenuPayloadTable::FindPointer(MenuPayloadKind::PointerChoice, pointer), &object);
    EXPECT_EQ(MenuPayloadTable::FindPointer(MenuPayloadKind::WaitingBitmap, pointer), nullptr);
    // Kind and number both match here; the lookup fails because the entry holds a counted
    // reference and not a plain pointer.
    EXPECT_EQ(MenuPayloadTable::FindPointer(MenuPayloadKind::WaitingBitmap, reference), nullptr);
    EXPECT_EQ(MenuPayloadTable::FindCounted<Counted>(MenuPayloadKind::WaitingBitmap, reference), counted);
    EXPECT_EQ(MenuPayloadTable::FindCounted<Counted>(MenuPayloadKind::PointerChoice, reference), nullptr);
    EXPECT_EQ(MenuPayloadTable::FindCounted<OtherCounted>(MenuPayloadKind::WaitingBitmap, reference), nullptr);
    EXPECT_EQ(MenuPayloadTable::FindCounted<Counted>(MenuPayloadKind::WaitingBitmap, pointer), nullptr);
    EXPECT_EQ(MenuPayloadTable::FindPointer(MenuPayloadKind::PointerChoice, reference + 1000), nullptr);
}

TEST_F(MenuPayloads, DroppingReleasesTheReferencesAndNumbersAreNeverIssuedAgain)
{
    const utility::intrusive_ptr<Counted> counted(new Counted);
    const auto first = MenuPayloadTable::AddCounted(MenuPayloadKind::WaitingBitmap, counted);
    // One reference is the local `counted`, the other the table's own; after DropAll only the
    // local one is left.
    EXPECT_EQ(counted->use_count(), 2);
    MenuPayloadTable::DropAll();
    EXPECT_EQ(counted->use_count(), 1);
    EXPECT_EQ(MenuPayloadTable::Count(), 0u);
    EXPECT_EQ(MenuPayloadTable::FindCounted<Counted>(MenuPayloadKind::WaitingBitmap, first), nullptr);

    int object = 0;
    const auto later = MenuPayloadTable::AddPointer(MenuPayloadKind::PointerChoice, &object);
    // Dropping does not restart the numbering. A menu text still carrying `first` therefore finds
    // nothing, where a reused number would lead it to the later object.
    EXPECT_GT(later, first);
    EXPECT_EQ(MenuPayloadTable::FindPointer(MenuPayloadKind::PointerChoice, first), nullptr);
}

TEST_F(MenuPayloads, EachThreadHasItsOwnEntriesReleasedWhenItEnds)
{
    const utility::intrusive_ptr<Counted> counted(new Counted);
    int object = 0;
    const auto mine = MenuPayloadTable::AddPointer(MenuPayloadKind::PointerChoice, &object);
    // Starts non-null, so the nullptr expected below can only come from the lookup made in the
    // thread.
    void* seenThere = &object;
    std::thread([&] {
        seenThere = MenuPayloadTable::FindPointer(MenuPayloadKind::PointerChoice, mine);
        // The entry is left in the thread's table on purpose: only the end of the thread can
        // release it, and the count is read after join().
        static_cast<void>(MenuPayloadTable::AddCounted(MenuPayloadKind::WaitingBitmap, counted));
    }).join();
    EXPECT_EQ(seenThere, nullptr);
    EXPECT_EQ(counted->use_count(), 1);
    EXPECT_EQ(MenuPayloadTable::FindPointer(MenuPayloadKind::PointerChoice, mine), &object);
}

TEST_F(MenuPayloads, AReleaseThatReachesTheTableAgainIsSafe)
{
    // A counted object whose destructor registers a new entry while the table drops its own.
    class Reentering : public counted_base<Reentering> {
    public:
        ~Reentering() override
        {
            static_cast<void>(MenuPayloadTable::AddPointer(MenuPayloadKind::PointerChoice, this));
        }
    };
    // The temporary pointer is gone after this statement, which leaves the table as sole owner, so
    // DropAll runs the destructor.
    static_cast<void>(MenuPayloadTable::AddCounted(MenuPayloadKind::WaitingBitmap,
                                                   utility::intrusive_ptr<Reentering>(new Reentering)));
    MenuPayloadTable::DropAll();
    // The entry added during the drop survives it. Its pointer refers to the destroyed object, so
    // it is only counted, never followed.
    EXPECT_EQ(MenuPayloadTable::Count(), 1u);
}

}
