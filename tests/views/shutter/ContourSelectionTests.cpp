// Selecting structure contours and editing structures in a bitmap view: a press on a contour of
// the current structure selects that contour for editing, one on another structure makes it the
// current structure; the release of a handle drag puts the edited polygon in place of the contour
// (or adds it as a new contour of a pasted region); the structure editor's press, its completion
// and its end when its structure changes or loses its contours.
#include "tests/views/shutter/HookViewScene.h"

#include "frames/generic/ViewModes.h"
#include "frames/neighbours/Rois.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shuttertest {
namespace {

// The application's current structure, and what was asked of the structure handler.
class StandInRois : public RoiStandIn {
public:
    explicit StandInRois(Journal& journal) : m_journal(journal) {}
    utility::intrusive_ptr<IStructure> GetCurrentStructure() override { return current; }
    void SetCurrentStructure(const utility::intrusive_ptr<IStructure>& structure) override
    {
        m_journal.calls.push_back("current " + (structure != nullptr ? ToText(structure->GetName()) : "none"));
        current = structure;
    }
    void ResetEditing() override { m_journal.calls.push_back("clear selection"); }
    int GetContourMode() override { return 1; }
    bool HasContours(IStructure&) override { return hasContours; }

    utility::intrusive_ptr<IStructure> current;
    bool hasContours = false;

private:
    static std::string ToText(const std::wstring& text) { return std::string(text.begin(), text.end()); }
    Journal& m_journal;
};

class ContourSelection : public HookViewScene {
protected:
    void SetUp() override
    {
        HookViewScene::SetUp();
        auto standIn = std::make_unique<StandInRois>(journal);
        rois = standIn.get();
        SetRoiServices(std::move(standIn));
        view->planeGeometry = &geometry;
        aortaObject = new NamedStructure(L"Aorta");
        aorta = utility::intrusive_ptr<IStructure>(aortaObject);
        zolib::Polygon3 polygon;
        polygon.AddPoint(geometry.ImageToPatient(zolib::Point2{0.2, 0.5}));
        polygon.AddPoint(geometry.ImageToPatient(zolib::Point2{0.8, 0.5}));
        structures->contours.push_back({aorta, nullptr, {polygon}});
    }
    void TearDown() override
    {
        SetRoiServices(nullptr);
        HookViewScene::TearDown();
    }

    StandInRois* rois = nullptr;
    NamedStructure* aortaObject = nullptr; // aorta keeps it
    utility::intrusive_ptr<IStructure> aorta;
};

TEST_F(ContourSelection, APressSelectsTheHitContourOfTheCurrentStructureOrMakesItsStructureCurrent)
{
    const struct {
        const char* name;
        bool aortaCurrent;
        POINT point;
        std::vector<std::string> calls;
    } cases[] = {
        {"the current structure's contour", true, {100, 101}, {"select contour 0"}},
        {"another structure's contour", false, {100, 101}, {"clear selection", "current Aorta"}},
        {"no contour", false, {100, 150}, {"clear selection"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rois->current = c.aortaCurrent ? aorta : nullptr;
        journal.calls.clear();
        view->OnSelectContourButtonDown(MK_LBUTTON, c.point);
        EXPECT_EQ(journal.calls, c.calls);
    }
    view->planeGeometry = nullptr;
    journal.calls.clear();
    view->OnSelectContourButtonDown(MK_LBUTTON, POINT{100, 101});
    EXPECT_TRUE(journal.calls.empty()) << "without a plane geometry a press selects nothing";
}

TEST_F(ContourSelection, AHandleDragReplacesTheSelectedContourOrAddsAPastedOne)
{
    structures->handleUnderCursor = true;
    view->OnSelectContourButtonDown(MK_LBUTTON, POINT{100, 100});
    EXPECT_TRUE(journal.calls.empty()) << "the handle editor takes the press";
    structures->draggedPolygon.AddPoint(zolib::Point2{0.1, 0.1});
    structures->draggedPolygon.AddPoint(zolib::Point2{0.2, 0.1});
    structures->draggedPolygon.AddPoint(zolib::Point2{0.2, 0.2});
    view->OnSelectContourButtonUp(MK_LBUTTON, POINT{110, 100});
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"replace contour by 3"}));
    // A pasted region becomes a new contour once, in the application's contour mode.
    view->SetPastedRoi(true);
    journal.calls.clear();
    view->OnSelectContourButtonUp(MK_LBUTTON, POINT{110, 100});
    view->OnSelectContourButtonUp(MK_LBUTTON, POINT{110, 100});
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"add contour of 3 in mode 1", "replace contour by 3"}));
    structures->dragAccepted = false;
    journal.calls.clear();
    view->OnSelectContourButtonUp(MK_LBUTTON, POINT{110, 100});
    EXPECT_TRUE(journal.calls.empty()) << "a refused drag changes no contour";
}

TEST_F(ContourSelection, TheStructureEditorTakesPressesAndEndsWhenItsStructureChangesOrLosesItsContours)
{
    EXPECT_EQ(view->OnStructureEditButtonDown(POINT{50, 50}), E_FAIL) << "no editor";
    structures->editorStructure = aorta.get();
    structures->structureEditorEntries = 2;
    EXPECT_EQ(view->OnStructureEditButtonDown(POINT{50, 50}), S_OK);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"editor press"}));
    structures->structureEditorEntries = 4;
    journal.calls.clear();
    EXPECT_EQ(view->OnStructureEditButtonDown(POINT{50, 50}), S_OK);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"editor press", "finish editor", "clear edited contour"}));

    const utility::intrusive_ptr<IStructure> other(new NamedStructure(L"Spine"));
    const struct {
        const char* name;
        UINT_PTR code;
        IStructure* structure;
        bool hasContours;
        bool ends;
    } cases[] = {
        {"another structure changed", 95, other.get(), false, false},
        {"the edited structure changed", 95, aorta.get(), false, true},
        {"the edited structure lost its contours", 85, aorta.get(), false, true},
        {"the edited structure still has contours", 85, aorta.get(), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rois->hasContours = c.hasContours;
        aortaObject->hasGeometry = c.hasContours;
        // An edit that ended left the tool; each case starts in it again.
        SetAction(frames::VM_ROI_BOLUS_POINTS);
        journal.calls.clear();
        if (c.code == 95)
            view->OnStructureChangedNotification(reinterpret_cast<UINT_PTR>(c.structure), 0);
        else
            view->OnStructureRemovedNotification(reinterpret_cast<UINT_PTR>(c.structure), 0);
        EXPECT_EQ(journal.Count("clear edited contour"), c.ends ? 1 : 0);
    }
}

}
}
