#pragma once
// Decoders of DICOM text values: bound to the Specific Character Set (0008,0005) of one object,
// they turn each text value into UTF-8 or into wide text (one code point per wchar_t).
// Nothing fails: undefined or broken bytes become U+FFFD or private-use code points, an unknown
// character set keeps every byte as a distinct code point (0x80-0xFF as U+E000-U+E07F).
// One thread at a time per decoder.
#include <cstdint>
#include <string>

namespace dcmcs {

template <typename Char>
class ConvertFromIR {
public:
    ConvertFromIR();
    // characterSet: the (0008,0005) value, NUL-terminated; null means the default repertoire.
    explicit ConvertFromIR(const char* characterSet);
    // Copies the binding, not the output of the last conversion.
    ConvertFromIR(const ConvertFromIR& other);
    ConvertFromIR& operator=(const ConvertFromIR& other);
    virtual ~ConvertFromIR();

    // Rebinds the decoder to another (0008,0005) value.
    void SetCharacterSet(const char* characterSet);
    // False when the binding names a term that is no known character set, so that bytes above
    // 0x7F are kept as private-use code points rather than read as characters.
    bool IsKnownCharacterSet() const { return !m_state.raw; }

protected:
    // Decodes value (NUL-terminated, null for none) of the given DcmEVR into the output buffer;
    // the result stays valid until the next conversion.
    const Char* Decode(const char* value, int evr);

private:
    struct State {
        bool iso2022 = false;
        std::uint32_t declared = 0;  // repertoire rows, as bits
        int initialSingle = -1;      // rows, -1 for none
        int initialG0 = -1;
        int initialG1 = -1;
        bool raw = false;
        bool utf8 = false;
        bool gb18030 = false;
    };
    State m_state;
    std::basic_string<Char> m_output;
};

class ConvertIRToUTF8 : public ConvertFromIR<char> {
public:
    using ConvertFromIR<char>::ConvertFromIR;
    ~ConvertIRToUTF8() override;
    // The value as UTF-8, NUL-terminated, never null. evr: the value's DcmEVR.
    const char* Convert(const char* value, int evr) { return Decode(value, evr); }
};

template <typename Char = wchar_t>
class ConvertIRToUTF16x : public ConvertFromIR<Char> {
public:
    using ConvertFromIR<Char>::ConvertFromIR;
    ~ConvertIRToUTF16x() override;
    // The value as wide text, NUL-terminated, never null. evr: the value's DcmEVR.
    const Char* Convert(const char* value, int evr) { return this->Decode(value, evr); }
};

extern template class ConvertFromIR<char>;
extern template class ConvertFromIR<wchar_t>;
extern template class ConvertIRToUTF16x<wchar_t>;

}  // namespace dcmcs
