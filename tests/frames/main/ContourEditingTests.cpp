// When the contour tools may edit a structure in a view: the view's kind, its transformation,
// the images it shows, and the plane the structure's contours already lie in.
#include "app/core/CViewContext.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Rois.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace contour_editing_tests {

using SeriesPtr = utility::intrusive_ptr<odm::Series>;

// An image view unless told otherwise, showing a series of the test's study.
struct ContourView final : framestest::FakeView {
    // Starts as the kind of the table's image-view rows. The loop overwrites it per case, while
    // the null-structure check at the end relies on it.
    ContourView() { kind = 0xb; }
    utility::intrusive_ptr<odm::Series> shown;
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return shown; }
};

// Holds its answers as plain fields that ContourRois reads back, so a case is arranged by setting
// fields, without real contour data.
class ContourStructure final : public IStructure {
public:
    std::wstring GetName() override { return L"Liver"; }
    SeriesPtr images;
    bool contours = false;
    bool geometry = false;
    std::optional<zolib::Plane> reference;
};

// The cast is unchecked: while ContourRois is installed, a structure handed to it has to be a
// ContourStructure.
ContourStructure& StructureOf(IStructure& structure)
{
    return static_cast<ContourStructure&>(structure);
}

class ContourRois final : public RoiStandIn {
public:
    SeriesPtr GetStructureImages(IStructure& structure) override { return StructureOf(structure).images; }
    bool HasContours(IStructure& structure) override { return StructureOf(structure).contours; }
    bool HasGeometry(IStructure& structure) override { return StructureOf(structure).geometry; }
    // An empty result means that the structure has no reference plane, which is a separate matter
    // from having no geometry.
    std::optional<zolib::Plane> GetReferencePlane(IStructure& structure) override
    {
        return StructureOf(structure).reference;
    }
};

class MainFrameContourEditing : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        framestest::MainFrameTest::SetUp();
        // Installed once the base fixture is up and taken out before the base goes down, so the
        // two steps mirror each other.
        SetRoiServices(std::make_unique<ContourRois>());
    }
    void TearDown() override
    {
        SetRoiServices(nullptr);
        framestest::MainFrameTest::TearDown();
    }
    studytest::StudyCloser m_closer;
};

TEST_F(MainFrameContourEditing, TheViewAndTheContoursDrawnAlreadyDecide)
{
    const std::string uid = studytest::kRoot + "154.2";
    const auto study = m_closer.Keep(Study_C::Create(studytest::MakeRecord(uid), false));
    // Both series belong to one study and have the same modality, so the row with other images
    // differs from the accepted one only in the series itself.
    const SeriesPtr shown = studytest::SampleStore::MakeSeries(study, uid + ".1", 1, "CT");
    const SeriesPtr other = studytest::SampleStore::MakeSeries(study, uid + ".2", 2, "CT");
    // The first three numbers are the normal and the last is the offset. Negating all four, as the
    // reversed-plane row does, describes the same points with the opposite normal.
    const zolib::Plane axial(0.0, 0.0, 1.0, -12.5);

    struct Case {
        std::string name;
        std::uint32_t type;
        bool transformation;
        bool otherImages;
        bool contours;
        bool geometry;
        std::optional<zolib::Plane> reference;
        bool expected;
    };
    // A refused row differs from an accepted one in little more than the condition it tests. Two
    // offsets bracket the tolerance: 12.50005 is 0.00005 from 12.5 and passes, 12.5002 is 0.0002
    // away and fails. Without a reference plane the geometry flag decides: true is accepted, false
    // refused.
    const Case cases[] = {
        {"an image view without contours yet", 0xb, true, false, false, false, std::nullopt, true},
        {"a section view", 0x13, true, false, false, false, std::nullopt, true},
        {"a CPR transversal view", 0x1003, true, false, false, false, std::nullopt, true},
        {"a 3D view", 0x5, true, false, false, false, std::nullopt, false},
        {"a view without a transformation", 0xb, false, false, false, false, std::nullopt, false},
        {"a view of other images", 0xb, true, true, false, false, std::nullopt, false},
        {"contours on the view's plane", 0xb, true, false, true, true, axial, true},
        {"contours on the reversed plane", 0xb, true, false, true, true, zolib::Plane(0.0, 0.0, -1.0, 12.5), true},
        {"contours 5e-5 away", 0xb, true, false, true, true, zolib::Plane(0.0, 0.0, 1.0, -12.50005), true},
        {"contours 2e-4 away", 0xb, true, false, true, true, zolib::Plane(0.0, 0.0, 1.0, -12.5002), false},
        {"contours on a parallel plane", 0xb, true, false, true, true, zolib::Plane(0.0, 0.0, 1.0, -15.0), false},
        {"contours with a geometry but no reference plane", 0xb, true, false, true, true, std::nullopt, true},
        {"contours without a geometry", 0xb, true, false, true, false, std::nullopt, false},
    };
    CMainFrame frame;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The view and the structure are made anew in each pass, so a plane or flag set for one
        // case cannot reach the next. Only the frame is shared.
        ContourView view;
        view.kind = test.type;
        // A view whose plane is left unset plays the one without a transformation.
        if (test.transformation)
            view.plane = axial;
        view.shown = shown;
        utility::intrusive_ptr<ContourStructure> structure(new ContourStructure);
        structure->images = test.otherImages ? other : shown;
        structure->contours = test.contours;
        structure->geometry = test.geometry;
        structure->reference = test.reference;
        EXPECT_EQ(frame.CanEditContoursInView(&view, structure), test.expected);
    }
    ContourView view;
    view.plane = axial;
    // The view has an accepted kind and a plane, and a null structure still has to give a plain
    // refusal.
    EXPECT_FALSE(frame.CanEditContoursInView(&view, nullptr));
}

}
