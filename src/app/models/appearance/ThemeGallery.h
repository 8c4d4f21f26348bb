#pragma once

#include "app/models/appearance/ThemeCardRow.h"
#include "app/models/appearance/ThemePreviewLooks.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

namespace tarnel {

class ThemeStore;

// What the appearance window's gallery shows and does: the built-in and custom themes as cards
// (with their previews' colours and corners in both schemes, `dark` telling the window's), and
// the card menu's operations on the theme store of the window's engine. Texts it answers are the
// window's notices. The cards change only with the themes, so choosing a theme moves the marks
// alone and the views keep their cards, whatever scheme it brings.
class ThemeGallery : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(QList<tarnel::ThemeCardRow> presets READ presets NOTIFY cardsChanged)
    Q_PROPERTY(QList<tarnel::ThemeCardRow> customs READ customs NOTIFY cardsChanged)
    // The theme in use (the draft's while there is one) and the theme being customized, if any.
    Q_PROPERTY(QString markedID READ markedID NOTIFY changed)
    Q_PROPERTY(QString editingID READ editingID NOTIFY changed)
    Q_PROPERTY(QString countLine READ countLine NOTIFY changed)
    Q_PROPERTY(bool canAddTheme READ canAddTheme NOTIFY changed)
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY changed)
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY changed)
public:
    explicit ThemeGallery(QObject* parent = nullptr);

    // A gallery over a store of the caller's, as the benchmark builds one.
    void setStore(ThemeStore* themes);

    bool dark() const { return dark_; }
    void setDark(bool dark);
    QList<ThemeCardRow> presets() const;
    QList<ThemeCardRow> customs() const;
    QString markedID() const;
    QString editingID() const;
    QString countLine() const;
    bool canAddTheme() const;
    bool hasUnsavedChanges() const;
    bool hasDraft() const;

    // Uses the theme unless a draft has unsaved changes: then false, and the window asks first.
    Q_INVOKABLE bool choose(const QString& id);
    // Discards the draft, then uses the theme: the discard confirmation's answer.
    Q_INVOKABLE void discardAndUse(const QString& id);
    Q_INVOKABLE QString duplicate(const QString& id);
    Q_INVOKABLE QString copyShareCode(const QString& id);
    Q_INVOKABLE QString proposedFileName(const QString& id) const;
    Q_INVOKABLE QString exportMessage(const QString& id) const;
    // Writes the theme's file to `path` at once (whole or not at all); the notice tells how it went.
    Q_INVOKABLE QString exportTheme(const QString& id, const QString& path);
    // Asks for a place with the desktop's dialog, then exports there; the notice comes by `notice`.
    Q_INVOKABLE void chooseExport(const QString& id);
    Q_INVOKABLE QString deleteTitle(const QString& id) const;
    Q_INVOKABLE QString deleteTheme(const QString& id);
    Q_INVOKABLE QString draftName() const;

    static QString fileNameFor(const QString& name);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void changed();
    void cardsChanged();
    void notice(const QString& text);

private:
    ThemeCardRow card(const Theme& theme) const;
    const Theme* find(const QString& id) const;
    // Tells the views of new cards when the custom themes are no longer those listed.
    void followThemes();

    QPointer<ThemeStore> themes_;
    bool dark_ = false;
    // The cards as last asked for, made again only after `cardsChanged`.
    mutable ThemePreviewCache looks_;
    mutable std::optional<QList<ThemeCardRow>> presets_;
    mutable std::optional<QList<ThemeCardRow>> customs_;
    std::vector<Theme> listed_;
    QString exportFolder_;
};

}  // namespace tarnel
