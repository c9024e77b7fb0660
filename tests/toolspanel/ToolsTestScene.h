#pragma once
// The tools panel's test scene on a headless screen: a test panel that records what its pages and
// sub-dialogs ask of it, test sub-dialogs made from templates built in memory, and roll-up pages
// in a popup that stands for the panel. The program's settings (those of "Settings\ToolBox"
// among them) start empty in every test and are cleared afterwards.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Bstr.h"
#include "platform/access/Unknown.h"
#include "platform/access/Variant.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/registry/Registry.h"
#include "platform/window/WindowClass.h"
#include "settings/SettingsCache.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/base/ToolsPanelHost.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"
#include "ui/controls/CButtonEx.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace toolstest {

// The window's rectangle on the screen.
inline CRect ScreenRectOf(const CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    return rect;
}

// The settings root of the program's profile; the tests wipe it before and after.
inline constexpr const wchar_t* kSettingsRoot = L"Software\\Morvask Software";

inline void ClearSettings()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsRoot);
    Settings::ResetCache();
}

inline std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The window's client object for automation clients; empty when it has none.
inline platform::ComRef<IAccessible> ClientObjectOf(HWND window)
{
    platform::ComRef<IAccessible> object;
    if (AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(object.Out())) != S_OK)
        object.Reset();
    return object;
}

// A text answer of an accessible object about `child` (the object itself by default), or the
// failure it gave.
struct AccessibleText {
    HRESULT result = E_FAIL;
    std::wstring text;
};
template <class Getter>
AccessibleText ReadAccessibleText(IAccessible& object, Getter getter, LONG child = CHILDID_SELF)
{
    BSTR text = nullptr;
    AccessibleText answer;
    answer.result = (object.*getter)(platform::VariantOfLong(child), &text);
    if (text != nullptr)
        answer.text.assign(text, SysStringLen(text));
    SysFreeString(text);
    return answer;
}
inline AccessibleText AccessibleNameOf(HWND window)
{
    const platform::ComRef<IAccessible> object = ClientObjectOf(window);
    return object ? ReadAccessibleText(*object.Get(), &IAccessible::get_accName) : AccessibleText{};
}
inline AccessibleText AccessibleDescriptionOf(HWND window)
{
    const platform::ComRef<IAccessible> object = ClientObjectOf(window);
    return object ? ReadAccessibleText(*object.Get(), &IAccessible::get_accDescription) : AccessibleText{};
}

// A panel that knows the roll-up pages the test gives it and records every request.
class TestToolsPanelHost : public ToolsPanelHost {
public:
    struct PageRequest {
        CWnd* page;
        bool show;
        bool select;
    };

    void AddPage(CToolsRollupCtrl& page) { pages.push_back(&page); }

    void ActivateSubDialog(int identifier) override { activated.push_back(identifier); }
    void ShowPageOf(CWnd* page, bool show, bool select) override { pageRequests.push_back({page, show, select}); }
    CToolsRollupCtrl* FindPageOf(const CToolsRollUpSubDialog& subDialog) override
    {
        for (CToolsRollupCtrl* page : pages) {
            if (page->IndexOf(&subDialog) >= 0)
                return page;
        }
        return homePage;
    }
    int GetIndexInPage(const CToolsRollUpSubDialog& subDialog) override
    {
        for (CToolsRollupCtrl* page : pages) {
            if (const int index = page->IndexOf(&subDialog); index >= 0)
                return index;
        }
        return -1;
    }
    CRect GetPageAreaScreenRect() override
    {
        for (CToolsRollupCtrl* page : pages) {
            if (::IsWindowVisible(page->GetSafeHwnd()) != FALSE) {
                CRect rect;
                page->GetWindowRect(&rect);
                return rect;
            }
        }
        return {};
    }
    void RecalcDockSites() override { ++dockSiteLayouts; }
    void SelectPageOf(CToolsRollupCtrl& page) override { selectedPages.push_back(&page); }

    std::vector<CToolsRollupCtrl*> pages;
    // The page a floating sub-dialog belongs to (FindPageOf answers it when no page holds one).
    CToolsRollupCtrl* homePage = nullptr;
    std::vector<int> activated;
    std::vector<PageRequest> pageRequests;
    std::vector<CToolsRollupCtrl*> selectedPages;
    int dockSiteLayouts = 0;
};

// What a test sub-dialog is: its identifier, key name, the answers of its slots, its client size
// in pixels and its push buttons (made skinned buttons when the dialog initialises).
struct TestSubDialogShape {
    int identifier = 0x00010001;
    std::string name = "Test";
    bool dockable = true;
    bool collapsible = true;
    int width = 180;
    int height = 60;
    struct Button {
        WORD id;
        std::wstring text;
        DWORD style = 0; // BS_PUSHBUTTON
    };
    std::vector<Button> buttons;
    // Whether a first group of it takes the page's whole height.
    bool fillsPage = false;
};

// A sub-dialog that counts its refreshes, the active-view notifications it receives (which it
// gets only while registered) and its study-close calls. Its push buttons become skinned buttons
// as the dialog initialises.
class TestSubDialog : public CToolsRollUpSubDialog {
public:
    explicit TestSubDialog(const TestSubDialogShape& shape)
        : CToolsRollUpSubDialog(0, shape.identifier, nullptr), m_shape(shape)
    {
    }
    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&TestSubDialog::OnActiveViewChanged>(NotificationCode::ActiveViewChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

    std::string GetName() override { return m_shape.name; }
    bool IsDockable() override { return m_shape.dockable; }
    bool IsCollapsible() override { return m_shape.collapsible; }
    bool FillsPageHeight() override { return m_shape.fillsPage; }
    void UpdateFromView() override { ++updates; }
    void OnBeforeCloseStudy(const std::optional<std::string>& studyUid) override { beforeClose.push_back(studyUid); }
    void OnAfterCloseStudy(const std::optional<std::string>& studyUid) override { afterClose.push_back(studyUid); }

    const TestSubDialogShape& Shape() const { return m_shape; }
    // Registers the sub-dialog's codes as showing it does, without showing it.
    void Register() { RegisterForNotifications(); }
    // The skinned button of a control identifier; null when there is none.
    CButtonEx* Button(int id) { return dynamic_cast<CButtonEx*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, id))); }

    // The window from a template with the shape's buttons, a child of `parent` with
    // WS_CLIPCHILDREN as the panel makes it, then sized to the shape's pixels.
    bool CreateIn(CWnd& parent)
    {
        qvtest::DialogTemplateBuilder builder(WS_CHILD | DS_CONTROL, 0, 0, 100, 40, L"", 8, L"MS Shell Dlg");
        short y = 4;
        for (const TestSubDialogShape::Button& button : m_shape.buttons) {
            builder.Add({qvtest::DialogTemplateBuilder::ClassAtom(0x0080), button.text, button.id,
                         button.style | WS_TABSTOP, 4, y, 60, 12});
            y = static_cast<short>(y + 14);
        }
        const std::vector<std::uint32_t> bytes = builder.Build();
        if (!CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), &parent))
            return false;
        ModifyStyle(0, WS_CLIPCHILDREN);
        SetWindowPos(nullptr, 0, 0, m_shape.width, m_shape.height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        return true;
    }

    int updates = 0;
    int viewNotifications = 0;
    std::vector<std::optional<std::string>> beforeClose;
    std::vector<std::optional<std::string>> afterClose;

private:
    void OnActiveViewChanged(UINT_PTR, UINT_PTR) { ++viewNotifications; }

    TestSubDialogShape m_shape;
};

// The scene: a popup of 240 x 400 at (100, 100) standing for the panel, holding roll-up pages of
// 200 x 300 at its top left, each known to the test host.
class ToolsTestScene : public qvtest::HeadlessDialogTest {
protected:
    static constexpr int kPageWidth = 200;
    static constexpr int kPageHeight = 300;

    void SetUp() override
    {
        qvtest::HeadlessDialogTest::SetUp();
        ClearSettings();
        ASSERT_TRUE(m_panel.CreateEx(0, AfxRegisterWndClass(0), L"panel", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100,
                                     100, 240, 400, nullptr, nullptr));
    }
    void TearDown() override
    {
        DestroyPages();
        m_panel.DestroyWindow();
        ClearSettings();
        qvtest::HeadlessDialogTest::TearDown();
    }

    // Destroys the sub-dialogs, then their pages, and forgets them.
    void DestroyPages()
    {
        for (const auto& subDialog : m_subDialogs) {
            if (::IsWindow(subDialog->GetSafeHwnd()) != FALSE)
                subDialog->DestroyWindow();
        }
        for (const auto& page : m_pages) {
            if (::IsWindow(page->GetSafeHwnd()) != FALSE)
                page->DestroyWindow();
        }
        m_subDialogs.clear();
        m_pages.clear();
    }

    // A roll-up page of the panel, shown or hidden, with the test host as its panel; null when it
    // cannot be made.
    CToolsRollupCtrl* AddPage(int page, const std::wstring& name, bool visible = true)
    {
        auto rollup = std::make_unique<CToolsRollupCtrl>(page, name);
        rollup->SetHost(&m_host);
        if (!rollup->Create(rollup->GetWindowClassName().c_str(), L"",
                            WS_CHILD | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0),
                            CRect(0, 0, kPageWidth, kPageHeight), &m_panel, static_cast<UINT>(1000 + page)))
            return nullptr;
        m_pages.push_back(std::move(rollup));
        m_host.AddPage(*m_pages.back());
        return m_pages.back().get();
    }

    // A sub-dialog made as a child of `parent` (no roll-up entry); null when it cannot be made.
    TestSubDialog* MakeSubDialog(CWnd& parent, const TestSubDialogShape& shape)
    {
        auto subDialog = std::make_unique<TestSubDialog>(shape);
        if (!subDialog->CreateIn(parent))
            return nullptr;
        m_subDialogs.push_back(std::move(subDialog));
        return m_subDialogs.back().get();
    }

    // A sub-dialog placed in the page as the panel places it: creation index, window, then the
    // roll-up's entry with the key name as caption (`index` -1: by the identifier). Null when
    // the page does not take it.
    TestSubDialog* AddSubDialog(CToolsRollupCtrl& page, const TestSubDialogShape& shape, int index = -1)
    {
        auto subDialog = std::make_unique<TestSubDialog>(shape);
        subDialog->SetCreationIndex(page.GetEntryCount());
        if (!subDialog->CreateIn(page))
            return nullptr;
        m_subDialogs.push_back(std::move(subDialog));
        TestSubDialog* added = m_subDialogs.back().get();
        return page.InsertSubDialog(Widen(added->Shape().name), added, index) >= 0 ? added : nullptr;
    }

    CWnd m_panel;
    TestToolsPanelHost m_host;
    std::vector<std::unique_ptr<CToolsRollupCtrl>> m_pages;
    std::vector<std::unique_ptr<TestSubDialog>> m_subDialogs;
};

}
