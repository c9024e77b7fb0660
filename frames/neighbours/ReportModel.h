#pragma once
// What the frames use of the report model: the class of a study report, the identifying text of a
// structured report, the UID of its study, opening a PDF report outside the program, and the
// counted references by which reports are handed on. Until reports/ registers the subsystem's
// services at start-up, no report has a class the frames open.
#include "app/core/ServiceSlot.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

class Report_C;

namespace frames {

// The report classes the frames tell apart.
enum class ReportClass { Other, Structured, Pdf, Voice };

}

class ReportModelServices {
public:
    virtual ~ReportModelServices() = default;

    virtual frames::ReportClass GetReportClass(const Report_C& report) = 0;
    // The identifying text of a structured report; equal texts mean the same report.
    virtual std::string GetIdentity(const Report_C& report) = 0;
    // The UID of the report's study; nothing when the report cannot tell.
    virtual std::optional<std::string> GetStudyInstanceUid(const Report_C& report) = 0;
    // Writes a PDF report to a temporary file and opens it with the shell's "open" action.
    virtual void OpenInViewer(Report_C& report) = 0;
    // The report's reference count.
    virtual void AddReference(Report_C& report) = 0;
    virtual void ReleaseReference(Report_C& report) = 0;
};

// The subsystem's answers before it registers: no class, no identity, no study, no action. A
// partial implementation derives from it and overrides only what it answers.
class ReportModelStandIn : public ReportModelServices {
public:
    frames::ReportClass GetReportClass(const Report_C&) override { return frames::ReportClass::Other; }
    std::string GetIdentity(const Report_C&) override { return {}; }
    std::optional<std::string> GetStudyInstanceUid(const Report_C&) override { return std::nullopt; }
    void OpenInViewer(Report_C&) override {}
    void AddReference(Report_C&) override {}
    void ReleaseReference(Report_C&) override {}
};

// Null returns to the stand-in.
void SetReportModelServices(std::unique_ptr<ReportModelServices> services);
ReportModelServices& GetReportModelServices();
// A test's answers while the override lives.
app::ServiceOverride<ReportModelServices> OverrideReportModelServices(ReportModelServices& services);

namespace frames {

// A counted reference to a report, taken and given back through the report model's services.
class ReportReference {
public:
    ReportReference() = default;
    explicit ReportReference(Report_C* report) : m_report(report)
    {
        if (m_report != nullptr)
            GetReportModelServices().AddReference(*m_report);
    }
    ReportReference(const ReportReference& other) : ReportReference(other.m_report) {}
    ReportReference(ReportReference&& other) noexcept : m_report(std::exchange(other.m_report, nullptr)) {}
    ReportReference& operator=(ReportReference other) noexcept
    {
        std::swap(m_report, other.m_report);
        return *this;
    }
    ~ReportReference() { Reset(); }

    void Reset()
    {
        if (Report_C* report = std::exchange(m_report, nullptr))
            GetReportModelServices().ReleaseReference(*report);
    }
    Report_C* get() const { return m_report; }
    explicit operator bool() const { return m_report != nullptr; }

private:
    Report_C* m_report = nullptr;
};

}
