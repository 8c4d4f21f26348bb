#pragma once

#include "core/planwright/BrimmoralAIStatus.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class AppModel;

// What the settings' two AI sections show: whether the maker's AI answers now, and the set-up
// snippets that add this computer's quoting server to outside AI assistants, with their copies.
class AssistantsView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString assistantName READ assistantName NOTIFY changed)
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString jsonSetUp READ jsonSetUp CONSTANT)
public:
    explicit AssistantsView(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);

    QString assistantName() const;
    bool available() const;
    QString status() const;
    QString jsonSetUp() const;

    // Each puts its snippet on the clipboard and says so in a toast.
    Q_INVOKABLE void copySettings();
    Q_INVOKABLE void copyClaudeCode();
    Q_INVOKABLE void copyCodex();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    BrimmoralAIStatus::Status current() const;

    AppModel* model_ = nullptr;
    QList<QMetaObject::Connection> watches_;
};

}  // namespace tarnel
