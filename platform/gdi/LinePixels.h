#pragma once
// The pixels of one-pixel lines, found once and kept as runs of rectangles, so that a styled
// line's drawn and skipped pixels can each be painted in one go. Internal to the drawing module.
#include "platform/base/Types.h"

#include <cairo.h>

#include <vector>

namespace platform {

class LinePixels {
public:
    // `dashes`: the lengths in pixels the pen alternately draws and skips (empty: all drawn);
    // `phase`: how many pixels into the pattern the first pixel lies.
    LinePixels(const std::vector<int>& dashes, int phase);

    // The pixels from `from` to `to`, the end point excluded, stepping along the major axis;
    // the pattern goes on from where the previous line left it.
    void Add(POINT from, POINT to);

    const std::vector<cairo_rectangle_int_t>& Drawn() { Flush(); return m_drawn; }
    const std::vector<cairo_rectangle_int_t>& Skipped() { Flush(); return m_skipped; }
    // Pixels into the pattern after the last one added.
    int Phase() const { return m_phase; }

private:
    // Whether the next pixel is drawn, stepping the pattern on.
    bool NextDrawn();
    void AddPixel(int x, int y, bool drawn, bool horizontal);
    void Flush();

    const std::vector<int>& m_dashes;
    int m_period = 0;
    int m_phase = 0;
    std::size_t m_entry = 0;   // the pattern entry the next pixel falls in
    int m_left = 0;            // pixels left in that entry

    std::vector<cairo_rectangle_int_t> m_drawn;
    std::vector<cairo_rectangle_int_t> m_skipped;
    // The run being grown: a row of pixels for lines nearer horizontal, a column otherwise.
    cairo_rectangle_int_t m_run{};
    bool m_runDrawn = false;
    bool m_runHorizontal = false;
    bool m_hasRun = false;
};

}
