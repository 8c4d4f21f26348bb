#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QSizeF>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string_view>

class QThreadPool;

namespace tarnel {

// PDFs read and their pages drawn in a separate process (`tarnel-pdf-pages`), each reading and
// drawing bounded in time and in memory: the bytes come from outside, a small file can ask for
// gigabytes and minutes of drawing, and one whose page tree lists itself is read for ever. Nothing
// of a PDF is parsed in the application. A reading or page past its bound comes back as such, and
// the application is unaffected. Calls block until the answer comes or the bound stopped the work,
// so they belong off the GUI thread; they may come from any thread, one at a time.
class IsolatedPDFPages {
public:
    struct Bound {
        std::chrono::milliseconds time;
        std::uint64_t memoryBytes;
    };
#ifdef TARNEL_SANITIZED
    // The sanitizers make the drawing process several times slower, and a loaded machine with
    // two cores slower still: a 20,000-page file's first page missed three times the bound there.
    static constexpr int slowdown = 6;
#else
    static constexpr int slowdown = 1;
#endif
    // What one page of a sheet, a print or a list may cost.
    static constexpr Bound pageBound{std::chrono::milliseconds(1500 * slowdown), std::uint64_t{1} << 30};
    // What reading a PDF's page count and sizes may cost: a large real file's page tree (20,000
    // pages) takes most of a second on a busy two-core machine, more than one page's drawing.
    static constexpr Bound readingBound{std::chrono::milliseconds(4000 * slowdown), std::uint64_t{1} << 30};
    // The bounds of the readings and drawings that name none: `readingBound` and `pageBound`, unless
    // tests chose other times with `useBoundTimes` (a file read for ever then spins the reader for seconds
    // rather than the sanitized build's half minute).
    static Bound defaultReadingBound();
    static Bound defaultPageBound();
    static void useBoundTimes(std::chrono::milliseconds reading, std::chrono::milliseconds page);

    // What a reading or drawing that found no drawing process to do it says: Tarnel's fault, not the file's.
    static constexpr std::string_view noReaderSentence = "Tarnel's PDF reader is missing or damaged. Reinstall Tarnel.";

    enum class Outcome {
        drawn,
        unreadable,  // not a PDF, or no such page
        overBound,   // stopped at its bound, or the system had no room to run the drawing process
        noReader,    // the drawing process is missing or damaged: it is not the one this build made, cannot
                     // be run, or ends before it is ready
        otherBuild,  // the drawing process is of another build: Tarnel was updated while it was running
    };
    struct Drawing {
        Outcome outcome = Outcome::overBound;
        QImage image;  // ARGB32, the part's size; null unless drawn
    };

    // A PDF as read in the drawing process: its pages' sizes, or why it could not be read.
    struct Description {
        enum class Outcome {
            read,
            unreadable,  // not a PDF
            locked,      // locked with a password
            overBound,   // stopped at its bound, or the system had no room to run the drawing process
            stopped,     // no longer wanted: the reading was abandoned
            noReader,    // the drawing process is missing or damaged
            otherBuild,  // the drawing process is of another build
        };
        Outcome outcome = Outcome::overBound;
        QList<QSizeF> pageSizes;  // in points, each page's rotation applied; empty unless read
    };

    // A PDF's bytes, held by the drawing process while this lives (and given again to a new one).
    class Document {
    public:
        explicit Document(QByteArray bytes);
        ~Document();
        Document(const Document&) = delete;
        Document& operator=(const Document&) = delete;

        // `part` (in pixels, within the page) of page `page` (from 0) drawn at `pageSize` pixels.
        Drawing draw(int page, QSize pageSize, QRect part, Bound bound = defaultPageBound()) const;
        // The whole page.
        Drawing draw(int page, QSize pageSize, Bound bound = defaultPageBound()) const;
        // The page count and sizes. Once `stop` is requested, the reading is abandoned at once
        // (the drawing process is stopped with it).
        Description describe(std::stop_token stop = {}, Bound bound = defaultReadingBound()) const;

        std::uint32_t id() const { return id_; }
        const QByteArray& bytes() const { return bytes_; }

    private:
        std::uint32_t id_;
        QByteArray bytes_;
    };

    // What a reading that found no drawing process to do it says (missing or damaged, or of another
    // build); nothing for any other outcome, which is the file's.
    static std::optional<std::string_view> readerProblem(Description::Outcome outcome);

    // The one thread on which the GUI thread's work waits for the drawing process (the PDF sheet's
    // pages and its reading): the process answers one call at a time anyway.
    static QThreadPool& waitingThread();

    // The drawing process's program, found as the optional modules are: beside the running
    // executable or in the package's private folder, else, for a program of this build run from its
    // folder, where the build put it; empty when none is there.
    static std::filesystem::path program();
    // The drawing process's program as `program()` finds it for the executable `executable`.
    static std::filesystem::path programBeside(const std::filesystem::path& executable);
    // The program of the drawing processes started from now on, in place of `program()`; the one
    // running is stopped. Tests play a reader that is missing or damaged with it.
    static void useProgram(std::filesystem::path program);
};

}  // namespace tarnel
