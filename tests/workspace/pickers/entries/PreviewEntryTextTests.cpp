// The texts of the preview entries carry numbers of the thread's menu-payload table, never
// addresses. Names come from users and layout files, so whatever stands in a text can at most
// give an entry without a layout or protocol.
#include "workspace/pickers/PreviewEntryText.h"

#include "tests/workspace/pickers/entries/PreviewEntrySamples.h"
#include "ui/menus/MenuPayloadTable.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace preview_entry_text_tests {

using pickers::kHPPreviewMarker;
using pickers::kLayoutPreviewMarker;

// Checks the way from a layout or protocol to an item text and back. Formatting writes the name, a
// marker, "#" and a table number, with an optional flag behind it; reading splits the text again,
// and a lookup for one kind of object turns the number into a layout or protocol. The table
// belongs to the thread and outlasts a single test, so it is emptied before and after each one.
class PreviewEntryTexts : public testing::Test {
protected:
    void SetUp() override { menus::MenuPayloadTable::DropAll(); }
    void TearDown() override { menus::MenuPayloadTable::DropAll(); }
};

TEST_F(PreviewEntryTexts, ALayoutTextNamesACopyOfTheLayoutForLayoutEntriesOnly)
{
    const auto layout = entrytest::SampleLayout(L"Chest 2x1", 2);
    const std::wstring text =
        pickers::FormatLayoutPreviewEntryText(L"Chest 2x1", *layout, pickers::PreviewEntryUse::Choose);
    const pickers::PreviewEntryText read = pickers::ReadPreviewEntryText(text, kLayoutPreviewMarker);
    EXPECT_EQ(read.name, L"Chest 2x1");
    EXPECT_TRUE(read.choosable);
    ASSERT_TRUE(read.number.has_value());
    const auto found = pickers::FindPreviewLayout(read.number);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->Get(), nullptr);
    // A copy: the builder's layout may go once the text is written.
    EXPECT_NE(found->Get(), layout.get());
    EXPECT_EQ(found->Get()->name, L"Chest 2x1");
    EXPECT_EQ(found->Get()->screens.size(), 2u);
    // The same number read as a protocol's answers nothing.
    EXPECT_EQ(pickers::FindPreviewProtocol(read.number), nullptr);

    // Show-only use is written as a flag of 0 after a blank. Text for choosing carries no flag,
    // which is why other tests can append their own to it.
    const std::wstring shown = pickers::FormatLayoutPreviewEntryText(L"", *layout, pickers::PreviewEntryUse::ShowOnly);
    EXPECT_TRUE(shown.ends_with(L" 0"));
    const pickers::PreviewEntryText showOnly = pickers::ReadPreviewEntryText(shown, kLayoutPreviewMarker);
    EXPECT_EQ(showOnly.name, L"");
    EXPECT_FALSE(showOnly.choosable);
    // Show-only limits what the entry does, not what it displays: its layout is still found.
    EXPECT_NE(pickers::FindPreviewLayout(showOnly.number), nullptr);
}

TEST_F(PreviewEntryTexts, AProtocolTextNamesTheProtocolForProtocolEntriesOnly)
{
    int protocolStandIn = 0;
    // Only the pointer's value is compared, so the address of a local int can take the protocol's
    // place. It must not be dereferenced.
    auto* protocol = reinterpret_cast<CHangingProtocol*>(&protocolStandIn);
    const std::wstring text = pickers::FormatHPPreviewEntryText(L"Mammo 4", protocol);
    const pickers::PreviewEntryText read = pickers::ReadPreviewEntryText(text, kHPPreviewMarker);
    EXPECT_EQ(read.name, L"Mammo 4");
    // Unlike a layout, a protocol is not copied: the lookup answers the very pointer that was put
    // in.
    EXPECT_EQ(pickers::FindPreviewProtocol(read.number), protocol);
    EXPECT_EQ(pickers::FindPreviewLayout(read.number), nullptr);
}

TEST_F(PreviewEntryTexts, ForgedOrDamagedTextsGiveNoObject)
{
    const auto layout = entrytest::SampleLayout(L"Real");
    const std::wstring real = pickers::FormatLayoutPreviewEntryText(L"", *layout, pickers::PreviewEntryUse::Choose);
    // A text for choosing ends with its number, so everything after the last "#" is digits and can
    // be reused in the damaged texts.
    const std::wstring number = real.substr(real.rfind(L'#') + 1);
    wchar_t address[32] = {};
    std::swprintf(address, 32, L"%p", static_cast<void*>(layout.get()));
    const std::wstring marker{kLayoutPreviewMarker};
    // A number past 32 bits must be refused, not cut down: if the real number is 1, the wrapping
    // case writes 4294967297, whose low 32 bits are 1 again. The cases with the real number show
    // that valid digits are not enough: only a complete flag or nothing may follow them. Without a
    // marker the whole text is the name.
    const struct {
        const char* name;
        std::wstring text;
        std::wstring shownName;
    } cases[] = {
        {"an address in the old form", L"Chest" + marker + L"#" + address, L"Chest"},
        {"a name holding the marker and an address", L"A" + marker + L"#" + address + L" 0", L"A"},
        {"a number never issued", L"Chest" + marker + L"#" + std::to_wstring(1000000), L"Chest"},
        {"a number past 32 bits", L"Chest" + marker + L"#4294967296", L"Chest"},
        {"a 32-bit number that wraps onto the real one",
         L"C" + marker + L"#" + std::to_wstring(4294967296ULL + std::stoull(number)), L"C"},
        {"no separator", L"Chest" + marker, L"Chest"},
        {"no digits", L"Chest" + marker + L"#", L"Chest"},
        {"digits and trailing text", L"Chest" + marker + L"#" + number + L"x", L"Chest"},
        {"a blank without a flag", L"Chest" + marker + L"#" + number + L" ", L"Chest"},
        {"a flag and more", L"Chest" + marker + L"#" + number + L" 0 1", L"Chest"},
        {"a flag past 32 bits", L"Chest" + marker + L"#" + number + L" 99999999999", L"Chest"},
        {"no marker at all", L"Chest #" + number, L"Chest #" + number},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const pickers::PreviewEntryText read = pickers::ReadPreviewEntryText(c.text, kLayoutPreviewMarker);
        EXPECT_EQ(read.name, c.shownName);
        // Some texts already fail in reading, while a well-formed number that was never issued can
        // only fail in the lookup. Asking for the layout covers both.
        EXPECT_EQ(pickers::FindPreviewLayout(read.number), nullptr);
    }
}

TEST_F(PreviewEntryTexts, TheLastMarkerIsReadSoANameHoldingTheMarkerKeepsItsEntry)
{
    const auto layout = entrytest::SampleLayout(L"Real");
    // The name itself looks like the start of a finished entry with a number and a show-only flag.
    // Splitting at the first marker would shorten it to "Odd".
    const std::wstring name = L"Odd" + std::wstring{kLayoutPreviewMarker} + L"#1 0";
    const std::wstring text = pickers::FormatLayoutPreviewEntryText(name, *layout, pickers::PreviewEntryUse::Choose);
    const pickers::PreviewEntryText read = pickers::ReadPreviewEntryText(text, kLayoutPreviewMarker);
    EXPECT_EQ(read.name, name);
    EXPECT_TRUE(read.choosable);
    const auto found = pickers::FindPreviewLayout(read.number);
    ASSERT_NE(found, nullptr);
    // The layout keeps its own name; the name given to the formatting call is only the entry's
    // caption.
    EXPECT_EQ(found->Get()->name, L"Real");
}

TEST_F(PreviewEntryTexts, FlagsOtherThanZeroChoose)
{
    const auto layout = entrytest::SampleLayout(L"Real");
    const std::wstring text = pickers::FormatLayoutPreviewEntryText(L"", *layout, pickers::PreviewEntryUse::Choose);
    // The last two flags are the limits of a signed 32-bit number and are still accepted; the
    // value 99999999999 used among the damaged texts is beyond them.
    for (const wchar_t* flag : {L" 1", L" -3", L" 2147483647", L" -2147483648"}) {
        SCOPED_TRACE(testing::Message() << flag);
        const pickers::PreviewEntryText read = pickers::ReadPreviewEntryText(text + flag, kLayoutPreviewMarker);
        EXPECT_TRUE(read.choosable);
        EXPECT_NE(pickers::FindPreviewLayout(read.number), nullptr);
    }
    // The flag is compared as a number, not as text, so "-0" is zero and means show-only.
    EXPECT_FALSE(pickers::ReadPreviewEntryText(text + L" -0", kLayoutPreviewMarker).choosable);
}

}
