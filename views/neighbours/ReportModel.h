#pragma once
// What the views use of the report model: an image, once loaded, joins the mammography CAD
// reports of its study. The stand-in answers until reports/ registers its services: no image
// joins a report.
#include "app/core/ServiceSlot.h"

#include <memory>

namespace odm {
class Image;
class Series;
}

namespace views {

class ReportModelServices {
public:
    virtual ~ReportModelServices() = default;

    // The image, loaded, joins the mammography CAD reports of its study.
    virtual void AttachImageToMammoCADReports(odm::Series& series, odm::Image& image) = 0;
};

class ReportModelStandIn : public ReportModelServices {
public:
    void AttachImageToMammoCADReports(odm::Series&, odm::Image&) override {}
};

// Null returns to the stand-in.
void SetReportModelServices(std::unique_ptr<ReportModelServices> services);
ReportModelServices& GetReportModelServices();
// A test's answers while the override lives.
app::ServiceOverride<ReportModelServices> OverrideReportModelServices(ReportModelServices& services);
}
