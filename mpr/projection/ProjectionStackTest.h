#pragma once
// Whether the images of a series subset form a stack a rotating projection can be computed from:
// the multi-slice source's stack check, run quietly. The series model asks it through its
// registered projection test and caches the answer per change of the series.
namespace odm {
struct SeriesSubset;
}

// A free function rather than a member of odm::SeriesSubset: the series model lies below the
// projection sources and must not depend on them, so it reaches the check only through the test
// registered below.
bool IsProjectionStack(const odm::SeriesSubset& subset);
// Makes IsProjectionStack the series model's projection test.
void RegisterProjectionStackTest();
