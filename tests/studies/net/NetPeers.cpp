/*
 * Runs the peer programs of the network tests as child processes and talks to them over loopback
 * sockets. A peer's constructor picks its port with FreePort and, for Orthanc and dcmqrscp, writes
 * a configuration file; Start then launches the program through PeerProcess and polls until the
 * port accepts. A constructor that finds no port or cannot write its configuration throws nothing:
 * it leaves a port of -1, and Start then returns false. Spawn creates the children, both the
 * long-lived ones held by PeerProcess and those that RunToEnd waits for, such as openssl and
 * dcmqridx. Their output goes to log files, which the tests read back as text.
 */
#include "tests/studies/net/NetPeers.h"

#include "settings/NetworkSettings.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

// The program has to declare this itself; Spawn passes it on, so children see the tests' own
// environment.
extern char** environ;

namespace netpeers {

namespace {

using Clock = std::chrono::steady_clock;

// How long a peer has to end after SIGTERM before it is killed.
constexpr auto kEndPatience = std::chrono::seconds(10);

// `port` is in host byte order, and 0 lets the kernel choose when binding. `address` must be
// dotted IPv4 text, because inet_pton resolves no host names.
sockaddr_in Loopback(int port, const char* address)
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, address, &socketAddress.sin_addr);
    return socketAddress;
}

// Ports handed out by this process, so that two peers asked for in a row never get the same one
// before the first has bound it.
std::atomic<int> g_lastPort{0};

// Puts a backslash before each quote and backslash, so a"b becomes "a\"b" with its outer quotes.
// Other characters pass unchanged, so the text must hold no control characters such as line
// breaks.
std::string JsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char character : text) {
        if (character == '"' || character == '\\')
            quoted += '\\';
        quoted += character;
    }
    return quoted + "\"";
}

// Starts the program and returns at once with its process id, or -1. The caller owns the child and
// must reap it with waitpid. `arguments` needs at least the program's name, which is looked up in
// PATH when it has no slash.
pid_t Spawn(const std::vector<std::string>& arguments, const fs::path& log, const fs::path& workingFolder)
{
    // argv takes pointers to writable characters, hence a copy of the arguments. The pointers lead
    // into these strings, so `words` must not change or go away before the spawn call.
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words)
        argv.push_back(word.data());
    // The null pointer marks the end of the list for the new program.
    argv.push_back(nullptr);
    // The child carries these actions out in the order they are added. Descriptor 1 must be open
    // on the log before 2 is duplicated from it, and the folder changes last, so a relative log
    // path is still resolved against the tests' own folder.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Appending keeps what earlier runs wrote to the same log, so a restarted peer's log also
    // holds the lines from before.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = -1;
    // posix_spawnp returns an error number instead of setting errno; 0 means success.
    const int result = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

}

// `done` is called at least once and again after every pause, so it should be cheap and may be
// repeated. The deadline is checked only between calls: a `done` that blocks prolongs the wait by
// as much.
bool WaitUntil(const std::function<bool()>& done)
{
    const auto deadline = Clock::now() + kPeerPatience;
    while (!done()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // a poll, not a timing assumption
    }
    return true;
}

// Counts lines, not occurrences: a line holding `part` twice adds one. A last line without a line
// break counts too, and an empty `part` matches every line.
std::size_t CountLines(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(part) != std::string::npos)
            ++count;
    return count;
}

// Binds a socket to port 0, reads back the number the kernel chose and closes the socket again, so
// that the peer can bind it.
int FreePort()
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        if (probe < 0)
            return -1;
        sockaddr_in address = Loopback(0, "127.0.0.1");
        socklen_t length = sizeof address;
        int port = -1;
        if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(probe);
        // The exchange stands last, so a port refused by the earlier tests never becomes the last
        // one. With 40000 handed out before, drawing 40000 again gets 40000 back from the exchange
        // and tries anew; drawing 40001 also gets 40000 back, differs, and is returned.
        if (port <= 0 || port == 4242 || port == 8042 || port == g_lastPort.exchange(port))
            continue;
        return port;
    }
    return -1;
}

// Stops at the first refused setting, so the ones before it stay changed when this returns false.
bool UseTestNetworkTimeouts()
{
    return Settings::SetNetworkConnectTimeout(kTimeout) && Settings::SetNetworkAcseTimeout(kTimeout) &&
           Settings::SetNetworkDimseTimeout(kTimeout);
}

// Makes a real connection and closes it without sending a byte, so the peer under test sees one
// association-less connection per successful probe.
bool Accepts(int port, const char* address)
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0)
        return false;
    const sockaddr_in socketAddress = Loopback(port, address);
    const bool connected =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress) == 0;
    ::close(probe);
    return connected;
}

bool WaitUntilAccepting(int port, const char* address)
{
    return WaitUntil([&] { return Accepts(port, address); });
}

// An unreadable file and an empty one give the same result, which callers such as Upload and
// JsonFor treat as failure. Binary mode keeps DICOM bytes as they are.
std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

// mkdtemp replaces the six X in place, so it needs a writable string, and `pattern` holds the real
// name afterwards. On failure m_path stays empty.
TemporaryFolder::TemporaryFolder(const std::string& stem)
{
    std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr)
        m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // The error code overload keeps remove_all from throwing out of a destructor when something
    // cannot be deleted.
    std::error_code ignored;
    if (!m_path.empty())
        fs::remove_all(m_path, ignored);
}

PeerProcess::~PeerProcess()
{
    Stop();
}

// One object holds at most one child, so a running one is ended first. When the spawn fails m_pid
// becomes -1, which turns the other methods into no-ops and lets Log still read the file named
// here.
bool PeerProcess::Start(const std::vector<std::string>& arguments, const fs::path& log, const fs::path& workingFolder)
{
    Stop();
    m_log = log;
    m_pid = Spawn(arguments, log, workingFolder);
    return m_pid > 0;
}

void PeerProcess::Stop()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGCONT);
    ::kill(m_pid, SIGTERM);
    const auto deadline = Clock::now() + kEndPatience;
    while (Clock::now() < deadline) {
        // With WNOHANG waitpid returns 0 while the child lives and its id once it has ended, which
        // also reaps it.
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            // After reaping, the system may give this id to another process, so it must be
            // forgotten before anything could signal it again.
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // a poll, not a timing assumption
    }
    // The child outlasted the patience; SIGKILL cannot be caught or ignored.
    Kill();
}

// The wait without WNOHANG blocks until the child is gone, so its sockets are closed by the time
// this returns.
void PeerProcess::Kill()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

// Without WUNTRACED waitpid reports only children that have ended and would block on a stopped
// one.
void PeerProcess::Suspend()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGSTOP);
    // Returns once the process has stopped, so that nothing it does afterwards can be mistaken
    // for an answer given while stopped.
    int status = 0;
    ::waitpid(m_pid, &status, WUNTRACED);
}

void PeerProcess::Resume()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGCONT);
}

// Not const, because finding the child ended also reaps it and clears m_pid. A suspended child
// counts as running, since a stop is not reported without WUNTRACED.
bool PeerProcess::IsRunning()
{
    if (m_pid <= 0)
        return false;
    if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

// Blocks without a time limit, so it suits only programs that end by themselves.
int RunToEnd(const std::vector<std::string>& arguments, const fs::path& log)
{
    const pid_t pid = Spawn(arguments, log, {});
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    // An exit code is passed on, so exit(1) gives 1; a child ended by a signal has none and gives
    // -1. Callers therefore take 0 alone as success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes the CA first, because the server, client and misnamed certificates are signed with its
// key. Failures do not throw: check `made`, and read `error` for the reason.
Certificates::Certificates(const fs::path& folder) : m_folder(folder)
{
    caCertificate = folder / "ca.pem";
    caKey = folder / "ca.key";
    serverCertificate = folder / "server.pem";
    serverKey = folder / "server.key";
    clientCertificate = folder / "client.pem";
    clientKey = folder / "client.key";
    untrustedCertificate = folder / "untrusted.pem";
    untrustedKey = folder / "untrusted.key";
    misnamedCertificate = folder / "misnamed.pem";
    misnamedKey = folder / "misnamed.key";
    trustedFolder = folder / "trusted";
    const fs::path log = folder / "openssl.log";
    std::error_code ignored;
    // This also creates `folder` itself, which must exist before openssl can write its keys and
    // its log there.
    fs::create_directories(trustedFolder, ignored);

    // Once a step has failed the following ones are skipped, since they build on its files, and
    // `error` keeps the output of the step that failed.
    auto run = [&](std::vector<std::string> arguments) {
        if (!error.empty())
            return;
        arguments.insert(arguments.begin(), "openssl");
        if (RunToEnd(arguments, log) != 0)
            error = "openssl failed: " + ReadText(log);
    };
    // Days of validity, given to the CA and to every certificate below.
    const std::string days = "2";
    // With -x509, req writes a self-signed certificate instead of a request; -nodes leaves the key
    // without a passphrase, so no program stops to ask for one.
    run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", caKey, "-out", caCertificate, "-days", days,
         "-subj", "/CN=QV Test CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
         "keyUsage=critical,keyCertSign,cRLSign"});
    struct Leaf {
        const fs::path* certificate;
        const fs::path* key;
        const char* subject;
        const char* names;
        bool selfSigned;
        const char* serial;
    };
    // The untrusted entry has the server's subject and names, so a name check cannot tell the two
    // apart and only the issuer differs. The misnamed entry is the reverse: the right issuer, but
    // no name that fits the loopback. Serials must differ among certificates of one CA.
    const Leaf leaves[] = {
        {&serverCertificate, &serverKey, "/CN=localhost", "DNS:localhost,IP:127.0.0.1", false, "101"},
        {&clientCertificate, &clientKey, "/CN=QVTEST", "DNS:localhost,IP:127.0.0.1", false, "102"},
        {&untrustedCertificate, &untrustedKey, "/CN=localhost", "DNS:localhost,IP:127.0.0.1", true, "103"},
        {&misnamedCertificate, &misnamedKey, "/CN=elsewhere.invalid", "DNS:elsewhere.invalid", false, "104"},
    };
    for (const Leaf& leaf : leaves) {
        // File names follow the certificate's stem: server.pem leads to server.ext and server.csr.
        const fs::path extensions = folder / (leaf.certificate->stem().string() + ".ext");
        if (!WriteText(extensions, std::string("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
                                               "extendedKeyUsage=serverAuth,clientAuth\nsubjectAltName=") +
                                       leaf.names + "\n"))
            error = "cannot write " + extensions.string();
        if (leaf.selfSigned) {
            // Signed with its own key in one step, so no request is needed and the names go in
            // through -addext.
            run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", *leaf.key, "-out", *leaf.certificate,
                 "-days", days, "-subj", leaf.subject, "-addext", std::string("subjectAltName=") + leaf.names});
            continue;
        }
        const fs::path request = folder / (leaf.certificate->stem().string() + ".csr");
        // Two steps for a CA-signed certificate: the key with a request for it, then the CA's
        // signature. The names come from the extension file at signing, not from the request.
        run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", *leaf.key, "-out", request, "-subj", leaf.subject});
        run({"x509", "-req", "-in", request, "-CA", caCertificate, "-CAkey", caKey, "-set_serial", leaf.serial, "-days",
             days, "-extfile", extensions, "-out", *leaf.certificate});
    }
    if (error.empty())
        fs::copy_file(caCertificate, trustedFolder / "ca.pem", fs::copy_options::overwrite_existing, ignored);
    made = error.empty();
}

// Although const, it writes intermediate files into the folder, named after the certificate's
// stem; two certificates of the same stem would overwrite each other's.
std::string Certificates::JsonFor(const fs::path& certificate, const fs::path& key, bool withChain) const
{
    const fs::path log = m_folder / "openssl-json.log";
    // Runs one openssl conversion to DER and a second one to Base64, and returns the text, or
    // nothing when either fails. `conversion` is the openssl command without its output options.
    auto base64Of = [&](std::vector<std::string> conversion, const std::string& name) -> std::string {
        const fs::path der = m_folder / (name + ".der");
        const fs::path text = m_folder / (name + ".b64");
        conversion.insert(conversion.begin(), "openssl");
        conversion.insert(conversion.end(), {"-outform", "DER", "-out", der.string()});
        // -A puts the Base64 on a single line; line breaks would not be allowed inside a JSON
        // string.
        if (RunToEnd(conversion, log) != 0 || RunToEnd({"openssl", "base64", "-A", "-in", der, "-out", text}, log) != 0)
            return {};
        return ReadText(text);
    };
    const std::string stem = certificate.stem().string();
    const std::string leaf = base64Of({"x509", "-in", certificate.string()}, stem + "-cert");
    const std::string privateKey = base64Of({"rsa", "-traditional", "-in", key.string()}, stem + "-key");
    // The "x" only stands for "not asked for", so that an empty chain in the check below always
    // means a failed conversion. It never reaches the document.
    const std::string chain = withChain ? base64Of({"x509", "-in", caCertificate.string()}, stem + "-chain") : "x";
    if (leaf.empty() || privateKey.empty() || chain.empty())
        return {};
    std::string json = "{\"cert\":" + JsonString(leaf);
    if (withChain)
        json += ",\"chain\":{\"cert\":" + JsonString(chain) + "}";
    // The last two braces close "pkey" and the document, giving
    // {"cert":"...","chain":{"cert":"..."},"pkey":{"key":"..."}}, with "chain" left out when not
    // wanted.
    json += ",\"pkey\":{\"key\":" + JsonString(privateKey) + "}}";
    return json;
}

// The folder must exist already, since the configuration is written straight into it. The
// certificates behind `tls` are used only here, for their paths.
OrthancPeer::OrthancPeer(const fs::path& folder, Options options) : m_folder(folder), m_options(std::move(options))
{
    // Two draws in a row cannot give the same port, because FreePort remembers the last one.
    m_dicomPort = FreePort();
    m_httpPort = FreePort();
    std::string modalities;
    for (const KnownModality& modality : m_options.modalities) {
        if (!modalities.empty())
            modalities += ",";
        modalities += JsonString(modality.name) + ":[" + JsonString(modality.aeTitle) + "," +
                      JsonString(modality.host) + "," + std::to_string(modality.port) + "]";
    }
    // Holds no comma at either end; the configuration below adds the one before it.
    std::string tls = "\"DicomTlsEnabled\":false";
    if (m_options.tls != nullptr) {
        tls = "\"DicomTlsEnabled\":true,\"DicomTlsCertificate\":" +
              JsonString(m_options.tls->serverCertificate.string()) +
              ",\"DicomTlsPrivateKey\":" + JsonString(m_options.tls->serverKey.string()) +
              ",\"DicomTlsTrustedCertificates\":" + JsonString(m_options.tls->caCertificate.string()) +
              ",\"DicomTlsRemoteCertificateRequired\":" + (m_options.requireClientCertificate ? "true" : "false");
    }
    const std::string configuration =
        "{\"Name\":\"QV test peer\",\"StorageDirectory\":" + JsonString((folder / "storage").string()) +
        ",\"IndexDirectory\":" + JsonString((folder / "index").string()) +
        ",\"StorageCompression\":false,\"Plugins\":[],\"HttpServerEnabled\":true,\"HttpPort\":" +
        std::to_string(m_httpPort) + ",\"RemoteAccessAllowed\":false,\"AuthenticationEnabled\":false" +
        ",\"SslEnabled\":false,\"DicomServerEnabled\":true,\"DicomAet\":" + JsonString(m_options.aeTitle) +
        ",\"DicomCheckCalledAet\":true,\"DicomPort\":" + std::to_string(m_dicomPort) + ",\"DicomModalities\":{" +
        modalities + "},\"DicomModalitiesInDatabase\":false" +
        ",\"DicomAlwaysAllowEcho\":true,\"DicomAlwaysAllowStore\":true,\"DicomCheckModalityHost\":false" +
        ",\"DicomScuTimeout\":10,\"DicomScpTimeout\":30,\"OverwriteInstances\":false,\"HttpsVerifyPeers\":false" +
        ",\"SaveJobs\":false,\"ConcurrentJobs\":2,\"DefaultEncoding\":" + JsonString(m_options.defaultEncoding) +
        ",\"DicomAlwaysAllowMove\":" + (m_options.alwaysAllowMove ? "true" : "false") + "," + tls + "}";
    // Start checks the ports, so an invalid one keeps Orthanc from being launched without its
    // configuration.
    if (!WriteText(folder / "orthanc.json", configuration))
        m_dicomPort = -1;
}

bool OrthancPeer::Start()
{
    if (m_dicomPort <= 0 || m_httpPort <= 0)
        return false;
    if (!m_process.Start({"Orthanc", (m_folder / "orthanc.json").string()}, m_folder / "orthanc.log", m_folder))
        return false;
    // The wait ends early when Orthanc dies, for instance over a port already taken, instead of
    // using up the whole patience. The IsRunning after it then separates that case from a peer
    // that is up.
    return WaitUntil([&] {
               if (!m_process.IsRunning())
                   return true; // ended: reported below
               std::string answer;
               return Request("GET", "/system", {}, answer) == 200 && Accepts(m_dicomPort);
           }) &&
           m_process.IsRunning();
}

// Opens a new connection for every call, so nothing is kept between requests. `answer` is emptied
// first and stays empty whenever 0 is returned.
int OrthancPeer::Request(const std::string& method, const std::string& path, const std::string& body,
                         std::string& answer) const
{
    answer.clear();
    const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
    if (connection < 0)
        return 0;
    const sockaddr_in address = Loopback(m_httpPort, "127.0.0.1");
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(connection);
        return 0;
    }
    // With HTTP/1.0 and "Connection: close" the end of the body is the end of the connection, so
    // no length or chunks need to be parsed.
    std::string request = method + " " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    // A POST with an empty body still announces Content-Length: 0, while a GET without one sends
    // neither header.
    if (!body.empty() || method == "POST")
        request += "Content-Type: application/octet-stream\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n";
    request += body;
    for (std::size_t sent = 0; sent < request.size();) {
        // send may take only part of a large file, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by Orthanc into an error here; otherwise SIGPIPE would end the test program.
        const ssize_t written = ::send(connection, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) {
            ::close(connection);
            return 0;
        }
        sent += static_cast<std::size_t>(written);
    }
    std::string response;
    char buffer[65536];
    for (;;) {
        const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0)
            break;
        // Appended by length, so zero bytes in a DICOM file survive.
        response.append(buffer, static_cast<std::size_t>(received));
    }
    ::close(connection);
    const std::size_t headerEnd = response.find("\r\n\r\n");
    if (response.compare(0, 5, "HTTP/") != 0 || headerEnd == std::string::npos)
        return 0;
    // The body starts after the four characters of the blank line.
    answer = response.substr(headerEnd + 4);
    // In "HTTP/1.0 200 OK" the first space is followed by the status, and atoi stops at the next
    // space: 200.
    const std::size_t space = response.find(' ');
    return space == std::string::npos ? 0 : std::atoi(response.c_str() + space + 1);
}

// `id` is written only on success. A file that is empty or cannot be read is refused before
// anything is sent.
bool OrthancPeer::Upload(const fs::path& file, std::string* id) const
{
    const std::string content = ReadText(file);
    if (content.empty())
        return false;
    std::string answer;
    if (Request("POST", "/instances", content, answer) != 200)
        return false;
    if (id != nullptr) {
        // {"ID" : "...", ...}: the first quoted value after "ID".
        const std::size_t key = answer.find("\"ID\"");
        // For {"ID" : "ab12"} this finds the key, then the colon after it, then the quote that
        // opens ab12. A find that starts at npos finds nothing, so any missing piece ends as close
        // == npos.
        const std::size_t open = key == std::string::npos ? key : answer.find('"', answer.find(':', key));
        const std::size_t close = open == std::string::npos ? open : answer.find('"', open + 1);
        if (close == std::string::npos)
            return false;
        *id = answer.substr(open + 1, close - open - 1);
    }
    return true;
}

// Takes two requests: a search turns the UID into Orthanc's own identifier, and that identifier
// fetches the file.
std::string OrthancPeer::InstanceFile(const std::string& sopInstanceUid) const
{
    std::string answer;
    const std::string query =
        "{\"Level\":\"Instance\",\"Query\":{\"SOPInstanceUID\":" + JsonString(sopInstanceUid) + "}}";
    if (Request("POST", "/tools/find", query, answer) != 200)
        return {};
    // The search answers with a JSON array of identifiers, and the first quoted text is the first
    // match. An empty array has no quote, so the result is empty.
    const std::size_t open = answer.find('"');
    const std::size_t close = open == std::string::npos ? open : answer.find('"', open + 1);
    if (close == std::string::npos)
        return {};
    std::string file;
    if (Request("GET", "/instances/" + answer.substr(open + 1, close - open - 1) + "/file", {}, file) != 200)
        return {};
    return file;
}

int OrthancPeer::InstanceCount() const
{
    std::string answer;
    if (Request("GET", "/statistics", {}, answer) != 200)
        return -1;
    const std::size_t key = answer.find("\"CountInstances\"");
    if (key == std::string::npos)
        return -1;
    // From "CountInstances" : 3 this reads on after the colon; atoi skips the space and gives 3.
    return std::atoi(answer.c_str() + answer.find(':', key) + 1);
}

// Creates the storage folder and, with it, `folder`, so the configuration can be written there.
// Without that file the port becomes -1 and Start refuses.
DcmQrScpPeer::DcmQrScpPeer(const fs::path& folder, std::string aeTitle, const std::vector<KnownModality>& modalities)
    : m_folder(folder), m_storage(folder / "storage"), m_aeTitle(std::move(aeTitle)), m_port(FreePort())
{
    std::error_code ignored;
    fs::create_directories(m_storage, ignored);
    std::string hosts;
    std::string peers;
    int index = 0;
    for (const KnownModality& modality : modalities) {
        const std::string symbol = "peer" + std::to_string(++index);
        hosts +=
            symbol + " = (" + modality.aeTitle + ", " + modality.host + ", " + std::to_string(modality.port) + ")\n";
    }
    const std::string configuration = "NetworkTCPPort = " + std::to_string(m_port) +
                                      "\nMaxPDUSize = 16384\nMaxAssociations = 16\n"
                                      "HostTable BEGIN\n" +
                                      hosts + "HostTable END\nVendorTable BEGIN\nVendorTable END\nAETable BEGIN\n" +
                                      m_aeTitle + " " + m_storage.string() + " RW (1000, 1024mb) ANY\nAETable END\n";
    if (!WriteText(folder / "dcmqrscp.cfg", configuration))
        m_port = -1;
}

// Stops at the first file that cannot be copied; the ones copied before it then stay in the folder
// without being indexed.
bool DcmQrScpPeer::Add(const std::vector<fs::path>& files)
{
    std::vector<std::string> arguments{"dcmqridx", m_storage.string()};
    for (const fs::path& file : files) {
        // m_added counts on across calls, so nothing added earlier is overwritten: two files and
        // then one give object1.dcm, object2.dcm and object3.dcm.
        const fs::path copy = m_storage / ("object" + std::to_string(++m_added) + ".dcm");
        std::error_code failed;
        if (!fs::copy_file(file, copy, fs::copy_options::overwrite_existing, failed))
            return false;
        arguments.push_back(copy.string());
    }
    return RunToEnd(arguments, m_folder / "dcmqridx.log") == 0;
}

bool DcmQrScpPeer::Start()
{
    if (m_port <= 0)
        return false;
    if (!m_process.Start({"dcmqrscp", "-d", "-c", (m_folder / "dcmqrscp.cfg").string()}, m_folder / "dcmqrscp.log",
                         m_folder))
        return false;
    // The second check makes sure that it is this child that runs, as an accepted connection alone
    // does not say who listens.
    return WaitUntilAccepting(m_port) && m_process.IsRunning();
}

// Delegates with the address of `tls` and then replaces the server's certificate and key. The peer
// keeps that address and Start reads the CA's path through it, so `tls` must outlive the last
// Start.
StoreScpPeer::StoreScpPeer(const fs::path& folder, std::string aeTitle, const Certificates& tls, fs::path certificate,
                           fs::path key)
    : StoreScpPeer(folder, std::move(aeTitle), &tls)
{
    m_certificate = std::move(certificate);
    m_key = std::move(key);
}

// A null `tls` means plain TCP and leaves the certificate paths empty.
StoreScpPeer::StoreScpPeer(const fs::path& folder, std::string aeTitle, const Certificates* tls)
    : m_folder(folder), m_storage(folder / "received"), m_aeTitle(std::move(aeTitle)), m_tls(tls), m_port(FreePort())
{
    if (tls != nullptr) {
        m_certificate = tls->serverCertificate;
        m_key = tls->serverKey;
    }
    std::error_code ignored;
    fs::create_directories(m_storage, ignored);
}

bool StoreScpPeer::Start()
{
    if (m_port <= 0)
        return false;
    std::vector<std::string> arguments{"storescp", "-d", "-aet", m_aeTitle, "-od", m_storage.string()};
    if (m_tls != nullptr) {
        // After +tls storescp expects the key first and the certificate second.
        arguments.insert(arguments.end(), {"+tls", m_key.string(), m_certificate.string(), "+cf",
                                           m_tls->caCertificate.string(), "--require-peer-cert"});
    }
    // The port is storescp's positional argument and follows all options.
    arguments.push_back(std::to_string(m_port));
    // The port in the name gives two peers in the same folder separate logs.
    if (!m_process.Start(arguments, m_folder / ("storescp-" + std::to_string(m_port) + ".log"), m_folder))
        return false;
    // The probe's own connection shows in the log as one without a request.
    return WaitUntilAccepting(m_port) && m_process.IsRunning();
}

// Reads the whole log anew at each poll. Text from before a restart counts as well, because the
// log is appended to.
bool StoreScpPeer::WaitForLog(const std::string& text) const
{
    return WaitUntil([&] { return Log().find(text) != std::string::npos; });
}

SilentListener::SilentListener() : SilentListener(false) {}

// Throws nothing on failure: m_socket is then -1, which IsListening reports, and the port stays
// -1.
SilentListener::SilentListener(bool fullBacklog)
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_socket < 0)
        return;
    sockaddr_in address = Loopback(0, "127.0.0.1");
    socklen_t length = sizeof address;
    // The kernel completes connections into the backlog, so a connect succeeds and nothing is
    // ever read or answered.
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_socket, fullBacklog ? 0 : 64) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_socket);
        m_socket = -1;
        return;
    }
    // The port was bound as 0, so the real number is known only from getsockname.
    m_port = ntohs(address.sin_port);
    if (!fullBacklog)
        return;
    // Connections that complete fill the queue; the first that does not complete at once shows
    // that the kernel now drops requests.
    for (int filler = 0; filler < 16; ++filler) {
        // Non-blocking, because the connection that finds the queue full would otherwise hold up
        // this constructor.
        const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (connection < 0)
            break;
        // Kept open until the destructor, including the one that hangs, so that the queue stays
        // full for the test.
        m_fillers.push_back(connection);
        const sockaddr_in target = Loopback(m_port, "127.0.0.1");
        if (::connect(connection, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 &&
            errno == EINPROGRESS) {
            // The socket turns writable when its connection completes or fails. A poll result of 0
            // means that neither happened within 200 ms.
            pollfd wait{connection, POLLOUT, 0};
            if (::poll(&wait, 1, 200) == 0)
                break; // this one hangs: the queue is full
        }
    }
}

SilentListener::~SilentListener()
{
    // The fillers belong to this object alone, so closing them here releases the last of its
    // connections.
    for (const int connection : m_fillers)
        ::close(connection);
    if (m_socket >= 0)
        ::close(m_socket);
}

}
