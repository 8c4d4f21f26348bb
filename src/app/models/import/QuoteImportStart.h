#pragma once

#include "core/pictures/PictureQuote.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

class QMimeData;

namespace tarnel {

// What the quote import sheet opens with, read from the clipboard at the moment it is asked for:
// the copied text, a quote picture when one is there, and a sentence for a picture that could not
// be taken while no text stands in for it.
struct QuoteImportStart {
    std::string text;
    std::optional<PictureQuote> picture;
    std::optional<std::string> error;

    static constexpr std::string_view unreadableFile = "Tarnel couldn't read that picture.";

    // A picture read and checked, or the sentence that says why it cannot be imported.
    using Outcome = std::variant<PictureQuote, std::string>;

    // Text alone, as an assistant's hand-off brings it.
    static QuoteImportStart ofText(std::string text) { return {std::move(text), std::nullopt, std::nullopt}; }
    // PNG data first, then TIFF data (never a quote), then the first file link when it names a
    // picture; otherwise the text alone. `pasted` stands in for the clipboard's own text when given.
    static QuoteImportStart read(const QMimeData* clipboard, std::optional<std::string> pasted = std::nullopt);

    // A picture's bytes or file, read and its carried quote checked by reading its summary.
    static Outcome fromData(const QByteArray& png);
    // Anything but a regular file (a link to one is followed) is refused before it is opened.
    static Outcome fromFile(const QString& path);
    // Whether the file's name says it is a picture.
    static bool namesPicture(const QString& path);
};

}  // namespace tarnel
