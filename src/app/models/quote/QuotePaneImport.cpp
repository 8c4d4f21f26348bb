// The quote import sheet's state in the pane: its picture, the reads that change it and the import.
#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/quote/QuotePaneState.h"

#include "core/common/TarnelError.h"
#include "core/common/Text.h"

#include "app/platform/ChoosePlace.h"

namespace tarnel {

QString QuotePaneState::importPictureSummary() const
{
    // The summary may throw, and this getter is read from QML, so a failure becomes an empty text.
    if (!importPicture_) return {};
    try {
        return QString::fromStdString(importPicture_->summary());
    } catch (const std::exception&) {
        return {};
    }
}

bool QuotePaneState::importBusy() const
{
    // A missing quote counts as busy, which turns off both the import and the picture chooser.
    const QuoteModel* quote = this->quote();
    return !quote || quote->isCreating();
}

bool QuotePaneState::canImport() const
{
    // Text such as two spaces trims to nothing and does not enable the import; a picture is enough
    // even with no text.
    return !importBusy() && (importPicture_ || !text::trimmed(importText_).empty());
}

void QuotePaneState::showImportPicture(QuoteImportStart::Outcome outcome)
{
    // The sheet may have been closed before the picture was ready; the outcome is then dropped.
    if (!showingImport_) return;
    if (std::string* error = std::get_if<std::string>(&outcome)) {
        // A picture already shown stays.
        importError_ = std::move(*error);
    } else {
        // `importText_` is left alone, so `useImportText` can bring the editor back with what it
        // held.
        importPicture_ = std::move(std::get<PictureQuote>(outcome));
        importError_.reset();
    }
    Q_EMIT importChanged();
}

void QuotePaneState::showImportPictureFile(const QUrl& file)
{
    // A dropped web address is a URL too, but has no local path to read.
    if (!file.isLocalFile()) {
        showImportPictureMissing();
        return;
    }
    showImportPicture(QuoteImportStart::fromFile(file.toLocalFile()));
}

void QuotePaneState::showImportPictureData(const QByteArray& data)
{
    if (data.isEmpty()) {
        showImportPictureMissing();
        return;
    }
    showImportPicture(QuoteImportStart::fromData(data));
}

void QuotePaneState::showImportPictureMissing() { showImportPicture(std::string("The picture could not be opened.")); }

void QuotePaneState::chooseImportPicture()
{
    if (!showingImport_ || importBusy()) return;
    chooseFileToRead(this, QStringLiteral("Choose a quote picture made by Tarnel."),
                     QStringLiteral("Pictures (*.png *.jpg *.jpeg *.tif *.tiff *.gif *.bmp *.webp *.heic)"),
                     FileKind::picture, importFolder_, [this](const QString& path) { showImportPictureFile(QUrl::fromLocalFile(path)); });
}

void QuotePaneState::useImportText()
{
    if (!importPicture_ && !importError_) return;
    importPicture_.reset();
    importError_.reset();
    Q_EMIT importChanged();
}

void QuotePaneState::runImport()
{
    // The rule of the button is checked again, since QML can call this at any time.
    if (!model_ || !showingImport_ || !canImport()) return;
    try {
        // A picture wins over any text.
        if (importPicture_)
            model_->composer().importQuotePicture(*importPicture_);
        else
            model_->composer().importQuoteText(importText_);
    } catch (const TarnelError& error) {
        // The error's own description is used here. The return below keeps the sheet open with its
        // text or picture, so the user can correct it and try again.
        importError_ = error.errorDescription();
        Q_EMIT importChanged();
        return;
    } catch (const std::exception& error) {
        importError_ = error.what();
        Q_EMIT importChanged();
        return;
    }
    // Reached only after an import that did not throw. Closing may at once open the sheet again
    // with a hand-off that was waiting.
    closeQuoteImport();
}

}  // namespace tarnel
