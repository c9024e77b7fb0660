#pragma once
// The rubber band the image views drag out a rectangle with. The views render their pictures
// themselves and would overwrite or break a band inverted into their pixels, so the band is shown
// in a top-most, click-through layered window over the tracked rectangle instead: the view's
// pixels are never touched and its mouse messages still reach it.
#include "platform/mfc/core/CRectTracker.h"
#include "platform/mfc/core/CSize.h"
#include "platform/mfc/core/CWnd.h"

#include <functional>

class CLayeredTracker : public CRectTracker {
public:
    // The band window: a frame of the tracker's border thickness, the inside in the colour key
    // so that it shows nothing.
    class CLayeredWnd : public CWnd {
    public:
        QV_DECLARE_MESSAGE_MAP()

        static constexpr COLORREF kColorKey = RGB(192, 0, 192);

        // Makes the hidden, empty, layered pop-up; `borderSize` gives the band's thickness at
        // each paint.
        BOOL Create(std::function<CSize()> borderSize);

    protected:
        void OnPaint();
        BOOL OnEraseBkgnd(HDC dc);

    private:
        std::function<CSize()> m_borderSize;
    };

    // Tracks over `view` (whose client coordinates the rectangle is in) with a hatched border.
    explicit CLayeredTracker(CWnd* view);
    ~CLayeredTracker() override;

    // The band follows the rectangle in its own window: nothing is drawn on the view. At the
    // final erase the band is repainted without border, which leaves it showing nothing.
    void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* window) override;
    // Places the band window over the rectangle, ordered, and grown by the hatched border.
    void OnChangedRect(const CRect& rectOld) override;

    // The band's thickness: none during the final erase; with the hatched border the handle
    // size less one, at least 1; else 1.
    CSize GetBorderSize() const;

    CLayeredWnd& GetBandWindow() { return m_band; }

private:
    // The ordered rectangle grown by the band, in screen coordinates.
    CRect BandRect() const;

    CLayeredWnd m_band;
    CWnd* m_view;
};
