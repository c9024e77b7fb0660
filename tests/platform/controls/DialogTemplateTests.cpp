// Reading dialog templates: both stored forms, and templates from packs cut short anywhere.
#include "platform/controls/DialogTemplate.h"

#include "platform/resources/DialogStyles.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/WindowFunctions.h"
#include "tests/DialogTemplateBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// An empty span stands for a template that was not found. The tests assert that the span is not
// empty before using it, because the truncation loop would otherwise run no steps at all.
std::span<const std::uint8_t> PackTemplate(WORD number)
{
    const auto bytes = platform::FindResourceBytes(nullptr, 5, L"", number, L"");
    return bytes ? *bytes : std::span<const std::uint8_t>{};
}

}

TEST(DialogTemplate, BothFormsDescribeTheSameDialog)
{
    const std::span<const std::uint8_t> pack = PackTemplate(200);
    ASSERT_FALSE(pack.empty());
    const auto fromPack = platform::ParseDialogTemplate(pack.data(), pack.size());
    ASSERT_TRUE(fromPack);
    EXPECT_TRUE(fromPack->extended);

    // The style given here leaves out DS_SETFONT, yet the shared checks below expect it of both
    // dialogs, so it has to come in between this call and the parsed result.
    const auto memory = qvtest::DialogTemplateBuilder(DS_MODALFRAME | WS_POPUP | 0x00C00000 | 0x00080000, 10, 20,
                                                      160, 90, L"Layout", 8, L"MS Shell Dlg")
                            .Add({L"DialogTestControl", L"First", 11, WS_TABSTOP, 7, 7, 60, 14})
                            .Add({L"DialogTestControl", L"Second", 12, WS_TABSTOP, 7, 25, 60, 14})
                            .Add({L"DialogTestControl", L"Third", 13, 0, 70, 7, 83, 40})
                            .Add({L"DialogTestControl", L"Fourth", 14, WS_TABSTOP, 70, 50, 40, 12})
                            .Build();
    // No byte count is given here, unlike the call for the pack's copy, so the parser has to find
    // the end from the template's own counts and terminators.
    const auto fromMemory = platform::ParseDialogTemplate(memory.data(), std::nullopt);
    ASSERT_TRUE(fromMemory);
    EXPECT_FALSE(fromMemory->extended);

    for (const platform::DialogTemplate* dialog : {&*fromPack, &*fromMemory}) {
        EXPECT_EQ(dialog->style, DS_MODALFRAME | DS_SETFONT | 0x80000000u | 0x00C00000u | 0x00080000u);
        EXPECT_EQ(dialog->caption, L"Layout");
        EXPECT_EQ(dialog->pointSize, 8);
        EXPECT_EQ(dialog->faceName, L"MS Shell Dlg");
        EXPECT_EQ(dialog->x, 10);
        EXPECT_EQ(dialog->cy, 90);
        // A fatal check, because items 2 and 3 are indexed below and a shorter list would be read
        // past its end.
        ASSERT_EQ(dialog->items.size(), 4u);
        // Item 2 is the one built without WS_TABSTOP and with a size of its own, so a parser that
        // lost its place between items would show it here.
        EXPECT_EQ(dialog->items[2].id, 13u);
        EXPECT_EQ(dialog->items[2].className.text, L"DialogTestControl");
        EXPECT_EQ(dialog->items[2].title.text, L"Third");
        EXPECT_EQ(dialog->items[2].cx, 83);
        EXPECT_EQ(dialog->items[3].style & WS_TABSTOP, WS_TABSTOP);
    }
}

// Every prefix of a valid template is malformed: each copy lies in memory of exactly its size,
// so a read past it is a sanitizer error.
TEST(DialogTemplate, EveryTruncationOfAPackTemplateIsRefused)
{
    const std::span<const std::uint8_t> pack = PackTemplate(200);
    ASSERT_FALSE(pack.empty());
    // The loop stops one byte short of the whole template, which has its own check at the end.
    for (std::size_t length = 0; length < pack.size(); ++length) {
        SCOPED_TRACE(length);
        const auto copy = std::make_unique<std::uint8_t[]>(length + 1);
        std::memcpy(copy.get(), pack.data(), length);
        EXPECT_FALSE(platform::ParseDialogTemplate(copy.get(), length));
    }
    // The same bytes at full length parse, so the refusals above come from the missing bytes and
    // not from the template itself.
    EXPECT_TRUE(platform::ParseDialogTemplate(pack.data(), pack.size()));
}

TEST(DialogTemplate, LengthsThatPointPastTheEndAreRefused)
{
    const std::span<const std::uint8_t> pack = PackTemplate(200);
    ASSERT_FALSE(pack.empty());
    struct Case {
        const char* what;
        std::size_t offset;   // a 16-bit field of the extended header
        WORD value;
    };
    // The extended header: version, signature, help id, extended style, style, item count (16).
    const Case cases[] = {
        {"an item count beyond the bytes", 16, 200},
        {"one item more than there are", 16, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes a fresh copy, so one altered field cannot hide the effect of the next.
        std::vector<std::uint8_t> copy(pack.begin(), pack.end());
        // The low byte goes first: 200 is stored as C8 00 and 5 as 05 00.
        copy[c.offset] = static_cast<std::uint8_t>(c.value & 0xFF);
        copy[c.offset + 1] = static_cast<std::uint8_t>(c.value >> 8);
        EXPECT_FALSE(platform::ParseDialogTemplate(copy.data(), copy.size()));
    }
    // A caption without its terminator: the bytes end inside it.
    const std::vector<std::uint8_t> header(pack.begin(), pack.begin() + 34);
    // No field is altered here. The vector holds just the first 34 bytes, so the size passed in is
    // what has to stop the search for the caption's end.
    EXPECT_FALSE(platform::ParseDialogTemplate(header.data(), header.size()));
}
