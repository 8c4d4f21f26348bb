#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class AppModel;
struct QuoteCompany;

// The company details printed on quote pictures, as the settings edit them: every edit stores the
// whole details in the preferences at once; the built-in details are stored as none.
class QuoteCompanyView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString explanation READ explanation CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString address READ address NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString website READ website NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool isBuiltIn READ isBuiltIn NOTIFY changed)
public:
    explicit QuoteCompanyView(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);

    QString explanation() const;
    QString name() const;
    QString address() const;
    QString phone() const;
    QString email() const;
    QString website() const;
    QString note() const;
    // The details shown are the maker's own, so there is nothing to restore.
    bool isBuiltIn() const;

    Q_INVOKABLE void setName(const QString& text);
    Q_INVOKABLE void setAddress(const QString& text);
    Q_INVOKABLE void setPhone(const QString& text);
    Q_INVOKABLE void setEmail(const QString& text);
    Q_INVOKABLE void setWebsite(const QString& text);
    Q_INVOKABLE void setNote(const QString& text);
    // Back to the maker's details, which clears the stored ones.
    Q_INVOKABLE void restore();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    QString field(std::string QuoteCompany::*member) const;
    void edit(std::string QuoteCompany::*member, const QString& text);

    QPointer<AppModel> model_;
    QMetaObject::Connection watch_;
};

}  // namespace tarnel
