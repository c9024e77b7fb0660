#pragma once
// The scene of the tomosynthesis button tests: copies of pydicom's CT_small written at test time
// as one series of a modality the test chooses (an "MG" series of CT images is a tomosynthesis
// stack), shown in the image view of a pane through the pane's own image segment, with the
// buttons in the left-bottom cell of the corner texts; the anti-aliased drawing layer started;
// and the view's frame answered by a plain window that records the commands it gets. Clicks on a
// view that is not selected reach it, and the corner texts are white.
#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "settings/DynamicTextFonts.h"
#include "settings/DynamicTexts.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ViewKindNames.h"
#include "tests/WindowClassOnce.h"
#include "tests/views/drawers/CornerTextContainerScene.h"
#include "tests/views/drawers/CrossReferenceScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "views/drawers/CInformationContainerDrawer.h"
#include "views/drawers/CTomosynthCineDrawer.h"
#include "views/image/CImageView.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

namespace tomosynthtest {

using bridgetest::ImagePtr;

// The drawing layer started while the scope lives.
class DrawingLayerScope {
public:
    DrawingLayerScope()
    {
        const Gdiplus::GdiplusStartupInput input;
        EXPECT_EQ(Gdiplus::GdiplusStartup(&m_token, &input, nullptr), Gdiplus::Ok);
    }
    ~DrawingLayerScope() { Gdiplus::GdiplusShutdown(m_token); }
    DrawingLayerScope(const DrawingLayerScope&) = delete;
    DrawingLayerScope& operator=(const DrawingLayerScope&) = delete;

private:
    ULONG_PTR m_token = 0;
};

// A plain top-level window given to a frame object as its window while the scope lives: the
// commands sent to the frame land here, each recorded as (command, notification code, lParam).
class RecordingFrameWindow {
public:
    struct Command {
        int id;
        int code;
        LPARAM lParam;
    };

    explicit RecordingFrameWindow(CWnd& frame) : m_frame(frame)
    {
        Commands().clear();
        LPCWSTR name = qvtest::WindowClassOnce(L"TomosynthRecordingFrame", &Procedure);
        EXPECT_NE(name, nullptr);
        m_window = ::CreateWindowExW(0, name, L"Frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(m_window, nullptr);
        if (m_window != nullptr) {
            EXPECT_TRUE(m_frame.Attach(m_window));
        }
    }
    ~RecordingFrameWindow()
    {
        if (m_window == nullptr)
            return;
        m_frame.Detach();
        ::DestroyWindow(m_window);
    }
    RecordingFrameWindow(const RecordingFrameWindow&) = delete;
    RecordingFrameWindow& operator=(const RecordingFrameWindow&) = delete;

    static std::vector<Command>& Commands()
    {
        static std::vector<Command> commands;
        return commands;
    }
    // The identifiers of the commands got so far.
    static std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (const Command& command : Commands())
            ids.push_back(command.id);
        return ids;
    }

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COMMAND) {
            Commands().push_back(
                {static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF), lParam});
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    CWnd& m_frame;
    HWND m_window = nullptr;
};

// The font of the corner texts stored for a scope; the previous one afterwards.
class TextFontScope {
public:
    explicit TextFontScope(LONG height)
    {
        Settings::GetDynamicTextFont(&m_previous);
        LOGFONTW font = m_previous;
        font.lfHeight = height;
        EXPECT_TRUE(Settings::SetDynamicTextFont(font));
    }
    ~TextFontScope() { Settings::SetDynamicTextFont(m_previous); }
    TextFontScope(const TextFontScope&) = delete;
    TextFontScope& operator=(const TextFontScope&) = delete;

private:
    LOGFONTW m_previous{};
};

class TomosynthScene : public crossreferencetest::CrossReferenceScene {
protected:
    // The buttons' commands, in the order of the buttons.
    static constexpr int kFirst = 11123;
    static constexpr int kPrevious = 11121;
    static constexpr int kPlay = 11118;
    static constexpr int kPause = 11125;
    static constexpr int kNext = 11122;
    static constexpr int kLast = 11124;

    TomosynthScene() { Settings::SetDynamicTextLine(Settings::kImageViewKind, 0, 2, L"15"); }
    ~TomosynthScene() override
    {
        // The views and their drawers go while the drawing layer still runs.
        host.reset();
        Settings::RestoreDefaultDynamicTexts(Settings::kImageViewKind);
    }

    const drawertest::FirstClickScope firstClick{false};

    // `count` copies of CT_small of modality `modality` as one new series of one new study, 1 mm
    // apart, filed and loaded; its images in order, or empty when a step failed.
    std::vector<ImagePtr> WriteStack(int count, const char* modality)
    {
        char uid[100];
        const std::string study = dcmGenerateUniqueIdentifier(uid, SITE_STUDY_UID_ROOT);
        const std::string series = dcmGenerateUniqueIdentifier(uid, SITE_SERIES_UID_ROOT);
        std::vector<std::string> sops;
        for (int k = 0; k < count; ++k) {
            DcmFileFormat file;
            const std::string source = std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm";
            if (file.loadFile(source.c_str()).bad() || file.loadAllDataIntoMemory().bad())
                return {};
            DcmDataset& data = *file.getDataset();
            const std::string position = "-158.135803\\-179.035797\\" + std::to_string(-75.0 + k);
            data.putAndInsertString(DCM_StudyInstanceUID, study.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, series.c_str());
            data.putAndInsertString(DCM_SOPInstanceUID, dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT));
            data.putAndInsertString(DCM_Modality, modality);
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(k + 1).c_str());
            data.putAndInsertString(DCM_ImagePositionPatient, position.c_str());
            delete data.remove(DCM_SliceLocation);
            const std::string path =
                raw.File("tomo-" + series.substr(series.size() - 6) + "-" + std::to_string(k) + ".dcm");
            if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
                return {};
            const auto object = Store(path);
            if (!object)
                return {};
            sops.push_back(object->GetSOPInstanceUID());
        }
        CDICOMServices loader(nullptr, nullptr);
        loader.LoadStudyObjects(study, sops, nullptr);
        return ImagesOf(study);
    }

    // A stack written and shown in a new pane at x = `left`, its first image current; false with
    // a failure when a step failed.
    [[nodiscard]] bool ShowStack(crossreferencetest::ShownSeries& shown, int count, const char* modality, int left = 0)
    {
        const std::vector<ImagePtr> images = WriteStack(count, modality);
        EXPECT_EQ(images.size(), static_cast<std::size_t>(count));
        return images.size() == static_cast<std::size_t>(count) && ShowInPane(shown, images, left);
    }

    // The buttons among the view's corner texts; null when there are none.
    static views::CTomosynthCineDrawer* ButtonsOf(CBaseView& view)
    {
        return drawertest::ChildOf<views::CTomosynthCineDrawer>(view);
    }

    // Painted now, also while cine plays (the view then queues its ordinary redraws).
    static void Paint(CBaseView& view)
    {
        ::RedrawWindow(view.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }

    static Json::Value JsonOf(views::CTomosynthCineDrawer& buttons)
    {
        Json::Value object(Json::objectValue);
        EXPECT_TRUE(buttons.WriteJson(object));
        return object;
    }

    // The bounds of button `index` as last painted (view client pixels).
    static Gdiplus::RectF BoundsOf(views::CTomosynthCineDrawer& buttons, int index)
    {
        Gdiplus::RectF bounds;
        EXPECT_EQ(buttons.GetButton(index).outline.GetBounds(&bounds), Gdiplus::Ok);
        return bounds;
    }
    // A view client point at the fraction (fx, fy) of button `index`'s square.
    static POINT PointIn(views::CTomosynthCineDrawer& buttons, int index, double fx = 0.5, double fy = 0.5)
    {
        const Gdiplus::RectF bounds = BoundsOf(buttons, index);
        return POINT{static_cast<LONG>(bounds.X + fx * bounds.Width + 0.5),
                     static_cast<LONG>(bounds.Y + fy * bounds.Height + 0.5)};
    }

    // The headless cursor at a client point of the view.
    static void PutCursor(CBaseView& view, POINT client)
    {
        POINT screenPoint = client;
        ::ClientToScreen(view.GetSafeHwnd(), &screenPoint);
        ::SetCursorPos(screenPoint.x, screenPoint.y);
    }
    // Mouse messages at a client point of the view, the cursor put there first.
    static void Press(CBaseView& view, POINT point)
    {
        PutCursor(view, point);
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(point.x, point.y));
    }
    static void Release(CBaseView& view, POINT point)
    {
        PutCursor(view, point);
        view.SendMessage(WM_LBUTTONUP, 0, MAKELONG(point.x, point.y));
    }
    static void DoubleClick(CBaseView& view, POINT point)
    {
        PutCursor(view, point);
        view.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(point.x, point.y));
    }
    static void Click(CBaseView& view, POINT point)
    {
        Press(view, point);
        Release(view, point);
    }

    // Made first, so that the drawers' paths are made with the layer running.
    const DrawingLayerScope drawingLayer;
    drawertest::TextSettingsScope textSettings;
    crossreferencetest::ShownSeries a;
};

}
