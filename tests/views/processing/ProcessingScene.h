#pragma once
// What the processing tests of image views share: a segment whose answers about a 3D point the
// test chooses, services that say whether the shown image carries the exclusion mark, a
// "Settings" value stored for one test, and 16-bit values read out of a view's graph before
// window/level (the stored values the display is computed from).
#include "imagedata/Graph.h"
#include "imagedata/Processing.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/views/frames/FramesViewScene.h"
#include "views/ViewServices.h"
#include "workspace/CSegment_Image.h"
#include "workspace/PointDistance.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace processingtest {

// A segment with a slab mode of the test's choosing that answers the point tests as told.
class PointSegment final : public CSegment_Image {
public:
    void SetSlabModeField(std::int32_t mode) { m_slabMode = mode; }

    bool IsClosestImageToPoint(const zolib::Point3&, const ImagePtr&, double& distance) const override
    {
        distance = planeDistance;
        return nearest;
    }
    bool IsPointInCellRange(const ISegmentView*, const zolib::Point3&) const override { return inSlab; }
    PointDistance GetPointDistanceInView(const ISegmentView*, const zolib::Point3&) const override
    {
        return slabDistance;
    }

    bool nearest = false;
    double planeDistance = 0;
    bool inSlab = false;
    PointDistance slabDistance;
};

// Marks the shown image of every view as excluded, or none.
class ExclusionServices final : public views::ViewServices {
public:
    explicit ExclusionServices(bool excluded) : m_excluded(excluded) {}
    bool ShowsExcludedImage(CBaseView&) override { return m_excluded; }

private:
    bool m_excluded;
};

// A value of "Settings" stored for one test and removed again after.
class StoredSetting {
public:
    StoredSetting(const wchar_t* name, const wchar_t* text) : m_name(name)
    {
        (void)Profile::WriteString(L"Settings", m_name, text);
        Settings::ResetCache();
    }
    ~StoredSetting()
    {
        (void)Profile::DeleteValue(L"Settings", m_name);
        Settings::ResetCache();
    }
    StoredSetting(const StoredSetting&) = delete;
    StoredSetting& operator=(const StoredSetting&) = delete;

private:
    const wchar_t* m_name;
};

// The stored value at (x, y) of the frame the graph computes before window/level; none when the
// graph lends no 16-bit frame or the point lies outside it.
inline std::optional<std::uint16_t> PreWindowLevelValue(ImageData::Graph& graph, std::uint32_t x, std::uint32_t y)
{
    const ImageData::FrameData frame = graph.GetPreWindowLevelFrame();
    const ImageData::Processing* stage = graph.GetPreWindowLevelFrameStage();
    if (!frame.IsValid() || stage == nullptr || stage->geometry.bitsAllocated != 16)
        return std::nullopt;
    const ImageData::FrameGeometry& geometry = stage->geometry;
    const std::uint32_t stride = geometry.rowStride != 0 ? geometry.rowStride : geometry.width * 2;
    const std::uint64_t offset = std::uint64_t{y} * stride + std::uint64_t{x} * 2;
    if (x >= geometry.width || y >= geometry.height || offset + 2 > frame.byteSize)
        return std::nullopt;
    std::uint16_t value = 0;
    std::memcpy(&value, static_cast<const std::uint8_t*>(frame.pixels) + offset, sizeof value);
    return value;
}

// An image view of `side` x `side` in a pane whose segment is a point segment.
struct PointScene {
    explicit PointScene(int side = 64) : pane(0, 0)
    {
        display = qvtest::UseHeadlessScreen();
        pane.SetSegment(&segment);
        created =
            view.CreateEx(0, nullptr, L"Points", WS_POPUP | WS_VISIBLE, 0, 0, side, side, nullptr, nullptr) != FALSE;
        view.SetPane(&pane);
    }
    ~PointScene()
    {
        if (view.GetSafeHwnd() != nullptr)
            (void)view.DestroyWindow();
        view.SetPane(nullptr);
        pane.SetSegment(nullptr);
        views::SetViewServices(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }
    PointScene(const PointScene&) = delete;
    PointScene& operator=(const PointScene&) = delete;

    // With `plane` the image lies in the transversal plane z = 0 with 1 mm pixels.
    bool Show(const std::string& path, bool plane = true)
    {
        shown = framestest::EnterIntoSeries(store, path);
        if (!shown.image)
            return false;
        if (plane) {
            auto geometry = std::make_unique<ImagePlaneGeometry>();
            if (!geometry->SetFromPositionAndOrientation(8, 8, 1, 1, zolib::Point3(0, 0, 0), zolib::Point3(1, 0, 0),
                                                         zolib::Point3(0, 1, 0)))
                return false;
            shown.image->SetPlaneGeometry(std::move(geometry));
        }
        view.ShowObject(views::ImagePosition{shown.image, -1, -1}, 0, false, false);
        return view.GetCurrentImage() == shown.image;
    }

    ImageDataTests::ScopedTestSettings settings;
    std::shared_ptr<platform::DisplayHeadless> display;
    qvtest::TemporaryStore store;
    framestest::PhantomImage shown;
    PointSegment segment;
    CMultipleViewPane pane;
    framestest::FramesTestView view;
    bool created = false;
};

}
