// The biplane partner of a series: found again by serial number while it lives, following its
// replacement and keeping it, never keeping a series alive.
#include "objectmodel/SeriesBase_C.h"

#include <gtest/gtest.h>

namespace {

using SeriesRef = utility::intrusive_ptr<odm::Series>;

SeriesRef MakeLinkTestSeries()
{
    return SeriesRef(odm::SeriesBase_C::Create(nullptr));
}

TEST(SeriesLinks, APartnerIsFoundWhileItLivesAndFollowedToItsReplacement)
{
    const SeriesRef planeA = MakeLinkTestSeries();
    SeriesRef planeB = MakeLinkTestSeries();
    EXPECT_FALSE(planeA->GetLinkedSeries()) << "no partner recorded";
    EXPECT_NE(planeA->GetSerial(), planeB->GetSerial());
    EXPECT_EQ(odm::Series::FindById(planeB->GetSerial()), planeB);

    planeA->SetLinkedSeries(planeB);
    EXPECT_EQ(planeA->GetLinkedSeries(), planeB);
    EXPECT_FALSE(planeB->GetLinkedSeries()) << "a link is one-way until set on both";

    const SeriesRef newB = MakeLinkTestSeries();
    planeB->LinkReplacement(newB);
    EXPECT_EQ(planeA->GetLinkedSeries(), newB);
    // The replaced series is gone: the link now leads straight to the replacement.
    planeB = nullptr;
    EXPECT_EQ(planeA->GetLinkedSeries(), newB);

    planeA->SetLinkedSeries(nullptr);
    EXPECT_FALSE(planeA->GetLinkedSeries()) << "forgotten";
}

TEST(SeriesLinks, APartnerThatIsGoneOrWhoseReplacementIsGoneLeavesNone)
{
    const SeriesRef planeA = MakeLinkTestSeries();
    std::int32_t goneSerial = odm::Series::kNoSerial;
    {
        const SeriesRef planeB = MakeLinkTestSeries();
        goneSerial = planeB->GetSerial();
        planeA->SetLinkedSeries(planeB);
        // Partners hold no reference to each other.
        EXPECT_EQ(planeB->use_count(), 1);
    }
    EXPECT_FALSE(planeA->GetLinkedSeries());
    EXPECT_FALSE(odm::Series::FindById(goneSerial));

    const SeriesRef replacedPartner = MakeLinkTestSeries();
    planeA->SetLinkedSeries(replacedPartner);
    {
        const SeriesRef replacement = MakeLinkTestSeries();
        replacedPartner->LinkReplacement(replacement);
    }
    EXPECT_FALSE(planeA->GetLinkedSeries());
    // The link was cleared when the replacement was found gone: a later replacement of the old
    // partner is no partner of plane A.
    const SeriesRef later = MakeLinkTestSeries();
    replacedPartner->LinkReplacement(later);
    EXPECT_FALSE(planeA->GetLinkedSeries()) << "the link was cleared, not left pointing at the replaced series";
}

}
