#pragma once
// The scene of the tests of the manager's drawing: the line scene's mapped image view of pydicom's
// CT_small (the image point p lies at (256, 256) + 200 (p - (0.5, 0.5)), so that a tenth of the
// image is 20 client pixels) with the action code the test sets, the application state's
// measurement manager as the measurements' registration makes it, distances and ellipses placed
// with the mouse steps the manager uses, a kind that logs the drawing calls it gets, a value ratio
// whose regions the test names, and what one DrawMeasurements left: the pixels of a white memory
// DC of the view's size and the view's draw context; or, for a paint of the view, its accessible
// description and the pixels of its window.
#include "measurements/MeasurementNeighbours.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/CMeasurementDistance.h"
#include "measurements/objects/CMeasurementEllipse.h"
#include "platform/access/AutomationJson.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/Png.h"
#include "platform/mfc/core/CDC.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowScreenshot.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/line/LineScene.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/measurements/manager/SavedWindow.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace drawmeasurementstest {

using MeasurementPtr = utility::intrusive_ptr<CMeasurement>;

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kLineColour = RGB(0, 255, 0);
// The marks around the points being moved: a red pen one pixel wide.
inline constexpr COLORREF kMarkColour = RGB(255, 0, 0);

// The record paths of the draw context.
inline constexpr const char* kStored = "annotations";
inline constexpr const char* kHighlighted = "highlightedAnnotation";
inline constexpr const char* kEditing = "editingAnnotation";
inline constexpr const char* kCurrent = "currentAnnotation";
inline constexpr const char* kPaths[] = {kStored, kHighlighted, kEditing, kCurrent};

inline std::string UidOf(const CMeasurement& measurement)
{
    return platform::WideToUtf8(measurement.GetUID());
}

// The shapes of one type ("LINE", "ELLIPSE", ...) among a record's "drawPrimitives".
inline std::vector<Json::Value> ShapesOf(const Json::Value& record, const std::string& type)
{
    std::vector<Json::Value> found;
    for (const Json::Value& shape : record["drawPrimitives"])
        if (shape["type"].asString() == type)
            found.push_back(shape);
    return found;
}

// Whether a shape is one of the red one-pixel marks of the points being moved.
inline bool IsEditMark(const Json::Value& shape)
{
    return shape["type"].asString() == "ELLIPSE" && shape["color"].asUInt() == kMarkColour &&
           shape["width"].asInt() == 1;
}

// What one drawing left.
struct Drawn {
    std::unique_ptr<gditest::MemorySurface> surface;
    // The view's draw context after the drawing; null when none was made.
    Json::Value context;

    // The records under a path (an empty array when there is none).
    Json::Value Records(const char* path) const
    {
        return context.isObject() && context.isMember(path) ? context[path] : Json::Value(Json::arrayValue);
    }
    // The UIDs of the records under a path, in order.
    std::vector<std::string> Uids(const char* path) const
    {
        std::vector<std::string> uids;
        for (const Json::Value& record : Records(path))
            uids.push_back(record["UID"].asString());
        return uids;
    }
    // Every shape of every record that is an edit mark.
    int CountEditMarks() const
    {
        int count = 0;
        for (const char* path : kPaths)
            for (const Json::Value& record : Records(path))
                for (const Json::Value& shape : record["drawPrimitives"])
                    count += IsEditMark(shape) ? 1 : 0;
        return count;
    }
    void Save(const char* name) const
    {
        std::string error;
        EXPECT_TRUE(
            platform::WritePng(surface->Bitmap(), qvtest::BesideThisProgram(name), platform::PngAlpha::Opaque, error))
            << error;
    }
};

// One drawing call a logging measurement got.
struct Call {
    std::string measurement;
    std::string operation; // "visible", "prepare", "draw", "marks" or "extra"
    std::int32_t flags = 0;

    bool operator==(const Call&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Call& call)
{
    return out << call.measurement << ' ' << call.operation << " 0x" << std::hex << call.flags << std::dec;
}

// The test kind, linked and shown on every view, logging its drawing calls under its name; a
// clone logs into the same log under the name the test gives it.
class LoggingKind : public measurementtest::TestMeasurementKind {
public:
    LoggingKind(std::string name, std::vector<Call>& log) : m_name(std::move(name)), m_log(&log)
    {
        SetLinkState(kMeasurementLinked);
    }
    LoggingKind(const LoggingKind& other) = default;

    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override
    {
        copy = utility::intrusive_ptr<CMeasurement>(new LoggingKind(*this));
    }
    // The clone of this one, logging under `name`.
    utility::intrusive_ptr<LoggingKind> CloneAs(std::string name) const
    {
        utility::intrusive_ptr<LoggingKind> copy(new LoggingKind(*this));
        copy->m_name = std::move(name);
        return copy;
    }

    std::int32_t GetVisiblePoints(CBaseView* view, std::int32_t flags) override
    {
        Log("visible", flags);
        return TestMeasurementKind::GetVisiblePoints(view, flags);
    }
    bool PrepareForView(CBaseView*, std::int32_t flags) override
    {
        Log("prepare", flags);
        return true;
    }
    HRESULT Draw(CDC&, CBaseView*, std::int32_t flags) override
    {
        Log("draw", flags);
        return S_OK;
    }
    void DrawEditMarks(CDC&, CBaseView*, std::int32_t flags) override { Log("marks", flags); }
    void DrawExtra(CDC&, CBaseView*, std::int32_t flags) override { Log("extra", flags); }

private:
    void Log(const char* operation, std::int32_t flags) { m_log->push_back({m_name, operation, flags}); }

    std::string m_name;
    std::vector<Call>* m_log; // The test's, which outlives its measurements.
};

// The value ratio's regions A and B, as the test names them (by identity).
class NamedRegions final : public measurements::ValueRatioStandIn {
public:
    bool IsRegion(const CMeasurement& measurement, CBaseView*, std::int32_t region) override
    {
        return (region == 0 && &measurement == regionA) || (region == 1 && &measurement == regionB);
    }
    const CMeasurement* regionA = nullptr;
    const CMeasurement* regionB = nullptr;
};

// The view's accessible description as a JSON object; a failed answer fails the test.
inline Json::Value Description(CBaseView& view)
{
    BSTR text = nullptr;
    EXPECT_EQ(view.get_accDescription(platform::VariantOfLong(CHILDID_SELF), &text), S_OK);
    const std::string utf8 = platform::WideToUtf8(std::wstring(text != nullptr ? text : L"", SysStringLen(text)));
    SysFreeString(text);
    Json::Value document;
    std::string error;
    EXPECT_TRUE(platform::ParseJsonObject(utf8, document, error)) << error << ": " << utf8;
    return document;
}

// A client pixel of the view as the headless screen shows it.
inline COLORREF WindowPixel(CBaseView& view, POINT client)
{
    return qvtest::ScreenPixel(view.GetSafeHwnd(), client);
}

class DrawScene : public linetest::LineScene {
protected:
    void SetUp() override
    {
        LineScene::SetUp();
        if (HasFatalFailure())
            return;
        registered = std::make_unique<managertest::RegisteredMeasurements>();
        manager = registered->manager;
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override
    {
        manager = nullptr;
        LineScene::TearDown();
        registered.reset();
    }

    std::int32_t Key() const { return CMeasurementManager::ViewKeyOf(view); }

    // A distance from `first` to `second` on the view, made with a press at each, in the line
    // colour.
    utility::intrusive_ptr<CMeasurementDistance> MakeDistance(POINT first, POINT second)
    {
        utility::intrusive_ptr<CMeasurementDistance> distance(new CMeasurementDistance(nullptr));
        measurementtest::CreationDriver driver(*distance, view);
        driver.Press(first);
        driver.Click(second);
        EXPECT_FALSE(driver.IsCreating());
        EXPECT_EQ(distance->GetLinkState(), kMeasurementLinked);
        distance->SetColor(kLineColour);
        return distance;
    }

    // An ellipse with corners at `first` and `second` (a press and a release), in the line colour.
    utility::intrusive_ptr<CMeasurementEllipse> MakeEllipse(POINT first, POINT second)
    {
        utility::intrusive_ptr<CMeasurementEllipse> ellipse(new CMeasurementEllipse(nullptr));
        measurementtest::CreationDriver driver(*ellipse, view);
        driver.PlaceCursor(first);
        std::int32_t flags = ellipse->BeginCreation(view);
        driver.PlaceCursor(second);
        EXPECT_EQ(ellipse->AddPointAtScreen(second, view, flags), 2);
        EXPECT_EQ(ellipse->GetLinkState(), kMeasurementLinked);
        ellipse->SetColor(kLineColour);
        return ellipse;
    }

    // The manager draws the view's measurements into a white memory DC of the view's size, the
    // view's draw context emptied before, as a paint begins.
    Drawn Draw()
    {
        view->GetViewJson().removeMember("drawContext");
        Drawn drawn;
        drawn.surface = std::make_unique<gditest::MemorySurface>(kCellSize, kCellSize, kWhite);
        CDC dc;
        dc.Attach(drawn.surface->Dc());
        manager->DrawMeasurements(dc, view);
        dc.Detach();
        drawn.context = view->GetViewJson().get("drawContext", Json::Value());
        return drawn;
    }

    // The view painted now, as the window system has it paint.
    void Paint() const
    {
        ::InvalidateRect(view->GetSafeHwnd(), nullptr, FALSE);
        ::UpdateWindow(view->GetSafeHwnd());
    }
    // What the view's top-level window shows, as a PNG beside the test program.
    void SaveWindow(const char* name) const { managertest::SaveWindowBesideThisProgram(view->GetSafeHwnd(), name); }

    std::unique_ptr<managertest::RegisteredMeasurements> registered;
    CMeasurementManager* manager = nullptr;
    NamedRegions regions;
    app::ServiceOverride<measurements::ValueRatioServices> regionsOverride =
        measurements::OverrideValueRatioServices(regions);
};

}
