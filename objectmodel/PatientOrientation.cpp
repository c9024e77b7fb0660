/*
 * Keeps the patient directions towards which an image's rows and columns run, and derives from
 * them what the edges show. Set is the one place that stores the pair; it also classifies the
 * plane and the two sides facing along the viewing axis, so Init, SetFromDicom and
 * ApplyOrientationChange all go through it. The remaining methods only read the pair: they name
 * the letter at an edge, find where a direction appears on screen, and choose the alignment and
 * the hanging operations.
 */
#include "objectmodel/PatientOrientation.h"

#include <cwchar>

#include "imagedata/ImageProcessingType.h"
#include "imagedata/Orientation.h"

namespace {

using P = PatientOrientation;

// One plane with its four quarter turns. A turn keeps the side the viewer looks from, while a
// reversed pair is a mirrored picture and swaps the two sides.
struct Classification {
    std::uint32_t pairs[4][2];
    std::uint32_t planeKind;
    // As written, and with the pair reversed.
    std::uint32_t viewerSide[2];
    std::uint32_t farSide[2];
};

// Tried in this order, each pair first as written, then reversed.
constexpr Classification kTables[] = {
    {{{P::kLeft, P::kPosterior}, {P::kAnterior, P::kLeft}, {P::kRight, P::kAnterior}, {P::kPosterior, P::kRight}},
     P::kTransverse, {P::kFeet, P::kHead}, {P::kHead, P::kFeet}},
    {{{P::kPosterior, P::kFeet}, {P::kHead, P::kPosterior}, {P::kAnterior, P::kHead}, {P::kFeet, P::kAnterior}},
     P::kSagittal, {P::kLeft, P::kRight}, {P::kRight, P::kLeft}},
    {{{P::kRight, P::kFeet}, {P::kHead, P::kRight}, {P::kLeft, P::kHead}, {P::kFeet, P::kLeft}},
     P::kCoronal, {P::kPosterior, P::kAnterior}, {P::kAnterior, P::kPosterior}},
};

// Indexed by code, so the letters must stand in the order of the code values.
constexpr wchar_t kLetters[] = L"?LRPAHF";

}

// The search starts at kLeft, so the placeholder '?' is not taken for a letter; whatever matches
// nothing gives kNone.
std::uint32_t PatientOrientation::LetterToCode(wchar_t letter)
{
    for (std::uint32_t code = kLeft; code <= kFeet; ++code)
        if (kLetters[code] == letter)
            return code;
    return kNone;
}

wchar_t PatientOrientation::CodeToLetter(std::uint32_t code, wchar_t fallback)
{
    return code >= kLeft && code <= kFeet ? kLetters[code] : fallback;
}

std::wstring PatientOrientation::ToLetters() const
{
    if (!IsValid())
        return {};
    std::wstring text;
    text += CodeToLetter(rowCode, L'?');
    text += L'\\';
    text += CodeToLetter(columnCode, L'?');
    return text;
}

std::uint32_t PatientOrientation::Opposite(std::uint32_t code)
{
    switch (code) {
    case kLeft: return kRight;
    case kRight: return kLeft;
    case kPosterior: return kAnterior;
    case kAnterior: return kPosterior;
    case kHead: return kFeet;
    case kFeet: return kHead;
    default: return kNone;
    }
}

// Clearing the flags first makes the object invalid when either code is kNone, because Set then
// returns without storing anything.
void PatientOrientation::Init(std::uint32_t row, std::uint32_t column)
{
    flags = 0;
    Set(row, column);
}

// An unknown code leaves the previous orientation in place. The tables, with their reversals,
// cover the 24 pairs of two different axes; a pair on one axis, such as left with right, becomes
// valid but stays kUnclassified with no sides.
void PatientOrientation::Set(std::uint32_t row, std::uint32_t column)
{
    if (row == kNone || column == kNone)
        return;
    planeKind = kUnclassified;
    viewerSide = kNone;
    farSide = kNone;
    rowCode = row;
    columnCode = column;
    flags |= kValid;
    // Row left and column feet match no pair as written. Reversed, they match the last coronal
    // pair, so viewerSide is kAnterior and farSide kPosterior.
    for (const Classification& table : kTables) {
        for (int reversed = 0; reversed < 2; ++reversed) {
            const std::uint32_t first = reversed ? column : row;
            const std::uint32_t second = reversed ? row : column;
            for (const auto& pair : table.pairs) {
                if (pair[0] == first && pair[1] == second) {
                    planeKind = table.planeKind;
                    viewerSide = table.viewerSide[reversed];
                    farSide = table.farSide[reversed];
                    return;
                }
            }
        }
    }
}

// Reads the characters at 0 and 2 only. L\PH gives left and posterior; in LA\F the character at 2
// is the separator, which has no code, so the orientation stays as it was.
void PatientOrientation::SetFromDicom(const wchar_t* text)
{
    if (text == nullptr || text[0] == L'\0' || text[1] == L'\0' || text[2] == L'\0')
        return;
    Set(LetterToCode(text[0]), LetterToCode(text[2]));
}

void PatientOrientation::ApplyOrientationChange(std::int32_t operation)
{
    if (!IsValid())
        return;
    // Operations 2, 4 and 6 are a quarter turn clockwise, a half turn and a quarter turn back; 1
    // and 5 flip top-bottom and left-right; 3 and 7 mirror along the diagonals. With L\P,
    // operation 2 brings the A of the top edge to the right and gives A\L. Other numbers change
    // nothing.
    const std::uint32_t r = rowCode;
    const std::uint32_t c = columnCode;
    const std::uint32_t rOpposite = Opposite(r);
    const std::uint32_t cOpposite = Opposite(c);
    switch (operation) {
    case 1: Set(r, cOpposite); break;
    case 2: Set(cOpposite, r); break;
    case 3: Set(c, r); break;
    case 4: Set(rOpposite, cOpposite); break;
    case 5: Set(rOpposite, c); break;
    case 6: Set(c, rOpposite); break;
    case 7: Set(cOpposite, rOpposite); break;
    default: break;
    }
}

// Rows run from left to right and columns from top to bottom, so the stored codes name the right
// and bottom edges and their opposites the left and top ones.
std::uint32_t PatientOrientation::CodeAtImageSide(int side) const
{
    switch (side) {
    case ImageData::kSideLeft: return Opposite(rowCode);
    case ImageData::kSideRight: return rowCode;
    case ImageData::kSideTop: return Opposite(columnCode);
    case ImageData::kSideBottom: return columnCode;
    default: return kNone;
    }
}

// Finds the image edge that carries the code, then the display side showing that edge. A direction
// along the viewing axis, such as head in a transverse image, is at no edge and gives kNotShown.
int PatientOrientation::ScreenSideOf(std::uint32_t code, const ImageData::ImageProcessingType& processing) const
{
    if (!IsValid())
        return kNotShown;
    int imageSide = kNotShown;
    if (code == Opposite(rowCode))
        imageSide = ImageData::kSideLeft;
    else if (code == Opposite(columnCode))
        imageSide = ImageData::kSideTop;
    else if (code == rowCode)
        imageSide = ImageData::kSideRight;
    else if (code == columnCode)
        imageSide = ImageData::kSideBottom;
    else
        return kNotShown;
    // ShownImageSide maps from display side to image side, so the inverse is found by trying all
    // four.
    for (int displaySide : {ImageData::kSideLeft, ImageData::kSideTop, ImageData::kSideRight, ImageData::kSideBottom})
        if (ImageData::ShownImageSide(processing.orientation, displaySide) == imageSide)
            return displaySide;
    return kNotShown;
}

std::uint32_t PatientOrientation::DefaultAlignment(const ImageData::ImageProcessingType& processing) const
{
    if (!IsValid())
        return 0x11;
    std::uint32_t right = rowCode;
    std::uint32_t left = Opposite(rowCode);
    // The edges are taken as displayed only when no flag besides kOriented is set; otherwise the
    // image's own edges decide.
    if ((processing.flags & ~ImageData::ImageProcessingType::kOriented) == 0) {
        right = CodeAtImageSide(ImageData::ShownImageSide(processing.orientation, ImageData::kSideRight));
        left = CodeAtImageSide(ImageData::ShownImageSide(processing.orientation, ImageData::kSideLeft));
    }
    // Only the front-to-back axis matters: P\F without reorientation has posterior at the right
    // and gives 0x41, A\F gives 0x21, and L\F falls through to 0x11.
    if (right == kPosterior)
        return 0x41;
    if (right == kAnterior || left == kPosterior)
        return 0x21;
    if (left == kAnterior)
        return 0x41;
    return 0x11;
}

void PatientOrientation::ApplyHangingConvention(ImageData::ImageProcessingType& processing,
                                                const wchar_t* laterality, bool reverse) const
{
    using Operation = ImageData::ImageProcessingType::OrientationOperation;
    // Only a laterality of exactly one letter takes part.
    const bool single = laterality != nullptr && laterality[0] != L'\0' && laterality[1] == L'\0';
    // Without a usable laterality both are false, and only the steps that do not depend on it
    // remain.
    const bool isLeft = single && laterality[0] == L'L';
    const bool isRight = single && laterality[0] == L'R';
    if (IsValid()) {
        switch (Opposite(columnCode)) {  // the letter at the top edge
        case kLeft:
            if (isRight)
                processing.ApplyOrientationOperation(Operation::FlipTopBottom);
            break;
        case kRight:
            if (isLeft)
                processing.ApplyOrientationOperation(Operation::FlipTopBottom);
            break;
        // The turn takes posterior from the top to the right edge; a left laterality then moves it
        // to the left. The anterior case ends with posterior on the same sides.
        case kPosterior:
            processing.ApplyOrientationOperation(Operation::TurnRight);
            if (isLeft)
                processing.ApplyOrientationOperation(Operation::FlipLeftRight);
            break;
        case kAnterior:
            processing.ApplyOrientationOperation(Operation::TurnRight);
            if (isRight)
                processing.ApplyOrientationOperation(Operation::FlipLeftRight);
            break;
        case kFeet:
            processing.ApplyOrientationOperation(Operation::FlipTopBottom);
            break;
        default:
            break;
        }
        // Judges the stored orientation, not the result of the steps above. After a right turn
        // this edge is at the top, so left, right and feet are again handled by a top-bottom flip.
        // For L\A with laterality L the steps are TurnRight, FlipLeftRight, FlipTopBottom.
        switch (Opposite(rowCode)) {  // the letter at the left edge
        case kLeft:
            if (isRight)
                processing.ApplyOrientationOperation(Operation::FlipTopBottom);
            break;
        case kRight:
            if (isLeft)
                processing.ApplyOrientationOperation(Operation::FlipTopBottom);
            break;
        case kPosterior:
            if (isRight)
                processing.ApplyOrientationOperation(Operation::FlipLeftRight);
            break;
        case kAnterior:
            if (isLeft)
                processing.ApplyOrientationOperation(Operation::FlipLeftRight);
            break;
        case kFeet:
            processing.ApplyOrientationOperation(Operation::FlipTopBottom);
            break;
        default:
            break;
        }
    }
    // Comes last, so it mirrors the finished arrangement, and applies even when no orientation is
    // known.
    if (reverse)
        processing.ApplyOrientationOperation(Operation::FlipLeftRight);
}
