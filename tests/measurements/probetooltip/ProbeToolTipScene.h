#pragma once
// The scene of the probe tool tip tests: the density-area scene's real image views on the
// headless screen (one 800 x 600 monitor, all of it work area) with their pixels loaded, the
// measurement manager's view rows answering the views, a circle cursor maker that builds its
// cursors with CreateIconIndirect and records the diameters asked, and the "ProbeTool" setting
// given back after each case.
#include "measurements/MeasurementNeighbours.h"
#include "measurements/manager/MeasurementViewServices.h"
#include "measurements/objects/CProbeToolTip.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/window/InputFunctions.h"
#include "settings/MeasurementToolSettings.h"
#include "tests/MessageQueue.h"
#include "tests/measurements/HeldKey.h"
#include "tests/measurements/StoredFrameReader.h"
#include "tests/measurements/densityareavalues/DensityAreaValuesScene.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "views/neighbours/Fusion.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace probetooltiptest {

// Circles as cursors of at least 32 pixels a side, made the way the program makes cursors.
class RecordingCursorMaker : public measurements::CircleCursorMaker {
public:
    RecordingCursorMaker(std::vector<std::int32_t>& diameters, std::vector<HCURSOR>& made)
        : m_diameters(diameters), m_made(made)
    {
    }
    HCURSOR MakeCircleCursor(std::int32_t diameter, COLORREF colour) override
    {
        m_diameters.push_back(diameter);
        EXPECT_EQ(colour, COLORREF{0xFFFFFF});
        const int side = std::clamp(diameter, 32, 1024);
        // Monochrome rows are padded to whole 16-bit words.
        const std::size_t rowBytes = static_cast<std::size_t>((side + 15) / 16 * 2);
        const std::vector<unsigned char> maskBits(rowBytes * static_cast<std::size_t>(side), 0xFF);
        HBITMAP mask = ::CreateBitmap(side, side, 1, 1, maskBits.data());
        HBITMAP image = ::CreateBitmap(side, side, 1, 32, nullptr);
        ICONINFO info{FALSE, static_cast<DWORD>(side / 2), static_cast<DWORD>(side / 2), mask, image};
        HICON cursor = ::CreateIconIndirect(&info);
        ::DeleteObject(mask);
        ::DeleteObject(image);
        m_made.push_back(cursor);
        return cursor;
    }

private:
    std::vector<std::int32_t>& m_diameters;
    std::vector<HCURSOR>& m_made;
};

class RecordingCursorServices : public measurements::CircleCursorServices {
public:
    std::unique_ptr<measurements::CircleCursorMaker> CreateCircleCursorMaker() override
    {
        return std::make_unique<RecordingCursorMaker>(diameters, made);
    }
    std::vector<std::int32_t> diameters;
    std::vector<HCURSOR> made; // destroyed by the probes that asked for them
};

using measurementtest::HeldKey;

// A fusion view whose fused view is another view.
class FusionAnswers final : public views::FusionStandIn {
public:
    bool IsFusionView(CBaseView& view) override { return &view == fusion; }
    CBaseView* GetFusedView(CBaseView& view) override { return &view == fusion ? fused : nullptr; }
    CBaseView* fusion = nullptr;
    CBaseView* fused = nullptr;
};

// The modality values of a file's first frame, row by row: DCMTK's stored values through the
// file's rescale.
struct ModalityFrame {
    storedframetest::StoredFrame stored;
    int width = 0;
    int height = 0;
    double At(int x, int y) const
    {
        return stored.slope * stored.values[std::size_t(y) * std::size_t(width) + std::size_t(x)] + stored.intercept;
    }
};

inline ModalityFrame ReadModalityFrame(const std::string& path)
{
    ModalityFrame frame;
    frame.stored = storedframetest::ReadStoredFrame(path);
    frame.width = frame.stored.width;
    frame.height = frame.stored.height;
    return frame;
}

// The values the probe's rule counts, by hand: columns from trunc(x0) while below x1 and rows
// likewise, the first of each tested a tenth inside the edge.
struct HandStatistics {
    double minimum = std::numeric_limits<double>::max();
    double maximum = std::numeric_limits<double>::lowest();
    double sum = 0;
    int count = 0;
};

template <class ValueAt>
HandStatistics CountByHand(double x0, double y0, double x1, double y1, ValueAt valueAt)
{
    HandStatistics hand;
    const double cx = (x0 + x1) / 2;
    const double cy = (y0 + y1) / 2;
    const double a = (x1 - x0) / 2;
    const double b = (y1 - y0) / 2;
    const int firstColumn = static_cast<int>(std::trunc(x0));
    const int firstRow = static_cast<int>(std::trunc(y0));
    for (int l = firstRow; l < y1; ++l) {
        const double y = l == firstRow && y0 + 0.1 < y1 ? y0 + 0.1 : l;
        for (int c = firstColumn; c < x1; ++c) {
            const double x = c == firstColumn && x0 + 0.1 < x1 ? x0 + 0.1 : c;
            if ((x - cx) * (x - cx) / (a * a) + (y - cy) * (y - cy) / (b * b) > 1)
                continue;
            const double value = valueAt(c, l);
            hand.minimum = std::min(hand.minimum, value);
            hand.maximum = std::max(hand.maximum, value);
            hand.sum += value;
            ++hand.count;
        }
    }
    return hand;
}

class ProbeToolTipScene : public densityareavaluestest::DensityAreaValuesScene {
protected:
    void SetUp() override { m_storedSize = Settings::GetProbeTool(); }
    void TearDown() override
    {
        static_cast<void>(Settings::SetProbeTool(m_storedSize));
        platform::ResetInputState();
    }

    // The probe of the view as the view's description holds it.
    Json::Value ProbeState(CBaseView& view)
    {
        Json::Value state;
        services.WriteProbeToolState(view, state);
        return state;
    }

    // The ellipse of a probe circle of `diameter` at the client point, in pixels of an image of
    // the size, worked out with the view's own conversion of its corners.
    struct PixelEllipse {
        double x0, y0, x1, y1;
    };
    static PixelEllipse EllipseOf(CImageView& view, POINT point, int diameter, int width, int height)
    {
        const int r = diameter / 2;
        const zolib::Point2 a = view.ViewToImage(zolib::Point2{double(point.x - r), double(point.y - r)});
        const zolib::Point2 b = view.ViewToImage(zolib::Point2{double(point.x + r), double(point.y + r)});
        return PixelEllipse{std::min(a.x, b.x) * width, std::min(a.y, b.y) * height, std::max(a.x, b.x) * width,
                            std::max(a.y, b.y) * height};
    }

    std::int32_t m_storedSize = 1;
    RecordingCursorServices cursors;
    app::ServiceOverride<measurements::CircleCursorServices> cursorOverride =
        measurements::OverrideCircleCursorServices(cursors);
    measurements::MeasurementViewServices services;
    app::ServiceOverride<views::MeasurementServices> servicesOverride = views::OverrideMeasurementServices(services);
};

}
