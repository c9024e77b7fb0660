// Bringing a structure onto the active view: contours on planes of existing images move the
// view to the last plane's image, a contour plane between the slices gets a section view, and a
// structure without contours shows its whole series; over a stack of real object-model images at
// heights 1, 2 and 3 and fake views, sections and structures.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/SectionViews.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/main/DerivedViewTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace structure_reaction_tests {

using derivedviews::ImagePtr;
using derivedviews::SeriesPtr;
using viewfakes::As;
using viewfakes::View;

// The plane z = height, normal +z, as the axial images lie.
zolib::Plane Axial(double height)
{
    // A plane holds the points where z + d = 0, so the last coefficient is the negated height:
    // Axial(1.5) stores -1.5, and SetPlane below negates it again to print z=1.5.
    return zolib::Plane(0.0, 0.0, 1.0, -height);
}

// What the fakes read and write in place of state of their own. A case arranges it before the
// call, the fakes append to the effects in the order they are called, and the test compares that
// list as a whole, so an extra or misplaced call fails the case.
struct Record {
    std::vector<std::string> effects;
    std::optional<zolib::Plane> viewPlane; // the view's transformation plane
    bool imagePlane = true;                // the view shows an image plane of its own
    bool canBuildVolume = true;
    std::set<const View*> sections; // the views that are section views
    View* made = nullptr;           // the section view a replacement makes
    View* curvedFirst = nullptr;    // the first section view of a curved-reformation area
    std::vector<ImagePtr> images;   // the stack, to name shown images
};

// The fakes are handed over to the service registrations and the message box replacement is a
// plain function, so they reach the record through this one static object. It outlives a test,
// which is why the fixture's constructor resets it.
Record& TheRecord()
{
    static Record record;
    return record;
}

void Effect(const std::string& effect)
{
    TheRecord().effects.push_back(effect);
}

// Names an image by its one-based place in the stack. As the stack lies at heights 1, 2 and 3,
// "image 2" is also the image at z = 2. An image outside the stack, such as that of the other
// series, becomes "other".
std::string NameOf(const ImagePtr& image)
{
    const std::vector<ImagePtr>& images = TheRecord().images;
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (images[i] == image)
            return std::to_string(i + 1);
    }
    return "other";
}

// Answers in place of the real message box, so that a refusal becomes an effect. The text is
// compared with the loaded string resources rather than with literal wording; an unexpected
// message is recorded as "box", which no case expects, and so fails the case.
int RecordingBox(HWND, LPCWSTR text, LPCWSTR, UINT style, WORD)
{
    const std::wstring shown = text != nullptr ? text : L"";
    const std::string kind = (style & MB_YESNO) == MB_YESNO ? "question " : "ok ";
    if (shown == LoadStringText(IDS_CANNOT_EDIT_ROI_ON_EMBEDDED_MPR))
        Effect(kind + "cannot edit on embedded MPR");
    else if (shown == LoadStringText(IDS_CANNOT_CHANGE_SERIES_IN_MANUAL_REG))
        Effect(kind + "cannot change series in manual registration");
    else
        Effect("box");
    return IDOK;
}

// The flag for contours and the list of planes are independent: a structure can claim contours
// while its list is empty, as it does in the cases that refuse before they reach the planes.
class Structure final : public IStructure {
public:
    std::wstring GetName() override { return L"Liver"; }
    utility::intrusive_ptr<odm::Series> images;
    bool contours = true;
    std::vector<zolib::Plane> planes;
    // The plane z = 0 lies on none of the images, so a match with the view's plane can come from
    // the direction alone and not from the height.
    std::optional<zolib::Plane> reference = Axial(0.0);
};

// The cast is unchecked. It holds because the structures these tests pass to the frame are made as
// this type.
Structure& StructureOf(IStructure& structure)
{
    return static_cast<Structure&>(structure);
}

// Answers from the fields of the structure it is asked about. Contours and geometry follow the
// same flag, so a case "without contours" is one without geometry as well.
class Rois final : public RoiStandIn {
public:
    utility::intrusive_ptr<odm::Series> GetStructureImages(IStructure& s) override { return StructureOf(s).images; }
    bool HasContours(IStructure& s) override { return StructureOf(s).contours; }
    bool HasGeometry(IStructure& s) override { return StructureOf(s).contours; }
    std::optional<zolib::Plane> GetReferencePlane(IStructure& s) override { return StructureOf(s).reference; }
    std::vector<zolib::Plane> GetContourPlanes(IStructure& s) override { return StructureOf(s).planes; }
};

// A view the reaction may make or choose: its activation is an effect and selects its cell.
class ReactionView final : public View {
public:
    // Looks for itself among the cells of its own pane and selects that cell there; other panes
    // keep their selection. That difference decides the two curved-reformation cases: a view in
    // the same pane becomes the selected one, a view in the second pane leaves the first pane's
    // selection on the original view.
    void Select() override
    {
        Effect("activate " + name);
        if (pane != nullptr) {
            for (std::size_t cell = 0; cell < pane->views.size(); ++cell) {
                if (pane->views[cell] == this)
                    pane->selected = static_cast<int>(cell);
            }
        }
    }
};

class Views final : public viewfakes::FakeViewBase {
public:
    // A purpose other than 11 is answered with false whatever the case has set, so a query with
    // the wrong purpose shows up as a missing view change.
    bool CanBuildVolumeFromSelection(int purpose, const CImageSelection&) override
    {
        return purpose == 11 && TheRecord().canBuildVolume;
    }
    // Records the mode and then lets the base fake build the selection, so the code under test
    // goes on with the base's result. The mode tells the two paths apart: 19 in the cases with
    // contours, 11 in those without.
    std::shared_ptr<CImageSelection> BuildImageSelection(int mode, const SeriesPtr& series) override
    {
        Effect("selection " + std::to_string(mode));
        return viewfakes::FakeViewBase::BuildImageSelection(mode, series);
    }
};

class Sections final : public SectionViewStandIn {
public:
    CSectionView* AsSectionView(IFrameView& view) override
    {
        // Membership in the record's set decides, not the type of the view, so one and the same
        // view object can play an image view in one case and a section view in the next.
        return TheRecord().sections.contains(As<View>(&view)) ? As<CSectionView>(&view) : nullptr;
    }
    bool ShowsSeries(CSectionView& view, const SeriesPtr& series) override { return As<View>(&view)->series == series; }
    IFrameView* ReplaceWithSectionView(IFrameView& view, const std::shared_ptr<CImageSelection>&, const SeriesPtr&,
                                       const ImageData::ViewSettings* settings, int orientation) override
    {
        // Recorded before the outcome is known, so a refused replacement still leaves its trace.
        // Of the settings just their presence is noted, which is what separates a view of the same
        // series from a view of another one.
        Effect("replace " + As<View>(&view)->name + (settings != nullptr ? " with settings" : "") + " orientation " +
               std::to_string(orientation));
        View* made = TheRecord().made;
        // The new view has to count as a section view from here on, or AsSectionView would answer
        // null for it. With no view to make, the set stays as it is.
        if (made != nullptr)
            TheRecord().sections.insert(made);
        return As<IFrameView>(made);
    }
    void SetPlane(CSectionView& view, const zolib::Plane& plane, bool update) override
    {
        std::ostringstream text;
        // The negated D equals the height just for a normal of +z, which is how the contour planes
        // here are built. No case expects "quietly", so each plane that is set must come with an
        // update.
        text << As<View>(&view)->name << " plane z=" << -plane.D() << (update ? "" : " quietly");
        Effect(text.str());
    }
};

class Areas final : public viewfakes::FakeWorkingAreas {
public:
    // Gives the same answer for whichever view asks; null stands for an area without a first
    // section view.
    IFrameView* GetCurvedMPRFirstSectionView(IFrameView&) override { return As<IFrameView>(TheRecord().curvedFirst); }
};

// The working area of the panes: restoring its enlarged pane is one of the effects.
class RestoringArea final : public viewfakes::FakeWorkingArea {
public:
    void RestoreMaximizedPane() override { Effect("restore enlarged pane"); }
};

// A pane whose shown images and emptied cells are effects.
class StructurePane final : public viewfakes::FakePane {
public:
    bool ShowImageInView(IFrameView& view, const ImagePtr& image) override
    {
        Effect(As<View>(&view)->name + " shows image " + NameOf(image));
        return true;
    }
    bool ShowImageListInView(IFrameView& view, const utility::intrusive_ptr<odm::ImageList_C>& images) override
    {
        // A null list is written as 0 images instead of being dereferenced.
        Effect(As<View>(&view)->name + " shows " + std::to_string(images ? images->size() : 0) + " images");
        return true;
    }
    bool ClearView(std::int32_t cell) override
    {
        Effect("clear cell " + std::to_string(cell));
        return true;
    }
};

// The two ways of showing a selection get different wording, so a case can tell whether the linked
// pair as a whole or the single segment took the series. Neither changes the series of the view;
// the expected plane change follows all the same.
class Segments final : public framefakes::FakeScreenSegments {
public:
    Segments() : FakeScreenSegments(&viewfakes::TheWorld().segmentManager) {}
    void ShowSelectionInSegment(IFrameSegmentManager&, IFrameSegment&, const CImageSelection&) override
    {
        Effect("pair shows selection");
    }
    bool ShowSelectionInView(IFrameSegmentManager&, IFrameView& view, const CImageSelection&, int role) override
    {
        Effect("segment of " + As<View>(&view)->name + " shows selection as " + std::to_string(role));
        return true;
    }
};

// The members are public because the case table's lambdas reach them through a StructureReaction
// reference. The test body belongs to a derived class, and C++ does not let that class use
// protected members through a reference to its base.
class StructureReaction : public derivedviews::DerivedViewTest {
public:
    StructureReaction()
    {
        // Has to come before the stack is made below, as AddStack fills the record's image list. A
        // later reset would empty that list and NameOf would call each image "other".
        TheRecord() = Record{};
        SetViewBaseServices(std::make_unique<Views>());
        SetWorkingAreaServices(std::make_unique<Areas>());
        SetScreenSegmentServices(std::make_unique<Segments>());
        SetSectionViewServices(std::make_unique<Sections>());
        SetRoiServices(std::make_unique<Rois>());
        platform::RegisterMessageBoxReplacement(&RecordingBox);
        stack = AddStack(3, 1, TheRecord().images);
        // Its images go into a list of their own and not into the record, so this series can be
        // shown without its image being taken for one of the stack.
        other = AddStack(1, 1, otherImages);
        structure = new Structure();
        structure->images = stack;
        viewfakes::Show(view, stack);
        // The view lies in this fixture's pane rather than the scene's.
        area.panes = {&pane};
        pane.views = viewfakes::Cells({&view});
        pane.selected = 0;
        view.pane = &pane;
        // Both panes share the recording area, so restoring the enlarged pane is noted whichever
        // of the two it is asked through.
        pane.area = second.area = &restoring;
        made.name = "section";
        made.pane = &pane;
        made.segment = &segment;
        TheRecord().made = &made;
        // The view looks across the contours (sagittal) unless a case turns it.
        TheRecord().viewPlane = zolib::Plane(1.0, 0.0, 0.0, 0.0);
    }
    // Runs before the members and the base fixture are destroyed, so the box replacement and the
    // ROI services are gone by the time the structure and the panes go.
    ~StructureReaction() override
    {
        platform::RemoveMessageBoxReplacement();
        SetRoiServices(nullptr);
    }

    SeriesPtr stack;
    SeriesPtr other;
    std::vector<ImagePtr> otherImages;
    utility::intrusive_ptr<Structure> structure;
    ReactionView made;
    ReactionView curved;
    RestoringArea restoring;
    StructurePane pane;   // stands in for the scene's pane
    StructurePane second; // a pane after the view's own
};

// Runs all arrangements against one frame and one fixture. Each case starts from the same default:
// an image view of the stack, alone in the selected cell, looking across a structure that has
// contours but no planes yet.
TEST_F(StructureReaction, EachArrangementBringsTheStructureOnScreenOrRefuses)
{
    struct Case {
        const char* name;
        // Changes just what differs from the defaults that the loop below restores. The fixture
        // comes in as an argument, so the lambdas capture nothing.
        std::function<void(StructureReaction&)> arrange;
        bool result;
        std::vector<std::string> effects;
    };
    const Case cases[] = {
        {"contours on existing planes move the view to the last plane's image",
         [](StructureReaction& t) {
             // All three heights have an image, and the order matters: the last entry is 2, so
             // image 2 is expected and not image 3, the highest.
             t.structure->planes = {Axial(1.0), Axial(3.0), Axial(2.0)};
         },
         true,
         {"view shows image 2"}},
        {"a plane within 0.01 of an image counts as the image's plane",
         [](StructureReaction& t) { t.structure->planes = {Axial(2.008)}; },
         true,
         {"view shows image 2"}},
        {"the view showing the series in the reference orientation moves nothing",
         [](StructureReaction& t) {
             t.structure->planes = {Axial(1.0), Axial(3.0)};
             // This is -z + 2 = 0, the plane z = 2 seen from the other side. It lies on neither
             // contour and its normal is opposite to the reference plane's, yet it counts as the
             // same orientation: sign and height are ignored.
             TheRecord().viewPlane = zolib::Plane(0.0, 0.0, -1.0, 2.0);
         },
         true,
         {}},
        {"a view without an image plane of its own is moved although its plane fits",
         [](StructureReaction& t) {
             t.structure->planes = {Axial(3.0)};
             TheRecord().viewPlane = Axial(1.0);
             // This flag makes the difference: the view's plane has the reference orientation, but
             // without an image plane of its own that match does not count and the view is moved
             // to z = 3.
             TheRecord().imagePlane = false;
         },
         true,
         {"view shows image 3"}},
        {"a linked pair refuses to move to the image",
         [](StructureReaction& t) {
             // There is an image at height 1 and the view looks across it, so a move is due. The
             // message is the only effect expected: the refusal comes before an image is shown.
             t.structure->planes = {Axial(1.0)};
             t.segment.linkedPair = true;
         },
         false,
         {"ok cannot edit on embedded MPR"}},
        {"a plane between the slices replaces the image view by a section view there",
         [](StructureReaction& t) {
             // Height 1 has an image, 1.5 and 2.5 have none. The section is expected at 1.5, the
             // first plane without an image, unlike the existing planes, where the last one
             // counts.
             t.structure->planes = {Axial(1.0), Axial(1.5), Axial(2.5)};
         },
         true,
         {"selection 19", "replace view with settings orientation 1", "section plane z=1.5"}},
        {"a view of another series gets its section view without settings",
         [](StructureReaction& t) {
             t.structure->planes = {Axial(1.5)};
             viewfakes::Show(t.view, t.other);
         },
         true,
         {"selection 19", "replace view orientation 1", "section plane z=1.5"}},
        {"a pane that refuses a section view leaves the structure off screen",
         [](StructureReaction& t) {
             t.structure->planes = {Axial(1.5)};
             // The selection is built and the replacement attempted before the refusal, but no
             // plane may be set afterwards because there is no view to set it on.
             TheRecord().made = nullptr;
         },
         false,
         {"selection 19", "replace view with settings orientation 1"}},
        {"a section view of the series moves to the plane",
         [](StructureReaction& t) {
             t.structure->planes = {Axial(1.5)};
             // Turns the default view itself into a section view, so it is moved in place and no
             // replacement is expected.
             TheRecord().sections.insert(&t.view);
         },
         true,
         {"selection 19", "view plane z=1.5"}},
        {"a section view already in the contours' orientation stays",
         [](StructureReaction& t) {
             t.structure->planes = {Axial(1.5)};
             TheRecord().sections.insert(&t.view);
             // The view lies at 1.2 and the contour at 1.5. Equal orientation is enough here, so
             // the difference in height moves nothing, and not even a selection is built.
             TheRecord().viewPlane = Axial(1.2);
         },
         true,
         {}},
        {"a section view of another series takes the series into its segment",
         [](StructureReaction& t) {
             t.structure->planes = {Axial(1.5)};
             TheRecord().sections.insert(&t.view);
             viewfakes::Show(t.view, t.other);
         },
         true,
         {"selection 19", "segment of view shows selection as 0", "view plane z=1.5"}},
        {"a section view of another series in a linked pair changes the pair's series",
         [](StructureReaction& t) {
             t.structure->planes = {Axial(1.5)};
             TheRecord().sections.insert(&t.view);
             viewfakes::Show(t.view, t.other);
             t.segment.linkedPair = true;
         },
         true,
         {"selection 19", "pair shows selection", "view plane z=1.5"}},
        {"the manual registration keeps the series of its section view",
         [](StructureReaction& t) {
             t.structure->planes = {Axial(1.5)};
             TheRecord().sections.insert(&t.view);
             viewfakes::Show(t.view, t.other);
             t.segment.linkedPair = true;
             // The one difference from the case before. The refusal comes after the selection is
             // built but before the pair or the plane is touched.
             t.view.embeddedKind = 2;
         },
         false,
         {"selection 19", "ok cannot change series in manual registration"}},
        {"a curved reformation's transversal view hands the plane to the area's first section view",
         [](StructureReaction& t) {
             t.structure->planes = {Axial(1.5)};
             t.view.kind = 0x1003;
             TheRecord().sections.insert(&t.view);
             t.curved.name = "curved";
             t.curved.pane = &t.pane;
             t.curved.segment = &t.segment;
             t.curved.series = t.stack;
             // The curved view becomes cell 1 of the same pane, so its activation moves the
             // selection from cell 0 to cell 1 and the active view is then the one that takes the
             // plane.
             t.pane.views.push_back(viewfakes::Base(t.curved));
             TheRecord().sections.insert(&t.curved);
             TheRecord().curvedFirst = &t.curved;
         },
         true,
         {"selection 19", "activate curved", "restore enlarged pane", "curved plane z=1.5"}},
        {"a first section view that does not become the active pane's view refuses",
         [](StructureReaction& t) {
             t.structure->planes = {Axial(1.5)};
             t.view.kind = 0x1003;
             TheRecord().sections.insert(&t.view);
             t.curved.name = "curved";
             // In the second pane the activation selects cell 0 there, while the first pane still
             // has the original view selected. The activation and the restoring have happened by
             // then; the plane is what must not follow.
             t.curved.pane = &t.second;
             t.curved.segment = &t.segment;
             t.curved.series = t.stack;
             t.second.views = viewfakes::Cells({&t.curved});
             t.second.selected = -1;
             t.area.panes.push_back(&t.second);
             TheRecord().sections.insert(&t.curved);
             TheRecord().curvedFirst = &t.curved;
         },
         false,
         {"selection 19", "activate curved", "restore enlarged pane"}},
        {"a transversal view outside a curved reformation refuses",
         [](StructureReaction& t) {
             t.structure->planes = {Axial(1.5)};
             // The same kind as in the two cases before, but the loop has set the first section
             // view to null, so there is nothing to activate.
             t.view.kind = 0x1003;
             TheRecord().sections.insert(&t.view);
         },
         false,
         {"selection 19"}},
        {"a CPR view refuses at once", [](StructureReaction& t) { t.view.kind = 0x803; }, false, {}},
        {"a waveform view refuses at once", [](StructureReaction& t) { t.view.kind = 0x2001; }, false, {}},
        {"a structure without series refuses", [](StructureReaction& t) { t.structure->images = nullptr; }, false, {}},
        {"without contours a view showing the series is enough",
         [](StructureReaction& t) { t.structure->contours = false; },
         true,
         {}},
        {"without contours a view of another series shows the whole series",
         [](StructureReaction& t) {
             t.structure->contours = false;
             // Without this the view would already show the structure's series and nothing would
             // have to happen. The three images expected are the whole stack.
             viewfakes::Show(t.view, t.other);
         },
         true,
         {"selection 11", "view shows 3 images"}},
        {"without contours a linked pair takes the series",
         [](StructureReaction& t) {
             t.structure->contours = false;
             viewfakes::Show(t.view, t.other);
             t.segment.linkedPair = true;
         },
         true,
         {"selection 11", "pair shows selection"}},
        {"without contours the manual registration keeps its series",
         [](StructureReaction& t) {
             t.structure->contours = false;
             viewfakes::Show(t.view, t.other);
             t.segment.linkedPair = true;
             t.view.embeddedKind = 2;
         },
         false,
         {"selection 11", "ok cannot change series in manual registration"}},
        {"without contours a series no image view can show empties the selected cell",
         [](StructureReaction& t) {
             t.structure->contours = false;
             viewfakes::Show(t.view, t.other);
             // The failed check is met after the selection is built. The cell emptied is 0, the
             // selected one.
             TheRecord().canBuildVolume = false;
         },
         false,
         {"selection 11", "clear cell 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole table, so whatever a case may change is put back
        // here. The reference plane is left out because no case changes it; the second pane and
        // the curved view keep their settings but are out of reach once the pane list, the cells
        // and the first section view are reset.
        TheRecord().effects.clear();
        TheRecord().sections.clear();
        TheRecord().made = &made;
        TheRecord().curvedFirst = nullptr;
        TheRecord().imagePlane = true;
        TheRecord().canBuildVolume = true;
        TheRecord().viewPlane = zolib::Plane(1.0, 0.0, 0.0, 0.0);
        structure->images = stack;
        structure->contours = true;
        structure->planes.clear();
        viewfakes::Show(view, stack);
        // Undoes the cases that turn the view into another kind; a view left at such a kind would
        // make the following cases refuse.
        view.kind = 0xb;
        view.embeddedKind = 0;
        segment.linkedPair = false;
        pane.views = viewfakes::Cells({&view});
        pane.selected = 0;
        area.panes = {&pane};
        c.arrange(*this);
        // Every view has the transformation plane and the image plane of the case.
        for (View* each : std::initializer_list<View*>{&view, &made, &curved}) {
            // Has to follow the arrangement, since the cases set the plane in the record and not
            // on the views. The view to be made and the curved view get it too, so they start out
            // across the contours as well.
            each->plane = TheRecord().viewPlane;
            each->imagePlane = TheRecord().imagePlane;
        }
        EXPECT_EQ(frame->ShowStructureInActiveView(structure), c.result);
        EXPECT_EQ(TheRecord().effects, c.effects);
    }
}

// Each call lacks one thing only: first the structure while a view is active, then the active view
// while the structure has a plane that an image could show. The effects are checked once at the
// end and cover both calls.
TEST_F(StructureReaction, WithoutAnActiveViewOrAStructureNothingIsShown)
{
    structure->planes = {Axial(1.0)};
    EXPECT_FALSE(frame->ShowStructureInActiveView(nullptr));
    pane.selected = -1;
    EXPECT_FALSE(frame->ShowStructureInActiveView(structure));
    EXPECT_TRUE(TheRecord().effects.empty());
}

}
