#pragma once
// The cine page's scene on a headless screen: a main frame whose active view the test chooses,
// image views in a pane with a segment showing images entered from files (a multi-frame 16-bit
// phantom written with the DCMTK API at test time, pydicom's CT_small), and the cine page made
// from its template in the English pack, shown in a popup that stands for its page.
#include "app/core/MainFrameServices.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CWinApp.h"
#include "settings/GeneralTextSettings.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "tests/toolspanel/pages/PageFrameScene.h"
#include "tests/toolspanel/pages/PageInHost.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/views/frames/FramePhantom.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/CToolsCineTab.h"
#include "views/image/CImageView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment_Image.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"
#include "platform/resources/ResourceIdentifiers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cinetest {

inline const std::string kPydicomFiles = "/usr/lib/python3/dist-packages/pydicom/data/test_files/";

// The main frame whose active view is the test's.
using CineFrame = toolstest::ActiveViewFrame;

// An image view that counts the suspensions and resumptions of its cine.
class CountingImageView : public CImageView {
public:
    void SuspendCine(bool discard) override
    {
        suspended.push_back(discard);
        CImageView::SuspendCine(discard);
    }
    void ResumeCine() override
    {
        ++resumed;
        CImageView::ResumeCine();
    }
    std::vector<bool> suspended; // the discard flag of each
    int resumed = 0;
};

// The pixels of `control` within 2 of `ink` in each channel, `host` painted whole first.
inline int InkPixels(HWND host, HWND control, COLORREF ink)
{
    uitest::PaintWhole(host);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    int count = 0;
    for (const COLORREF colour : uitest::ClientPixels(host, control)) {
        if (near(GetRValue(colour), GetRValue(ink)) && near(GetGValue(colour), GetGValue(ink)) &&
            near(GetBValue(colour), GetBValue(ink)))
            ++count;
    }
    return count;
}

// The dark look chosen and told to every window, as the options do.
inline void ChooseDarkLook()
{
    Settings::SetApplicationLook(frames::kDarkLook);
    NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged,
                                          static_cast<UINT_PTR>(frames::kDarkLook));
    qvtest::DrainQueue();
}

// An image view window on the screen in a pane with a segment of `Segment`, showing one image of
// a file in a `View`.
template <class Segment, class View>
struct ShownViewOf {
    ShownViewOf(POINT at, const wchar_t* title) : pane(0, 0)
    {
        pane.SetSegment(&segment);
        created =
            view.CreateEx(0, nullptr, title, WS_POPUP | WS_VISIBLE, at.x, at.y, 96, 96, nullptr, nullptr) != FALSE;
        view.SetPane(&pane);
    }
    ~ShownViewOf()
    {
        view.StopCine(false);
        if (view.GetSafeHwnd() != nullptr)
            view.DestroyWindow();
        view.SetPane(nullptr);
        pane.SetSegment(nullptr);
    }
    ShownViewOf(const ShownViewOf&) = delete;
    ShownViewOf& operator=(const ShownViewOf&) = delete;

    // The file's image in a series of `modality`, shown; false when a step failed.
    bool Show(qvtest::TemporaryStore& store, const std::string& path, const std::string& modality)
    {
        shown = framestest::EnterIntoSeries(store, path, modality);
        if (!created || !shown.image)
            return false;
        view.ShowObject(views::ImagePosition{shown.image, -1, -1}, 0, false, false);
        return view.GetCurrentImage() == shown.image;
    }

    Segment segment;
    CMultipleViewPane pane;
    View view;
    framestest::PhantomImage shown;
    bool created = false;
};

// A new view of `Shown` at `at` put in `views`, showing the file's image (a failure is the test's).
template <class Shown>
Shown* AddShownView(std::vector<std::unique_ptr<Shown>>& views, qvtest::TemporaryStore& store, POINT at,
                    const wchar_t* title, const std::string& path, const std::string& modality)
{
    views.push_back(std::make_unique<Shown>(at, title));
    Shown* shown = views.back().get();
    EXPECT_TRUE(shown->Show(store, path, modality)) << path;
    return shown;
}

// Where the scene's `index`th view stands, beside the frame.
inline POINT ViewPlace(std::size_t index)
{
    return POINT{700 + 100 * static_cast<int>(index), 600};
}

using ShownView = ShownViewOf<CSegment_Image, CountingImageView>;

// A page's scene: the page's frame, the page of `Page` in a popup host and the views of `Shown`
// beside the frame, which go before the frame does.
template <class Page, class Shown>
class PageScene : public toolstest::PageFrameScene {
protected:
    void TearDown() override
    {
        toolstest::DestroyPageInHost(m_page, m_host);
        if (m_frame != nullptr)
            m_frame->activeView = nullptr;
        m_views.clear();
        toolstest::PageFrameScene::TearDown();
    }

    void Activate(Shown* shown) { m_frame->activeView = shown != nullptr ? &shown->view : nullptr; }

    // The page, made with `arguments`, created from template `templateId` in a host popup of
    // `size` beside the frame and shown; false when it was not made.
    template <class... Arguments>
    ::testing::AssertionResult MakePageIn(UINT templateId, const wchar_t* title, SIZE size, Arguments&&... arguments)
    {
        return toolstest::MakePageInHost(m_host, m_page, templateId, title, size,
                                         std::forward<Arguments>(arguments)...);
    }

    CWnd& Control(int id) { return *m_page->GetDlgItem(id); }
    bool IsEnabled(int id) { return Control(id).IsWindowEnabled() != FALSE; }
    bool IsChecked(int id) { return Control(id).SendMessage(BM_GETCHECK) == BST_CHECKED; }
    std::wstring TextOf(int id)
    {
        std::wstring text;
        Control(id).GetWindowText(text);
        return text;
    }

    ImageDataTests::ScopedTestSettings m_settings;
    qvtest::TemporaryStore m_store;
    std::vector<std::unique_ptr<Shown>> m_views;
    CWnd m_host;
    std::unique_ptr<Page> m_page;
};

class CineTabScene : public PageScene<CToolsCineTab, ShownView> {
protected:
    // The phantom's frames hold the grey levels 0, 1000, 2000 ...
    static constexpr int kFrames = 10;

    // A view beside the frame showing the phantom of `frames` frames as an MR image.
    ShownView* ShowPhantom(int frames = kFrames)
    {
        framestest::PhantomSpec spec;
        spec.frames = frames;
        spec.value = [](int frame, int, int) { return static_cast<std::uint16_t>(1000 * frame); };
        spec.windowCentre = "4500";
        spec.windowWidth = "9000";
        const std::string path = framestest::WritePhantom(m_store, "phantom" + std::to_string(m_views.size()), spec);
        EXPECT_FALSE(path.empty());
        return ShowFile(path, "MR");
    }
    // A view beside the frame showing pydicom's single-frame CT_small.
    ShownView* ShowCtSmall() { return ShowFile(kPydicomFiles + "CT_small.dcm", "CT"); }

    ShownView* ShowFile(const std::string& path, const std::string& modality)
    {
        return AddShownView(m_views, m_store, ViewPlace(m_views.size()), L"Cine view", path, modality);
    }

    // The page of `identifier` made and shown in its host; false when it was not made.
    ::testing::AssertionResult MakePage(int identifier = toolspanel::kCine1SubDialog)
    {
        ::testing::AssertionResult made = MakePageIn(IDD_TOOLS_CINE_TAB, L"cine page", SIZE{300, 220}, identifier);
        if (made)
            m_page->OnIdleUpdate();
        return made;
    }

    // The page reads the active view again and its controls follow, as at the panel's idle pass.
    void Refresh()
    {
        m_page->ReadViewState();
        m_page->OnIdleUpdate();
    }

    // The speed typed into the edit key by key, after selecting what it held.
    void TypeSpeed(const std::wstring& text)
    {
        CWnd& edit = Control(CToolsCineTab::kSpeedEditId);
        edit.SetFocus();
        edit.SendMessage(EM_SETSEL, 0, -1);
        for (const wchar_t character : text) {
            const wchar_t characters[2] = {character, 0};
            qvtest::PressKey(KeyOf(character), characters);
        }
    }

    // The key that makes `character` on an English keyboard.
    static UINT KeyOf(wchar_t character)
    {
        if (character >= L'a' && character <= L'z')
            return static_cast<UINT>(character - L'a' + L'A');
        if (character == L'.')
            return 0xBE; // VK_OEM_PERIOD
        if (character == L'-')
            return 0xBD; // VK_OEM_MINUS
        return static_cast<UINT>(character);
    }

    // The view's frame period in milliseconds, read under its lock.
    static double PeriodOf(CImageView& view) { return static_cast<const CImageView&>(view).GetCineFramePeriod(); }

    // Every control of the page, for the enabled-state checks.
    static constexpr int kControls[] = {
        CToolsCineTab::kSliderId,       CToolsCineTab::kForwardId,      CToolsCineTab::kBackwardId,
        CToolsCineTab::kStopId,         CToolsCineTab::kSpinId,         CToolsCineTab::kLoopingId,
        CToolsCineTab::kSweepingId,     CToolsCineTab::kSpeedEditId,    CToolsCineTab::kFpsLabelId,
        CToolsCineTab::kPositionTextId, CToolsCineTab::kPositionLabelId};
};
}
