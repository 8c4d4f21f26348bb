#pragma once

#include "app/platform/IsolatedPDFPages.h"
#include "core/assistant/ListPages.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSizeF>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnel {

// The first pages of a PDF of a cabinet list drawn into pictures for the AI, blank pages left out.
// Stateless; runs off the main thread.
class ListPDFFile {
public:
    static constexpr std::string_view locked = "That PDF is locked with a password. Open it, save or print a copy "
                                               "without the password, and read that, or take a screenshot of the list.";
    static constexpr std::string_view blank =
        "Tarnel found nothing on the pages of that PDF. Try a screenshot of the list instead.";

    // The drawing was stopped; never shown.
    class Stopped : public std::runtime_error {
    public:
        Stopped() : std::runtime_error("The PDF's pages were no longer wanted.") {}
    };

    struct Drawn {
        QImage image;  // opaque, on white
        bool blank = false;
    };

    using IsCurrent = std::function<bool()>;
    using Progress = std::function<void(int page, int of)>;

    // "%PDF-" within the first 1024 bytes, whatever the file's name.
    static bool isPDF(QByteArrayView bytes);
    static std::string cannotDraw(int page);
    // Page `index` of `pdf`, `points` in size (its rotation applied), drawn by the bounded drawing
    // process with its longer side at 1568 pixels; none when it cannot be drawn (or ran past its
    // bound).
    static std::optional<Drawn> draw(const IsolatedPDFPages::Document& pdf, QSizeF points, int index);
    // The file read by the bounded drawing process (one it cannot read within its bound is damaged)
    // and its first pages drawn there. Throws AssistantFailure, or Stopped once `isCurrent` turns
    // false (asked before the first page and after each one).
    static ListPDF pages(const QByteArray& bytes, const IsCurrent& isCurrent, const Progress& progress);
};

}  // namespace tarnel
