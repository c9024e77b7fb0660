#pragma once
// What the object model asks of the application-wide state: the point selection, the
// notification manager, the measurement manager, the key-object selections, the local study
// store and the registrations. The application registers its implementation at start-up; until
// then, and after it unregisters, every call does nothing (no selection, nothing sent, nothing
// retained, no active correlation).
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"

#include <cstdint>
#include <memory>

namespace odm {

class CorrelationBase_C;
class Image;
class Series;

// Notification codes the object model sends.
inline constexpr std::int32_t kNotifySeriesHistogramComputed = 108;
inline constexpr std::int32_t kNotifyLastVirtualImageReplaced = 126;
inline constexpr std::int32_t kNotifySeriesSplitByPlanePosition = 129;

class ApplicationServices {
public:
    virtual ~ApplicationServices() = default;

    // Whether the application-wide point selection belongs to `series` (read under the
    // application's lock); `series` may be dying, so it is only compared.
    virtual bool IsPointSelectionSeries(const Series* series) = 0;
    // Drops the point selection and tells the views.
    virtual void ClearPointSelection() = 0;
    // Removes every measurement of the series (called while the series is destroyed).
    virtual void ClearSeriesMeasurements(const Series* series) = 0;
    // Sends a notification to every registered receiver on its own thread.
    virtual void SendNotification(std::int32_t code, const utility::intrusive_ptr<Series>& sender, std::int64_t payload,
                                  std::int32_t last) = 0;
    // Links a newly added image to the key-object selections that reference it.
    virtual void LinkNewImage(const utility::intrusive_ptr<Image>& image) = 0;
    // Keeps the object in the local study store's set of retained objects.
    virtual void RetainObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object) = 0;
    // Whether the registrations hold `correlation` as the active correlation from the series of
    // number `sourceSeries` to the series of number `targetSeries` (the numbers of their Series
    // Instance UIDs); false while no registrations exist.
    virtual bool IsActiveCorrelation(std::uint32_t sourceSeries, std::uint32_t targetSeries,
                                     const CorrelationBase_C* correlation) = 0;

    // Installs the application's services (null unregisters).
    static void Register(std::shared_ptr<ApplicationServices> services);
    // The installed services, or null.
    static std::shared_ptr<ApplicationServices> Get();
};

}
