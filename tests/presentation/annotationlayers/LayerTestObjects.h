#pragma once
// What the layer tests put into an image's annotation layers: objects that fill a known client
// box (in one colour, another when highlighted), are hit inside it and write each drawing into a
// journal; a window-backed view that may be nested in another one or lie in a frame of a given
// kind; and the magnifier switch the layers read, set for one scope.
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "presentation/annotations/AnnotationGraphics.h"
#include "presentation/annotations/CGraphicAnnotationObject.h"
#include "settings/MammographyDisplaySettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/ViewKindSettings.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/views/drawers/annotations/OverlaysSwitch.h"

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

// A frame without a window, for a view to lie in: of the frame kind given, and of the class
// given for the settings it reads.
class KindFrame final : public CGenericFrameWnd {
public:
    KindFrame(int kind, FrameClass frameClass) : CGenericFrameWnd(0, 0), m_kind(kind), m_class(frameClass) {}
    int GetFrameKind() const override { return m_kind; }
    FrameClass GetFrameClass() const override { return m_class; }

private:
    int m_kind;
    FrameClass m_class;
};

// A view with a window of its own on the headless screen; nested in `host` when one is set, in
// `frame` when one is set.
class LayerView final : public viewstest::BaseViewStandIn {
public:
    ISegmentView* GetHostView() const override { return host; }
    CGenericFrameWnd* GetFrame() override { return frame != nullptr ? frame : BaseViewStandIn::GetFrame(); }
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
    CGenericFrameWnd* frame = nullptr;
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
}
