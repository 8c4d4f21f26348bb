// The shell's side of ChatGPT control: the panel as the connector sees it, its window, the reports
// of every change, and its stop at quit.
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/chatgpt/ChatGPTControlModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AlertQueue.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppRoot.h"
#include "app/shell/QuitCoordinator.h"
#include "app/shell/SecondaryWindow.h"
#include "app/theme/ThemedRoot.h"
#include "app/models/app/TourModel.h"

#include <QGuiApplication>
#include <QPointer>

namespace tarnel {

namespace {

const QUrl chatgptContent(QStringLiteral("qrc:/qt/qml/Tarnel/qml/chatgpt/ChatGPTWindowContent.qml"));

// Both arguments are taken by value, so they live in the coroutine's frame until the stop has
// finished and `done` has run.
QCoro::Task<> stopThen(QCoro::Task<> stopping, std::function<void()> done)
{
    co_await stopping;
    done();
}

}  // namespace

// Hands the control model callbacks for looking at and showing the panel, then connects the
// application's signals to its reports and adds its stop to the quit. The callbacks hold guarded
// pointers, so one that runs after the delegate or the control has gone does nothing or gives an
// empty answer.
void AppDelegate::startChatGPT()
{
    const QPointer<AppDelegate> self(this);
    ChatGPTPanel panel;
    panel.visible = [self] { return self && self->panel_ && self->panel_->isVisible(); };
    panel.overlay = [self] { return self ? self->chatgptOverlay() : std::optional<std::string>(); };
    panel.show = [self] {
        if (self) self->showForChatGPT();
    };
    ChatGPTControlModel& control = model_->chatgpt();
    control.configure(*model_, std::move(panel));
    control.openWindow = [self] {
        if (self) self->openChatGPT();
    };
    control.openSettings = [self] {
        if (self) self->openSettings();
    };

    // Every change the panel state shows reaches the link after it was applied; the link decides
    // when to report.
    const QPointer<ChatGPTControlModel> weak(&control);
    const auto report = [weak] {
        if (weak) weak->report();
    };
    // Takes senders of different types; the delegate as receiver ends the connections with it.
    const auto later = [this, report](const auto* sender, auto signal) {
        connect(sender, signal, this, report, Qt::QueuedConnection);
    };
    later(model_.get(), &AppModel::resultsChanged);
    later(model_.get(), &AppModel::selectionChanged);
    later(model_.get(), &AppModel::searchModeChanged);
    later(model_.get(), &AppModel::queryChanged);
    later(&model_->quote(), &QuoteModel::quoteChanged);
    later(&model_->quote(), &QuoteModel::isPresentedChanged);
    later(&model_->customers(), &CustomerModel::resultsChanged);
    later(&model_->customers(), &CustomerModel::selectionChanged);
    for (const DocumentKind kind : allDocumentKinds) {
        later(&model_->documents(kind), &DocumentModel::resultsChanged);
        later(&model_->documents(kind), &DocumentModel::selectionChanged);
    }
    // Each opening and closing of the palette; a write that keeps the state sends nothing.
    later(palette_.get(), &PaletteModel::isOpenChanged);
    // Sign-in changes go to accountChanged and not to report, as they concern the account and not
    // what the panel shows.
    const auto account = [weak] {
        if (weak) weak->accountChanged();
    };
    for (const auto signal : {&PlanwrightPaymentModel::connectionChanged, &PlanwrightPaymentModel::accountChanged,
                              &PlanwrightPaymentModel::accessChanged}) {
        connect(&model_->payments(), signal, this, account, Qt::QueuedConnection);
    }

    // The quit waits for `done`, so both paths must call it: at once when control is off or gone,
    // otherwise after the stop.
    quit_->addWait([weak](std::function<void()> done) {
        if (!weak || !weak->isOn()) {
            done();
            return;
        }
        // The returned task is not kept; a QCoro coroutine starts at once and runs on after its
        // task object is destroyed.
        stopThen(weak->stopNow(), std::move(done));
    });
}

std::optional<std::string> AppDelegate::chatgptOverlay() const
{
    // The first match is the answer: with the tour running and the palette open it is "The tour".
    // A modal window of the application counts as an alert even when the alert queue shows none.
    if (alerts_->current() || QGuiApplication::modalWindow()) return "An alert";
    if (model_->tour().tourStep()) return "The tour";
    if (palette_->isOpen()) return "The command palette";
    if (panel_ && panel_->hasSheet()) return "A sheet";
    return std::nullopt;
}

void AppDelegate::showForChatGPT()
{
    if (!panel_) return;
    // A panel already on screen stays where the user has it; placing is for one that was hidden.
    if (!panel_->isVisible()) placePanel();
    // The application that has the keyboard keeps it.
    panel_->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    panel_->show();
    panel_->raise();
    // Taken back after the show, so that the user can still click into the panel and type.
    panel_->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    Q_EMIT panelShown();
}

void AppDelegate::openChatGPT()
{
    if (!chatgptWindow_) {
        chatgptWindow_ =
            std::make_unique<SecondaryWindow>(SecondaryWindow::Frame{QStringLiteral("Talk to Tarnel from Your Phone"),
                                                                     QSize(640, 520), QSize(640, 360), true, true},
                                              chatgptContent, [this](QQmlEngine& engine) {
                                                  ThemedRoot::install(engine, themes_.get(), appearance_);
                                                  AppRoot* app = AppRoot::install(engine, model_.get(), itemPanel_);
                                                  const QPointer<AppDelegate> self(this);
                                                  connect(app, &AppRoot::settingsRequested, this, [self] {
                                                      if (self) self->openSettings();
                                                  });
                                              });
        // Inside the branch, so the key is given once per window and not again at each opening.
        givePaletteKey(*chatgptWindow_);
    }
    chatgptWindow_->bringForward();
}

}  // namespace tarnel
