/*
 * Walks one-pixel lines and sorts their pixels into drawn and skipped rectangles. Add steps along
 * the line, NextDrawn advances the dash pattern once per pixel, and AddPixel extends the current
 * run or starts another. The pattern position carries over between lines, so the order of Add
 * calls matters.
 */
#include "platform/gdi/LinePixels.h"

#include <cstdlib>
#include <numeric>

namespace platform {

// Keeps a reference to `dashes`, which must outlive this object. A negative phase wraps: for {3,
// 2} and -1 the phase is 4, which is entry 1 with 1 pixel left.
LinePixels::LinePixels(const std::vector<int>& dashes, int phase) : m_dashes(dashes)
{
    m_period = std::accumulate(dashes.begin(), dashes.end(), 0);
    if (m_period <= 0)
        return;
    m_phase = ((phase % m_period) + m_period) % m_period;
    int position = m_phase;
    m_entry = 0;
    while (position >= m_dashes[m_entry]) {
        position -= m_dashes[m_entry];
        m_entry = (m_entry + 1) % m_dashes.size();
    }
    m_left = m_dashes[m_entry] - position;
}

bool LinePixels::NextDrawn()
{
    if (m_period <= 0)
        return true;
    // Entries of length 0 draw or skip nothing: step past them before the pixel is placed.
    while (m_left == 0) {
        m_entry = (m_entry + 1) % m_dashes.size();
        m_left = m_dashes[m_entry];
    }
    const bool drawn = m_entry % 2 == 0;
    --m_left;
    m_phase = (m_phase + 1) % m_period;
    return drawn;
}

// From (0, 0) to (4, 2) the pixels are (0, 0), (1, 0), (2, 1) and (3, 1). Equal points add
// nothing.
void LinePixels::Add(POINT from, POINT to)
{
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int stepX = to.x > from.x ? 1 : -1;
    const int stepY = to.y > from.y ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    // A solid line starts a run at each step along the minor axis: room for them all at once,
    // rather than growing run by run.
    if (m_period <= 0)
        m_drawn.reserve(m_drawn.size() + static_cast<std::size_t>(minor) + 2);
    int x = from.x;
    int y = from.y;
    int error = major / 2;
    for (int i = 0; i < major; ++i) {
        AddPixel(x, y, NextDrawn(), xMajor);
        error -= minor;
        if (xMajor)
            x += stepX;
        else
            y += stepY;
        if (error < 0) {
            error += major;
            if (xMajor)
                y += stepY;
            else
                x += stepX;
        }
    }
}

// A run can grow at either end, because lines may also go left or up.
void LinePixels::AddPixel(int x, int y, bool drawn, bool horizontal)
{
    if (m_hasRun && drawn == m_runDrawn && horizontal == m_runHorizontal) {
        cairo_rectangle_int_t& run = m_run;
        if (horizontal && y == run.y) {
            if (x == run.x + run.width) {
                ++run.width;
                return;
            }
            if (x == run.x - 1) {
                --run.x;
                ++run.width;
                return;
            }
        } else if (!horizontal && x == run.x) {
            if (y == run.y + run.height) {
                ++run.height;
                return;
            }
            if (y == run.y - 1) {
                --run.y;
                ++run.height;
                return;
            }
        }
    }
    // The old run must be filed before m_run is overwritten.
    Flush();
    m_run = cairo_rectangle_int_t{x, y, 1, 1};
    m_runDrawn = drawn;
    m_runHorizontal = horizontal;
    m_hasRun = true;
}

// Clearing m_hasRun makes a second call harmless, so both getters can flush first.
void LinePixels::Flush()
{
    if (!m_hasRun)
        return;
    (m_runDrawn ? m_drawn : m_skipped).push_back(m_run);
    m_hasRun = false;
}

}
