#pragma once

#include "app/models/documents/DocumentPDFTiles.h"
#include "app/platform/AskToPrint.h"
#include "app/platform/IsolatedPDFPages.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string_view>

class QPrinter;
class QPrinterInfo;

namespace tarnel {

// The PDF shown in the PDF sheet: the document made from the sheet's bytes, remade only when the
// bytes change, so zoom and scroll survive a re-render; its page sizes, read once; its scale
// (fitted to the view's width, or fixed), and printing it. The bytes are read and their pages drawn
// by the bounded drawing process, never here: the sizes arrive a moment after the bytes. Sizes are
// in view points: a page at scale 1 is as many points wide as the PDF says.
class DocumentPDFView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray bytes READ bytes WRITE setBytes NOTIFY documentChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY documentChanged)
    // The bytes are being read: no pages yet, and not known to be unreadable.
    Q_PROPERTY(bool reading READ reading NOTIFY documentChanged)
    // Bytes that do not open as a PDF with pages, or not within the bound: the sheet says so, and
    // nothing prints.
    Q_PROPERTY(bool unreadable READ unreadable NOTIFY documentChanged)
    Q_PROPERTY(QString unreadableText READ shownUnreadableText NOTIFY documentChanged)
    Q_PROPERTY(int loads READ loads NOTIFY documentChanged)
    Q_PROPERTY(qreal viewWidth READ viewWidth WRITE setViewWidth NOTIFY scaleChanged)
    Q_PROPERTY(bool fitsWidth READ fitsWidth NOTIFY scaleChanged)
    Q_PROPERTY(qreal scale READ scale NOTIFY scaleChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY scaleChanged)

public:
    static constexpr qreal margin = 12;
    static constexpr qreal zoomStep = 1.25;
    static constexpr qreal smallestScale = 0.1;
    static constexpr qreal largestScale = 8;
    // Why bytes that do not open as a PDF with pages cannot be shown (after "Could not open the PDF. ").
    static constexpr std::string_view unreadableReason = "Zoho didn't send a readable PDF. Try again in a moment.";
    static constexpr std::string_view pageOverBound =
        "Tarnel couldn't draw this page: it needs more time or memory than a page may take.";

    // Where a page goes on the paper: turned a quarter when its orientation differs from the
    // paper's, scaled down to fit (never up) and centred. `target` is the page's rectangle in the
    // paper's frame, turned with the page when `rotated`, in the paper's units.
    struct Placement {
        bool rotated = false;
        qreal scale = 1;
        QRectF target;
    };

    explicit DocumentPDFView(QObject* parent = nullptr);
    ~DocumentPDFView() override;

    QByteArray bytes() const { return bytes_; }
    void setBytes(const QByteArray& bytes);
    int pageCount() const { return static_cast<int>(pageSizes_.size()); }
    bool reading() const { return reading_; }
    bool unreadable() const { return unreadable_; }
    // What the sheet says of bytes that do not open as a PDF.
    static QString unreadableText();
    // What it says of these bytes: that, or that Tarnel's reader is missing or damaged.
    QString shownUnreadableText() const;
    // Why `bytes` cannot be shown (after "Could not open the PDF. "): nothing when they open as a
    // PDF with at least one page within the drawing process's bound (nothing drawn). Blocks until
    // they are read, or `stop` is requested (then they read as unreadable).
    static std::optional<std::string_view> whyUnopened(const QByteArray& bytes, std::stop_token stop = {});
    int loads() const { return loads_; }
    qreal viewWidth() const { return viewWidth_; }
    void setViewWidth(qreal width);
    bool fitsWidth() const { return fitsWidth_; }
    qreal scale() const;
    qreal contentWidth() const;
    DocumentPDFTiles& tiles() { return tiles_; }
    // The document in the drawing process; none when the bytes are unreadable.
    const std::shared_ptr<const IsolatedPDFPages::Document>& drawable() const { return drawable_; }
    // A page's size in points (its rotation applied); an empty size for a page that does not exist.
    QSizeF pagePoints(int page) const;

    // A page's size at the current scale; an empty size for a page that does not exist.
    Q_INVOKABLE QSizeF pageSize(int page) const;
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    // Exactly 100 %, no longer following the view's width.
    Q_INVOKABLE void actualSize();
    // Following the view's width again.
    Q_INVOKABLE void fit();
    // Asks `ask` how to print (the desktop's dialog when empty), then prints every page under
    // `title` as the job's name with the progress panel up, whose Cancel stops the job.
    void print(const QString& title, const AskToPrint& ask);

    static Placement placement(QSizeF page, QSizeF paper);
    // The paper the print dialog starts on: the printer's default, else the locale's (Letter in
    // the United States).
    static QPageSize startingPaper(const QPrinterInfo& printer, const QLocale& locale);
    // Asked before each page (counted from 0) is drawn; false stops the job there.
    using BeforePage = std::function<bool(int page)>;
    // Every page of the view's document on the printer, placed as `placement` says, in a job named
    // `title`; a page that cannot be drawn within its bound prints its sentence instead. False when
    // `beforePage` stopped it: the job is then aborted.
    static bool printPages(const DocumentPDFView& view, QPrinter& printer, const QString& title,
                           const BeforePage& beforePage = {});

Q_SIGNALS:
    void documentChanged();
    void scaleChanged();

private:
    void setFixedScale(qreal scale);
    void read();
    void show(std::shared_ptr<const IsolatedPDFPages::Document> document, const IsolatedPDFPages::Description& described);

    QByteArray bytes_;
    QList<QSizeF> pageSizes_;
    qreal widestPage_ = 0;
    bool reading_ = false;
    // Stops the reading of the bytes before these.
    std::stop_source readingStop_;
    bool unreadable_ = false;
    // Unreadable because there was no drawing process to read them, and why.
    std::optional<std::string_view> readerProblem_;
    std::shared_ptr<const IsolatedPDFPages::Document> drawable_;
    DocumentPDFTiles tiles_;
    int loads_ = 0;
    qreal viewWidth_ = 0;
    bool fitsWidth_ = true;
    qreal fixedScale_ = 1;
};

}  // namespace tarnel
