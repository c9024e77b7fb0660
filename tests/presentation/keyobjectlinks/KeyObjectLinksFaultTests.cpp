// A key object selection against the faults its links could have: one instance referenced
// under two studies (an image or object of the one study must neither match nor mark nor drop
// the other study's references, when the documents are read or when they are linked), and the
// link event, raised once the selection's lock is free.
#include "KeyObjectLinksFixture.h"

#include "core/events/Event.h"
#include "presentation/keyobjects/ReadKeyObjectSelection.h"
#include "studies/DatasetValues.h"
#include "tests/app/notify/NotifyTestSupport.h"
#include "tests/presentation/keyobjectreader/KeyObjectDocuments.h"

#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace keyobjectlinksfaulttest {

using keyobjectlinkstest::ImagePtr;
using keyobjectlinkstest::kBasicTextReport;
using keyobjectlinkstest::kEnhancedCtImage;
using keyobjectlinkstest::kRoot;
using keyobjectlinkstest::LinkedImages;
using keyobjectlinkstest::LinkedStudies;
using keyobjectlinkstest::LinkWorld;
using keyobjectlinkstest::ObjectPtr;
using keyobjectlinkstest::Ref;
using keyobjectlinkstest::Reference;
using keyobjectlinkstest::SelectionPtr;
using keyobjectlinkstest::SeriesPtr;
using keyobjectlinkstest::StudyPtr;
using LinkEvent = decltype(kos::ObjectSelection::event_KOSObjectLinkChanged);

// Runs `heard` for each link event of the selection, on the emitting thread.
class LinkEventHandler {
public:
    LinkEventHandler(const SelectionPtr& selection, std::function<void()> heard)
        : m_heard(std::move(heard)),
          m_handler(
              [this, watched = selection.get()](const utility::intrusive_ptr<kos::ObjectSelection>& raised) {
                  if (raised.get() != watched)
                      return;
                  ++m_count;
                  m_heard();
              },
              nullptr)
    {
        kos::ObjectSelection::event_KOSObjectLinkChanged.Subscribe(m_handler);
    }
    int Count() const { return m_count.load(); }

private:
    std::function<void()> m_heard;
    std::atomic<int> m_count{0};
    events::handler<LinkEvent> m_handler;
};

// The study UIDs of an instance referenced twice: the open study's sorts before the other's, so
// that a search from the open study's position for the instance lands on the other's reference.
struct TwoStudies {
    std::string open;
    std::string other;
};

TwoStudies StudiesOf(const std::string& name)
{
    return {kRoot + "8." + name + ".1", kRoot + "8." + name + ".2"};
}

// The references of the instance, in order, as "open -1 matched" or "other 1 unresolved".
std::vector<std::string> Marks(const kos::KeyObjectSelection::References& references, const TwoStudies& studies,
                               const std::string& uid)
{
    std::vector<std::string> marks;
    for (const auto& [key, reference] : references) {
        std::string mark = key.studyUid == studies.open    ? "open"
                           : key.studyUid == studies.other ? "other"
                                                           : key.studyUid;
        if (key.sopInstanceUid != uid)
            mark += " " + key.sopInstanceUid;
        mark += " " + std::to_string(key.frameIndex);
        mark += reference.matched ? " matched" : reference.otherObject ? " other object" : " unresolved";
        marks.push_back(std::move(mark));
    }
    return marks;
}

// ------------------------------------------------------------------ one instance, two studies

// The selection references the instance under the other study only. Whatever of it the open
// study holds, linking it one way or another leaves every reference as it was.
TEST(KeyObjectLinksOtherStudy, AnInstanceReferencedUnderAnotherStudyOnlyIsNeitherMatchedNorMarked)
{
    struct Opened {
        std::vector<ImagePtr> images;
    };
    struct Case {
        const char* name;
        std::function<Opened(LinkWorld&, const StudyPtr&, const std::string& uid)> open;
        std::string sopClassUid;
        std::string valueType;
    };
    const Case cases[] = {
        {"plain image",
         [](LinkWorld& world, const StudyPtr& study, const std::string& uid) {
             const SeriesPtr series = LinkWorld::Series(study, study->GetStudyInstanceUID() + ".1");
             return Opened{{world.Image(series, uid)}};
         },
         keyobjectlinkstest::kCtImage, "IMAGE"},
        {"frame images of an enhanced object",
         [](LinkWorld& world, const StudyPtr& study, const std::string& uid) {
             const std::string seriesUid = study->GetStudyInstanceUID() + ".1";
             const SeriesPtr series = LinkWorld::Series(study, seriesUid);
             const ObjectPtr object = world.EnhancedCt(study->GetStudyInstanceUID(), seriesUid, uid, 3);
             return Opened{object ? LinkWorld::FrameImages(series, object, 3) : std::vector<ImagePtr>{}};
         },
         kEnhancedCtImage, "IMAGE"},
        {"report",
         [](LinkWorld& world, const StudyPtr& study, const std::string& uid) {
             const std::string& studyUid = study->GetStudyInstanceUID();
             const ObjectPtr report = world.Copy(studyUid, studyUid + ".2", uid, "test-SR.dcm");
             EXPECT_TRUE(report && study->AddObject(report, true));
             return Opened{};
         },
         kBasicTextReport, "COMPOSITE"},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkWorld world;
        const TwoStudies uids = StudiesOf(std::to_string(++made));
        const std::string uid = uids.open + ".1.1";
        const StudyPtr study = world.Study(uids.open);
        const Opened opened = c.open(world, study, uid);
        for (const ImagePtr& image : opened.images)
            ASSERT_TRUE(image);
        const SelectionPtr selection =
            world.Selection({Ref(uids.other, uid, -1, uids.other + ".1", c.valueType, c.sopClassUid),
                             Ref(uids.other, uid, 1, uids.other + ".1", c.valueType, c.sopClassUid)});
        LinkEventHandler events(selection, [] {});

        EXPECT_TRUE(selection->LinkStudies({study}));
        for (const ImagePtr& image : opened.images) {
            selection->LinkImage(image);
            EXPECT_EQ(selection->FindReference(uids.open, image->GetIdentifyingKey()), nullptr);
        }
        selection->MarkOtherObject(uids.open, uid);

        EXPECT_EQ(Marks(selection->GetReferences(), uids, uid),
                  (std::vector<std::string>{"other -1 unresolved", "other 1 unresolved"}))
            << "the other study's references stay as they were";
        EXPECT_EQ(selection->GetUnresolvedCount(), 2);
        EXPECT_TRUE(LinkedImages(selection).empty());
        EXPECT_TRUE(LinkedStudies(selection).empty());
        EXPECT_EQ(events.Count(), 0);
        keyobjectlinkstest::ExpectSymmetric(selection, {study});
    }
}

// The instance referenced under both studies: the open study's image takes its own references,
// and those of the other study, which follow them in order, are left whole and unmatched.
TEST(KeyObjectLinksOtherStudy, MatchingAnImageLeavesTheSameInstanceOfAnotherStudyAlone)
{
    struct Case {
        const char* name;
        bool enhanced;
        std::vector<std::int32_t> ownFrames;
    };
    const Case cases[] = {
        {"plain image referenced by frames", false, {0, 2}},
        {"enhanced object referenced as a whole", true, {-1}},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkWorld world;
        const TwoStudies uids = StudiesOf(std::to_string(10 + ++made));
        const std::string seriesUid = uids.open + ".1";
        const std::string uid = seriesUid + ".1";
        const StudyPtr study = world.Study(uids.open);
        const SeriesPtr series = LinkWorld::Series(study, seriesUid);
        std::vector<ImagePtr> images;
        if (c.enhanced) {
            const ObjectPtr object = world.EnhancedCt(uids.open, seriesUid, uid, 3);
            ASSERT_TRUE(object);
            images = LinkWorld::FrameImages(series, object, 3);
        } else {
            images = {world.Image(series, uid)};
            ASSERT_TRUE(images.front());
        }
        const std::string sopClass = c.enhanced ? kEnhancedCtImage : keyobjectlinkstest::kCtImage;
        std::vector<Reference> references = {Ref(uids.other, uid, -1, uids.other + ".1", "IMAGE", sopClass),
                                             Ref(uids.other, uid, 1, uids.other + ".1", "IMAGE", sopClass)};
        for (const std::int32_t frame : c.ownFrames)
            references.push_back(Ref(uids.open, uid, frame, seriesUid, "IMAGE", sopClass));
        const SelectionPtr selection = world.Selection(references);

        EXPECT_TRUE(selection->LinkStudies({study}));

        EXPECT_EQ(Marks(selection->GetReferences(), uids, uid),
                  (std::vector<std::string>{"open -1 matched", "other -1 unresolved", "other 1 unresolved"}));
        EXPECT_EQ(LinkedImages(selection), std::set<ImagePtr>(images.begin(), images.end()));
        EXPECT_EQ(selection->GetUnresolvedCount(), 2);
        keyobjectlinkstest::ExpectSymmetric(selection, {study});
    }
}

// The reader: an instance only the evidence lists, under a later study first and then under an
// earlier one, is referenced under each.
TEST(KeyObjectLinksOtherStudy, EvidenceListingAnInstanceUnderTwoStudiesReferencesItUnderEach)
{
    namespace documents = keyobjectreadertest;
    const std::string earlier = documents::Uid("7.1");
    const std::string later = documents::Uid("7.2");
    const std::string uid = documents::Uid("7.9");
    documents::DocumentPlan plan;
    plan.studyUid = earlier;
    plan.evidence = {{later, later + ".1", documents::kCtImage, uid},
                     {earlier, earlier + ".1", documents::kCtImage, uid}};
    plan.edit = [&](DcmDataset& dataset) {
        DcmItem* first = DatasetValues::Item(&dataset, DCM_CurrentRequestedProcedureEvidenceSequence, 0);
        EXPECT_EQ(DatasetValues::ReadText(first, DCM_StudyInstanceUID), later) << "the later study is listed first";
    };
    qvtest::TemporaryStore store;
    const ObjectPtr document = documents::WriteDocument(store, plan);
    ASSERT_TRUE(document);
    const SelectionPtr selection = kos::ReadKeyObjectSelection(document);
    ASSERT_TRUE(selection);

    std::vector<std::pair<std::string, std::string>> placed; // study, series
    for (const auto& [key, reference] : selection->GetReferences()) {
        EXPECT_EQ(reference.sopInstanceUid, uid);
        EXPECT_EQ(reference.frameIndex, -1);
        placed.emplace_back(reference.studyUid, reference.seriesUid);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {{earlier, earlier + ".1"},
                                                                       {later, later + ".1"}};
    EXPECT_EQ(placed, expected);
}

// ------------------------------------------------------------------ the link event

// A handler that asks the selection from another thread gets its answer while it runs: the
// event is raised with the lock released, and after the marks are stored.
TEST(KeyObjectLinksEvent, AHandlerAskingTheSelectionFromAnotherThreadIsAnswered)
{
    LinkWorld world;
    const std::string studyUid = kRoot + "8.30";
    const std::string reportUid = studyUid + ".2.1";
    const StudyPtr study = world.Study(studyUid);
    const SelectionPtr selection =
        world.Selection({Ref(studyUid, reportUid, -1, studyUid + ".2", "COMPOSITE", kBasicTextReport)});
    const kos::KeyObjectSelection::ReferenceKey key{studyUid, reportUid, -1};

    // Kept outside the handler: a future of std::async waits for its task when it goes, and the
    // task could only end once the handler had returned.
    std::future<std::optional<bool>> asked;
    bool answeredInHandler = false;
    LinkEventHandler events(selection, [&] {
        asked = std::async(std::launch::async, [&]() -> std::optional<bool> {
            const auto references = selection->GetReferences();
            const auto found = references.find(key);
            if (found == references.end())
                return std::nullopt;
            return found->second.otherObject;
        });
        answeredInHandler = asked.wait_for(qvtest::kPatience) == std::future_status::ready;
    });

    struct Step {
        const char* name;
        std::function<void()> run;
        bool marked;
    };
    const Step steps[] = {
        {"mark", [&] { selection->MarkOtherObject(studyUid, reportUid); }, true},
        {"unmark", [&] { selection->UnmarkOtherObject(studyUid, reportUid); }, false},
    };
    int raised = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        answeredInHandler = false;
        step.run();
        ASSERT_EQ(events.Count(), ++raised);
        ASSERT_TRUE(asked.valid());
        EXPECT_TRUE(answeredInHandler) << "the selection was locked while the event was raised";
        EXPECT_EQ(asked.get(), std::optional<bool>(step.marked)) << "the handler sees the new mark";
    }
}

}
