// The three-form rule of counted words, on well-formed texts, on texts a translator left without
// one or both separators, and on the pack's own words.
#include "thumbnails/model/LoadCountedWord.h"

#include "platform/resources/ResourceIdentifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WordCase {
    const wchar_t* text;
    int count;
    const wchar_t* word;
};

TEST(CountedWordForm, PicksTheFormOfTheCountAndReadsNothingOutsideTheText)
{
    const std::vector<WordCase> cases = {
        {L"A|B|C", 1, L"A"},
        {L"A|B|C", 0, L"B"},
        {L"A|B|C", -1, L"B"},
        {L"A|B|C", 2, L"B"},
        {L"A|B|C", 3, L"B"},
        {L"A|B|C", 4, L"B"},
        {L"A|B|C", 5, L"C"},
        {L"A|B|C", 1000, L"C"},
        // One separator: the first form for one, nothing in the middle, the whole text past four.
        {L"A|B", 1, L"A"},
        {L"A|B", 2, L""},
        {L"A|B", 5, L"A|B"},
        // No separator at all.
        {L"A", 1, L""},
        {L"A", 3, L""},
        {L"A", 7, L"A"},
        // A separator at the very end: no second one is looked for.
        {L"A|", 1, L"A"},
        {L"A|", 2, L""},
        {L"A|", 9, L"A|"},
        // Empty forms and empty text.
        {L"||", 1, L""},
        {L"||", 2, L""},
        {L"||", 5, L""},
        {L"", 1, L""},
        {L"", 2, L""},
        {L"", 5, L""},
        // More separators than three forms: the third form runs to the end.
        {L"A|B|C|D", 5, L"C|D"},
    };
    for (const WordCase& c : cases)
        EXPECT_EQ(thumbnails::CountedWordForm(c.text, c.count), c.word) << c.text << " for " << c.count;
}

TEST(LoadCountedWord, ReadsTheWordsOfTheEnglishPack)
{
    EXPECT_EQ(thumbnails::LoadCountedWord(IDS_DCMPQ_IMAGES, 1), L"image");
    EXPECT_EQ(thumbnails::LoadCountedWord(IDS_DCMPQ_IMAGES, 3), L"images");
    EXPECT_EQ(thumbnails::LoadCountedWord(IDS_DCMPQ_WAVEFORMS, 20), L"waveforms");
    EXPECT_EQ(thumbnails::LoadCountedWord(IDS_DCMPQ_MISSING_OBJECTS, 1), L"missing object");
}

}
