#include "app/notify/DoubleText.h"

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <locale.h>
#include <stdexcept>
#include <vector>

namespace {

// The C locale as an object of its own, made once; never freed. Only the calling thread ever
// sees it as its locale, so the program's own locale settings stay untouched.
locale_t CLocale()
{
    static const locale_t locale = [] {
        const locale_t made = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        if (made == static_cast<locale_t>(nullptr))
            throw std::runtime_error("the C locale cannot be made");
        return made;
    }();
    return locale;
}

// Makes the C locale the calling thread's own while it lives.
class ThreadCLocale {
public:
    ThreadCLocale() : m_previous(::uselocale(CLocale())) {}
    ~ThreadCLocale() { ::uselocale(m_previous); }
    ThreadCLocale(const ThreadCLocale&) = delete;
    ThreadCLocale& operator=(const ThreadCLocale&) = delete;

private:
    locale_t m_previous;
};

}

std::wstring FormatDouble(double number, int decimals)
{
    const ThreadCLocale cLocale;
    const int length = std::snprintf(nullptr, 0, "%.*lf", decimals, number);
    if (length <= 0)
        return {};
    std::vector<char> narrow(static_cast<std::size_t>(length) + 1);
    std::snprintf(narrow.data(), narrow.size(), "%.*lf", decimals, number);
    // Digits, sign, point, "inf" or "nan": plain ASCII.
    return std::wstring(narrow.begin(), narrow.begin() + length);
}

// By value: it owns the text it is given, as its callers expect.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
double ParseDouble(std::wstring text, bool* success)
{
    const wchar_t* begin = text.c_str();
    wchar_t* end = nullptr;
    const double number = ::wcstod_l(begin, &end, CLocale());
    // Nothing read is no number, and a text with anything after the number is not one either.
    const bool whole = end != begin && end == begin + text.size();
    if (success != nullptr)
        *success = whole;
    return whole ? number : 0.0;
}
