// The rich edit in plain-text use: a pane of three fields made as the report editor makes them
// (one line, lines, read-only), with streaming, the character format, the event mask and its
// notifications, positions and lines, and undo in levels.
#include "ControlTestSupport.h"

#include "platform/controls/ControlClasses.h"
#include "platform/controls/RichEditMessages.h"
#include "platform/gdi/SystemColors.h"
#include "platform/resources/Accelerators.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

namespace {

// The pane gets these ids back in the low word of WM_COMMAND's wParam, which is how the tests tell
// the fields apart.
constexpr WORD kLineId = 11;
constexpr WORD kLinesId = 12;
constexpr WORD kReadOnlyId = 13;
// The report editor's mask: changes, keys, mouse, wheel and the size the text asks for.
constexpr DWORD kFieldMask = 0x70009;

// What the pane heard from its fields. Values are copied out of the notification records, because
// a record belongs to the sender and needs to live no longer than the message.
struct PaneLog {
    std::vector<std::pair<WORD, UINT>> commands;   // id, EN_* code
    std::vector<LONG> requestedHeights;            // EN_REQUESTRESIZE's rectangle heights
    std::vector<UINT> filtered;                    // EN_MSGFILTER's messages
    // The pane's answer to EN_MSGFILTER: non-zero makes the field drop the message, 0 lets the
    // field handle it.
    LRESULT filterAnswer = 0;
};

// Global because the window procedure has no fixture object to reach; the fixture resets it around
// each test.
PaneLog g_pane;

// Stands in for the dialog that owns the fields. It logs commands and the two notifications of
// interest, and answers 0 to the rest of WM_NOTIFY, so just EN_MSGFILTER can change what a field
// does.
LRESULT PaneProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        g_pane.commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == EN_REQUESTRESIZE) {
            // Both records begin with an NMHDR, so lParam may be read as the larger type once the
            // code has told which one it is.
            const RECT& rc = reinterpret_cast<const REQRESIZE*>(lParam)->rc;
            g_pane.requestedHeights.push_back(rc.bottom - rc.top);
        } else if (header->code == EN_MSGFILTER) {
            g_pane.filtered.push_back(reinterpret_cast<const MSGFILTER*>(lParam)->msg);
            return g_pane.filterAnswer;
        }
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Streams a byte buffer in and collects what comes out, in chunks no larger than `chunk`.
struct ByteStream {
    std::vector<BYTE> bytes;
    // The next byte to hand out. It moves on as the field reads and is not rewound, so each
    // streaming in needs a fresh ByteStream.
    std::size_t at = 0;
    // Kept small so that the data crosses many callback calls; it caps reading and writing alike.
    LONG chunk = 100;
    int calls = 0;
};

// Hands out the smallest of what is left, what the field asks for and the chunk. With 250 bytes, a
// chunk of 100 and a large enough buffer the calls give 100, 100, 50 and then 0, and that 0 with a
// return of 0 marks the end.
DWORD StreamFromBytes(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* done)
{
    auto& stream = *reinterpret_cast<ByteStream*>(cookie);
    ++stream.calls;
    const auto count = static_cast<LONG>(std::min<std::size_t>({stream.bytes.size() - stream.at,
                                                                 static_cast<std::size_t>(size),
                                                                 static_cast<std::size_t>(stream.chunk)}));
    std::copy_n(stream.bytes.begin() + static_cast<std::ptrdiff_t>(stream.at), count, buffer);
    stream.at += static_cast<std::size_t>(count);
    *done = count;
    return 0;
}

// Takes at most one chunk and reports that count, so a field offering more has to offer the
// remainder again for the collected bytes to come out complete.
DWORD StreamToBytes(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* done)
{
    auto& stream = *reinterpret_cast<ByteStream*>(cookie);
    ++stream.calls;
    const LONG count = std::min(size, stream.chunk);
    stream.bytes.insert(stream.bytes.end(), buffer, buffer + count);
    *done = count;
    return 0;
}

// Delivers nothing and returns non-zero, which the tests expect to find again in EDITSTREAM's
// dwError.
DWORD StreamFails(DWORD_PTR, BYTE*, LONG, LONG* done)
{
    *done = 0;
    return 42;
}

// Lays each unit out low byte first, the order SF_UNICODE streams use: 0x4E2D becomes 2D 4E.
// Taking units rather than a string lets a test pass lone surrogates.
std::vector<BYTE> Utf16Bytes(const std::vector<char16_t>& units)
{
    std::vector<BYTE> bytes;
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

// Answers what EM_STREAMIN answers. Without SFF_SELECTION in the format the whole text is
// replaced. The dwError of the local EDITSTREAM is lost on return, so a test of failures has to
// send the message itself.
LRESULT StreamIn(HWND field, ByteStream& source, WPARAM format = SF_TEXT | SF_UNICODE)
{
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &StreamFromBytes};
    return SendMessageW(field, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
}

std::wstring TextOf(HWND field)
{
    const auto length = static_cast<int>(SendMessageW(field, WM_GETTEXTLENGTH, 0, 0));
    // One more than the length, for the terminator GetWindowTextW writes; the resize below drops
    // it again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(field, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

class RichEditTest : public controltest::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        platform::RegisterControlClasses();
        // Reset before the pane exists, because its procedure writes to the log as soon as the
        // fields start to notify.
        g_pane = PaneLog{};
        m_pane = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvRichEditPane", PaneProcedure), L"",
                                 WS_POPUP | WS_VISIBLE, 40, 40, 420, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_pane, nullptr);
        m_windows.push_back(m_pane);
        SetActiveWindow(m_pane);
        m_line = Field(kLineId, ES_AUTOHSCROLL, 64, 10);
        m_lines = Field(kLinesId, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 32766, 50);
        m_readOnly = Field(kReadOnlyId, ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 32766, 170);
        // Type and Control send keys to the focused field, so tests type into m_lines unless they
        // move the focus.
        SetFocus(m_lines);
        UpdateWindow(m_pane);
        Pump(nullptr);
        // Giving m_lines the focus has already notified the pane. Clearing again lets the tests
        // count their own notifications alone.
        g_pane = PaneLog{};
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        g_pane = PaneLog{};
    }

    // A field as the report editor makes one: plain text, its limit, its mask and deep undo.
    HWND Field(WORD id, DWORD style, WPARAM limit, int top, const wchar_t* className = L"RichEdit20W")
    {
        const HWND field = CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, 10, top, 300,
                                           style & ES_MULTILINE ? 100 : 24, m_pane,
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        EXPECT_NE(field, nullptr);
        // Plain-text mode is chosen while the field is still empty, before the limit, the mask and
        // the undo depth.
        EXPECT_EQ(SendMessageW(field, EM_SETTEXTMODE, TM_PLAINTEXT, 0), 0);
        SendMessageW(field, EM_LIMITTEXT, limit, 0);
        SendMessageW(field, EM_SETEVENTMASK, 0, kFieldMask);
        SendMessageW(field, EM_SETUNDOLIMIT, 1024, 0);
        return field;
    }
    // Types into the focused field one key at a time. For letters and digits the upper-case
    // character is also the virtual-key code, so 'a' is sent as key 'A' with the text "a"; a line
    // break is written as \r and sent as Enter.
    void Type(const wchar_t* text)
    {
        for (const wchar_t* at = text; *at != L'\0'; ++at) {
            const wchar_t one[2] = {*at, L'\0'};
            Key(*at == L'\r' ? VK_RETURN : static_cast<UINT>(std::towupper(static_cast<wint_t>(*at))), one);
        }
    }
    // The character is what the keyboard gives while Ctrl is held: Z is the 26th letter, so Ctrl+Z
    // brings 0x1A.
    void Control(UINT key, const wchar_t* character)
    {
        KeyDown(VK_CONTROL);
        Key(key, character);
        KeyUp(VK_CONTROL);
    }
    // Matches id and code together, so the same notification from another field is not counted.
    static int Commands(WORD id, UINT code)
    {
        return static_cast<int>(std::count(g_pane.commands.begin(), g_pane.commands.end(), std::pair<WORD, UINT>{id, code}));
    }
    // Measures the line height as the distance between the first characters of two lines. In
    // "a\r\nb" the characters are a, \r, \n, b, so index 3 is the start of the second line. The
    // first point is taken from the text already there, so that text must not be scrolled. The
    // text is put back, but the undo history is not.
    static int LineHeightOf(HWND field)
    {
        POINTL first{};
        POINTL second{};
        SendMessageW(field, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first), 0);
        const std::wstring saved = TextOf(field);
        SetWindowTextW(field, L"a\r\nb");
        SendMessageW(field, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&second), 3);
        SetWindowTextW(field, saved.c_str());
        return second.y - first.y;
    }

    HWND m_pane = nullptr;
    HWND m_line = nullptr;
    HWND m_lines = nullptr;
    HWND m_readOnly = nullptr;
};

TEST_F(RichEditTest, StreamInKeepsTheLimitAndStreamOutGivesBackWhatCameIn)
{
    ByteStream big;
    big.bytes = Utf16Bytes(std::vector<char16_t>(40000, u'x'));
    big.chunk = 4096;
    // 40000 units are offered, 80000 bytes in chunks of 4096; the field keeps the 32766 its limit
    // allows and answers that count.
    EXPECT_EQ(StreamIn(m_lines, big), 32766);
    EXPECT_EQ(SendMessageW(m_lines, WM_GETTEXTLENGTH, 0, 0), 32766);

    // Non-ASCII, a pair of surrogates and a line break, given 100 bytes at a time.
    std::vector<char16_t> units;
    // A round is 11 units or 22 bytes, so 60 rounds make 1320 bytes. In chunks of 100 bytes, 50
    // units each, the fifth boundary falls at unit 250, between the two surrogates, and the ninth
    // at unit 450, between \r and \n. Decoding chunk by chunk without carrying state over would
    // spoil both.
    for (int i = 0; i < 60; ++i) {
        for (const char16_t unit : std::u16string(u"Gr\u00FC\u00DFe \u4E2D\U0001F600\r\n"))
            units.push_back(unit);
    }
    ByteStream source;
    source.bytes = Utf16Bytes(units);
    StreamIn(m_lines, source);
    ByteStream sink;
    EDITSTREAM out{reinterpret_cast<DWORD_PTR>(&sink), 0, &StreamToBytes};
    // The answer is 10 for each round of 11 units: the surrogate pair counts as one character,
    // while the line break counts as two, as it does in the caret positions.
    EXPECT_EQ(SendMessageW(m_lines, EM_STREAMOUT, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&out)), 60 * 10);
    EXPECT_EQ(sink.bytes, source.bytes);
    // 1320 / 100 - 1 is 12, so at least 13 calls are expected, which shows that the field went on
    // after each short write.
    EXPECT_GT(sink.calls, static_cast<int>(source.bytes.size() / 100) - 1);
    EXPECT_EQ(out.dwError, 0u);
}

TEST_F(RichEditTest, StreamInTakesWholeUnitsAndReportsTheCallbacksFailure)
{
    struct Case {
        std::vector<BYTE> bytes;
        std::wstring text;
    };
    const Case cases[] = {
        {{'a', 0, 'b', 0, 'c'}, L"ab"},                           // an odd byte is dropped
        {Utf16Bytes({u'a', 0xD800, u'b'}), L"a\uFFFDb"},          // a lone high surrogate
        {Utf16Bytes({0xDC00, u'z'}), L"\uFFFDz"},                 // a lone low surrogate
        {Utf16Bytes({u'a', 0xD83D}), L"a\uFFFD"},                 // a pair cut short at the end
    };
    // Each round replaces the whole text, so a case does not depend on the one before it.
    for (const Case& c : cases) {
        ByteStream source;
        source.bytes = c.bytes;
        StreamIn(m_lines, source);
        EXPECT_EQ(TextOf(m_lines), c.text);
    }

    // The selection alone is replaced with SFF_SELECTION, held to the limit of the whole.
    SetWindowTextW(m_line, L"one two");
    // Characters 4 to 7 are "two", the part the stream replaces.
    SendMessageW(m_line, EM_SETSEL, 4, 7);
    ByteStream word;
    word.bytes = Utf16Bytes({u'2', u'!'});
    StreamIn(m_line, word, SF_TEXT | SF_UNICODE | SFF_SELECTION);
    EXPECT_EQ(TextOf(m_line), L"one 2!");
    ByteStream overflow;
    overflow.bytes = Utf16Bytes(std::vector<char16_t>(100, u'y'));
    StreamIn(m_line, overflow);
    // 100 units came in and the field's limit is 64.
    EXPECT_EQ(TextOf(m_line), std::wstring(64, L'y'));

    // A failing callback ends the stream with its answer kept; nothing to call does nothing.
    SetWindowTextW(m_lines, L"kept");
    EDITSTREAM failing{0, 0, &StreamFails};
    // SFF_SELECTION confines the stream to the empty selection, so with nothing delivered the old
    // text has to stay.
    SendMessageW(m_lines, EM_STREAMIN, SF_TEXT | SF_UNICODE | SFF_SELECTION, reinterpret_cast<LPARAM>(&failing));
    EXPECT_EQ(failing.dwError, 42u);
    EXPECT_EQ(TextOf(m_lines), L"kept");
    EDITSTREAM empty{0, 0, nullptr};
    // This format would replace the whole text, so "kept" surviving below shows that a missing
    // callback is refused before anything is cleared.
    EXPECT_EQ(SendMessageW(m_lines, EM_STREAMIN, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&empty)), 0);
    EXPECT_EQ(SendMessageW(m_lines, EM_STREAMIN, SF_TEXT | SF_UNICODE, 0), 0);
    EXPECT_EQ(SendMessageW(m_lines, EM_STREAMOUT, SF_TEXT | SF_UNICODE, 0), 0);
    EXPECT_EQ(TextOf(m_lines), L"kept");
}

TEST_F(RichEditTest, CharacterFormatColoursTheTextAndReadsBack)
{
    SetWindowTextW(m_line, L"MMMM IIII");
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    // dwMask names the members that count; the others are ignored even when filled in.
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_COLOR;
    wcscpy(format.szFaceName, L"Times New Roman");
    // Heights are in twips, 20 to the point, so this is 12 points and reads back as 240.
    format.yHeight = 12 * 20;
    format.dwEffects = CFE_BOLD;
    format.crTextColor = RGB(255, 0, 0);
    ASSERT_NE(SendMessageW(m_line, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format)), 0);
    // The format has to be painted before the screenshot and the pixel reads below can show it.
    UpdateWindow(m_pane);
    Pump(nullptr);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(m_pane, qvtest::BesideThisProgram("rich-edit-format.png"), error)) << error;

    // Red over white blends to full red with equal green and blue: no other ink.
    RECT client{};
    GetClientRect(m_line, &client);
    // Edge pixels are mixed with the white ground: at half coverage red over white is about (255,
    // 128, 128). Coloured fringes or leftover black text would break the equality of green and
    // blue.
    int inked = 0;
    int pureRed = 0;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const COLORREF pixel = Pixel(m_line, POINT{x, y});
            if (pixel == GetSysColor(COLOR_WINDOW))
                continue;
            ++inked;
            pureRed += pixel == RGB(255, 0, 0) ? 1 : 0;
            EXPECT_EQ(GetRValue(pixel), 255) << x << "," << y;
            EXPECT_EQ(GetGValue(pixel), GetBValue(pixel)) << x << "," << y;
        }
    }
    // Without these two counts the test would pass on an empty field, since the loop checks
    // nothing when it finds no ink.
    EXPECT_GT(inked, 40);
    EXPECT_GT(pureRed, 10);

    CHARFORMAT2W read{};
    // The size tells the field which form of the structure it was given, so it has to be set for
    // reading as well.
    read.cbSize = sizeof(read);
    SendMessageW(m_line, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(std::wstring(read.szFaceName), L"Times New Roman");
    EXPECT_EQ(read.yHeight, 240);
    EXPECT_NE(read.dwEffects & CFE_BOLD, 0u);
    // CFE_AUTOCOLOR would mean the system's text colour is used in place of crTextColor.
    EXPECT_EQ(read.dwEffects & CFE_AUTOCOLOR, 0u);
    EXPECT_EQ(read.crTextColor, RGB(255, 0, 0));
    EXPECT_EQ(read.wWeight, FW_BOLD);
    EXPECT_NE(read.dwMask & (CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_COLOR), 0u);
}

TEST_F(RichEditTest, CharacterFormatRefusesUnknownSizesAndHoldsItsBounds)
{
    CHARFORMATW shortForm{};
    shortForm.cbSize = sizeof(shortForm);
    shortForm.dwMask = CFM_SIZE | CFM_FACE;
    shortForm.yHeight = 5;   // a quarter point
    std::fill(std::begin(shortForm.szFaceName), std::end(shortForm.szFaceName), L'W');   // no terminator
    EXPECT_NE(SendMessageW(m_lines, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&shortForm)), 0);
    CHARFORMATW read{};
    read.cbSize = sizeof(read);
    SendMessageW(m_lines, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&read));
    // 5 twips are raised to the lowest height, 20 twips or one point.
    EXPECT_EQ(read.yHeight, 20);
    // The name fills the whole array, so the field has to cut it to LF_FACESIZE - 1 characters to
    // make room for the terminator.
    EXPECT_EQ(std::wstring(read.szFaceName), std::wstring(LF_FACESIZE - 1, L'W'));

    shortForm.yHeight = 5000 * 20;
    SendMessageW(m_lines, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&shortForm));
    SendMessageW(m_lines, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&read));
    // 5000 points are cut to 1638 points, 32760 twips. It was set with SCF_ALL and is read with
    // SCF_DEFAULT, so the two share one format here.
    EXPECT_EQ(read.yHeight, 1638 * 20);

    CHARFORMAT2W odd{};
    // Two bytes more than the short form, which matches neither structure. Both setting and
    // reading answer 0, and the good read afterwards shows that the 400 twips were not taken.
    odd.cbSize = sizeof(CHARFORMATW) + 2;
    odd.dwMask = CFM_SIZE;
    odd.yHeight = 400;
    EXPECT_EQ(SendMessageW(m_lines, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&odd)), 0);
    EXPECT_EQ(SendMessageW(m_lines, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&odd)), 0);
    SendMessageW(m_lines, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(read.yHeight, 1638 * 20);

    // A colour alone, as the bars' edit windows give it, leaves the rest.
    CHARFORMATW colour{};
    colour.cbSize = sizeof(colour);
    // yHeight is 0 in this record; since CFM_SIZE is missing from the mask, the height of 1638
    // points stays.
    colour.dwMask = CFM_COLOR;
    colour.crTextColor = RGB(0, 0, 200);
    SendMessageW(m_lines, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&colour));
    SendMessageW(m_lines, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(read.crTextColor, RGB(0, 0, 200));
    EXPECT_EQ(read.yHeight, 1638 * 20);
}

TEST_F(RichEditTest, TextModeAcceptsOnlyPlainText)
{
    EXPECT_EQ(SendMessageW(m_lines, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO, 0), 0);
    // For this message 0 means accepted, so non-zero is the refusal.
    EXPECT_NE(SendMessageW(m_lines, EM_SETTEXTMODE, TM_RICHTEXT, 0), 0);
}

TEST_F(RichEditTest, TypingALineBreakRequestsOneLineMore)
{
    Type(L"first");
    // Typing may have notified already. EM_REQUESTRESIZE then asks for one report at the present
    // size, which serves as the baseline.
    g_pane.requestedHeights.clear();
    SendMessageW(m_lines, EM_REQUESTRESIZE, 0, 0);
    ASSERT_EQ(g_pane.requestedHeights.size(), 1u);
    const LONG before = g_pane.requestedHeights[0];
    g_pane.requestedHeights.clear();
    Type(L"\r");
    ASSERT_EQ(g_pane.requestedHeights.size(), 1u);
    // LineHeightOf swaps the text, but the field holds two lines before, during and after, so the
    // swap asks for no new height and the count checked below stays at 1.
    EXPECT_EQ(g_pane.requestedHeights[0], before + LineHeightOf(m_lines));
    // Typing on the same line asks for nothing.
    Type(L"x");
    EXPECT_EQ(g_pane.requestedHeights.size(), 1u);
}

TEST_F(RichEditTest, WheelGoesThroughTheMessageFilter)
{
    std::wstring many;
    for (int i = 0; i < 30; ++i)
        many += L"line\r\n";
    SetWindowTextW(m_lines, many.c_str());
    // The wheel's distance is the signed high word of wParam; -120 is one notch towards the user,
    // which scrolls the text down.
    const WPARAM notch = MAKELONG(0, static_cast<WORD>(-120));
    POINTL top{};
    // The first character's y serves as the scroll position: it falls as the text moves up.
    SendMessageW(m_lines, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&top), 0);

    g_pane.filterAnswer = 1;
    SendMessageW(m_lines, WM_MOUSEWHEEL, notch, 0);
    ASSERT_EQ(g_pane.filtered, std::vector<UINT>{WM_MOUSEWHEEL});
    POINTL after{};
    SendMessageW(m_lines, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&after), 0);
    EXPECT_EQ(after.y, top.y);

    g_pane.filterAnswer = 0;
    SendMessageW(m_lines, WM_MOUSEWHEEL, notch, 0);
    SendMessageW(m_lines, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&after), 0);
    EXPECT_LT(after.y, top.y);

    // With Ctrl the wheel does nothing at all.
    POINTL scrolled = after;
    // The pane still answers 0 here, so it is the field itself that ignores the wheel when
    // MK_CONTROL is in the low word.
    SendMessageW(m_lines, WM_MOUSEWHEEL, notch | MK_CONTROL, 0);
    SendMessageW(m_lines, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&after), 0);
    EXPECT_EQ(after.y, scrolled.y);

    // Keys go through it too, and a swallowed key types nothing.
    g_pane.filtered.clear();
    g_pane.filterAnswer = 1;
    SetWindowTextW(m_lines, L"");
    Type(L"q");
    EXPECT_NE(std::find(g_pane.filtered.begin(), g_pane.filtered.end(), WM_CHAR), g_pane.filtered.end());
    EXPECT_EQ(TextOf(m_lines), L"");
}

TEST_F(RichEditTest, ChangeAndUpdateFollowTheEventMask)
{
    struct Case {
        DWORD mask;
        int changes;
        int updates;
    };
    // The last case is the mask the fixture gives its fields: it reports EN_CHANGE but not
    // EN_UPDATE.
    for (const Case c : {Case{0, 0, 0}, Case{ENM_CHANGE, 1, 0}, Case{ENM_UPDATE, 0, 1}, Case{kFieldMask, 1, 0}}) {
        SendMessageW(m_lines, EM_SETEVENTMASK, 0, static_cast<LPARAM>(c.mask));
        EXPECT_EQ(static_cast<DWORD>(SendMessageW(m_lines, EM_GETEVENTMASK, 0, 0)), c.mask);
        g_pane.commands.clear();
        Type(L"a");
        EXPECT_EQ(Commands(kLinesId, EN_CHANGE), c.changes) << c.mask;
        EXPECT_EQ(Commands(kLinesId, EN_UPDATE), c.updates) << c.mask;
    }
    // Focus is told whatever the mask.
    SendMessageW(m_line, EM_SETEVENTMASK, 0, 0);
    g_pane.commands.clear();
    // One call makes both fields notify: m_lines loses the focus and m_line, whose mask is now 0,
    // gains it.
    SetFocus(m_line);
    EXPECT_EQ(Commands(kLinesId, EN_KILLFOCUS), 1);
    EXPECT_EQ(Commands(kLineId, EN_SETFOCUS), 1);
}

TEST_F(RichEditTest, PositionsNameTheCaretsLine)
{
    Type(L"one\rtwo\rthree");
    CHARRANGE range{};
    SendMessageW(m_lines, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    // Each line break counts as two characters, \r and \n: 3 + 2 + 3 + 2 + 5 = 15.
    EXPECT_EQ(range.cpMin, 15);
    EXPECT_EQ(range.cpMax, 15);
    POINTL caret{};
    // The point goes in wParam and the character index in lParam. The next call turns the point
    // back into an index, so the two messages have to agree at the very end of the text.
    SendMessageW(m_lines, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&caret), range.cpMax);
    const LRESULT index = SendMessageW(m_lines, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&caret));
    EXPECT_EQ(index, 15);
    // Line numbers start at 0, so the third line is 2 while the line count is 3.
    EXPECT_EQ(SendMessageW(m_lines, EM_EXLINEFROMCHAR, 0, index), 2);
    EXPECT_EQ(SendMessageW(m_lines, EM_GETLINECOUNT, 0, 0), 3);
    // With no point to read or fill in, both messages answer -1.
    EXPECT_EQ(SendMessageW(m_lines, EM_CHARFROMPOS, 0, 0), -1);
    EXPECT_EQ(SendMessageW(m_lines, EM_POSFROMCHAR, 0, 0), -1);

    // 0, -1 selects everything.
    range = CHARRANGE{0, -1};
    SendMessageW(m_lines, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARRANGE all{};
    SendMessageW(m_lines, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&all));
    EXPECT_EQ(all.cpMin, 0);
    EXPECT_EQ(all.cpMax, 15);

    // The formatting rectangle reads back as set.
    const RECT rect{4, 0, 280, 100};
    SendMessageW(m_lines, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    RECT read{};
    SendMessageW(m_lines, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(read.left, 4);
    EXPECT_EQ(read.right, 280);
    SendMessageW(m_lines, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&caret), 0);
    // The text starts at the left edge of the rectangle just set.
    EXPECT_EQ(caret.x, 4);
}

TEST_F(RichEditTest, UndoGoesBackLevelByLevelWithinItsLimit)
{
    SetWindowTextW(m_lines, L"start");
    SendMessageW(m_lines, EM_SETSEL, 5, 5);
    // Setting the text as a whole leaves nothing to undo, so the history starts with the first
    // typed edit.
    EXPECT_EQ(SendMessageW(m_lines, EM_CANUNDO, 0, 0), FALSE);
    const auto edit = [&](const wchar_t* text) {
        Type(text);
        // Moving the caret ends a run of typing.
        Key(VK_END);
    };
    edit(L" one");
    edit(L"\r");
    edit(L"two");
    EXPECT_EQ(TextOf(m_lines), L"start one\r\ntwo");
    // Three edits, three levels: "two", the line break and " one" go back in that order.
    for (int i = 0; i < 3; ++i)
        Control('Z', L"\x1A");
    EXPECT_EQ(TextOf(m_lines), L"start");
    EXPECT_EQ(SendMessageW(m_lines, EM_CANUNDO, 0, 0), FALSE);
    EXPECT_EQ(SendMessageW(m_lines, EM_CANREDO, 0, 0), TRUE);
    Control('Y', L"\x19");
    EXPECT_EQ(TextOf(m_lines), L"start one");
    // The message continues where Ctrl+Y stopped, so keys and messages work on one history.
    EXPECT_EQ(SendMessageW(m_lines, EM_REDO, 0, 0), TRUE);
    EXPECT_EQ(TextOf(m_lines), L"start one\r\n");

    // One level: only the last edit goes back.
    EXPECT_EQ(SendMessageW(m_lines, EM_SETUNDOLIMIT, 1, 0), 1);
    SetWindowTextW(m_lines, L"start");
    SendMessageW(m_lines, EM_SETSEL, 5, 5);
    edit(L" one");
    edit(L" two");
    Control('Z', L"\x1A");
    // The second undo finds nothing: the single level was spent on " two", and it does not bring
    // that text back either.
    Control('Z', L"\x1A");
    EXPECT_EQ(TextOf(m_lines), L"start one");

    // None: nothing to undo.
    SendMessageW(m_lines, EM_SETUNDOLIMIT, 0, 0);
    // The caret is still at the end after the undo, so the mark follows "start one".
    edit(L"!");
    EXPECT_EQ(SendMessageW(m_lines, EM_UNDO, 0, 0), FALSE);
    EXPECT_EQ(TextOf(m_lines), L"start one!");
}

TEST_F(RichEditTest, ReadOnlyFieldTakesNoTyping)
{
    // ES_READONLY stops the user's typing, while the program can still set the text.
    SetWindowTextW(m_readOnly, L"fixed");
    SetFocus(m_readOnly);
    Type(L"abc");
    EXPECT_EQ(TextOf(m_readOnly), L"fixed");
}

TEST_F(RichEditTest, ClassNameAndModule)
{
    EXPECT_NE(LoadLibraryW(L"riched20.dll"), nullptr);
    // Both class names can be created, and each window reports the name it was made with rather
    // than a common one.
    const HWND narrow = Field(20, ES_AUTOHSCROLL, 64, 230, L"RichEdit20A");
    wchar_t name[32] = {};
    GetClassNameW(narrow, name, 32);
    EXPECT_EQ(std::wstring(name), L"RichEdit20A");
    GetClassNameW(m_line, name, 32);
    EXPECT_EQ(std::wstring(name), L"RichEdit20W");
}

}
