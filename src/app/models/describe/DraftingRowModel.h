#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarnel {

class AppModel;
class ClockAlarm;
class DraftSession;

// The drafting row's words and its count of seconds. While the session drafts it ticks once a
// second on the application's clock and changes only its own `status`, so the rest of the sheet
// is not drawn again for the count.
class DraftingRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY inputsChanged)
    Q_PROPERTY(tarnel::DraftSession* session READ session WRITE setSession NOTIFY inputsChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_MOC_INCLUDE("app/models/app/AppModel.h")
    Q_MOC_INCLUDE("app/models/draft/DraftSession.h")

public:
    explicit DraftingRowModel(QObject* parent = nullptr);
    ~DraftingRowModel() override;

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);
    DraftSession* session() const { return session_; }
    void setSession(DraftSession* session);
    QString status() const { return status_; }

Q_SIGNALS:
    void inputsChanged();
    void statusChanged();

private:
    // Words for the time now, and the next tick while a draft runs.
    void tick();

    QPointer<AppModel> model_;
    QPointer<DraftSession> session_;
    QMetaObject::Connection sessionChanged_;
    QString status_;
    std::unique_ptr<ClockAlarm> alarm_;
};

}  // namespace tarnel
