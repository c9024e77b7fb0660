// The probe on a view showing an average slab of 5 mm over the 1 mm slices of the slab-cell scene
// (every stored value of slice k is 100 k + 10): the home reading's box names the slab after the
// value, and the probe's group remembers the slab it was read on, which its listed text names when
// asked; a view without a thick slab names none and forgets it.
#include "app/core/LanguagePacks.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/measurements/boxvalues/BoxSlabScene.h"
#include "tests/measurements/probe/ProbeScene.h"

#include <gtest/gtest.h>

#include <string>

namespace probe_slab_tests {

class ProbeOnAverageSlab : public boxvaluestest::BoxSlabScene {
protected:
    void SetUp() override
    {
        BoxSlabScene::SetUp();
        if (HasFatalFailure())
            return;
        ShowSlab(3, 5.0);
    }

    void ShowSlab(std::int32_t mode, double thickness)
    {
        segment->SetSlab(mode, thickness, false);
        for (CImageView* view : views)
            view->ForgetShownObject();
        segment->UpdateAllViews(true, true);
        ASSERT_TRUE(qvtest::PumpUntil([this] {
            for (CImageView* view : views)
                if (view->GetOnDemandLoader().GetStatus(true) != OnDemandLoad::Queue::detail::Status::Loaded)
                    return false;
            return true;
        }));
    }
};

TEST_F(ProbeOnAverageSlab, TheBoxNamesTheSlabAfterTheValueAndTheGroupKeepsIt)
{
    CImageView* view = views[0];
    const auto probe = probetest::MakeProbeAt(view, {4.5, 4.5});
    ASSERT_TRUE(probetest::ReadOnHome(*probe, view));
    const CMeasurementPointGroup* group = probe->GetGroup(0);
    ASSERT_EQ(group->GetValues().count(CMeasurementProbe::kValueKey), 1u);
    const std::wstring value = probe->GetValueText(view, group->GetValues(), 0);
    ASSERT_NE(value, L"???");
    const std::wstring slab = L" (5.0 mm " + LoadResourceStringPart(IDS_AVGIP, -1) + L")";
    EXPECT_EQ(probetest::BoxText(*probe), value + slab) << platform::WideToUtf8(probetest::BoxText(*probe));
    EXPECT_EQ(group->GetSlabMode(), 3);
    EXPECT_EQ(group->GetSlabThickness(), 5.0);

    // The listed text names the slab only when asked.
    std::wstring listed;
    ASSERT_TRUE(probe->GetValueText(listed, 0, 0));
    std::wstring withSlab;
    ASSERT_TRUE(probe->GetValueText(withSlab, 0, 1));
    EXPECT_EQ(withSlab, listed + L" (" + group->GetSlabText() + L")");
    EXPECT_EQ(group->GetSlabText(), L"5.0 mm " + LoadResourceStringPart(IDS_AVGIP, -1));

    // Without a slab the box names none and the group forgets it.
    ShowSlab(0, 5.0);
    ASSERT_TRUE(probetest::ReadOnHome(*probe, view));
    EXPECT_EQ(probetest::BoxText(*probe), probe->GetValueText(view, group->GetValues(), 0));
    EXPECT_EQ(group->GetSlabMode(), 0);
    EXPECT_EQ(group->GetSlabThickness(), 0.0);
}

}
