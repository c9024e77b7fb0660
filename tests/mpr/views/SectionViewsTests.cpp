// A section's highlight and move reach the views that show it through the cells of the panes of
// the calling thread's frame: stand-in section, fusion section, image and 3D views in panes of a
// frame that is the thread's main window.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "mpr/neighbours/ThreeDViews.h"
#include "mpr/sections/CSection.h"
#include "mpr/sections/SectionOrientation.h"
#include "mpr/sections/SectionViewsOfSection.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/PaintFunctions.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/mpr/SectionScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace mprtest {
namespace {

// The stream's default format rounds to six significant digits. Recorded and expected lines both
// go through this function, so they can be compared as plain strings.
std::string Text(const zolib::Point3& point)
{
    std::ostringstream text;
    text << "(" << point.x << ", " << point.y << ", " << point.z << ")";
    return text.str();
}

// A view of a pane cell that shows `shown` (a section view's own section, or a 3D view's plane),
// and records, in the scene's shared list, what was asked of it as a view of a section.
class StandInView : public framestest::FakeView, public mpr::SectionViewsOfSection {
public:
    StandInView(std::string viewName, frames::ViewType type, const mpr::CSection* section,
                std::vector<std::string>& record)
        : FakeView(std::move(viewName)), shown(section)
    {
        kind = frames::ToKind(type);
        sharedCalls = &record;
    }

    // Compared by address and not read through; a view given null here shows no section.
    const mpr::CSection* shown;
    std::int32_t highlight = 0;

    bool ShowsSection(const mpr::CSection& section) const override { return &section == shown; }
    // Records the request even when the value is the one already held, but returns true just for a
    // change. That answer is what decides whether the view's pane is invalidated: a second
    // highlight of 2 is recorded and returns false.
    bool SetSectionHighlight(std::int32_t value) override
    {
        Record(name + " highlight " + std::to_string(value));
        const bool changed = highlight != value;
        highlight = value;
        return changed;
    }
    // Writes normal, distance and both axes into one line, so a single string comparison covers
    // everything the section hands over.
    void SetSectionPlane(const zolib::Plane& plane, const zolib::Point3& up, const zolib::Point3& right) override
    {
        Record(name + " plane " + Text(plane.GetNormal()) + " " + std::to_string(plane.D()) + " up " + Text(up) +
               " right " + Text(right));
    }
    void OnSectionChanged() override { Record(name + " section changed"); }
    void MarkSectionsDirty(std::int32_t index, std::int32_t level) override
    {
        Record(name + " dirty " + std::to_string(index) + " to " + std::to_string(level));
    }
    void RefreshSectionGeometry() override { Record(name + " geometry"); }
    void SetRedrawMark() override { Record(name + " redraw mark"); }
    // The base's redraw runs too, and the extra line places the repaint among the other calls in
    // the shared list.
    void RedrawView() override
    {
        FakeView::RedrawView();
        Record(name + " repaint");
    }
};

// The 3D views' answer: a 3D view of the scene is a stand-in view.
class StandIn3DViews : public mpr::ThreeDViewStandIn {
public:
    mpr::SectionViewsOfSection* GetSectionViewsOf3DView(IFrameView& view3D) override
    {
        return dynamic_cast<StandInView*>(&view3D);
    }
};

// The thread's main window: a frame whose panes are the scene's.
class PanesFrame final : public CGenericFrameWnd {
public:
    PanesFrame() : CGenericFrameWnd(0, 0) {}
    // Reports the kind of a main frame, which together with being the application's main window
    // makes its panes the ones a section looks through.
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    // Replaces what the caller's list held; the panes stay the property of the test that listed
    // them.
    void GetPanes(std::vector<IFramePane*>& out) override { out = panes; }
    std::vector<IFramePane*> panes;
};

// A pane's window, which counts its paints and its erased backgrounds.
class PaneWindow : public CWnd {
public:
    int paints = 0;
    int erasures = 0;

    // Counts first and then passes the message on: the default handling of WM_PAINT is what
    // validates the window, and without it the paint would stay pending.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++paints;
        if (message == WM_ERASEBKGND)
            ++erasures;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Each pane with its own window.
struct ScenePane {
    // The pane points to the window beside it, so a ScenePane has to stay where it was made.
    // Showing the window causes a first paint, which Settle clears away before a test starts
    // counting.
    explicit ScenePane(const char* paneName) : pane(paneName)
    {
        EXPECT_TRUE(window.CreateEx(0, nullptr, L"pane", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64, nullptr, nullptr));
        pane.window = &window;
        Settle();
    }
    ~ScenePane() { window.DestroyWindow(); }
    // Nothing left to paint, nothing counted.
    void Settle()
    {
        ::UpdateWindow(window.GetSafeHwnd());
        ::ValidateRect(window.GetSafeHwnd(), nullptr);
        // Reset last, after the pending paint has been carried out and counted.
        window.paints = window.erasures = 0;
    }
    bool NeedsPaint()
    {
        RECT update{};
        // The final FALSE asks for the update area without erasing; with TRUE the question itself
        // could send WM_ERASEBKGND and raise the count of erasures.
        return ::GetUpdateRect(window.GetSafeHwnd(), &update, FALSE) != FALSE;
    }

    PaneWindow window;
    framestest::FakePane pane;
};

class SectionViews : public SectionScene {
protected:
    // Makes the frame the main window of the application object, through which a section on this
    // thread reaches the panes.
    SectionViews() : m_application(L"Sections") { m_application.m_pMainWnd = &m_frame; }
    // The frame is a member and destroyed after this body, so the application lets go of it first.
    ~SectionViews() override { m_application.m_pMainWnd = nullptr; }

    // The CT volume's axial section through its centre, computed, so that its axes are known.
    void ComputeAxial(mpr::CSection& section)
    {
        m_series = ImportCtVolume();
        ASSERT_TRUE(m_series);
        Bind(section, m_series);
        section.SetStandardOrientation(mpr::kOrientationAxial);
        section.SetPlane(mpr::MakeStandardSectionPlane(mpr::kOrientationAxial, section.GetVolumeObject()->GetCenter()));
        ASSERT_TRUE(section.Calculate(0, 0.0, nullptr, nullptr));
    }

    CWinApp m_application;
    PanesFrame m_frame;
    // Held by the fixture, so that the series stays alive as long as the section computed from it
    // is in use.
    importtest::SeriesPtr m_series;
    std::vector<std::string> m_record;
};

using frames::ViewType;

TEST_F(SectionViews, TheHighlightReachesTheViewsOfTheSectionAndInvalidatesTheirPanes)
{
    mpr::CSection section;
    mpr::CSection other;
    StandIn3DViews views3D;
    // Held in an optional so that the registration can be ended in the middle of the test, before
    // the last check.
    std::optional<app::ServiceOverride<mpr::ThreeDViewServices>> registered(mpr::OverrideThreeDViewServices(views3D));
    StandInView own("own", ViewType::Section, &section, m_record);
    StandInView elsewhere("elsewhere", ViewType::Section, &other, m_record);
    // A fusion section view is a section view too.
    StandInView fused("fused", ViewType::FusionSection, &section, m_record);
    // Points to the section although it is an image view: it must still not be asked, because the
    // type of the view counts and not just what it would answer.
    StandInView image("image", ViewType::Image, &section, m_record);
    StandInView scene("scene", ViewType::ThreeD, &section, m_record);
    StandInView otherScene("other scene", ViewType::ThreeD, &other, m_record);
    ScenePane first("first");
    ScenePane second("second");
    ScenePane third("third");
    ScenePane empty("empty");
    // The null entry stands for a cell without a view, which has to be passed over without
    // stopping the walk to the cells behind it.
    first.pane.views = {&elsewhere, nullptr, &own, &fused};
    second.pane.views = {&scene};
    third.pane.views = {&otherScene, &image};
    m_frame.panes = {&first.pane, &second.pane, &third.pane, &empty.pane};
    // In the order of the `invalidated` flags below, which are matched to the panes by index.
    ScenePane* const panes[] = {&first, &second, &third, &empty};

    // The order is that of the panes in the frame and of the cells in a pane. Views of the other
    // section and the image view do not appear.
    const std::vector<std::string> asked = {"own highlight 2", "fused highlight 2", "scene highlight 2"};
    // The rows build on one another. The first sets 2 and changes three views; the second sets 2
    // again, so the same views are asked but report no change, and no pane is invalidated; the
    // third goes back to 0 and invalidates the same two panes as the first.
    const struct {
        std::int32_t value;
        std::vector<std::string> record;
        std::vector<bool> invalidated;
        const char* what;
    } cases[] = {
        {2, asked, {true, true, false, false}, "the views of the section take the value"},
        {2, asked, {false, false, false, false}, "a pane where no view changed is left alone"},
        {0,
         {"own highlight 0", "fused highlight 0", "scene highlight 0"},
         {true, true, false, false},
         "the highlight is cleared the same way"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_record.clear();
        section.SetViewsHighlight(c.value);
        EXPECT_EQ(m_record, c.record);
        EXPECT_EQ(own.highlight, c.value);
        EXPECT_EQ(scene.highlight, c.value);
        // A single sum is enough: these three start at 0 and would have taken the section's value,
        // here 2, if they had been asked.
        EXPECT_EQ(elsewhere.highlight + otherScene.highlight + image.highlight, 0);
        for (std::size_t k = 0; k < std::size(panes); ++k) {
            SCOPED_TRACE(panes[k]->pane.name);
            // Has to be read before UpdateWindow, which carries out the pending paint and so
            // clears the state being asked for.
            EXPECT_EQ(panes[k]->NeedsPaint(), c.invalidated[k]);
            ::UpdateWindow(panes[k]->window.GetSafeHwnd());
            // The first pane holds two views that changed, yet it is painted once: invalidations
            // add up to one pending paint.
            EXPECT_EQ(panes[k]->window.paints, c.invalidated[k] ? 1 : 0);
            // Invalidated without erasing.
            EXPECT_EQ(panes[k]->window.erasures, 0);
            // The counts go back to zero, so that the next row sees just its own paints.
            panes[k]->Settle();
        }
        // Nothing else is asked of the views: no repaint of their own.
        EXPECT_EQ(own.redraws + fused.redraws + scene.redraws + image.redraws, 0);
    }

    // Until the 3D views register, no 3D view shows a section.
    registered.reset();
    // 5 differs from the 0 the third row left behind, so a 3D view that was still reached would
    // show it both in the record and in its highlight.
    m_record.clear();
    section.SetViewsHighlight(5);
    EXPECT_EQ(m_record, (std::vector<std::string>{"own highlight 5", "fused highlight 5"}));
    EXPECT_EQ(scene.highlight, 0);
}

TEST_F(SectionViews, AThreadWithoutAFrameHasNoViewsToTell)
{
    mpr::CSection section;
    StandInView own("own", ViewType::Section, &section, m_record);
    StandInView image("image", ViewType::Image, &section, m_record);
    ScenePane pane("pane");
    pane.pane.views = {&own, &image};
    m_frame.panes = {&pane.pane};

    // Another thread has no frame, whatever this thread's is.
    std::thread([&] {
        // Joined before anything is checked, so the record is not read while the other thread
        // could write to it.
        section.SetViewsHighlight(1);
        section.RefreshViews(nullptr, true);
    }).join();
    // Nor has this one once its main window is no frame.
    m_application.m_pMainWnd = nullptr;
    // The same two calls on this thread, where the application still exists but has no main window
    // to ask for panes.
    section.SetViewsHighlight(1);
    section.RefreshViews(nullptr, true);
    // One check covers both halves: a single call that had reached a view would have left a line.
    EXPECT_TRUE(m_record.empty());
    EXPECT_FALSE(pane.NeedsPaint());
}

TEST_F(SectionViews, AMovedSectionIsHandedToTheOtherViewsThatShowIt)
{
    mpr::CSection section;
    // The section is calculated first because the expected text below contains its plane and axes.
    ComputeAxial(section);
    mpr::CSection other;
    StandIn3DViews views3D;
    const auto registered = mpr::OverrideThreeDViewServices(views3D);
    StandInView own("own", ViewType::Section, &section, m_record);
    StandInView elsewhere("elsewhere", ViewType::Section, &other, m_record);
    StandInView fused("fused", ViewType::FusionSection, &section, m_record);
    StandInView fusedElsewhere("fused elsewhere", ViewType::FusionSection, &other, m_record);
    // Shows no section at all and is still expected to be repainted, unlike the views of the other
    // section.
    StandInView image("image", ViewType::Image, nullptr, m_record);
    // A curved reformation that points to the moved section, but is neither told nor repainted;
    // the sum after the loop checks this.
    StandInView curved("curved", ViewType::CurvedReformation, &section, m_record);
    StandInView scene("scene", ViewType::ThreeD, &section, m_record);
    StandInView otherScene("other scene", ViewType::ThreeD, &other, m_record);
    ScenePane first("first");
    ScenePane second("second");
    first.pane.views = {&own, &elsewhere, &fused, &fusedElsewhere};
    second.pane.views = {&image, nullptr, &curved, &scene, &otherScene};
    m_frame.panes = {&first.pane, &second.pane};

    const zolib::Plane plane = section.GetPlane();
    // Built from the section's own getters in the format SetSectionPlane records, so the test
    // fixes what is handed over without writing down coordinates.
    const std::string handed = "fused plane " + Text(plane.GetNormal()) + " " + std::to_string(plane.D()) + " up " +
                               Text(section.GetUp()) + " right " + Text(section.GetRight());
    // A plain section view is told of the change and repainted even when no redraw was asked for,
    // whereas a fusion view waits for that request.
    const std::vector<std::string> ownChanged = {"own section changed", "own repaint"};
    // The image view gets a repaint alone. The 3D view is first marked, then refreshes its
    // geometry, and is repainted last, so that it draws the new place. Index 0 stands for the
    // axial orientation.
    const std::vector<std::string> rest = {"image repaint", "scene dirty 0 to 4", "scene geometry", "scene redraw mark",
                                           "scene repaint"};
    const auto join = [](const std::vector<std::vector<std::string>>& parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // The source is the view that caused the move, and it is skipped. With `own` as source its two
    // lines vanish; with `scene` as source its four lines vanish and the image repaint is all that
    // remains of `rest`.
    const struct {
        IFrameView* source;
        bool redraw;
        std::vector<std::string> record;
        const char* what;
    } cases[] = {
        {nullptr, false, join({ownChanged, {handed}, rest}), "a fusion view is repainted only when asked"},
        {nullptr, true, join({ownChanged, {handed, "fused repaint"}, rest}), "asked to redraw"},
        {&own, true, join({{handed, "fused repaint"}, rest}), "the source view is left out"},
        {&scene, false, join({ownChanged, {handed}, {"image repaint"}}), "so is a source 3D view"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_record.clear();
        section.RefreshViews(c.source, c.redraw);
        EXPECT_EQ(m_record, c.record);
    }
    EXPECT_EQ(curved.redraws + elsewhere.redraws + fusedElsewhere.redraws + otherScene.redraws, 0);
}

TEST_F(SectionViews, AMovedSectionMarksItsPlaceInA3DViewOnlyForAStandardOrientation)
{
    mpr::CSection section;
    ComputeAxial(section);
    StandIn3DViews views3D;
    const auto registered = mpr::OverrideThreeDViewServices(views3D);
    StandInView scene("scene", ViewType::ThreeD, &section, m_record);
    ScenePane pane("pane");
    pane.pane.views = {&scene};
    m_frame.panes = {&pane.pane};

    // These three steps are the same for every orientation; only the marking in front of them
    // varies.
    const std::vector<std::string> refreshed = {"scene geometry", "scene redraw mark", "scene repaint"};
    // The three standard orientations mark indices 0, 1 and 2, in the order axial, sagittal,
    // coronal. A free or arbitrary section has no such index, so nothing is marked, but the 3D
    // view is refreshed all the same.
    const struct {
        std::int32_t orientation;
        const char* dirty; // the marking expected first, or none
    } cases[] = {
        {mpr::kOrientationFree, nullptr},
        {mpr::kOrientationAxial, "scene dirty 0 to 4"},
        {mpr::kOrientationSagittal, "scene dirty 1 to 4"},
        {mpr::kOrientationCoronal, "scene dirty 2 to 4"},
        {mpr::kOrientationArbitrary, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        // The orientation is changed without calculating the section again. The record is cleared
        // afterwards, so that what is compared comes from RefreshViews.
        section.SetStandardOrientation(c.orientation);
        m_record.clear();
        section.RefreshViews(nullptr, false);
        // The marking, when there is one, has to come before the refresh; comparing the whole list
        // checks its position too.
        std::vector<std::string> expected;
        if (c.dirty != nullptr)
            expected.emplace_back(c.dirty);
        expected.insert(expected.end(), refreshed.begin(), refreshed.end());
        EXPECT_EQ(m_record, expected);
    }
}
}
}
