#pragma once
// A roll-up page of 200 x 300 pixels in a plain top-level window at (100, 100) on the headless
// screen, a panel host that records what the page asks of it, and small sub-dialogs made from a
// template in memory, sized in pixels after creation, with one push button at their top left.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/WindowClass.h"
#include "platform/resources/DialogStyles.h"
#include "settings/SettingsCache.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/base/ToolsPanelHost.h"
#include "toolspanel/rollup/CToolsGroupBox.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rolluptest {

inline constexpr int kPageWidth = 200;
inline constexpr int kPageHeight = 300;
inline constexpr POINT kPageOrigin{100, 100};
inline constexpr int kButtonId = 1001;

class RecordingHost : public ToolsPanelHost {
public:
    struct PageShown {
        CWnd* page;
        bool show;
        bool select;
    };
    void ActivateSubDialog(int identifier) override { activated.push_back(identifier); }
    void ShowPageOf(CWnd* page, bool show, bool select) override { pagesShown.push_back({page, show, select}); }
    CToolsRollupCtrl* FindPageOf(const CToolsRollUpSubDialog&) override { return nullptr; }
    int GetIndexInPage(const CToolsRollUpSubDialog&) override { return -1; }
    CRect GetPageAreaScreenRect() override { return {}; }
    void RecalcDockSites() override {}
    void SelectPageOf(CToolsRollupCtrl& page) override { selected.push_back(&page); }

    std::vector<int> activated;
    std::vector<PageShown> pagesShown;
    std::vector<CToolsRollupCtrl*> selected;
};

struct SubDialogTraits {
    std::string keyName;
    bool collapsible = true;
    bool dockable = true;
    bool fillsPage = false;
};

// A sub-dialog that counts its refreshes and the active-view notifications it receives.
class TestSubDialog : public CToolsRollUpSubDialog {
public:
    TestSubDialog(int identifier, SubDialogTraits traits)
        : CToolsRollUpSubDialog(0, identifier, nullptr), m_traits(std::move(traits))
    {
    }
    ~TestSubDialog() override
    {
        NotificationManagerHolder::Get().Unregister(*this);
        DestroyWindow();
    }

    std::string GetName() override { return m_traits.keyName; }
    bool IsDockable() override { return m_traits.dockable; }
    bool IsCollapsible() override { return m_traits.collapsible; }
    bool FillsPageHeight() override { return m_traits.fillsPage; }
    void UpdateFromView() override { ++updates; }

    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&TestSubDialog::OnActiveViewChanged>(NotificationCode::ActiveViewChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

    // A child of `parent` of exactly `width` x `height` pixels, hidden.
    bool Make(CWnd& parent, int width, int height)
    {
        qvtest::DialogTemplateBuilder builder(WS_CHILD | DS_CONTROL, 0, 0, 100, 40, L"", 8, L"MS Shell Dlg");
        builder.Add({qvtest::DialogTemplateBuilder::ClassAtom(0x0080), L"Go", kButtonId, WS_TABSTOP, 2, 2, 30, 10});
        const std::vector<std::uint32_t> bytes = builder.Build();
        if (!CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), &parent))
            return false;
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }

    int updates = 0;
    int activeViewChanges = 0;

private:
    void OnActiveViewChanged(UINT_PTR, UINT_PTR) { ++activeViewChanges; }

    SubDialogTraits m_traits;
};

inline CRect ScreenRectOf(const CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    return rect;
}

// A rectangle of `window` in the page's client coordinates.
inline CRect PageRectOf(const CWnd& page, const CWnd& window)
{
    CRect rect = ScreenRectOf(window);
    page.ScreenToClient(&rect);
    return rect;
}

class RollupTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        m_frame = std::make_unique<CWnd>();
        ASSERT_TRUE(m_frame->CreateEx(0, AfxRegisterWndClass(0), L"Rollup", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                      kPageOrigin.x, kPageOrigin.y, kPageWidth, kPageHeight, nullptr, nullptr));
        MakePage(L"Measurements");
    }
    void TearDown() override
    {
        m_subDialogs.clear();
        m_page.reset();
        m_frame.reset();
        qvtest::DrainQueue();
        HeadlessDialogTest::TearDown();
    }

    void MakePage(const std::wstring& name)
    {
        m_page = std::make_unique<CToolsRollupCtrl>(3, name);
        m_page->SetHost(&m_panel);
        ASSERT_TRUE(m_page->Create(m_page->GetWindowClassName().c_str(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                   CRect(0, 0, kPageWidth, kPageHeight), m_frame.get(), 1));
    }

    // A sub-dialog of `height` pixels added to the page under `caption`; null when it could
    // not be made.
    TestSubDialog* Add(int identifier, int height, SubDialogTraits traits = {}, const std::wstring& caption = L"Group",
                       int width = kPageWidth)
    {
        auto subDialog = std::make_unique<TestSubDialog>(identifier, std::move(traits));
        if (!subDialog->Make(*m_page, width, height))
            return nullptr;
        if (m_page->InsertSubDialog(caption, subDialog.get(), -1) < 0)
            return nullptr;
        m_subDialogs.push_back(std::move(subDialog));
        return m_subDialogs.back().get();
    }

    CToolsGroupBox& Box(int index) { return *m_page->FindGroupBox(m_page->GetSubDialog(index)); }
    int BandHeight() { return Box(0).GetMargins().top; }

    RecordingHost m_panel;
    std::unique_ptr<CWnd> m_frame;
    std::unique_ptr<CToolsRollupCtrl> m_page;
    std::vector<std::unique_ptr<TestSubDialog>> m_subDialogs;
};

}
