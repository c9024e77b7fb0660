/*
 * Runs two tables of cases through the choice of a message box's face and then of its font size,
 * which depends on that face as well as on the dialog's points.
 */
#include "ui/dialogs/MessageBoxFont.h"

#include <gtest/gtest.h>

TEST(MessageBoxFont, SegoeOnlyWhenInstalledOrCarried)
{
    // The whole family name must match, in any case: "Segoe UI Symbol" alone falls back to "MS
    // Shell Dlg", and "segoe ui" is answered in the usual spelling.
    const struct {
        const char* what;
        std::vector<std::u16string> families;
        std::u16string interfaceFace;
        const wchar_t* expected;
    } cases[] = {
        {"installed", {u"DejaVu Sans", u"Segoe UI"}, u"", L"Segoe UI"},
        {"installed in another case", {u"segoe ui"}, u"", L"Segoe UI"},
        {"carried as the interface face", {u"DejaVu Sans"}, u"Segoe UI", L"Segoe UI"},
        {"neither", {u"DejaVu Sans", u"Segoe UI Symbol"}, u"", L"MS Shell Dlg"},
        {"another interface face", {}, u"DejaVu Sans", L"MS Shell Dlg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseMessageBoxFace(c.families, c.interfaceFace), c.expected);
    }
}

TEST(MessageBoxFont, SizeGrowsWithTheDialogPointSize)
{
    // The Segoe UI rows fit nine eighths of the points with the fraction dropped: 12 gives 13.5,
    // so 13.
    const struct {
        const wchar_t* face;
        double points;
        WORD expected;
    } cases[] = {
        {L"Segoe UI", 8, 9},   {L"MS Shell Dlg", 8, 8},   {L"Segoe UI", 12, 13}, {L"MS Shell Dlg", 12, 12},
        {L"Segoe UI", 16, 18}, {L"MS Shell Dlg", 10, 10}, {L"Segoe UI", 8.8, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.points));
        EXPECT_EQ(MessageBoxFontSize(c.face, c.points), c.expected);
    }
}
