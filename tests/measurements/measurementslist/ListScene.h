#pragma once
// The scene of the measurements list's tests: the measurements' services registered with an
// application state and its manager, a frame with a window of its own that is the test thread's
// main window (its active view a plain bitmap view), the English pack for the dialog's template
// and texts, and the skinned message box whose boxes the test answers. Measurements are stored
// in the state's manager; those that need a place lie on images of a CT series of known numbers.
#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/CMeasurementsListDlg.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesBaseInfo_C.h"
#include "platform/controls/ListViewMessages.h"
#include "settings/FrameKeys.h"
#include "settings/Profile.h"
#include "settings/WindowPlacement.h"
#include "studies/Study_C.h"
#include "tests/MessageQueue.h"
#include "tests/SentMessageCounter.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/measurements/manager/wiring/ManagerWiringScene.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/ui/dialogs/MessageBoxFixture.h"
#include "tests/workspace/ThreadFrame.h"
#include "ui/dialogs/CFlatDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace measurementslisttest {

// A listed measurement whose value text, view context and link state the test sets.
class ListedMeasurement final : public measurementtest::TestMeasurementKind {
public:
    explicit ListedMeasurement(std::int32_t type = frames::DISTANCE, utility::intrusive_ptr<Study_C> owner = nullptr)
        : TestMeasurementKind(type, std::move(owner))
    {
        SetLinkState(kMeasurementLinked);
    }
    ListedMeasurement(const ListedMeasurement&) = default;

    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override { copy = new ListedMeasurement(*this); }
    // The value text while one is set; none otherwise.
    bool GetValueText(std::wstring& text, std::int32_t, std::int32_t flags) override
    {
        lastValueFlags = flags;
        if (!value)
            return false;
        text = *value;
        return true;
    }
    void SetViewContext(std::int32_t id) { SetTransversalId(id); }

    std::optional<std::wstring> value;
    std::int32_t lastValueFlags = -1;
};
using ListedPtr = utility::intrusive_ptr<ListedMeasurement>;

// The frame the dialog belongs to. Showing a measurement is recorded; the active view then
// edits it, as the user's next step on it would, so that its working copy is listed first.
class ListFrame final : public CGenericFrameWnd {
public:
    ListFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    IFrameView* GetActiveView() override { return &view; }
    void ShowMeasurement(CMeasurement* measurement) override
    {
        shown.push_back(measurement);
        CMeasurementManager* manager = CMeasurementManager::FromState();
        if (manager == nullptr || measurement == nullptr)
            return;
        utility::intrusive_ptr<CMeasurement> copy;
        measurement->Clone(copy);
        const std::int32_t key = CMeasurementManager::ViewKeyOf(&view);
        manager->GetEditState().SetSelected(key, utility::intrusive_ptr<CMeasurement>(measurement), 0);
        manager->GetEditState().SetWorkingCopy(key, copy, 0);
    }

    wiringtest::PlainView view; // the active view, which may own an edit
    std::vector<CMeasurement*> shown;

protected:
    // The test owns the object.
    void PostNcDestroy() override {}
};

class ListScene : public messageboxtest::MessageBoxTest {
protected:
    void SetUp() override
    {
        MessageBoxTest::SetUp();
        // As the application tells the placement store: flat dialogs are centred, not maximised,
        // when nothing is stored.
        Settings::SetWindowRoleLookup(&RoleOf);
        ForgetPlacement();
        m_measurements = std::make_unique<managertest::RegisteredMeasurements>();
        manager = m_measurements->manager;
        ASSERT_NE(manager, nullptr);
        frame = std::make_unique<ListFrame>();
        ASSERT_TRUE(frame->CreateEx(0, AfxRegisterWndClass(0), L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 640, 480), nullptr, 0));
        m_threadFrame = std::make_unique<workspacetest::ThreadFrame>(frame.get());

        study = closer.Keep(Study_C::Create(studytest::MakeRecord(studytest::kRoot + "177.1"), false));
        odm::SeriesBaseInfo_C information;
        information.SetModality("CT");
        information.SetSeriesNumber(3);
        information.SetPatientName(L"Doe^Jane");
        series = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()), information);
    }
    void TearDown() override
    {
        if (frame) {
            frame->ShowMeasurementsList(false);
            if (manager != nullptr)
                manager->GetEditState().Clear();
            m_threadFrame.reset();
            if (::IsWindow(frame->GetSafeHwnd()) != FALSE)
                frame->DestroyWindow();
            frame.reset();
        }
        qvtest::DrainQueue();
        series.reset();
        m_measurements.reset();
        ForgetPlacement();
        Settings::SetWindowRoleLookup(nullptr);
        MessageBoxTest::TearDown();
    }

    // The frame's list, shown as the frame's command shows it.
    CMeasurementsListDlg* Open()
    {
        frame->ShowMeasurementsList(true);
        auto* dialog = dynamic_cast<CMeasurementsListDlg*>(frame->GetMeasurementsList());
        EXPECT_NE(dialog, nullptr);
        qvtest::DrainQueue();
        return dialog;
    }

    // An image of the series, added to it, with the numbers the data set gave.
    utility::intrusive_ptr<odm::Image> AddImage(std::int32_t instanceNumber, std::int32_t inStackPosition = -1)
    {
        seriesstandin::ImageSpec spec;
        spec.uid = "1.2.826.0.1.3680043.10.543.177." + std::to_string(++m_images);
        spec.instanceNumber = instanceNumber;
        spec.inStackPosition = inStackPosition;
        utility::intrusive_ptr<odm::Image> image =
            seriesstandin::AsImage(seriesstandin::MakeImage(spec, utility::intrusive_ptr<odm::Series>(series.get())));
        EXPECT_GE(series->AddImage(image, false), 0);
        return image;
    }

    // A new measurement of the type on the image (none: on no image of no series), stored.
    ListedPtr Store(std::int32_t type, const utility::intrusive_ptr<odm::Image>& image, const std::wstring& label = {})
    {
        ListedPtr measurement(new ListedMeasurement(type, study));
        if (image)
            measurement->AttachToImage(image, 0);
        if (!label.empty())
            measurement->SetLabelText(label);
        manager->AddMeasurement(measurement);
        return measurement;
    }

    static void Tick(CMeasurementsListDlg& dialog)
    {
        ::SendMessageW(dialog.GetSafeHwnd(), WM_TIMER, CMeasurementsListDlg::kListTimerId, 0);
    }
    static std::wstring Cell(CMeasurementsListDlg& dialog, int row, int column)
    {
        return dialog.GetList().GetItemText(row, column);
    }
    static int SelectedRow(CMeasurementsListDlg& dialog) { return dialog.GetList().GetNextItem(-1, LVNI_SELECTED); }
    static void Select(CMeasurementsListDlg& dialog, int row)
    {
        dialog.GetList().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    static void Press(CMeasurementsListDlg& dialog, int id)
    {
        ::SendMessageW(dialog.GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(id), 0);
    }
    // The list's double click on the selected row, as the list tells its dialog.
    static void DoubleClick(CMeasurementsListDlg& dialog)
    {
        NMITEMACTIVATE record{};
        record.hdr.hwndFrom = dialog.GetList().GetSafeHwnd();
        record.hdr.idFrom = CMeasurementsListDlg::IDC_MSR_LIST;
        record.hdr.code = static_cast<UINT>(NM_DBLCLK);
        record.iItem = SelectedRow(dialog);
        ::SendMessageW(dialog.GetSafeHwnd(), WM_NOTIFY, CMeasurementsListDlg::IDC_MSR_LIST,
                       reinterpret_cast<LPARAM>(&record));
    }
    // The measurements the rows show, in row order.
    static std::vector<CMeasurement*> Rows(CMeasurementsListDlg& dialog)
    {
        std::vector<CMeasurement*> rows;
        for (const auto& row : dialog.GetRows())
            rows.push_back(row.get());
        return rows;
    }

    // Each test starts from the template's size, centred.
    static void ForgetPlacement()
    {
        const std::wstring key = Settings::GetWindowPositionsKey(nullptr);
        Profile::WriteString(key.c_str(), CMeasurementsListDlg::kPlacementName, nullptr);
    }
    static Settings::WindowRole RoleOf(HWND window)
    {
        CWnd* object = CWnd::FromHandlePermanent(window);
        return Settings::WindowRole{nullptr, object != nullptr && IsFlatDialogWindow(object)};
    }

    CMeasurementManager* manager = nullptr;
    std::unique_ptr<ListFrame> frame;
    studytest::StudyCloser closer;
    utility::intrusive_ptr<Study_C> study;
    utility::intrusive_ptr<odm::SeriesBase_C> series;

private:
    std::unique_ptr<managertest::RegisteredMeasurements> m_measurements;
    std::unique_ptr<workspacetest::ThreadFrame> m_threadFrame;
    int m_images = 0;
};

}
