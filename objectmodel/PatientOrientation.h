#pragma once
#include <cstdint>
#include <string>

namespace ImageData {
class ImageProcessingType;
}

// The patient directions along an image's rows and columns (from Patient Orientation), the
// plane they span and the sides of the patient that face the viewer and away from it.
//
// Direction codes: 0 none, 1 L, 2 R, 3 P, 4 A, 5 H, 6 F. The left edge of the image shows the
// opposite of rowCode, the right edge rowCode, the top edge the opposite of columnCode and the
// bottom edge columnCode.
class PatientOrientation {
public:
    static constexpr std::uint32_t kNone = 0;
    static constexpr std::uint32_t kLeft = 1;
    static constexpr std::uint32_t kRight = 2;
    static constexpr std::uint32_t kPosterior = 3;
    static constexpr std::uint32_t kAnterior = 4;
    static constexpr std::uint32_t kHead = 5;
    static constexpr std::uint32_t kFeet = 6;

    static constexpr std::uint32_t kValid = 0x01;

    // Plane kinds.
    static constexpr std::uint32_t kUnclassified = 0;
    static constexpr std::uint32_t kTransverse = 1;
    static constexpr std::uint32_t kCoronal = 2;
    static constexpr std::uint32_t kSagittal = 3;

    // Screen sides of ScreenSideOf.
    static constexpr int kNotShown = 0;

    // Upper-case letters only; 0 for any other character.
    static std::uint32_t LetterToCode(wchar_t letter);
    static wchar_t CodeToLetter(std::uint32_t code, wchar_t fallback);
    // "row\column" in letters ("?" for a code without one); empty while the record is not valid.
    std::wstring ToLetters() const;
    static std::uint32_t Opposite(std::uint32_t code);

    void Clear() { flags = 0; }
    void Init(std::uint32_t row, std::uint32_t column);
    // Nothing unless both codes are non-zero; a pair the tables do not know stays unclassified
    // but valid.
    void Set(std::uint32_t row, std::uint32_t column);
    // From the value of Patient Orientation; only values of two single letters (such as L\P)
    // set the record. Null stands for a missing value.
    void SetFromDicom(const wchar_t* text);
    // Turns or flips the record as an orientation operation 1 to 7 turns or flips the image.
    void ApplyOrientationChange(std::int32_t operation);
    // The display side (1 left, 2 right, 3 top, 4 bottom) at which the direction shows under the
    // processing's orientation; 0 when it is not shown or the record is not valid.
    int ScreenSideOf(std::uint32_t code, const ImageData::ImageProcessingType& processing) const;
    // The view alignment that pushes the image towards its posterior side (0x41 right, 0x21
    // left, 0x11 centred).
    std::uint32_t DefaultAlignment(const ImageData::ImageProcessingType& processing) const;
    // Turns and flips the processing's orientation into the hanging position that the
    // laterality ("L" or "R") asks for; reverse mirrors the result.
    void ApplyHangingConvention(ImageData::ImageProcessingType& processing, const wchar_t* laterality,
                                bool reverse) const;

    bool IsValid() const { return (flags & kValid) != 0; }

    std::uint32_t flags = 0;
    std::uint32_t planeKind = kUnclassified;
    std::uint32_t viewerSide = kNone;
    std::uint32_t farSide = kNone;
    std::uint32_t rowCode = kNone;
    std::uint32_t columnCode = kNone;
    std::uint32_t reserved = 0;

private:
    // The direction shown at an edge of the unrotated image (1 left, 2 right, 3 top, 4 bottom).
    std::uint32_t CodeAtImageSide(int side) const;
};
