// The Cobb angle as it is drawn: its two lines with circles where they converge, then its label.
#include "measurements/objects/CMeasurementCobbAngle.h"

#include "measurements/objects/TwoLineMeasurement.h"

HRESULT CMeasurementCobbAngle::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    const HRESULT drawn = TwoLineMeasurement::DrawLines(*this, dc, view, flags, GetLineEndType(),
                                                        TwoLineMeasurement::ConvergenceMarks::Ellipses);
    if (FAILED(drawn))
        return drawn;
    return CMeasurement3DLine::Draw(dc, view, flags);
}
