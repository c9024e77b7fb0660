/*
 * Sends messages with hand-packed parameters to a probe window and checks how its message map
 * unpacks them. Each entry names a handler, and the types of the handler's parameters stand for
 * what is cut out of wParam and lParam. The handler writes its arguments into one text, which the
 * test compares together with the result of SendMessage. That text is shared by all handlers, so
 * it is cleared before each message.
 */
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A point type of its own, made from POINT, as wrapper classes are.
struct OwnPoint {
    // Not explicit, so a POINT converts by itself where a handler takes this type by value or by
    // const reference.
    OwnPoint(POINT point) : x(point.x), y(point.y) {}
    long x;
    long y;
};

// Records each handler's unpacked arguments as text.
class CUnpackProbe : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    std::string last;

    void OnKeyDown(UINT key, UINT repeat, UINT flags)
    {
        last = "key " + std::to_string(key) + " " + std::to_string(repeat) + " " + std::to_string(flags);
    }
    BOOL OnMouseWheel(UINT keys, short delta, OwnPoint point)
    {
        last = "wheel " + std::to_string(keys) + " " + std::to_string(delta) + " " + std::to_string(point.x) + "," +
               std::to_string(point.y);
        return TRUE;
    }
    void OnActivate(UINT state, CWnd* other, BOOL minimized)
    {
        last = "activate " + std::to_string(state) + " " + (other != nullptr ? "window" : "none") + " " +
               std::to_string(minimized);
    }
    void OnSetFocus(CWnd* previous) { last = std::string("setfocus ") + (previous == this ? "self" : "other"); }
    LRESULT OnNcHitTest(const OwnPoint& point)
    {
        last = "hit " + std::to_string(point.x) + "," + std::to_string(point.y);
        // A result other than 0 shows that the handler's own answer reaches the sender.
        return 12;
    }
    void OnMove(int x, int y) { last = "move " + std::to_string(x) + "," + std::to_string(y); }
    UINT OnGetDlgCode()
    {
        last = "dlgcode";
        return 0x80;
    }
    void OnContextMenu(HWND window, POINT point)
    {
        last = std::string("context ") + (window != nullptr ? "window " : "none ") + std::to_string(point.x) + "," +
               std::to_string(point.y);
    }
};

}

const MessageMap* CUnpackProbe::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_KEYDOWN, &CUnpackProbe::OnKeyDown>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CUnpackProbe::OnMouseWheel>(),
        WindowMessageEntry<WM_ACTIVATE, &CUnpackProbe::OnActivate>(),
        WindowMessageEntry<WM_SETFOCUS, &CUnpackProbe::OnSetFocus>(),
        WindowMessageEntry<WM_NCHITTEST, &CUnpackProbe::OnNcHitTest>(),
        WindowMessageEntry<WM_MOVE, &CUnpackProbe::OnMove>(),
        WindowMessageEntry<WM_GETDLGCODE, &CUnpackProbe::OnGetDlgCode>(),
        WindowMessageEntry<WM_CONTEXTMENU, &CUnpackProbe::OnContextMenu>(),
    };
    // Messages without an entry above are looked up in the map of CWnd.
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

TEST(WindowMessageEntries, ArgumentsAreUnpackedAsTheMessageCarriesThem)
{
    CUnpackProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, L"x", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr));
    // The probe's own handle serves as the other window, so the handlers that take a CWnd pointer
    // can be given a known object.
    const auto self = reinterpret_cast<LPARAM>(probe.m_hWnd);
    const auto selfWord = reinterpret_cast<WPARAM>(probe.m_hWnd);
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* unpacked;
        LRESULT result;
    };
    // For the key message, 0x41 is 65, the low word of lParam is 3, and the high word 0x401E is
    // 16414. Negative halves are cast to WORD before packing, so that their sign bits do not spill
    // into the other half; the handler must get them back signed, as in -120 or -5.
    const Case cases[] = {
        // key, repeat count in the low word, flags (scan code, extended, previous state) above
        {WM_KEYDOWN, 0x41, static_cast<LPARAM>(0x401E0003), "key 65 3 16414", 0},
        // wheel: keys low, signed delta high; the point in screen coordinates, signed
        {WM_MOUSEWHEEL, MAKELONG(0x0008, static_cast<WORD>(-120)), MAKELONG(static_cast<WORD>(-5), 300),
         "wheel 8 -120 -5,300", TRUE},
        {WM_ACTIVATE, MAKELONG(2, 1), self, "activate 2 window 1", 0},
        {WM_ACTIVATE, 0, 0, "activate 0 none 0", 0},
        {WM_SETFOCUS, selfWord, 0, "setfocus self", 0},
        {WM_NCHITTEST, 0, MAKELONG(640, static_cast<WORD>(-2)), "hit 640,-2", 12},
        {WM_MOVE, 0, MAKELONG(static_cast<WORD>(-30), 20), "move -30,20", 0},
        {WM_GETDLGCODE, 0, 0, "dlgcode", 0x80},
        {WM_CONTEXTMENU, selfWord, MAKELONG(7, 9), "context window 7,9", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unpacked);
        // Without this, a message that reached no handler could pass on the text of the case
        // before.
        probe.last.clear();
        // SendMessage returns after the handler has run, so the text is complete on the next line.
        // Handlers that return void are expected to give 0.
        EXPECT_EQ(probe.SendMessage(c.message, c.wParam, c.lParam), c.result);
        EXPECT_EQ(probe.last, c.unpacked);
    }
}

}
