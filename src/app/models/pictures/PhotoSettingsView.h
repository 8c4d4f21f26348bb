#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class AppModel;
class PhotoLibrary;

// What the settings show of the saved product photos: how many SKUs the index has and when it
// was read, the library's notice, and the outcome of the last removal, which it keeps while open.
class PhotoSettingsView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY changed)
    Q_PROPERTY(bool canChange READ canChange NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
public:
    explicit PhotoSettingsView(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);

    QString summary() const;
    QString notice() const;
    bool isRefreshing() const;
    // A library that is not refreshing; none on demo data.
    bool canChange() const;
    QString message() const { return message_; }

    // Reads the product list again; the library reports a failure through its notice.
    Q_INVOKABLE void update();
    // Deletes the saved photos and says how that went.
    Q_INVOKABLE void removeSaved();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    PhotoLibrary* library() const;

    QPointer<AppModel> model_;
    QList<QMetaObject::Connection> watches_;
    QString message_;
};

}  // namespace tarnel
