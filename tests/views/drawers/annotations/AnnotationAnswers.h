#pragma once
// What the annotation tests answer for the presentation states: every request to draw a set is
// recorded, and the set draws a horizontal line 3 pixels wide through the GDI+ graphics it is
// given, so that a probe tells whether those graphics reach the view's DC.
#include "objectmodel/CImageGraphicAnnotations.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "views/neighbours/PresentationStates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace annotationstest {

class RecordingAnnotations final : public views::PresentationStateStandIn {
public:
    struct Call {
        const CImageGraphicAnnotations* annotations = nullptr;
        CBaseView* view = nullptr;
        std::string filter;
    };
    // The line: its colour (0xAARRGGBB), its row and its ends.
    struct Line {
        Gdiplus::ARGB colour = 0xFFFF0000u;
        int y = 100;
        int left = 20;
        int right = 200;
    };

    explicit RecordingAnnotations(Line line) : m_line(line) {}

    void DrawGraphicAnnotations(const CImageGraphicAnnotations& annotations, CBaseView& view, GpGraphics& graphics,
                                const std::string& layerFilter) override
    {
        calls.push_back({&annotations, &view, layerFilter});
        GpPen* pen = nullptr;
        ASSERT_EQ(GdipCreatePen1(m_line.colour, 3.0f, Gdiplus::UnitPixel, &pen), Gdiplus::Ok);
        EXPECT_EQ(GdipDrawLineI(&graphics, pen, m_line.left, m_line.y, m_line.right, m_line.y), Gdiplus::Ok);
        GdipDeletePen(pen);
    }

    std::vector<Call> calls;

private:
    Line m_line;
};

}
