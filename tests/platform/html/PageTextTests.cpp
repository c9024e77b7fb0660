// URLs of documents and the style-sheet extensions, worked by hand.
#include "platform/html/PageUrl.h"
#include "platform/html/StyleSheetText.h"

#include <gtest/gtest.h>

namespace {

// Pure text work: the cases use no window and no request.
TEST(PageUrl, RelativeReferencesResolveAgainstTheDocument)
{
    struct Case {
        const char* base;
        const char* reference;
        const char* expected;
    };
    const Case cases[] = {
        {"this://app/report-view.html", "styles/report-view.css", "this://app/styles/report-view.css"},
        {"this://app/styles/a.css", "../svg/home.svg", "this://app/svg/home.svg"},
        {"this://app/styles/a.css", "./b.css", "this://app/styles/b.css"},
        {"this://app/styles/a.css", "/top.css", "this://app/top.css"},
        {"this://app/a/b.html", "../../../x.css", "this://app/x.css"},
        {"this://app/page.html?x=1", "b.css", "this://app/b.css"},
        {"this://app/page.html", "str:IDS_ABOUTBOX_VERSION", "str:IDS_ABOUTBOX_VERSION"},
        {"this://app/page.html", "extra:mixin.css", "extra:mixin.css"},
        {"this://app/page.html", "http://example.org/x.png", "http://example.org/x.png"},
        {"str:page", "pic.png", "pic.png"}, // an opaque base resolves nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.reference);
        EXPECT_EQ(platform::html::ResolveUrl(c.base, c.reference), c.expected);
    }
    // The scheme is the text before the first colon; the later characters, dots and plus sign
    // included, do not matter.
    EXPECT_EQ(platform::html::UrlScheme("dicom:1.2.3+4"), "dicom");
    EXPECT_EQ(platform::html::UrlScheme("styles/a.css"), "");
    // The slash comes before the colon, so this is a relative path and has no scheme. Without that
    // rule it would count as an address of its own and not be resolved.
    EXPECT_EQ(platform::html::UrlScheme("a/b:c"), "");
}

TEST(StyleSheetText, ConstantsReplaceLaterUsesAndUnknownOnesDropTheirDeclaration)
{
    struct Case {
        const char* sheet;
        const char* expected;
    };
    // A definition goes together with its semicolon, but the white space around it stays: two
    // definitions, each followed by a space, leave the two spaces before "p". A dropped
    // declaration takes the space before it along, which gives "p {}". Other @ rules, strings and
    // comments pass unchanged.
    const Case cases[] = {
        {"@const FONT-SIZE: 20px;\np { font-size: @FONT-SIZE }", "\np { font-size: 20px }"},
        {"@const A: red; @const B: 2px solid; p { color: @A; border: @B }", "  p { color: red; border: 2px solid }"},
        {"p { color: blue; color: @MISSING; margin: 0 }", "p { color: blue; margin: 0 }"},
        {"p { color: @MISSING }", "p {}"},
        {"@media screen { p { margin: 0 } }", "@media screen { p { margin: 0 } }"},
        {"p { content: \"@A\" } /* @B */", "p { content: \"@A\" } /* @B */"},
        // A constant counts from where it is defined on.
        {"p { color: @LATE } @const LATE: red; q { color: @LATE }", "p {}  q { color: red }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        // A new map for each case, so that a constant defined in one sheet cannot fill a use in
        // the next.
        std::map<std::string, std::string> constants;
        EXPECT_EQ(platform::html::ApplyStyleConstants(c.sheet, constants), c.expected);
    }
}

TEST(StyleSheetText, ImportsAreInlinedInPlaceAndFailedOnesLeftOut)
{
    // The addresses as the function asks for them, already resolved. Their order shows the order
    // of the walk.
    std::vector<std::string> fetched;
    // std::nullopt stands for an import that could not be loaded, which is different from an empty
    // sheet.
    const auto fetch = [&](const std::string& url) -> std::optional<std::string> {
        fetched.push_back(url);
        if (url == "extra:mixin.css")
            return "@const FONT-SIZE: 20px;";
        if (url == "this://app/styles/base.css")
            return "@import 'inner.css'; b { x: 1 }";
        if (url == "this://app/styles/inner.css")
            return "i { y: 2 }";
        if (url == "this://app/loop.css")
            return "@import '/loop.css';";
        return std::nullopt;
    };
    // One sheet with the forms an import can take: url() with and without quotes, a plain string,
    // and a media word after the address, which does not show in the result.
    const std::string sheet = platform::html::InlineImports("@import url(\"extra:mixin.css\");\n@import url(base.css) "
                                                            "screen;@import 'gone.css';p { font-size: @FONT-SIZE }",
                                                            "this://app/styles/page.css", fetch);
    // An import's own imports come before the next one of the outer sheet: inner.css, which
    // base.css imports, is asked for before gone.css.
    const std::vector<std::string> expected = {"extra:mixin.css", "this://app/styles/base.css",
                                               "this://app/styles/inner.css", "this://app/styles/gone.css"};
    EXPECT_EQ(fetched, expected);
    std::map<std::string, std::string> constants;
    // Each sheet brought in is followed by a line break, a failed one leaves nothing. The first
    // break follows the removed constant, the second stood in the sheet itself. The constant from
    // the import reaches the later rule because the sheets are joined before the constants are
    // applied.
    EXPECT_EQ(platform::html::ApplyStyleConstants(sheet, constants),
              "\n\ni { y: 2 }\n b { x: 1 }\np { font-size: 20px }");
    // A sheet that imports itself is read once: the import inside it is already on the chain.
    fetched.clear();
    platform::html::InlineImports("@import '/loop.css';", "this://app/x.css", fetch);
    // The reference "/loop.css" inside the sheet resolves to the address being read at that
    // moment, so it is not fetched a second time.
    EXPECT_EQ(fetched, std::vector<std::string>{"this://app/loop.css"});
}

TEST(StyleSheetText, ImportsOfASheetOnTheirOwnChainAndPastTheSizeLimitAreLeftOut)
{
    // With its five imports left out, what remains of this sheet is shorter than the sheet itself;
    // the length limits of the cases build on that.
    const std::string fiveSelf = "@import 'self.css';@import 'self.css';@import 'self.css';@import 'self.css';"
                                 "@import 'self.css'; s { z: 1 }";
    const std::string big(3u << 20, ' ');
    struct Case {
        const char* what;
        std::string sheet;
        std::size_t fetches;   // what the walk may ask for at the most
        // An upper limit in bytes for the joined text, generous enough for the line breaks between
        // the sheets.
        std::size_t longest;
    };
    // The fetch limits by hand: the sheet that is itself the root is on the chain from the start,
    // so 0. Five imports of it from another page make 5, each without going deeper. ping.css is
    // read once and its five imports of pong.css once each, 1 + 5 = 6. Of the two sheets of 3 MiB
    // only one may end up in the text.
    const Case cases[] = {
        {"a sheet importing itself five times", fiveSelf, 0, fiveSelf.size()},
        {"five imports of a sheet that imports itself five times",
         "@import 'self.css';@import 'self.css';@import 'self.css';@import 'self.css';@import 'self.css';", 5,
         6 * fiveSelf.size()},
        {"two sheets importing each other five times", "@import 'ping.css';", 6, 40 * fiveSelf.size()},
        {"two imports of 3 MiB", "@import 'big.css';@import 'big.css';", 2, big.size() + 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t fetched = 0;
        const auto fetch = [&](const std::string& url) -> std::optional<std::string> {
            ++fetched;
            if (url == "this://app/self.css")
                return fiveSelf;
            if (url == "this://app/ping.css")
                return "@import 'pong.css';@import 'pong.css';@import 'pong.css';@import 'pong.css';@import 'pong.css';";
            if (url == "this://app/pong.css")
                return "@import 'ping.css';@import 'ping.css';@import 'ping.css';@import 'ping.css';@import 'ping.css';";
            if (url == "this://app/big.css")
                return big;
            return std::nullopt;
        };
        // The root follows from how the case's name begins: only the first case starts with "a
        // sheet importing" and has self.css as its root. Renaming a case can therefore change what
        // it tests.
        const std::string root = std::string(c.what).rfind("a sheet importing", 0) == 0 ? "this://app/self.css"
                                                                                         : "this://app/page.css";
        const std::string sheet = platform::html::InlineImports(c.sheet, root, fetch);
        // An upper limit, so a walk that asks for less also passes.
        EXPECT_LE(fetched, c.fetches);
        EXPECT_LE(sheet.size(), c.longest);
    }
}

}
