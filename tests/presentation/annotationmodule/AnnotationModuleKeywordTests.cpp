// The keywords of the annotation items in any case, and what each parser makes of a word it does
// not know (the alignment centres, the others give their first value).
#include "presentation/annotations/CPresentationStateGraphicAnnots.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace annotationmoduletest {

using presentation::CPresentationStateGraphicAnnots;

// Runs eight keyword parsers over one table and compares each returned number with the expected
// one. A row names a parser, wraps it in a common int-returning function type, and lists words
// with their results: known words in mixed case first, then unknown or empty words where the row
// has them. The numbers stand as literals, so renumbering a parser's results makes its row fail.
TEST(AnnotationModuleKeywords, EachParserKnowsItsWordsInAnyCaseAndFallsBackOnItsOwnValue)
{
    using Parser = std::function<int(const std::string&)>;
    // The name only labels a failure message; the words are handed to the parser exactly as
    // written here.
    struct Case {
        const char* parser;
        Parser parse;
        std::vector<std::pair<std::string, int>> words;
    };
    // Matching is on whole words: YES and Y give 1 while YE gives 0, and PIXELS is not taken for
    // PIXEL.
    const std::vector<Case> cases{
        {"units",
         CPresentationStateGraphicAnnots::ParseAnnotationUnits,
         {{"PIXEL", 1}, {"display", 2}, {"Matrix", 3}, {"PIXELS", 0}, {"", 0}}},
        {"graphic type",
         CPresentationStateGraphicAnnots::ParseGraphicType,
         {{"POINT", 1}, {"polyline", 2}, {"Interpolated", 3}, {"CIRCLE", 4}, {"ellipse", 5}, {"LINE", 0}}},
        {"alignment",
         CPresentationStateGraphicAnnots::ParseAlignment,
         {{"left", 1}, {"RIGHT", 2}, {"Center", 3}, {"bottom", 4}, {"TOP", 5}, {"MIDDLE", 3}, {"", 3}}},
        {"yes or no",
         [](const std::string& word) { return int(CPresentationStateGraphicAnnots::ParseYesNo(word)); },
         {{"YES", 1}, {"y", 1}, {"Yes", 1}, {"N", 0}, {"NO", 0}, {"YE", 0}, {"", 0}}},
        {"dashing",
         CPresentationStateGraphicAnnots::ParseLineDashingStyle,
         {{"SOLID", 0}, {"dashed", 1}, {"DOTTED", 0}}},
        {"fill mode",
         CPresentationStateGraphicAnnots::ParseFillMode,
         {{"STIPPELED", 1}, {"stippeled", 1}, {"STIPPLED", 0}, {"SOLID", 0}}},
        {"shadow",
         CPresentationStateGraphicAnnots::ParseShadowStyle,
         {{"NORMAL", 0}, {"outlined", 1}, {"Off", 2}, {"DROP", 0}}},
        {"compound type",
         CPresentationStateGraphicAnnots::ParseCompoundGraphicType,
         {{"RULER", 0}, {"AXIS", 0}, {"", 0}}},
    };
    // EXPECT lets the loop go on after a mismatch, so one run lists every wrong word with its
    // parser.
    for (const Case& c : cases)
        for (const auto& [word, expected] : c.words)
            EXPECT_EQ(c.parse(word), expected) << c.parser << " of \"" << word << "\"";
}

}
