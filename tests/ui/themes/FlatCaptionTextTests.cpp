/*
 * Runs SplitCaptionText over a table of window texts and frame titles, and checks the title part,
 * the document part and which of them comes first.
 */
#include "ui/themes/FlatCaptionText.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitCaptionText, SplitsTheFramesTitleFromTheDocument)
{
    // The expected braces fill title, document and documentFirst in that order; addToTitle and
    // prefixTitle are adjacent bools, so swapping them in a row still compiles.
    struct Case {
        const char* name;
        const wchar_t* windowText;
        const wchar_t* frameTitle;
        bool addToTitle;
        bool prefixTitle;
        FlatCaptionText expected;
    };
    // The " - " stays with the title: "Viewer" is 6 characters, so the title part of "Viewer -
    // CT.dcm" is its first 9 and "CT.dcm" remains. With the title last, documentFirst is true only
    // when prefixTitle is set too.
    const Case cases[] = {
        {"no add-to-title: all title", L"Viewer - CT.dcm", L"Viewer", false, false, {L"Viewer - CT.dcm", L"", false}},
        {"title first", L"Viewer - CT.dcm", L"Viewer", true, false, {L"Viewer - ", L"CT.dcm", false}},
        {"title last, prefixed", L"CT.dcm - Viewer", L"Viewer", true, true, {L" - Viewer", L"CT.dcm", true}},
        {"title last, not prefixed", L"CT.dcm - Viewer", L"Viewer", true, false, {L" - Viewer", L"CT.dcm", false}},
        {"empty frame title: all document", L"CT.dcm", L"", true, false, {L"", L"CT.dcm", false}},
        // The frame's title alone when the window text does not hold it.
        {"title not in the text", L"Something else", L"Viewer", true, true, {L"Viewer", L"", false}},
        {"text is the title", L"Viewer", L"Viewer", true, false, {L"Viewer", L"", false}},
        // Shorter than title + " - ": the title takes what there is.
        {"text ends in the separator", L"Viewer -", L"Viewer", true, false, {L"Viewer -", L"", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FlatCaptionText text = SplitCaptionText(c.windowText, c.frameTitle, c.addToTitle, c.prefixTitle);
        EXPECT_EQ(text.title, c.expected.title);
        EXPECT_EQ(text.document, c.expected.document);
        EXPECT_EQ(text.documentFirst, c.expected.documentFirst);
    }
}

}
