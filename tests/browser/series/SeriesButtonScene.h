#pragma once
// The series selection button in a dialog on the headless screen, over Doe^Peter's studies, with
// a loader of the test's own: its workers load a placeholder only when the test permits one, and
// the test waits until a load's completion has run. Animation steps are sent to the thread's
// animation clock as its timer would send them.
#include "browser/series/CSeriesSelectionCtrl.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/threads/Synchronization.h"
#include "studies/MessageDispatchWait.h"
#include "studies/OnDemandLoaderCore.h"
#include "tests/browser/series/DoeOpenStudies.h"
#include "tests/objectmodel/TestImage.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/studies/LoaderTestSupport.h"
#include "tests/ui/controls/ButtonExTestSupport.h"
#include "ui/UiStartup.h"
#include "ui/controls/CStudyPointerChoiceButton.h"
#include "ui/dialogs/animate/Timer.h"
#include "ui/menus/CPointerChoicePopupMenuButton.h"
#include "ui/menus/CWaitingPopupMenuButton.h"
#include "ui/menus/MenuPayloadTable.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace seriesbuttontest {

using browsertest::DoeOpenStudies;
using SeriesPtr = DoeOpenStudies::SeriesPtr;

constexpr WORD kSeriesButton = 1301;

// A loader whose workers wait inside each placeholder load until the test permits it; the load
// then replaces the placeholder by an image of its instance, as a read of the object would.
class SteppedLoader {
public:
    SteppedLoader()
        : m_completed(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
          m_arrived(CreateEventW(nullptr, FALSE, FALSE, nullptr))
    {
        OnDemandLoad::detail::Loader::Options options;
        options.makeServices = [this] { return std::make_unique<loadertest::CountingServices>(m_log); };
        options.loadPlaceholder = [this](CDICOMServices*, const SeriesPtr& series,
                                         const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder) {
            SetEvent(m_arrived);
            {
                std::unique_lock lock(m_lock);
                m_changed.wait(lock, [this] { return m_everyLoad || m_permits > 0; });
                if (!m_everyLoad)
                    --m_permits;
            }
            if (!placeholder->IsPending())
                return;
            const utility::intrusive_ptr<LocalStudies::IDicomObject> object(new loadertest::StatusObject(
                placeholder->GetSopInstanceUid(), LocalStudies::OnDemandLoadStatus::Loaded));
            series->ReplaceVirtualImageByImage(qvtest::TestImage::Make(object, series));
        };
        m_loader = std::make_unique<OnDemandLoad::detail::Loader>(std::move(options));
    }
    ~SteppedLoader()
    {
        Stop();
        CloseHandle(m_completed);
        CloseHandle(m_arrived);
        CloseHandle(m_inCompletion);
    }
    SteppedLoader(const SteppedLoader&) = delete;
    SteppedLoader& operator=(const SteppedLoader&) = delete;

    // What the button asks for, made through this loader; the series asked for are kept.
    browser::SeriesLoadRequester Requester()
    {
        return [this](const browser::SeriesRef& series, OnDemandLoad::CompletionCallback done) {
            {
                std::lock_guard guard(m_lock);
                m_requested.push_back(series);
            }
            return m_loader->LoadImage(
                series, nullptr,
                [this, done = std::move(done)] {
                    // The worker holds the request's callback record from here on.
                    {
                        std::unique_lock lock(m_lock);
                        if (m_holdCompletions) {
                            SetEvent(m_inCompletion);
                            m_changed.wait(lock, [this] { return !m_holdCompletions; });
                        }
                    }
                    done();
                    SetEvent(m_completed);
                },
                0);
        };
    }
    std::vector<browser::SeriesRef> Requested()
    {
        std::lock_guard guard(m_lock);
        return m_requested;
    }
    // One more placeholder load may run.
    void Permit(int count = 1)
    {
        std::lock_guard guard(m_lock);
        m_permits += count;
        m_changed.notify_all();
    }
    void PermitAll()
    {
        std::lock_guard guard(m_lock);
        m_everyLoad = true;
        m_changed.notify_all();
    }
    // The workers stop in each completion, before its callback runs, until released.
    void HoldCompletions()
    {
        std::lock_guard guard(m_lock);
        m_holdCompletions = true;
    }
    void ReleaseCompletions()
    {
        std::lock_guard guard(m_lock);
        m_holdCompletions = false;
        m_changed.notify_all();
    }
    // Until a worker stops in a held completion.
    void WaitInCompletion() { OnDemandLoad::detail::WaitWithMessageDispatch({m_inCompletion}); }
    // Until the tasks the workers run now have ended.
    void WaitForRunningTasks() { m_loader->WaitForRunningTasks(); }
    // Until a worker is inside a placeholder load.
    void WaitForArrival() { OnDemandLoad::detail::WaitWithMessageDispatch({m_arrived}); }
    // Until the next completion callback has run on its worker.
    void WaitForCompletion() { OnDemandLoad::detail::WaitWithMessageDispatch({m_completed}); }
    // Every load may run; the workers are joined.
    void Stop()
    {
        PermitAll();
        ReleaseCompletions();
        if (!m_stopped)
            m_loader->Stop();
        m_stopped = true;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_permits = 0;
    bool m_everyLoad = false;
    bool m_holdCompletions = false;
    std::vector<browser::SeriesRef> m_requested;
    HANDLE m_completed;
    HANDLE m_arrived;
    HANDLE m_inCompletion = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    loadertest::ServicesLog m_log;
    std::unique_ptr<OnDemandLoad::detail::Loader> m_loader;
    bool m_stopped = false;
};

// One entry of the open popup as the button's menu shows it.
struct ShownEntry {
    enum class Kind { Series, Study, Waiting, Other } kind = Kind::Other;
    const void* object = nullptr; // a series entry's series
    std::wstring text;
    bool checked = false;
};

inline std::vector<ShownEntry> ShownEntries(CMFCPopupMenu* popup)
{
    std::vector<ShownEntry> entries;
    if (popup == nullptr || popup->GetMenuBar() == nullptr)
        return entries;
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    for (int i = 0; i < bar->GetCount(); ++i) {
        CMFCToolBarButton* button = bar->GetButton(i);
        ShownEntry entry;
        entry.text = button->m_strText;
        entry.checked = (button->GetStyle() & TBBS_CHECKED) != 0;
        if (const auto* series = dynamic_cast<CPointerChoicePopupMenuButton*>(button)) {
            entry.kind = ShownEntry::Kind::Series;
            entry.object = series->GetObject();
        } else if (dynamic_cast<CStudyPointerChoiceButton*>(button) != nullptr) {
            entry.kind = ShownEntry::Kind::Study;
        } else if (dynamic_cast<CWaitingPopupMenuButton*>(button) != nullptr) {
            entry.kind = ShownEntry::Kind::Waiting;
        }
        entries.push_back(entry);
    }
    return entries;
}

// The series numbers of the series entries, and "W" for a waiting entry, in the popup's order:
// a short picture of a series popup that a failure message shows whole.
inline std::string PictureOf(const std::vector<ShownEntry>& entries)
{
    std::string picture;
    for (const ShownEntry& entry : entries) {
        if (!picture.empty())
            picture += ' ';
        switch (entry.kind) {
        case ShownEntry::Kind::Series:
            picture += entry.object == nullptr
                           ? std::string("none")
                           : std::to_string(static_cast<const odm::SeriesBase_C*>(entry.object)->GetSeriesNumber());
            break;
        case ShownEntry::Kind::Waiting:
            picture += 'W';
            break;
        case ShownEntry::Kind::Study:
            picture += 'S';
            break;
        case ShownEntry::Kind::Other:
            picture += '?';
            break;
        }
        if (entry.checked)
            picture += '*';
    }
    return picture;
}

class SeriesButtonScene : public buttontest::ButtonExTest {
protected:
    void SetUp() override
    {
        ButtonExTest::SetUp();
        RegisterUserInterface();
        MakeButton();
    }
    // The button on the BUTTON child of a new dialog, asking the test's loader.
    void MakeButton()
    {
        Dialog(buttontest::Template().Add(buttontest::ButtonItem(kSeriesButton, BS_PUSHBUTTON, 10, 10, 80, 14, L"")),
               {});
        button = std::make_unique<CSeriesSelectionCtrl>();
        ASSERT_TRUE(button->SubclassDlgItem(kSeriesButton, CWnd::FromHandle(m_dialog)));
        button->SetLoadRequester(loader.Requester());
        button->SetCaption(L"Select a series");
        Pump();
        buttontest::Log().clear();
    }
    void TearDown() override
    {
        qvtest::CloseOpenPopups();
        loader.PermitAll();
        DestroyButton();
        loader.Stop();
        doe.reset();
        menus::MenuPayloadTable::DropAll();
        ButtonExTest::TearDown();
    }

    // Opens Doe^Peter's studies of these descriptions ("" the CT study), all four without any.
    DoeOpenStudies& Open(const std::vector<std::string>& descriptions = {})
    {
        doe = std::make_unique<DoeOpenStudies>(descriptions);
        return *doe;
    }

    void DestroyButton()
    {
        if (button != nullptr && button->GetSafeHwnd() != nullptr)
            button->DestroyWindow();
        button.reset();
    }

    // Fills the button with `offered` as its provider's series, in that order; the filter
    // takes every series unless one is given. The provider's calls are counted.
    void Fill(const std::vector<SeriesPtr>& offered, const SeriesPtr& select, browser::SeriesFilter filter = {})
    {
        if (!filter)
            filter = [](const browser::SeriesRef&) { return true; };
        button->FillSeries(
            [offered, calls = providerCalls] {
                ++*calls;
                return browser::SeriesRefList(offered);
            },
            std::move(filter), select, -1);
    }

    // The item of the button whose data is `series`; -1 when none is.
    int ItemOf(const SeriesPtr& series) const
    {
        for (int i = 0; i < button->GetCount(); ++i)
            if (button->GetItemData(i) == reinterpret_cast<DWORD_PTR>(series.get()))
                return i;
        return -1;
    }

    HWND Hwnd() const { return button->GetSafeHwnd(); }
    void ClickButton() { Click(Hwnd(), Centre(Hwnd())); }

    // One step of the thread's animation clock, as its timer sends it.
    static void SendAnimationStep()
    {
        const HWND clock = Animate::Timer::ForThisThread().GetWindowHandle();
        ASSERT_NE(clock, nullptr) << "no animation is running";
        SendMessageW(clock, WM_TIMER, Animate::Timer::kTimerId, 0);
    }
    // Keeps the menu loop turning after a step that queued no input.
    static void KeepTurning(HWND popup) { PostMessageW(popup, WM_NULL, 0, 0); }

    // The headless screen as the PNG `name` where QV_SCREENSHOT_DIR points, for a look at what
    // was drawn; nothing without it.
    void SaveScreenWhenAsked(const char* name) const
    {
        const char* folder = std::getenv("QV_SCREENSHOT_DIR");
        if (folder == nullptr)
            return;
        std::string error;
        EXPECT_TRUE(m_host->SaveScreenshot(std::filesystem::path(folder) / name, error)) << error;
    }

    int HeardChoices() const { return buttontest::Count(kSeriesButton, 1); }

    // Declared before the button: the studies and the loader outlive it.
    std::unique_ptr<DoeOpenStudies> doe;
    SteppedLoader loader;
    std::shared_ptr<int> providerCalls = std::make_shared<int>(0);
    std::unique_ptr<CSeriesSelectionCtrl> button;
};

}
