#include "studies/RemoteFind.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "dicom/net/FindAnswerReader.h"
#include "dicom/net/FindKeys.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"

#include <string>

RemoteFind::Result RemoteFind::RunOn(T_ASC_Association& association, const zodcm::StudiesSource& source,
                                     const zodcm::net::FindRequest& request, const zodcm::net::FindOptions& options)
{
    using zodcm::net::QueryLevel;
    Result result;
    DcmDataset keys;
    std::string reason;
    if (!zodcm::net::MakeFindKeys(request, source.characterSet, keys, reason)) {
        result.outcome.end = zodcm::net::FindOutcome::End::Failed;
        result.outcome.reason = options.deviceName + ": " + reason + "; nothing was sent";
        eventlog::TheLogger().Print(eventlog::kLevelWarning, "DICOM: query refused: %s", result.outcome.reason.c_str());
        return result;
    }

    zodcm::net::FindAnswerReader reader(source.characterSet, STUDY::Key{source.key.kind, source.key.serial},
                                        options.deviceName);
    result.outcome = zodcm::net::RunFind(association, keys, options, [&](DcmDataset& answer) {
        switch (request.level) {
        case QueryLevel::Study:
            if (STUDY record; reader.ReadStudy(answer, record))
                result.studies.push_back(std::move(record));
            break;
        case QueryLevel::Series:
            if (SERIES record; reader.ReadSeries(answer, record))
                result.series.push_back(std::move(record));
            break;
        case QueryLevel::Image:
            if (INSTANCE record; reader.ReadInstance(answer, record))
                result.instances.push_back(std::move(record));
            break;
        }
    });
    return result;
}
