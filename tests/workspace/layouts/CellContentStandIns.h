#pragma once
// What the content of an applied screen is tested with: recording section, fusion section, 3D
// and curved-reformation views with windows of their own, services that record every view the
// later folders would make, a working area with new panes and old panes handed to the records
// as the applying of a screen hands them, and the application's main frame (an object only).
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/mfc/core/CWinApp.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/ICPRView.h"
#include "workspace/segments/IColorPaletteView.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISectionView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/layouts/LayoutContent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace contenttest {

using workspacetest::CellViewJournal;
using workspacetest::WindowCellView;

// A view of class `View` as a child window of the pane, made of the journal; null when its
// window cannot be made.
template <class View>
View* MakeContentView(CMultipleViewPane& pane, CellViewJournal& journal)
{
    return WindowCellView::MakeViewIn(new View(journal), pane, journal);
}

class ContentImageView : public WindowCellView {
public:
    explicit ContentImageView(CellViewJournal& journal)
        : WindowCellView(journal, frames::ToKind(frames::ViewType::Image))
    {
    }
};

class ContentSectionView : public WindowCellView, public ISectionView {
public:
    explicit ContentSectionView(CellViewJournal& journal)
        : WindowCellView(journal, frames::ToKind(frames::ViewType::Section))
    {
    }

    zolib::Plane GetSectionPlane() const override { return placed.empty() ? zolib::Plane{} : placed.back(); }
    std::int32_t GetSectionOrientation() const override { return orientation; }
    void GetLinePoints(zolib::Point3&, zolib::Point3&) const override {}
    COrthogonaler* GetOrthogonalGroup() const override { return nullptr; }
    void ResetOrientation() override {}
    void SetPlane(const zolib::Plane& plane, bool, const zolib::Point3*, const zolib::Point3*) override
    {
        placed.push_back(plane);
    }

    std::int32_t orientation = 1;
    std::int32_t role = 0;
    std::vector<zolib::Plane> placed;
};

class ContentFusionSectionView : public ContentSectionView, public IFusionView {
public:
    explicit ContentFusionSectionView(CellViewJournal& journal) : ContentSectionView(journal)
    {
        kind = frames::ToKind(frames::ViewType::FusionSection);
    }

    const FusionSettings& GetFusionSettings() const override { return fusion; }
    utility::intrusive_ptr<odm::Image> GetFusedImage() const override { return nullptr; }
    bool HasCorrelationWithSeriesOf(const utility::intrusive_ptr<odm::Image>&) const override { return false; }
    void SetFusedValueRange(std::int32_t minimum, std::int32_t maximum) override
    {
        ranges.push_back("fused " + std::to_string(minimum) + " " + std::to_string(maximum));
    }
    void SetBaseValueRange(std::int32_t minimum, std::int32_t maximum) override
    {
        ranges.push_back("base " + std::to_string(minimum) + " " + std::to_string(maximum));
    }

    FusionSettings fusion;
    std::vector<std::string> ranges;
};

class Content3DView : public WindowCellView, public I3DView {
public:
    explicit Content3DView(CellViewJournal& journal) : WindowCellView(journal, frames::ToKind(frames::ViewType::ThreeD))
    {
    }
    void MarkForNewRendering() override {}
    bool IsFusionAvailable() const override { return false; }
};

class ContentCPRView : public WindowCellView, public ICPRView {
public:
    explicit ContentCPRView(CellViewJournal& journal)
        : WindowCellView(journal, frames::ToKind(frames::ViewType::CurvedReformation))
    {
    }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeries() const override { return nullptr; }
    void OnTransversalPositionsChanged() override {}
};

// The number a recording view carries (0 for none).
inline int NumberOf(const ISegmentView* view)
{
    const auto* cellView = dynamic_cast<const WindowCellView*>(view);
    return cellView != nullptr ? cellView->number : 0;
}

// Services that answer what a view shows from a table the test fills and record every view the
// later folders would make, by the number of the view it would replace ("section 4 1 role 0
// flags 0"). They make no view: the replaced view stays in its cell.
class ContentServices : public workspacetest::CellViewServices {
public:
    explicit ContentServices(CellViewJournal& journal) : CellViewServices(journal) {}

    ImageSelection GetViewImageSelection(const ISegmentView& view) override
    {
        const auto shown = selections.find(&view);
        return shown != selections.end() ? shown->second : ImageSelection{};
    }
    utility::intrusive_ptr<odm::SeriesBase_C> GetViewSeriesObject(const ISegmentView& view, bool) override
    {
        return GetViewImageSelection(view).series;
    }
    std::int32_t GetSectionOrthogonalRole(const ISegmentView& view) override
    {
        const auto* section = dynamic_cast<const ContentSectionView*>(&view);
        return section != nullptr ? section->role : 0;
    }
    void SetSectionOrthogonalRole(ISegmentView& view, std::int32_t role) override
    {
        Record("role", view, std::to_string(role));
        if (auto* section = dynamic_cast<ContentSectionView*>(&view))
            section->role = role;
    }
    void SetSectionOrientation(ISegmentView& view, std::int32_t orientation) override
    {
        Record("orientation", view, std::to_string(orientation));
    }
    ISegmentView* ReplaceWithSectionView(ISegmentView& view, const ImageSelection&, const ImageData::ViewSettings&,
                                         const std::shared_ptr<void>&, std::int32_t orientation, std::int32_t role,
                                         std::int32_t flags) override
    {
        Record("section", view,
               std::to_string(orientation) + " role " + std::to_string(role) + " flags " + std::to_string(flags));
        return nullptr;
    }
    ISegmentView* ReplaceWithFusionSectionView(ISegmentView& view, const zolib::Plane&, const FusionSettings&,
                                               const ImageData::ViewSettings&, std::int32_t orientation) override
    {
        Record("fusion section", view, std::to_string(orientation));
        return nullptr;
    }
    ISegmentView* CreateCPRView(ISegmentView& view, const ImageSelection&, const ImageData::ViewSettings&,
                                const std::shared_ptr<void>&, bool centred, std::int32_t projection) override
    {
        Record("curved", view, std::string(centred ? "centred" : "plain") + " " + std::to_string(projection));
        return nullptr;
    }
    void SetCPRCentered(ISegmentView& view, bool centred) override { Record("centre", view, centred ? "on" : "off"); }
    ISegmentView* CreateWaveformView(ISegmentView& view, const utility::intrusive_ptr<IWaveform>&) override
    {
        Record("waveform", view, "");
        return nullptr;
    }
    void ShowAnalysisInTab(const utility::intrusive_ptr<odm::QuantitativeAnalysis>&) override
    {
        calls.push_back("analyses tab");
    }
    ISegmentView* Open3DViewInCell(ISegmentView& view, const ImageSelection&) override
    {
        Record("3d", view, "");
        return nullptr;
    }
    ISegmentView* OpenMIPViewInCell(ISegmentView& view, const LayoutContent&) override
    {
        Record("projection", view, "");
        return nullptr;
    }
    ISegmentView* OpenAnalysisViewInCell(ISegmentView& view,
                                         const utility::intrusive_ptr<odm::QuantitativeAnalysis>&) override
    {
        Record("analysis", view, "");
        return nullptr;
    }
    bool GetFusedValueRange(const FusionSettings&, std::int32_t& minimum, std::int32_t& maximum) override
    {
        minimum = 10;
        maximum = 20;
        return true;
    }
    bool GetBaseValueRange(const FusionSettings&, std::int32_t& minimum, std::int32_t& maximum) override
    {
        minimum = 0;
        maximum = 4095;
        return true;
    }

    std::map<const ISegmentView*, ImageSelection> selections;
    std::vector<std::string> calls;

private:
    void Record(const std::string& what, const ISegmentView& view, const std::string& detail)
    {
        std::string line = what + " " + std::to_string(NumberOf(&view));
        if (!detail.empty())
            line += " " + detail;
        calls.push_back(line);
    }
};

// The application object with its main frame (never given a window) while it lives.
class ContentMainFrame {
public:
    ContentMainFrame() { m_application.m_pMainWnd = &m_frame; }
    ~ContentMainFrame() { m_application.m_pMainWnd = nullptr; }
    ContentMainFrame(const ContentMainFrame&) = delete;
    ContentMainFrame& operator=(const ContentMainFrame&) = delete;

private:
    CWinApp m_application{L"Content Tests"};
    CMainFrame m_frame;
};

// A working area whose new panes (made through the area, one leaf each) and old panes (handed to
// the records, each with its palette) are made on the headless screen, with the recording
// services registered first. The old panes' windows go before the records do.
class ContentScene {
public:
    ContentScene()
    {
        m_display = qvtest::UseHeadlessScreen();
        services = std::make_shared<ContentServices>(journal);
        workspacetest::UseWorkspaceNeighbours(services);
        area = std::make_unique<workspacetest::WorkingAreaWindow<>>(RECT{0, 0, 800, 600});
    }
    ~ContentScene()
    {
        for (auto& pane : records.oldPanes)
            if (pane && pane->GetSafeHwnd() != nullptr)
                pane->DestroyWindow();
        for (auto& [pane, palette] : records.oldPalettes)
            if (palette && palette->GetWnd().GetSafeHwnd() != nullptr)
                palette->GetWnd().DestroyWindow();
        records = {};
        area.reset();
        workspacetest::UseWorkspaceNeighbours(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }
    ContentScene(const ContentScene&) = delete;
    ContentScene& operator=(const ContentScene&) = delete;

    // `count` new panes side by side, each a leaf of the root; their ids in order.
    std::vector<std::int32_t> MakeNewPanes(std::int32_t count)
    {
        std::vector<std::int32_t> ids;
        const std::int32_t root = (*area)->SetEvenSplitNode(count - 1, 0, -1);
        (*area)->SetRootNodeId(root);
        for (std::int32_t index = 0; index < count; ++index) {
            const auto made = area->AddPane();
            EXPECT_NE(made.pane, nullptr);
            ids.push_back(made.id);
            (*area)->SetLeafNode(made.id, (*area)->GetNode(root).cells[0][static_cast<std::size_t>(index)]);
        }
        return ids;
    }
    CMultipleViewPane* NewPane(std::int32_t id) { return (*area)->FindPane(id); }
    ISegmentView* NewView(std::int32_t id) { return NewPane(id)->GetView(0); }
    // The new pane's cell-0 view is to show the content kind.
    void AskFor(std::int32_t id, std::int32_t kind) { records.contentMap[NewView(id)].kind = kind; }

    // An old pane whose one cell holds a view of class `View`; answered with the view.
    template <class View = ContentImageView>
    View* AddOldPane(CSegment* segment = nullptr)
    {
        auto pane = std::make_unique<CMultipleViewPane>(0, 0);
        pane->SetWorkingArea(area->get());
        EXPECT_TRUE(pane->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 200}, area->get(), 2));
        EXPECT_TRUE(pane->SetGrid(1, 1));
        View* view = MakeContentView<View>(*pane, journal);
        EXPECT_NE(view, nullptr);
        EXPECT_TRUE(pane->ReplaceView(0, view, true, false));
        view->segment = segment;
        std::unique_ptr<IColorPaletteView> palette = CreateColorPaletteView(*pane);
        EXPECT_TRUE(palette->GetWnd().Create(nullptr, L"", WS_CHILD, RECT{0, 0, 20, 20}, area->get(), 2));
        records.oldPalettes[pane.get()] = std::move(palette);
        records.oldPanes.push_back(std::move(pane));
        return view;
    }

    CellViewJournal journal;
    std::shared_ptr<ContentServices> services;
    std::unique_ptr<workspacetest::WorkingAreaWindow<>> area;
    CWorkingAreaWnd::ApplyScreenRecords records;
    workspacetest::SeriesKeeper series;

private:
    std::shared_ptr<platform::DisplayHeadless> m_display;
};

}
