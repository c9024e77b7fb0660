// Where documents are cut into pages: the rule on boxes, and boxes read from laid-out documents.
#include "platform/html/PageBreaks.h"
#include "platform/html/PagerDocument.h"
#include "tests/platform/html/EngineTestWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using platform::html::BreakPages;
using platform::html::PagerDocument;
using platform::html::UnbreakableBox;

// Each page end is tried one page height after the last and moved up to the top of a box it would
// cut. With lines of 20 and pages of 50, the end at 50 falls inside 40 to 60 and moves to 40; the
// next, at 90, moves to 80; the rest ends at 100.
TEST(PageBreaks, CutsOnlyWhereNoShortBoxIsCut)
{
    struct Case {
        const char* name;
        std::vector<UnbreakableBox> boxes;
        int height;
        int page;
        // Includes both the start at 0 and the document's height, so there is one more break than
        // there are pages, and page i runs from breaks[i] to breaks[i + 1].
        std::vector<int> breaks;
    };
    const Case cases[] = {
        {"lines of 20 on pages of 50 end at line bottoms",
         {{0, 20}, {20, 40}, {40, 60}, {60, 80}, {80, 100}},
         100,
         50,
         {0, 40, 80, 100}},
        {"a page end in a gap between boxes is kept", {{0, 30}, {60, 90}}, 90, 45, {0, 45, 90}},
        {"a box of exactly a page fits", {{10, 60}}, 60, 50, {0, 10, 60}},
        {"a box taller than a page is cut at the page height", {{0, 125}}, 125, 50, {0, 50, 100, 125}},
        {"overlapping short boxes longer than a page still advance", {{0, 40}, {30, 70}}, 70, 50, {0, 50, 70}},
        {"boxes that only touch may be cut between", {{0, 25}, {25, 50}, {50, 75}}, 75, 30, {0, 25, 50, 75}},
        {"an empty document has one empty page", {}, 0, 50, {0, 0}},
        {"a document of no boxes is cut every page", {}, 120, 50, {0, 50, 100, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = BreakPages(c.boxes, c.height, c.page);
        EXPECT_EQ(result.breaks, c.breaks);
        EXPECT_FALSE(result.truncated);
    }
}

TEST(PageBreaks, StopsAtThePageBound)
{
    // Seven pages of 10 reach 70 of 1000, so the last break is not the document's height;
    // truncated is how a caller learns that the rest is missing. A page height of 0 could never
    // advance and gives no pages.
    const auto result = BreakPages({}, 1000, 10, 7);
    EXPECT_EQ(result.Pages(), 7);
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(result.breaks.back(), 70);
    EXPECT_EQ(BreakPages({}, 1000, 0).Pages(), 0);
}

// A document laid out by the pager's own document host, its requests answered from a table.
std::unique_ptr<PagerDocument> LayOut(const std::string& markup, std::map<std::string, std::string> answers, int width)
{
    answers["test:page.html"] = markup;
    // The handler needs the document, which does not exist until its constructor returns. Both
    // share this cell, which is filled before Load makes its requests.
    auto self = std::make_shared<PagerDocument*>(nullptr);
    auto document = std::make_unique<PagerDocument>(
        "test:page.html", [self, answers](const std::string& url, platform::html::ResourceKind) -> UINT {
            // Answers arrive from within the request itself, so nothing has to wait for them. The
            // handler owns its copy of the table, which lets a test load the document again after
            // LayOut has returned. An unknown address gets no data but the same return code.
            if (const auto found = answers.find(url); found != answers.end())
                (**self).DataReady(url,
                                   {reinterpret_cast<const std::uint8_t*>(found->second.data()), found->second.size()});
            return platform::html::kLoadOk;
        });
    *self = document.get();
    EXPECT_TRUE(document->Load(width, 1000));
    document->Render(width);
    return document;
}

TEST(PageBreaks, NoBreakFallsInsideALineOfALaidOutDocument)
{
    // Lines of exactly 20 pixels: the line boxes lie at 20 k, worked out from the style alone.
    std::string markup = "<html><body style=\"margin:0\"><p style=\"margin:0; line-height:20px; font-size:13px\">";
    for (int i = 0; i < 40; ++i)
        markup += "word" + std::to_string(i) + " ";
    markup += "</p></body></html>";
    const auto document = LayOut(markup, {}, 120);
    const int height = document->Document()->height();
    ASSERT_GT(height, 100);
    // The last break is the document's height and goes through the same check for multiples of 20
    // as the others, so the height must itself be one.
    ASSERT_EQ(height % 20, 0);
    for (const int page : {50, 67, 95, 130}) {
        SCOPED_TRACE(page);
        const auto result = BreakPages(platform::html::UnbreakableBoxes(document->Document()->root()), height, page);
        ASSERT_GE(result.Pages(), 1);
        EXPECT_EQ(result.breaks.back(), height);
        for (std::size_t i = 1; i < result.breaks.size(); ++i) {
            EXPECT_EQ(result.breaks[i] % 20, 0) << "break " << result.breaks[i] << " inside a line";
            // The largest multiple of the line height that fits.
            if (i + 1 < result.breaks.size()) {
                // Pages of 50, 67, 95 and 130 hold 40, 60, 80 and 120 pixels of whole lines. The
                // last page is left out because it takes only what remains.
                EXPECT_EQ(result.breaks[i] - result.breaks[i - 1], page / 20 * 20);
            }
        }
    }
}

TEST(PageBreaks, APictureTallerThanAPageIsCutAtPageHeights)
{
    const std::map<std::string, std::string> answers = {{"test:tall", htmltest::MakeBmp(10, 250, 24, RGB(0, 0, 255))}};
    // As a block the picture adds no line box around itself, whose room below the baseline would
    // make the document taller than 250. Being taller than a page, it does not hold the cuts back.
    const auto document = LayOut("<html><body style=\"margin:0\"><img style=\"display:block\" src=\"test:tall\">"
                                 "</body></html>",
                                 answers, 100);
    ASSERT_EQ(document->Document()->height(), 250);
    const auto result = BreakPages(platform::html::UnbreakableBoxes(document->Document()->root()), 250, 100);
    EXPECT_EQ(result.breaks, (std::vector<int>{0, 100, 200, 250}));
}

TEST(PageBreaks, ADocumentLoadedAgainIsLaidOutAfresh)
{
    // A second load at another size replaces the first document and the sheets styled for it.
    const std::map<std::string, std::string> answers = {{"test:sheet", "p { margin: 0; line-height: 20px }"}};
    auto document = LayOut("<html><head><link rel=\"stylesheet\" href=\"test:sheet\"></head>"
                           "<body style=\"margin:0\"><p>one</p><p>two</p><p>three</p></body></html>",
                           answers, 100);
    ASSERT_EQ(document->Document()->height(), 60);
    ASSERT_TRUE(document->Load(200, 500));
    // The order is load, restyle, render. Heights of 60 both times need the linked sheet to be in
    // force, since its rules remove the paragraph margins and set the 20-pixel lines; the width
    // shows the second layout took place.
    document->Restyle();
    document->Render(200);
    EXPECT_EQ(document->Document()->height(), 60);
    EXPECT_EQ(document->Document()->width(), 200);
}

TEST(PageBreaks, TableRowsAreNotCut)
{
    // Without spacing or padding the rows lie at exact multiples of 30. The first page end at 100
    // falls in the row from 90 to 120 and moves up to 90, and the remaining 60 pixels fit on the
    // second page.
    std::string markup = "<html><body style=\"margin:0\"><table style=\"border-spacing:0\">";
    for (int i = 0; i < 5; ++i)
        markup += "<tr><td style=\"height:30px; padding:0\">row</td></tr>";
    markup += "</table></body></html>";
    const auto document = LayOut(markup, {}, 100);
    ASSERT_EQ(document->Document()->height(), 150);
    const auto result = BreakPages(platform::html::UnbreakableBoxes(document->Document()->root()), 150, 100);
    EXPECT_EQ(result.breaks, (std::vector<int>{0, 90, 150}));
}

}
