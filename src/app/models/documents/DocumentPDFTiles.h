#pragma once

#include "app/platform/IsolatedPDFPages.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>

template <typename T>
class QFutureWatcher;

namespace tarnel {

// The parts of the PDF sheet's pages being drawn: one at a time, off the GUI thread, in the bounded
// drawing process; the page that asked last goes first, and a part no page wants any more is never
// drawn. A page whose drawing ran past its bound (or could not be read) is failed for good.
class DocumentPDFTiles : public QObject {
    Q_OBJECT
public:
    // The largest part drawn at once: about a screen's pixels.
    static constexpr int tilePixels = 2048 * 1024;

    struct Tile {
        QSize pageSize;  // the whole page, in pixels
        QRect part;      // within it
        friend bool operator==(const Tile&, const Tile&) = default;
    };

    explicit DocumentPDFTiles(QObject* parent = nullptr);
    ~DocumentPDFTiles() override;

    // The document whose pages are drawn from now on; every wish and failure of the last one ends.
    void setDocument(std::shared_ptr<const IsolatedPDFPages::Document> document);
    // The parts `page` wants drawn now, in place of those it wanted before (none: it wants nothing).
    void want(int page, const QList<Tile>& tiles);
    bool failed(int page) const { return failed_.contains(page); }

    // The grid of parts that covers a page of `pageSize` pixels; those meeting `shown` (pixels).
    static QList<Tile> covering(QSize pageSize, QRect shown);

Q_SIGNALS:
    void drawn(int page, QSize pageSize, QRect part, const QImage& image);
    void pageFailed(int page);

private:
    void next();

    std::shared_ptr<const IsolatedPDFPages::Document> document_;
    struct Wish {
        std::uint64_t stamp = 0;
        QList<Tile> tiles;
    };
    std::map<int, Wish> wanted_;
    std::uint64_t stamp_ = 0;
    std::set<int> failed_;
    QFutureWatcher<IsolatedPDFPages::Drawing>* running_ = nullptr;
};

}  // namespace tarnel
