#pragma once
// Real DICOM peers for the network tests, all on the loopback: free ports, private folders,
// processes started and ended by their own id, Orthanc from a written configuration with its REST
// API, dcmqrscp, storescp (plain and TLS), a listener that never answers, and certificates made
// by openssl. Nothing here talks to anything but 127.0.0.x.
//
// Every wait is a bounded poll (kPeerPatience); a peer that does not come up fails its test with
// its own output in the message.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace netpeers {

namespace fs = std::filesystem;

// How long a peer may take to start or to write what a test waits for.
inline constexpr auto kPeerPatience = std::chrono::seconds(30);
// Seconds, every network timeout the tests set (connect, ACSE, DIMSE) on either side: long
// enough for the loopback, short enough that a silent peer ends its case soon.
inline constexpr int kTimeout = 2;
// The program's connect, ACSE and DIMSE timeouts set to kTimeout; false when a setting is refused.
bool UseTestNetworkTimeouts();
// Polls, within kPeerPatience, until `done` holds: what another thread or process brings about.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& done);
// How many of the text's lines hold `part`.
std::size_t CountLines(const std::string& text, const std::string& part);

// A TCP port of 127.0.0.1 that nothing listens on now; never 4242 or 8042, which a system-wide
// Orthanc may hold. -1 when none can be found.
int FreePort();
// Whether a TCP connection to the address and port is accepted now.
bool Accepts(int port, const char* address = "127.0.0.1");
// Polls until the port accepts or the patience ends.
[[nodiscard]] bool WaitUntilAccepting(int port, const char* address = "127.0.0.1");
// The whole file, or empty when it cannot be read.
std::string ReadText(const fs::path& path);
[[nodiscard]] bool WriteText(const fs::path& path, const std::string& text);

// A new empty folder below the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& stem = "qv-net");
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const fs::path& Path() const { return m_path; }
    fs::path operator/(const std::string& name) const { return m_path / name; }

private:
    fs::path m_path;
};

// A program started by posix_spawnp with its standard output and error in a log file, ended by
// its process id: SIGCONT (a stopped peer cannot die of SIGTERM), SIGTERM, a bounded wait, then
// SIGKILL; always reaped.
class PeerProcess {
public:
    PeerProcess() = default;
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // False when the program cannot be started; `workingFolder` empty keeps the test's own.
    [[nodiscard]] bool Start(const std::vector<std::string>& arguments, const fs::path& log,
                             const fs::path& workingFolder = {});
    // Ends the process (see above); nothing without one.
    void Stop();
    // SIGKILL at once, reaped: a peer that dies mid-transfer.
    void Kill();
    // SIGSTOP (returning once stopped) and SIGCONT: a peer that stops answering without closing
    // its connections.
    void Suspend();
    void Resume();
    // Whether the process still runs (reaps it when it has ended).
    bool IsRunning();
    pid_t Pid() const { return m_pid; }
    std::string Log() const { return ReadText(m_log); }

private:
    pid_t m_pid = -1;
    fs::path m_log;
};

// Runs a program to its end, its output appended to `log`; its exit status, or -1.
int RunToEnd(const std::vector<std::string>& arguments, const fs::path& log);

// A CA, and certificates for 127.0.0.1 and "localhost" made by openssl in the folder:
// the server's and the client's, signed by the CA; an untrusted one (its own self-signed
// issuer); a misnamed one (signed by the CA, naming only "elsewhere.invalid"). Keys are RSA 2048,
// PEM. `trustedFolder` holds the CA's certificate alone.
struct Certificates {
    explicit Certificates(const fs::path& folder);

    bool made = false;
    std::string error; // openssl's output when something could not be made
    fs::path caCertificate, caKey;
    fs::path serverCertificate, serverKey;
    fs::path clientCertificate, clientKey;
    fs::path untrustedCertificate, untrustedKey;
    fs::path misnamedCertificate, misnamedKey;
    fs::path trustedFolder;

    // The program's JSON document for a certificate: "cert" (DER, Base64), "chain" (the CA's,
    // when `withChain`) and "pkey" {"key": DER of the traditional RSA form, Base64}. Empty when
    // openssl cannot convert the files.
    std::string JsonFor(const fs::path& certificate, const fs::path& key, bool withChain) const;

private:
    fs::path m_folder;
};

// A DICOM modality an Orthanc or dcmqrscp knows: the program's AE with its receiver's port.
struct KnownModality {
    std::string name; // Orthanc's key for it
    std::string aeTitle;
    std::string host = "127.0.0.1";
    int port = 0;
};

class OrthancPeer {
public:
    struct Options {
        std::string aeTitle = "ORTHANC";
        std::vector<KnownModality> modalities;
        // TLS on the DICOM port with the server certificate, the CA as trusted, client
        // certificates required or only verified when given.
        const Certificates* tls = nullptr;
        bool requireClientCertificate = true;
        // Orthanc's "DefaultEncoding": also the character set of every C-FIND answer it sends.
        std::string defaultEncoding = "Latin1";
        // C-MOVE from any calling AE, so that a destination it does not know gets 0xA801.
        bool alwaysAllowMove = false;
    };

    // Writes the configuration; the storage and index live in the folder.
    OrthancPeer(const fs::path& folder, Options options);
    ~OrthancPeer() = default;

    // Starts Orthanc and waits until its REST API and DICOM port answer.
    [[nodiscard]] bool Start();
    void Stop() { m_process.Stop(); }
    PeerProcess& Process() { return m_process; }

    int DicomPort() const { return m_dicomPort; }
    int HttpPort() const { return m_httpPort; }
    const std::string& AeTitle() const { return m_options.aeTitle; }
    std::string Log() const { return m_process.Log(); }

    // One HTTP/1.0 exchange with the REST API on 127.0.0.1: the status (0 when the exchange
    // failed) and the body.
    int Request(const std::string& method, const std::string& path, const std::string& body, std::string& answer) const;
    // Uploads a DICOM file (POST /instances); its Orthanc identifier in `id` when given.
    [[nodiscard]] bool Upload(const fs::path& file, std::string* id = nullptr) const;
    // The stored file of the instance with this SOP Instance UID, byte for byte; empty when none.
    std::string InstanceFile(const std::string& sopInstanceUid) const;
    // The number of instances stored, or -1.
    int InstanceCount() const;

private:
    fs::path m_folder;
    Options m_options;
    int m_dicomPort = -1;
    int m_httpPort = -1;
    PeerProcess m_process;
};

// dcmqrscp with one AE ("DCMQRSCP" unless said) serving a storage folder filled by dcmqridx,
// a process of its own per association: its single-process mode (DCMTK 3.6.7 as Debian ships it)
// dies of a segmentation fault once the first association ends. Each child ends with its
// association; SIGTERM ends the listener.
class DcmQrScpPeer {
public:
    DcmQrScpPeer(const fs::path& folder, std::string aeTitle, const std::vector<KnownModality>& modalities);

    // Copies the files into the storage folder and indexes them; before or after Start.
    [[nodiscard]] bool Add(const std::vector<fs::path>& files);
    [[nodiscard]] bool Start();
    void Stop() { m_process.Stop(); }
    int Port() const { return m_port; }
    const std::string& AeTitle() const { return m_aeTitle; }
    std::string Log() const { return m_process.Log(); }

private:
    fs::path m_folder;
    fs::path m_storage;
    std::string m_aeTitle;
    int m_port = -1;
    int m_added = 0;
    PeerProcess m_process;
};

// storescp with its verbose log, storing into a folder of its own; with `tls`, on TLS with the
// server certificate and the CA trusted, client certificates required.
class StoreScpPeer {
public:
    StoreScpPeer(const fs::path& folder, std::string aeTitle, const Certificates* tls = nullptr);
    // Over TLS with another certificate of the set (the untrusted or the misnamed one).
    StoreScpPeer(const fs::path& folder, std::string aeTitle, const Certificates& tls, fs::path certificate,
                 fs::path key);

    [[nodiscard]] bool Start();
    void Stop() { m_process.Stop(); }
    int Port() const { return m_port; }
    const std::string& AeTitle() const { return m_aeTitle; }
    const fs::path& StorageFolder() const { return m_storage; }
    std::string Log() const { return m_process.Log(); }
    // Polls the log until it holds the text; false at the end of the patience.
    [[nodiscard]] bool WaitForLog(const std::string& text) const;

private:
    fs::path m_folder;
    fs::path m_storage;
    std::string m_aeTitle;
    const Certificates* m_tls;
    fs::path m_certificate;
    fs::path m_key;
    int m_port = -1;
    PeerProcess m_process;
};

// A TCP listener on 127.0.0.1 that completes connections (the kernel's backlog) and never reads
// or answers: a peer that hangs after connect.
class SilentListener {
public:
    SilentListener();
    // With `fullBacklog`, the listener's queue is filled by connections of its own: the kernel
    // then drops further connection requests, and a connect times out.
    explicit SilentListener(bool fullBacklog);
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    bool IsListening() const { return m_socket >= 0; }
    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = -1;
    std::vector<int> m_fillers;
};

}
