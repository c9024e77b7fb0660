// The resource texts of the overlays: printf-style and positional texts filled with their
// arguments, a translated text whose conversions do not fit its arguments shown as written
// without reading what is not there, and the English texts of the corner-text placeholders
// taking their arguments in the order the placeholders give them.
#include "platform/resources/ResourceIdentifiers.h"
#include "views/drawers/ResourceText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace resourcetexttest {
namespace {

using views::resourcetext::Argument;
using views::resourcetext::FormatMessageText;
using views::resourcetext::FormatText;

// A text made by the code under test and the text worked out by hand.
struct TextCase {
    const char* what;
    std::wstring result;
    std::wstring expected;
};

void ExpectTexts(std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, c.expected);
    }
}

TEST(ResourceText, FormatTextsTakeTheirArgumentsInOrder)
{
    const std::wstring text = L"mGy.cm\u00B2";
    ExpectTexts({
        {"width and precision of a number", FormatText(L"[%5.2lf]", {3.14159}), L"[ 3.14]"},
        {"plain f", FormatText(L"%f", {0.5}), L"0.500000"},
        {"an integer", FormatText(L"%d items", {42}), L"42 items"},
        {"i, signed, zero padded", FormatText(L"%+04i", {7}), L"+007"},
        {"hexadecimal", FormatText(L"%x/%X", {255, 255}), L"ff/FF"},
        {"a text and a wide text", FormatText(L"%s and %ls", {L"one", text}), L"one and mGy.cm\u00B2"},
        {"a number then a text", FormatText(L"DAP: %.2lf %s", {12.3, text}), L"DAP: 12.30 mGy.cm\u00B2"},
        {"precision from an argument", FormatText(L"%.*f mm", {1, 2.26}), L"2.3 mm"},
        {"width and precision from arguments", FormatText(L"[%*.*f]", {6, 2, 1.5}), L"[  1.50]"},
        {"a negative star width aligns left", FormatText(L"[%*d]", {-4, 3}), L"[3   ]"},
        {"text width, left aligned, and precision", FormatText(L"[%-5s|%.2s]", {L"ab", L"abcdef"}), L"[ab   |ab]"},
        {"a doubled percent", FormatText(L"100%% of %d", {5}), L"100% of 5"},
        {"no conversion at all", FormatText(L"Straightened", {}), L"Straightened"},
    });
}

TEST(ResourceText, ConversionsThatDoNotFitTheirArgumentsStayAsWritten)
{
    // A translator's text is outside input: a conversion given the wrong kind of argument, or
    // none, must neither read a missing argument nor reinterpret one; the next conversion still
    // takes the argument that follows.
    ExpectTexts({
        {"a text conversion given a number", FormatText(L"%s and %d", {1.5, 7}), L"%s and 7"},
        {"a number conversion given a text", FormatText(L"%.1lf mm", {L"12"}), L"%.1lf mm"},
        {"an integer conversion given a number", FormatText(L"%d", {2.5}), L"%d"},
        {"a number conversion given an integer", FormatText(L"%5.2f", {3}), L"%5.2f"},
        {"more conversions than arguments", FormatText(L"%d of %d", {3}), L"3 of %d"},
        {"no arguments at all", FormatText(L"%s %lf %d", {}), L"%s %lf %d"},
        {"a star given a text", FormatText(L"[%*d] %d", {L"x", 3, 9}), L"[%*d] 9"},
        {"a lone percent at the end", FormatText(L"at 100%", {1}), L"at 100%"},
        {"an unknown conversion letter", FormatText(L"%q %d", {4}), L"%q 4"},
        {"a narrow text conversion", FormatText(L"%hs", {L"abc"}), L"%hs"},
    });
    // A width or precision far beyond any real text is capped.
    EXPECT_EQ(FormatText(L"%99999999d", {1}).size(), 1024U);
    EXPECT_EQ(FormatText(L"%*s", {2000000000, L"x"}).size(), 1024U);
    EXPECT_EQ(FormatText(L"%.99999999f", {1.0}), L"1." + std::wstring(1024, L'0'));
}

TEST(ResourceText, MessageTextsInsertTheirTextsByPosition)
{
    ExpectTexts({
        {"two texts in order", FormatMessageText(L"%1 %2", {L"a", L"b"}), L"a b"},
        {"texts in another order, one twice", FormatMessageText(L"%2-%1-%2", {L"a", L"b"}), L"b-a-b"},
        {"an insert beyond the texts given", FormatMessageText(L"%1 %2 %3", {L"a", L"b"}), L"a b %3"},
        {"no texts at all", FormatMessageText(L"%1", {}), L"%1"},
        {"a printf conversion is no insert", FormatMessageText(L"%s %1", {L"a"}), L"%s a"},
        {"a doubled percent", FormatMessageText(L"%1%%", {L"50"}), L"50%"},
        {"a lone percent at the end", FormatMessageText(L"%1 %", {L"a"}), L"a %"},
    });
}

TEST(ResourceText, TheEnglishPlaceholderTextsTakeTheirArgumentsInTheirOrder)
{
    // Each English text filled with the arguments its placeholder gives, in the order it gives
    // them.
    ExpectTexts({
        {"IDS_SE_PRE", views::resourcetext::LoadString(IDS_SE_PRE), L"Se: "},
        {"IDS_FUSION_SERIES_X", views::resourcetext::Format(IDS_FUSION_SERIES_X, {L"CT #2"}), L"Fused: CT #2"},
        {"IDS_RELATIVE_EXPOSURE_X", views::resourcetext::Format(IDS_RELATIVE_EXPOSURE_X, {250.0}),
         L"Relative exposure: 250"},
        {"IDS_DAP_X_X", views::resourcetext::Format(IDS_DAP_X_X, {12.3, L"mGy.cm\u00B2"}), L"DAP: 12.30 mGy.cm\u00B2"},
        {"IDS_ENTRANCE_DOSE_X", views::resourcetext::Format(IDS_ENTRANCE_DOSE_X, {1.5}), L"Entrance dose: 1.50 mGy"},
        {"IDS_ORGAN_DOSE_X", views::resourcetext::Format(IDS_ORGAN_DOSE_X, {0.25}), L"Organ dose: 0.25 mGy"},
        {"IDS_ORGAN_EXPOSED_X", views::resourcetext::Format(IDS_ORGAN_EXPOSED_X, {L"BREAST"}),
         L"Organ exposed: BREAST"},
        {"IDS_XRAY_OUTPUT_X", views::resourcetext::Format(IDS_XRAY_OUTPUT_X, {0.08}), L"X-ray output: 0.08 mGy/mAs"},
        {"IDS_LOCATION_X_MM", views::resourcetext::Format(IDS_LOCATION_X_MM, {L"-77.2"}), L"Location: -77.2 mm"},
        {"IDS_TILT_X", views::resourcetext::Format(IDS_TILT_X, {-12.5}), L"Tilt: -12.5\u00B0"},
        {"IDS_INFO_SECTION_ONLINE", views::resourcetext::LoadString(IDS_INFO_SECTION_ONLINE), L"Linked"},
        {"IDS_IMAGE_TRANSF_", views::resourcetext::LoadString(IDS_IMAGE_TRANSF_), L"Patient coordinates"},
        {"IDS_NO_TRANSF_", views::resourcetext::LoadString(IDS_NO_TRANSF_), L"No patient coordinates"},
        {"IDS_CPR_STRAIGHTENED", views::resourcetext::LoadString(IDS_CPR_STRAIGHTENED), L"Straightened"},
        {"IDS_CPR_STRETCHED", views::resourcetext::LoadString(IDS_CPR_STRETCHED), L"Stretched"},
    });
}

}
}
