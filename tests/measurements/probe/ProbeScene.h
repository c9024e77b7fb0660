#pragma once
// The scene of the probe's readings: the density area's real image views with their pixels loaded
// (pydicom's CT_small, phantoms written with DCMTK at test time), and probes whose point is set on an
// image pixel position exactly, as a probe placed there stores it.
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementProbe.h"
#include "measurements/objects/CMeasurementText.h"
#include "tests/measurements/densityareavalues/DensityAreaValuesScene.h"

#include <gtest/gtest.h>

#include <string>

namespace probetest {

// A probe (of the class given) put on the view's image at the pixel position, its group made as a
// press there makes it.
template <typename Probe = CMeasurementProbe>
utility::intrusive_ptr<Probe> MakeProbeAt(CImageView* view, const zolib::Point2& pixel)
{
    utility::intrusive_ptr<Probe> probe(new Probe(nullptr));
    EXPECT_GT(probe->AddPoint(densityareavaluestest::StoredPointOf(*view, pixel), view, 0, view->GetCurrentImage(),
                              CMeasurementPointGroup::NoPlane()),
              0);
    return probe;
}

// The probe's own value; the missing value when it has none.
inline double OwnValue(const CMeasurementProbe& probe)
{
    const CMeasurementPointGroup* group = probe.GetGroup(0);
    return group != nullptr ? GetMeasurementValue(group->GetValues(), CMeasurementProbe::kValueKey)
                            : kMissingMeasurementValue;
}

// The text of the point's own box.
inline std::wstring BoxText(const CMeasurementProbe& probe)
{
    const CMeasurementPointGroup* group = probe.GetGroup(0);
    const CMeasurementText* box = group != nullptr ? group->FindExtraLabel(0) : nullptr;
    return box != nullptr ? box->GetText() : L"(no box)";
}

// A reading on the view as the probe's own: the view made its home view first.
inline bool ReadOnHome(CMeasurementProbe& probe, CImageView* view)
{
    probe.SetHomeView(view);
    return probe.UpdateValues(view, true, 0);
}

}
