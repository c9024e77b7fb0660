/*
 * Tests drive a real main frame through Run and State, while its calls into the ROI services and
 * the view land in RoiFakes and RoiView, which share one RoiWorld. A test sets the answers there,
 * clears the call log, runs a command and compares the log as exact strings, so their wording and
 * order are a contract with the tests. Contours live in each RoiStructure, but the undo and redo
 * lists live in the world and are tied to them by action number. The fixture resets the world
 * before and after each test, because it is static and outlives them.
 */
#pragma once
// The fixture of the main frame's ROI, contour and undo tests: a main frame without a window whose
// one pane holds the active view "view" (an image view with a bitmap and a transformation in
// the plane z = 5, its 2D coordinates twice x and y), and a fake ROI subsystem that records
// every call and keeps, per structure, its contours by plane with their undo action numbers.
#include "app/state/ContourRef_C.h"
#include "app/state/Global_C.h"
#include "core/geometry/Polygon3.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Rois.h"
#include "platform/window/ClipboardFunctions.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/objectmodel/SeriesDimensionTestStudy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace roitest {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// The height is stored negated in D, so the fakes get it back as -plane.D(): AxialAt(5.0) has D =
// -5 and is logged as 5.000000.
inline zolib::Plane AxialAt(double z)
{
    return zolib::Plane(0.0, 0.0, 1.0, -z);
}

// Lookups by plane go through this tolerance, since a plane that was computed may differ in its
// last bits from one built by AxialAt.
inline bool SamePlane(const zolib::Plane& first, const zolib::Plane& second)
{
    return zolib::Plane::IsSamePlane(first, second, 1e-6);
}

// A square outline of four points around (x, y) at height z.
inline zolib::Polygon3 Square(double x, double y, double z, double half = 1.0)
{
    // Tests compare corners by index, so the order in which they are added must stay. Square(0, 0,
    // 2) gives (-1, -1), (1, -1), (1, 1) and (-1, 1), all at z = 2.
    zolib::Polygon3 square;
    square.AddPoint(zolib::Point3(x - half, y - half, z));
    square.AddPoint(zolib::Point3(x + half, y - half, z));
    square.AddPoint(zolib::Point3(x + half, y + half, z));
    square.AddPoint(zolib::Point3(x - half, y + half, z));
    return square;
}

// A structure with a contour geometry: contours by plane, each with the undo action that added
// it, the interpolated outlines the surface cuts with planes, and one contour that may be
// selected.
class RoiStructure final : public IStructure {
public:
    // The action number is the link to the undo list: contours sharing a number leave and return
    // as one step.
    struct Contour {
        zolib::Plane plane;
        std::vector<zolib::Polygon3> polygons;
        std::uint32_t action = 0;
    };

    std::wstring GetName() override { return L"Liver"; }
    bool HasGeometry() override { return geometry; }
    // Answers for the pointer Selectable() hands out, at index 0 and while there is geometry;
    // another contour, another index or a structure without geometry gives null.
    const zolib::Polygon3* GetContourPolygon(const Contour_C* contour, std::int32_t index) override
    {
        if (!geometry || contour != Selectable() || index != 0)
            return nullptr;
        return &selectable;
    }
    // The address of the outline serves as the contour's identity, so each structure has its own.
    // No Contour_C object lies behind it: it may be compared but not dereferenced.
    Contour_C* Selectable() { return reinterpret_cast<Contour_C*>(&selectable); }
    // Returns the first match in the order of adding, or null. The pointer leads into the vector,
    // so adding or erasing contours makes it stale.
    const Contour* FindContour(const zolib::Plane& plane) const
    {
        for (const Contour& contour : contours)
            if (SamePlane(contour.plane, plane))
                return &contour;
        return nullptr;
    }

    bool geometry = true;
    // The series the contours were drawn on; a null one makes a structure that cannot be brought
    // onto the view.
    SeriesPtr images;
    std::optional<zolib::Plane> reference;
    bool surface = true;
    std::vector<Contour> contours;
    // Interpolated polygons by plane height.
    std::vector<std::pair<double, std::vector<zolib::Polygon3>>> interpolated;
    // Kept apart from contours, so undoing a step neither removes nor changes the outline that is
    // selected.
    zolib::Polygon3 selectable;
};

using RoiStructurePtr = utility::intrusive_ptr<RoiStructure>;

// The cast is unchecked: every structure that reaches the fakes must be a RoiStructure.
inline RoiStructure& Of(IStructure& structure)
{
    return static_cast<RoiStructure&>(structure);
}

// What the fakes answer and what they heard.
struct RoiWorld {
    utility::intrusive_ptr<IStructure> current;
    // One entry per recorded call, oldest first. Queries such as HasContours leave no entry, so a
    // test sees the changes a command made and not how often it asked.
    std::vector<std::string> calls;
    // 1 is the mode the add command sets, 0 the one the remove command sets.
    int contourMode = 1;
    std::optional<zolib::Plane> viewPlane = AxialAt(5.0);
    bool bitmapView = true;
    bool viewCopies = true;
    // The naming dialog: the series each run proposed, and its answer.
    std::vector<odm::Series*> proposed;
    // Empty means the dialog was cancelled.
    std::optional<RoiNameChoice> choice;
    RoiStructurePtr made;
    // The edit state and what was pasted.
    std::optional<zolib::Polygon> editOutline;
    std::vector<zolib::Polygon> pasted;
    std::vector<bool> pastedAllPlanes;
    bool moveHits = true;
    std::optional<POINT> moveStart;
    // Undo steps, newest last: the structure and the action number.
    std::vector<std::pair<RoiStructurePtr, std::uint32_t>> undo;
    // Undone steps, newest last: the structure and the contours the step had added.
    struct UndoneStep {
        RoiStructurePtr structure;
        std::vector<RoiStructure::Contour> contours;
    };
    std::vector<UndoneStep> redo;
    // Incremented before use, so the first number handed out is 1 and 0 stays free to mean "no
    // number yet" in AddContour.
    std::uint32_t lastAction = 0;
    std::vector<double> imageHeights; // of the structure's series' images with plane geometry
};

// The function-local static is built on first use, so the fakes and the fixture reach the same
// object without passing it around.
inline RoiWorld& World()
{
    static RoiWorld world;
    return world;
}

inline void Call(std::string text)
{
    World().calls.push_back(std::move(text));
}

class RoiFakes final : public RoiStandIn {
public:
    utility::intrusive_ptr<odm::Series> GetStructureImages(IStructure& structure) override
    {
        return Of(structure).images;
    }
    bool HasContours(IStructure& structure) override { return !Of(structure).contours.empty(); }
    bool HasGeometry(IStructure& structure) override { return Of(structure).geometry; }
    std::optional<zolib::Plane> GetReferencePlane(IStructure& structure) override { return Of(structure).reference; }

    utility::intrusive_ptr<IStructure> GetCurrentStructure() override { return World().current; }
    void SetCurrentStructure(const utility::intrusive_ptr<IStructure>& structure) override
    {
        World().current = structure;
        Call("current");
    }
    std::optional<RoiNameChoice> RunRoiNameDialog(const utility::intrusive_ptr<odm::Series>& proposed, CWnd&) override
    {
        World().proposed.push_back(proposed.get());
        return World().choice;
    }
    utility::intrusive_ptr<IStructure> CreateStructure(const utility::intrusive_ptr<odm::Series>&,
                                                       const std::wstring& name) override
    {
        World().made = new RoiStructure();
        // A new structure starts without geometry, unlike a RoiStructure a test builds itself,
        // whose flag defaults to true.
        World().made->geometry = false;
        // Each wide character is narrowed on its own, which keeps the text intact for plain ASCII
        // names like the ones used here.
        Call("create " + std::string(name.begin(), name.end()));
        return World().made;
    }
    void SetRoiType(IStructure&, const std::wstring& type) override
    {
        Call("type " + std::string(type.begin(), type.end()));
    }
    void SetColorValue(IStructure&, std::uint8_t red, std::uint8_t green, std::uint8_t blue) override
    {
        // to_string takes the bytes as integers, so 0xF0 is logged as 240 and not as a character.
        Call("colour " + std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue));
    }
    void SetDisplayMode(IStructure&, int mode) override { Call("display " + std::to_string(mode)); }
    void SetResolution(IStructure&, double resolution) override { Call("resolution " + std::to_string(resolution)); }
    void SetVisible(IStructure&, bool visible) override { Call(visible ? "visible" : "hidden"); }
    void SetTransparency(IStructure&, double transparency) override
    {
        Call("transparency " + std::to_string(transparency));
    }
    void AddStructure(IStructure&) override { Call("add"); }
    void ResetEditing() override
    {
        Call("reset editing");
        World().editOutline.reset();
        // Dropping the selection here is what lets OnGeometryChanged show whether editing was
        // reset before the rebuild or not.
        Global_C::Instance().ClearSelectedContour();
    }
    int GetContourMode() override { return World().contourMode; }
    void SetContourMode(int mode) override { World().contourMode = mode; }
    void DeleteContourOnPlane(IStructure&, const zolib::Plane& plane) override
    {
        // The call is logged and the contour stays in the structure, so a test checks the log and
        // not the contour count.
        Call("delete on " + std::to_string(-plane.D()));
    }
    bool HasContourOnPlane(IStructure& structure, const zolib::Plane& plane) override
    {
        return Of(structure).FindContour(plane) != nullptr;
    }
    std::int32_t GetContourCount(IStructure& structure) override
    {
        return static_cast<std::int32_t>(Of(structure).contours.size());
    }
    bool HasReconstructedSurface(IStructure& structure) override { return Of(structure).surface; }
    bool HasOutlineOnPlane(IStructure& structure, const zolib::Plane& plane, IFrameView&) override
    {
        // An interpolated entry with an empty polygon list counts as no outline, just like a
        // missing entry.
        return !GetInterpolatedOutline(structure, plane).empty();
    }
    std::vector<zolib::Polygon3> GetInterpolatedOutline(IStructure& structure, const zolib::Plane& plane) override
    {
        for (const auto& [height, polygons] : Of(structure).interpolated)
            if (SamePlane(AxialAt(height), plane))
                return polygons;
        return {};
    }
    bool AddContour(IStructure& structure, const zolib::Plane& plane, const std::vector<zolib::Polygon3>& polygons,
                    std::uint32_t action) override
    {
        RoiStructure& fake = Of(structure);
        // 0 asks for a step of its own. A caller that wants several contours undone together takes
        // one number from NewUndoActionId and passes it each time.
        if (action == 0)
            action = NewUndoActionId();
        // Only the newest step is compared, so contours of one step must be added in succession.
        // Adding planes 2 and 3 under action 2 gives a single undo entry.
        if (World().undo.empty() || World().undo.back().second != action)
            World().undo.emplace_back(RoiStructurePtr(&fake), action);
        // A fresh contour ends the chance to redo, as the undone steps no longer follow from the
        // present state.
        World().redo.clear();
        fake.contours.push_back({plane, polygons, action});
        Call("contour on " + std::to_string(-plane.D()) + " action " + std::to_string(action));
        return true;
    }
    NearbyContours FindContoursAround(IStructure& structure, double position) override
    {
        NearbyContours around;
        for (const RoiStructure::Contour& contour : Of(structure).contours) {
            const double height = -contour.plane.D();
            NearbyContour found{height, contour.polygons};
            // For contours at 3 and 7 and position 5, below becomes 3 and atOrAbove 7. A contour
            // exactly at the position counts as atOrAbove, and of two at the same height the first
            // one stays.
            if (height < position && (!around.below || height > around.below->position))
                around.below = found;
            if (height >= position && (!around.atOrAbove || height < around.atOrAbove->position))
                around.atOrAbove = found;
        }
        return around;
    }
    std::vector<zolib::Plane> GetSeriesImagePlanes(IStructure&) override
    {
        std::vector<zolib::Plane> planes;
        for (double height : World().imageHeights)
            planes.push_back(AxialAt(height));
        return planes;
    }
    void ResetState(IStructure&) override { Call("state 0"); }
    void SetStructuresModified(IStructure&) override { Call("modified"); }
    void CancelReconstruction(IStructure&) override { Call("cancel reconstruction"); }
    void RestartReconstruction(IStructure&) override { Call("restart reconstruction"); }
    void OnGeometryChanged(IStructure&) override
    {
        // Reads the global selection at the moment of the call, so the log proves the order of
        // reset and rebuild and not merely that both happened.
        Call(Global_C::Instance().GetSelectedContour().IsValid() ? "rebuilt while selected" : "rebuilt");
    }
    bool HasValidEditOutline() override { return World().editOutline.has_value(); }
    void DeleteSelectedContour() override
    {
        Call("delete selected");
        World().editOutline.reset();
    }
    void PasteOutline(IStructure&, const zolib::Polygon& outline, IFrameView&, int mode, bool allPlanes) override
    {
        // pasted and pastedAllPlanes grow together; the same index in both belongs to one paste.
        World().pasted.push_back(outline);
        World().pastedAllPlanes.push_back(allPlanes);
        Call("paste mode " + std::to_string(mode));
    }
    // As the structure handler: an outline of fewer than 3 points or with an empty box is refused.
    bool SetEditOutline(const zolib::Polygon& outline, IFrameView&) override
    {
        // The old outline goes first, so a refused one leaves no valid outline behind.
        World().editOutline.reset();
        if (outline.GetSize() < 3)
            return false;
        zolib::Polygon copy(outline);
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        copy.GetBounds(left, top, right, bottom);
        // Points on one horizontal or vertical line have a box without area: (0, 0), (1, 0), (2,
        // 0) give top equal to bottom and are refused.
        if (right <= left || bottom <= top)
            return false;
        World().editOutline = outline;
        return true;
    }
    bool StartContourMove(IFrameView&, POINT point) override
    {
        if (!World().moveHits)
            return false;
        World().moveStart = point;
        return true;
    }
    bool CanUndo() override { return !World().undo.empty(); }
    utility::intrusive_ptr<IStructure> GetUndoOwnerStructure() override
    {
        return World().undo.empty() ? nullptr : World().undo.back().first;
    }
    bool Undo() override
    {
        if (World().undo.empty())
            return false;
        // This copies the entry, so the structure is still held after pop_back destroys the one in
        // the list.
        const auto [structure, action] = World().undo.back();
        World().undo.pop_back();
        RoiWorld::UndoneStep undone{structure, {}};
        // The contours are saved before erase_if drops them; Redo has no other source for them.
        for (const RoiStructure::Contour& contour : structure->contours)
            if (contour.action == action)
                undone.contours.push_back(contour);
        std::erase_if(structure->contours, [action](const RoiStructure::Contour& c) { return c.action == action; });
        World().redo.push_back(std::move(undone));
        Call("undo " + std::to_string(action));
        return true;
    }
    bool CanRedo() override { return !World().redo.empty(); }
    utility::intrusive_ptr<IStructure> GetRedoOwnerStructure() override
    {
        return World().redo.empty() ? nullptr : World().redo.back().structure;
    }
    bool Redo() override
    {
        if (World().redo.empty())
            return false;
        RoiWorld::UndoneStep step = std::move(World().redo.back());
        World().redo.pop_back();
        // A step whose contours were already gone when it was undone has no number to read and
        // gets 0.
        const std::uint32_t action = step.contours.empty() ? 0 : step.contours.front().action;
        // The contours go back directly, with their old action number, and not through AddContour,
        // which would clear the remaining redo steps.
        for (const RoiStructure::Contour& contour : step.contours)
            step.structure->contours.push_back(contour);
        World().undo.emplace_back(step.structure, action);
        Call("redo " + std::to_string(action));
        return true;
    }
    std::uint32_t NewUndoActionId() override { return ++World().lastAction; }
};

// The view: the world's transformation plane, the 2D coordinates twice x and y, the view mode it
// takes, a copy that answers as the world says, a bitmap view while the world says so, and the
// end of the bolus points recorded.
class RoiView final : public viewfakes::View {
public:
    std::optional<zolib::Plane> GetTransformationPlane() override { return World().viewPlane; }
    bool ShowsImagePlane() override { return true; }
    std::optional<zolib::Point2> ToViewCoordinates(const zolib::Point3& point) override
    {
        if (!World().viewPlane)
            return std::nullopt;
        // The factor 2 makes converted points differ from raw ones: (3, 4, 5) becomes (6, 8), so a
        // missing conversion shows up.
        return zolib::Point2(2.0 * point.x, 2.0 * point.y);
    }
    bool CopyViewToClipboard() override
    {
        Call("view copies");
        return World().viewCopies;
    }
    void SetViewMode(int mode, bool reset) override
    {
        viewMode = mode;
        viewfakes::View::SetViewMode(mode, reset);
    }
    IFrameBitmapView* AsFrameBitmapView() override { return World().bitmapView ? this : nullptr; }
    void StopBolusPoints() override { Call("stop bolus points"); }
};

class RoiCommandTest : public ::testing::Test {
public:
    RoiCommandTest()
    {
        // The world is reset before the fakes are installed and the structure is made, so nothing
        // set below is lost and no answer of an earlier test remains.
        World() = RoiWorld{};
        SetRoiServices(std::make_unique<RoiFakes>());
        RegisterOpenStudies(&m_openStudies);
        area.panes = {&pane};
        pane.views = viewfakes::Cells({&view});
        pane.selected = 0;
        viewfakes::TheWorld().areas = {&area};
        view.name = "view";
        view.pane = &pane;
        view.segment = &segment;
        view.kind = 0xb;
        frame.emplace();
        // The pointer can be taken only once emplace has built the frame inside the optional.
        view.frame = &*frame;
        images = m_study.AddSeries();
        viewfakes::Show(view, images);
        structure = new RoiStructure();
        structure->images = images;
        structure->reference = AxialAt(5.0);
        World().current = structure;
        Global_C::Instance().ClearSelectedContour();
        OpenClipboard(nullptr);
        // The clipboard is shared by the whole desktop session, so whatever lies there would
        // otherwise leak into the tests.
        EmptyClipboard();
        CloseClipboard();
    }
    ~RoiCommandTest() override
    {
        // The frame goes first, while the view, the services and the registered studies it may use
        // are still in place.
        frame.reset();
        Global_C::Instance().ClearSelectedContour();
        // The static world would otherwise keep its references to structures, and through them to
        // series, beyond the test.
        World() = RoiWorld{};
        view.series = nullptr;
        view.image = nullptr;
        RegisterOpenStudies(nullptr);
        SetRoiServices(nullptr);
        SetViewBaseServices(nullptr);
    }

    // The structure's selectable contour selected.
    void SelectContour(const zolib::Polygon3& polygon)
    {
        // Index 0 and the Selectable() pointer are the pair GetContourPolygon answers for, so the
        // reference leads to this polygon.
        structure->selectable = polygon;
        ContourRef_C reference;
        reference.Set(structure, structure->Selectable(), 0);
        Global_C::Instance().SetSelectedContour(reference);
    }
    // Runs the handler even when State reports the command as disabled, so tests can also check
    // what the handler itself refuses.
    void Run(UINT id) { framestest::RunCommandHandler(*frame, id); }
    std::pair<bool, int> State(UINT id) { return framestest::CommandState(*frame, id); }

private:
    viewfakes::FakeServices m_fakes; // installed first; the fixture's own services replace some
    framestest::StateOpenStudies m_openStudies;
    dimensiontest::StudySeries m_study;

public:
    viewfakes::FakeWorkingArea area;
    viewfakes::FakePane pane;
    viewfakes::Segment segment;
    RoiView view;
    SeriesPtr images;
    RoiStructurePtr structure;
    std::optional<CMainFrame> frame;
};

}
