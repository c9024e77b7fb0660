#pragma once
// Structure answers for tests: named structures of a series with a colour, an RT ROI interpreted
// type and a rank that gives the structure order, and the structures each series holds. A test
// puts the services in place with OverrideRoiServices; every other question gets the stand-in's
// answer. The current structure, when a test sets one, has contour planes and is shown in every
// view while `shown` holds. The properties a page reads and edits (display mode, closure,
// resolution, volume and the rest) are fields of each fake structure, and the fake counts the
// container marks, resets and recomputations the edits ask for; a structure's study is the one a
// test gives it.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "core/geometry/Plane.h"
#include "frames/neighbours/Rois.h"
#include "objectmodel/Series.h"
#include "studies/StudyContainers.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace framefakes {

class FakeStructure final : public IStructure {
public:
    FakeStructure(std::wstring structureName, std::uint32_t rgb, int type, int orderRank)
        : name(std::move(structureName)), color(rgb), roiType(type), rank(orderRank)
    {
    }
    std::wstring GetName() override { return name; }
    utility::intrusive_ptr<odm::Series> GetSeries() override { return series; }

    std::wstring name;
    std::uint32_t color = 0; // 0xRRGGBB
    int roiType = 0;         // the RT ROI interpreted type's identifier
    int rank = 0;            // the structure order: lower ranks first
    utility::intrusive_ptr<odm::Series> series;

    // What the ROI properties page reads and writes.
    std::uint8_t transparency = 0x40;
    int displayMode = 2;
    bool visible = true;
    int closure = 1;
    int resolutionMode = 2;
    double resolution = 2.0;
    double automaticResolution = 2.0; // what computing the automatic resolution gives
    double volume = 0.0;
    bool hasContours = false;
    int seriesLookupResets = 0;
    utility::intrusive_ptr<Study_C> study; // what the structure's study is asked to be
    int containerMarks = 0;
    int recomputations = 0;
};

class FakeStructures : public RoiStandIn {
public:
    using StructurePtr = utility::intrusive_ptr<IStructure>;

    // A new structure of the series (which then holds it) with the colour, type and rank.
    utility::intrusive_ptr<FakeStructure> Add(const utility::intrusive_ptr<odm::Series>& series, std::wstring name,
                                              std::uint32_t rgb, int type = 0, int rank = 0)
    {
        utility::intrusive_ptr<FakeStructure> structure(new FakeStructure(std::move(name), rgb, type, rank));
        structure->series = series;
        bySeries[series.get()].push_back(structure);
        return structure;
    }

    std::vector<StructurePtr> GetStructuresForSeries(const utility::intrusive_ptr<odm::Series>& series) override
    {
        const auto found = bySeries.find(series.get());
        return found != bySeries.end() ? found->second : std::vector<StructurePtr>{};
    }
    utility::intrusive_ptr<odm::Series> GetStructureImages(IStructure& structure) override
    {
        return structure.GetSeries();
    }
    // The colour with a transparency byte on top, as the structure drawers read it.
    std::uint32_t GetColorValue(IStructure& structure) override
    {
        return (static_cast<std::uint32_t>(Of(structure).transparency) << 24) | Of(structure).color;
    }
    int GetRoiInterpretedTypeId(IStructure& structure) override { return Of(structure).roiType; }
    bool StructureOrderLess(IStructure& first, IStructure& second) override { return Of(first).rank < Of(second).rank; }
    StructurePtr GetCurrentStructure() override { return current; }
    std::vector<zolib::Plane> GetContourPlanes(IStructure& structure) override
    {
        const auto found = contourPlanes.find(&structure);
        return found != contourPlanes.end() ? found->second : std::vector<zolib::Plane>{};
    }
    bool IsStructureShownInView(IFrameView&, IStructure& structure) override
    {
        return shown && &structure == current.get();
    }

    // The ROI drawing page's brush and magic-wand options: one brush, whichever tool is asked
    // about, clamped as the real brush clamps; the handler's flags with their exclusion.
    bool IsBrushToolActive(CMouseTool&) override { return brushActive; }
    double GetBrushRadius(CMouseTool&) override { return brushRadius; }
    void SetBrushRadius(CMouseTool&, double radius) override
    {
        brushRadius = radius < 0 ? kDefaultBrushRadius : std::clamp(radius, 1.0, 50.0);
        radiusWrites.push_back(radius);
    }
    bool Get3DGrowing() override { return growing3D; }
    void Set3DGrowing(bool on) override { growing3D = on; }
    bool GetWithHoles() override { return withHoles; }
    void SetWithHoles(bool on) override
    {
        withHoles = on;
        if (on)
            singlePolygon = false;
    }
    bool GetSinglePolygon() override { return singlePolygon; }
    void SetSinglePolygon(bool on) override
    {
        singlePolygon = on;
        if (on)
            withHoles = false;
    }

    // The AutoROI page's segmentation runs: each set-up is recorded (a section run with the plane
    // its section was made on); `refuseSetup` answers as a structure with contours in another
    // plane does. A run counts by its variant.
    struct AutoRoiSetup {
        IStructure* structure = nullptr;
        AutoRoiThresholds thresholds;
        bool sections = false;
        std::int32_t first = 0;
        std::int32_t last = 0;
        const PlainSection* section = nullptr;
        zolib::Plane start{0, 0, 1, 0};
        zolib::Plane end{0, 0, 1, 0};
        double interval = 0.0;
    };
    std::unique_ptr<AutoRoiWorker> SetupAutoRoi(IStructure& structure, const AutoRoiThresholds& thresholds,
                                                std::int32_t first, std::int32_t last) override
    {
        AutoRoiSetup setup;
        setup.structure = &structure;
        setup.thresholds = thresholds;
        setup.first = first;
        setup.last = last;
        setups.push_back(setup);
        return refuseSetup ? nullptr : std::make_unique<AutoRoiWorker>();
    }
    std::unique_ptr<AutoRoiWorker> SetupAutoRoiMPR(IStructure& structure, PlainSection& section,
                                                   const zolib::Plane& start, const zolib::Plane& end, double interval,
                                                   const AutoRoiThresholds& thresholds) override
    {
        AutoRoiSetup setup;
        setup.structure = &structure;
        setup.thresholds = thresholds;
        setup.sections = true;
        setup.section = &section;
        setup.start = start;
        setup.end = end;
        setup.interval = interval;
        setups.push_back(setup);
        return refuseSetup ? nullptr : std::make_unique<AutoRoiWorker>();
    }
    bool RunAutoRoi(AutoRoiWorker&) override { return ++imageRuns > 0; }
    bool RunAutoRoiMPR(AutoRoiWorker&) override { return ++sectionRuns > 0; }
    std::vector<AutoRoiSetup> setups;
    bool refuseSetup = false;
    int imageRuns = 0;
    int sectionRuns = 0;

    // The ROI properties page's structure getters and setters, on the fake structure's fields;
    // the transparency is stored as its byte, as the structures store it.
    void SetColorValue(IStructure& structure, std::uint8_t red, std::uint8_t green, std::uint8_t blue) override
    {
        Of(structure).color = (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
    }
    int GetDisplayMode(IStructure& structure) override { return Of(structure).displayMode; }
    void SetDisplayMode(IStructure& structure, int mode) override { Of(structure).displayMode = mode; }
    bool IsVisible(IStructure& structure) override { return Of(structure).visible; }
    void SetVisible(IStructure& structure, bool visible) override { Of(structure).visible = visible; }
    void SetTransparency(IStructure& structure, double fraction) override
    {
        transparencies.push_back(fraction);
        const double byte = std::floor(fraction * 255 + 0.5);
        Of(structure).transparency = static_cast<std::uint8_t>(std::clamp(byte, 0.0, 255.0));
    }
    int GetClosure(IStructure& structure) override { return Of(structure).closure; }
    void SetClosure(IStructure& structure, int closure) override { Of(structure).closure = closure; }
    int GetResolutionMode(IStructure& structure) override { return Of(structure).resolutionMode; }
    void SetResolutionMode(IStructure& structure, int mode) override { Of(structure).resolutionMode = mode; }
    double GetResolution(IStructure& structure) override { return Of(structure).resolution; }
    void SetResolution(IStructure& structure, double resolution) override { Of(structure).resolution = resolution; }
    double GetAutomaticResolution(IStructure& structure) override
    {
        FakeStructure& fake = Of(structure);
        if (fake.resolutionMode == 2)
            fake.resolution = fake.automaticResolution;
        return fake.resolution;
    }
    double GetVolume(IStructure& structure) override { return Of(structure).volume; }
    void ResetSeriesLookup(IStructure& structure) override { ++Of(structure).seriesLookupResets; }
    utility::intrusive_ptr<Study_C> GetStructureStudy(IStructure& structure) override { return Of(structure).study; }
    void SetStructuresModified(IStructure& structure) override { ++Of(structure).containerMarks; }
    bool HasContours(IStructure& structure) override { return Of(structure).hasContours; }
    // A recomputation marks the volume as the structures do and tells the listeners (at once,
    // where the structures post notification 65).
    void OnGeometryChanged(IStructure& structure) override
    {
        FakeStructure& fake = Of(structure);
        ++fake.recomputations;
        fake.volume = fake.series ? -2.0 : -3.0;
        NotificationManagerHolder::Get().Send(NotificationCode::StructureChanged);
    }
    void SetCurrentStructure(const StructurePtr& structure) override
    {
        if (structure == current)
            return;
        current = structure;
        if (onCurrentChanged)
            onCurrentChanged();
    }
    void ResetEditing() override { ++editResets; }

    // Every fraction given to SetTransparency, in order.
    std::vector<double> transparencies;
    // Called when SetCurrentStructure changes the current structure, as the structures notify.
    std::function<void()> onCurrentChanged;
    int editResets = 0;

    // The structures each series holds, in the order the open studies give them.
    std::map<const odm::Series*, std::vector<StructurePtr>> bySeries;
    StructurePtr current;
    std::map<const IStructure*, std::vector<zolib::Plane>> contourPlanes;
    bool shown = true;
    static constexpr double kDefaultBrushRadius = 10.0;
    bool brushActive = false;
    double brushRadius = kDefaultBrushRadius;
    std::vector<double> radiusWrites; // every radius the page asked for, as asked
    bool growing3D = false;
    bool withHoles = false;
    bool singlePolygon = false;

private:
    static FakeStructure& Of(IStructure& structure) { return static_cast<FakeStructure&>(structure); }
};

}
