// Which views the overlay drawers of the image, section and curved-reformation views join: one
// table of view types with the answer of each drawer, a view without its window and no view at
// all refused by every one.
#include "platform/base/Utf8.h"
#include "settings/ViewKindNames.h"
#include "tests/views/drawers/sectiondrawers/SectionDrawerScene.h"
#include "views/drawers/CCutLinesDrawer.h"
#include "views/drawers/CGraphicAnnotationsDrawer.h"
#include "views/drawers/CKeyObjectSelectionDrawer.h"
#include "views/drawers/CLatestStudyDrawer.h"
#include "views/drawers/CMammoRulerDrawer.h"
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
#include <string>

namespace attachmaskstest {
namespace {

using AttachMasks = sectiondrawerstest::SectionDrawerScene;
using sectiondrawerstest::TypedView;

// The drawers in the order of the table's columns.
const std::array<std::function<std::unique_ptr<views::CDrawer>()>, 9> kDrawers{
    [] { return std::make_unique<views::CCutLinesDrawer>(); },
    [] { return std::make_unique<views::CReferenceLineDrawer>(); },
    [] { return std::make_unique<views::CRulerDrawer>(); },
    [] { return std::make_unique<views::CSectionLinesDrawer>(); },
    [] { return std::make_unique<views::CTransversalSectionLineDrawer>(); },
    [] { return std::make_unique<views::CMeasurementsDrawer>(); },
    [] { return std::make_unique<views::CGraphicAnnotationsDrawer>(); },
    [] { return std::make_unique<views::CROIConstrainDrawer>(); },
    [] { return std::make_unique<views::CMammoRulerDrawer>(); },
};

// Takes new drawers from a table of factories, attaches them to views of chosen type codes and
// compares the answer of Attach, and the pointer GetView returns afterwards, with fixed
// expectations. Entry i of a row's answers belongs to factory i, so a drawer added or moved in one
// list must be added or moved at the same place in the other. The star and clock drawers have a
// test of their own, because their answers depend on the view's kind name as well as its type. The
// last test offers the factories' drawers a view without a window and then a null pointer.
struct Case {
    const char* name;
    std::uint32_t type;
    // cut lines, reference line, ruler, section lines, transversal lines, measurements, graphic
    // annotations, ROI constraint, mammography scale bar
    std::array<bool, 9> attaches;
};

TEST_F(AttachMasks, EachDrawerJoinsTheViewsOfItsTypesOnly)
{
    constexpr bool T = true;
    constexpr bool F = false;
    // The codes are sets of bits. 0x4b is 0xb with 0x40 added and has the same answers, so extra
    // bits must not spoil a match; 0x9 is 0xb without 0x2 and is refused by all nine, so testing
    // 0x8 alone is not enough.
    const Case cases[] = {
        {"the base view", 0x1, {F, F, F, F, F, F, F, F, F}},
        {"a bitmap view of no image class", 0x3, {F, F, F, F, F, F, F, F, F}},
        {"a 3D view", 0x5, {F, F, F, F, F, F, F, F, F}},
        {"an image view", 0xb, {T, T, T, T, F, T, T, T, T}},
        {"an exported image", 0x2b, {T, T, T, T, F, T, T, T, T}},
        {"a fused image", 0x4b, {T, T, T, T, F, T, T, T, T}},
        {"a print cell", 0x10b, {T, T, T, T, F, T, T, T, T}},
        {"a section view", 0x13, {T, T, T, T, F, T, F, T, T}},
        {"a fusion section view", 0x93, {T, T, T, T, F, T, F, T, T}},
        {"a reprojection", 0x203, {F, F, F, F, F, F, F, F, F}},
        {"a quantitative analysis", 0x401, {F, F, F, F, F, F, F, F, F}},
        {"a curved reformation", 0x803, {F, F, F, T, T, T, F, F, F}},
        {"a CPR transversal view", 0x1003, {F, F, F, F, F, T, F, T, F}},
        {"the image bit without the bitmap bit", 0x9, {F, F, F, F, F, F, F, F, F}},
        {"a waveform", 0x2001, {F, F, F, F, F, F, F, F, F}},
    };
    for (const Case& c : cases) {
        // One view serves all nine drawers of a row in turn, so each has to let go of it before
        // the next is tried.
        TypedView& view = MakeView(c.type);
        for (std::size_t i = 0; i < kDrawers.size(); ++i) {
            // A new drawer for each pair, so that no answer depends on an earlier Attach.
            std::unique_ptr<views::CDrawer> drawer = kDrawers[i]();
            SCOPED_TRACE(testing::Message() << c.name << ", " << platform::WideToUtf8(drawer->GetTypeName()));
            EXPECT_EQ(drawer->Attach(&view), c.attaches[i]);
            // The pointer is checked besides the result, since a refusing drawer must not keep the
            // view. For 0x803, section lines (i = 3) must hold &view and cut lines (i = 0) must
            // hold null.
            EXPECT_EQ(drawer->GetView(), c.attaches[i] ? &view : nullptr);
            // Asks the drawer and not the table: one that joined against its expected answer is
            // still detached before it is destroyed.
            if (drawer->GetView() != nullptr) {
                EXPECT_TRUE(drawer->Detach());
            }
        }
    }
}

// A view of a type code and a kind name of the test's choosing.
class KindView final : public viewspainttest::PaintProbeView {
public:
    KindView(std::uint32_t type, std::wstring kind) : m_type(type), m_kind(std::move(kind)) {}
    // Type and kind are answered independently of each other, which allows pairs that contradict,
    // such as 0x5 with the image view kind.
    std::uint32_t GetViewType() override { return m_type; }
    std::wstring GetViewKindName() override { return m_kind; }

private:
    std::uint32_t m_type;
    std::wstring m_kind;
};

// Neither type nor kind decides alone. With the image view kind, 0xb is joined by both drawers,
// 0x3 by the clock only and 0x5 by neither; with type 0xb, the mammography and empty kinds are
// refused by both.
TEST_F(AttachMasks, TheStarTakesImageViewsAndTheClockBitmapViewsOfTheirKindsOnly)
{
    constexpr bool T = true;
    constexpr bool F = false;
    struct KindCase {
        const char* name;
        std::uint32_t type;
        const wchar_t* kind;
        bool star;
        bool clock;
    };
    const KindCase cases[] = {
        {"an image view", 0xb, Settings::kImageViewKind, T, T},
        {"a fused image", 0x4b, Settings::kFusionOnImageViewKind, T, T},
        {"a section view", 0x13, Settings::kSectionViewKind, F, T},
        {"a fusion section view", 0x93, Settings::kFusionOnSectionViewKind, F, T},
        {"a mammogram", 0xb, Settings::kMammographyViewKind, F, F},
        {"an image view of no kind", 0xb, Settings::kEmptyViewKind, F, F},
        {"a 3D view named as an image view", 0x5, Settings::kImageViewKind, F, F},
        {"a bitmap view named as a section view", 0x3, Settings::kSectionViewKind, F, T},
        {"a bitmap view named as an image view", 0x3, Settings::kImageViewKind, F, T},
        {"a reprojection", 0x203, Settings::kReprojectionViewKind, F, F},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the two drawers and therefore destroyed after them, so neither drawer
        // outlives the view it was attached to.
        KindView view(c.type, c.kind);
        // ASSERT ends the test if the view cannot be made, because the answers below would then
        // say nothing about type or kind.
        ASSERT_TRUE(view.Make(64, 48));
        views::CKeyObjectSelectionDrawer star;
        EXPECT_EQ(star.Attach(&view), c.star);
        EXPECT_EQ(star.GetView(), c.star ? &view : nullptr);
        // The star is still attached where it joined, so in the first two rows both drawers hold
        // the same view at once.
        views::CLatestStudyDrawer clock;
        EXPECT_EQ(clock.Attach(&view), c.clock);
        EXPECT_EQ(clock.GetView(), c.clock ? &view : nullptr);
        if (star.GetView() != nullptr) {
            EXPECT_TRUE(star.Detach());
        }
        if (clock.GetView() != nullptr) {
            EXPECT_TRUE(clock.Detach());
        }
    }
}

// Only pairs the first table marks true show that the window matters, as the others are refused by
// type already. 0xb gives eight such pairs and 0x803 adds the transversal lines, the one drawer
// 0xb lacks.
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
            // Read after both attempts, so neither the windowless view nor the null one may leave
            // a pointer behind.
            EXPECT_EQ(drawer->GetView(), nullptr);
        }
    }
}

}
}
