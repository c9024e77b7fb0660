#pragma once
// The scene of the print-cell tests: the drawing scene (the 512 x 512 pane on the headless
// screen, plain grey), the later folders' services as a stand-in that makes drawers that know
// their kind and records the print look they are given, a recorder of the composer's display
// notification, and a print cell selected in a pane of its own on a frame that records the image
// steps it is asked for.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "tests/views/create/PaneViews.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "tests/views/frames/FramePhantom.h"
#include "tests/views/imageinput/ImageInputScene.h"
#include "views/image/DPView.h"
#include "tests/views/ViewNeighbourFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace printcelltest {

using DrawerKind = views::DrawerKind;
using imageviewtest::ImagePtr;

class PrintServices;

// A drawer of a kind that counts its paints and the drawers alive, so that a test sees every
// drawer deleted; the print look it is given goes to the services that made it.
class KindDrawer final : public views::CDrawer {
public:
    KindDrawer(DrawerKind drawerKind, PrintServices& maker) : kind(drawerKind), m_maker(maker) { ++living; }
    ~KindDrawer() override { --living; }
    KindDrawer(const KindDrawer&) = delete;
    KindDrawer& operator=(const KindDrawer&) = delete;

    void Draw(CDC*) override { ++paints; }
    std::wstring GetTypeName() const override { return L"TestDrawer"; }
    DrawerKind GetDrawerKind() const override { return kind; }
    void SetTextLook(const views::ContainerTextLook& look) override;
    void SetRulerColour(COLORREF colour) override;

    const DrawerKind kind;
    int paints = 0;
    static inline int living = 0;

private:
    PrintServices& m_maker; // The scene's services outlive the cell and its drawers.
};

// Drawers of every kind asked for, accepted; the print look each container and ruler was given.
class PrintServices final : public viewstest::ViewNeighbours {
public:
    std::unique_ptr<views::CDrawer> CreateDrawer(DrawerKind kind)
    {
        asked.push_back(kind);
        return std::make_unique<KindDrawer>(kind, *this);
    }
    bool GetPrintFrameColourFlag(CBaseView&, bool& colour) override
    {
        colour = frameColour;
        return printFrame;
    }

    std::vector<DrawerKind> asked;
    std::vector<views::ContainerTextLook> looks;
    std::vector<COLORREF> rulerColours;
    bool printFrame = false;
    bool frameColour = false;
};

inline void KindDrawer::SetTextLook(const views::ContainerTextLook& look)
{
    m_maker.looks.push_back(look);
}

inline void KindDrawer::SetRulerColour(COLORREF colour)
{
    m_maker.rulerColours.push_back(colour);
}

// Installs the print services while it lives.
class PrintServicesScope {
public:
    PrintServicesScope() = default;
    PrintServicesScope(const PrintServicesScope&) = delete;
    PrintServicesScope& operator=(const PrintServicesScope&) = delete;

    PrintServices* services = &m_services;

private:
    PrintServices m_services;
    viewstest::ViewNeighboursScope m_neighbours{m_services};
};

// The composer's display notification (30), with the cell it names, in the order it came.
class DisplayNotifications final : public CNotificationTarget {
public:
    DisplayNotifications() { NotificationManagerHolder::Get().Register(*this); }
    ~DisplayNotifications() override { NotificationManagerHolder::Get().Unregister(*this); }
    DisplayNotifications(const DisplayNotifications&) = delete;
    DisplayNotifications& operator=(const DisplayNotifications&) = delete;

    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&DisplayNotifications::OnDisplayChanged>(NotificationCode::PrintViewDisplayChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

    std::vector<UINT_PTR> cells;

private:
    INT_PTR OnDisplayChanged(UINT_PTR cell, UINT_PTR)
    {
        cells.push_back(cell);
        return 1;
    }
};

// A print cell on the test's frame, with the presses it lets through counted.
class PrintCellUnderTest : public DPView {
public:
    // The drawers of the scene's services; none without them.
    std::unique_ptr<views::CDrawer> CreateDrawer(DrawerKind kind) override
    {
        return drawerMaker != nullptr ? drawerMaker->CreateDrawer(kind) : nullptr;
    }
    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
    int WheelRemainder() const { return m_wheelRemainder; }
    std::vector<DrawerKind> DrawerKinds() const
    {
        std::vector<DrawerKind> kinds;
        for (const auto& drawer : m_drawers)
            kinds.push_back(static_cast<const KindDrawer&>(*drawer).kind);
        return kinds;
    }
    // The paints of each drawer, in the list's order; every count back to 0.
    std::vector<int> TakePaints()
    {
        std::vector<int> paints;
        for (const auto& drawer : m_drawers)
            paints.push_back(std::exchange(static_cast<KindDrawer&>(*drawer).paints, 0));
        return paints;
    }
    void OnPanButtonDown(UINT flags, POINT point) override
    {
        ++panPresses;
        DPView::OnPanButtonDown(flags, point);
    }
    void OnMeasurementButtonDown(UINT flags, POINT point) override
    {
        ++measurementPresses;
        DPView::OnMeasurementButtonDown(flags, point);
    }

    PrintServices* drawerMaker = nullptr;
    int panPresses = 0;
    int measurementPresses = 0;
};

class PrintCellScene : public drawtest::ImageViewDrawScene {
protected:
    ~PrintCellScene() override
    {
        if (cell != nullptr && ::IsWindow(cell->GetSafeHwnd()) != FALSE)
            cell->DestroyWindow();
        cell.reset();
        DestroyFactoryView();
    }

    // The cell in a pane of its own, `width` x `height`, selected there, on the step frame.
    [[nodiscard]] bool MakeCell(int width = kCellSize, int height = kCellSize)
    {
        cellPane = std::make_unique<imageinputtest::SelectingPane>(1);
        if (!cellPane->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, &host.window, 3))
            return false;
        cell = std::make_unique<PrintCellUnderTest>();
        cell->drawerMaker = scope.services;
        if (!cell->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, cellPane.get(),
                          CImageView::kImageViewControlId))
            return false;
        cell->SetPane(cellPane.get());
        cell->UseFrame(&stepFrame);
        side = std::make_unique<createtest::ViewSide>(*cell);
        cellPane->selected = side.get();
        return true;
    }

    // A phantom of `frames` 8 x 8 frames entered into a series of that modality.
    ImagePtr Phantom(int frames, const std::string& modality = "OT")
    {
        framestest::PhantomSpec spec;
        spec.frames = frames;
        const std::string path =
            framestest::WritePhantom(raw, "phantom-" + std::to_string(++m_phantoms) + ".dcm", spec);
        if (path.empty())
            return nullptr;
        const framestest::PhantomImage entered = framestest::EnterIntoSeries(raw, path, modality);
        series.push_back(entered.series);
        return entered.image;
    }

    PrintServicesScope scope;
    DisplayNotifications notifications;
    imageinputtest::StepFrame stepFrame;
    std::unique_ptr<imageinputtest::SelectingPane> cellPane;
    std::unique_ptr<createtest::ViewSide> side;
    std::unique_ptr<PrintCellUnderTest> cell;
    // The phantoms' series, kept while their images are shown.
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> series;

private:
    int m_phantoms = 0;
};

}
