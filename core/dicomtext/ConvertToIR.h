#pragma once
// Encoders of DICOM text values: write wide text (one code point per wchar_t) as the bytes of a
// value under a Specific Character Set (0008,0005). Bound to a fixed character set, or left to
// widen their list of repertoires as the text needs and report the value to store.
// Characters the target cannot carry become "?"; nothing fails. One thread at a time.
#include <cstdint>
#include <string>

namespace dcmcs {

template <typename Char>
class ConvertToIR {
public:
    // No character set yet: the conversions choose one.
    ConvertToIR();
    // Copies the binding and the repertoires chosen so far, not the output of the last conversion.
    ConvertToIR(const ConvertToIR& other);
    ConvertToIR& operator=(const ConvertToIR& other);
    virtual ~ConvertToIR();

    // characterSet: a (0008,0005) value, NUL-terminated, or null to let the conversions choose.
    // fixed: the list of repertoires never widens.
    void SetCharacterSet(const char* characterSet, bool fixed);

    // The (0008,0005) value that describes every value converted so far, NUL-terminated.
    const char* GetSpecificCharacterSet();

protected:
    static constexpr int kMaxRows = 17;
    struct State {
        std::string characterSet;  // as given to SetCharacterSet
        int rows[kMaxRows] = {};   // the repertoires in order; the first is the initial one
        int rowCount = 0;
        std::uint32_t targetSet = 0;
        bool fixed = false;
        bool raw = false;
        bool utf8 = false;
        bool gb18030 = false;
    };

    // Encodes code points [text, text + length) of the given DcmEVR into the output buffer.
    const char* Encode(const std::uint32_t* text, std::size_t length, int evr, bool* replaced);

    State m_state;

private:
    void AppendRow(int row);
    void Widen(const std::uint32_t* text, std::size_t length, int evr);

    std::string m_output;
    std::string m_reported;
};

// Encodes UTF-8 text; malformed sequences read as U+FFFD.
class ConvertUTF8ToIR : public ConvertToIR<char> {
public:
    ConvertUTF8ToIR() = default;
    ~ConvertUTF8ToIR() override;
    // text: UTF-8, NUL-terminated, null for none. evr: the value's DcmEVR. replaced, when given,
    // receives whether any character was written as "?". The result is NUL-terminated, never
    // null, and valid until the next conversion.
    const char* Convert(const char* text, int evr, bool* replaced = nullptr);
};

template <typename Char = wchar_t>
class ConvertUTF16xToIR : public ConvertToIR<Char> {
public:
    ConvertUTF16xToIR() = default;
    ~ConvertUTF16xToIR() override;
    // text: NUL-terminated, null for none. evr: the value's DcmEVR. replaced, when given,
    // receives whether any character was written as "?". The result is NUL-terminated, never
    // null, and valid until the next conversion.
    const char* Convert(const Char* text, int evr, bool* replaced = nullptr);
};

extern template class ConvertToIR<char>;
extern template class ConvertToIR<wchar_t>;
extern template class ConvertUTF16xToIR<wchar_t>;

}  // namespace dcmcs
