// A series dropped on a fusion view while a registration runs: the registration takes it in the
// role whose series has its UID when it differs from the stored selection, and every fusion
// section view that fuses or is based on a series of that UID shows it; over object-model series
// and fake views, selections and registrations.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Registration.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/objectmodel/SeriesDimensionTestStudy.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fusion_drop_tests {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using viewfakes::As;
using viewfakes::View;

// A fake selection: the series it was made of.
struct Selection {
    SeriesPtr series;
};

// Puts a heap-allocated Selection behind the neighbour's pointer type. The deleter turns the
// pointer back into a Selection first, so the object is destroyed as the type it was created as
// and gives up its series reference.
std::shared_ptr<CImageSelection> SelectionOf(const SeriesPtr& series)
{
    return std::shared_ptr<CImageSelection>(As<CImageSelection>(new Selection{series}),
                                            [](CImageSelection* s) { delete As<Selection>(s); });
}

// State shared by the fakes and the test body: a case sets what the fakes answer, and the fakes
// append to `effects` in the order they are called.
struct Record {
    std::shared_ptr<CImageSelection> registered[2];
    std::vector<std::string> effects;
    std::set<const View*> fusing;                 // the fusion views that show a fusion now
    std::set<const odm::SeriesBase_C*> unfusable; // series no dropped series fuses with
    std::map<const odm::SeriesBase_C*, std::string> names;
};

Record& TheRecord()
{
    static Record record;
    return record;
}

std::string NameOf(const SeriesPtr& series)
{
    // Looks up the object's address, not its UID, so B and B' stay distinguishable in the expected
    // effects. A null or unnamed series gives "none".
    const auto found = TheRecord().names.find(series.get());
    return found != TheRecord().names.end() ? found->second : "none";
}

class Views final : public viewfakes::FakeViewBase {
public:
    std::shared_ptr<CImageSelection> BuildImageSelection(int mode, const SeriesPtr& series) override
    {
        // 147 is 0x93, the kind the fixture gives to "ab", "bc" and "idle".
        EXPECT_EQ(mode, 147);
        return SelectionOf(series);
    }
    odm::SeriesSubset GetSelectionSubset(const CImageSelection& selection) override
    {
        return odm::SeriesSubset(As<const Selection>(&selection)->series);
    }
    bool IsSameSelection(const CImageSelection& first, const CImageSelection& second) override
    {
        // Compares series objects, not UIDs: a fresh selection of B equals the stored one, while a
        // selection of B' differs from it. The first two cases rest on this difference.
        return As<const Selection>(&first)->series == As<const Selection>(&second)->series;
    }
};

class Registrations final : public RegistrationStandIn {
public:
    std::shared_ptr<CImageSelection> GetRegistrationSeries(int which) override { return TheRecord().registered[which]; }
    void ContinueRegistrationWith(CGenericFrameWnd&, int which,
                                  const std::shared_ptr<CImageSelection>& selection) override
    {
        // Records the call without changing `registered`, so the stored selections stay as the
        // case arranged them.
        TheRecord().effects.push_back("registration " + std::string(which == 0 ? "first " : "second ") +
                                      NameOf(As<Selection>(selection.get())->series));
    }
    bool CanFuseWithSeries(const CImageSelection&, const SeriesPtr& series) override
    {
        // Ignores the selection: the answer depends on the series alone, and a null series never
        // fuses.
        return series && !TheRecord().unfusable.contains(series.get());
    }
    bool ShowsFusion(IFrameView& view) override { return TheRecord().fusing.contains(As<View>(&view)); }
};

class Segments final : public framefakes::FakeScreenSegments {
public:
    Segments() : FakeScreenSegments(&viewfakes::TheWorld().segmentManager) {}
    bool ShowSelectionInView(IFrameSegmentManager&, IFrameView& view, const CImageSelection& selection,
                             int role) override
    {
        // Role 0 is written as "base" and any other role as "fused".
        TheRecord().effects.push_back(As<View>(&view)->name + (role == 0 ? " base " : " fused ") +
                                      NameOf(As<const Selection>(&selection)->series));
        return true;
    }
};

// Series A, B and C of one study, and B' (another object of B's UID, as a new subset of B's
// images is); the pane shows four fusion views: "ab" (base A, fused B), "bc" (base B, fused C),
// "idle" (base B, no fusion shown) and "image" (a fusion on images of base B).
class FusionDrop : public ::testing::Test {
public:
    FusionDrop()
    {
        // The record is static and outlives each fixture, so it is replaced before anything is
        // registered in it.
        TheRecord() = Record{};
        SetViewBaseServices(std::make_unique<Views>());
        SetScreenSegmentServices(std::make_unique<Segments>());
        SetRegistrationServices(std::make_unique<Registrations>());
        const char* names[] = {"A", "B", "C", "B'"};
        for (int i = 0; i < 4; ++i) {
            series[i] = m_study.AddSeries();
            TheRecord().names[series[i].get()] = names[i];
        }
        series[0]->SetSeriesUID("1.2.826.0.1.3680043.10.543.165.50");
        series[1]->SetSeriesUID("1.2.826.0.1.3680043.10.543.165.51");
        series[2]->SetSeriesUID("1.2.826.0.1.3680043.10.543.165.52");
        // Same UID as series[1] but a separate object: matching by UID finds B, comparing objects
        // does not.
        series[3]->SetSeriesUID("1.2.826.0.1.3680043.10.543.165.51");
        const char* viewNames[] = {"ab", "bc", "idle", "image"};
        const int bases[] = {0, 1, 1, 1};
        const int fused[] = {1, 2, 2, 2};
        // The arrays run in parallel: for i = 1, "bc" gets series[1] (B) as its base and series[2]
        // (C) as its fused series.
        for (int i = 0; i < 4; ++i) {
            views[i].name = viewNames[i];
            views[i].pane = &pane;
            // "image" has the same series as "bc" and also shows a fusion; apart from the name,
            // its kind is what sets it apart, and no case expects it to take a drop.
            views[i].kind = i == 3 ? 0x4b : 0x93;
            views[i].series = series[bases[i]];
            views[i].fused[0] = series[fused[i]];
            pane.views.push_back(viewfakes::As<IFrameView>(&views[i]));
        }
        // views[2], "idle", is left out: it has the series of "bc" but must stay untouched because
        // it shows no fusion.
        TheRecord().fusing = {&views[0], &views[1], &views[3]};
        pane.selected = 0;
        area.panes = {&pane};
        viewfakes::TheWorld().areas = {&area};
        // Made last, once the services, views, pane and area are in place.
        frame.emplace();
    }
    ~FusionDrop() override
    {
        // Destroys the frame while the registration fake is still installed and the pane and area
        // still exist.
        frame.reset();
        SetRegistrationServices(nullptr);
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    viewfakes::FakeServices fakes;

private:
    dimensiontest::StudySeries m_study;

public:
    SeriesPtr series[4];
    View views[4];
    viewfakes::FakePane pane;
    viewfakes::FakeWorkingArea area;
    std::optional<CMainFrame> frame;
};

TEST_F(FusionDrop, TheRegistrationAndTheFusionViewsOfTheSeriesTakeTheDrop)
{
    struct Case {
        const char* name;
        std::function<void(FusionDrop&)> arrange;
        int dropped; // index into series
        bool taken;
        std::vector<std::string> effects;
    };
    const Case cases[] = {
        {"another object of the second series goes to the registration and both views of its UID",
         [](FusionDrop& t) {
             TheRecord().registered[0] = SelectionOf(t.series[0]);
             TheRecord().registered[1] = SelectionOf(t.series[1]);
         },
         3,
         true,
         {"registration second B'", "ab fused B'", "bc base B'"}},
        {"the registration's own selection again leaves it alone",
         [](FusionDrop& t) {
             TheRecord().registered[0] = SelectionOf(t.series[0]);
             TheRecord().registered[1] = SelectionOf(t.series[1]);
         },
         1,
         true,
         {"ab fused B", "bc base B"}},
        {"another object of the first series continues with it as the first",
         [](FusionDrop& t) {
             TheRecord().registered[0] = SelectionOf(t.series[1]);
             TheRecord().registered[1] = SelectionOf(t.series[2]);
         },
         3,
         true,
         {"registration first B'", "ab fused B'", "bc base B'"}},
        {"a series of neither UID changes no registration and is taken by the views of its UID",
         [](FusionDrop& t) { TheRecord().registered[0] = SelectionOf(t.series[0]); },
         2,
         true,
         {"bc fused C"}},
        {"without a registration in progress nothing takes the drop", nullptr, 3, false, {}},
        {"a base series the dropped one cannot fuse with keeps the view as it is",
         [](FusionDrop& t) {
             // B' would become the base of "bc", whose other series C is unfusable, so that view
             // drops out. "ab" pairs B' with A and still takes it.
             TheRecord().registered[1] = SelectionOf(t.series[1]);
             TheRecord().unfusable = {t.series[2].get()};
         },
         3,
         true,
         {"registration second B'", "ab fused B'"}},
        {"no view takes a series no fusion can show",
         [](FusionDrop& t) {
             // With A and C both unfusable, "ab" and "bc" both refuse. The result is false
             // although the registration did continue, so it reports the views and not the
             // registration.
             TheRecord().registered[1] = SelectionOf(t.series[1]);
             TheRecord().unfusable = {t.series[0].get(), t.series[2].get()};
         },
         3,
         false,
         {"registration second B'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so what the previous case arranged is cleared; `fusing` and
        // `names` hold for every case.
        TheRecord().registered[0] = TheRecord().registered[1] = nullptr;
        TheRecord().unfusable.clear();
        TheRecord().effects.clear();
        // The case without a registration has a null `arrange`, and calling an empty std::function
        // would throw.
        if (c.arrange)
            c.arrange(*this);
        EXPECT_EQ(frame->TakeDroppedSeriesIntoFusion(series[c.dropped]), c.taken);
        // Order counts: the registration comes first, then the views in pane order.
        EXPECT_EQ(TheRecord().effects, c.effects);
    }
    // The last case's registration of B is still stored here, so the refusal does not come from a
    // missing registration.
    EXPECT_FALSE(frame->TakeDroppedSeriesIntoFusion(nullptr));
}

}
