// How the probe draws on the mapped view of CT_small (200 client pixels across the image): a cross
// on its point with arms of one hundredth of the shown width on each side (2 pixels, 4 at twice the
// zoom), three times as wide while its point or label is edited, the shadow pass first on a print
// cell, and nothing without its point; a probe placed by the press is complete
// at once, with its view as its home view; a value the view turns into no number is no value.
#include "measurements/objects/CMeasurementProbe.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/ellipse/EllipseScene.h"
#include "tests/measurements/ellipsestats/EllipsePhantom.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace probe_draw_tests {

constexpr POINT kPoint{220, 270};

// An image view on the mapped view's mapping whose conversion of stored values gives no number.
class NoNumberView final : public labeltest::LabelImageView {
public:
    ~NoNumberView() override
    {
        if (::IsWindow(m_hWnd) != FALSE)
            DestroyWindow();
    }
    double RescaleValue(double) override { return std::numeric_limits<double>::quiet_NaN(); }
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return image ? image->GetSeries() : nullptr; }
};

class ProbeDrawing : public ellipsetest::EllipseScene {
protected:
    void TearDown() override
    {
        noNumber.reset();
        EllipseScene::TearDown();
    }

    utility::intrusive_ptr<CMeasurementProbe> Place(POINT at)
    {
        utility::intrusive_ptr<CMeasurementProbe> probe(new CMeasurementProbe(nullptr));
        measurementtest::CreationDriver driver(*probe, view);
        EXPECT_EQ(driver.Press(at), 0) << "complete at once";
        EXPECT_EQ(probe->GetPointCount(), 1);
        return probe;
    }

    std::vector<Json::Value> DrawnLines(CMeasurementProbe& probe, std::int32_t flags, HRESULT& result,
                                        CBaseView* on = nullptr)
    {
        CBaseView* target = on != nullptr ? on : view;
        const COLORREF colour = probe.GetSettings().GetColorForView(target);
        std::vector<Json::Value> lines;
        for (const Json::Value& record :
             ellipsetest::RecordShapes([&](CDC& dc) { result = probe.Draw(dc, target, flags); }))
            if (record["type"].asString() == "LINE" && static_cast<COLORREF>(record["color"].asUInt()) == colour)
                lines.push_back(record);
        return lines;
    }

    std::unique_ptr<NoNumberView> noNumber;
};

TEST_F(ProbeDrawing, APressPlacesACompleteProbeWhoseViewIsItsHomeView)
{
    const auto probe = Place(kPoint);
    EXPECT_EQ(probe->GetHomeView(), view);
    POINT shown{};
    ASSERT_TRUE(probe->GetScreenPointByIndex(0, view, shown, 0));
    EXPECT_EQ(shown.x, kPoint.x);
    EXPECT_EQ(shown.y, kPoint.y);

    utility::intrusive_ptr<CMeasurement> copy;
    probe->Clone(copy);
    auto* copied = dynamic_cast<CMeasurementProbe*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetStoredTypeName(), "PROBE");
    EXPECT_EQ(copied->GetReadingCounter(), probe->GetReadingCounter());
    EXPECT_EQ(copied->GetPointAt(0), probe->GetPointAt(0));
}

TEST_F(ProbeDrawing, TheCrossArmsAreAHundredthOfTheShownWidthWiderWhileEdited)
{
    const struct {
        const char* name;
        double zoom;
        std::int32_t flags;
        int halfSize;
        int width;
    } rows[] = {
        {"plain", 1.0, 0, 2, 1},
        {"hot without a state bit", 1.0, LineDrawing::kDrawHot, 2, 1},
        {"hot with its point taken", 1.0, LineDrawing::kDrawHot | measurements::kHitPoint, 2, 3},
        {"active with its label taken", 1.0, LineDrawing::kDrawActive | measurements::kHitLabel, 2, 3},
        {"a segment bit is not the probe's", 1.0, LineDrawing::kDrawActive | measurements::kHitSegment, 2, 1},
        {"twice the zoom", 2.0, 0, 4, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        lineView->zoom = row.zoom;
        // The point lies at the view's centre, where the zoom keeps it.
        const auto probe = Place(POINT{256, 256});
        HRESULT result = E_FAIL;
        const std::vector<Json::Value> lines = DrawnLines(*probe, row.flags, result);
        EXPECT_EQ(result, S_OK);
        ASSERT_GE(lines.size(), 2u);
        // Across from x - s to x + s + 1, down from y - s to y + s + 1.
        const int s = row.halfSize;
        const int ends[2][4] = {{256 - s, 256, 256 + s + 1, 256}, {256, 256 - s, 256, 256 + s + 1}};
        for (std::size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(k == 0 ? "across" : "down");
            const Json::Value& line = lines[k];
            EXPECT_EQ(line["ends"][0]["x"].asInt(), ends[k][0]);
            EXPECT_EQ(line["ends"][0]["y"].asInt(), ends[k][1]);
            EXPECT_EQ(line["ends"][1]["x"].asInt(), ends[k][2]);
            EXPECT_EQ(line["ends"][1]["y"].asInt(), ends[k][3]);
            EXPECT_EQ(line["width"].asInt(), row.width);
            EXPECT_EQ(line["mode"].asString(), "Object");
        }
    }
}

TEST_F(ProbeDrawing, APrintCellDrawsTheShadowFirstAndAProbeWithoutItsPointNothing)
{
    const auto probe = Place(kPoint);
    CBaseView* cell = MakePrintCell();
    ASSERT_NE(cell, nullptr);
    HRESULT result = E_FAIL;
    const std::vector<Json::Value> lines = DrawnLines(*probe, 0, result, cell);
    EXPECT_EQ(result, S_OK);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0]["mode"].asString(), "Shadow");
    EXPECT_EQ(lines[1]["mode"].asString(), "Shadow");
    EXPECT_EQ(lines[2]["mode"].asString(), "Object");

    // A probe without its point has nothing to draw, and says so.
    utility::intrusive_ptr<CMeasurementProbe> empty(new CMeasurementProbe(nullptr));
    const Json::Value shapes = ellipsetest::RecordShapes([&](CDC& dc) { result = empty->Draw(dc, view, 0); });
    EXPECT_EQ(result, E_FAIL);
    EXPECT_EQ(shapes.size(), 0u);
}

TEST_F(ProbeDrawing, AValueTheViewTurnsIntoNoNumberIsNoValue)
{
    noNumber = std::make_unique<NoNumberView>();
    ASSERT_TRUE(noNumber->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                 CImageView::kImageViewControlId + 3));
    noNumber->Show(image, 0);
    const auto probe = Place(kPoint);
    ellipsestatstest::EllipsePhantom frame(measurements::kPixelFormat16, 128, 128);
    frame.Fill(1000);
    // The same frame on the plain view gives a value.
    probe->SetHomeView(view);
    ASSERT_TRUE(probe->ComputeFromPixels(frame.Frame(), view, true, 0));
    ASSERT_EQ(probe->GetGroup(0)->GetValues().count(CMeasurementProbe::kValueKey), 1u);

    probe->SetHomeView(noNumber.get());
    EXPECT_TRUE(probe->ComputeFromPixels(frame.Frame(), noNumber.get(), true, 0));
    EXPECT_EQ(probe->GetGroup(0)->GetValues().count(CMeasurementProbe::kValueKey), 0u);
    const CMeasurementText* box = probe->GetGroup(0)->FindExtraLabel(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), L"???");
}
}
