#pragma once
// What the layer tests put into an image's annotation layers: objects that fill a known client
// box (in one colour, another when highlighted), are hit inside it and write each drawing into a
// journal; a window-backed view that may be nested in another one; and the switches the layers
// read, set for one scope.
#include "platform/gdiplus/GdiplusFlat.h"
#include "presentation/annotations/AnnotationGraphics.h"
#include "presentation/annotations/CGraphicAnnotationObject.h"
#include "settings/MammographyDisplaySettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/ViewKindSettings.h"
#include "tests/views/base/BaseViewStandIn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace annotationlayerstest {

// One drawing of an object: which object, and whether its layer was highlighted.
struct Drawing {
    int id = 0;
    bool highlight = false;
    friend bool operator==(const Drawing&, const Drawing&) = default;
};

inline constexpr Gdiplus::ARGB kPlainColour = 0xFF00FF00u;     // green
inline constexpr Gdiplus::ARGB kHighlightColour = 0xFFFFFF00u; // yellow

class BoxObject final : public presentation::CGraphicAnnotationObject {
public:
    BoxObject(int id, RECT box, std::vector<Drawing>* journal) : m_id(id), m_box(box), m_journal(journal) {}

    void Draw(presentation::AnnotationGraphics& graphics, CBaseView&, bool highlight) override
    {
        if (m_journal != nullptr)
            m_journal->push_back({m_id, highlight});
        if (graphics.Get() == nullptr)
            return;
        GpSolidFill* brush = nullptr;
        ASSERT_EQ(GdipCreateSolidFill(highlight ? kHighlightColour : kPlainColour, &brush), Gdiplus::Ok);
        graphics.Check(GdipFillRectangleI(graphics.Get(), brush, m_box.left, m_box.top, m_box.right - m_box.left,
                                          m_box.bottom - m_box.top));
        GdipDeleteBrush(brush);
    }
    bool HitTest(POINT point, CBaseView&) override
    {
        return point.x >= m_box.left && point.x < m_box.right && point.y >= m_box.top && point.y < m_box.bottom;
    }

private:
    int m_id;
    RECT m_box;
    std::vector<Drawing>* m_journal;
};

inline presentation::AnnotationObjectPtr MakeBox(int id, RECT box, std::vector<Drawing>* journal,
                                                 std::int32_t compound = -1, std::int32_t group = -1)
{
    auto object = utility::intrusive_ptr<BoxObject>(new BoxObject(id, box, journal));
    object->compoundGraphicInstanceId = compound;
    object->graphicGroupId = group;
    return object;
}

// A view with a window of its own on the headless screen; nested in `host` when one is set.
class LayerView final : public viewstest::BaseViewStandIn {
public:
    ISegmentView* GetHostView() const override { return host; }
    bool Make(int width, int height)
    {
        return CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr) != FALSE;
    }
    ~LayerView() override
    {
        if (::IsWindow(m_hWnd) != FALSE)
            DestroyWindow();
    }

    ISegmentView* host = nullptr;
};

// The settings are stored under a profile of these tests' own.
class LayerTestsProfile final : public Profile::IApplication {
public:
    std::wstring GetProfileName() const override { return L"Quenry Vada\\Annotation Layer Tests"; }
    bool IsPreReleaseBuild() const override { return false; }
};

inline void UseLayerTestsProfile()
{
    static LayerTestsProfile profile;
    Profile::RegisterApp(&profile);
}

// "MammoShowMeasurementsInMagnifier" stored for one scope, and gone again after it.
class MagnifierSwitch {
public:
    explicit MagnifierSwitch(bool on)
    {
        UseLayerTestsProfile();
        EXPECT_TRUE(Profile::WriteInt(L"Settings", kEntry, on ? 1 : 0));
        Settings::ResetCache();
        EXPECT_EQ(Settings::GetMammoShowMeasurementsInMagnifier(), on);
    }
    ~MagnifierSwitch()
    {
        Profile::DeleteValue(L"Settings", kEntry);
        Settings::ResetCache();
    }
    MagnifierSwitch(const MagnifierSwitch&) = delete;
    MagnifierSwitch& operator=(const MagnifierSwitch&) = delete;

private:
    static constexpr const wchar_t* kEntry = L"MammoShowMeasurementsInMagnifier";
};

// The overlays switch the layers read (the main frame's) set for one scope.
class OverlaysSwitch {
public:
    explicit OverlaysSwitch(bool on)
        : m_previous(Settings::GetOverlaysVisibile(nullptr, Settings::TouchMode::AsMainFrame))
    {
        Settings::SetOverlaysVisibile(on, nullptr, Settings::TouchMode::AsMainFrame);
        EXPECT_EQ(Settings::GetOverlaysVisibile(nullptr, Settings::TouchMode::AsMainFrame), on);
    }
    ~OverlaysSwitch() { Settings::SetOverlaysVisibile(m_previous, nullptr, Settings::TouchMode::AsMainFrame); }
    OverlaysSwitch(const OverlaysSwitch&) = delete;
    OverlaysSwitch& operator=(const OverlaysSwitch&) = delete;

private:
    bool m_previous;
};

}
