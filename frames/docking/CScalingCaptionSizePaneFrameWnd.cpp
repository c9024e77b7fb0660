/*
 * Draws the whole non-client area of a floating frame itself and leaves other behaviour to
 * CFixedSizePaneFrameWnd. PreCreateWindow supplies the window class; after that WindowProc answers
 * WM_NCPAINT through PaintScaledCaption, which limits drawing to the frame and picks the target.
 * PaintScaledCaptionInto then does the drawing, into a memory bitmap or straight onto the window.
 */
#include "frames/docking/CScalingCaptionSizePaneFrameWnd.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/window/WindowClass.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRgn.h"
#include "platform/mfc/core/CWindowDC.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/PaintFunctions.h"

#include <algorithm>

namespace {

// The space between the caption text and the caption's ends or its buttons.
constexpr int kScaledCaptionInset = 2;

}

const CRuntimeClass CScalingCaptionSizePaneFrameWnd::kRuntimeClass =
    CreatableRuntimeClassFor<CScalingCaptionSizePaneFrameWnd, CFixedSizePaneFrameWnd>(
        "CScalingCaptionSizePaneFrameWnd");

namespace {

// A stored layout names the class to make it again.
const bool g_scalingCaptionFrameRegistered = AfxClassInit(&CScalingCaptionSizePaneFrameWnd::kRuntimeClass);

}

CScalingCaptionSizePaneFrameWnd::CScalingCaptionSizePaneFrameWnd() = default;

CScalingCaptionSizePaneFrameWnd::~CScalingCaptionSizePaneFrameWnd() = default;

BOOL CScalingCaptionSizePaneFrameWnd::PreCreateWindow(CREATESTRUCTW& create)
{
    m_className = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
    // lpszClass points into m_className, so the string is a member: a local one would leave the
    // caller's structure with a dangling pointer after the return.
    create.lpszClass = m_className.c_str();
    return CFixedSizePaneFrameWnd::PreCreateWindow(create);
}

LRESULT CScalingCaptionSizePaneFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The class was registered without a background brush, so the client area has to be filled
    // here. TRUE tells Windows that the erasing is done.
    case WM_ERASEBKGND: {
        CRect client;
        GetClientRect(&client);
        FillRect(reinterpret_cast<HDC>(wParam), &client,
                 static_cast<HBRUSH>(GetGlobalData().brBarFace.GetSafeHandle()));
        return TRUE;
    }
    // The base class is not called, as its frame would be drawn as well. The update region in
    // wParam is ignored and the full frame is painted.
    case WM_NCPAINT:
        PaintScaledCaption();
        return 0;
    default:
        return CFixedSizePaneFrameWnd::WindowProc(message, wParam, lParam);
    }
}

void CScalingCaptionSizePaneFrameWnd::PaintScaledCaption()
{
    if (m_hWnd == nullptr)
        return;
    CDockingManager* manager = GetDockingManager();
    if (manager != nullptr && manager->IsUpdateLocked())
        return;
    CWindowDC windowDc(this);
    CRect window;
    GetWindowRect(&window);
    // A window DC has its origin at the window's top left corner, so the rectangles used here
    // start at 0, 0.
    const CRect whole{0, 0, window.Width(), window.Height()};

    // Only the frame is painted, within the window's region when it has one: the client area
    // keeps its pixels.
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    // Screen coordinates become window coordinates: with the window at 300, 200, a client corner
    // at 304, 226 moves to 4, 26.
    client.OffsetRect(-window.left, -window.top);
    CRgn frameArea;
    frameArea.CreateRectRgnIndirect(&whole);
    const auto area = static_cast<HRGN>(frameArea.GetSafeHandle());
    // GetWindowRgn needs an existing region to copy into. When the window has none the call fails,
    // and the full rectangle created above serves instead.
    static_cast<void>(GetWindowRgn(m_hWnd, area));
    CRgn clientArea;
    clientArea.CreateRectRgnIndirect(&client);
    CombineRgn(area, area, static_cast<HRGN>(clientArea.GetSafeHandle()), RGN_DIFF);
    SelectClipRgn(windowDc.GetSafeHdc(), area);

    CDC memoryDc;
    CBitmap picture;
    if (memoryDc.CreateCompatibleDC(&windowDc) &&
        picture.CreateCompatibleBitmap(&windowDc, whole.Width(), whole.Height())) {
        const HBITMAP old = memoryDc.SelectObject(&picture);
        PaintScaledCaptionInto(memoryDc);
        CRect clip;
        windowDc.GetClipBox(&clip);
        // The clip box is just the bounding rectangle and can cover the client area; the clip
        // region selected above is what keeps the copy off it.
        windowDc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memoryDc, clip.left, clip.top, SRCCOPY);
        // A bitmap must not be deleted while it is selected, so the old one goes back before the
        // locals are destroyed.
        memoryDc.SelectObject(old);
        return;
    }
    // Without a memory DC or bitmap the frame is still painted, directly and under the same
    // clipping.
    PaintScaledCaptionInto(windowDc);
}

void CScalingCaptionSizePaneFrameWnd::PaintScaledCaptionInto(CDC& dc)
{
    OnDrawBorder(&dc);
    const CRect caption = GetCaptionRect();
    // Filling the caption also yields the text colour, so it comes before the title and the
    // buttons, which both use it.
    const COLORREF textColour =
        CMFCVisualManager::GetInstance()->OnFillMiniFrameCaption(&dc, caption, this, IsActiveLook());

    CRect text = caption;
    // For a caption from 0 to 200, a left button ending at 18 and right buttons starting at 182
    // and 164, the text gets 20 to 164, and 22 to 162 after the inset. Taking the maximum and
    // minimum makes the order of the buttons irrelevant.
    for (const CMFCCaptionButton& button : m_captionButtons) {
        if (button.m_bHidden)
            continue;
        const CRect rect = button.GetRect();
        if (button.m_bLeftAlign)
            text.left = std::max(text.left, rect.right + kScaledCaptionInset);
        else
            text.right = std::min(text.right, rect.left);
    }
    text.DeflateRect(kScaledCaptionInset, 0);

    LOGFONTW description{};
    GetGlobalData().fontBold.GetLogFont(&description);
    // A caption 20 pixels high gives a font height of 18. The lower limit of 1 matters because GDI
    // reads a height of 0 as a request for its default size.
    description.lfHeight = std::max(1, caption.Height() - 2);
    CFont font;
    font.CreateFontIndirect(&description);
    const HFONT oldFont = dc.SelectObject(&font);
    std::wstring title;
    GetWindowText(title);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(textColour);
    dc.DrawText(title, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    // The local font is deselected before its destructor deletes it.
    dc.SelectObject(oldFont);
    DrawCaptionButtons(&dc, textColour);
}
