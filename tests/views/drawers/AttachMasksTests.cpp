// Which views the overlay drawers of the image, section and curved-reformation views join: one
// table of view types with the answer of each drawer, a view without its window and no view at
// all refused by every one.
#include "platform/base/Utf8.h"
#include "tests/views/drawers/sectiondrawers/SectionDrawerScene.h"
#include "views/drawers/CCutLinesDrawer.h"
#include "views/drawers/CGraphicAnnotationsDrawer.h"
#include "views/drawers/CMeasurementsDrawer.h"
#include "views/drawers/CROIConstrainDrawer.h"
#include "views/drawers/CReferenceLineDrawer.h"
#include "views/drawers/CRulerDrawer.h"
#include "views/drawers/CSectionLinesDrawer.h"
#include "views/drawers/CTransversalSectionLineDrawer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace attachmaskstest {
namespace {

using AttachMasks = sectiondrawerstest::SectionDrawerScene;
using sectiondrawerstest::TypedView;

// The drawers in the order of the table's columns.
const std::array<std::function<std::unique_ptr<views::CDrawer>()>, 8> kDrawers{
    [] { return std::make_unique<views::CCutLinesDrawer>(); },
    [] { return std::make_unique<views::CReferenceLineDrawer>(); },
    [] { return std::make_unique<views::CRulerDrawer>(); },
    [] { return std::make_unique<views::CSectionLinesDrawer>(); },
    [] { return std::make_unique<views::CTransversalSectionLineDrawer>(); },
    [] { return std::make_unique<views::CMeasurementsDrawer>(); },
    [] { return std::make_unique<views::CGraphicAnnotationsDrawer>(); },
    [] { return std::make_unique<views::CROIConstrainDrawer>(); },
};

struct Case {
    const char* name;
    std::uint32_t type;
    // cut lines, reference line, ruler, section lines, transversal lines, measurements, graphic
    // annotations, ROI constraint
    std::array<bool, 8> attaches;
};

TEST_F(AttachMasks, EachDrawerJoinsTheViewsOfItsTypesOnly)
{
    constexpr bool T = true;
    constexpr bool F = false;
    const Case cases[] = {
        {"the base view", 0x1, {F, F, F, F, F, F, F, F}},
        {"a bitmap view of no image class", 0x3, {F, F, F, F, F, F, F, F}},
        {"a 3D view", 0x5, {F, F, F, F, F, F, F, F}},
        {"an image view", 0xb, {T, T, T, T, F, T, T, T}},
        {"an exported image", 0x2b, {T, T, T, T, F, T, T, T}},
        {"a fused image", 0x4b, {T, T, T, T, F, T, T, T}},
        {"a print cell", 0x10b, {T, T, T, T, F, T, T, T}},
        {"a section view", 0x13, {T, T, T, T, F, T, F, T}},
        {"a fusion section view", 0x93, {T, T, T, T, F, T, F, T}},
        {"a reprojection", 0x203, {F, F, F, F, F, F, F, F}},
        {"a quantitative analysis", 0x401, {F, F, F, F, F, F, F, F}},
        {"a curved reformation", 0x803, {F, F, F, T, T, T, F, F}},
        {"a CPR transversal view", 0x1003, {F, F, F, F, F, T, F, T}},
        {"the image bit without the bitmap bit", 0x9, {F, F, F, F, F, F, F, F}},
        {"a waveform", 0x2001, {F, F, F, F, F, F, F, F}},
    };
    for (const Case& c : cases) {
        TypedView& view = MakeView(c.type);
        for (std::size_t i = 0; i < kDrawers.size(); ++i) {
            std::unique_ptr<views::CDrawer> drawer = kDrawers[i]();
            SCOPED_TRACE(testing::Message() << c.name << ", " << platform::WideToUtf8(drawer->GetTypeName()));
            EXPECT_EQ(drawer->Attach(&view), c.attaches[i]);
            EXPECT_EQ(drawer->GetView(), c.attaches[i] ? &view : nullptr);
            if (drawer->GetView() != nullptr) {
                EXPECT_TRUE(drawer->Detach());
            }
        }
    }
}

TEST_F(AttachMasks, AViewWithoutItsWindowOrNoViewIsRefusedByEveryDrawer)
{
    // Of a type each drawer takes, but never given a window.
    for (const std::uint32_t type : {0xbu, 0x13u, 0x803u, 0x1003u}) {
        TypedView view(type);
        for (const auto& make : kDrawers) {
            std::unique_ptr<views::CDrawer> drawer = make();
            SCOPED_TRACE(testing::Message()
                         << std::hex << "type 0x" << type << ", " << platform::WideToUtf8(drawer->GetTypeName()));
            EXPECT_FALSE(drawer->Attach(&view));
            EXPECT_FALSE(drawer->Attach(nullptr));
            EXPECT_EQ(drawer->GetView(), nullptr);
        }
    }
}

}
}
