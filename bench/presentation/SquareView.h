#pragma once
// A view for the drawing benchmarks showing a square image of `side` pixels at one client pixel
// per image pixel, unturned.
#include "views/bitmap/CBitmapView.h"

namespace presentationbench {

class SquareView final : public CBitmapView {
public:
    explicit SquareView(double side) : m_side(side) {}

    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 255; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 255; }
    zolib::Point2 ImageToNormalized(const zolib::Point2& point) override { return point / m_side; }
    zolib::Point2 NormalizedToView(const zolib::Point2& point, int) override { return point * m_side; }
    zolib::Point2 ViewToImage(const zolib::Point2& point) override { return point / m_side; }
    zolib::Point2 NormalizedToUnturnedView(const zolib::Point2& point) override { return point * m_side; }
    zolib::Point2 UnturnedViewToNormalized(const zolib::Point2& point) override { return point / m_side; }

private:
    double m_side;
};

}
