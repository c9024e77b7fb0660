#include "platform/print/CupsSubmission.h"

#include "platform/print/CupsConnection.h"

#include <cstdio>
#include <memory>

namespace platform {

namespace {

constexpr int kSubmitConnectMilliseconds = 3000;
constexpr double kSubmitRequestSeconds = 30.0;

struct DestinationFree {
    void operator()(cups_dest_t* dest) const noexcept { cupsFreeDests(1, dest); }
};
struct FileClose {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};

class Options {
public:
    ~Options() { cupsFreeOptions(m_count, m_options); }
    void Add(const std::string& name, const std::string& value)
    {
        m_count = cupsAddOption(name.c_str(), value.c_str(), m_count, &m_options);
    }
    int Count() const { return m_count; }
    cups_option_t* List() const { return m_options; }

private:
    int m_count = 0;
    cups_option_t* m_options = nullptr;
};

std::string LastCupsError(const char* step)
{
    const char* text = cupsLastErrorString();
    return std::string(step) + ": " + (text ? text : "no reason given");
}

}

bool SubmitPdf(const std::string& server, const std::string& queue, const std::string& title,
               const std::vector<IppOption>& options, const std::filesystem::path& file, std::string& error)
{
    const CupsConnection http = ConnectToScheduler(server, kSubmitConnectMilliseconds, kSubmitRequestSeconds);
    if (!http) {
        error = LastCupsError("connecting to the scheduler");
        return false;
    }
    const std::unique_ptr<cups_dest_t, DestinationFree> dest(cupsGetNamedDest(http.get(), queue.c_str(), nullptr));
    if (!dest) {
        error = LastCupsError("finding the queue");
        return false;
    }
    const CupsDestInfo info(cupsCopyDestInfo(http.get(), dest.get()));
    if (!info) {
        error = LastCupsError("reading the queue");
        return false;
    }
    Options jobOptions;
    for (const IppOption& option : options)
        jobOptions.Add(option.name, option.value);
    int job = 0;
    if (cupsCreateDestJob(http.get(), dest.get(), info.get(), &job, title.c_str(), jobOptions.Count(),
                          jobOptions.List()) != IPP_STATUS_OK ||
        job <= 0) {
        error = LastCupsError("creating the job");
        return false;
    }
    const std::unique_ptr<std::FILE, FileClose> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        error = "the document cannot be read back";
        cupsCancelDestJob(http.get(), dest.get(), job);
        return false;
    }
    if (cupsStartDestDocument(http.get(), dest.get(), info.get(), job, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE) {
        error = LastCupsError("starting the document");
        cupsCancelDestJob(http.get(), dest.get(), job);
        return false;
    }
    char buffer[65536];
    bool written = true;
    std::size_t count = 0;
    while (written && (count = std::fread(buffer, 1, sizeof buffer, in.get())) > 0)
        written = cupsWriteRequestData(http.get(), buffer, count) == HTTP_STATUS_CONTINUE;
    // The document is finished in any case, so that the connection's request ends.
    const ipp_status_t finished = cupsFinishDestDocument(http.get(), dest.get(), info.get());
    if (!written || std::ferror(in.get()) || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        error = LastCupsError("sending the document");
        return false;
    }
    return true;
}

}
