#include "studies/StudyContainers.h"

#include "core/dicomtext/DicomDateTime.h"
#include "objectmodel/Series.h"

#include <cmath>

namespace {

// Two moments closer than this are the same moment.
constexpr double kSameMoment = 0.00001;
constexpr double kSecondsPerDay = 86400.0;

// A report's moment as its day and its seconds into the day, kept apart so that the seconds of
// two reports are compared without the rounding of a sum of the order of 1e11 seconds. An invalid
// date gives day 0 at second 0; an invalid time counts as kSameMoment.
struct ReportMoment {
    double day = 0.0;
    double seconds = 0.0;
};

ReportMoment MomentOf(const IReport& report)
{
    const int date = DicomDateTime::ParseDA(report.GetDate().c_str());
    if (date < 0)
        return {};
    const int time = DicomDateTime::ParseTM(report.GetTime().c_str());
    return {static_cast<double>(date), time < 0 ? kSameMoment : time / 10000.0};
}

std::string SopInstanceUidOf(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    return object ? object->GetSOPInstanceUID() : std::string();
}

// The date-and-time order of reports, given a's moment minus b's in seconds: the later moment
// first, two moments less than 0.00001 s apart by the SOP Instance UIDs of their objects
// (byte-wise; none has the empty UID), which are read only then.
bool LaterFirstThenByUid(double difference, const utility::intrusive_ptr<LocalStudies::IDicomObject>& objectA,
                         const utility::intrusive_ptr<LocalStudies::IDicomObject>& objectB)
{
    if (std::fabs(difference) >= kSameMoment)
        return difference > 0.0;
    return SopInstanceUidOf(objectA) < SopInstanceUidOf(objectB);
}

}

bool IReport::LessByDateTime(const utility::intrusive_ptr<IReport>& a, const utility::intrusive_ptr<IReport>& b)
{
    if (!a || !b)
        return false;
    const ReportMoment momentA = MomentOf(*a);
    const ReportMoment momentB = MomentOf(*b);
    const double difference = (momentA.day - momentB.day) * kSecondsPerDay + (momentA.seconds - momentB.seconds);
    return LaterFirstThenByUid(difference, a->GetDicomObject(), b->GetDicomObject());
}

utility::intrusive_ptr<odm::Series> IStructure::GetSeries()
{
    return nullptr;
}
