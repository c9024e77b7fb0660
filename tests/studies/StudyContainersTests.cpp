// The containers a study holds for the subsystems built after it, as their stand-ins answer
// before those subsystems register: the structures container's modified flag.
#include "StudyTestSupport.h"

#include "studies/StudyContainers.h"

#include <latch>
#include <thread>
#include <vector>

using namespace studytest;

namespace {

TEST(StudyContainers, TheStructuresContainerKeepsItsModifiedFlagAgainstWritersOnTwoThreads)
{
    GlobalStateGuard state;
    StudyCloser closer;
    const StudyPtr study = closer.Keep(Study_C::Create(MakeRecord(kRoot + "90"), false));
    IStructuresContainer& structures = study->GetStructures();
    EXPECT_FALSE(structures.IsModified()) << "a new study's structures are unmodified";

    // Contour acceptance on the interface thread and a region tool's worker mark the same
    // container at once; each read sees a whole flag and the last writes stand.
    constexpr int kWrites = 2000;
    std::latch start(2);
    std::vector<std::thread> writers;
    for (const bool value : {true, false}) {
        writers.emplace_back([&, value] {
            start.arrive_and_wait();
            for (int i = 0; i < kWrites; ++i) {
                structures.SetModified(value);
                structures.IsModified();
            }
            structures.SetModified(true);
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_TRUE(structures.IsModified());
    structures.SetModified(false);
    EXPECT_FALSE(study->GetStructures().IsModified()) << "the study hands out the one container";
}

}
