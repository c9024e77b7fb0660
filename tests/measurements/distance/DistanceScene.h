#pragma once
// The scene of the distance and angle tests: the slice stack's mapped image view, zoomed so that
// one client pixel is half a millimetre of CT_small (0.661468 mm pixels, 200 client pixels across
// 128 of them at zoom 1), with what the tests read of a line kind: the text of each group's value
// box and its "VALUE", and what a draw paints into a memory DC of the view's size together with the shapes it
// records.
#include "measurements/MeasurementValues.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/mfc/core/CDC.h"
#include "settings/SettingsCache.h"
#include "settings/Profile.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/lines3d/SliceStackScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "views/drawers/ShadowDrawing.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace distancetest {

// Half a millimetre of CT_small per client pixel.
inline constexpr double kMmPerClientPixel = 0.5;
inline constexpr double kHalfMillimetreZoom = 128 * lines3dtest::kCtSmallSpacing / labeltest::kImagePixels / 0.5;
inline constexpr std::int32_t kValueKey = 6; // "VALUE"
inline constexpr COLORREF kLineColour = RGB(0, 255, 0);
inline constexpr COLORREF kBackground = RGB(255, 255, 255);

// The text of the value box at a group's point; none without one.
inline std::optional<std::wstring> LabelOf(const CMeasurement& measurement, std::int32_t group)
{
    const CMeasurementPointGroup* pointGroup = measurement.GetGroup(group);
    if (pointGroup == nullptr || pointGroup->FindExtraLabel(0) == nullptr)
        return std::nullopt;
    return pointGroup->FindExtraLabel(0)->GetText();
}

// The value box's text, empty without one.
inline std::wstring TextOf(const CMeasurement& measurement, std::int32_t group)
{
    return LabelOf(measurement, group).value_or(std::wstring{});
}

// The group's "VALUE" entry; none when it holds no value.
inline std::optional<MeasurementValueEntry> ValueOf(const CMeasurement& measurement, std::int32_t group)
{
    const CMeasurementPointGroup* pointGroup = measurement.GetGroup(group);
    if (pointGroup == nullptr)
        return std::nullopt;
    const auto found = pointGroup->GetValues().find(kValueKey);
    if (found == pointGroup->GetValues().end())
        return std::nullopt;
    return found->second;
}

// A line-style setting stored as the test gives it, as a user's settings hold it, for the life of
// the object; the setting is removed again afterwards.
class StoredLineStyle {
public:
    StoredLineStyle(const wchar_t* entry, int value) : m_entry(entry)
    {
        EXPECT_TRUE(Profile::WriteInt(L"Settings", m_entry, value));
        Settings::ResetCache();
    }
    ~StoredLineStyle()
    {
        Profile::WriteString(L"Settings", m_entry, nullptr);
        Settings::ResetCache();
    }
    StoredLineStyle(const StoredLineStyle&) = delete;
    StoredLineStyle& operator=(const StoredLineStyle&) = delete;

private:
    const wchar_t* m_entry;
};

// What one draw left: the pixels of the view's client area (white where nothing was drawn), the
// records of the shapes and the draw's result.
struct Drawing {
    std::unique_ptr<gditest::MemorySurface> surface;
    Json::Value shapes{Json::arrayValue};
    HRESULT result = E_FAIL;

    // The shapes of one type ("LINE", "TEXT", ...), in drawing order.
    std::vector<Json::Value> OfType(const std::string& type) const
    {
        std::vector<Json::Value> found;
        for (const Json::Value& shape : shapes)
            if (shape["type"].asString() == type)
                found.push_back(shape);
        return found;
    }
    // The lines of the measurement itself, which it draws before its label boxes: the first
    // `count` lines (the test fails when there are fewer).
    std::vector<Json::Value> FirstLines(std::size_t count) const
    {
        std::vector<Json::Value> lines = OfType("LINE");
        EXPECT_GE(lines.size(), count);
        lines.resize(std::min(lines.size(), count));
        return lines;
    }
    bool IsLineColour(int x, int y) const { return surface->At(x, y) == kLineColour; }
    // Whether the square of half-size `radius` around a point holds the same pixels in both.
    bool SameAround(const Drawing& other, POINT centre, int radius) const
    {
        for (int y = centre.y - radius; y <= centre.y + radius; ++y)
            for (int x = centre.x - radius; x <= centre.x + radius; ++x)
                if (surface->At(x, y) != other.surface->At(x, y))
                    return false;
        return true;
    }
};

// The end type a line record gives an end (0 or 1) and its point.
inline std::string EndTypeOf(const Json::Value& line, int end)
{
    return line["ends"][end]["endType"].asString();
}
inline POINT EndPointOf(const Json::Value& line, int end)
{
    return POINT{line["ends"][end]["x"].asInt(), line["ends"][end]["y"].asInt()};
}

// An image view in a print composer's cell (its type holds the cell's bits), showing what the
// test gives it on the mapped view's mapping.
class PrintCellView final : public labeltest::LabelImageView {
public:
    ~PrintCellView() override
    {
        if (::IsWindow(m_hWnd) != FALSE)
            DestroyWindow();
    }
    std::uint32_t GetViewType() override { return 0x10B; }
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return image ? image->GetSeries() : nullptr; }
};

class DistanceScene : public lines3dtest::SliceStackScene {
protected:
    void SetUp() override
    {
        SliceStackScene::SetUp();
        if (HasFatalFailure())
            return;
        lineView->zoom = kHalfMillimetreZoom;
        // Images are stepped through as the user scrolls.
        lineView->actionCode = 21;
        ShowImage(stack[0]);
    }

    // The client point `right` and `down` millimetres from the centre of the shown image.
    static POINT AtMillimetres(double right, double down)
    {
        return POINT{static_cast<LONG>(std::lround(256 + right / kMmPerClientPixel)),
                     static_cast<LONG>(std::lround(256 + down / kMmPerClientPixel))};
    }

    // What the manager does when the user scrolls to another image while a point follows the
    // mouse: the view shows the image, the measurement hears of it and steps along with the cursor.
    std::int32_t ScrollTo(CMeasurement& measurement, const lines3dtest::ImagePtr& shown, std::int32_t flags)
    {
        ShowImage(shown);
        std::int32_t code = 0;
        measurement.OnImageChanged(view, shown, flags, code);
        if ((code & 0x200) != 0)
            return code;
        measurement.OnCreationStep(view, flags, code);
        return code;
    }

    // A print cell in the pane on the view's mapping, showing the image; null when its window
    // cannot be made.
    PrintCellView* MakePrintCell(const lines3dtest::ImagePtr& shown)
    {
        printCell = std::make_unique<PrintCellView>();
        if (pane == nullptr || !printCell->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize},
                                                  pane, CImageView::kImageViewControlId + 1))
            return nullptr;
        printCell->zoom = lineView->zoom;
        printCell->Show(shown, 0);
        return printCell.get();
    }
    void TearDown() override
    {
        printCell.reset();
        SliceStackScene::TearDown();
    }

    std::unique_ptr<PrintCellView> printCell;

    // The measurement drawn on the view (or on another one) with the draw flags, in the test's
    // line colour.
    Drawing Draw(CMeasurement& measurement, std::int32_t flags, CBaseView* on = nullptr)
    {
        if (on == nullptr)
            on = view;
        measurement.SetColor(kLineColour);
        Drawing drawing;
        drawing.surface = std::make_unique<gditest::MemorySurface>(kCellSize, kCellSize, kBackground);
        ShadowDrawing::CPrimitivesRecorder recorder;
        Json::Value record(Json::objectValue);
        recorder.AttachTo(record, "shapes");
        CDC dc;
        dc.Attach(drawing.surface->Dc());
        drawing.result = measurement.Draw(dc, on, flags);
        dc.Detach();
        drawing.shapes = record["shapes"];
        return drawing;
    }
};

}
