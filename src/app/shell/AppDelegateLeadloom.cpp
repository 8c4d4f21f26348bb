/*
 * Connects lead capture to the shell: builds the capture model, its window, its hot key, and the
 * two ways a lead gets in, a screen grab and the clipboard. Both put their content into the
 * model's batch first and then open the window, which shows that same model. The model gets its
 * tokens and connection state from the payments session through guarded callbacks. makeCapture has
 * to run before the window or the hot key is used, since they work on capture_ without checking
 * it.
 */
#include "app/shell/AppDelegate.h"

#include "app/models/leadcapture/LeadloomCaptureModel.h"
#include "core/leadcapture/KeychainLeadloomTokens.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/leadcapture/LeadloomCaptureSignIn.h"
#include "core/leadcapture/LeadloomUnsentBatch.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/InMemoryKeychain.h"

#include "app/models/leadcapture/LeadloomThumbnails.h"
#include "app/shell/AppRoot.h"
#include "app/shell/SecondaryWindow.h"
#include "app/shell/TrayMenu.h"
#include "app/platform/ScreenGrab.h"
#include "app/platform/X11HotKey.h"
#include "app/theme/ThemedRoot.h"
#include "core/shell/HotKeyChoice.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QQmlEngine>

namespace tarnel {

namespace {

const QUrl captureContent(QStringLiteral("qrc:/qt/qml/Tarnel/qml/leadcapture/LeadloomCaptureWindowContent.qml"));

// The pointer is checked when the coroutine starts; a session that has gone becomes the same
// sign-in error that a user without a sign-in can act on.
QCoro::Task<std::string> subjectToken(QPointer<PlanwrightPaymentModel> payments)
{
    if (!payments)
        throw LeadloomCaptureError(LeadloomCaptureError::Kind::signIn, std::string(LeadloomNeedsBrimmoralSignIn::message),
                                   "brimmoral_signed_out");
    co_return co_await payments->leadloomSubjectToken();
}

}  // namespace

std::unique_ptr<LeadloomCaptureModel> AppDelegate::makeCapture()
{
    // A test copy never touches the installation's keyring; the model takes that by default.
    std::shared_ptr<LeadloomCaptureTokenStore> store;
    if (settings_.testCopy) store = std::make_shared<KeychainLeadloomTokens>(std::make_shared<InMemoryKeychain>());
    const QPointer<AppDelegate> self(this);
    const QPointer<PlanwrightPaymentModel> payments(&model_->payments());
    // The values are matched to the fields by position, so a new field in the middle shifts those
    // after it; `{}` passes an empty value. The demo callback answers true once the delegate has
    // gone.
    auto capture = std::make_unique<LeadloomCaptureModel>(LeadloomCaptureModel::Dependencies{
        settings_.defaults, std::move(store), {}, [self] { return !self || self->model_->isDemo(); }, {},
        [payments] { return subjectToken(payments); }, [payments] { return payments && payments->isConnected(); },
        {}, {}, AppStorageIdentity::storageFolder() / std::string(LeadloomUnsentBatch::fileName)});
    // A batch whose send this computer's last run cut off is offered in the lead window.
    connect(capture.get(), &LeadloomCaptureModel::unsentOffered, this, [self] {
        if (self) self->openCapture();
    });
    // The session belongs to model_, which is declared before capture_ and so destroyed after it;
    // the callback stored in the session can outlive the capture model and needs the guarded
    // pointer.
    const QPointer<LeadloomCaptureModel> weak(capture.get());
    model_->payments().onSignInChanged = [weak] {
        if (weak) weak->forgetToken();
    };
    return capture;
}

void AppDelegate::installCapture(AppRoot& app)
{
    app.setLeadloomCapture(capture_.get());
}

void AppDelegate::openCapture()
{
    if (!captureWindow_) {
        captureWindow_ = std::make_unique<SecondaryWindow>(
            SecondaryWindow::Frame{QStringLiteral("New Lead for Leadloom"), QSize(620, 520), std::nullopt, true, true},
            captureContent, [this](QQmlEngine& engine) {
                ThemedRoot::install(engine, themes_.get(), appearance_);
                // The engine takes ownership of the provider. The raw capture_ pointer in it stays
                // valid because captureWindow_ is declared after capture_ and is destroyed first.
                engine.addImageProvider(QStringLiteral("leadloom"), new LeadloomThumbnails(capture_.get()));
                AppRoot* app = AppRoot::install(engine, model_.get(), itemPanel_);
                installCapture(*app);
                const QPointer<AppDelegate> self(this);
                connect(app, &AppRoot::settingsRequested, this, [self] {
                    if (self) self->openSettings();
                });
                connect(app, &AppRoot::leadloomGrabRequested, this, [self] {
                    if (self) self->grabForLeadloom();
                });
            });
        givePaletteKey(*captureWindow_);
    }
    captureWindow_->bringForward();
}

void AppDelegate::grabForLeadloom()
{
    // A second press of the key during a grab is ignored, so one grab runs at a time.
    if (screenGrab_->isGrabbing()) return;
    // Decided before the panel hides, so a refused grab leaves the panel as it was.
    if (capture_->refusedWhileSending() || capture_->room() < 1) {
        openCapture();
        return;
    }
    if (!model_->panelPinned()) hideSearch(false);
    const QPointer<AppDelegate> self(this);
    // The result arrives later, hence the guarded pointer. Cancelling ends here without opening
    // the window; a picture goes into the batch, a failure becomes a problem sentence, and both
    // then open the window.
    screenGrab_->grab([self](ScreenGrab::Outcome outcome) {
        if (!self) return;
        if (std::holds_alternative<ScreenGrab::Cancelled>(outcome)) return;
        if (auto* picture = std::get_if<ScreenGrab::Picture>(&outcome)) self->capture_->add(picture->image);
        if (auto* failed = std::get_if<ScreenGrab::Failed>(&outcome)) self->capture_->showProblem(failed->sentence);
        self->openCapture();
    });
}

void AppDelegate::newLeadloomLeadFromClipboard()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Taking the clipboard comes first, so the window opens with the content already in the batch;
    // when nothing is taken, the window stays closed.
    if (data && capture_->take(*data)) {
        openCapture();
        return;
    }
    if (tray_) tray_->notify(QStringLiteral("Brimmoral Tarnel found no picture or text to send to Leadloom."));
}

void AppDelegate::applyCaptureShortcut()
{
    if (settings_.testCopy) return;
    const std::optional<HotKeyCombination> combination = key(capture_->shortcut());
    // No combination means the shortcut is off: the old key is released and an earlier refusal is
    // cleared, so no stale error stays on show.
    if (!combination) {
        captureHotKey_->unregister();
        capture_->setShortcutError(std::nullopt);
        return;
    }
    // Status 0 means registered and clears the error; other values are turned into a sentence for
    // the user.
    const int status = captureHotKey_->registerCombination(*combination);
    capture_->setShortcutError(status == 0 ? std::nullopt
                                           : std::optional(QString::fromStdString(HotKeyChoice::captureKeyFailure(status))));
}

}  // namespace tarnel
