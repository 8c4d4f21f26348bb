/*
 * Drives the sheet that shows the drawn pages and offers copying, saving, sharing and drawing
 * again. Pages, paper and errors are read from the picture model at each call, while the view
 * itself holds only a status text. Actions that hand pages out pass through canHandOut first,
 * which refuses during a render and when the pages are stale. Saves answer later through
 * saveAnswered, which becomes the status. Choosing a paper or making again clears the status and
 * starts a new drawing, whose progress returns through the signals connected in setModel.
 */
#include "app/models/pictures/QuotePictureSheetView.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/platform/DesktopFolderOpener.h"
#include "app/platform/QtText.h"
#include "core/pictures/QuotePicture.h"
#include "core/pictures/QuotePicturePapers.h"
#include "core/shell/DesignShortcut.h"

#include <QUrl>
#include <QVariantMap>

namespace tarnel {
namespace {

// " · " and the shortcut as this platform names it.
QString sheetKeyHint(std::string_view designKeys)
{
    return QStringLiteral(" \u00B7 ") + qtText(designShortcutLabel(designKeys));
}

}  // namespace

QuotePictureSheetView::QuotePictureSheetView(QObject* parent) : QObject(parent) {}

void QuotePictureSheetView::setModel(AppModel* model)
{
    if (model_ == model) return;
    // Without this the earlier model's save answers and page changes would still reach the sheet.
    for (const QMetaObject::Connection& watch : watches_) disconnect(watch);
    watches_.clear();
    model_ = model;
    // pictures() looks through model_, so it gives the new picture model only after the assignment
    // above.
    if (QuotePictureModel* drawn = pictures()) {
        watches_ << connect(drawn, &QuotePictureModel::pagesChanged, this, &QuotePictureSheetView::changed)
                 << connect(drawn, &QuotePictureModel::renderingChanged, this, &QuotePictureSheetView::changed)
                 << connect(drawn, &QuotePictureModel::errorChanged, this, &QuotePictureSheetView::changed)
                 << connect(drawn, &QuotePictureModel::saveAnswered, this,
                            [this](const QString& text) { setStatus(text); })
                 << connect(&model_->pictures(), &QuotePictures::staleChanged, this, &QuotePictureSheetView::changed);
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

// Null exactly when no application model is set; the methods below test for that or rely on
// canHandOut having done so.
QuotePictureModel* QuotePictureSheetView::pictures() const { return model_ ? &model_->pictures().model() : nullptr; }

QVariantList QuotePictureSheetView::paperOptions()
{
    QVariantList options;
    for (const QuotePicturePaper paper : allQuotePicturePapers)
        options.append(QVariantMap{{QStringLiteral("value"), qtText(rawValue(paper))},
                                   {QStringLiteral("title"), qtText(paperTitle(paper))}});
    return options;
}

QString QuotePictureSheetView::paper() const
{
    const QuotePictureModel* drawn = pictures();
    return qtText(rawValue(drawn ? drawn->paper() : QuotePicturePaper::letter));
}

// Lists the pages with their texts ready for display. Page 2 of 3 gets the header "Page 2 of 3"
// and the label "Quote picture page 2 of 3"; a single page gets an empty header and the label
// "Quote picture".
QVariantList QuotePictureSheetView::pages() const
{
    QVariantList list;
    const QuotePictureModel* drawn = pictures();
    if (!drawn) return list;
    const int count = drawn->pageCount();
    for (const QuotePicturePage& page : drawn->pages()) {
        const QString numbers = QString::number(page.number) + QStringLiteral(" of ") + QString::number(count);
        list.append(QVariantMap{
            {QStringLiteral("number"), page.number},
            {QStringLiteral("name"), qtText(page.name)},
            {QStringLiteral("source"), QUrl::fromLocalFile(QString::fromStdString(page.file.string()))},
            {QStringLiteral("header"), count > 1 ? QStringLiteral("Page ") + numbers : QString()},
            {QStringLiteral("label"),
             count == 1 ? QStringLiteral("Quote picture") : QStringLiteral("Quote picture page ") + numbers},
        });
    }
    return list;
}

QString QuotePictureSheetView::pageCountText() const
{
    const int count = pictures() ? pictures()->pageCount() : 0;
    // Only one page takes the singular, so no model or no pages reads "0 pages".
    return count == 1 ? QStringLiteral("1 page") : QString::number(count) + QStringLiteral(" pages");
}

bool QuotePictureSheetView::isRendering() const { return pictures() && pictures()->isRendering(); }

bool QuotePictureSheetView::isStale() const { return model_ && model_->pictures().isStale(); }

// Says nothing about whether there are pages. copy looks its page up, share needs a folder, and
// the model's saves return at once without pages.
bool QuotePictureSheetView::canHandOut() const { return model_ && !isRendering() && !isStale(); }

QString QuotePictureSheetView::shareFailure()
{
    return QStringLiteral("Tarnel couldn't open the pictures' folder: this computer has no file manager for it. "
                          "Use Save… or Save PDF… instead.");
}

QString QuotePictureSheetView::staleText() { return qtText(QuotePicture::staleRep); }

QString QuotePictureSheetView::copyLabel() const
{
    const bool one = pictures() && pictures()->pageCount() == 1;
    // The label names page 1 because copyFirst, the action without a page number, takes the front
    // page. The keys are written in the design's notation and turned into this platform's name by
    // sheetKeyHint.
    return (one ? QStringLiteral("Copy picture") : QStringLiteral("Copy page 1")) + sheetKeyHint("⌘C");
}

QString QuotePictureSheetView::saveTip() const
{
    const bool one = pictures() && pictures()->pageCount() == 1;
    return (one ? QStringLiteral("Save as a PNG file") : QStringLiteral("Save every page as PNG files in a folder")) +
           sheetKeyHint("⌘S");
}

QString QuotePictureSheetView::savePDFTip() const
{
    const QuotePicturePaper shown = pictures() ? pictures()->paper() : QuotePicturePaper::letter;
    // The long paper is described by its width alone, since its page has no fixed sheet to name;
    // other papers are named by title.
    const QString page = shown == QuotePicturePaper::longPaper
                             ? QStringLiteral("the paper's width")
                             : QStringLiteral("a sheet of ") + qtText(paperTitle(shown));
    return QStringLiteral("Save every page in one PDF, each page ") + page + sheetKeyHint("⇧⌘S");
}

QString QuotePictureSheetView::statusLine() const
{
    const QuotePictureModel* drawn = pictures();
    // An error from the model outranks the status, so an earlier "Copied" message cannot hide it.
    // With neither, a single space is returned instead of empty text, which keeps the line's
    // height in a view sized by its text.
    if (drawn && drawn->error()) return qtText(*drawn->error());
    return status_.isEmpty() ? QStringLiteral(" ") : status_;
}

void QuotePictureSheetView::setStatus(QString status)
{
    status_ = std::move(status);
    Q_EMIT changed();
}

void QuotePictureSheetView::choosePaper(const QString& raw)
{
    QuotePictureModel* drawn = pictures();
    const std::optional<QuotePicturePaper> chosen = quotePicturePaperFromRaw(raw.toStdString());
    // An unknown value, the paper already shown and a choice made during a render are all ignored,
    // before the preferences are touched.
    if (!drawn || !chosen || *chosen == drawn->paper() || drawn->isRendering()) return;
    Preferences changed = model_->preferences();
    changed.quotePicturePaper = *chosen;
    // The choice is stored before make(), which is passed no paper itself.
    model_->setPreferences(std::move(changed));
    setStatus({});
    model_->pictures().make();
}

void QuotePictureSheetView::copy(int number)
{
    QuotePictureModel* drawn = pictures();
    // The number counts from 1 and is looked up, not used as an index. An unknown number gives
    // null and nothing is copied.
    const QuotePicturePage* page = drawn ? drawn->page(number) : nullptr;
    if (!page || !canHandOut()) return;
    model_->pictures().copy(*page);
    setStatus(drawn->pageCount() == 1 ? QStringLiteral("Copied. Paste it into a message.")
                                      : QStringLiteral("Page ") + QString::number(number) +
                                            QStringLiteral(" copied. Paste it into a message."));
}

void QuotePictureSheetView::copyFirst()
{
    if (pictures() && !pictures()->pages().empty()) copy(pictures()->pages().front().number);
}

void QuotePictureSheetView::save()
{
    // A true canHandOut implies a model, so pictures() cannot be null here. This overload reports
    // through saveAnswered, and a cancelled dialog leaves the status as it was.
    if (canHandOut()) pictures()->save();
}

void QuotePictureSheetView::savePDF()
{
    if (canHandOut()) pictures()->savePDF();
}

void QuotePictureSheetView::share()
{
    const QuotePictureModel* drawn = pictures();
    // The order matters: canHandOut is false without a model, so drawn is not dereferenced when
    // null. No folder means no pages to show.
    if (!canHandOut() || !drawn->folderPath()) return;
    model_->pictures().folderOpener().open(*drawn->folderPath(), *this, [this](bool opened) {
        // Only a failure is reported; when the folder opens, the status stays unchanged.
        if (!opened) setStatus(shareFailure());
    });
}

void QuotePictureSheetView::makeAgain()
{
    // Stale pages do not stop this, unlike the actions that hand pages out, because drawing again
    // is how they are replaced.
    if (!model_ || isRendering()) return;
    setStatus({});
    model_->pictures().make();
}

// Clears just this view's message; the pages and the model's error are untouched.
void QuotePictureSheetView::reset() { setStatus({}); }

void QuotePictureSheetView::close()
{
    // The model removes the page files. The status is not cleared here, which is left to reset.
    if (QuotePictureModel* drawn = pictures()) drawn->close();
}

}  // namespace tarnel

#include "moc_QuotePictureSheetView.cpp"
