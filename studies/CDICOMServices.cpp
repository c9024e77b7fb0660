/*
 * Keeps one DICOM association with its network, key and access data, and queues image loads for a
 * worker. AttachAssociation hands the connection over, ReleaseAssociation takes it down and clears
 * all that belongs to it, and CancelNetwork cuts the connection here and in the child services.
 * These share one recursive lock, while the status, the current source and the text record each
 * have a lock of their own. Loads travel as plain pointers from EnqueueLoad through the queue to
 * RunLoadJob, and the destructor waits for them before it drops the association.
 */
#include "studies/CDICOMServices.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/DcmTCPConnectionEx.h"
#include "core/crypto/CryptoCipher.h"
#include "core/crypto/CryptoText.h"
#include "dicom/ProgramIdentity.h"
#include "dicom/SecretText.h"
#include "dicom/net/BoundedRelease.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "platform/threads/Threads.h"
#include "settings/NetworkSettings.h"
#include "studies/GlobalState.h"
#include "studies/RequestedSeries.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcobject.h"
#include "dcmtk/dcmnet/assoc.h"

#include <mutex>
#include <string.h>

namespace {

constexpr int kQueueCapacity = 4;
constexpr int kQueueWorkers = 1;

// Takes back the ownership EnqueueLoad gave up, so the job is freed even when the load throws. It
// must run only once for a job, or the job would be freed twice.
void RunLoadJob(void* argument)
{
    zodcm::Services::DoLoadImage(std::unique_ptr<zodcm::LoadJob>(static_cast<zodcm::LoadJob*>(argument)));
}

}

void CDICOMServices::NetworkDropper::operator()(T_ASC_Network* network) const noexcept
{
    // Nothing can be done about a network that does not close; the services let it go anyway.
    ASC_dropNetwork(&network);
}

// The identity and the toolkit switch apply to the whole process, so they are set once.
// Constructors running at the same time on other threads wait here until the first has finished.
void CDICOMServices::PrepareToolkitOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        zodcm::ProgramIdentity::SetDefault();
        // Undefined-length UN elements are read as sequences in implicit little endian.
        dcmEnableCP246Support.set(OFTrue);
    });
}

CDICOMServices::CDICOMServices(CWnd* ownerWindow, CEventHandler* progressSink)
    : zodcm::Services(&eventlog::TheLogger()),
      m_ownerWindow(ownerWindow),
      m_progressSink(progressSink),
      m_workQueue(kQueueCapacity, kQueueWorkers, THREAD_PRIORITY_NORMAL)
{
    // The source in force until SetCurrentSource replaces it as a whole.
    m_currentSource.key = zodcm::StudiesSourceKey();
    m_currentSource.productPacs = true;
    m_currentSource.keywords = false;
    PrepareToolkitOnce();
}

CDICOMServices::~CDICOMServices()
{
    // No load job may still run when the association goes.
    WaitForLoads();
    ReleaseAssociation(true);
}

void CDICOMServices::RegisterJobTexts(const std::string& studyInstanceUid,
                                      const std::vector<std::string>& seriesInstanceUids)
{
    RequestedSeries::Instance().Register(studyInstanceUid, &seriesInstanceUids);
}

void CDICOMServices::UnregisterRequest(const std::string& studyInstanceUid,
                                       const std::vector<std::string>* seriesInstanceUids)
{
    RequestedSeries::Instance().Unregister(studyInstanceUid, seriesInstanceUids);
}

bool CDICOMServices::IsRequested(const std::string& studyInstanceUid, const std::string& seriesInstanceUid)
{
    return RequestedSeries::Instance().IsRequested(studyInstanceUid, seriesInstanceUid);
}

// A null job is refused and nothing is queued. Otherwise the caller's pointer is empty afterwards,
// because the queue carries a plain pointer that RunLoadJob turns back into an owner. With a full
// queue the call asks to wait for room rather than be turned away, so it can block the calling
// thread.
bool CDICOMServices::EnqueueLoad(std::unique_ptr<zodcm::LoadJob>& job)
{
    if (!job)
        return false;
    zodcm::LoadJob* taken = job.release();
    return m_workQueue.AddJob(&RunLoadJob, taken, CWorkQueue::WhenFull::Wait);
}

// Waits without pumping messages, so a load job must not depend on the waiting thread handling a
// message.
void CDICOMServices::WaitForLoads()
{
    m_workQueue.WaitUntilIdle(CWorkQueue::Pump::None);
}

bool CDICOMServices::AcceptFirstTransferSyntax()
{
    const std::lock_guard<std::mutex> guard(m_sourceLock);
    return m_currentSource.acceptFirstTranferSyntax;
}

// Keeps nothing: the passed reference is dropped and both texts are ignored.
void CDICOMServices::LoadStoredObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object, const std::string&,
                                      const std::string&)
{
    object.reset();
}

// Null as long as there is no global state; callers have to test the result.
utility::intrusive_ptr<LocalStudies::IStudies> CDICOMServices::GetLocalStudies()
{
    const std::shared_ptr<IGlobalState> state = IGlobalState::Instance();
    if (!state)
        return nullptr;
    return state->GetLocalStudies();
}

utility::intrusive_ptr<LocalStudies::IDicomObject> CDICOMServices::CreateDicomObject()
{
    // Through the virtual table: a derived services may supply another store.
    const utility::intrusive_ptr<LocalStudies::IStudies> store = GetLocalStudies();
    // With no store, or one of another class, the cast gives null and the object is created all
    // the same, with a null store.
    utility::intrusive_ptr<LocalStudies::Studies> localStore(dynamic_cast<LocalStudies::Studies*>(store.get()));
    return utility::intrusive_ptr<LocalStudies::IDicomObject>(new LocalStudies::DicomObject(localStore));
}

// Takes over the network and the association; ReleaseAssociation later destroys both. The old
// connection is dropped first, since resetting m_network would otherwise close the network under
// an association still using it. That step also wipes the key, so SetAuthentication has to be
// called after this method, not before it.
void CDICOMServices::AttachAssociation(T_ASC_Network* network, T_ASC_Association* association,
                                       utility::intrusive_ptr<PerAssociationObject> perAssociationObject,
                                       const AssociationParameters& parameters)
{
    ReleaseAssociation(true);
    const std::lock_guard<std::recursive_mutex> guard(m_servicesLock);
    m_network.reset(network);
    m_association = association;
    m_perAssociationObject = std::move(perAssociationObject);
    m_associationFlag = association != nullptr;
    m_tokenAccess = parameters.tokenAccess;
    m_originPath = parameters.originPath;
}

// With `drop` the association is cut at once; without it the peer is asked to release and gets the
// ACSE timeout to answer. The association is destroyed before its network, which it depends on.
// Without an association the remaining fields are still cleared, so a repeated call does no more
// than that. The result is true in every case.
bool CDICOMServices::ReleaseAssociation(bool drop)
{
    utility::intrusive_ptr<PerAssociationObject> perAssociationObject;
    {
        const std::lock_guard<std::recursive_mutex> guard(m_servicesLock);
        if (m_association != nullptr) {
            // Either way the association is destroyed below; a failed release only means the
            // peer did not answer, and the connection closes all the same.
            if (drop) {
                ASC_dropAssociation(m_association);
            } else if (!zodcm::net::ReleaseWithin(*m_association, Settings::GetNetworkAcseTimeout())) {
                // The peer did not answer the release in time: the connection is cut and the
                // association counts as dropped.
                if (m_logger != nullptr)
                    m_logger->PrintText(eventlog::kLevelTrace, "DICOM: the release was not answered; dropped\n");
            }
            ASC_destroyAssociation(&m_association);
            m_association = nullptr;
            if (m_logger != nullptr)
                m_logger->PrintText(eventlog::kLevelTrace, "DICOM: association release\n");
        }
        m_network.reset();
        // Moved out under the lock, so that other threads no longer find the object while its last
        // reference may be released below.
        perAssociationObject = std::move(m_perAssociationObject);
        m_associationFlag = false;
        m_tokenAccess = false;
        m_originPath.clear();
        m_authentication.Wipe();
    }
    // Released outside the lock: its destructor is not ours to know.
    perAssociationObject.reset();
    return true;
}

void CDICOMServices::CancelNetwork(bool cancel, bool closeNow)
{
    const std::lock_guard<std::recursive_mutex> guard(m_servicesLock);
    // A call without cancel clears a pending one.
    m_cancel.exchange(cancel);
    // Only the connection is cut. m_association stays set, and ReleaseAssociation still has to
    // destroy it. A connection that is not of the program's own class is shut down from outside
    // instead.
    if (cancel && closeNow && m_association != nullptr) {
        DcmTransportConnection* connection = zodcm::DcmTCPConnectionEx::ConnectionOf(m_association);
        if (auto* own = dynamic_cast<zodcm::DcmTCPConnectionEx*>(connection))
            own->Cancel();
        else
            zodcm::DcmTCPConnectionEx::ShutDown(connection);
    }
    // The parent's lock is held across the children's: parent before child.
    for (CDICOMServices* child : m_children)
        child->CancelNetwork(cancel, closeNow);
}

// Keeps a plain pointer, not ownership: the child must be removed before it is destroyed, or
// CancelNetwork would call into a dead object. Services must not form a ring either, since
// CancelNetwork would then call itself without end.
void CDICOMServices::AddChildServices(CDICOMServices& child)
{
    const std::lock_guard<std::recursive_mutex> guard(m_servicesLock);
    m_children.push_back(&child);
}

void CDICOMServices::RemoveChildServices(CDICOMServices& child)
{
    const std::lock_guard<std::recursive_mutex> guard(m_servicesLock);
    // Removes every entry for the child, so one call is enough even if it was added twice.
    std::erase(m_children, &child);
}

bool CDICOMServices::HasAssociation()
{
    const std::lock_guard<std::recursive_mutex> guard(m_servicesLock);
    return m_association != nullptr;
}

// The lock covers only the reading of the pointer. The association stays valid until the next
// ReleaseAssociation or AttachAssociation, so the caller must keep those from running while it
// uses the result.
T_ASC_Association* CDICOMServices::GetAssociation()
{
    const std::lock_guard<std::recursive_mutex> guard(m_servicesLock);
    return m_association;
}

bool CDICOMServices::GetTokenAccess()
{
    const std::lock_guard<std::recursive_mutex> guard(m_servicesLock);
    return m_tokenAccess;
}

std::string CDICOMServices::GetOriginPath()
{
    const std::lock_guard<std::recursive_mutex> guard(m_servicesLock);
    return m_originPath;
}

// The array references fix both lengths at compile time. The values serve DecodeAccessToken and
// last until ReleaseAssociation wipes them.
void CDICOMServices::SetAuthentication(const std::uint8_t (&key)[CPACSAuthentication::kKeySize],
                                       const std::uint8_t (&iv)[CPACSAuthentication::kKeySize])
{
    const std::lock_guard<std::recursive_mutex> guard(m_servicesLock);
    std::copy(std::begin(key), std::end(key), m_authentication.key.begin());
    std::copy(std::begin(iv), std::end(iv), m_authentication.iv.begin());
    m_authentication.isSet = true;
}

// Splits a token at its first colon into two hexadecimal parts. The first is plain text in
// hexadecimal: for "4142:..." the colon is at 4 and `first` becomes "AB". The second is one block
// enciphered with the key from SetAuthentication, which must be set beforehand. `second` changes
// only on success, but `first` may already be overwritten when the result is false.
bool CDICOMServices::DecodeAccessToken(const std::string& token, std::string& first, std::string& second)
{
    const std::size_t colon = token.find(':');
    // A token without a colon or with nothing before it is refused here, with both outputs
    // untouched.
    if (token.empty() || colon == std::string::npos || colon == 0)
        return false;
    std::string firstHex = token.substr(0, colon);
    std::string secondHex = token.substr(colon + 1);
    std::uint8_t block[CPACSAuthentication::kKeySize] = {};
    bool decoded = false;
    std::uint32_t firstSize = 0;
    // The call without a buffer only asks for the size. The old content of `first` is wiped before
    // resizing, because a reallocation would leave it behind in freed memory.
    if (CryptoHexToBin(firstHex.c_str(), nullptr, &firstSize)) {
        SecretText::Wipe(first);
        first.resize(firstSize);
        // Goes in as the room in `block` and comes back as the number of bytes decoded.
        std::uint32_t secondSize = sizeof block;
        decoded = CryptoHexToBin(firstHex.c_str(), first.data(), &firstSize)
                  && CryptoHexToBin(secondHex.c_str(), block, &secondSize) && secondSize <= sizeof block;
        first.resize(firstSize);
    }
    if (decoded) {
        CryptoCipher* cipher = nullptr;
        decoded = CryptoCipherCreate(kCryptoCipherAes, &cipher);
        if (decoded) {
            const std::int32_t mode = kCryptoModeEcb;
            // Held while the cipher reads the key and the vector in place, so that
            // SetAuthentication or a release cannot change them halfway. The chain stops at the
            // first step that fails.
            const std::lock_guard<std::recursive_mutex> guard(m_servicesLock);
            decoded = CryptoCipherSetParam(cipher, kCryptoCipherParamMode, &mode, sizeof mode)
                      && CryptoCipherSetParam(cipher, kCryptoCipherParamKey, m_authentication.key.data(),
                                              static_cast<std::uint32_t>(m_authentication.key.size()))
                      && CryptoCipherSetParam(cipher, kCryptoCipherParamIv, m_authentication.iv.data(),
                                              static_cast<std::uint32_t>(m_authentication.iv.size()))
                      && CryptoCipherDecryptInPlace(cipher, nullptr, block, sizeof block);
        }
        // Reached after success and failure alike; the pointer is still null when no cipher could
        // be created.
        if (cipher != nullptr)
            CryptoCipherFree(cipher);
    }
    if (decoded) {
        SecretText::Wipe(second);
        // The length is given explicitly, so `second` receives the whole block, including any zero
        // bytes.
        second.assign(reinterpret_cast<const char*>(block), sizeof block);
    }
    ::explicit_bzero(block, sizeof block);
    // The working copies are wiped whatever the result; the early return above happens before they
    // exist.
    SecretText::Wipe(firstHex);
    SecretText::Wipe(secondHex);
    return decoded;
}

void CDICOMServices::ClearTextRecord()
{
    // The record and its flag are reset under one lock, so no holder of that lock sees one without
    // the other.
    const std::lock_guard<std::mutex> guard(m_recordLock);
    m_secondTextRecord = TextRecord();
    m_recordFlag = false;
}

CDICOMServices::TextRecord CDICOMServices::GetSecondTextRecord()
{
    const std::lock_guard<std::mutex> guard(m_recordLock);
    return m_secondTextRecord;
}

// State, text and key change together, so GetStatus returns three values that belong to the same
// call. A null text is kept as "no text", distinct from an empty one, and any other text is
// copied.
void CDICOMServices::SetStatus(std::int32_t state, const wchar_t* text, const zodcm::StudiesSourceKey& key)
{
    const std::lock_guard<std::mutex> guard(m_statusLock);
    m_statusState = state;
    if (text != nullptr)
        m_statusText = std::wstring(text);
    else
        m_statusText.reset();
    m_statusSourceKey = key;
}

void CDICOMServices::GetStatus(std::int32_t& state, std::optional<std::wstring>& text, zodcm::StudiesSourceKey& key)
{
    const std::lock_guard<std::mutex> guard(m_statusLock);
    state = m_statusState;
    text = m_statusText;
    key = m_statusSourceKey;
}

void CDICOMServices::SetCurrentSource(const zodcm::StudiesSource& source)
{
    const std::lock_guard<std::mutex> guard(m_sourceLock);
    m_currentSource = source;
}

// Returns a copy: changes to it take effect only through SetCurrentSource.
zodcm::StudiesSource CDICOMServices::GetCurrentSource()
{
    const std::lock_guard<std::mutex> guard(m_sourceLock);
    return m_currentSource;
}
