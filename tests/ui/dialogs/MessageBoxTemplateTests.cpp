/*
 * Builds message box templates in memory and reads them back with the platform's own parser, so
 * that the builder and the parser must agree on the layout. The first test fixes the total size
 * and the fields of the dialog and its two items; the second checks that a caption with a
 * surrogate pair leaves what follows it readable.
 */
#include "ui/dialogs/MessageBoxTemplate.h"

#include "platform/controls/DialogTemplate.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

TEST(MessageBoxTemplate, HoldsTheDialogTheStripeAndTheModelButton)
{
    // Topmost shows up in the extended style alone, a field of fixed width, so both rounds expect
    // the same size.
    for (const bool topmost : {false, true}) {
        SCOPED_TRACE(topmost);
        const std::vector<BYTE> bytes = BuildMessageBoxTemplate(L"Caption", L"Segoe UI", 9, topmost);
        // Worked by hand: header 18, menu and class 4, caption 16, font 2 + 18 = 58, padded to 60;
        // stripe 18 + class 14 + title 2 + data 2 = 36 (to 96); button 18 + 4 + 2 + 2 = 26.
        EXPECT_EQ(bytes.size(), 122u);
        const std::optional<platform::DialogTemplate> parsed =
            platform::ParseDialogTemplate(bytes.data(), bytes.size());
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->style, 0x80C808C0u);
        EXPECT_EQ(parsed->exStyle, topmost ? WS_EX_TOPMOST : 0u);
        EXPECT_EQ(parsed->cx, 80);
        EXPECT_EQ(parsed->cy, 54);
        EXPECT_EQ(parsed->caption, L"Caption");
        EXPECT_TRUE(parsed->hasFont);
        EXPECT_EQ(parsed->pointSize, 9);
        EXPECT_EQ(parsed->faceName, L"Segoe UI");
        ASSERT_EQ(parsed->items.size(), 2u);

        const platform::DialogItemTemplate& stripe = parsed->items[0];
        EXPECT_EQ(stripe.id, static_cast<DWORD>(kMessageBoxStripeId));
        EXPECT_EQ(stripe.style, WS_CHILD | SS_OWNERDRAW);
        EXPECT_EQ(stripe.className.text, L"Static");
        EXPECT_EQ(stripe.title.text, L"");
        // The stripe spans the full width and ends at the dialog's lower edge: 28 + 26 = 54.
        EXPECT_EQ(std::vector<short>({stripe.x, stripe.y, stripe.cx, stripe.cy}), std::vector<short>({0, 28, 80, 26}));

        const platform::DialogItemTemplate& button = parsed->items[1];
        EXPECT_EQ(button.id, static_cast<DWORD>(kMessageBoxFakeButtonId));
        EXPECT_EQ(button.style, WS_CHILD | BS_PUSHBUTTON);
        // The button's class is stored as an ordinal, a marker word and a number, hence 4 bytes
        // where the stripe's spelled-out "Static" takes 14.
        EXPECT_EQ(button.className.ordinal, 0x0080);
        EXPECT_EQ(std::vector<short>({button.x, button.y, button.cx, button.cy}), std::vector<short>({24, 34, 50, 14}));
        EXPECT_TRUE(button.creationData.empty());
    }
}

TEST(MessageBoxTemplate, KeepsCaptionsOutsideTheBasicPlane)
{
    // U+1F600 takes two UTF-16 units in the template. A caption length counted in characters
    // instead would shift the font and the items behind it.
    const std::vector<BYTE> bytes = BuildMessageBoxTemplate(L"A\U0001F600B", L"MS Shell Dlg", 8, false);
    const std::optional<platform::DialogTemplate> parsed = platform::ParseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->caption, L"A\U0001F600B");
    EXPECT_EQ(parsed->faceName, L"MS Shell Dlg");
    EXPECT_EQ(parsed->items.size(), 2u);
}
