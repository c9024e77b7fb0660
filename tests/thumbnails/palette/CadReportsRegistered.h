/*
 * A scope guard that installs a factory whose reports callback hands out a stub container. The
 * stub stores nothing and ignores what is added or attached; it only answers the count with two,
 * while its list stays empty and its lookups find nothing.
 */
#pragma once
// A reports container that holds two mammography CAD reports, registered for the studies made
// while a CadReportsRegistered lives.
#include "studies/StudyContainerFactory.h"
#include "studies/StudyContainers.h"

#include <memory>
#include <string>
#include <vector>

namespace palettetest {

class TwoCadReports final : public IReportsContainer {
public:
    void Clear() override {}
    bool IsChanged() override { return false; }
    ReportList GetReportList() override { return ReportList(std::vector<utility::intrusive_ptr<IReport>>()); }
    utility::intrusive_ptr<IReport> FindReport(const std::string&) override { return nullptr; }
    void AddMammoCADReport(const utility::intrusive_ptr<IReport>&) override {}
    void AttachSeriesToMammoCADReports(Study_C&) override {}
    void AttachImageToMammoCADReports(const utility::intrusive_ptr<odm::Image>&) override {}
    std::uint64_t GetMammoCADReportCount() override { return 2; }
};

struct CadReportsRegistered {
    CadReportsRegistered()
    {
        StudyContainerFactory factory;
        factory.reports = [](Study_C&) { return std::make_unique<TwoCadReports>(); };
        StudyContainerFactory::Register(std::move(factory));
    }
    // Registers an empty-braced value, not whatever was registered before, so a guard nested in
    // another's lifetime would end the outer one's effect too.
    ~CadReportsRegistered() { StudyContainerFactory::Register({}); }
    CadReportsRegistered(const CadReportsRegistered&) = delete;
    CadReportsRegistered& operator=(const CadReportsRegistered&) = delete;
};

}
