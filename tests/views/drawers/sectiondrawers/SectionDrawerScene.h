#pragma once
// What the section drawers' tests share: views of a given type code on the headless screen that
// paint their drawers, the sections' and the curved reformation's answers of the test, GDI+
// started as the program starts it.
#include "tests/HeadlessScreen.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "tests/views/paint/PaintProbeView.h"
#include "ui/controls/drawing/CUseGDIPlus.h"
#include "views/neighbours/CurvedReformation.h"
#include "views/neighbours/Sections.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sectiondrawerstest {

// A view that reports the type code it is given and paints its drawers as any view does.
class TypedView final : public viewspainttest::PaintProbeView {
public:
    explicit TypedView(std::uint32_t type) : type(type) {}
    std::uint32_t GetViewType() override { return type; }
    std::uint32_t type;
};

// The section-line tracker paints by recording whom it was asked to paint for; a section view
// has the kind the test sets.
class TestSections final : public views::SectionStandIn {
public:
    void DrawSectionLines(CDC& dc, CBaseView& view) override { painted.emplace_back(&dc, &view); }
    std::optional<int> GetSectionFrameStyle(CBaseView&) override { return frameStyle; }

    std::vector<std::pair<CDC*, CBaseView*>> painted;
    std::optional<int> frameStyle;
};

// A curved reformation whose three transversals cross it as vertical lines at 20, 40 and 60 mm,
// from 5 to 60 mm, lettered at their top ends; a millimetre is two pixels, 10 pixels in from the
// client area's corner.
class TestCurvedReformation final : public views::CurvedReformationStandIn {
public:
    static constexpr double kLineX[3] = {20, 40, 60};

    bool HasAllCprTransversalViews(CBaseView&) override { return attachedTransversals == 3; }
    std::optional<views::CprTransversalLine> GetCprTransversalLine(CBaseView&, int index) override
    {
        if (index < 0 || index > 2)
            return std::nullopt;
        const double x = kLineX[index];
        return views::CprTransversalLine{{{x, 5}, {x, 32}, {x, 60}}, {x, 5}};
    }
    zolib::Point2 MapCprPointToScreen(CBaseView&, const zolib::Point2& point) override
    {
        return {point.x * 2 + 10, point.y * 2 + 10};
    }
    int GetCprHighlightedTransversal(CBaseView&) override { return highlighted; }

    // The screen column a transversal's line is drawn at.
    static int ScreenX(int index) { return static_cast<int>(kLineX[index] * 2 + 10); }

    int attachedTransversals = 3;
    int highlighted = 0;
};

class SectionDrawerScene : public ::testing::Test {
protected:
    SectionDrawerScene()
        : m_screen(qvtest::UseHeadlessScreen()),
          m_sections(views::OverrideSectionServices(sections)),
          m_cpr(views::OverrideCurvedReformationServices(cpr))
    {
    }
    ~SectionDrawerScene() override
    {
        m_views.clear();
        qvtest::UseStandardHeadlessDisplay();
    }

    // A view of the type code with a window of that size, its client area the whole.
    TypedView& MakeView(std::uint32_t type, int width = 64, int height = 48)
    {
        m_views.push_back(std::make_unique<TypedView>(type));
        TypedView& view = *m_views.back();
        EXPECT_TRUE(view.Make(width, height));
        return view;
    }

    TestSections sections;
    TestCurvedReformation cpr;

private:
    std::shared_ptr<platform::DisplayHeadless> m_screen;
    emf_utils::CUseGDIPlus m_gdiplus;
    app::ServiceOverride<views::SectionServices> m_sections;
    app::ServiceOverride<views::CurvedReformationServices> m_cpr;
    std::vector<std::unique_ptr<TypedView>> m_views;
};
}
