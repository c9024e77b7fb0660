#pragma once
// Engine windows as the program drives them: a window procedure that passes every message to
// the engine first, and at WM_CREATE installs the host callback and an event handler, loads its
// page and waits for the document with the idle message. The callback answers from a script
// the test fills: "this://app/" items from the test pages' archive, other URLs from a table.
#include "platform/base/Types.h"

#include "platform/html/SciterFunctions.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace htmltest {

struct PageScript {
    std::string page;                           // loaded at WM_CREATE; empty: none
    std::map<std::string, std::string> answers; // by URL, answered inside the notification
    std::set<std::string> dropped;              // answered 1
    std::vector<std::string> requests;          // every URL notified, in order
    int readyEvents = 0;                        // document-ready events, sinking phase
    int idlesWaited = 0;                        // idle messages the wait passed
    bool loaded = false;                        // what SciterLoadFile answered
    // Asked for every event of the window's handler after the count above; its answer is the
    // handler's.
    std::function<bool(platform::html::ElementHandle element, UINT group, LPVOID parameters)> onEvent;
};

// The engine test page's script: its include, its sheet's constant and its "dicom:" picture
// answered, the second include dropped.
PageScript TestPageScript();

// A shown top-level engine window of the size, at the screen's top left.
HWND CreateEngineWindow(PageScript& script, int width, int height);
// The same, hidden (WS_POPUP alone), as the program's printing window is made.
HWND CreateHiddenEngineWindow(PageScript& script, int width, int height);
// The window's engine idle message, as the wait passes it.
void PassIdle(HWND window);
// Paints the window now.
void Repaint(HWND window);
COLORREF PixelAt(HWND window, int x, int y);
// Rows of the rectangle holding a pixel other than white.
int InkedRows(HWND window, const RECT& area);
// Whether a pixel of the rectangle is near the colour (each channel within 40).
bool HasColour(HWND window, const RECT& area, COLORREF colour);
void SaveScreenshot(HWND window, const char* name);

// A BMP file: 24 or 32 bits a pixel (or 8 with a grey palette), bottom-up for a positive height,
// every pixel `colour`. `claimedHeight` (if not 0) is written in the header in place of the
// height.
std::string MakeBmp(int width, int height, int bits, COLORREF colour, int claimedHeight = 0);

}
