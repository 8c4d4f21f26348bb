/*
 * Maps each text role of a quote picture to a size and a weight through two constexpr switches,
 * beside an array that lists the roles. The layout hands its measuring function only the role, so
 * measured widths match the drawn text as long as measuring and drawing both take size and weight
 * from here.
 */
#pragma once

#include <array>

namespace tarnel {

// The text roles of a quote picture; the renderer turns each into a typeface of its size and weight.
enum class QuotePictureFont { title, number, company, body, bold, small, smallBold, header, total, footer };

// The count is kept by hand: a role added to the enum but not here still compiles and is just
// absent from the list.
inline constexpr std::array<QuotePictureFont, 10> allQuotePictureFonts{
    QuotePictureFont::title, QuotePictureFont::number, QuotePictureFont::company,   QuotePictureFont::body,
    QuotePictureFont::bold,  QuotePictureFont::small,  QuotePictureFont::smallBold, QuotePictureFont::header,
    QuotePictureFont::total, QuotePictureFont::footer};

enum class QuotePictureFontWeight { light, regular, semibold, bold };

constexpr double fontSize(QuotePictureFont font)
{
    switch (font) {
    case QuotePictureFont::title:
        return 54;
    case QuotePictureFont::number:
        return 23;
    case QuotePictureFont::company:
        return 25;
    case QuotePictureFont::body:
    case QuotePictureFont::bold:
        return 22;
    case QuotePictureFont::small:
    case QuotePictureFont::smallBold:
    case QuotePictureFont::header:
        return 19;
    case QuotePictureFont::total:
        return 26;
    case QuotePictureFont::footer:
        return 16;
    }
    // Reached only by a value outside the enumerators, which then gets the body size.
    return 22;
}

constexpr QuotePictureFontWeight fontWeight(QuotePictureFont font)
{
    switch (font) {
    case QuotePictureFont::title:
        return QuotePictureFontWeight::light;
    case QuotePictureFont::number:
        return QuotePictureFontWeight::semibold;
    case QuotePictureFont::company:
    case QuotePictureFont::bold:
    case QuotePictureFont::smallBold:
    case QuotePictureFont::header:
    case QuotePictureFont::total:
        return QuotePictureFontWeight::bold;
    case QuotePictureFont::body:
    case QuotePictureFont::small:
    case QuotePictureFont::footer:
        return QuotePictureFontWeight::regular;
    }
    return QuotePictureFontWeight::regular;
}

}  // namespace tarnel
