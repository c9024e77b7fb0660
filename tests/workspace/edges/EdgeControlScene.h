#pragma once
// A working area with its edge controls on the headless screen, its first pane holding one view
// that answers the scroll queries with ranges the test sets, the frame that receives the scroll
// requests, and a segment whose fusion and series subsets the test chooses.
#include "frames/generic/CGenericFrameWnd.h"
#include "objectmodel/FusionSettings.h"
#include "platform/mfc/core/CWinApp.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace edgestest {

inline SCROLLINFO Range(int last, int position)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = last;
    info.nPage = 1;
    info.nPos = position;
    return info;
}

// A view with the ranges the test sets; the frame query answers only with frames.
class ScrollAnswerView : public workspacetest::WindowCellView {
public:
    using WindowCellView::WindowCellView;
    void GetSliceScrollInfo(SCROLLINFO& row, SCROLLINFO& images) const override
    {
        row = rowInfo;
        images = imageInfo;
    }
    bool GetFrameScrollInfo(SCROLLINFO& frames) const override
    {
        if (!hasFrames)
            return false;
        frames = frameInfo;
        return true;
    }
    bool GetFrameNumberText(std::wstring& text, std::wstring& widest) const override
    {
        text = frameText;
        widest = L"888/888";
        return true;
    }

    SCROLLINFO rowInfo = Range(0, 0);
    SCROLLINFO imageInfo = Range(0, 0);
    SCROLLINFO frameInfo = Range(0, 0);
    bool hasFrames = false;
    std::wstring frameText = L"1/1";
};

// The same with a fusion side, whose third series the test switches.
class ScrollFusionView : public ScrollAnswerView, public IFusionView {
public:
    using ScrollAnswerView::ScrollAnswerView;
    const FusionSettings& GetFusionSettings() const override { return fusion; }
    utility::intrusive_ptr<odm::Image> GetFusedImage() const override { return nullptr; }
    bool HasCorrelationWithSeriesOf(const utility::intrusive_ptr<odm::Image>&) const override { return false; }
    bool HasThirdSeries() const override { return third; }

    FusionSettings fusion;
    bool third = false;
};

// A segment whose fusion (fused and third series present or not) and whose three series
// subsets the test sets.
class EdgeSegment : public workspacetest::TestSegment {
public:
    FusionSettings GetFusionSettings() const override { return fusion; }
    ImageSelection GetImageSelection(std::int32_t which) const override
    {
        return which >= 0 && which < 3 ? subsets[static_cast<std::size_t>(which)] : ImageSelection{};
    }

    FusionSettings fusion;
    std::array<ImageSelection, 3> subsets;
};

// The scroll requests the frame receives.
struct ScrollRequest {
    int delta;
    int axis;
    int mode;
    bool operator==(const ScrollRequest&) const = default;
};

class RecordingFrame final : public CGenericFrameWnd {
public:
    RecordingFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return 0; }
    void ScrollImages(int delta, int axis, int mode) override { requests.push_back({delta, axis, mode}); }
    std::vector<ScrollRequest> requests;
};

// The services make the pane's views as scroll-answering views (fusion ones when asked).
class EdgeViewServices final : public workspacetest::CellViewServices {
public:
    explicit EdgeViewServices(workspacetest::CellViewJournal& journal) : CellViewServices(journal), m_journal(journal)
    {
    }
    ISegmentView* CreateImageViewInPane(ISegmentPane& segmentPane, const ImageData::ViewSettings*) override
    {
        auto* pane = dynamic_cast<CMultipleViewPane*>(&segmentPane);
        if (pane == nullptr)
            return nullptr;
        ScrollAnswerView* view =
            fusionViews ? new ScrollFusionView(m_journal, 0xB) : new ScrollAnswerView(m_journal, 0xB);
        return workspacetest::WindowCellView::MakeViewIn(view, *pane, m_journal);
    }
    bool fusionViews = false;

private:
    workspacetest::CellViewJournal& m_journal;
};

// The workspace's screen-segment services (which make the frame's real segment manager) while
// it lives, once registered; they go after the frame, which deletes its manager through them.
class ScreenServicesScope {
public:
    ScreenServicesScope() = default;
    ~ScreenServicesScope()
    {
        if (m_registered)
            SetScreenSegmentServices(nullptr);
    }
    ScreenServicesScope(const ScreenServicesScope&) = delete;
    ScreenServicesScope& operator=(const ScreenServicesScope&) = delete;
    void Register()
    {
        RegisterScreenSegmentServices();
        m_registered = true;
    }

private:
    bool m_registered = false;
};

class EdgeControlScene {
public:
    explicit EdgeControlScene(const RECT& rect = RECT{0, 0, 400, 500}, bool fusionViews = false)
    {
        m_display = qvtest::UseHeadlessScreen();
        m_services = std::make_shared<EdgeViewServices>(journal);
        m_services->fusionViews = fusionViews;
        workspacetest::UseWorkspaceNeighbours(m_services);
        created = area.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, rect, nullptr, 0) != FALSE;
        pane = area.FindPane(1);
        if (pane == nullptr)
            return;
        pane->SetOwnerFrame(&frame);
        pane->SelectView(0);
        view = dynamic_cast<ScrollAnswerView*>(pane->GetSelectedView());
        if (view != nullptr)
            view->segment = &segment;
    }
    ~EdgeControlScene()
    {
        if (area.GetSafeHwnd() != nullptr)
            area.DestroyWindow();
        workspacetest::UseWorkspaceNeighbours(nullptr);
        qvtest::DrainQueue();
        qvtest::UseStandardHeadlessDisplay();
    }
    EdgeControlScene(const EdgeControlScene&) = delete;
    EdgeControlScene& operator=(const EdgeControlScene&) = delete;

    ScrollFusionView* FusionView() const { return dynamic_cast<ScrollFusionView*>(view); }

    // The control's rectangle in the area's client coordinates; empty when it is hidden.
    RECT PlaceOf(const CWnd* control) const
    {
        if (control == nullptr || (control->GetStyle() & WS_VISIBLE) == 0)
            return RECT{};
        RECT rect{};
        control->GetWindowRect(&rect);
        area.ScreenToClient(&rect);
        return rect;
    }

    ScreenServicesScope screenServices;
    workspacetest::CellViewJournal journal;
    RecordingFrame frame;
    EdgeSegment segment;
    CWorkingAreaWnd area{0, 0};
    CMultipleViewPane* pane = nullptr;
    ScrollAnswerView* view = nullptr;
    bool created = false;

private:
    std::shared_ptr<platform::DisplayHeadless> m_display;
    std::shared_ptr<EdgeViewServices> m_services;
};

}
