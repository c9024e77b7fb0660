#pragma once
// The section-line scene for drawing: the lines of the three section views (kinds A, C and B in
// their orthogonal group) drawn by the tracker, or one line with crossings of a test's choosing,
// onto a memory picture of a view's client size filled with a known background, and the probes
// that read the picture back: colours, how much of a pixel a line covers, a line's width, and
// the coverage of a row against the stretches a line should draw there.
#include "platform/base/Types.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/Png.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "platform/mfc/core/CDC.h"
#include "mpr/sections/SectionPlaneFunctions.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/mpr/lines/SectionLineColours.h"
#include "tests/settings/CachedSetting.h"
#include "tests/mpr/lines/SectionLineMouseScene.h"
#include "tests/views/draw/MemoryPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace mprtest {

// The picture the lines are drawn into and read back from.
using LinePicture = drawtest::MemoryPicture;

using settingstest::StoredSetting;

// GDI+ started for the scene's drawing while it lives.
class GdiplusStarted {
public:
    GdiplusStarted()
    {
        const Gdiplus::GdiplusStartupInput input;
        EXPECT_EQ(Gdiplus::GdiplusStartup(&m_token, &input, nullptr), Gdiplus::Ok);
    }
    ~GdiplusStarted() { Gdiplus::GdiplusShutdown(m_token); }
    GdiplusStarted(const GdiplusStarted&) = delete;
    GdiplusStarted& operator=(const GdiplusStarted&) = delete;

private:
    ULONG_PTR m_token = 0;
};

class SectionLineDrawScene : public SectionLineMouseScene {
protected:
    GdiplusStarted gdiplus;

    static constexpr COLORREF kColourA = kLineColourA;
    static constexpr COLORREF kColourC = kLineColourC;
    static constexpr COLORREF kColourB = kLineColourB;
    static constexpr COLORREF kBackground = RGB(0, 0, 0);

    static SIZE ClientSize(CBaseView& view)
    {
        RECT client{};
        ::GetClientRect(view.GetSafeHwnd(), &client);
        return {client.right - client.left, client.bottom - client.top};
    }
    // The view of the cell becomes the selected view of the pane: the active view of the frame.
    void Activate(CBaseView& view)
    {
        for (int cell = 0; cell < 4; ++cell) {
            if (pane->GetView(cell) == &view) {
                ASSERT_TRUE(pane->SelectView(cell));
            }
        }
        ASSERT_EQ(frame.GetActiveView(), &view);
    }
    // Every line of the view as the tracker draws them, on the background.
    static void DrawLines(LinePicture& picture, CBaseView& view) { Tracker()->Draw(picture.dc, view); }

    // How much of the pixel a line of `colour` covers over the background, from the channel in
    // which the two differ most: 0 the background, 1 the colour.
    static double Coverage(const LinePicture& picture, int x, int y, COLORREF colour, COLORREF background = kBackground)
    {
        const COLORREF shown = picture.At(x, y);
        if (shown == CLR_INVALID)
            return 0.0;
        const int channels[3][3] = {{GetRValue(shown), GetRValue(colour), GetRValue(background)},
                                    {GetGValue(shown), GetGValue(colour), GetGValue(background)},
                                    {GetBValue(shown), GetBValue(colour), GetBValue(background)}};
        int best = 0;
        for (int c = 1; c < 3; ++c)
            if (std::abs(channels[c][1] - channels[c][2]) > std::abs(channels[best][1] - channels[best][2]))
                best = c;
        const int span = channels[best][1] - channels[best][2];
        return span == 0 ? 0.0 : double(channels[best][0] - channels[best][2]) / span;
    }
    // The coverage summed over the column (vertical: over the row) through a pixel, within
    // `reach` either side: a line's width where it crosses.
    static double WidthAcross(const LinePicture& picture, POINT at, bool acrossRows, COLORREF colour, int reach = 4)
    {
        double sum = 0.0;
        for (int d = -reach; d <= reach; ++d)
            sum += acrossRows ? Coverage(picture, at.x, at.y + d, colour) : Coverage(picture, at.x + d, at.y, colour);
        return sum;
    }
    // The line's ends in the view's client pixels as the drawing puts them: on whole pixels.
    static mpr::SectionLineSegment SnappedSegment(CSectionView* owner, CBaseView& view)
    {
        mpr::SectionLineSegment segment = PixelSegment(owner, view);
        mpr::SnapLineToPixelGrid(segment.first, segment.second);
        return segment;
    }
    // How much of the pixel [x - 0.5, x + 0.5] the stretches (from, to) cover.
    static double CoveredBy(const std::vector<std::pair<double, double>>& stretches, int x)
    {
        double covered = 0.0;
        for (const auto& [from, to] : stretches)
            covered += std::max(0.0, std::min(to, x + 0.5) - std::max(from, x - 0.5));
        return covered;
    }
    // Every pixel of row y from x0 to x1 (inclusive) covered by the colour as much as the
    // stretches of the row cover it, within `tolerance`; pixels within 2 of a skipped x (where
    // other marks meet the row) are not probed.
    static void ExpectRowCovered(const LinePicture& picture, int y, int x0, int x1,
                                 const std::vector<std::pair<double, double>>& stretches, COLORREF colour,
                                 const std::vector<double>& skipped = {}, double tolerance = 0.15)
    {
        int wrong = 0;
        for (int x = x0; x <= x1; ++x) {
            if (std::any_of(skipped.begin(), skipped.end(), [x](double skip) { return std::fabs(x - skip) < 2.0; }))
                continue;
            const double expected = std::min(1.0, CoveredBy(stretches, x));
            const double shown = Coverage(picture, x, y, colour);
            if (std::fabs(shown - expected) > tolerance && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") covered " << shown << ", expected " << expected;
        }
        EXPECT_EQ(wrong, 0) << "pixels of row " << y << " covered otherwise than expected";
    }
    // The pixel nearest a point.
    static POINT PixelAt(const zolib::Point2& point)
    {
        return {static_cast<LONG>(std::lround(point.x)), static_cast<LONG>(std::lround(point.y))};
    }
};

}
