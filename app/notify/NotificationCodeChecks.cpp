// The lower folders name the codes they send as plain numbers of their own; these checks keep
// those numbers tied to the codes of the enumeration.
#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "objectmodel/ApplicationServices.h"
#include "studies/CQueueManager.h"
#include "studies/GlobalState.h"

namespace {

// Turns an enumerator into the plain number the constants below are compared with; it is constexpr
// so that static_assert can use it.
constexpr std::uint32_t CodeOf(NotificationCode code)
{
    return static_cast<std::uint32_t>(code);
}

// These checks cost nothing at run time: a number changed on one side only stops the build, so a
// code has to be renumbered in both places.
static_assert(odm::kNotifySeriesHistogramComputed == CodeOf(NotificationCode::SeriesWindowLevelChanged));
// Shares its code with the last check below, so receivers cannot tell the two sources apart by
// code alone.
static_assert(odm::kNotifyLastVirtualImageReplaced == CodeOf(NotificationCode::ObjectDisplayChanged));
static_assert(odm::kNotifySeriesSplitByPlanePosition == CodeOf(NotificationCode::SeriesChanged));
static_assert(NotificationSender::kSeriesSortingModeChanged == CodeOf(NotificationCode::ImageSortOrderChanged));
static_assert(Global_C::kStudyContentChanged == CodeOf(NotificationCode::StudyContentChanged));
static_assert(Global_C::kCorrelationsChanged == CodeOf(NotificationCode::CorrelationsChanged));
static_assert(Global_C::kPointSelectionChanged == CodeOf(NotificationCode::PointSelectionChanged));
static_assert(Global_C::kPointSelectionVisibilityChanged == CodeOf(NotificationCode::PointSelectionVisibilityChanged));
static_assert(Global_C::kLocalStudiesListChanged == CodeOf(NotificationCode::LocalStudiesListChanged));
// The code is cast to a signed number, so that both sides compare as std::int32_t.
static_assert(CQueueManager::kObjectDisplayChanged == static_cast<std::int32_t>(CodeOf(NotificationCode::ObjectDisplayChanged)));

}
