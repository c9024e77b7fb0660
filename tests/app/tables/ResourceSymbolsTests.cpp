/*
 * Checks the tables that link resource numbers with symbol names, and the two sorted indexes, one
 * by number and one by name, behind their look-ups. When a key repeats, the record that comes
 * first keeps it and each index lists that key once. A table of five records shows this rule and
 * how broken indexes are rejected. The later tests take the full command, dialog and string
 * tables, both directly and through the Lookup functions, and compare them with the identifier
 * constants.
 */
#include "app/tables/ResourceSymbols.h"

#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// A small table with a repeated number (30) and a repeated name ("B"), to show which record
// keeps a key.
constexpr std::array<ResourceSymbol, 5> kRepeatedRecords = {{
    {30, "B"},
    {10, "A"},
    {30, "C"}, // number taken by "B": found by its name only
    {20, "B"}, // name taken by the first record: found by its number only
    {-5, "AB"},
}};
// The indexes hold record positions. By number the order is -5, 10, 20, 30, which is records 4, 1,
// 3, 0; by name it is A, AB, B, C, which is records 1, 4, 0, 2.
constexpr auto kRepeatedIndexes = IndexResourceSymbols(kRepeatedRecords);
constexpr ResourceSymbolTable kRepeatedTable(kRepeatedRecords, kRepeatedIndexes);
// Checked while compiling, so indexes that break the rule stop the build before a test runs.
static_assert(AreResourceSymbolIndexesValid(kRepeatedRecords, kRepeatedIndexes));

TEST(ResourceSymbolTable, TheRecordLinkedFirstKeepsARepeatedKey)
{
    // Five records have four different numbers and four different names, so each index leaves one
    // record out.
    EXPECT_EQ(kRepeatedIndexes.numberCount, 4u);
    EXPECT_EQ(kRepeatedIndexes.nameCount, 4u);
    struct NameCase {
        const char* name;
        std::int32_t number;
    };
    // The two directions need not agree: "C" gives 30, but 30 gives "B". A missing name, an empty
    // one and null all give 0.
    const NameCase names[] = {{"A", 10}, {"AB", -5}, {"B", 30}, {"C", 30}, {"D", 0}, {"", 0}, {"b", 0}, {nullptr, 0}};
    for (const NameCase& item : names) {
        SCOPED_TRACE(item.name != nullptr ? item.name : "(null)");
        EXPECT_EQ(kRepeatedTable.FindNumber(item.name), item.number);
    }
    struct NumberCase {
        std::int32_t number;
        const char* name;
    };
    // The misses cover a gap between two listed numbers (0 and 15) and a value past the highest
    // (31).
    const NumberCase numbers[] = {{30, "B"}, {10, "A"}, {20, "B"}, {-5, "AB"}, {0, nullptr}, {15, nullptr}, {31, nullptr}};
    for (const NumberCase& item : numbers) {
        SCOPED_TRACE(item.number);
        const char* const name = kRepeatedTable.FindName(item.number);
        if (item.name == nullptr)
            EXPECT_EQ(name, nullptr);
        else
            EXPECT_STREQ(name, item.name);
    }
}

TEST(ResourceSymbolTable, IndexesThatBreakTheRuleAreRejected)
{
    // The second record with number 30 must not take the key from the first.
    ResourceSymbolIndexes<5> laterKeepsNumber = kRepeatedIndexes;
    // Puts record 2 in the place of record 0. Both have the number 30, so the index is still in
    // order and only the rule that the first record keeps the key is broken.
    std::replace(laterKeepsNumber.byNumber.begin(), laterKeepsNumber.byNumber.end(), std::uint16_t{0}, std::uint16_t{2});
    EXPECT_FALSE(AreResourceSymbolIndexesValid(kRepeatedRecords, laterKeepsNumber));
    // A missing key.
    ResourceSymbolIndexes<5> shortIndex = kRepeatedIndexes;
    // Three names remain in the count, so the last one, "C", can no longer be reached.
    --shortIndex.nameCount;
    EXPECT_FALSE(AreResourceSymbolIndexesValid(kRepeatedRecords, shortIndex));
    // Out of order.
    ResourceSymbolIndexes<5> swapped = kRepeatedIndexes;
    // Puts "AB" ahead of its prefix "A".
    std::swap(swapped.byName[0], swapped.byName[1]);
    EXPECT_FALSE(AreResourceSymbolIndexesValid(kRepeatedRecords, swapped));
}

TEST(ResourceSymbolTable, NamesSortByUnsignedBytesWithPrefixesFirst)
{
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // With a signed char, 0x80 would be negative and sort before 0x7F, hence that pair. The order
    // is compared as exactly -1, 0 or 1, so a result with merely the right sign is not enough.
    const Case cases[] = {
        {"ID", "ID_", -1}, {"ID_", "ID", 1}, {"IDOK", "IDOK", 0}, {"IDOK", "idok", -1},
        {"IDS_", "IDD_", 1}, {"\x7f", "\x80", -1}, {"", "A", -1},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::string(item.a) + " / " + item.b);
        EXPECT_EQ(CompareResourceSymbolNames(item.a, item.b), item.order);
    }
}

TEST(ResourceSymbols, LookupsAnswerEachFromItsOwnTable)
{
    struct IdCase {
        const char* name;
        std::int32_t command;
        std::int32_t string;
    };
    // Each name is put to both tables, since a number alone does not tell them apart: 212 is
    // ID_RESET among the commands and IDS_ZODCM_CAPACITYEXCEEDED among the strings. IDD_ABOUTBOX
    // is a dialog and is found in neither.
    const IdCase ids[] = {
        {"IDOK", 1, 0},
        {"ID_1_TO_1_SHORTCUT", 61339, 0},
        {"ID_APP_EXIT", 57665, 0},
        {"ID_RESET", 212, 0},
        {"idok", 0, 0},
        {"IDOK ", 0, 0},
        {"ID_APP_EXI", 0, 0},
        {"IDD_ABOUTBOX", 0, 0},
        {"", 0, 0},
        {"IDS_RESOURCE_LIBRARY_LOCALE", 0, 12},
        {"IDS_KEY_FILES", 0, 114},
        {"IDS_STOP_RECTANGLE_RATIO", 0, 61331},
        {"IDS_SRC_PACS_STUDIES", 0, 12538},
        {"IDS__X_SLICES_", 0, 12264},
        {"IDS_ZODCM_CAPACITYEXCEEDED", 0, 212},
        {"ids_key_files", 0, 0},
        {"IDS_KEY_FILES\t", 0, 0},
    };
    for (const IdCase& item : ids) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(LookupCommandId(item.name), item.command);
        EXPECT_EQ(LookupStringId(item.name), item.string);
    }
    EXPECT_EQ(LookupCommandId(nullptr), 0);
    EXPECT_EQ(LookupStringId(nullptr), 0);

    struct NameCase {
        std::int32_t number;
        const char* command;
        const char* dialog;
    };
    // 12 belongs to a listed string, and so neither the commands nor the dialogs may name it.
    const NameCase names[] = {
        {57665, "ID_APP_EXIT", nullptr},
        {1, "IDOK", nullptr},
        {11, "IDCONTINUE", nullptr},
        {212, "ID_RESET", nullptr},
        {100, nullptr, "IDD_ABOUTBOX"},
        {0, nullptr, nullptr},
        {-1, nullptr, nullptr},
        {12, nullptr, nullptr},
    };
    for (const NameCase& item : names) {
        SCOPED_TRACE(item.number);
        const char* const command = LookupCommandName(item.number);
        const char* const dialog = LookupDialogName(item.number);
        // Null becomes the same text on both sides, so that an expected miss compares as equal and
        // an unexpected one is readable.
        EXPECT_STREQ(command != nullptr ? command : "(null)", item.command != nullptr ? item.command : "(null)");
        EXPECT_STREQ(dialog != nullptr ? dialog : "(null)", item.dialog != nullptr ? item.dialog : "(null)");
    }
    EXPECT_STREQ(StringSymbols.FindName(212), "IDS_ZODCM_CAPACITYEXCEEDED");
}

TEST(ResourceSymbols, EveryRecordIsFoundByItsNumberAndItsName)
{
    struct Case {
        const char* table;
        const ResourceSymbolTable& symbols;
        std::size_t count;
        std::int32_t lowest;
        std::int32_t highest;
    };
    const Case cases[] = {
        {"commands", CommandSymbols, 882, 1, 61339},
        {"dialogs", DialogSymbols, 201, 100, 61280},
        {"strings", StringSymbols, 2665, 12, 61331},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.table);
        const auto records = item.symbols.Records();
        // Stops the test on a wrong count, which also keeps an empty range from the dereferences
        // below.
        ASSERT_EQ(records.size(), item.count);
        const auto [lowest, highest] =
            std::minmax_element(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
        EXPECT_EQ(lowest->number, item.lowest);
        EXPECT_EQ(highest->number, item.highest);
        for (const ResourceSymbol& record : records) {
            // Holds only if no number and no name repeats within a table, because a later record
            // with a taken key would get the first record's answer.
            EXPECT_EQ(item.symbols.FindNumber(record.name), record.number) << record.name;
            // Compares pointers and not text: the look-up has to return the record's own name.
            EXPECT_EQ(item.symbols.FindName(record.number), record.name) << record.number;
        }
    }
    // The four look-ups reach the same records.
    for (const ResourceSymbol& record : CommandSymbols.Records()) {
        EXPECT_EQ(LookupCommandId(record.name), record.number);
        EXPECT_EQ(LookupCommandName(record.number), record.name);
    }
    for (const ResourceSymbol& record : DialogSymbols.Records())
        EXPECT_EQ(LookupDialogName(record.number), record.name);
    for (const ResourceSymbol& record : StringSymbols.Records())
        EXPECT_EQ(LookupStringId(record.name), record.number);
}

TEST(ResourceSymbols, TheCommandTableKeepsItsOwnOrder)
{
    const auto records = CommandSymbols.Records();
    // These sixteen records stand ahead of the sorted part and are not in number order with it:
    // ID_APP_EXIT, 57665, comes before ID_RESET, 212. Sorting the whole table by number would fail
    // here.
    const char* const first[] = {"IDOK",         "IDCANCEL",    "IDABORT",       "IDRETRY",
                                 "IDIGNORE",     "IDYES",       "IDNO",          "IDCLOSE",
                                 "IDHELP",       "IDTRYAGAIN",  "IDCONTINUE",    "ID_EDIT_COPY",
                                 "ID_APP_ABOUT", "ID_APP_EXIT", "ID_HELP_INDEX", "ID_FILE_PRINT"};
    for (std::size_t i = 0; i < std::size(first); ++i)
        EXPECT_STREQ(records[i].name, first[i]) << i;
    // Sorting is expected only after the sixteen records above; std::ssize gives their count as a
    // signed offset.
    EXPECT_TRUE(std::is_sorted(records.begin() + std::ssize(first), records.end(),
                               [](const auto& a, const auto& b) { return a.number < b.number; }));
    for (const ResourceSymbolTable* table : {&DialogSymbols, &StringSymbols}) {
        const auto ordered = table->Records();
        EXPECT_TRUE(std::is_sorted(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.number < b.number; }));
    }
}

TEST(ResourceSymbols, IdentifierConstantsCarryTheTablesNumbers)
{
    struct Case {
        const char* name;
        unsigned constant;
        // Dialogs are looked up from number to name, which does not fit this signature, so
        // IDD_ABOUTBOX is checked after the loop.
        std::int32_t (*lookup)(const char*) noexcept;
    };
    const Case cases[] = {
        {"ID_APP_EXIT", ID_APP_EXIT, LookupCommandId},
        {"ID_1_TO_1_SHORTCUT", ID_1_TO_1_SHORTCUT, LookupCommandId},
        {"IDS__X_SLICES_", IDS__X_SLICES_, LookupStringId},
        {"IDS_SRC_PACS_STUDIES", IDS_SRC_PACS_STUDIES, LookupStringId},
        {"IDS_NEW_VOI_XX", IDS_NEW_VOI_XX, LookupStringId},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(static_cast<std::int32_t>(item.constant), item.lookup(item.name));
    }
    EXPECT_STREQ(LookupDialogName(IDD_ABOUTBOX), "IDD_ABOUTBOX");
    // Literal numbers catch a change made to the constant and the table together, which the
    // comparison above would let through.
    EXPECT_EQ(IDS__X_SLICES_, 12264u);
    EXPECT_EQ(IDS_NEW_VOI_XX, 12309u);
}

// The program's own text numbers must never name a listed string: a language pack would then
// give one of them the other's text.
TEST(ResourceSymbols, TheProgramsOwnTextNumbersNameNoListedString)
{
    // Both the number and the name have to miss, since a clash in either would tie the program's
    // own text to a listed string.
    EXPECT_EQ(StringSymbols.FindName(static_cast<std::int32_t>(IDS_SRC_EXTERNAL_STUDIES)), nullptr);
    EXPECT_EQ(LookupStringId("IDS_SRC_EXTERNAL_STUDIES"), 0);
}

}
