#pragma once
// The roll-up tests' use of the tools panel's scene: one page at a time, 200 x 300 at (100, 100)
// on the headless screen, sub-dialogs added to it under their caption (which is also their key
// name, so that their expanded state is stored), and the rectangles the tests compare.
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "tests/MessageQueue.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "toolspanel/rollup/CToolsGroupBox.h"

#include <algorithm>
#include <string>

namespace rolluptest {

using toolstest::TestSubDialog;
using toolstest::TestSubDialogShape;

inline constexpr POINT kPageOrigin{100, 100};

// What the tests vary of a sub-dialog besides its identifier, size and caption.
struct SubDialogTraits {
    bool collapsible = true;
    bool dockable = true;
    bool fillsPage = false;
};

using toolstest::ScreenRectOf;

// A rectangle of `window` in the page's client coordinates.
inline CRect PageRectOf(const CWnd& page, const CWnd& window)
{
    CRect rect = ScreenRectOf(window);
    page.ScreenToClient(&rect);
    return rect;
}

using uitest::InterfaceScale;

class RollupTest : public toolstest::ToolsTestScene {
protected:
    void SetUp() override
    {
        ToolsTestScene::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        MakePage(L"Measurements");
    }
    void TearDown() override
    {
        qvtest::DrainQueue();
        ToolsTestScene::TearDown();
    }

    // A fresh page in place of the current one, whose sub-dialogs go with it; `page` stands in
    // for `m_page` when the test needs a page of its own class.
    void MakePage(const std::wstring& name, std::unique_ptr<CToolsRollupCtrl> page = nullptr)
    {
        DropPages();
        if (!page) {
            m_page = AddPage(3, name);
        } else {
            page->SetHost(&m_host);
            if (page->Create(page->GetWindowClassName().c_str(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                             CRect(0, 0, kPageWidth, kPageHeight), &m_panel, 1003)) {
                m_pages.push_back(std::move(page));
                m_host.AddPage(*m_pages.back());
                m_page = m_pages.back().get();
            }
        }
        ASSERT_NE(m_page, nullptr);
    }

    // A sub-dialog of `height` pixels added to the page by its identifier; null when it could
    // not be made.
    TestSubDialog* Add(int identifier, int height, const std::string& caption = "Group", SubDialogTraits traits = {},
                       int width = kPageWidth)
    {
        TestSubDialogShape shape;
        shape.identifier = identifier;
        shape.name = caption;
        shape.collapsible = traits.collapsible;
        shape.dockable = traits.dockable;
        shape.fillsPage = traits.fillsPage;
        shape.width = width;
        shape.height = height;
        return AddSubDialog(*m_page, shape);
    }
    TestSubDialog* SubDialog(int index) { return m_subDialogs[static_cast<std::size_t>(index)].get(); }

    CToolsGroupBox& Box(int index) { return *m_page->FindGroupBox(m_page->GetSubDialog(index)); }
    int BandHeight() { return Box(0).GetMargins().top; }
    platform::DisplayHeadless& Display() { return *qvtest::HeadlessDialogTest::m_host; }

    // A mouse record at a point of the screen, delivered and handled; each one a little later
    // than the one before, so that two presses never make a double click.
    void Mouse(platform::InputKind kind, POINT screen, platform::MouseButton button = platform::MouseButton::None)
    {
        QueueMouse(kind, screen, button);
        qvtest::DrainQueue();
    }
    // The same, left in the queue.
    void QueueMouse(platform::InputKind kind, POINT screen, platform::MouseButton button = platform::MouseButton::None)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = screen;
        record.button = button;
        record.time = m_inputTime += 100;
        platform::DeliverInput(record);
    }

    CToolsRollupCtrl* m_page = nullptr;
    DWORD m_inputTime = 100;

    // Destroys the pages and their sub-dialogs and forgets them.
    void DropPages()
    {
        DestroyPages();
        m_host.pages.clear();
        m_page = nullptr;
    }
};
}
