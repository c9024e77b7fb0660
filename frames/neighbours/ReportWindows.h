#pragma once
// What the frames use of the report windows: the About box. The subsystem registers its services
// at start-up; until then the About command shows nothing.
#include <memory>

class CWnd;

class ReportWindowServices {
public:
    virtual ~ReportWindowServices() = default;

    // Shows the About box modally over `parent`.
    virtual void ShowAboutBox(CWnd* parent) = 0;
};

// The subsystem's answers before it registers: no action. A partial implementation derives from
// it and overrides only what it answers.
class ReportWindowStandIn : public ReportWindowServices {
public:
    void ShowAboutBox(CWnd*) override {}
};

// Null returns to the stand-in.
void SetReportWindowServices(std::unique_ptr<ReportWindowServices> services);
[[nodiscard]] ReportWindowServices& GetReportWindowServices();
