#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class AppModel;
class ThemeStore;

// What the settings' appearance section shows and changes: the active theme, from the theme store
// the window's theme follows, and the light or dark choice of the preferences.
class AppearanceChoices : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QVariantList themeOptions READ themeOptions NOTIFY changed)
    Q_PROPERTY(QString themeID READ themeID NOTIFY changed)
    Q_PROPERTY(bool editingTheme READ editingTheme NOTIFY changed)
    Q_PROPERTY(QVariantList appearanceOptions READ appearanceOptions CONSTANT)
    Q_PROPERTY(QString appearance READ appearance NOTIFY changed)
public:
    explicit AppearanceChoices(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);

    QVariantList themeOptions() const;
    QString themeID() const;
    // A theme is open in the appearance window: the theme is not chosen here meanwhile.
    bool editingTheme() const;
    static QVariantList appearanceOptions();
    QString appearance() const;

    Q_INVOKABLE void chooseTheme(const QString& id);
    // Saves the choice; true when it changed and the light or dark look must be applied again.
    Q_INVOKABLE bool chooseAppearance(const QString& choice);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    AppModel* model_ = nullptr;
    QPointer<ThemeStore> themes_;
    QMetaObject::Connection preferencesWatch_;
};

}  // namespace tarnel
