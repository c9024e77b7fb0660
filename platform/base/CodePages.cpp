#include "platform/base/CodePages.h"

#include "platform/base/UserLocale.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <string>

namespace {

// The converter's name of a code page the locales use; empty for others.
std::string ConverterName(UINT codePage)
{
    switch (codePage) {
    case 932: case 936: case 949: case 950:
    case 1250: case 1251: case 1252: case 1253: case 1254:
        return "CP" + std::to_string(codePage);
    default:
        return {};
    }
}

// One conversion between two encodings; an unknown name leaves it closed.
class Converter {
public:
    Converter(const std::string& to, const std::string& from)
        : m_handle(to.empty() || from.empty() ? kClosed : iconv_open(to.c_str(), from.c_str()))
    {
    }
    ~Converter()
    {
        if (m_handle != kClosed)
            iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Open() const { return m_handle != kClosed; }

    // Converts all of `input` into `output`, calling `skip` at each piece the target cannot take
    // or the source does not define: it appends a replacement and answers how many bytes of the
    // input to pass over.
    template <typename Output, typename Skip>
    void Run(std::string_view input, Output& output, Skip skip)
    {
        using Unit = typename Output::value_type;
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        Unit buffer[256];
        while (inLeft > 0) {
            char* out = reinterpret_cast<char*>(buffer);
            std::size_t outLeft = sizeof buffer;
            const std::size_t done = iconv(m_handle, &in, &inLeft, &out, &outLeft);
            output.append(buffer, static_cast<std::size_t>(out - reinterpret_cast<char*>(buffer)) / sizeof(Unit));
            if (done != static_cast<std::size_t>(-1) || errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: a piece that does not convert, or one cut off at the end.
            const std::size_t passed = std::min(inLeft, skip(output));
            in += passed;
            inLeft -= passed;
            iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        }
    }

private:
    static inline const iconv_t kClosed = reinterpret_cast<iconv_t>(-1);
    iconv_t m_handle;
};

}

UINT GetACP()
{
    return platform::UserLocale().ansiCodePage;
}

namespace platform {

std::string WideToCodePage(UINT codePage, std::wstring_view text)
{
    std::string result;
    Converter converter(ConverterName(codePage), "WCHAR_T");
    if (!converter.Open()) {
        for (const wchar_t character : text)
            result += character < 0x80 ? static_cast<char>(character) : '?';
        return result;
    }
    const std::string_view input(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    converter.Run(input, result, [](std::string& output) {
        output += '?';
        return sizeof(wchar_t);
    });
    return result;
}

std::wstring CodePageToWide(UINT codePage, std::string_view bytes)
{
    std::wstring result;
    Converter converter("WCHAR_T", ConverterName(codePage));
    if (!converter.Open()) {
        for (const char byte : bytes)
            result += static_cast<unsigned char>(byte) < 0x80 ? static_cast<wchar_t>(byte) : L'\uFFFD';
        return result;
    }
    converter.Run(bytes, result, [](std::wstring& output) {
        output += L'\uFFFD';
        return std::size_t{1};
    });
    return result;
}

}
