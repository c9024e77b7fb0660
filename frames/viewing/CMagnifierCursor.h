#pragma once
// The magnifier: a small square, top-most, layered pop-up that follows the cursor while the user
// holds a mouse button down in a view with the magnifier tool, and shows the region under it
// enlarged. It draws nothing of the image itself: the view under it draws into it through the
// info (CMagnifierInfo). While shown it hides the mouse cursor, shows its zoom factor for a few
// seconds after it appears or the zoom changes, and closes itself once the view loses the mouse
// capture. Ctrl and the wheel zoom, Shift and the wheel resize (with the experimental switch),
// Tab flips the inverted display. One per frame, made by the frame on first use; it deletes
// itself with its window and the frame then forgets it.
#include "app/notify/CNotificationTarget.h"
#include "frames/viewing/CMagnifierInfo.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CWnd.h"

class IFrameView;

namespace ImageData {
class Data;
}

class CMagnifierCursor : public CWnd, public CNotificationTarget {
public:
    CMagnifierCursor();
    ~CMagnifierCursor() override;

    // The window, hidden, 15 x 15 at (0, 0), without parent, made fully opaque.
    BOOL Create();

    // Follows the view under the cursor (none: the magnifier closes) and centres itself on the
    // cursor. A view that cannot draw a magnified image is not followed. `force` takes the view
    // again and repaints.
    void AttachToView(IFrameView* view, bool force);
    // `suspend`: the graphs go and painting stops until the next AttachToView.
    void Enable(bool suspend);
    // Builds the info's main graph from the view's data node (a source: a graph of its own; a
    // processing node: one sharing the view's chain up to it). The view's drawing calls it
    // when the info has no graph. False when no graph could be made.
    static bool UpdateFromView(CMagnifierInfo& info, ImageData::Data* dataNode, IFrameView& view,
                               ImageData::Data* subtractionNode, IFrameView* secondView);
    // Wheel steps of 120: zoom by 0.5 a step within 1.5 to 8.0; size by 4 pixels a step.
    void ChangeZoom(int steps);
    void ChangeSize(int steps);

    IFrameView* GetView() const { return m_view; }
    const CMagnifierInfo& GetInfo() const { return m_info; }
    int GetZoomTextCountdown() const { return m_zoomTextCountdown; }

    const NotificationMap& GetNotificationMap() const override;

    QV_DECLARE_MESSAGE_MAP()

protected:
    void PostNcDestroy() override;

private:
    void OnPaint();
    void OnMove(int x, int y);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnShowWindow(BOOL show, UINT status);
    BOOL OnMouseWheel(UINT keys, short delta, CPoint point);
    // Notification 15, a key no shortcut took: Tab while shown flips the inversion (0: taken).
    INT_PTR OnKeyPressed(UINT_PTR key, UINT_PTR);

    // Showing steps 1 to 4: the timer, the hidden cursor, the zoom text's time and the size.
    void StartShowing();
    void FitSizeToView();
    // The zoom text's time in ticks of the timer.
    static int ZoomTextTicks();
    bool ViewHasCapture() const;
    bool IsMammographyView() const;
    bool IsInvertOn() const;
    void DrawPicture(HDC dc, const RECT& client);
    void DrawZoomText(HDC dc, RECT rect);
    void DrawInvertIcon(HDC dc, int offset);
    HICON InvertIcon();

    CMagnifierInfo m_info;
    IFrameView* m_view = nullptr; // not owned
    double* m_zoom;              // into m_info
    int* m_size;                 // into m_info
    int m_zoomTextCountdown = 0; // timer ticks the zoom text still shows
    UINT_PTR m_timer = 0;
    bool m_cursorShown = true; // false while the magnifier hides the mouse cursor
    bool m_suspended = false;
    bool m_registered = false;
    // The inversion icon, loaded at the icon size of the view it was loaded for.
    HICON m_invertIcon = nullptr;
    IFrameView* m_iconView = nullptr;
    int m_iconSize = 0;
};
