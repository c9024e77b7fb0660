#pragma once
// The query tests' peers: Orthanc and dcmqrscp holding the same files (pydicom's CT, MR and NM
// samples, its French, German and UTF-8 character set files, and kManyStudies studies of one
// patient made from CT_small.dcm), started once per test suite. The UIDs below are the files'
// own, read from their headers.
#include "tests/studies/net/NetPeers.h"

#include <cstdint>
#include <memory>
#include <string>

namespace querypeers {

using netpeers::fs::path;

inline constexpr char kCallingAe[] = "QUENRYVADA";

inline constexpr char kCtStudy[] = "1.3.6.1.4.1.5962.1.2.1.20040119072730.12322";
inline constexpr char kMrStudy[] = "1.3.6.1.4.1.5962.1.2.4.20040826185059.5457";
inline constexpr char kNmStudy[] = "1.3.6.1.4.1.5962.1.2.8.20040826185059.5457";
inline constexpr char kFrenStudy[] = "1.3.6.1.4.1.5962.1.2.0.1175775772.5720.0";
inline constexpr char kGermStudy[] = "1.3.6.1.4.1.5962.1.2.0.1175775772.5723.0";
inline constexpr char kX1Study[] = "1.3.6.1.4.1.5962.1.2.0.1175775771.5711.0";
inline constexpr char kCtSeries[] = "1.3.6.1.4.1.5962.1.3.1.1.20040119072730.12322";
inline constexpr char kCtInstance[] = "1.3.6.1.4.1.5962.1.1.1.1.1.20040119072730.12322";

// The studies of one patient made from CT_small.dcm: patient "CAP^PATIENT", ID "CAP1", female,
// born on 1 January 1950; study n (from 0) on day kFirstManyDate + n at CT_small's time, with the UID
// ManyStudyUid(n).
inline constexpr int kManyStudies = 14;
inline constexpr char kManyPatient[] = "CAP^PATIENT";
inline constexpr char kManyPatientId[] = "CAP1";
inline constexpr std::int32_t kManyBirthDate = 2433283; // 1 January 1950
inline constexpr std::int32_t kFirstManyDate = 2453006; // 1 January 2004
std::string ManyStudyUid(int index);

class QueryPeers {
public:
    // `withDcmqrscp`: start dcmqrscp too. Check Error() before use.
    explicit QueryPeers(bool withDcmqrscp);
    ~QueryPeers();

    const std::string& Error() const { return m_error; }
    netpeers::OrthancPeer& Orthanc() { return *m_orthanc; }
    netpeers::DcmQrScpPeer& DcmQrScp() { return *m_dcmqrscp; }
    const netpeers::TemporaryFolder& Folder() const { return m_folder; }

private:
    netpeers::TemporaryFolder m_folder{"qv-find"};
    std::unique_ptr<netpeers::OrthancPeer> m_orthanc;
    std::unique_ptr<netpeers::DcmQrScpPeer> m_dcmqrscp;
    std::string m_error;
};

}
