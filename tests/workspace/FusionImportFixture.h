#pragma once
// The import fixture of the fusion tests: CT5N (base) with CT2N (third, CT5N's study) and CT2
// (fused, another study) imported through the study model, the test's correlations between
// them, the view folders' fusion answers as a test sets them and the application state's
// registrations knowing what a test lists.
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/FusionSettings.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/workspace/FusionAnswerServices.h"
#include "tests/workspace/ListedRegistrations.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace workspacetest {

class FusionImportFixture : public SegmentImportFixture {
protected:
    void SetUp() override
    {
        ImportCT5NWithCT2N(ct5n, ct2n);
        ct2 = ImportCT2();
        ASSERT_TRUE(ct5n && ct2n && ct2);
        baseToFused = correlationtest::Correlate(ct5n->GetSeriesUID(), ct2->GetSeriesUID());
        fusedToThird = correlationtest::Correlate(ct2->GetSeriesUID(), ct2n->GetSeriesUID());
        workspacetest::UseWorkspaceNeighbours(services);
        ListedRegistrations::Install();
    }
    void TearDown() override
    {
        workspacetest::UseWorkspaceNeighbours(nullptr);
        ListedRegistrations::Uninstall();
    }

    // CT5N fused with CT2 (and CT2N as third when asked), related by the test's correlations.
    FusionSettings Record(bool withThird) const
    {
        FusionSettings record;
        record.SetSelections({ct5n, {}}, {ct2, {}},
                             withThird ? FusionSettings::ImageSelection{ct2n, {}} : FusionSettings::ImageSelection{},
                             baseToFused, withThird ? fusedToThird : nullptr);
        return record;
    }

    SeriesPtr ct5n;
    SeriesPtr ct2n;
    SeriesPtr ct2;
    FusionSettings::CorrelationPtr baseToFused;
    FusionSettings::CorrelationPtr fusedToThird;
    std::shared_ptr<FusionAnswerServices> services = std::make_shared<FusionAnswerServices>();
};

}
