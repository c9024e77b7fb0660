#pragma once
// The calibration dialog on the headless screen over the real thing: the measurements' services
// registered with the state's manager, radiographs of one series (256 x 256 pixels, no pixel
// size) in real image views side by side, a distance of 200 pixels drawn and selected on one of
// them, and an application main window whose active view the test names. The dialog comes from
// the English pack's template; what the test does while it is open runs inside its modal loop.
#include "measurements/manager/CMeasurementCalibrationDlg.h"
#include "platform/controls/EditMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/measurements/calibration/ImageCalibrationScene.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/measurements/manager/wiring/ManagerWiringScene.h"
#include "tests/ui/dialogs/ModalLoopScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace calibrationdlgtest {

using bridgetest::ImagePtr;
using imagecalibrationtest::MeasurementPtr;

using wiringtest::ActiveViewFrame;

class CalibrationDlgScene : public imagecalibrationtest::ImageCalibrationScene {
protected:
    void SetUp() override
    {
        ImageCalibrationScene::SetUp();
        registered = std::make_unique<managertest::RegisteredMeasurements>();
        ASSERT_NE(registered->manager, nullptr);
        // The scene's helpers work on `manager`: here the state's, which the state owns.
        manager.reset(registered->manager);
        if (AfxGetApp() == nullptr)
            m_application = std::make_unique<CWinApp>(L"Calibration Dialog Tests");
        m_previousMainWindow = AfxGetApp()->m_pMainWnd;
        AfxGetApp()->m_pMainWnd = &application;
        ASSERT_TRUE(m_script.IsReady());

        images = ImportRadiographs({std::nullopt, std::nullopt});
        ASSERT_EQ(images.size(), 2u);
        views = ShowInCells(images, 0);
        ASSERT_EQ(views.size(), 2u);
        application.active = views[0];
    }
    void TearDown() override
    {
        EXPECT_TRUE(m_script.AllRan()) << "the dialog was never shown";
        static_cast<void>(manager.release());
        if (AfxGetApp() != nullptr)
            AfxGetApp()->m_pMainWnd = m_previousMainWindow;
        ImageCalibrationScene::TearDown();
        registered.reset();
        m_application.reset();
    }

    // `during` runs inside the next modal loop of the thread and must end what it opened; one
    // stopped by a failed assertion ends the dialog that is open then with IDCLOSE.
    void InNextModalLoop(std::function<void()> during)
    {
        m_script.Queue([during = std::move(during)] {
            during();
            if (::testing::Test::HasFatalFailure()) {
                if (CMeasurementCalibrationDlg* open = OpenDialog())
                    open->EndDialog(IDCLOSE);
            }
        });
    }

    // The dialog run modally on the state's manager, `during` acting inside its loop.
    INT_PTR Run(const std::function<void(CMeasurementCalibrationDlg&)>& during)
    {
        CMeasurementCalibrationDlg dialog(*manager);
        InNextModalLoop([&] { during(dialog); });
        return dialog.DoModal();
    }

    // The calibration dialog shown now; null when none is.
    static CMeasurementCalibrationDlg* OpenDialog()
    {
        CMeasurementCalibrationDlg* found = nullptr;
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* dialog = dynamic_cast<CMeasurementCalibrationDlg*>(CWnd::FromHandlePermanent(window));
                if (dialog != nullptr && IsWindowVisible(window)) {
                    *reinterpret_cast<CMeasurementCalibrationDlg**>(data) = dialog;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    // The field's text replaced by `text` as the user types it: everything selected and
    // removed with a backspace, then one character after the other.
    static void Type(CMeasurementCalibrationDlg& dialog, const std::wstring& text)
    {
        const HWND edit = dialog.GetValueEdit().GetSafeHwnd();
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        ::SendMessageW(edit, WM_CHAR, L'\b', 1);
        for (const wchar_t character : text)
            ::SendMessageW(edit, WM_CHAR, character, 1);
    }
    static std::wstring FieldText(CMeasurementCalibrationDlg& dialog)
    {
        std::wstring text;
        dialog.GetValueEdit().GetWindowText(text);
        return text;
    }
    static bool IsOkEnabled(CMeasurementCalibrationDlg& dialog)
    {
        return ::IsWindowEnabled(dialog.GetOkButton().GetSafeHwnd()) != FALSE;
    }
    // OK or Cancel as their buttons give them, handled once the action returned.
    static void Post(CMeasurementCalibrationDlg& dialog, int command)
    {
        ::PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(command), 0);
    }

    // The edit record of the view: what is selected there and its working copy; both null when
    // the view has none.
    CMeasurementManager::EditState::Snapshot EditOf(CImageView& view) const
    {
        return manager->GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(&view));
    }
    // The length the stored distance of the UID reads on the view; 0 when it is not stored.
    double StoredLength(const CMeasurement& distance, CImageView& view) const
    {
        CMeasurement* stored = StoredOf(distance);
        return stored != nullptr ? stored->GetCalibrationLength(&view, 0) : 0.0;
    }

    std::unique_ptr<managertest::RegisteredMeasurements> registered;
    // The application's main window, never given a window of its own.
    ActiveViewFrame application;
    std::vector<ImagePtr> images;
    std::vector<CImageView*> views;

private:
    std::unique_ptr<CWinApp> m_application;
    CWnd* m_previousMainWindow = nullptr;
    qvtest::ModalLoopScript m_script;
};

}
