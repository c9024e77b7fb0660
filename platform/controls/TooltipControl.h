#pragma once
// The tooltip control ("tooltips_class32"): a never-activated pop-up that shows a short text for
// the tool under the pointer (relay mode, with delays run by the control's timers) or at a point
// the program gives (tracking tips).
#include "platform/controls/Control.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/gdi/GdiHandle.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class TooltipControl : public Control {
public:
    explicit TooltipControl(HWND window) : Control(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The control's timers; a test sends WM_TIMER with these ids instead of waiting.
    static constexpr UINT_PTR kInitialTimer = 1;   // the rest before a relayed tip shows
    static constexpr UINT_PTR kAutoPopTimer = 2;   // how long a relayed tip stays
    static constexpr UINT_PTR kReshowTimer = 3;    // after a tip hides, another shows at once until this

protected:
    ControlAccessible* CreateAccessible() override;

private:
    struct Tool {
        UINT flags = 0;
        HWND window = nullptr;
        UINT_PTR id = 0;
        RECT rect{};
        HINSTANCE module = nullptr;
        bool callback = false;
        UINT stringId = 0;   // with module: the text is this string of the module
        std::wstring text;
        LPARAM lParam = 0;
    };
    using ToolIndex = std::optional<std::size_t>;

    ToolIndex Find(HWND window, UINT_PTR id) const;
    ToolIndex Find(const TOOLINFOW* info) const;
    static bool ValidRecord(const TOOLINFOW* info);
    static Tool ToolFrom(const TOOLINFOW& info);
    static void FillRecord(const Tool& tool, TOOLINFOW& info);
    bool SameTool(const ToolIndex& a, const ToolIndex& b) const { return a == b; }

    LRESULT AddTool(const TOOLINFOW* info);
    LRESULT DeleteTool(const TOOLINFOW* info);
    void ForgetTool(std::size_t index);

    // Relay mode.
    void Relay(const MSG* message);
    ToolIndex HitTest(HWND window, POINT screen) const;
    bool OwnerActive() const;
    void OnTimer(UINT_PTR id);

    // Showing and hiding.
    // The tool's text as it would show now (asking a callback tool's window).
    std::wstring FetchText(std::size_t index);
    // Copies FetchText into `buffer` of `capacity` characters, cut to fit and terminated;
    // nothing for a capacity of 0.
    void CopyText(std::size_t index, LPWSTR buffer, std::size_t capacity);
    // The length a buffer given without one holds, in characters with the terminator.
    static constexpr std::size_t kTipTextBuffer = 80;
    // Sizes the window around `text` (prefixes stripped unless TTS_NOPREFIX).
    SIZE Measure(const std::wstring& text) const;
    UINT TextFormat() const;
    RECT WorkAreaAt(POINT point) const;
    // Shows the tool's tip: its text fetched, TTN_SHOW sent, placed at `place` unless the
    // handler placed it. False when the text is empty.
    bool Show(std::size_t index, POINT place, bool absolute);
    void Hide();
    bool Shown() const { return m_shownTool.has_value(); }
    void PlaceTracked();
    void Paint(HDC dc) const;
    int Delay(WPARAM which) const;

    std::vector<Tool> m_tools;
    bool m_active = true;
    ToolIndex m_current;        // the relayed tool under the pointer
    bool m_pressed = false;     // a button went down over the current tool: no tip until it changes
    bool m_reshowing = false;   // a tip hid a moment ago: the next tool shows at once
    POINT m_pointer{};          // the last relayed point, screen coordinates
    ToolIndex m_shownTool;
    ToolIndex m_trackedTool;
    POINT m_trackPoint{};
    int m_delays[4] = {-1, -1, -1, -1};   // by TTDT_*; -1: from the double-click time
    int m_maxWidth = -1;
    RECT m_margin{};
    GdiHandle<HFONT> m_ownFont;
};

// Frames `box` with the selected pen and fills it with the selected brush; `rounded` cuts its
// corners (balloon tips and rounded own-drawn tips).
void DrawTipBox(HDC dc, const RECT& box, bool rounded);

// A balloon's stem: a right-angled triangle on top of the box whose point, kBalloonStemOffset
// pixels from the tip's left edge, is the tip's top and points at the pointer or tracked point.
inline constexpr int kBalloonStemHeight = 8;
inline constexpr int kBalloonStemOffset = 12;
// The box of a balloon tip whose window has `client`: what lies below the stem.
RECT BalloonBox(const RECT& client);
// The stem's corners: its point at the top, then the two ends of its base on the box's edge.
std::array<POINT, 3> BalloonStem(const RECT& client);
// The part of the box's top edge under the stem's base, which stem and box share.
RECT BalloonStemJoint(const RECT& client);
// Draws the stem of a balloon tip whose window has `client` with the selected pen and brush, and
// paints the joint with `inside`, so that stem and box are one shape.
void DrawBalloonStem(HDC dc, const RECT& client, HBRUSH inside);

LRESULT TooltipWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}
