/*
 * Brings a theme into the store from pasted text, the clipboard or a chosen file. A file is
 * checked for size and encoding, then goes through `importText` like pasted text, so both are
 * parsed and added the same way. Answers are maps holding either "problem" or "done" with a
 * sentence to show; a file that could be decoded also returns its "text".
 */
#include "app/models/appearance/ThemeImport.h"

#include "app/models/appearance/ThemeStore.h"
#include "app/platform/ChoosePlace.h"
#include "app/platform/QtText.h"
#include "app/theme/ThemedRoot.h"
#include "core/theme/Theme.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QStringDecoder>

namespace tarnel {

namespace {

const QString notATheme = QStringLiteral(
    "That isn't a Tarnel theme. Paste the whole share code, from brimmoral-theme:v1. to its end, or a theme file's text.");
const QString unreadableFile = QStringLiteral(
    "Couldn't read that file as a theme. Theme files are small JSON files that Export Theme File saves.");

QVariantMap problemAnswer(const QString& text) { return {{QStringLiteral("problem"), text}}; }

}  // namespace

ThemeImport::ThemeImport(QObject* parent) : QObject(parent) {}

void ThemeImport::setStore(ThemeStore* themes) { themes_ = themes; }

void ThemeImport::componentComplete()
{
    QQmlEngine* engine = qmlEngine(this);
    // A store given through `setStore` is kept; the engine's is only the fallback.
    if (!themes_ && engine) themes_ = ThemedRoot::of(*engine)->store();
}

QString ThemeImport::prefill(const QString& clipboard)
{
    // The length is tested first, so an oversized clipboard is never searched. The prefix may
    // stand anywhere, which lets a code inside a longer message through, while a theme file's text
    // without it is not offered.
    const bool fits = static_cast<std::size_t>(clipboard.size()) <= Theme::maxImportLength;
    return fits && clipboard.contains(qtText(Theme::sharePrefix)) ? clipboard : QString();
}

QString ThemeImport::clipboardCode() const { return prefill(QGuiApplication::clipboard()->text()); }

QVariantMap ThemeImport::importText(const QString& text)
{
    // The limit counts UTF-16 units, as the text was pasted.
    if (static_cast<std::size_t>(text.size()) > Theme::maxImportLength) return problemAnswer(notATheme);
    // The parser receives UTF-8, which can be longer than the length just measured: "é" is one
    // unit but two bytes.
    const std::optional<Theme> theme = Theme::fromText(text.toStdString());
    if (!theme) return problemAnswer(notATheme);
    const std::optional<Theme> added = themes_ ? themes_->store().addImported(*theme) : std::nullopt;
    if (!added)
        return problemAnswer(QStringLiteral("You have %1 themes. Delete one to import another.")
                                 .arg(AppearanceSettings::maxThemes));
    return {{QStringLiteral("done"), QStringLiteral("Imported “%1” and put it in use.").arg(qtText(added->name))}};
}

QVariantMap ThemeImport::importFile(const QString& path)
{
    const QFileInfo info(path);
    // The size is known before a byte is read: a large file is refused unread.
    if (!info.isFile() || static_cast<std::size_t>(info.size()) > Theme::maxImportLength)
        return problemAnswer(unreadableFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return problemAnswer(unreadableFile);
    // One byte beyond the limit is requested so that a file that grew after the size check shows
    // itself: with a limit of 100, reading 101 bytes means refusal.
    const QByteArray bytes = file.read(static_cast<qint64>(Theme::maxImportLength) + 1);
    if (file.error() != QFileDevice::NoError || static_cast<std::size_t>(bytes.size()) > Theme::maxImportLength)
        return problemAnswer(unreadableFile);
    // Stateless makes a character cut off at the end of the file an error instead of being held
    // back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing the result in a QString runs the decoding, so `hasError` below has something to
    // report.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return problemAnswer(unreadableFile);
    QVariantMap answer = importText(text);
    // Added whether or not the import succeeded, so the caller also has the text of a file that
    // was no theme.
    answer.insert(QStringLiteral("text"), text);
    return answer;
}

void ThemeImport::chooseFile()
{
    // The file may be chosen after this object is gone; then nothing is read or signalled.
    const QPointer<ThemeImport> self(this);
    chooseFileToRead(this, QStringLiteral("Choose a theme file"), QStringLiteral("Theme files (*.json *.txt)"),
                     FileKind::document, folder_,
                     [self](const QString& path) {
                         if (self) Q_EMIT self->fileImported(self->importFile(path));
                     });
}

}  // namespace tarnel

#include "moc_ThemeImport.cpp"
