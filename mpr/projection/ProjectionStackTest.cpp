/*
 * Builds a temporary multi-slice source over a subset and takes the success of its stack build as
 * the answer, then hands that check to the series model as a callback taking series and key.
 */
#include "mpr/projection/ProjectionStackTest.h"

#include "mpr/projection/CSourceMIP.h"
#include "objectmodel/ProjectionTest.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesSubset.h"

bool IsProjectionStack(const odm::SeriesSubset& subset)
{
    CMultiSliceMIP source(subset);
    return source.BuildStack(nullptr, nullptr, nullptr, nullptr, nullptr, StackMessages::Quiet);
}

void RegisterProjectionStackTest()
{
    odm::RegisterProjectionSourceTest(
        [](const utility::intrusive_ptr<odm::SeriesBase_C>& series, const std::vector<std::int32_t>& key) {
            return IsProjectionStack(odm::SeriesSubset(series, key));
        });
}
