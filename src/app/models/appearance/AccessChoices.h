#pragma once

#include <QDate>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class ThemeStore;

// What the appearance window's access tab shows and changes in the theme store of its engine: the
// schedule times as the day's clock shows them, the text size, the four switches and the notes.
// The light or dark mode itself is a preference (`AppearanceChoices`); the note for it is here.
class AccessChoices : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int lightFrom READ lightFrom NOTIFY changed)
    Q_PROPERTY(int darkFrom READ darkFrom NOTIFY changed)
    Q_PROPERTY(double textSize READ textSize NOTIFY changed)
    Q_PROPERTY(QString textPercent READ textPercent NOTIFY changed)
    Q_PROPERTY(bool boldText READ boldText NOTIFY changed)
    Q_PROPERTY(bool increaseContrast READ increaseContrast NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY changed)
    Q_PROPERTY(bool underlineLinks READ underlineLinks NOTIFY changed)
    // Grows with every change the store publishes: bindings on the notes read it.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    explicit AccessChoices(QObject* parent = nullptr);

    void setStore(ThemeStore* themes);

    // The schedule minutes as today's clock in this computer's zone shows them.
    int lightFrom() const;
    int darkFrom() const;
    double textSize() const;
    QString textPercent() const;
    bool boldText() const;
    bool increaseContrast() const;
    bool reduceMotion() const;
    bool underlineLinks() const;
    int revision() const { return revision_; }

    // Stores the time unless it equals the other one; false when refused.
    Q_INVOKABLE bool setLightFrom(int minute);
    Q_INVOKABLE bool setDarkFrom(int minute);
    Q_INVOKABLE void setTextSize(double size);
    Q_INVOKABLE void setSwitch(const QString& key, bool on);
    Q_INVOKABLE void reset();
    Q_INVOKABLE QString modeNote(const QString& mode) const;
    Q_INVOKABLE QString scheduleClash() const;

    // The minute of the day `day`'s clock shows for `minutes` in the local zone: a time the zone
    // skips moves to the next one that exists.
    static int shownMinute(int minutes, QDate day);
    // That time in the locale's short form (7:00 AM in en_US).
    static QString clock(int minutes, QDate day, const QLocale& locale = QLocale());
    // The text size as a whole percentage, halves away from zero.
    static int percent(double size);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void changed();

private:
    QPointer<ThemeStore> themes_;
    int revision_ = 0;
};

}  // namespace tarnel
