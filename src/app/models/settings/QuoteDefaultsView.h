#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class AppModel;

// What the settings' quote defaults show: the default tax and Books location of new quotes for the
// organization in use, and how fresh the quote's Books choices are. It keeps nothing: every value
// is read from the models when asked, every choice goes to the application or quote model.
class QuoteDefaultsView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(QVariantList taxOptions READ taxOptions NOTIFY changed)
    Q_PROPERTY(QString taxID READ taxID NOTIFY changed)
    Q_PROPERTY(QVariantList locationOptions READ locationOptions NOTIFY changed)
    Q_PROPERTY(QString locationID READ locationID NOTIFY changed)
    Q_PROPERTY(bool showsTaxWarning READ showsTaxWarning NOTIFY changed)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY changed)
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
public:
    explicit QuoteDefaultsView(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);

    // Demo data: shown, never changed.
    bool canEdit() const;
    QVariantList taxOptions() const;
    QString taxID() const;
    QVariantList locationOptions() const;
    QString locationID() const;
    bool showsTaxWarning() const;
    bool isSyncing() const;
    bool canRefresh() const;
    QString summary() const;
    QString notice() const;

    Q_INVOKABLE void chooseTax(const QString& id);
    Q_INVOKABLE void chooseLocation(const QString& id);
    // Reads the Books choices again at once.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    AppModel* model_ = nullptr;
    QList<QMetaObject::Connection> watches_;
};

}  // namespace tarnel
