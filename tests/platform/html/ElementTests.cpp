// Element handles and operations on a test page of known layout.
#include "platform/window/WindowFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/html/ElementProbe.h"
#include "tests/platform/html/EngineTestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace platform::html;
using htmltest::Api;
using htmltest::AttributeOf;
using htmltest::FindOne;
using htmltest::MarkupOf;
using htmltest::PageScript;
using htmltest::RootOf;
using htmltest::SelectAll;

// Windows listed in m_windows are destroyed in TearDown before the display is switched back, so a
// window a test makes by itself has to be added to that list too.
class EngineElements : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without the headless
    // screen; TearDown still runs.
    void SetUp() override { ASSERT_NE(qvtest::UseHeadlessScreen(), nullptr); }
    void TearDown() override
    {
        // IsWindow passes over entries that are null after a failed creation or already destroyed.
        for (HWND window : m_windows)
            if (IsWindow(window))
                DestroyWindow(window);
        qvtest::UseStandardHeadlessDisplay();
    }
    // Fills the script before the window exists, because the page is loaded inside WM_CREATE: by
    // the time this returns, script.loaded and script.requests already describe the finished load.
    // A page, answer or handler set after this call would miss that load.
    HWND Open(PageScript& script)
    {
        script.page = "this://app/elements/page.html";
        // Each placeholder picture has its own colour, so a single pixel tells which of the three
        // was drawn.
        script.answers = {
            {"waiting:1", htmltest::MakeBmp(4, 4, 24, RGB(200, 0, 0))},
            {"waiting:2", htmltest::MakeBmp(4, 4, 24, RGB(0, 200, 0))},
            {"waiting:3", htmltest::MakeBmp(4, 4, 24, RGB(0, 0, 200))},
        };
        const HWND window = htmltest::CreateEngineWindow(script, 400, 260);
        m_windows.push_back(window);
        return window;
    }
    // The request list keeps repeats, so this tells how often a URL was asked for, not merely
    // whether it was.
    static int Requests(const PageScript& script, const std::string& url)
    {
        return static_cast<int>(std::count(script.requests.begin(), script.requests.end(), url));
    }

    std::vector<HWND> m_windows;
};

TEST_F(EngineElements, ReadsTheTree)
{
    PageScript script;
    const HWND window = Open(script);
    ASSERT_TRUE(script.loaded);
    const ElementHandle root = RootOf(window);
    ASSERT_NE(root, nullptr);
    // rfind with position 0 tests for a prefix: it gives 0 if the markup starts with "<html" and
    // npos otherwise, without searching further.
    EXPECT_EQ(MarkupOf(root, true).rfind("<html", 0), 0u);
    ElementHandle parent = nullptr;
    // The root is a valid handle without a parent: the call succeeds and gives null, unlike a null
    // handle, which is refused with kDomInvalidHandle.
    EXPECT_EQ(Api().SciterGetParentElement(root, &parent), kDomOk);
    EXPECT_EQ(parent, nullptr);

    const auto placeholders = SelectAll(root, "[waiting]");
    // Fatal, because the elements are indexed below. The loop then expects "1", "2", "3", which
    // also fixes that the selection comes in document order.
    ASSERT_EQ(placeholders.size(), 3u);
    for (std::size_t i = 0; i < placeholders.size(); ++i)
        EXPECT_EQ(AttributeOf(placeholders[i], "waiting"), std::to_string(i + 1));

    // The first picture sits in its link, whose reference reads back decoded.
    ASSERT_EQ(Api().SciterGetParentElement(placeholders[0], &parent), kDomOk);
    EXPECT_EQ(AttributeOf(parent, "id"), "link");
    EXPECT_EQ(AttributeOf(parent, "href"), "ref:a&b");

    // An absent attribute: "not found", and the receiver is not called.
    bool called = false;
    EXPECT_EQ(Api().SciterGetAttributeByNameCB(
                  parent, "mouseover", [](LPCWSTR, UINT, LPVOID flag) { *static_cast<bool*>(flag) = true; }, &called),
              kDomNotFound);
    EXPECT_FALSE(called);

    // The body is 300 x 200 without margins: its margin box from the root.
    const ElementHandle body = FindOne(window, "body");
    const RECT box = htmltest::LocationOf(body, 0x31);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    // RECT's right and bottom lie just outside the box, so the differences are the width and
    // height without any correction by one.
    EXPECT_EQ(box.right - box.left, 300);
    EXPECT_EQ(box.bottom - box.top, 200);
}

// Compares a strip of pixels before and after the replacement, and counts how often the picture's
// URL is requested in between.
TEST_F(EngineElements, ReplacingAPlaceholderWithItsOwnMarkupAsksAgainAndLooksTheSame)
{
    PageScript script;
    const HWND window = Open(script);
    const auto placeholders = SelectAll(RootOf(window), "[waiting]");
    ASSERT_EQ(placeholders.size(), 3u);
    htmltest::Repaint(window);
    std::vector<COLORREF> before;
    before.reserve(80);
    // The strip is row 10 from x 0 to 79. The picture's pixel at x 30 is checked separately below,
    // since a strip that was blank both times would also compare equal.
    for (int x = 0; x < 80; ++x)
        before.push_back(htmltest::PixelAt(window, x, 10));
    EXPECT_EQ(before[30], RGB(0, 200, 0));

    // The second argument asks for the element's own tag as well as its content, which a
    // replacement of the whole element needs.
    const std::string outer = MarkupOf(placeholders[1], true);
    EXPECT_NE(outer.find("waiting:2"), std::string::npos);
    // The load has already been through this URL, so the check is on the increase by one and not
    // on a total.
    const int asked = Requests(script, "waiting:2");
    ASSERT_EQ(Api().SciterSetElementHtml(placeholders[1], reinterpret_cast<const BYTE*>(outer.data()),
                                         static_cast<UINT>(outer.size()), kReplaceElement),
              kDomOk);
    // Checked before any idle message is passed, so the new request has to come from within
    // SciterSetElementHtml itself.
    EXPECT_EQ(Requests(script, "waiting:2"), asked + 1) << ::testing::PrintToString(script.requests);
    htmltest::PassIdle(window);
    htmltest::Repaint(window);
    for (int x = 0; x < 80; ++x)
        EXPECT_EQ(htmltest::PixelAt(window, x, 10), before[static_cast<std::size_t>(x)]) << "x " << x;

    // The old element left the document unheld: its handle is stale. The new one is in its place.
    EXPECT_EQ(Api().SciterSetElementText(placeholders[1], nullptr, 0), kDomInvalidHandle);
    // The elements are selected afresh because the old handle at index 1 is no longer usable.
    // Finding "2" at index 1 again shows that the replacement kept its position among the three.
    const auto now = SelectAll(RootOf(window), "[waiting]");
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(AttributeOf(now[1], "waiting"), "2");
}

TEST_F(EngineElements, SetsContentAndText)
{
    PageScript script;
    const HWND window = Open(script);
    const ElementHandle content = FindOne(window, "#content");
    const std::string markup = "<i>new</i> & more";
    // The length counts bytes, without a terminating null.
    ASSERT_EQ(Api().SciterSetElementHtml(content, reinterpret_cast<const BYTE*>(markup.data()),
                                         static_cast<UINT>(markup.size()), kSetContent),
              kDomOk);
    // The content is written out from the tree and not returned as it was given: the bare "&"
    // comes back as "&amp;".
    EXPECT_EQ(MarkupOf(content, false), "<i>new</i> &amp; more");

    const ElementHandle text = FindOne(window, "#text");
    htmltest::Repaint(window);
    const RECT row{0, 40, 100, 60};
    // The text's colour has to be found before the text is cleared; otherwise its absence
    // afterwards would prove nothing.
    EXPECT_TRUE(htmltest::HasColour(window, row, RGB(0xC0, 0, 0)));
    // A null pointer is accepted together with length 0 and empties the element.
    ASSERT_EQ(Api().SciterSetElementText(text, nullptr, 0), kDomOk);
    EXPECT_EQ(MarkupOf(text, false), "");
    htmltest::PassIdle(window);
    htmltest::Repaint(window);
    EXPECT_FALSE(htmltest::HasColour(window, row, RGB(0xC0, 0, 0)));

    // Text is not parsed as markup: the "<" is kept as a character and only escaped when the
    // markup is read back.
    ASSERT_EQ(Api().SciterSetElementText(text, L"a<b", 3), kDomOk);
    EXPECT_EQ(MarkupOf(text, false), "a&lt;b");

    // Markup is a fragment the parser repairs: unclosed tags closed, bad UTF-8 as U+FFFD.
    const std::string broken = "<b>a\xFF</i>b";
    ASSERT_EQ(Api().SciterSetElementHtml(content, reinterpret_cast<const BYTE*>(broken.data()),
                                         static_cast<UINT>(broken.size()), kSetContent),
              kDomOk);
    // The stray "</i>" is dropped, the byte FF becomes the three bytes EF BF BD, and the missing
    // "</b>" is added at the end. The literal is split in two because the "b" would otherwise be
    // read as one more digit of the escape \xBD.
    EXPECT_EQ(MarkupOf(content, false), "<b>a\xEF\xBF\xBD" "b</b>");
}

// Sets the script up by itself instead of through Open, since it needs another page and another
// answer.
TEST_F(EngineElements, AnIncludeHoldsTheIncludedMarkupItself)
{
    PageScript script;
    script.page = "this://app/test.html";
    script.answers = {{"str:IDS_INCLUDED", "<span class=\"answer\">MMMM</span>"}};
    const HWND window = htmltest::CreateEngineWindow(script, 400, 260);
    m_windows.push_back(window);
    // The page has two includes and only the first is answered from the table; its inner markup
    // must be exactly the answer's text.
    const auto includes = SelectAll(RootOf(window), "include");
    ASSERT_EQ(includes.size(), 2u);
    EXPECT_EQ(MarkupOf(includes[0], false), "<span class=\"answer\">MMMM</span>");
}

TEST_F(EngineElements, StylingTheDocumentAgainKeepsItsLook)
{
    // The engine test page: a linked sheet with an import and a constant, tables, pictures and
    // an attribute rule.
    PageScript script = htmltest::TestPageScript();
    const HWND window = htmltest::CreateEngineWindow(script, 400, 260);
    m_windows.push_back(window);
    htmltest::Repaint(window);
    std::vector<COLORREF> before;
    // Every second pixel in both directions is sampled: 130 rows of 200 make 26000 samples.
    for (int y = 0; y < 260; y += 2)
        for (int x = 0; x < 400; x += 2)
            before.push_back(htmltest::PixelAt(window, x, y));

    // Its own content set again: the whole document is styled again.
    const ElementHandle big = FindOne(window, "#big");
    const std::string same = MarkupOf(big, false);
    ASSERT_EQ(Api().SciterSetElementHtml(big, reinterpret_cast<const BYTE*>(same.data()),
                                         static_cast<UINT>(same.size()), kSetContent),
              kDomOk);
    htmltest::PassIdle(window);
    htmltest::Repaint(window);
    std::size_t i = 0;
    int differing = 0;
    // The loops must run in the same order as those that filled the list, as the index i alone
    // pairs each pixel with its earlier value. Differences are counted, so a changed look gives
    // one failure with a number and not thousands.
    for (int y = 0; y < 260; y += 2)
        for (int x = 0; x < 400; x += 2)
            differing += htmltest::PixelAt(window, x, y) != before[i++] ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(EngineElements, RefusesBadInputAndChangesNothing)
{
    PageScript script;
    const HWND window = Open(script);
    const ElementHandle root = RootOf(window);
    const ElementHandle content = FindOne(window, "#content");
    // The whole document's markup is kept, so that a refused call that still altered something is
    // found at the end.
    const std::string before = MarkupOf(root, true);
    // A real window whose class uses DefWindowProcW directly, so the engine never gets its
    // messages.
    const HWND plain = CreateWindowExW(0, qvtest::WindowClassOnce(L"PlainTestWindow", &DefWindowProcW), L"",
                                       WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    m_windows.push_back(plain);
    const std::string markup = "<p>x</p>";
    const auto* bytes = reinterpret_cast<const BYTE*>(markup.data());
    ElementHandle out = nullptr;
    RECT box{};
    bool called = false;
    // Should the engine call this receiver in spite of the bad selector, the shared flag records
    // it.
    auto never = [](ElementHandle, LPVOID flag) {
        *static_cast<bool*>(flag) = true;
        return FALSE;
    };
    struct Case {
        const char* what;
        UINT status;
        UINT expected;
    };
    // The calls are made while this table is initialised, from top to bottom, and the loop below
    // only compares their results. The length 8 is that of "<p>x</p>": three characters, one and
    // four. In the text case, "ab" ends after two characters although the length says 5.
    const Case cases[] = {
        {"no window", Api().SciterGetRootElement(nullptr, &out), kDomInvalidWindow},
        {"a window that is not the engine's", Api().SciterGetRootElement(plain, &out), kDomInvalidWindow},
        {"no output", Api().SciterGetRootElement(window, nullptr), kDomInvalidParameter},
        {"a where of 1", Api().SciterSetElementHtml(content, bytes, 8, 1), kDomInvalidParameter},
        {"the root replaced", Api().SciterSetElementHtml(root, bytes, 8, kReplaceElement), kDomInvalidParameter},
        {"a selector that does not parse", Api().SciterSelectElements(root, "[[", never, &called),
         kDomInvalidParameter},
        {"no receiver", Api().SciterGetElementHtmlCB(root, TRUE, nullptr, nullptr), kDomInvalidParameter},
        {"an area code of ours not", Api().SciterGetElementLocation(content, &box, 0x77), kDomInvalidParameter},
        {"a text shorter than its length", Api().SciterSetElementText(content, L"ab", 5), kDomInvalidParameter},
        {"a made-up handle", Api().Sciter_UseElement(reinterpret_cast<ElementHandle>(0x1234)), kDomInvalidHandle},
        {"a null handle", Api().SciterGetParentElement(nullptr, &out), kDomInvalidHandle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.status, c.expected);
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(MarkupOf(root, true), before);
}

// A handle value must not come to mean another element once the one it named is gone.
TEST_F(EngineElements, AReplacedElementsHandleStaysStaleAfterItsSlotIsTakenAgain)
{
    PageScript script;
    const HWND window = Open(script);
    const ElementHandle text = FindOne(window, "#text");
    const std::string markup = "<div class=\"row\" id=\"new\">NNNN</div>";
    ASSERT_EQ(Api().SciterSetElementHtml(text, reinterpret_cast<const BYTE*>(markup.data()),
                                         static_cast<UINT>(markup.size()), kReplaceElement),
              kDomOk);
    // Handles for every element now in the document: one of them takes the freed slot.
    const std::vector<ElementHandle> all = SelectAll(RootOf(window), "*");
    // The replacement has an id of its own, so finding it shows that the replacement took place
    // before the old handle is tried.
    ASSERT_NE(FindOne(window, "#new"), nullptr);
    for (const ElementHandle element : all)
        EXPECT_NE(element, text);
    ElementHandle parent = nullptr;
    EXPECT_EQ(Api().SciterGetParentElement(text, &parent), kDomInvalidHandle);
    // AttributeOf gives no value for a handle the engine refuses, the same result as for an
    // attribute that is absent.
    EXPECT_EQ(AttributeOf(text, "id"), std::nullopt);
    EXPECT_EQ(Api().Sciter_UseElement(text), kDomInvalidHandle);
}

TEST_F(EngineElements, AHeldElementOfAnOldPageIsPassiveAndAnUnheldOneStale)
{
    PageScript script;
    const HWND window = Open(script);
    // Both handles are taken from the first page; the only difference between them is the use
    // counted on one before the next page is loaded.
    const ElementHandle held = FindOne(window, "#content");
    const ElementHandle unheld = FindOne(window, "#text");
    ASSERT_EQ(Api().Sciter_UseElement(held), kDomOk);
    ASSERT_TRUE(Api().SciterLoadFile(window, L"this://app/elements/other.html"));
    // A held element outlives its document as an object but can no longer be read or changed, and
    // the status says so: passive, not invalid.
    EXPECT_EQ(Api().SciterSetElementText(held, L"x", 1), kDomPassiveHandle);
    EXPECT_EQ(htmltest::AttributeOf(held, "id"), std::nullopt);
    ElementHandle parent = nullptr;
    EXPECT_EQ(Api().SciterGetParentElement(held, &parent), kDomPassiveHandle);
    EXPECT_EQ(Api().SciterGetParentElement(unheld, &parent), kDomInvalidHandle);
    // Giving back the only use is still allowed on a passive handle; after it the handle is as
    // stale as the unheld one.
    EXPECT_EQ(Api().Sciter_UnuseElement(held), kDomOk);
    EXPECT_EQ(Api().SciterGetParentElement(held, &parent), kDomInvalidHandle);
    EXPECT_NE(FindOne(window, "#other"), nullptr);
}

}
