// The ratio as it is drawn: its two lines with the line family's end marks, then its labels.
#include "measurements/objects/CMeasurementRatio.h"

#include "measurements/objects/TwoLineMeasurement.h"

HRESULT CMeasurementRatio::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    const HRESULT drawn = TwoLineMeasurement::DrawLines(*this, dc, view, flags, GetLineEndType(),
                                                        TwoLineMeasurement::ConvergenceMarks::None);
    if (FAILED(drawn))
        return drawn;
    return CMeasurement3DLine::Draw(dc, view, flags);
}
