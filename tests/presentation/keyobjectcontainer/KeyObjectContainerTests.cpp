// The key object selections of the open studies: one selection per document (the same document
// or one listed as identical merges into the held selection), a selection kept while images of
// another open study still link it, clearing, the import that lands a document in the container,
// the frames' update that links the open studies, and the objects of images that never count as
// other objects.
#include "KeyObjectContainerFixture.h"

#include "app/state/Global_C.h"
#include "frames/neighbours/ScreenSegments.h"
#include "presentation/RegisterPresentationServices.h"
#include "presentation/keyobjects/KeyObjectFrameServices.h"
#include "tests/studies/ImportTestSupport.h"

#include <algorithm>

namespace keyobjectcontainertest {
namespace {

using keyobjectlinkstest::LinkedImages;
using keyobjectlinkstest::LinkWorld;
using keyobjectreadertest::DocumentPlan;
using keyobjectreadertest::ListedInstance;

// Gives each test its own container, document store and one open study with a single series and
// image. Document() writes a key object document into the store and Read() turns it into a
// selection, which the tests then hand to the container together with the list of open studies.
class KeyObjectContainer : public ::testing::Test {
protected:
    // A document of `documentStudy` flagging the image, listed in its evidence under the image's
    // study and series, and whatever documents it names as identical.
    ObjectPtr Document(const std::string& documentStudy, const ImagePtr& image,
                       const std::vector<ListedInstance>& identical = {})
    {
        // The evidence takes its study and series from the image, not from `documentStudy`, so a
        // document can be filed in one study and flag an image of another: with `documentStudy`
        // kRoot + "2", the evidence still names kRoot + "1" for the fixture's image.
        DocumentPlan plan;
        plan.studyUid = documentStudy;
        const std::string uid = image->GetSopInstanceKey().uid;
        plan.content = {keyobjectreadertest::Reference(DSRTypes::VT_Image, keyobjectreadertest::kCtImage, uid)};
        const utility::intrusive_ptr<odm::Series> series = image->GetSeries();
        plan.evidence = {{series->GetStudyInstanceUID(), series->GetSeriesUID(), keyobjectreadertest::kCtImage, uid}};
        plan.identical = identical;
        return keyobjectreadertest::WriteDocument(documents.Raw(), plan);
    }
    static SelectionPtr Read(const ObjectPtr& document)
    {
        SelectionPtr selection = kos::ReadKeyObjectSelection(document);
        // A function that returns a value cannot use ASSERT_TRUE, so a failed read is recorded
        // here and the null still goes back to the caller, which has to check it before using it.
        EXPECT_TRUE(selection);
        return selection;
    }

    // The order of these members matters: `study`, `series` and `image` are each built from the
    // ones above them, and they are destroyed in reverse, so `world` outlives everything made from
    // it.
    LinkWorld world;
    studytest::SampleStore documents;
    kos::Container container;
    const std::string studyUid = kRoot + "1";
    StudyPtr study = world.Study(studyUid);
    SeriesPtr series = LinkWorld::Series(study, kRoot + "1.1");
    // This can come out null, and a member initialiser cannot assert, so each test checks `image`
    // before it uses it.
    ImagePtr image = world.Image(series, kRoot + "1.1.1");
};

TEST_F(KeyObjectContainer, TheSameDocumentReadTwiceKeepsOneSelection)
{
    ASSERT_TRUE(image);
    const ObjectPtr document = Document(studyUid, image);
    ASSERT_TRUE(document);
    // Two reads of one document give two separate selection objects, so the container has to
    // recognise the document itself; comparing pointers would file both.
    const SelectionPtr first = Read(document);
    const SelectionPtr second = Read(document);
    ASSERT_TRUE(first && second);

    // Add takes the selection, the study it belongs to and the open studies whose images it may
    // link. It answers true when the selection is filed and false when one already held stands for
    // it.
    EXPECT_TRUE(container.Add(first, study, {study}));
    EXPECT_EQ(LinkedImages(first), std::set<ImagePtr>{image}) << "linked to the open studies";
    EXPECT_FALSE(container.Add(second, study, {study}));
    EXPECT_EQ(Held(container), std::vector<SelectionPtr>{first});
    EXPECT_TRUE(second->GetLinkedImages().empty()) << "the dropped selection was never linked";
}

TEST_F(KeyObjectContainer, ADocumentListedAsIdenticalMergesIntoTheHeldSelection)
{
    ASSERT_TRUE(image);
    // The copy is written first because the original has to name its series and instance UIDs. The
    // copy names nothing in return, so the match can only come from the list of the selection
    // already held.
    const ObjectPtr copy = Document(studyUid, image);
    ASSERT_TRUE(copy);
    const ObjectPtr original =
        Document(studyUid, image,
                 {{studyUid, copy->GetSeriesInstanceUID(), kKeyObjectSelectionClass, copy->GetSOPInstanceUID()}});
    ASSERT_TRUE(original);
    const SelectionPtr held = Read(original);
    ASSERT_TRUE(held);
    ASSERT_TRUE(container.Add(held, study, {study}));

    EXPECT_FALSE(container.Add(Read(copy), study, {study}));
    EXPECT_EQ(Held(container), std::vector<SelectionPtr>{held});
    const std::vector<kos::KeyObjectSelection::ObjectPtr> carried = held->GetDocumentObjects();
    // Compared as sets, so the test does not depend on the order in which the held selection
    // carries its two documents.
    EXPECT_EQ(std::set<kos::KeyObjectSelection::ObjectPtr>(carried.begin(), carried.end()),
              (std::set<kos::KeyObjectSelection::ObjectPtr>{original, copy}));
}

// Nothing tells two such selections apart, so neither stands in for the other.
TEST_F(KeyObjectContainer, SelectionsWithoutALoadableDocumentUidAreAlwaysAdded)
{
    ASSERT_TRUE(image);
    // Both selections flag the same image on purpose: equal references alone must not make the
    // container merge them.
    const SelectionPtr first = world.Selection({Ref(studyUid, kRoot + "1.1.1")});
    const SelectionPtr second = world.Selection({Ref(studyUid, kRoot + "1.1.1")});
    ASSERT_EQ(first->GetSOPInstanceUID(), "");
    EXPECT_TRUE(container.Add(first, study, {study}));
    EXPECT_TRUE(container.Add(second, study, {study}));
    EXPECT_EQ(Held(container), (std::vector<SelectionPtr>{first, second})) << "in the order of addition";
}

TEST_F(KeyObjectContainer, ClosingTheDocumentsStudyKeepsASelectionWhoseImagesLieInAnotherOpenStudy)
{
    ASSERT_TRUE(image);
    const StudyPtr reports = world.Study(kRoot + "2");
    // The document lies in study kRoot + "2" while its image lies in kRoot + "1", so closing the
    // first takes the document away but leaves the linked image open.
    const ObjectPtr document = Document(kRoot + "2", image);
    ASSERT_TRUE(document);
    const SelectionPtr selection = Read(document);
    // `study` has to be among the open studies here, or the image would not be linked and nothing
    // would keep the selection once `reports` closes.
    ASSERT_TRUE(container.Add(selection, reports, {reports, study}));
    ASSERT_EQ(LinkedImages(selection), std::set<ImagePtr>{image});
    // Kept across both removals below, to show at the end that a list handed out earlier still
    // holds the selection the container has dropped.
    const kos::Container::SelectionList before = container.GetSelections();

    EXPECT_TRUE(container.RemoveStudy(reports));
    EXPECT_EQ(Held(container), std::vector<SelectionPtr>{selection});
    EXPECT_TRUE(selection->GetDocumentObjects().empty()) << "without the closed study's document";
    EXPECT_EQ(LinkedImages(selection), std::set<ImagePtr>{image});

    // Once the images' study closes too, nothing links it any more: it goes.
    EXPECT_TRUE(container.RemoveStudy(study));
    EXPECT_TRUE(Held(container).empty());
    EXPECT_EQ(std::vector<SelectionPtr>(before.begin(), before.end()), std::vector<SelectionPtr>{selection})
        << "a snapshot taken before never changes";
}

TEST_F(KeyObjectContainer, ClearingUnlinksEverySelectionAndAnEmptyContainerStaysEmpty)
{
    container.Clear();
    EXPECT_TRUE(Held(container).empty());

    ASSERT_TRUE(image);
    const SelectionPtr selection = world.Selection({Ref(studyUid, kRoot + "1.1.1")});
    ASSERT_TRUE(container.Add(selection, study, {study}));
    // Checks the link from the image's side before clearing; without it, the empty list expected
    // afterwards would prove nothing.
    ASSERT_FALSE(dynamic_cast<Slice_C&>(*image).GetKeyObjectSelections().empty());
    container.Clear();
    EXPECT_TRUE(Held(container).empty());
    // A link is recorded in three places: the selection's images, the image's selections and the
    // study's selections. Clearing has to empty them all, or one side would keep pointing at a
    // selection the container no longer holds.
    EXPECT_TRUE(selection->GetLinkedImages().empty());
    EXPECT_TRUE(dynamic_cast<Slice_C&>(*image).GetKeyObjectSelections().empty());
    EXPECT_TRUE(study->GetObjectSelections().empty());
    container.Clear();
    EXPECT_TRUE(Held(container).empty());
}

// The study model offers every object it files to the selections: only the objects that no image
// or placeholder of a series stands for mark references as other objects. A placeholder's
// reference stays unresolved and shows as a slice still to be loaded.
TEST(KeyObjectContainerObjects, OnlyObjectsOfTheirOwnAreOtherObjects)
{
    // The study model reaches the container through the application state, so the guard must be in
    // place before any object is filed. Declared first, it is also destroyed last, after `world`.
    ContainerStateGuard guard;
    LinkWorld world;
    const std::string studyUid = kRoot + "3";
    const std::string seriesUid = kRoot + "3.1";
    const StudyPtr study = world.Study(studyUid);
    const SeriesPtr series = LinkWorld::Series(study, seriesUid);
    const std::string imageUid = kRoot + "3.1.1";
    const std::string pendingUid = kRoot + "3.1.2";
    const std::string reportUid = kRoot + "3.2.1";
    const SelectionPtr selection = world.Selection(
        {Ref(studyUid, imageUid, -1, seriesUid), Ref(studyUid, pendingUid, -1, seriesUid),
         Ref(studyUid, reportUid, -1, kRoot + "3.2", "COMPOSITE", keyobjectlinkstest::kBasicTextReport)});
    ASSERT_TRUE(guard.state->container.Add(selection, study, {study}));
    // The selection is added while the study is still empty, so all three references start
    // unresolved. What changes below therefore comes from filing the objects, not from Add.
    ASSERT_EQ(selection->GetUnresolvedCount(), 3);

    const ImagePtr image = world.Image(series, imageUid);
    const ObjectPtr pending = world.Copy(studyUid, seriesUid, pendingUid);
    const ObjectPtr report = world.Copy(studyUid, kRoot + "3.2", reportUid, "test-SR.dcm");
    ASSERT_TRUE(image && pending && report);
    series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
        new odm::VirtualImage_C(keyobjectlinkstest::kCtImage, pendingUid, 2, series, nullptr, pending)));
    // The report's series kRoot + "3.2" has no image or placeholder for it, so this is the one
    // object of the three that counts as an other object.
    ASSERT_TRUE(study->AddObject(report, true));

    // This is a copy of the references as they stand now; the check after RemoveObject has to ask
    // the selection again to see the change.
    const auto references = selection->GetReferences();
    struct Case {
        std::string uid;
        bool otherObject;
    };
    for (const Case& c : {Case{imageUid, false}, Case{pendingUid, false}, Case{reportUid, true}}) {
        const auto found = references.find({studyUid, c.uid, -1});
        ASSERT_NE(found, references.end()) << c.uid;
        EXPECT_EQ(found->second.otherObject, c.otherObject) << c.uid;
    }
    // The image links once the series hands it on (the study model's state does not here).
    guard.state->container.LinkImage(image);
    // Of the three references, the image's is now linked and the report's is marked as an other
    // object, which leaves 3 - 2 = 1.
    EXPECT_EQ(selection->GetUnresolvedCount(), 1) << "the placeholder's reference";
    bool pendingSlice = false;
    for (const odm::VirtualSlice& slice : kos::GetKeyObjectVirtualSlices(selection, study)->OwnElements())
        if (const auto placeholder = slice.GetVirtualImage())
            pendingSlice = pendingSlice || placeholder->GetSopInstanceUid() == pendingUid;
    EXPECT_TRUE(pendingSlice);

    // An object leaving the study gives its references back.
    ASSERT_TRUE(study->RemoveObject(report));
    // at() throws when the key is absent, so this also shows that the reference itself stays in
    // the selection and only its mark is taken back.
    EXPECT_FALSE(selection->GetReferences().at({studyUid, reportUid, -1}).otherObject);
}

TEST(KeyObjectContainerImport, AnImportedDocumentLandsInTheContainerAndLinksItsImages)
{
    const importtest::CleanImportState clean;
    ContainerStateGuard guard;
    const qvtest::SourceBudgets budgets;
    studytest::SampleStore store;
    // Has to be set before the import, which finds the stored objects through the application
    // state.
    guard.state->localStudies = store.GetStore();
    const std::string studyUid = kRoot + "4";
    const std::string seriesUid = kRoot + "4.1";
    const std::string imageUid = kRoot + "4.1.1";
    ASSERT_TRUE(store.Add({"CT_small.dcm", studyUid, seriesUid, imageUid}));
    DocumentPlan plan;
    plan.studyUid = studyUid;
    plan.content = {keyobjectreadertest::Reference(DSRTypes::VT_Image, keyobjectreadertest::kCtImage, imageUid)};
    plan.evidence = {{studyUid, seriesUid, keyobjectreadertest::kCtImage, imageUid}};
    const ObjectPtr document = keyobjectreadertest::WriteDocument(store.Raw(), plan);
    ASSERT_TRUE(document);

    CDICOMServices services(nullptr, nullptr);
    // The image is loaded before the document, so its study is already open with the image in it
    // when the selection arrives and can be linked at once.
    services.LoadStudyObjects(studyUid, {imageUid}, nullptr);
    services.LoadStudyObjects(studyUid, {document->GetSOPInstanceUID()}, nullptr);

    const std::vector<SelectionPtr> held = Held(guard.state->container);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]->GetSOPInstanceUID(), document->GetSOPInstanceUID());
    // The test never made this study: the import opened it, so it is looked up by UID among the
    // open studies.
    const StudyPtr study = OpenStudies().FindStudy(studyUid);
    ASSERT_TRUE(study);
    // Gathers the images of every series in the study, so the count of one also shows that the
    // document did not become an image. The links are then compared with these very image objects.
    std::set<ImagePtr> images;
    for (const SeriesPtr& series : study->GetSeriesDict().GetSeriesList(false))
        for (const ImagePtr& image : *series->GetImageList())
            images.insert(image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(LinkedImages(held[0]), images);
    EXPECT_EQ(study->GetObjectSelections().size(), 1u);
}

// The frames' update after the open studies changed reaches the application's container.
TEST(KeyObjectContainerUpdate, TheFramesUpdateLinksTheImagesOfEveryOpenStudy)
{
    // Any state left by an earlier test goes first, and the maker is registered before Instance()
    // builds the new one, so that the new state gets its key object member from that maker.
    Global_C::Destroy();
    presentation::RegisterKeyObjectSelections();
    Global_C& global = Global_C::Instance();
    // A dynamic_cast of a null pointer gives null, so the one assertion below covers both a
    // missing member and one of another type.
    auto* container = dynamic_cast<kos::Container*>(global.GetKeyObjectSelections());
    ASSERT_NE(container, nullptr) << "the registered maker made the state's member";
    {
        // The block ends the life of the studies, images and selection before the application
        // state is destroyed below.
        LinkWorld world;
        const StudyPtr first = world.Study(kRoot + "5");
        const StudyPtr second = world.Study(kRoot + "6");
        const ImagePtr here = world.Image(LinkWorld::Series(first, kRoot + "5.1"), kRoot + "5.1.1");
        const ImagePtr there = world.Image(LinkWorld::Series(second, kRoot + "6.1"), kRoot + "6.1.1");
        ASSERT_TRUE(here && there);
        const SelectionPtr selection =
            world.Selection({Ref(kRoot + "5", kRoot + "5.1.1"), Ref(kRoot + "6", kRoot + "6.1.1")});
        // Taken before the studies were open: nothing to link yet.
        ASSERT_TRUE(container->Add(selection, first, {}));
        ASSERT_TRUE(selection->GetLinkedImages().empty());

        // No container is passed in: the update has to find the one in the application state by
        // itself. The selection spans both studies, so linking just one of them would leave an
        // image out.
        kos::KeyObjectFrameServices().UpdateKeyObjectIndex({first, second});
        EXPECT_EQ(LinkedImages(selection), (std::set<ImagePtr>{here, there}));
        // The container outlives this block, so its links are dropped while the studies and images
        // still exist.
        container->Clear();
    }
    Global_C::Destroy();
    // The maker and the segment services are shared by the whole process and would otherwise carry
    // over into later tests.
    state::MemberMaker<state::KeyObjectSelections>::Register(nullptr);
    SetScreenSegmentServices(nullptr);
}

}
}
