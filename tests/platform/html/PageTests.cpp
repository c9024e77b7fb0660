// Engine windows on the headless screen, driven the way the program's windows drive them.
#include "ElementProbe.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/html/SciterFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "tests/platform/html/EngineTestWindow.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using htmltest::HasColour;
using htmltest::PageScript;
using htmltest::PixelAt;

// What the probes read where nothing was drawn. A refused picture or a skipped style sheet shows
// up in these tests as this colour.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Every window opened through Open is destroyed in TearDown, so a test may leave early through a
// failed ASSERT without cleaning up itself.
class EnginePage : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, while TearDown still runs; with
    // no window opened its loop has nothing to do.
    void SetUp() override { ASSERT_NE(qvtest::UseHeadlessScreen(), nullptr); }
    void TearDown() override
    {
        // The windows go first, while the display they were made on is still the current one.
        // DestroyWindow works only on the thread that created the window, so this list may hold
        // only windows made on the test's own thread.
        for (HWND window : m_windows)
            DestroyWindow(window);
        qvtest::UseStandardHeadlessDisplay();
    }
    // The script goes on by reference: the engine window writes its requests and counters into the
    // caller's object, which the tests read after this call, and it looks answers up in the same
    // object on later loads.
    HWND Open(PageScript& script, int width, int height)
    {
        const HWND window = htmltest::CreateEngineWindow(script, width, height);
        m_windows.push_back(window);
        return window;
    }

    // In the order of opening, so front() is the first window of the test. A test that destroys a
    // window itself has to take it out of here.
    std::vector<HWND> m_windows;
};

// The probes below are fixed points of a page laid out for a client area of 400 x 260. Moving an
// element of the test page means moving its probes too.
TEST_F(EnginePage, DrawsWhatTheRequestsAnswered)
{
    PageScript script = htmltest::TestPageScript();
    const HWND window = Open(script, 400, 260);
    // Without a document the window would stay white, and the checks that expect white would pass
    // for the wrong reason.
    ASSERT_TRUE(script.loaded);
    htmltest::SaveScreenshot(window, "engine-test-page");

    // The included answer in red where the fallback was; the dropped include keeps its blue
    // fallback.
    EXPECT_TRUE(HasColour(window, RECT{0, 0, 120, 30}, RGB(255, 0, 0)));
    // Each area is searched for both colours, so an answer drawn beside its fallback, instead of
    // in its place, fails as well.
    EXPECT_FALSE(HasColour(window, RECT{0, 0, 120, 30}, RGB(0, 0, 255)));
    EXPECT_TRUE(HasColour(window, RECT{0, 40, 120, 70}, RGB(0, 0, 255)));
    EXPECT_FALSE(HasColour(window, RECT{0, 40, 120, 70}, RGB(255, 0, 0)));

    // The constant's 20 pixels against 11: capitals about 14 and 8 pixels tall.
    const int big = htmltest::InkedRows(window, RECT{0, 80, 150, 115});
    // The two rectangles do not overlap, and each holds one line of text, so the ink of one size
    // cannot count for the other.
    const int small = htmltest::InkedRows(window, RECT{0, 120, 150, 150});
    // An empty second line would give 0 rows and make the comparison below easy to pass. With the
    // expected sizes, 14 >= 8 + 4 holds; if the constant were not replaced and both lines were
    // drawn alike, 8 >= 12 would fail.
    EXPECT_GT(small, 4);
    EXPECT_GE(big, small + 4);

    // The archive's icon (green) and the "dicom:" picture, both at 40 x 40.
    EXPECT_EQ(PixelAt(window, 220, 20), RGB(0, 192, 0));
    // The middle alone would also match a picture drawn too small. This point lies two pixels in
    // from the top left corner of the box, which starts at x 200, and so shows that the icon fills
    // it.
    EXPECT_EQ(PixelAt(window, 202, 2), RGB(0, 192, 0));
    EXPECT_EQ(PixelAt(window, 280, 20), RGB(200, 0, 200));
    // The second picture covers x 260 to 299 and y 0 to 39; this point is next to its bottom right
    // corner. The probe at x 305 then shows that nothing spills over to the right.
    EXPECT_EQ(PixelAt(window, 298, 38), RGB(200, 0, 200));
    EXPECT_EQ(PixelAt(window, 305, 20), kWhite);

    // The master sheet's table border: grey on the table's left edge, white beside it.
    EXPECT_EQ(PixelAt(window, 200, 125), RGB(128, 128, 128));
    // Two neighbouring columns pin the edge to the pixel: a table shifted by one in either
    // direction fails one of the two checks.
    EXPECT_EQ(PixelAt(window, 199, 125), kWhite);

    // hide="true" is not displayed; hide="false" is.
    EXPECT_EQ(PixelAt(window, 220, 220), kWhite);
    // The white of the hidden element proves something only together with this one: were neither
    // element drawn, the first check would still pass.
    EXPECT_EQ(PixelAt(window, 280, 220), RGB(255, 0, 0));
}

// The whole list is compared, so a missing request, a repeated one and a changed order all fail.
// The returned window is not needed here; the fixture keeps it.
TEST_F(EnginePage, RequestsComeAsAbsoluteUrlsInDocumentOrder)
{
    PageScript script = htmltest::TestPageScript();
    Open(script, 400, 260);
    // The page, its style sheet and the sheet's import, the includes, then the pictures.
    const std::vector<std::string> expected = {
        "this://app/test.html", "this://app/styles/test.css", "extra:mixin.css", "str:IDS_INCLUDED",
        "str:IDS_DROPPED",      "this://app/svg/icon.svg",    "dicom:picture",
    };
    EXPECT_EQ(script.requests, expected);
}

// The page has four pictures of 20 x 20 without space between them, so they lie in a row at x 0,
// 20, 40 and 60. Only the address of the first two has an answer.
TEST_F(EnginePage, EveryImageAsksAndUnansweredOnesDrawNothing)
{
    PageScript script;
    script.page = "str:page";
    script.answers = {
        {"str:page", "<body style='margin:0'><img src='pic:a' style='width:20px;height:20px'>"
                     "<img src='pic:a' style='width:20px;height:20px'>"
                     "<img src='http://example.org/b.png' style='width:20px;height:20px'>"
                     "<img src='this://app/missing.png' style='width:20px;height:20px'></body>"},
        {"pic:a", htmltest::MakeBmp(2, 2, 32, RGB(0, 0, 200))},
    };
    const HWND window = Open(script, 200, 60);
    const std::vector<std::string> expected = {"str:page", "pic:a", "pic:a", "http://example.org/b.png",
                                               "this://app/missing.png"};
    // "pic:a" is listed twice because it occurs twice in the page: the second picture asks again
    // although the first was answered. The two addresses without an answer are still asked for.
    EXPECT_EQ(script.requests, expected);
    // x 10 and x 30 are the middles of the first two boxes. The bitmap is 2 x 2 pixels and is
    // stretched to 20 x 20, so the middle has its colour too.
    EXPECT_EQ(PixelAt(window, 10, 10), RGB(0, 0, 200));
    EXPECT_EQ(PixelAt(window, 30, 10), RGB(0, 0, 200));
    // Nothing loads "http:" or an item the archive lacks.
    EXPECT_FALSE(HasColour(window, RECT{41, 0, 200, 40}, RGB(0, 0, 200)));
}

TEST_F(EnginePage, ReadinessComesAtTheFirstIdleMessageOnce)
{
    PageScript script = htmltest::TestPageScript();
    const HWND window = Open(script, 400, 260);
    // Opening the window has already passed the one idle message that readiness needs, which is
    // why the test itself sends none before this check.
    EXPECT_EQ(script.idlesWaited, 1);
    EXPECT_EQ(script.readyEvents, 1);
    htmltest::PassIdle(window);
    // A second idle message leaves the counter at 1. Code that waits for readiness can therefore
    // rely on running once for each loaded page.
    EXPECT_EQ(script.readyEvents, 1);

    // A page nobody answers leaves the window without a document: no readiness, no wait.
    PageScript missing;
    missing.page = "this://app/absent.html";
    Open(missing, 100, 100);
    // The request fails, yet the window exists and is destroyed by the fixture like the others;
    // only the script tells that no page came.
    EXPECT_FALSE(missing.loaded);
    EXPECT_EQ(missing.idlesWaited, 0);
    EXPECT_EQ(missing.readyEvents, 0);

    // No page name: nothing is loaded and nothing waited for; the window paints blank.
    PageScript none;
    const HWND blank = Open(none, 100, 100);
    // Opening waits for nothing when there is no page name, so the idle message is sent by hand.
    // Otherwise the 0 below could merely mean that no idle message had arrived.
    htmltest::PassIdle(blank);
    htmltest::Repaint(blank);
    EXPECT_TRUE(none.requests.empty());
    EXPECT_EQ(none.readyEvents, 0);
    EXPECT_EQ(PixelAt(blank, 50, 50), kWhite);
}

// The picture's address has no entry in the answers, so the request stays open and the bytes are
// handed over later through SciterDataReady, as a host does that fetches them in the background.
TEST_F(EnginePage, LateAnswersCountUntilTheDocumentIsReplaced)
{
    PageScript script;
    script.page = "str:page";
    script.answers = {
        {"str:page", "<body style='margin:0'><img src='pic:late' style='width:20px;height:20px'></body>"}};
    const HWND window = Open(script, 100, 40);
    const auto& engine = *platform::html::SciterAPI();
    const std::string picture = htmltest::MakeBmp(2, 2, 24, RGB(0, 150, 0));
    // This points into `picture`, which therefore has to live until the last SciterDataReady call
    // of the test.
    const auto* bytes = reinterpret_cast<const BYTE*>(picture.data());
    // White before the bytes arrive: the green found later can only come from the late answer.
    EXPECT_EQ(PixelAt(window, 10, 10), kWhite);
    // The return value tells whether the loaded document asked for this address. Good bytes under
    // an address nobody requested are turned down.
    EXPECT_FALSE(engine.SciterDataReady(window, L"pic:never-asked", bytes, static_cast<UINT>(picture.size())));
    EXPECT_TRUE(engine.SciterDataReady(window, L"pic:late", bytes, static_cast<UINT>(picture.size())));
    // The pixel is read only after an idle message and a repaint; SciterDataReady's return value
    // says that the bytes were accepted, not that they are on the screen.
    htmltest::PassIdle(window);
    htmltest::Repaint(window);
    EXPECT_EQ(PixelAt(window, 10, 10), RGB(0, 150, 0));

    // After another load the old document's requests are over.
    script.answers["str:other"] = "<body></body>";
    // The new page holds no picture, so it makes no request of its own for "pic:late". The same
    // call with the same bytes that was accepted above is now turned down.
    ASSERT_TRUE(engine.SciterLoadFile(window, L"str:other"));
    EXPECT_FALSE(engine.SciterDataReady(window, L"pic:late", bytes, static_cast<UINT>(picture.size())));
}

// 100 paragraphs of 20 pixels, each with its number as the red of its background.
PageScript HundredParagraphs()
{
    // The page is 100 * 20 = 2000 pixels high and has no text, only coloured stripes. A stripe's
    // number is at most 99 and fits the red byte of a colour, so one pixel tells which paragraph
    // lies at that height.
    std::string page = "<html style='font-size:20px;line-height:20px'><body style='margin:0'>";
    for (int i = 0; i < 100; ++i)
        page += "<p style='margin:0;height:20px;background-color:rgb(" + std::to_string(i) + ",0,0)'></p>";
    page += "</body></html>";
    PageScript script;
    script.page = "str:page";
    script.answers = {{"str:page", page}};
    return script;
}

// All expected numbers follow from a page of 2000 pixels in a client area of 200: the scroll
// position runs from 0 to 1800, and the position divided by 20 is the paragraph at the top.
TEST_F(EnginePage, ScrollsByLinesPagesAndToTheEnd)
{
    PageScript script = HundredParagraphs();
    const HWND window = Open(script, 300, 200);
    // Reads the scroll position back from the picture: the red at the top row is the position
    // divided by 20, rounded down. x 10 is well away from the scroll bar on the right.
    auto topParagraph = [&] { return static_cast<int>(GetRValue(PixelAt(window, 10, 0))); };
    // SendMessageW returns after the message is handled, and UpdateWindow paints the invalid area
    // at once, so the next PixelAt sees the new position. Without it the pixels could still be
    // those from before the scroll.
    auto send = [&](UINT message, WPARAM wParam) {
        SendMessageW(window, message, wParam, 0);
        UpdateWindow(window);
    };
    EXPECT_EQ(topParagraph(), 0);
    // A wheel step down: three lines of 20 pixels.
    send(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(-WHEEL_DELTA)) << 16);
    EXPECT_EQ(topParagraph(), 3);
    // Row 0 and row 19 show the same paragraph, which is possible only if the position is a
    // multiple of 20: it is exactly 60 and not, say, 65.
    EXPECT_EQ(GetRValue(PixelAt(window, 10, 19)), 3);
    // Page Down: the client height less a line, 180 pixels.
    send(WM_KEYDOWN, VK_NEXT);
    // 60 + 180 = 240 pixels, and 240 / 20 = 12.
    EXPECT_EQ(topParagraph(), 12);
    send(WM_KEYDOWN, VK_END);
    // At position 1800 the last row of the window shows page row 1999, which belongs to paragraph
    // 99; the top row shows 1800 / 20 = 90.
    EXPECT_EQ(GetRValue(PixelAt(window, 10, 199)), 99);
    EXPECT_EQ(topParagraph(), 90);
    // Taller and wider, the end moves up: 2000 - 500 pixels.
    SetWindowPos(window, nullptr, 0, 0, 400, 500, SWP_NOZORDER | SWP_NOMOVE);
    UpdateWindow(window);
    // The old position 1800 lies beyond the new end of 1500, so resizing has to pull it back: 1500
    // / 20 = 75.
    EXPECT_EQ(topParagraph(), 75);
    // The bottom row still shows the last paragraph. Had the position stayed at 1800, the page
    // would end at row 199 and leave the rest empty.
    EXPECT_EQ(GetRValue(PixelAt(window, 10, 499)), 99);
    send(WM_KEYDOWN, VK_HOME);
    EXPECT_EQ(topParagraph(), 0);
    htmltest::SaveScreenshot(window, "engine-scrolled");
}

TEST_F(EnginePage, TheScrollBarIsDraggedAndClicked)
{
    PageScript script = HundredParagraphs();
    const HWND window = Open(script, 300, 200);
    // As in the scrolling test, the red of the top row is the scroll position divided by 20.
    auto topParagraph = [&] { return static_cast<int>(GetRValue(PixelAt(window, 10, 0))); };
    // Packs the client coordinates as mouse messages carry them, x in the low word and y in the
    // high word, and paints before returning so that the pixels can be read at once.
    auto mouse = [&](UINT message, int x, int y) {
        SendMessageW(window, message, 0, static_cast<LPARAM>(static_cast<WORD>(x) | (static_cast<DWORD>(y) << 16)));
        UpdateWindow(window);
    };
    // The bar is the rightmost 6 pixels; its thumb 200 * 200 / 2000 = 20 pixels, at the top.
    EXPECT_NE(PixelAt(window, 297, 10), PixelAt(window, 10, 10));
    // Dragged down 18 of the 180 pixels it can travel: a tenth of the 1800 it scrolls.
    mouse(WM_LBUTTONDOWN, 297, 5);
    // The press at y 5 was inside the thumb, which covers rows 0 to 19. What counts is the
    // distance from there, 23 - 5 = 18, and not the pointer's own height.
    mouse(WM_MOUSEMOVE, 297, 23);
    mouse(WM_LBUTTONUP, 297, 23);
    // 1800 * 18 / 180 = 180 pixels, and 180 / 20 = 9.
    EXPECT_EQ(topParagraph(), 9);
    // A click below the thumb pages down: 180 pixels more.
    mouse(WM_LBUTTONDOWN, 297, 150);
    // The thumb now covers rows 18 to 37, so 150 is on the free part below it. The button was
    // released before, so this press is a click of its own and does not continue the drag.
    mouse(WM_LBUTTONUP, 297, 150);
    // 180 + 180 = 360 pixels, and 360 / 20 = 18.
    EXPECT_EQ(topParagraph(), 18);
}

// The link is a block 30 pixels high over the full width, the paragraph the 30 pixels below it.
// That puts y 10 and 20 on the link, 45 on the paragraph and 80 under both.
TEST_F(EnginePage, TheMouseOverALinkSetsTheHandAndElsewhereTheArrow)
{
    PageScript script;
    script.page = "str:page";
    script.answers["str:page"] = "<body style='margin:0'><a href='str:next' style='display:block;height:30px'>link</a>"
                                 "<p style='margin:0;height:30px'>text</p></body>";
    const HWND window = Open(script, 200, 100);
    ASSERT_TRUE(script.loaded);
    const HCURSOR hand = platform::GetSystemCursor(IDC_HAND);
    const HCURSOR arrow = platform::GetSystemCursor(IDC_ARROW);
    struct Case {
        const char* where;
        POINT at;
        HCURSOR expected;
    };
    // From the link to plain text and back, so that each answer follows the mouse.
    const Case cases[] = {
        {"on the link's text", {5, 10}, hand},   {"on the paragraph", {5, 45}, arrow},
        {"on the link's block", {150, 20}, hand}, {"below the text", {50, 80}, arrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // WM_SETCURSOR carries no position, only the hit-test code and the message that caused it.
        // The engine learns where the mouse is from this move, which therefore has to come first.
        SendMessageW(window, WM_MOUSEMOVE, 0,
                     static_cast<LPARAM>(MAKELONG(static_cast<WORD>(c.at.x), static_cast<WORD>(c.at.y))));
        // Removes the cursor of the previous case and whatever the move has set, so the cursor
        // read below is the work of WM_SETCURSOR alone.
        SetCursor(nullptr);
        // TRUE means that the cursor is set and that no other window procedure should replace it.
        EXPECT_TRUE(SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                                 static_cast<LPARAM>(MAKELONG(HTCLIENT, WM_MOUSEMOVE))));
        EXPECT_EQ(GetCursor(), c.expected);
    }
}

TEST_F(EnginePage, StyleElementsGetTheConstantsAsLinkedSheetsDo)
{
    // Each page against the same page with the values written out: the two draw alike, and the
    // written-out one draws the ink that shows the values took effect.
    struct Case {
        const char* name;
        std::string page;
        // The same page without constants. It serves as the reference picture, so the test needs
        // no pixel values of its own for glyphs.
        std::string written;
        COLORREF ink;
        int inkedRows; // at least, for capitals of that size
    };
    // Every H has ink over its full height and none below the line, so the number of inked rows is
    // the height of the capitals.
    const std::string text = "<body style='margin:0'><p style='margin:0'>HHHH</p></body>";
    const Case cases[] = {
        {"a colour and a size",
         "<style>@const INK: #ff0000; @const SIZE: 30px; p { color: @INK; font-size: @SIZE }</style>" + text,
         "<style>p { color: #ff0000; font-size: 30px }</style>" + text, RGB(255, 0, 0), 18},
        {"an upper-case tag name", "<STYLE>@const INK: #0000ff;\np { color: @INK; font-size: 30px }</STYLE>" + text,
         "<style>p { color: #0000ff; font-size: 30px }</style>" + text, RGB(0, 0, 255), 18},
        {"an unknown constant drops its declaration alone",
         "<style>p { color: #0000ff; color: @MISSING; font-size: 30px }</style>" + text,
         "<style>p { color: #0000ff; font-size: 30px }</style>" + text, RGB(0, 0, 255), 18},
        {"a constant of an import in the element",
         "<style>@import url(extra:mixin.css); p { font-size: @FONT-SIZE; color: #ff0000 }</style>" + text,
         "<style>p { font-size: 20px; color: #ff0000 }</style>" + text, RGB(255, 0, 0), 12},
        {"a constant of a linked sheet before the element",
         "<link rel='stylesheet' href='str:sheet'><style>p { font-size: @FONT-SIZE; color: #ff0000 }</style>" + text,
         "<style>p { font-size: 20px; color: #ff0000 }</style>" + text, RGB(255, 0, 0), 12},
    };
    constexpr int kWidth = 160;
    constexpr int kHeight = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HWND> windows;
        // windows[0] gets the page with constants, windows[1] the written-out one. Both have the
        // same answers at hand, though only some cases link or import the two sheets.
        for (const std::string& page : {c.page, c.written}) {
            PageScript script;
            script.page = "str:page";
            script.answers = {{"str:page", page},
                              {"str:sheet", "@import 'extra:mixin.css';"},
                              {"extra:mixin.css", "@const FONT-SIZE: 20px;"}};
            windows.push_back(Open(script, kWidth, kHeight));
            ASSERT_TRUE(script.loaded);
        }
        // Ink and size are checked on the written-out page only; the comparison of all pixels
        // below carries the result over to the other. Without these checks two blank windows would
        // count as alike.
        EXPECT_TRUE(HasColour(windows[1], RECT{0, 0, kWidth, kHeight}, c.ink));
        EXPECT_GE(htmltest::InkedRows(windows[1], RECT{0, 0, kWidth, kHeight}), c.inkedRows);
        int differing = 0;
        // Compares all 160 * 50 pixels, so a change of size, colour or position in any glyph is
        // found.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                differing += PixelAt(windows[0], x, y) != PixelAt(windows[1], x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
    // The fixture has kept all windows of the loop open, so the first case's page with constants
    // can still be saved here.
    htmltest::SaveScreenshot(m_windows.front(), "engine-style-constants");
}

TEST_F(EnginePage, BadPagesLoadAndDrawWhatTheRulesLeave)
{
    // The rule is 34 characters long and the comment marks add 4, so with 2^20 - 37 characters
    // between them the sheet has 2^20 + 1 bytes. The rule stands at the very start: a sheet cut
    // off at the limit would still turn the page red, and only skipping it whole leaves white.
    const std::string bigSheet = "body { background-color: #ff0000 }/*" + std::string((1 << 20) - 37, 'x') + "*/";
    // Guards the arithmetic above. Changing the text of the rule changes its length and would move
    // the sheet away from the limit unnoticed.
    ASSERT_EQ(bigSheet.size(), (1u << 20) + 1);
    // The picture box covers 40 x 40 pixels from the top left corner, so the probe at (20, 20) is
    // its middle.
    const std::string image = "<body style='margin:0'><img src='pic:x' style='width:40px;height:40px'></body>";
    struct Case {
        const char* name;
        std::string page;
        // What the page may ask for besides itself; the page is added to a copy of this map in the
        // loop.
        std::map<std::string, std::string> answers;
        POINT probe;
        COLORREF colour;
        bool equal; // the probe shows the colour, or does not
    };
    const Case cases[] = {
        {"unclosed elements and stray end tags",
         "<body style='margin:0'><div style='background-color:#ff0000;height:40px'><p><b>text</div></span></i>",
         {},
         {30, 30},
         RGB(255, 0, 0),
         true},
        {"invalid UTF-8 draws replacement characters",
         "<body style='margin:0;font-size:30px'>\xff\xfe\xff\xfe</body>",
         {},
         {0, 0},
         RGB(0, 0, 0),
         false},
        {"a style sheet of 1 MiB and one byte is skipped",
         "<link rel='stylesheet' href='str:sheet'><body></body>",
         {{"str:sheet", bigSheet}},
         {50, 50},
         kWhite,
         true},
        {"a small style sheet applies",
         "<link rel='stylesheet' href='str:sheet'><body></body>",
         {{"str:sheet", "body { background-color: #ff0000 }"}},
         {50, 50},
         RGB(255, 0, 0),
         true},
        {"a BMP claiming more rows than it holds",
         image,
         {{"pic:x", htmltest::MakeBmp(4, 4, 24, RGB(255, 0, 0), 4000)}},
         {20, 20},
         kWhite,
         true},
        {"a palette BMP", image, {{"pic:x", htmltest::MakeBmp(4, 4, 8, RGB(255, 0, 0))}}, {20, 20}, kWhite, true},
        {"a BMP 20000 pixels wide",
         image,
         {{"pic:x", htmltest::MakeBmp(20000, 1, 24, RGB(255, 0, 0))}},
         {20, 20},
         kWhite,
         true},
        {"a top-down BMP",
         image,
         {{"pic:x", htmltest::MakeBmp(4, -4, 24, RGB(255, 0, 0))}},
         {20, 20},
         RGB(255, 0, 0),
         true},
        {"an SVG that cannot be read",
         image,
         {{"pic:x", "<svg xmlns='http://www.w3.org/2000/svg'><rect"}},
         {20, 20},
         kWhite,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageScript script;
        script.page = "str:page";
        script.answers = c.answers;
        // Set after the assignment above, which replaces the whole map and would otherwise throw
        // the page away.
        script.answers["str:page"] = c.page;
        const HWND window = Open(script, 120, 120);
        // Each of these pages has to load, however damaged its parts are: a bad picture or sheet
        // costs only itself.
        ASSERT_TRUE(script.loaded);
        const COLORREF seen = PixelAt(window, c.probe.x, c.probe.y);
        // The case with `equal` false does not use its probe. It looks for black anywhere in the
        // upper half of the window, because where the ink of a replacement character falls depends
        // on the font.
        if (c.equal)
            EXPECT_EQ(seen, c.colour);
        else
            EXPECT_TRUE(HasColour(window, RECT{0, 0, 120, 60}, RGB(0, 0, 0)));
    }
}

// Every source is a new one, so the depth is the only thing that can stop the chain.
TEST_F(EnginePage, IncludesStopAtTheDepthLimitWithTheirFallback)
{
    PageScript script;
    script.page = "str:page";
    // Ten sources are answered, two more than are followed. The chain thus ends at the limit and
    // not because an answer is lacking.
    script.answers["str:page"] = "<body><include src='str:1'>fallback 1</include></body>";
    for (int i = 1; i <= 10; ++i)
        script.answers["str:" + std::to_string(i)] =
            "<include src='str:" + std::to_string(i + 1) + "'>fallback " + std::to_string(i + 1) + "</include>";
    Open(script, 100, 100);
    // Eight levels are followed; the ninth include is never asked for and keeps its fallback.
    std::vector<std::string> expected = {"str:page"};
    for (int i = 1; i <= 8; ++i)
        expected.push_back("str:" + std::to_string(i));
    // Nine entries, the page and "str:1" to "str:8".
    EXPECT_EQ(script.requests, expected);
}

TEST_F(EnginePage, AnIncludeOfASourceAlreadyExpandedAboveItKeepsItsFallback)
{
    PageScript script;
    script.page = "str:page";
    std::string page = "<body>";
    // With the depth limit alone, four includes in each copy would multiply by four on every
    // level; the check for sources already expanded keeps the page at 20 includes.
    for (int i = 0; i < 4; ++i)
        page += "<include src='str:page'>fallback</include>";
    script.answers["str:page"] = page + "</body>";
    // These two sources serve only the second page, which copies the answers; the first page never
    // refers to them.
    script.answers["str:a"] = "<include src='str:b'>b</include><include src='str:b'>b</include>";
    script.answers["str:b"] = "<include src='str:a'>a</include><include src='str:a'>a</include>";
    const HWND window = Open(script, 100, 100);
    // The page's four includes of itself are expanded once each; the four includes each copy
    // brings are of a source expanded above them and keep their fallback.
    EXPECT_EQ(htmltest::SelectAll(htmltest::RootOf(window), "include").size(), 4u + 16u);

    PageScript mutual;
    mutual.page = "str:page";
    mutual.answers = script.answers;
    // Replaces the page in the copy, so that this time the circle runs over two sources and not
    // over a page that includes itself.
    mutual.answers["str:page"] = "<body><include src='str:a'>a</include></body>";
    const HWND other = Open(mutual, 100, 100);
    // a, the two b inside it, and the two a inside each b, which are refused.
    EXPECT_EQ(htmltest::SelectAll(htmltest::RootOf(other), "include").size(), 1u + 2u + 4u);
}

TEST_F(EnginePage, OtherThreadsAndDestroyedWindowsAreLeftAlone)
{
    PageScript script = htmltest::TestPageScript();
    const HWND window = Open(script, 100, 100);
    const auto& engine = *platform::html::SciterAPI();
    // Starts as TRUE, so the FALSE expected below has to be written by the engine and cannot be a
    // leftover. The same holds for each later reset.
    BOOL handled = TRUE;
    // Joined at once: the lambda writes `handled` by reference, and the value may be read only
    // after the thread has ended.
    std::thread([&] { engine.SciterProcND(window, WM_PAINT, 0, 0, &handled); }).join();
    EXPECT_FALSE(handled);
    // Messages the engine leaves to the window's own procedure.
    handled = TRUE;
    engine.SciterProcND(window, WM_NCHITTEST, 0, 0, &handled);
    EXPECT_FALSE(handled);
    DestroyWindow(window);
    // The window is gone, so TearDown must not destroy the same handle again.
    m_windows.clear();
    handled = TRUE;
    // The handle no longer names a window. The engine answers "not handled" to it, as it does to a
    // call from another thread.
    engine.SciterProcND(window, WM_PAINT, 0, 0, &handled);
    EXPECT_FALSE(handled);
}

TEST_F(EnginePage, WindowsOnTwoThreadsLoadAndPaintAtOnce)
{
    // The window is made, painted, read and destroyed on one thread. It bypasses Open, because
    // m_windows has no lock and TearDown runs on the test's own thread.
    auto run = [](COLORREF* seen) {
        // Each thread has a script of its own, so the two runs share nothing of the test but their
        // separate result variables.
        PageScript script = htmltest::TestPageScript();
        const HWND window = htmltest::CreateEngineWindow(script, 400, 260);
        for (int i = 0; i < 5; ++i)
            htmltest::Repaint(window);
        *seen = PixelAt(window, 220, 20);
        DestroyWindow(window);
    };
    // Black differs from the expected green, so a thread that drew nothing cannot pass.
    COLORREF first = 0;
    COLORREF second = 0;
    std::thread a(run, &first);
    std::thread b(run, &second);
    a.join();
    b.join();
    // The middle of the archive's icon, the same point and colour as in the first test of the
    // page.
    EXPECT_EQ(first, RGB(0, 192, 0));
    EXPECT_EQ(second, RGB(0, 192, 0));
}

}
