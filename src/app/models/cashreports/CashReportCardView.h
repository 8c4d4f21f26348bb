#pragma once

// The property types must be whole for the meta-object.
#include "app/models/cashreports/CashReportModel.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/checkout/CheckoutSectionView.h"
#include "app/models/documents/DocumentModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <string>

namespace tarnel {

// The Form 8300 strip of a checkout card, read from the shared cash report model for the card's
// checkout: the payment warning, the report banner, "Report cash…", the spinner and the notice.
class CashReportCardView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::CashReportModel* reports READ reports WRITE setReports NOTIFY sourcesChanged)
    Q_PROPERTY(tarnel::CheckoutSectionView* section READ section WRITE setSection NOTIFY sourcesChanged)

    // "id|paid|state": the checkout's cash is read again whenever it changes.
    Q_PROPERTY(QString watchKey READ watchKey NOTIFY changed)
    // Any of the five rows: without one the strip takes no room.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString warning READ warning NOTIFY changed)
    Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY changed)
    Q_PROPERTY(QString bannerDetail READ bannerDetail NOTIFY changed)
    Q_PROPERTY(bool needsIntake READ needsIntake NOTIFY changed)
    Q_PROPERTY(bool suspicious READ suspicious NOTIFY changed)
    Q_PROPERTY(bool showsFillIn READ showsFillIn NOTIFY changed)
    Q_PROPERTY(bool fillInEnabled READ fillInEnabled NOTIFY changed)
    Q_PROPERTY(bool showsReportCash READ showsReportCash NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)

public:
    explicit CashReportCardView(QObject* parent = nullptr);

    CashReportModel* reports() const { return reports_; }
    void setReports(CashReportModel* reports);
    CheckoutSectionView* section() const { return section_; }
    void setSection(CheckoutSectionView* section);

    QString watchKey() const;
    bool shown() const;
    QString warning() const;
    QString bannerTitle() const;
    QString bannerDetail() const;
    bool needsIntake() const;
    bool suspicious() const;
    bool showsFillIn() const;
    bool fillInEnabled() const;
    bool showsReportCash() const;
    bool busy() const;
    QString notice() const;

    Q_INVOKABLE void observe();
    Q_INVOKABLE void fillIn();
    Q_INVOKABLE void reportCash();
    Q_INVOKABLE void tryAgain();

Q_SIGNALS:
    void sourcesChanged();
    void changed();

private:
    const RegisterCheckout* checkout() const;
    std::string checkoutID() const;

    QPointer<CashReportModel> reports_;
    QPointer<CheckoutSectionView> section_;
};

}  // namespace tarnel
