#pragma once

#include "app/models/DomainModel.h"
#include "app/models/ModelTask.h"
#include "app/models/chatgpt/ChatGPTPanel.h"
#include "core/chatgpt/ChatGPTLinkOptions.h"
#include "core/chatgpt/ChatGPTStatus.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <string>

namespace tarnel {

class AppModel;
class ChatGPTHandles;
class ChatGPTLink;

namespace testing {
class ChatGPTControlTests;
}

// ChatGPT control as the shell, the window and the badge meet it: owns the one screen link, wires
// it to the Planwright session and the application model, and publishes the link's status. Off at
// every start; only the window's switch turns it on.
class ChatGPTControlModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application model.")
    Q_PROPERTY(QString state READ stateText NOTIFY statusChanged)
    Q_PROPERTY(bool on READ on NOTIFY statusChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY statusChanged)
    Q_PROPERTY(bool canSwitch READ canSwitch NOTIFY statusChanged)
    Q_PROPERTY(QString line READ lineText NOTIFY statusChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY statusChanged)
    Q_PROPERTY(QString lastSummary READ lastSummaryText NOTIFY statusChanged)
    Q_PROPERTY(QString badgeLabel READ badgeLabel NOTIFY statusChanged)
    Q_PROPERTY(QString link READ linkText CONSTANT)
    Q_PROPERTY(QStringList disclosure READ disclosure CONSTANT)
    // Why "Open ChatGPT here" opened nothing; empty once it opened a browser.
    Q_PROPERTY(QString notOpened READ notOpenedText NOTIFY notOpenedChanged)
public:
    // The two disclosure lines of the window, in order.
    static const std::vector<std::string> chatgptDisclosure;

    // What tests replace: the link's pauses (seconds, then done), its jobs for a later turn and,
    // when given, its clock.
    struct Timing {
        ChatGPTLinkOptions::Wait wait;
        ChatGPTLinkOptions::Post post;
        ChatGPTLinkOptions::Now now;
    };

    // `model` is the application model that copies the starter message; `configure` wires the rest.
    explicit ChatGPTControlModel(AppModel* model = nullptr, QObject* parent = nullptr);
    ~ChatGPTControlModel() override;

    // Builds the link over the application model and the shell's panel (once, at launch).
    void configure(AppModel& model, ChatGPTPanel panel);
    void configure(AppModel& model, ChatGPTPanel panel, Timing timing);
    // The link lives across organizations and demo mode; each command reads the panel as it is then.
    void configure(const ModelContext&) override {}
    void reset() override {}
    void useDemo(const ModelContext&) override {}

    const ChatGPTStatus& status() const { return status_; }
    bool isOn() const;

    Q_INVOKABLE void start();
    // Returns at once; the link reports its way off through the status.
    Q_INVOKABLE void stop();
    // Finishes when the link is off (at quit).
    QCoro::Task<> stopNow();
    // A model the panel state shows changed; the Planwright session changed.
    void report();
    void accountChanged();

    // The window's actions: the switch, the copy and open buttons, and its opener.
    Q_INVOKABLE void setSwitch(bool on);
    Q_INVOKABLE void copyMessage();
    Q_INVOKABLE void openChatGPT();
    Q_INVOKABLE void requestWindow();
    // Set by the shell to open the window.
    std::function<void()> openWindow = [] {};
    // Set by the shell: opening the settings window.
    std::function<void()> openSettings = [] {};
    Q_INVOKABLE void requestSettings();

    // The window's status line for a status.
    static std::string line(const ChatGPTStatus& status);

Q_SIGNALS:
    void statusChanged();
    void notOpenedChanged();

private:
    // The tests set a status the way the link reports one.
    friend class testing::ChatGPTControlTests;

    void setStatus(const ChatGPTStatus& status);
    QString stateText() const;
    bool on() const { return status_.state != ChatGPTStatus::State::off; }
    bool signedIn() const { return status_.signedIn; }
    bool canSwitch() const { return on() || status_.signedIn; }
    QString lineText() const;
    QString errorText() const;
    QString lastSummaryText() const;
    QString badgeLabel() const;
    QString linkText() const;
    QStringList disclosure() const;
    QString notOpenedText() const;
    void setNotOpened(bool notOpened);

    ChatGPTStatus status_ = ChatGPTStatus::off;
    bool notOpened_ = false;
    std::shared_ptr<ChatGPTLink> link_;
    std::shared_ptr<ChatGPTHandles> handles_;
    QPointer<AppModel> model_;
    // The link's requests and commands under way; stopped with the model, whose answers they carry.
    ModelTasks requests_;
};

}  // namespace tarnel
