#pragma once
// What the corner-text container's tests share: the corner-text scene with the texts in a colour
// no grey image holds, stand-in children of the types still to come, the templates and margins
// of a view kind written for one test, and the view's container and paint read back.
#include "settings/DynamicTexts.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/views/drawers/CornerTextViewScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "views/drawers/CDynamicTextDrawer.h"
#include "views/drawers/CInformationContainerDrawer.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace drawertest {

// The texts' colour of these tests: pure green, which no grey picture holds.
inline constexpr COLORREF kTextGreen = RGB(0, 255, 0);

// An information drawer of a type still to come that wants a fixed size.
class SizedDrawer : public views::CInformationDrawer {
public:
    SizedDrawer(int type, int width, int height) : m_type(type), m_width(width), m_height(height) {}
    std::wstring GetTypeName() const override { return L"SizedDrawer"; }
    int GetType() const override { return m_type; }
    void GetSize(RECT& size, CDC*) override { size = RECT{0, 0, m_width, m_height}; }
    void Resize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }

private:
    int m_type;
    int m_width;
    int m_height;
};

// A child that takes the mouse: it answers each event with the bits the test chose and counts
// the events it got.
class ClickableDrawer : public SizedDrawer, public views::CMouseDrawer {
public:
    explicit ClickableDrawer(int type = 18) : SizedDrawer(type, 20, 20) {}
    UINT OnLButtonDblClk(UINT, POINT) override { return Count("double click"); }
    UINT OnLButtonDown(UINT, POINT) override { return Count("press"); }
    UINT OnLButtonUp(UINT, POINT) override { return Count("release"); }
    UINT OnMouseMove(UINT, POINT) override { return Count("move"); }
    UINT OnMouseLeave() override { return Count("leave"); }
    bool IsHot() override { return hot; }
    UINT OnTimer(UINT_PTR) override { return Count("timer"); }

    UINT bits = 0;
    bool hot = false;
    std::map<std::string, int> events;

private:
    UINT Count(const char* event)
    {
        ++events[event];
        return bits;
    }
};

// A container that makes stand-ins of the types still to come (sized 30 x 20) and records
// every item it is asked for.
class RecordingContainer : public views::CInformationContainerDrawer {
public:
    using CInformationContainerDrawer::CInformationContainerDrawer;
    std::unique_ptr<views::CInformationDrawer> CreateDrawer(int type, const std::wstring& text) override
    {
        asked.emplace_back(type, text);
        if (type == 1)
            return CInformationContainerDrawer::CreateDrawer(type, text);
        if (type == 3 || type == 4 || type == 18)
            return std::make_unique<SizedDrawer>(type, 30, 20);
        return nullptr;
    }
    std::vector<std::pair<int, std::wstring>> asked;
};

// The nine templates of a view kind written for the test (the centre cell left out), indexed
// [column][row]; the built-in ones written back afterwards.
class TemplatesScope {
public:
    using Cells = std::array<std::array<const wchar_t*, 3>, 3>;
    TemplatesScope(const wchar_t* kind, const Cells& cells) : m_kind(kind)
    {
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                Settings::SetDynamicTextLine(kind, column, row,
                                             cells[column][row] != nullptr ? cells[column][row] : L"");
    }
    ~TemplatesScope() { Settings::RestoreDefaultDynamicTexts(m_kind); }
    TemplatesScope(const TemplatesScope&) = delete;
    TemplatesScope& operator=(const TemplatesScope&) = delete;

private:
    const wchar_t* m_kind;
};

// The margins of a view kind stored for the test; none afterwards.
class MarginsScope {
public:
    MarginsScope(const wchar_t* kind, int left, int top, int right, int bottom)
        : m_section(std::wstring(L"Dynamic Text\\") + kind)
    {
        Write(L"LeftMargin", left);
        Write(L"TopMargin", top);
        Write(L"RightMargin", right);
        Write(L"BottomMargin", bottom);
        Settings::ResetCache();
    }
    ~MarginsScope()
    {
        for (const wchar_t* entry : {L"LeftMargin", L"TopMargin", L"RightMargin", L"BottomMargin"})
            Profile::WriteString(m_section.c_str(), entry, nullptr);
        Settings::ResetCache();
    }
    MarginsScope(const MarginsScope&) = delete;
    MarginsScope& operator=(const MarginsScope&) = delete;

private:
    void Write(const wchar_t* entry, int value) { EXPECT_TRUE(Profile::WriteInt(m_section.c_str(), entry, value)); }
    std::wstring m_section;
};

// The view's corner-text container among its accessible children; null when it keeps none.
inline views::CInformationContainerDrawer* ContainerOf(CBaseView& view)
{
    for (int i = 0; i < view.GetAccessibleChildCount(); ++i)
        if (auto* container = dynamic_cast<views::CInformationContainerDrawer*>(view.GetAccessibleChild(i)))
            return container;
    return nullptr;
}

// The first child of the view's corner-text container that is a `Drawer`; null when none is.
template <class Drawer>
Drawer* ChildOf(CBaseView& view)
{
    views::CInformationContainerDrawer* container = ContainerOf(view);
    if (container == nullptr)
        return nullptr;
    for (const auto& child : container->GetChildren())
        if (auto* found = dynamic_cast<Drawer*>(child.get()))
            return found;
    return nullptr;
}

// The placeholder of a dynamic text child; empty for any other child.
inline std::wstring PlaceholderOf(const views::CInformationDrawer& child)
{
    const auto* text = dynamic_cast<const views::CDynamicTextDrawer*>(&child);
    return text != nullptr ? text->GetPlaceholder() : std::wstring();
}

inline bool Contains(const RECT& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}
