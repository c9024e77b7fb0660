#pragma once
// The scene of the ellipse tests on the mapped view: the line scene's image view of pydicom's
// CT_small, where the image point p lies at (256, 256) + 200 (p - (0.5, 0.5)), so that a tenth of
// the image is 20 client pixels; ellipses and markers made there with their corners at client
// points, as a press and a release would place them; a print cell on the same mapping.
#include "measurements/objects/CMeasurementEllipse.h"
#include "measurements/objects/CMeasurementEllipseMarker.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/distance/DistanceScene.h"
#include "tests/measurements/line/LineScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "views/drawers/ShadowDrawing.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

namespace ellipsetest {

// The client point of an image point on the mapped views.
inline POINT MappedClientOf(const zolib::Point2& point)
{
    return POINT{static_cast<LONG>(std::lround(256 + 200 * (point.x - 0.5))),
                 static_cast<LONG>(std::lround(256 + 200 * (point.y - 0.5)))};
}

// The shapes `paint` records on a grey memory surface of the cell's size, in drawing order.
inline Json::Value RecordShapes(const std::function<void(CDC&)>& paint, int size = 512)
{
    Json::Value records;
    gditest::MemorySurface surface(size, size, RGB(96, 96, 96));
    CDC dc;
    dc.Attach(surface.Dc());
    {
        ShadowDrawing::CPrimitivesRecorder recorder;
        recorder.AttachTo(records, "shapes");
        paint(dc);
    }
    dc.Detach();
    return records["shapes"];
}

// Corners A and B placed on the view at the client points as the manager's creation places them:
// the press at A begins the creation, the release at B ends it.
template <class Kind>
void PlaceCorners(Kind& ellipse, CBaseView* view, POINT a, POINT b)
{
    measurementtest::CreationDriver driver(ellipse, view);
    driver.PlaceCursor(a);
    std::int32_t flags = ellipse.BeginCreation(view);
    ASSERT_EQ(ellipse.GetPointCount(), 1);
    driver.PlaceCursor(b);
    ASSERT_EQ(ellipse.AddPointAtScreen(b, view, flags), 2);
}

class EllipseScene : public linetest::LineScene {
protected:
    void TearDown() override
    {
        printCell.reset();
        LineScene::TearDown();
    }

    // An ellipse with corners at the client points of the mapped view.
    utility::intrusive_ptr<CMeasurementEllipse> MakeEllipse(POINT a, POINT b)
    {
        utility::intrusive_ptr<CMeasurementEllipse> ellipse(new CMeasurementEllipse(nullptr));
        PlaceCorners(*ellipse, view, a, b);
        return ellipse;
    }

    // A print cell in the pane on the view's mapping, showing CT_small; null when its window
    // cannot be made.
    distancetest::PrintCellView* MakePrintCell()
    {
        printCell = std::make_unique<distancetest::PrintCellView>();
        if (pane == nullptr || !printCell->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize},
                                                  pane, CImageView::kImageViewControlId + 1))
            return nullptr;
        printCell->Show(image, 0);
        return printCell.get();
    }

    std::unique_ptr<distancetest::PrintCellView> printCell;
};

}
