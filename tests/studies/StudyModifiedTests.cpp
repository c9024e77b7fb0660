// The study's own modified flag: set and cleared as asked, under the study's lock, and no part
// of what the study answers about its unsaved changes.
#include "StudyTestSupport.h"

#include "studies/StudyContainers.h"
#include "studies/Study_C.h"

#include <latch>
#include <thread>
#include <vector>

using namespace studytest;

namespace {

TEST(StudyModified, TheFlagIsTheStudysOwnAndLeavesTheUnsavedChangesAlone)
{
    GlobalStateGuard state;
    StudyCloser closer;
    const StudyPtr study = closer.Keep(Study_C::Create(MakeRecord(kRoot + "91"), false));
    const StudyPtr other = closer.Keep(Study_C::Create(MakeRecord(kRoot + "92"), false));
    EXPECT_FALSE(study->IsModified()) << "a new study is unmodified";
    EXPECT_FALSE(study->HasUnsavedChanges());

    study->SetModified(true);
    EXPECT_TRUE(study->IsModified());
    EXPECT_FALSE(other->IsModified()) << "each study has its own flag";
    EXPECT_FALSE(study->HasUnsavedChanges()) << "the unsaved changes are those of what the study holds";
    EXPECT_FALSE(study->GetStructures().IsModified());

    // An edit on the interface thread and a worker mark the study at once; the last write stands.
    std::latch start(2);
    std::vector<std::thread> writers;
    for (const bool value : {true, false}) {
        writers.emplace_back([&, value] {
            start.arrive_and_wait();
            for (int i = 0; i < 1000; ++i) {
                study->SetModified(value);
                static_cast<void>(study->IsModified());
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    study->SetModified(false);
    EXPECT_FALSE(study->IsModified());
}

}
