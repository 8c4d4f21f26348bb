#pragma once

#include "app/models/ModelTask.h"
#include "app/models/appearance/ThemeColorRow.h"
#include "app/models/appearance/ThemeEditorControls.h"
#include "app/models/appearance/ThemePreviewLooks.h"
#include "core/theme/ThemePalette.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQmlPropertyMap>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tarnel {

struct Theme;
class ThemeStore;

// What the theme editor shows of the store's one draft and every change it writes into it: each
// control edits the draft at once through the store, so every window shows it, and nothing is
// stored until Save. The editor's QML only draws these answers. Outcomes for the window's notice
// line come out of `noticed`.
class ThemeEditorModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY changed)
    Q_PROPERTY(QString draftID READ draftID NOTIFY changed)
    // The empty state.
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyExplanation READ emptyExplanation NOTIFY changed)
    Q_PROPERTY(QString customizeTitle READ customizeTitle NOTIFY changed)
    Q_PROPERTY(bool customizeEnabled READ customizeEnabled NOTIFY changed)
    Q_PROPERTY(QString limitNote READ limitNote NOTIFY changed)
    // The draft's fields by name: the 28 choices' raw values, the switches, the sliders' numbers,
    // "wallpaper", "name", "description", "customCSS" and "picture" (whether one is held). Each
    // field tells only its own bindings, so a slider step wakes the controls of that field alone.
    // (Plain objects to QML: the views read their fields by name, and qmllint knows no
    // QQmlPropertyMap type.)
    Q_PROPERTY(QObject* values READ valueObject CONSTANT)
    // The sliders' value texts by field, likewise.
    Q_PROPERTY(QObject* valueTexts READ valueTextObject CONSTANT)
    // The pickers, switches and sliders in the editor's order; `choice`, `switchField` and
    // `slider` give one by its field.
    Q_PROPERTY(QList<tarnel::ThemeEditorChoice> choices READ choices CONSTANT)
    Q_PROPERTY(QList<tarnel::ThemeEditorSwitch> switches READ switches CONSTANT)
    Q_PROPERTY(QList<tarnel::ThemeEditorSlider> sliders READ sliders CONSTANT)
    Q_PROPERTY(QList<tarnel::ThemeEditorOption> wallpaperOptions READ wallpaperOptions CONSTANT)
    Q_PROPERTY(QString effectsHelp READ effectsHelp NOTIFY changed)
    Q_PROPERTY(QString pictureHelp READ pictureHelp CONSTANT)
    // The look being edited ("light" or "dark") and the one the windows show.
    Q_PROPERTY(QString scheme READ scheme WRITE setScheme NOTIFY changed)
    Q_PROPERTY(bool windowDark READ windowDark WRITE setWindowDark NOTIFY changed)
    Q_PROPERTY(QString lookNote READ lookNote NOTIFY changed)
    // The draft's miniature in the look being edited; empty without a draft.
    // These four tell only when they differ after a change.
    Q_PROPERTY(tarnel::ThemePreviewLook previewCard READ previewCard NOTIFY previewCardChanged)
    // The 11 base colours and the 12 extra ones, always all of them.
    Q_PROPERTY(QList<tarnel::ThemeColorRow> colorRows READ colorRows NOTIFY colorRowsChanged)
    Q_PROPERTY(QList<tarnel::ThemeColorRow> extraRows READ extraRows NOTIFY extraRowsChanged)
    Q_PROPERTY(QStringList issues READ issues NOTIFY issuesChanged)
    // Generation.
    Q_PROPERTY(QColor seed READ seed NOTIFY seedChanged)
    Q_PROPERTY(double tint READ tint WRITE setTint NOTIFY seedChanged)
    Q_PROPERTY(QString tintText READ tintText NOTIFY seedChanged)
    Q_PROPERTY(QString tintSpoken READ tintSpoken NOTIFY seedChanged)
    // A chosen picture is being read, away from the windows' thread.
    Q_PROPERTY(bool readingPicture READ readingPicture NOTIFY readingPictureChanged)
    // The footer and the CSS box.
    Q_PROPERTY(bool unsaved READ unsaved NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString cssCount READ cssCount NOTIFY changed)
public:
    // Picks a colour starting at `initial`, with or without opacity; none for a cancel.
    using ColorChooser = std::function<std::optional<QColor>(const QColor& initial, bool alpha, const QString& title)>;
    // Asks for one picture file with the panel's message; answers with the path, never for a cancel.
    using PictureChooser = std::function<void(const QString& message, std::function<void(const QString&)> chosen)>;

    explicit ThemeEditorModel(QObject* parent = nullptr);

    // The store is found through the window's theme when the QML made it; tests give it here.
    void setStore(ThemeStore* store);
    void setChoosers(ColorChooser colors, PictureChooser pictures);

    bool hasDraft() const;
    QString draftID() const;
    QString emptyTitle() const;
    QString emptyExplanation() const;
    QString customizeTitle() const;
    bool customizeEnabled() const;
    QString limitNote() const;
    QQmlPropertyMap* values() { return &values_; }
    QQmlPropertyMap* valueTextMap() { return &valueTexts_; }
    QObject* valueObject() { return &values_; }
    QObject* valueTextObject() { return &valueTexts_; }
    QVariantMap valueTexts() const;
    static const QList<ThemeEditorChoice>& choices();
    static const QList<ThemeEditorSwitch>& switches();
    static const QList<ThemeEditorSlider>& sliders();
    static const QList<ThemeEditorOption>& wallpaperOptions();
    // The control of that field; an empty one (no title, no cases) for any other name.
    Q_INVOKABLE static tarnel::ThemeEditorChoice choice(const QString& field);
    Q_INVOKABLE static tarnel::ThemeEditorSwitch switchField(const QString& field);
    Q_INVOKABLE static tarnel::ThemeEditorSlider slider(const QString& field);
    QString effectsHelp() const;
    static QString pictureHelp();
    QString scheme() const;
    void setScheme(const QString& scheme);
    bool windowDark() const { return windowDark_; }
    void setWindowDark(bool dark);
    QString lookNote() const;
    ThemePreviewLook previewCard() const { return previewCard_; }
    QList<ThemeColorRow> colorRows() const { return colorRows_; }
    QList<ThemeColorRow> extraRows() const { return extraRows_; }
    QStringList issues() const { return issues_; }
    QColor seed() const { return seed_; }
    double tint() const { return tint_; }
    void setTint(double tint);
    QString tintText() const;
    QString tintSpoken() const;
    bool readingPicture() const { return reading_.has_value(); }
    bool unsaved() const;
    QString status() const;
    QString cssCount() const;

    // The editing frame came on screen in a dark or light window: the look and the seed follow.
    Q_INVOKABLE void frameShown(bool dark);
    Q_INVOKABLE void customize();
    // Customizes the theme with that id: a built-in theme as a new copy, a custom one itself.
    Q_INVOKABLE void customizeTheme(const QString& id);
    Q_INVOKABLE void setName(const QString& text);
    Q_INVOKABLE void setDescription(const QString& text);
    Q_INVOKABLE void choose(const QString& field, const QString& raw);
    Q_INVOKABLE void setSwitch(const QString& field, bool on);
    Q_INVOKABLE void moveSlider(const QString& field, double value);
    Q_INVOKABLE void chooseWallpaper(const QString& raw);
    // Return in a hex field: the colour stored when the text is one, and the text the field shows.
    Q_INVOKABLE QString commitColor(const QString& key, const QString& text);
    Q_INVOKABLE QString commitExtra(const QString& key, const QString& text);
    Q_INVOKABLE void pickColor(const QString& key);
    Q_INVOKABLE void pickExtra(const QString& key);
    Q_INVOKABLE void setAutomatic(const QString& key);
    Q_INVOKABLE void pickSeed();
    Q_INVOKABLE void makeBothLooks();
    Q_INVOKABLE void generateFromPicture();
    Q_INVOKABLE void choosePicture();
    Q_INVOKABLE void removePicture();
    Q_INVOKABLE void copyShareCode();
    Q_INVOKABLE void discard();
    Q_INVOKABLE void save();
    // Apply in the CSS box: {css, note} of what the draft now holds and the box's note.
    Q_INVOKABLE QVariantMap applyCSS(const QString& text);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void changed();
    void previewCardChanged();
    void colorRowsChanged();
    void extraRowsChanged();
    void issuesChanged();
    void seedChanged();
    void readingPictureChanged();
    // One sentence for the window's notice line.
    void noticed(const QString& message);

private:
    const Theme* draft() const;
    // Everything drawn from the draft worked out once after a change, and told where it differs.
    void refresh();
    void refreshValues(const Theme* theme);
    QList<ThemeColorRow> builtColorRows(const Theme* theme) const;
    QList<ThemeColorRow> builtExtraRows(const Theme* theme) const;
    ThemeScheme editedScheme() const { return scheme_; }
    void editPalette(const std::function<void(ThemePalette&)>& change);

    // What a chosen picture is read for, and what the thread pool made of it for that.
    enum class PictureUse { colors, wallpaper };
    struct PictureRead {
        std::vector<std::uint8_t> pixels;
        std::optional<QString> dataURL;
    };
    // What reading gave: the picture, or, when it is more than the picture being none, why not.
    struct PictureOutcome {
        std::optional<PictureRead> read;
        std::optional<std::string> refusal;
    };
    // The picture file chosen is read, decoded and made ready for `use` on the thread pool, then
    // used; the unreadable sentence when it does not decode, or the reason it was refused. A later choice drops an earlier one.
    void openPicture(const QString& message, PictureUse use);
    QCoro::Task<> readPicture(QString path, PictureUse use, std::stop_token stop);
    void usePicture(PictureUse use, const PictureRead& read);

    QPointer<ThemeStore> store_;
    ColorChooser colors_;
    PictureChooser pictures_;
    std::optional<ModelTask> reading_;
    QString pictureFolder_;
    ThemeScheme scheme_ = ThemeScheme::light;
    bool windowDark_ = false;
    QColor seed_{0x15, 0x5b, 0x60};
    double tint_ = 0.35;
    QQmlPropertyMap values_;
    QQmlPropertyMap valueTexts_;
    ThemePreviewLook previewCard_;
    QList<ThemeColorRow> colorRows_;
    QList<ThemeColorRow> extraRows_;
    QStringList issues_;
    std::optional<ThemePalette> rowsPalette_;
    ThemeScheme rowsScheme_ = ThemeScheme::light;
};

}  // namespace tarnel
