#pragma once
// A parent's answers to the control-colour messages of its edits and combo boxes, attached to
// the parent window of a test: a brush for WM_CTLCOLOREDIT and one for WM_CTLCOLORSTATIC, each
// left to the parent while unset; and the skinned-control fixture whose parent answers so.
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/window/ControlMessages.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "ui/controls/CSubclassWnd.h"

namespace skintest {

class ControlColourAnswers : public CSubclassWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CTLCOLOREDIT && edit)
            return reinterpret_cast<LRESULT>(edit.Get());
        if (message == WM_CTLCOLORSTATIC && readOnly)
            return reinterpret_cast<LRESULT>(readOnly.Get());
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }
    platform::GdiHandle<HBRUSH> edit;
    platform::GdiHandle<HBRUSH> readOnly;
};

// The parent over `background` answers solid brushes of `edit` and `readOnly` while a test runs.
class ControlColourTest : public SkinnedControlTest {
protected:
    ControlColourTest(COLORREF background, COLORREF edit, COLORREF readOnly)
        : m_background(background), m_edit(edit), m_readOnly(readOnly)
    {
    }
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        m_parent->SetBackground(m_background);
        ASSERT_TRUE(m_answers.Attach(m_parent->GetSafeHwnd()));
        SetColours(m_edit, m_readOnly);
    }
    void TearDown() override
    {
        m_answers.Attach(nullptr);
        SkinnedControlTest::TearDown();
    }
    void SetColours(COLORREF edit, COLORREF readOnly)
    {
        m_answers.edit.Reset(CreateSolidBrush(edit));
        m_answers.readOnly.Reset(CreateSolidBrush(readOnly));
    }

    ControlColourAnswers m_answers;

private:
    COLORREF m_background;
    COLORREF m_edit;
    COLORREF m_readOnly;
};

}
