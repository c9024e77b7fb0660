/*
 * Builds DCMTK TLS layers from the program's settings: one put straight on a requesting network,
 * one handed to the caller for accepting. Both take the same path: the trusted folder's setting is
 * read, a certificate is decoded from JSON in memory, a layer gets its profile and peer
 * verification, and its native OpenSSL context receives the trusted certificates and the own
 * certificate with its key. The requesting side also ties the peer's certificate to the device's
 * host and may go without a certificate of its own. A step that fails returns through Refuse, and
 * the layer made so far is dropped with its unique_ptr.
 */
#include "dicom/net/TlsTransport.h"

#include "dicom/SecretText.h"
#include "dicom/TlsCertificate.h"
#include "dicom/Utf8Conversion.h"
#include "settings/NetworkSettings.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmtls/tlslayer.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace zodcm::net {

namespace {

namespace fs = std::filesystem;

NetworkResult Refuse(const std::string& text)
{
    // A failed OpenSSL call leaves entries behind that would stick to this thread's next call.
    ERR_clear_error();
    return {NetworkFailure::TlsConfiguration, text};
}

// Adds every certificate of every PEM file in the folder to the context's store; the number
// added.
int AddTrustedCertificates(SSL_CTX& context, const fs::path& folder)
{
    // The store stays the context's own, so it is not freed here.
    X509_STORE* store = SSL_CTX_get_cert_store(&context);
    int added = 0;
    std::error_code failed;
    // A folder that cannot be opened ends the loop at once and gives 0, which both callers refuse.
    for (fs::directory_iterator entry(folder, failed), end; !failed && entry != end; entry.increment(failed)) {
        if (!entry->is_regular_file(failed))
            continue;
        // A file that cannot be opened is skipped; the others still count.
        BIO* file = BIO_new_file(entry->path().c_str(), "r");
        if (file == nullptr)
            continue;
        // One file may hold several certificates, one read per turn. Null ends the loop, at the
        // file's end as well as at a block that cannot be parsed, so certificates after such a
        // block are not reached.
        while (X509* certificate = PEM_read_bio_X509(file, nullptr, nullptr, nullptr)) {
            if (X509_STORE_add_cert(store, certificate) == 1)
                ++added;
            // The store holds its own reference to what it took, so the one from the read is given
            // back either way.
            X509_free(certificate);
        }
        BIO_free(file);
    }
    // The end of each file reads as an error entry.
    ERR_clear_error();
    return added;
}

bool IsAddressLiteral(const std::string& host)
{
    // Sized for an IPv6 address, the longer of the two forms; the bytes are thrown away, as just
    // the success of the parse matters.
    unsigned char address[16];
    return ::inet_pton(AF_INET, host.c_str(), address) == 1 || ::inet_pton(AF_INET6, host.c_str(), address) == 1;
}

// The client certificate the device asks for: null with `none` set when it asks for none.
NetworkResult ChooseClientCertificate(const StudiesSourceConfig& device,
                                      utility::intrusive_ptr<tls::Certificate>& chosen)
{
    // A success that leaves this null means no client certificate, which the caller tests before
    // using it. The choice goes in order: the "without" flag wins over the default flag, and the
    // device's own certificate comes last.
    chosen.reset();
    if (device.useTLSWithoutCertificate)
        return NetworkResult::Success();
    if (device.useDefaultCertificate) {
        std::string json;
        if (!Settings::GetTLSCertificate(json))
            return Refuse("the program has no readable TLS certificate (TLSCertificate)");
        chosen = utility::intrusive_ptr<tls::Certificate>(new tls::Certificate(std::move(json)));
    } else {
        if (!device.tlsCertificate)
            return Refuse("the device has no TLS certificate");
        chosen = utility::intrusive_ptr<tls::Certificate>(new tls::Certificate(device.tlsCertificate->GetJson()));
    }
    // LoadJson comes first because the getters are read for what it decoded. UseClientCertificate
    // dereferences the private key without a test of its own and relies on this one.
    if (!chosen->LoadJson() || chosen->GetX509() == nullptr || !chosen->GetPrivateKey() ||
        chosen->GetPrivateKey()->Get() == nullptr)
        return Refuse("the TLS certificate cannot be decoded (it needs a certificate and an RSA key)");
    return NetworkResult::Success();
}

NetworkResult UseClientCertificate(SSL_CTX& context, const tls::Certificate& certificate)
{
    if (SSL_CTX_use_certificate(&context, certificate.GetX509()) != 1)
        return Refuse("the TLS certificate is refused by the TLS library");
    // Starts at the certificate's issuer link, since the certificate itself is already set. The
    // add1 call takes its own reference, so the chain objects may go afterwards; a link without a
    // decoded certificate is passed over.
    for (const tls::Certificate* link = certificate.GetChain().get(); link != nullptr; link = link->GetChain().get()) {
        if (link->GetX509() != nullptr && SSL_CTX_add1_chain_cert(&context, link->GetX509()) != 1)
            return Refuse("a certificate of the TLS certificate's chain is refused by the TLS library");
    }
    // The key goes in after the certificate, because the check compares it with the certificate
    // the context already holds.
    if (SSL_CTX_use_PrivateKey(&context, certificate.GetPrivateKey()->Get()) != 1 ||
        SSL_CTX_check_private_key(&context) != 1)
        return Refuse("the TLS certificate's key does not match it");
    return NetworkResult::Success();
}

}

// The network is touched in the last step alone, so an earlier failure leaves it as it was.
NetworkResult InstallTlsTransport(T_ASC_Network& network, const StudiesSourceConfig& device)
{
    const std::wstring trusted = Settings::GetTLSTrustedCertificates();
    if (trusted.empty())
        return Refuse("no folder of trusted certificates is set (TLSTrustedCertificates)");
    utility::intrusive_ptr<tls::Certificate> client;
    if (NetworkResult chosen = ChooseClientCertificate(device, client); !chosen.Succeeded())
        return chosen;

    auto layer = std::make_unique<DcmTLSTransportLayer>(NET_REQUESTOR, nullptr, OFTrue);
    if (!*layer)
        return Refuse("the TLS library cannot make a context");
    // The non-downgrading profile: TLS 1.2 and later with the BCP 195 suites only.
    if (layer->setTLSProfile(TSP_Profile_BCP195_ND).bad() || layer->activateCipherSuites().bad())
        return Refuse("the TLS library refuses the BCP 195 profile");
    // Without a peer certificate that verifies, the handshake fails; the certificates added below
    // are what it is verified against.
    layer->setCertificateVerification(DCV_requireCertificate);
    SSL_CTX* context = layer->getNativeHandle();
    const fs::path folder = WideToUtf8String(trusted);
    if (AddTrustedCertificates(*context, folder) == 0)
        return Refuse("the folder of trusted certificates (TLSTrustedCertificates) holds no certificate");
    // These parameters belong to the context and pass to each connection made from it, so the name
    // check set here applies during the handshake.
    X509_VERIFY_PARAM* parameters = SSL_CTX_get0_param(context);
    X509_VERIFY_PARAM_set_hostflags(parameters, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // An address is matched against a certificate's IP entries and a name against its DNS entries,
    // so the two need different calls. The length 0 tells OpenSSL that the host string ends at its
    // NUL.
    const bool named = IsAddressLiteral(device.hostname)
                           ? X509_VERIFY_PARAM_set1_ip_asc(parameters, device.hostname.c_str()) == 1
                           : X509_VERIFY_PARAM_set1_host(parameters, device.hostname.c_str(), 0) == 1;
    if (!named)
        return Refuse("the device's host name cannot be checked against a certificate");
    if (client) {
        if (NetworkResult used = UseClientCertificate(*context, *client); !used.Succeeded())
            return used;
    }
    // The context keeps its own references to the certificate and key, so the decoded object can
    // go now.
    client.reset();
    // The 1 hands ownership to the network. On failure the unique_ptr still deletes the layer; on
    // success it must let go, or the layer would be deleted twice.
    if (ASC_setTransportLayer(&network, layer.get(), 1).bad())
        return Refuse("the TLS layer cannot be put on the network");
    static_cast<void>(layer.release()); // the network owns it now
    ERR_clear_error();
    return NetworkResult::Success();
}

// The acceptor's counterpart of the function above, with the layer handed out instead of
// installed. No host name is set, so a peer is judged by its chain alone, and the program's
// certificate is required here. `made` is null after each failure, as it is filled in the last
// step.
NetworkResult MakeTlsAcceptorTransport(std::unique_ptr<DcmTransportLayer>& made)
{
    made.reset();
    const std::wstring trusted = Settings::GetTLSTrustedCertificates();
    if (trusted.empty())
        return Refuse("no folder of trusted certificates is set (TLSTrustedCertificates)");
    std::string json;
    if (!Settings::GetTLSCertificate(json))
        return Refuse("the program has no readable TLS certificate (TLSCertificate)");
    const utility::intrusive_ptr<tls::Certificate> own(new tls::Certificate(std::move(json)));
    SecretText::Wipe(json);
    if (!own->LoadJson() || own->GetX509() == nullptr || !own->GetPrivateKey() ||
        own->GetPrivateKey()->Get() == nullptr)
        return Refuse("the TLS certificate cannot be decoded (it needs a certificate and an RSA key)");

    auto layer = std::make_unique<DcmTLSTransportLayer>(NET_ACCEPTOR, nullptr, OFTrue);
    if (!*layer)
        return Refuse("the TLS library cannot make a context");
    if (layer->setTLSProfile(TSP_Profile_BCP195_ND).bad() || layer->activateCipherSuites().bad())
        return Refuse("the TLS library refuses the BCP 195 profile");
    layer->setCertificateVerification(DCV_requireCertificate);
    SSL_CTX* context = layer->getNativeHandle();
    if (AddTrustedCertificates(*context, WideToUtf8String(trusted)) == 0)
        return Refuse("the folder of trusted certificates (TLSTrustedCertificates) holds no certificate");
    // `own` goes out of scope at the return; the context lives on with its own references.
    if (NetworkResult used = UseClientCertificate(*context, *own); !used.Succeeded())
        return used;
    made = std::move(layer);
    ERR_clear_error();
    return NetworkResult::Success();
}
}
