// The signature list of a study: one entry per image and other object with the registry's
// status, entries for objects the registry knows but the study does not, the three-rank order,
// and the cache per registry.
#include "StudyTestSupport.h"

using namespace studytest;

namespace {

// A list entry reduced to plain values, so that a whole list can be compared with a braced list of
// expected ones. The reference is compared by address: it tells which image or object an entry
// stands for, not whether two of them have equal contents.
struct Expected {
    std::int32_t kind;
    std::int32_t status;
    const void* reference;
};

std::vector<Expected> Describe(const Study_C::SignatureList& list)
{
    std::vector<Expected> described;
    for (const Study_C::SignatureObject& entry : list) {
        const void* reference = std::visit(
            [](const auto& value) -> const void* {
                // The branch has to be chosen at compile time: std::monostate has no get(), so a
                // plain if would not compile for that alternative.
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                    return nullptr;
                else
                    return value.get();
            },
            entry.reference);
        described.push_back({entry.kind, entry.status, reference});
    }
    return described;
}

// This operator and the stream operator below must stay in the namespace of Expected, because
// std::vector's comparison and GoogleTest's printer find them by argument-dependent lookup.
bool operator==(const Expected& a, const Expected& b)
{
    return a.kind == b.kind && a.status == b.status && a.reference == b.reference;
}

std::ostream& operator<<(std::ostream& out, const Expected& e)
{
    return out << "{kind " << e.kind << ", status " << e.status << ", " << e.reference << "}";
}

}

TEST(StudySignatures, EntriesAreRankedByStatusThenKindAndCachedPerRegistry)
{
    // Declared first and therefore destroyed last: its own reference keeps the study alive until
    // Clear runs, after the other locals have let go of theirs.
    StudyCloser closer;
    SampleStore store;
    const std::string studyUid = kRoot + "50";
    const StudyPtr study = closer.Keep(Study_C::Create(MakeRecord(studyUid), false));
    const SeriesPtr series = SampleStore::MakeSeries(study, kRoot + "50.1");
    std::vector<ImagePtr> images;
    // The last UID part is the image number, which the status map below relies on: image 1 becomes
    // valid, image 2 invalid, and image 3 gets no entry.
    for (int i = 1; i <= 3; ++i) {
        const std::string uid = kRoot + "50.1." + std::to_string(i);
        images.push_back(SampleStore::AddImage(series, store.Add({"CT_small.dcm", studyUid, kRoot + "50.1", uid})));
    }
    const ObjectPtr other = store.Add({"MR_small.dcm", studyUid, kRoot + "50.2", kRoot + "50.2.1"});
    ASSERT_TRUE(study->AddObject(other, false));

    const utility::intrusive_ptr<RecordingSignatureRegistry> registry(new RecordingSignatureRegistry());
    {
        SCOPED_TRACE("a registry without entries: every object not signed");
        const auto [list, revision] = study->GetSignatureObjects(registry);
        // The revision is a sum, so a change on either side moves it: the registry's starts at 7,
        // and the study adds its count of object changes.
        EXPECT_EQ(revision, registry->revision + study->GetObjectCounts().changeCount);
        const auto entries = Describe(list);
        ASSERT_EQ(entries.size(), 4u) << "the images' objects have no entries of their own";
        for (const Expected& entry : entries)
            EXPECT_EQ(entry.status, SignatureRegistry::kNotSigned);
        // With all statuses equal the kind decides, so the three images (kind 0) come before the
        // other object (kind 3).
        EXPECT_EQ(entries.back().kind, Study_C::SignatureObject::kOtherObject);
    }

    registry->statuses[studyUid] = {
        {kRoot + "50.1.1", SignatureRegistry::kValid},
        {kRoot + "50.1.2", SignatureRegistry::kInvalid},
        {kRoot + "50.2.1", SignatureRegistry::kValid},
        {kRoot + "50.9.9", SignatureRegistry::kValid}, // an object the study does not hold
    };
    // The recording registry does not raise its revision when its map is edited, so the test does
    // it; the list from the block above is cached for the old one.
    ++registry->revision;
    const auto [list, revision] = study->GetSignatureObjects(registry);
    // The ranks do not follow the status numbers: both entries with status 1 lead, status 2 and
    // the missing object's 0 share the middle, and 3 ends the list. Inside a rank the kind orders
    // the entries, so 0 precedes 3 and 0 precedes 4. The missing object reports 0 although the
    // registry calls it valid.
    const std::vector<Expected> expected = {
        {0, 1, images[0].get()},
        {3, 1, other.get()},
        {0, 2, images[1].get()},
        {4, 0, nullptr},
        {0, 3, images[2].get()},
    };
    EXPECT_EQ(Describe(list), expected) << "valid first, not signed last, a missing object in the middle rank";

    const int queries = registry->queries;
    // Addresses are compared because a rebuilt list would have equal contents and go unnoticed.
    EXPECT_EQ(&study->GetSignatureObjects(registry).first.Get(), &list.Get()) << "cached without changes";
    EXPECT_EQ(registry->queries, queries);

    ASSERT_TRUE(study->AddObject(store.Add({"MR_small.dcm", studyUid, kRoot + "50.2", kRoot + "50.2.2"}), false));
    const auto afterObject = study->GetSignatureObjects(registry);
    EXPECT_NE(&afterObject.first.Get(), &list.Get()) << "an object added to the study";
    // The five entries from before plus the new object.
    EXPECT_EQ(afterObject.first.size(), 6u);

    // Only the revision changes here, not the statuses, so the number alone must be enough to
    // replace the cached list.
    ++registry->revision;
    EXPECT_NE(&study->GetSignatureObjects(registry).first.Get(), &afterObject.first.Get()) << "a signature change";
}
