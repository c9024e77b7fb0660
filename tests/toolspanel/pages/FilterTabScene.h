#pragma once
// The filter page's scene on a headless screen: a main frame whose active view the test chooses
// (the cine page's), image views, each the selected view of its pane as an active view is,
// showing an image entered from a file (pydicom's CT_small, a PALETTE COLOR image written with
// the DCMTK API at test time) that record every filter asked of them, views of the kinds that
// filter another image than the shown one (answered by the frames' fakes of the section and
// curved reformation services), and the filter page made from its template in the English pack,
// shown in a popup that stands for its page. The page's slider times its presses by the scene's
// clock.
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/frames/fakes/FakeCurvedReformationServices.h"
#include "tests/frames/fakes/FakeSectionViewServices.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/imagedata/PaletteColourFile.h"
#include "tests/toolspanel/pages/CineTabScene.h"
#include "toolspanel/pages/CToolsFilterTab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace filtertest {

// One filter asked of a view: flags, level and whether to its scope.
struct AskedFilter {
    std::uint32_t flags;
    std::int32_t level;
    bool toScope;
    bool operator==(const AskedFilter&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const AskedFilter& asked)
{
    return out << "{" << asked.flags << ", " << asked.level << (asked.toScope ? ", to scope}" : "}");
}

// The enabled states of the soften, original and sharpen labels and of the slider.
struct Enabled {
    bool soften, original, sharpen, slider;
    bool operator==(const Enabled&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Enabled& e)
{
    return out << "{soften " << e.soften << ", original " << e.original << ", sharpen " << e.sharpen << ", slider "
               << e.slider << "}";
}

// An image view that records the filters asked of it and then, unless told not to, takes them as
// any view does.
class FilterRecordingView : public CImageView {
public:
    void SetProcessingFlags(std::uint32_t flags, std::int32_t level, bool toScope) override
    {
        asked.push_back({flags, level, toScope});
        if (takes)
            CImageView::SetProcessingFlags(flags, level, toScope);
    }
    std::vector<AskedFilter> asked;
    bool takes = true;
};

// A pane whose selected view the test names.
class SelectingPane : public CMultipleViewPane {
public:
    SelectingPane() : CMultipleViewPane(0, 0) {}
    ISegmentView* GetSelectedView() const override { return selected; }
    ISegmentView* selected = nullptr;
};

// An image view window on the screen, the selected view of its pane with a segment, showing one
// image of a file.
struct FilterView {
    FilterView(POINT at, const wchar_t* title)
    {
        pane.SetSegment(&segment);
        pane.selected = &view;
        created =
            view.CreateEx(0, nullptr, title, WS_POPUP | WS_VISIBLE, at.x, at.y, 96, 96, nullptr, nullptr) != FALSE;
        view.SetPane(&pane);
    }
    ~FilterView()
    {
        pane.selected = nullptr;
        if (view.GetSafeHwnd() != nullptr)
            view.DestroyWindow();
        view.SetPane(nullptr);
        pane.SetSegment(nullptr);
    }
    FilterView(const FilterView&) = delete;
    FilterView& operator=(const FilterView&) = delete;

    bool Show(qvtest::TemporaryStore& store, const std::string& path, const std::string& modality)
    {
        shown = framestest::EnterIntoSeries(store, path, modality);
        if (!created || !shown.image)
            return false;
        view.ShowObject(views::ImagePosition{shown.image, -1, -1}, 0, false, false);
        // Shown, the view leaves its segment: a filter asked of it to its scope, which the scope
        // manager does not cover (the series has no study), is then the view's own.
        pane.SetSegment(nullptr);
        return view.GetCurrentImage() == shown.image && view.GetSegment() == nullptr;
    }

    // The filter of the view's own processing description: kind (flags 8 and 16) and level.
    std::pair<std::uint32_t, std::int32_t> Filter()
    {
        std::uint32_t flags = 0;
        std::int32_t level = 0;
        view.GetProcessingFlags(flags, level);
        return {flags & 0x18u, level};
    }

    CSegment_Image segment;
    SelectingPane pane;
    FilterRecordingView view;
    framestest::PhantomImage shown;
    bool created = false;
};

class FilterTabScene : public cinetest::PageScene<CToolsFilterTab, FilterView> {
protected:
    FilterView* ShowCtSmall() { return ShowFile(cinetest::kPydicomFiles + "CT_small.dcm", "CT"); }
    FilterView* ShowPalette()
    {
        const std::string path = m_store.File("palette" + std::to_string(m_views.size()) + ".dcm");
        EXPECT_TRUE(qvtest::WritePaletteColourFile(path));
        return ShowFile(path, "OT");
    }
    FilterView* ShowFile(const std::string& path, const std::string& modality)
    {
        return cinetest::AddShownView(m_views, m_store, cinetest::ViewPlace(m_views.size()), L"Filter view", path,
                                      modality);
    }

    using PageScene::Activate;
    void Activate(IFrameView* view) { m_frame->activeView = view; }

    // The page made and shown in its host; false when it was not made.
    ::testing::AssertionResult MakePage()
    {
        if (m_host.GetSafeHwnd() == nullptr &&
            !m_host.CreateEx(0, AfxRegisterWndClass(0), L"filter page", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 700,
                             100, 300, 120, nullptr, nullptr))
            return ::testing::AssertionFailure() << "no host";
        m_page = std::make_unique<CToolsFilterTab>(&SceneClock);
        if (m_page->Create(IDD_TOOLS_FILTER_TAB, &m_host) == FALSE)
            return ::testing::AssertionFailure() << "the page's window is not made from its template";
        m_page->ShowWindow(SW_SHOW);
        return ::testing::AssertionSuccess();
    }

    CSliderCtrl& Slider() { return static_cast<CSliderCtrl&>(Control(CToolsFilterTab::kSliderId)); }

    // The slider moved to `position` as its thumb is dropped there: the track bar's own scroll
    // message to the page.
    void ScrollTo(int position)
    {
        Slider().SetPos(position);
        m_page->SendMessage(WM_HSCROLL, MAKELONG(TB_THUMBPOSITION, static_cast<WORD>(position)),
                            reinterpret_cast<LPARAM>(Slider().GetSafeHwnd()));
    }

    Enabled EnabledStates()
    {
        return {IsEnabled(CToolsFilterTab::kSoftenLabelId), IsEnabled(CToolsFilterTab::kOriginalLabelId),
                IsEnabled(CToolsFilterTab::kSharpenLabelId), IsEnabled(CToolsFilterTab::kSliderId)};
    }

    // The time the slider's presses take: whatever the test sets.
    static DWORD SceneClock() { return s_now; }
    static inline DWORD s_now = 0;

    // The section and curved reformation views the frames' fakes answer for.
    framefakes::FakeSectionViewServices m_sections;
    app::ServiceOverride<SectionViewServices> m_sectionsInPlace = OverrideSectionViewServices(m_sections);
    framefakes::FakeCurvedReformationServices m_reformations;
    app::ServiceOverride<CurvedReformationServices> m_reformationsInPlace =
        OverrideCurvedReformationServices(m_reformations);
};
}
