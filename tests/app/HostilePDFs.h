#pragma once

#include "app/platform/IsolatedPDFPages.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <chrono>

namespace tarnel::testing {

// PDFs made by hand for the PDF sheet's tests, as an outside probe makes them: a few hundred
// kilobytes that ask for gigabytes, a page 200 inches tall, a header over garbage, a file of
// twenty thousand pages, and a page tree that lists itself. Each is small and made in memory.
namespace HostilePDFs {

struct Page {
    QByteArray mediaBox;  // "0 0 612 792"
    QByteArray content;   // the content stream, uncompressed
    bool compressed = false;
};

// A PDF of `pages` (one content stream each), with a correct cross-reference table.
QByteArray made(const QList<Page>& pages);
// One letter page whose content stream is `megabytes` of "0 0 m 1 1 l S" lines, Flate-compressed
// (80 MB give about 160 KB).
QByteArray pathBomb(int megabytes = 80);
// One page 100 × 14,400 points: a blue band the page's height and a red square in its bottom
// corner.
QByteArray tallPage();
// "%PDF-" over bytes that are no PDF.
QByteArray garbage();
// `count` letter pages sharing one content stream.
QByteArray manyPages(int count);
// A few hundred bytes whose page tree lists itself among its kids, beside one letter page: Qt PDF
// reads it for ever.
QByteArray selfListing();

// While it lives, the drawing process's bounds are short: a file read or drawn until its bound
// spins the reader for a few seconds rather than the whole bound (half a minute under the
// sanitizers). A good PDF of a few pages is still read and drawn well within them.
struct ShortBounds {
    static constexpr std::chrono::milliseconds time{3000};
    ShortBounds()
    {
        IsolatedPDFPages::useBoundTimes(std::min(time, IsolatedPDFPages::readingBound.time),
                                        std::min(time, IsolatedPDFPages::pageBound.time));
    }
    ~ShortBounds() { IsolatedPDFPages::useBoundTimes(IsolatedPDFPages::readingBound.time, IsolatedPDFPages::pageBound.time); }
    ShortBounds(const ShortBounds&) = delete;
    ShortBounds& operator=(const ShortBounds&) = delete;
};

}  // namespace HostilePDFs

}  // namespace tarnel::testing
