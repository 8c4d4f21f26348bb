/*
 * Turns the store's themes into gallery cards and carries out the card menu's actions on them. The
 * store is either set by the caller or taken from the engine's themed root once the component is
 * complete. `cardsChanged` goes out when the theme list differs or the store is replaced, after
 * the cached custom cards are dropped; `changed` covers marks, counts and the draft. The actions
 * look their theme up by id through `find`, and those that answer with a notice return an empty
 * text when nothing was done. Built-in themes can be listed, copied as a code and exported even
 * without a store.
 */
#include "app/models/appearance/ThemeGallery.h"

#include "app/models/appearance/ThemeStore.h"
#include "app/platform/ChoosePlace.h"
#include "app/platform/QtText.h"
#include "app/theme/ThemedRoot.h"
#include "core/storage/AtomicFile.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tarnel {

namespace {

QString quotedName(const Theme& theme) { return QStringLiteral("“%1”").arg(qtText(theme.name)); }

// A failure's own description as a sentence: the system's words for the error, never its path.
QString saveFailure(const std::error_code& code)
{
    // The text comes from the code alone, so "Permission denied" becomes "Couldn't save the theme
    // file: Permission denied." The full stop is added only when the system's text lacks one.
    QString description = QString::fromStdString(code.message());
    if (description.isEmpty()) description = QStringLiteral("The file could not be written");
    if (!description.endsWith(QLatin1Char('.'))) description += QLatin1Char('.');
    return QStringLiteral("Couldn't save the theme file: ") + description;
}

}  // namespace

ThemeGallery::ThemeGallery(QObject* parent)
    : QObject(parent)
{
}

void ThemeGallery::componentComplete()
{
    QQmlEngine* engine = qmlEngine(this);
    // A store set beforehand stays. An object made outside QML has no engine and keeps none until
    // `setStore`.
    if (!themes_ && engine) setStore(ThemedRoot::of(*engine)->store());
}

void ThemeGallery::setStore(ThemeStore* themes)
{
    // Without this, the old store would go on signalling here, and setting the same store twice
    // would deliver every signal twice.
    if (themes_) disconnect(themes_, nullptr, this, nullptr);
    themes_ = themes;
    if (themes_) {
        // Slots run in the order they were connected, so views hear of a new card before `changed`
        // makes them read which one is marked.
        connect(themes_, &ThemeStore::settingsChanged, this, &ThemeGallery::followThemes);
        connect(themes_, &ThemeStore::settingsChanged, this, &ThemeGallery::changed);
        connect(themes_, &ThemeStore::draftChanged, this, &ThemeGallery::changed);
    }
    // A copy by value, because `followThemes` compares it with the store's list later to see
    // whether the themes differ.
    listed_ = themes_ ? themes_->settings().themes : std::vector<Theme>();
    // Must come before the signal: views read the cards while it is being emitted and would get
    // the old ones from the cache.
    customs_.reset();
    Q_EMIT cardsChanged();
    Q_EMIT changed();
}

void ThemeGallery::followThemes()
{
    // Settings also change when another theme is put in use; the list is then equal and the cards
    // stay. A store that has gone does not stop here, so its cards are cleared.
    if (themes_ && themes_->settings().themes == listed_) return;
    listed_ = themes_ ? themes_->settings().themes : std::vector<Theme>();
    customs_.reset();
    Q_EMIT cardsChanged();
}

void ThemeGallery::setDark(bool dark)
{
    if (dark_ == dark) return;
    dark_ = dark;
    // Each card already holds its light and dark looks, so no card has to be rebuilt.
    Q_EMIT changed();
}

ThemeCardRow ThemeGallery::card(const Theme& theme) const
{
    ThemeCardRow card;
    card.id = qtText(theme.id);
    card.name = qtText(theme.name);
    card.description = theme.description.empty() ? QStringLiteral("Your theme") : qtText(theme.description);
    card.isPreset = theme.isPreset();
    card.lightLook = looks_.looks(theme, ThemeScheme::light);
    card.darkLook = looks_.looks(theme, ThemeScheme::dark);
    return card;
}

QList<ThemeCardRow> ThemeGallery::presets() const
{
    // Built on first request and kept for the gallery's life, since nothing here resets them.
    if (!presets_) {
        presets_.emplace();
        for (const Theme& theme : Theme::presets()) presets_->append(card(theme));
    }
    return *presets_;
}

QList<ThemeCardRow> ThemeGallery::customs() const
{
    // Built from `listed_` rather than the store, so the cards match the list last announced. An
    // empty list is cached too: an unset optional means not built yet, not that there are no
    // themes.
    if (!customs_) {
        customs_.emplace();
        for (const Theme& theme : listed_) customs_->append(card(theme));
    }
    return *customs_;
}

QString ThemeGallery::markedID() const
{
    if (!themes_) return {};
    return qtText(themes_->draft() ? themes_->draft()->id : themes_->settings().active);
}

QString ThemeGallery::editingID() const
{
    return themes_ && themes_->draft() ? qtText(themes_->draft()->id) : QString();
}

QString ThemeGallery::countLine() const
{
    const std::size_t count = themes_ ? themes_->settings().themes.size() : 0;
    return QStringLiteral("%1 of %2 themes").arg(count).arg(AppearanceSettings::maxThemes);
}

bool ThemeGallery::canAddTheme() const { return themes_ && themes_->store().canAddTheme(); }

bool ThemeGallery::hasUnsavedChanges() const { return themes_ && themes_->hasUnsavedChanges(); }

bool ThemeGallery::hasDraft() const { return themes_ && themes_->hasDraft(); }

QString ThemeGallery::draftName() const
{
    return themes_ && themes_->draft() ? quotedName(*themes_->draft()) : QString();
}

// A built-in theme wins over a custom one with the same id. A custom result points into the
// store's own vector, so it holds only until the themes change; callers that change them copy what
// they need first.
const Theme* ThemeGallery::find(const QString& id) const
{
    const std::string wanted = id.toStdString();
    if (const Theme* preset = Theme::preset(wanted)) return preset;
    if (!themes_) return nullptr;
    const std::vector<Theme>& themes = themes_->settings().themes;
    const auto found = std::find_if(themes.begin(), themes.end(), [&](const Theme& theme) { return theme.id == wanted; });
    return found == themes.end() ? nullptr : &*found;
}

bool ThemeGallery::choose(const QString& id)
{
    // False means only that unsaved changes need an answer, so an unknown id or a missing store
    // returns true with nothing done.
    if (!themes_ || !find(id)) return true;
    if (themes_->hasUnsavedChanges()) return false;
    discardAndUse(id);
    return true;
}

void ThemeGallery::discardAndUse(const QString& id)
{
    if (!themes_) return;
    // The draft goes first, because `markedID` names the draft's theme as long as there is one.
    themes_->discardDraft();
    themes_->use(id);
}

QString ThemeGallery::duplicate(const QString& id)
{
    const Theme* theme = find(id);
    if (!theme || !canAddTheme() || hasUnsavedChanges()) return {};
    // A copy, because adding a theme can reallocate the vector that `theme` may point into.
    const Theme original = *theme;
    const std::optional<Theme> copy = themes_->store().duplicate(original);
    if (!copy) return {};
    return QStringLiteral("Added %1 to your themes and put it in use.").arg(quotedName(*copy));
}

QString ThemeGallery::copyShareCode(const QString& id)
{
    const Theme* theme = find(id);
    if (!theme) return {};
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(qtText(theme->shareCode()));
    return QStringLiteral("Copied the share code for %1. Paste it in a message: Tarnel on a Linux computer, a "
                          "Windows PC, or a phone can import it.")
        .arg(quotedName(*theme));
}

QString ThemeGallery::fileNameFor(const QString& name)
{
    QString file = name;
    // A slash would be taken as a folder separator, so "Day/Night" is proposed as
    // "Day-Night.json".
    file.replace(QLatin1Char('/'), QLatin1Char('-'));
    return file + QStringLiteral(".json");
}

QString ThemeGallery::proposedFileName(const QString& id) const
{
    const Theme* theme = find(id);
    return theme ? fileNameFor(qtText(theme->name)) : QString();
}

QString ThemeGallery::exportMessage(const QString& id) const
{
    const Theme* theme = find(id);
    return theme ? QStringLiteral("Save %1 as a theme file. Import it on another computer or phone.").arg(quotedName(*theme))
                 : QString();
}

QString ThemeGallery::exportTheme(const QString& id, const QString& path)
{
    const Theme* theme = find(id);
    if (!theme || path.isEmpty()) return {};
    const QString name = quotedName(*theme);
    try {
        AtomicFile::write(std::filesystem::path(path.toStdString()), theme->file(), AtomicFile::Durability::ordinary);
    } catch (const std::filesystem::filesystem_error& error) {
        return saveFailure(error.code());
    } catch (const std::exception&) {
        return saveFailure(std::make_error_code(std::errc::io_error));
    }
    return QStringLiteral("Saved %1 as %2.").arg(name, QFileInfo(path).fileName());
}

void ThemeGallery::chooseExport(const QString& id)
{
    if (!find(id)) return;
    PlaceRequest request;
    request.name = proposedFileName(id);
    request.filter = QStringLiteral("Theme files (*.json)");
    request.message = exportMessage(id);
    request.files = FileKind::document;
    request.folder = exportFolder_;
    // The gallery may be destroyed while the dialog is open; the guarded pointer then turns the
    // answer into nothing.
    const QPointer<ThemeGallery> self(this);
    chooseWithFileDialog(this, request, [self, id](std::optional<QString> path) {
        if (!self || !path) return;
        // The folder is remembered for the next export even when the writing fails.
        self->exportFolder_ = QFileInfo(*path).absolutePath();
        // The id is looked up again here, so a theme deleted in the meantime gives an empty text
        // and no notice.
        const QString text = self->exportTheme(id, *path);
        if (!text.isEmpty()) Q_EMIT self->notice(text);
    });
}

QString ThemeGallery::deleteTitle(const QString& id) const
{
    const Theme* theme = find(id);
    return theme ? QStringLiteral("Delete %1?").arg(quotedName(*theme)) : QString();
}

QString ThemeGallery::deleteTheme(const QString& id)
{
    const Theme* theme = find(id);
    if (!theme || theme->isPreset()) return {};
    const QString name = quotedName(*theme);
    // Name and id are copied before the removal, after which `theme` may point at an erased or
    // shifted element.
    const std::string doomed = theme->id;
    themes_->store().remove(doomed);
    return QStringLiteral("Deleted %1.").arg(name);
}

}  // namespace tarnel

#include "moc_ThemeGallery.cpp"
