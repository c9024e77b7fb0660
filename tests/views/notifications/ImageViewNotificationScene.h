#pragma once
// The notification tests' scene: copies of CT_small in one series, the first shown in a 512 x 512
// image view of the image-view scene, with stand-ins for the presentation states and the
// analyses' ROI editor that record what the view asked of them. Notifications reach the view
// through its own notification map, as the notification manager delivers them on its thread.
#include "app/notify/CNotificationTarget.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/neighbours/BarsPanes.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "views/drawers/CDrawer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace notificationtest {

using imageviewtest::ImagePtr;

// What the stand-ins were asked.
struct NotificationJournal {
    std::vector<const void*> presentationUpdates;
    std::vector<const void*> changedRois;
    int roiEditEnds = 0;
    // The ROI the editor edits; none while `editing` is false.
    bool editing = false;
    UINT_PTR editedRoiId = 0;
};

// A drawer of the view's list that paints nothing, of the kind and state the test gives.
class StandInDrawer : public views::CDrawer {
public:
    explicit StandInDrawer(views::DrawerKind drawerKind) : kind(drawerKind) {}
    void Draw(CDC*) override {}
    std::wstring GetTypeName() const override { return L"TestDrawer"; }
    views::DrawerKind GetDrawerKind() const override { return kind; }
    std::uint32_t GetInformationState() const override { return state; }
    void SetSelectedCropFace(int selected) override { face = selected; }
    views::DrawerKind kind;
    std::uint32_t state = 0;
    int face = -1;
};

class RecordingServices final : public viewstest::ViewNeighbours {
public:
    explicit RecordingServices(NotificationJournal& journal) : m_journal(journal) {}
    void UpdatePresentationStateOfImage(const void* image) override { m_journal.presentationUpdates.push_back(image); }
    void OnAnalysisRoiChanged(const void* roi) override { m_journal.changedRois.push_back(roi); }
    bool GetEditedAnalysisRoiId(UINT_PTR& id) override
    {
        if (!m_journal.editing)
            return false;
        id = m_journal.editedRoiId;
        return true;
    }
    void EndRoiEdit() override
    {
        ++m_journal.roiEditEnds;
        m_journal.editing = false;
    }

private:
    NotificationJournal& m_journal;
};

// The image view with the switches it draws by, and the stored display state's answer the test
// chooses (the groups it was asked for are kept).
class NotifiedView : public imageviewtest::ImageViewUnderTest {
public:
    bool RestoreDisplayStateFromImage(std::uint32_t flags) override
    {
        restoredGroups.push_back(flags);
        return restoreChanges;
    }
    CBaseView* FindLinkedView() override { return linked; }
    bool CurvesShown() const { return m_curvesShown; }
    bool ShuttersShown() const { return m_shuttersShown; }

    std::vector<std::uint32_t> restoredGroups;
    bool restoreChanges = true;
    CBaseView* linked = nullptr;
};

// The program's bars services, so that the scene's frame has a zoom manager; a base of the scene,
// so that they outlast the frame, which hands its manager back to them.
class ProgramBarsServices {
protected:
    ProgramBarsServices() { SetBarsPaneServices(std::make_unique<DockingBarsPaneServices>()); }
    ~ProgramBarsServices() { SetBarsPaneServices(nullptr); }
    ProgramBarsServices(const ProgramBarsServices&) = delete;
    ProgramBarsServices& operator=(const ProgramBarsServices&) = delete;
};

class ImageViewNotificationScene : private ProgramBarsServices, public imageviewtest::ImageViewScene {
protected:
    ImageViewNotificationScene() { m_viewNeighbours.emplace(std::make_unique<RecordingServices>(journal)); }
    ~ImageViewNotificationScene() override
    {
        view.reset();
        m_viewNeighbours.reset();
    }

    // Two copies of CT_small in one series; the first shown in the view and painted. With
    // `standIns` false the view is the image view itself (`notified` stays null).
    void ShowFirstCopy(bool standIns = true)
    {
        images = ImportCopies("CT_small.dcm", 2);
        ASSERT_EQ(images.size(), 2U);
        if (standIns) {
            auto made = std::make_unique<NotifiedView>();
            notified = made.get();
            view = std::move(made);
        } else {
            view = std::make_unique<imageviewtest::ImageViewUnderTest>();
        }
        ASSERT_TRUE(view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                 CImageView::kImageViewControlId));
        view->SetPane(pane);
        view->ShowObject(At(images[0]), 0, false, false);
        ASSERT_EQ(view->GetCurrentImage(), images[0]);
        PaintPending();
    }

    // Paints what is pending; the number of paints so far.
    std::uint32_t PaintPending()
    {
        ::UpdateWindow(view->m_hWnd);
        return view->GetPaintCount();
    }

    // The handler the view's map gives the code (its own entries before its bases'), called
    // with the payload; -1 when no map has the code.
    INT_PTR Deliver(std::uint32_t code, UINT_PTR first, UINT_PTR second = 0)
    {
        for (const NotificationMap* map = &view->GetNotificationMap(); map != nullptr; map = map->base)
            for (const NotificationMapEntry* entry = map->entries; entry->handler != nullptr; ++entry)
                if (entry->code == code)
                    return entry->handler(*view, first, second);
        return -1;
    }

    // Whether delivering the notification repainted the view.
    bool Redraws(std::uint32_t code, UINT_PTR first, UINT_PTR second = 0)
    {
        const std::uint32_t before = PaintPending();
        Deliver(code, first, second);
        return PaintPending() != before;
    }

    ImageDataTests::ScopedTestSettings plainGrey;
    NotificationJournal journal;
    std::vector<ImagePtr> images;
    NotifiedView* notified = nullptr;

private:
    std::optional<viewstest::ViewNeighboursScope> m_viewNeighbours;
};

}
