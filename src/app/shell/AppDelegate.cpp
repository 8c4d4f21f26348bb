#include "app/shell/AppDelegate.h"

#include "app/models/appearance/ThemeStore.h"
#include "app/models/chatgpt/ChatGPTControlModel.h"
#include "app/models/draft/DraftSession.h"
#include "app/models/handoff/QuoteHandOffModel.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/app/AppDraftHost.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/TrimModel.h"
#include "app/models/app/LineItemsModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/square/SquareSalesModel.h"
#include "app/models/history/SalesHistoryModel.h"
#include "app/models/shopify/ShopifyOrdersModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/panel/ItemPanel.h"
#include "app/panel/OfferedModes.h"
#include "app/platform/AppAppearance.h"
#include "app/platform/BusServiceCheck.h"
#include "app/shell/DesktopSignIn.h"
#include "app/platform/InstanceChannel.h"
#include "app/platform/QtKeys.h"
#include "app/platform/QtText.h"
#include "app/platform/ScreenGrab.h"
#include "app/platform/SearchPanel.h"
#include "app/platform/X11Desktop.h"
#include "app/platform/X11HotKey.h"
#include "app/models/app/PanelAlert.h"
#include "app/models/app/TourModel.h"
#include "app/models/ModelTask.h"
#include "app/models/appearance/AppearanceSyncModel.h"
#include "app/shell/AlertQueue.h"
#include "app/shell/AppRoot.h"
#include "app/shell/IncomingLinks.h"
#include "app/shell/QuitCoordinator.h"
#include "app/shell/RelaunchGuard.h"
#include "app/models/leadcapture/LeadloomCaptureModel.h"
#include "app/shell/SecondaryWindow.h"
#include "app/shell/TrayMenu.h"
#include "app/theme/ThemedRoot.h"
#include "core/common/Clock.h"
#include "core/common/TarnelError.h"
#include "core/documents/SearchModeTexts.h"
#include "core/shell/BuildVersion.h"
#include "core/handoff/QuoteHandOffListener.h"
#include "core/handoff/QuoteHandOffReception.h"
#include "core/help/HelpLibrary.h"
#include "core/planwright/PlanwrightSignIn.h"
#include "core/shell/DesignHandoffTexts.h"
#include "core/shell/ModuleFile.h"
#include "core/shell/HotKeyChoice.h"
#include "core/shell/PanelPlacement.h"
#include "core/shell/TarnelSearchLink.h"
#include "core/storage/DefaultsStore.h"
#include "core/storage/Preferences.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>

namespace tarnel {

namespace {

// The delegate's one repeating timer; what it refreshes joins as those features arrive.
constexpr int shellTimerMs = 30 * 1000;
// How long a loss of the panel's focus must last before the panel hides.
constexpr int focusSettleMs = 150;
// How long the desktop's services wait for the panel's first frame at most.
constexpr int firstFrameWaitMs = 2000;

const QUrl panelContent(QStringLiteral("qrc:/qt/qml/Tarnel/qml/SearchPanelContent.qml"));
const QUrl settingsContent(QStringLiteral("qrc:/qt/qml/Tarnel/qml/settings/SettingsWindowContent.qml"));
const QUrl helpContent(QStringLiteral("qrc:/qt/qml/Tarnel/qml/help/HelpWindowContent.qml"));

PanelFrame frameOf(const QRect& rect) { return {double(rect.x()), double(rect.y()), double(rect.width()), double(rect.height())}; }

QRect rectOf(const PanelFrame& frame)
{
    return {static_cast<int>(frame.x), static_cast<int>(frame.y), static_cast<int>(frame.width), static_cast<int>(frame.height)};
}

AppModel::Settings modelSettings(const AppDelegate::Settings& settings)
{
    AppModel::Settings standard = AppModel::Settings::standard();
    standard.defaults = &settings.defaults;
    standard.testCopy = standard.testCopy || settings.testCopy;
    return standard;
}

AppModel::Settings signingInThrough(AppModel::Settings model, PlanwrightSignIn& signIn)
{
    if (!model.session.browser) model.session.browser = &signIn;
    return model;
}

}  // namespace

AppDelegate::AppDelegate(Settings settings, QObject* parent)
    : AppDelegate(settings, modelSettings(settings), parent)
{
}

AppDelegate::AppDelegate(Settings settings, AppModel::Settings model, QObject* parent)
    : QObject(parent),
      settings_(std::move(settings)),
      links_(new IncomingLinks(this)),
      desktopSignIn_(std::make_unique<DesktopSignIn>(*links_)),
      signIn_(std::make_unique<PlanwrightSignIn>(*desktopSignIn_, *desktopSignIn_)),
      model_(std::make_unique<AppModel>(signingInThrough(std::move(model), *signIn_))),
      help_(std::make_unique<HelpModel>()),
      updates_(std::make_unique<UpdateModel>(settings_.updates, settings_.defaults)),
      themes_(std::make_unique<ThemeStore>(settings_.defaults)),
      palette_(std::make_unique<PaletteModel>(PaletteUsageStore::defaults(settings_.defaults), model_->clock())),
      appearance_(new AppAppearance(this)),
      hotKey_(std::make_unique<X11HotKey>(HotKeyChoice::searchKeyID)),
      capture_(makeCapture()),
      captureHotKey_(std::make_unique<X11HotKey>(HotKeyChoice::captureKeyID)),
      screenGrab_(std::make_unique<ScreenGrab>()),
      quit_(new QuitCoordinator(this)),
      alerts_(new AlertQueue(this))
{
    made_.start();
    // A chosen theme is drawn first and stored right after, not in between.
    themes_->storeSoonAfterChanges();
    // No quote model exists yet, so an update's restart is never held back.
    relaunchGuard_ = std::make_unique<RelaunchGuard>(nullptr, [](const std::string&, const std::string&) {
        return RelaunchOfferChoice::restartWithoutCopying;
    });
    connect(quit_, &QuitCoordinator::willTerminate, this, &AppDelegate::willTerminate);
    connect(links_, &IncomingLinks::designLinkReceived, this, &AppDelegate::receiveDesign);
    connect(links_, &IncomingLinks::searchLinkReceived, this, &AppDelegate::searchArrived);
    connect(model_.get(), &AppModel::panelPinnedChanged, this, [this] {
        Q_EMIT panelPinnedChanged();
        // A panel kept up while pinned takes the focus back when unpinned, so the next click elsewhere hides it.
        if (!model_->panelPinned() && panel_ && panel_->isVisible() && !panel_->isActive()) {
            panel_->raise();
            panel_->requestActivate();
        }
    });
    connect(this, &AppDelegate::panelShown, model_.get(), &AppModel::shown);
    connect(this, &AppDelegate::panelHidden, model_.get(), &AppModel::hidden);
}

AppDelegate::~AppDelegate()
{
    // Exchanges under way end and are joined before the inbox they file into goes.
    handOffListener_.reset();
}

void AppDelegate::finishLaunching()
{
    updates_->postponeRelaunch = [self = QPointer<AppDelegate>(this)](std::function<void()> resume) {
        return self ? self->postponeRelaunch(resume) : false;
    };
    updates_->start();
    connect(updates_.get(), &UpdateModel::userCheckFinished, this, &AppDelegate::offerUpdate);
    makeMenu();
    configurePalette();
    if (!settings_.testCopy) appearance_->watchDesktop();
    applyAppearance();
    // A theme whose base is light or dark forces that scheme at once.
    connect(themes_.get(), &ThemeStore::appThemeChanged, this, [this, base = themes_->appTheme().theme.base]() mutable {
        if (themes_->appTheme().theme.base == base) return;
        base = themes_->appTheme().theme.base;
        applyAppearance();
    });
    // Help names the open-search keys the settings hold.
    const auto helpKeys = [this] {
        help_->setOpenSearchKeys(HelpLibrary::openSearchKeys(model_->preferences().shortcut));
    };
    helpKeys();
    connect(model_.get(), &AppModel::preferencesChanged, this, helpKeys);
    createPanel();
    hotKey_->action = [self = QPointer<AppDelegate>(this)] {
        if (self) self->toggleSearch();
    };
    applyShortcut();
    captureHotKey_->action = [self = QPointer<AppDelegate>(this)] {
        if (self) self->grabForLeadloom();
    };
    applyCaptureShortcut();
    startChatGPT();

    timer_ = new QTimer(this);
    timer_->setInterval(shellTimerMs);
    connect(timer_, &QTimer::timeout, model_.get(), &AppModel::refreshVisibleItem);
    connect(timer_, &QTimer::timeout, this, &AppDelegate::applyAppearance);
    connect(timer_, &QTimer::timeout, this, &AppDelegate::appearanceSyncTick);
    timer_->start();
    watchAppearanceSync();

    // A test copy never starts the tour by itself, and is marked as having taken it.
    if (settings_.testCopy) {
        model_->tour().finishTour();
    } else {
        if (model_->tour().needsTour()) model_->tour().startTour();
        showAtLaunch();
    }
    startHandOffs();
    afterFirstFrame([this] { offerTrayIcon(); });

    launched_ = true;
    auto pending = std::exchange(pendingArguments_, {});
    auto designs = std::exchange(pendingDesigns_, {});
    auto search = std::exchange(pendingSearch_, {});
    if (!pending.empty() || !designs.isEmpty() || !search.isEmpty())
        QTimer::singleShot(0, this, [this, pending, designs, search] {
            for (const QStringList& arguments : pending) receiveArguments(arguments, false);
            for (const QString& design : designs) receiveDesign(design);
            if (!search.isEmpty()) searchArrived(search);
        });
}

void AppDelegate::showAtLaunch()
{
    QFuture<void> indexed = model_->catalogIndexed();
    if (indexed.isFinished()) {
        showSearch();
        return;
    }
    launchShowPending_ = true;
    indexed.then(this, [self = QPointer<AppDelegate>(this)] {
        if (self && std::exchange(self->launchShowPending_, false)) self->showSearch();
    });
    // The catalog waits for the stored sign-in, and a keyring may hold that back for seconds (its own
    // bound): past a short wait the panel shows as without one, and takes the sign-in when it comes.
    const auto waited = std::chrono::milliseconds(made_.elapsed());
    QTimer::singleShot(std::max(BusServiceCheck::bound - waited, std::chrono::milliseconds(0)), this, [this] {
        if (launchShowPending_ && model_->payments().isReadingStoredSignIn()) showSearch();
    });
}

void AppDelegate::startHandOffs()
{
    // The listener is stopped and its threads joined before the delegate goes, so `self` lives
    // while any exchange runs; a step still queued when the delegate goes is dropped with it.
    const QPointer<AppDelegate> self(this);
    const auto receive = [self](const QuoteHandOffRequest& request, std::stop_token stop) {
        const auto post = [self](std::function<void()> step) {
            QMetaObject::invokeMethod(self.data(), std::move(step), Qt::QueuedConnection);
        };
        return QuoteHandOffReception::await(
            post,
            [self, request] {
                if (!self) return QuoteHandOffDelivery::notRunning();
                const QuoteHandOffDelivery delivery = self->model_->handOffs().receive(request);
                if (delivery.delivered()) self->showSearch();
                return delivery;
            },
            QuoteHandOffReception::patience, std::move(stop));
    };
    try {
        handOffListener_ = QuoteHandOffListener::start(QuoteHandOffPlace::current(), receive);
    } catch (const std::exception& error) {
        qWarning("Tarnel couldn't open its channel for AI assistants' quotes: %s", error.what());
    }
}

void AppDelegate::receiveSearch(const QString& url)
{
    // A link that can't be searched is said in the panel, in its theme, over whatever it shows.
    const auto refuse = [this](const std::string& why) {
        showSearch();
        model_->alert().show(QStringLiteral("Couldn't open the search"), QString::fromStdString(why));
    };
    TarnelSearchLink link;
    try {
        link = TarnelSearchLink::read(url.toStdString());
    } catch (const TarnelError& error) {
        refuse(error.errorDescription());
        return;
    }
    if (!offersSearchMode(link.mode)) {
        // A mode whose model does not exist yet would strand the panel on an empty mode.
        const std::string mode = qtText(title(link.mode)).toLower().toStdString();
        refuse(TarnelSearchLink::refusal("Tarnel can't search " + mode + " yet."));
        return;
    }
    showSearch();
    // Searching under an open alert, dialog or sheet would change what it is about.
    if (alerts_->current() || QGuiApplication::modalWindow() || panelHasSheet() || (panel_ && panel_->showsSheet()) ||
        palette_->isOpen()) {
        alerts_->show(
            {QStringLiteral("Tarnel didn't search for \u201C%1\u201D").arg(QString::fromStdString(link.query)),
             QStringLiteral("Finish or close what's open in Tarnel, then open the link again.")});
        return;
    }
    model_->quote().hide();
    model_->search(link.query, link.mode);
}

void AppDelegate::searchArrived(const QString& url)
{
    if (designQuestions_ == 0) {
        receiveSearch(url);
        return;
    }
    alerts_->whenClear([self = QPointer<AppDelegate>(this), url] {
        if (self) self->receiveSearch(url);
    });
}

void AppDelegate::receiveDesign(const QString& url)
{
    std::optional<PlanwrightQuoteHandoff> handoff;
    try {
        handoff = PlanwrightQuoteHandoff::fromURL(url.toStdString());
    } catch (const TarnelError& error) {
        alerts_->show({QStringLiteral("Couldn't open the design"), QString::fromStdString(error.errorDescription())});
        return;
    }
    if (const std::optional<std::string> blocker = model_->composer().designHandoffBlocker()) {
        alerts_->show({qtText(DesignHandoffTexts::blocked(*handoff)), qtText(*blocker)});
        return;
    }
    const QuoteModel& quote = model_->quote();
    ++designQuestions_;
    alerts_->show({qtText(DesignHandoffTexts::question(*handoff)),
                   qtText(DesignHandoffTexts::consequence(*handoff, quote.lineCount(), quote.hasDraftChanges())),
                   {QStringLiteral("Open as Quote"), QStringLiteral("Cancel")},
                   [self = QPointer<AppDelegate>(this), handoff = *handoff](int button) {
                       if (!self) return;
                       --self->designQuestions_;
                       if (button != 0) return;
                       // The quote may have become busy while the question was up.
                       if (const std::optional<std::string> blocker = self->model_->composer().designHandoffBlocker()) {
                           self->alerts_->show({qtText(DesignHandoffTexts::blocked(handoff)), qtText(*blocker)});
                           return;
                       }
                       self->showSearch();
                       self->model_->composer().openDesignHandoff(handoff);
                   }});
}

void AppDelegate::receiveArguments(const QStringList& arguments, bool laterStart)
{
    if (!launched_) {
        // Designs wait in order; of the search links only the last one that came waits.
        IncomingLinks::Sorted sorted = IncomingLinks::sort(arguments);
        pendingDesigns_ += sorted.designs;
        if (!sorted.search.isEmpty()) pendingSearch_ = sorted.search;
        if (!sorted.rest.isEmpty()) pendingArguments_.push_back(sorted.rest);
        return;
    }
    if (links_->receive(arguments)) return;
    if (laterStart) showSearch();
}

void AppDelegate::takeLaterStarts(InstanceChannel& channel)
{
    connect(&channel, &InstanceChannel::argumentsReceived, this, [this](const QStringList& arguments) {
        receiveArguments(arguments, true);
        // A later start during an update is the newer program, which only brings this one up.
        if (launched_ && ModuleFile::updateInstalled()) {
            showSearch();
            model_->alert().show(qtText(ModuleFile::updateInstalledTitle), qtText(ModuleFile::updateInstalledSentence));
        }
    });
    // A start whose links were too long to hand over: the link reader's own sentence for a link
    // over its length says why.
    connect(&channel, &InstanceChannel::handOverTooLong, this, [this] {
        receiveSearch(QString::fromStdString(TarnelSearchLink::scheme() + "://open?q=") +
                      QString(static_cast<qsizetype>(TarnelSearchLink::maximumURLLength), QLatin1Char('x')));
    });
}

void AppDelegate::applyAppearance()
{
    appearance_->apply(Preferences::load(settings_.defaults).appearance, themes_->settings(), themes_->appTheme().theme);
}

// MARK: the panel

void AppDelegate::createPanel()
{
    panel_ = std::make_unique<SearchPanel>();
    itemPanel_ = new ItemPanel(model_->itemDirectory(), this);
    // The module "Tarnel" lives in the resources under this path (Qt 6.4 does not look there itself).
    panel_->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    ThemedRoot::install(*panel_->engine(), themes_.get(), appearance_);
    // Every view reaches the models through the singleton `App`.
    AppRoot* app = AppRoot::install(*panel_->engine(), model_.get(), itemPanel_);
    app->setPalette(palette_.get());
    connect(app, &AppRoot::dismissRequested, this, &AppDelegate::dismiss);
    connect(app, &AppRoot::fillToggleRequested, this, &AppDelegate::toggleFill);
    connect(app, &AppRoot::settingsRequested, this, &AppDelegate::openSettings);
    connect(app, &AppRoot::helpRequested, this, &AppDelegate::openHelp);
    panel_->setSource(panelContent);
    panel_->handleKey = [self = QPointer<AppDelegate>(this)](QKeyEvent& event) { return self && self->routeKey(event); };
    givePaletteKey(*panel_);
    panel_->handleMenuKey = [self = QPointer<AppDelegate>(this)](QKeyEvent& event) {
        return self && self->routeMenuKey(event);
    };
    // X reports a focus change while a keyboard grab is active (the hot key's own, or another
    // program's) and back again when it ends; only a loss that lasts means the user went elsewhere.
    focusCheck_ = new QTimer(this);
    // Named so that a test can wait for the check to run its course.
    focusCheck_->setObjectName(QStringLiteral("panelFocusCheck"));
    focusCheck_->setSingleShot(true);
    focusCheck_->setInterval(focusSettleMs);
    connect(focusCheck_, &QTimer::timeout, this, &AppDelegate::panelLostFocus);
    connect(panel_.get(), &SearchPanel::focusLost, focusCheck_, qOverload<>(&QTimer::start));
    // A panel that waited for the tray's menu hides once it closes, if the focus went elsewhere.
    if (tray_) connect(&tray_->menu(), &QMenu::aboutToHide, focusCheck_, qOverload<>(&QTimer::start));

    keyActions_[PanelAction::toggleCommandPalette] = [this](int) {
        toggleCommandPalette();
        return true;
    };
    keyActions_[PanelAction::paletteRunHighlighted] = [this](int) {
        palette_->runHighlighted();
        return true;
    };
    keyActions_[PanelAction::paletteDeleteBackward] = [this](int) { return palette_->deleteBackward(); };
    keyActions_[PanelAction::paletteEscape] = [this](int) {
        palette_->escape();
        return true;
    };
    keyActions_[PanelAction::palettePage] = [this](int pages) {
        palette_->page(pages);
        return true;
    };
    keyActions_[PanelAction::paletteMove] = [this](int rows) {
        palette_->move(rows);
        return true;
    };
    keyActions_[PanelAction::hideSearch] = [this](int) {
        hideSearch(true);
        return true;
    };
    keyActions_[PanelAction::openSettings] = [this](int) {
        openSettings();
        return true;
    };
    keyActions_[PanelAction::openHelp] = [this](int) {
        openHelp();
        return true;
    };
    keyActions_[PanelAction::togglePanelPin] = [this](int) {
        model_->togglePanelPin();
        return true;
    };
    const auto modelAction = [this](void (AppModel::*operation)()) {
        return [this, operation](int) {
            (model_.get()->*operation)();
            return true;
        };
    };
    const auto composerAction = [this](void (QuoteComposer::*operation)()) {
        return [this, operation](int) {
            (model_->composer().*operation)();
            return true;
        };
    };
    const auto selectionAction = [this](void (SelectionActions::*operation)()) {
        return [this, operation](int) {
            (model_->selection().*operation)();
            return true;
        };
    };
    keyActions_[PanelAction::tourMove] = [this](int step) {
        model_->tour().moveTour(step);
        return true;
    };
    keyActions_[PanelAction::finishTour] = [this](int) {
        model_->tour().finishTour();
        return true;
    };
    keyActions_[PanelAction::switchMode] = [this](int place) {
        model_->switchMode(modeAt(place));
        return true;
    };
    keyActions_[PanelAction::stepMode] = [this](int step) {
        model_->switchMode(offeredModeAfter(model_->searchMode(), step));
        return true;
    };
    keyActions_[PanelAction::moveSelection] = [this](int step) {
        model_->active().moveSelection(step);
        return true;
    };
    keyActions_[PanelAction::cycleSearchFilter] = [this](int step) {
        const bool secondary = step == 2 || step == -2;
        return model_->cycleSearchFilter(secondary, secondary ? step / 2 : step);
    };
    keyActions_[PanelAction::addSelectedToQuote] = selectionAction(&SelectionActions::addSelectedToQuote);
    keyActions_[PanelAction::removeSelectedFromQuote] = selectionAction(&SelectionActions::removeSelectedFromQuote);
    keyActions_[PanelAction::copySelection] = selectionAction(&SelectionActions::copySelection);
    keyActions_[PanelAction::copyIdentifier] = selectionAction(&SelectionActions::copyIdentifier);
    keyActions_[PanelAction::editSelected] = [this](int) {
        model_->editing().editSelected();
        return true;
    };
    keyActions_[PanelAction::openSelectedPDF] = [this](int) {
        model_->active().openSelectedPDF();
        return true;
    };
    keyActions_[PanelAction::openSelectedInZoho] = modelAction(&AppModel::openSelectedInZoho);
    keyActions_[PanelAction::refreshSelected] = [this](int) {
        model_->active().refreshSelected(true);
        return true;
    };
    keyActions_[PanelAction::syncActiveMode] = [this](int) {
        model_->active().sync();
        return true;
    };
    keyActions_[PanelAction::toggleQuoteComposer] = composerAction(&QuoteComposer::toggleQuoteComposer);
    keyActions_[PanelAction::hideQuoteComposer] = composerAction(&QuoteComposer::hideQuoteComposer);
    keyActions_[PanelAction::startNewCustomerQuote] = composerAction(&QuoteComposer::startNewCustomerQuote);
    keyActions_[PanelAction::copyCreatedQuoteLink] = composerAction(&QuoteComposer::copyCreatedQuoteLink);
    keyActions_[PanelAction::requestPasteList] = composerAction(&QuoteComposer::requestPasteList);
    keyActions_[PanelAction::openTrim] = [this](int) {
        model_->trim().openTrim();
        return true;
    };
    keyActions_[PanelAction::openDraftSession] = [this](int) {
        model_->draft().session().open();
        return true;
    };
    keyActions_[PanelAction::createOrOpenQuoteDraft] = composerAction(&QuoteComposer::createOrOpenQuoteDraft);
    keyActions_[PanelAction::copyQuoteDraft] = composerAction(&QuoteComposer::copyQuoteDraft);
    keyActions_[PanelAction::makeQuotePicture] = [this](int) {
        model_->pictures().make();
        return true;
    };
    // The item keys act on the line under the pointer: its quick look, or its item in Items.
    keyActions_[PanelAction::lineItemKey] = [this](int open) {
        return open == 1 ? model_->lineItems().openItemAction() : model_->lineItems().quickLookAction();
    };
    keyActions_[PanelAction::convertQuoteAssembly] = [this](int assembled) {
        model_->composer().convertQuoteAssembly(assembled == 1 ? QuoteAssemblyMode::assembled
                                                               : QuoteAssemblyMode::unassembled);
        return true;
    };
    keyActions_[PanelAction::clearQuote] = [this](int) {
        model_->quote().clear();
        return true;
    };
    // Undo and redo take the key only when there is a step to take; otherwise a field's own undo has
    // it. An open refund editor keeps the quote's steps out of reach.
    keyActions_[PanelAction::undo] = [this](int) {
        // The sales lists are read-only: undo does not reach the quote under them.
        const SalesDesk& sales = model_->sales();
        if (sales.refunds().editor() || sales.shopifyOrders().isShown() || sales.salesHistory().isShown() ||
            !model_->quote().canUndo())
            return false;
        model_->quote().undo();
        return true;
    };
    keyActions_[PanelAction::redo] = [this](int) {
        if (model_->sales().refunds().editor() || !model_->quote().canRedo()) return false;
        model_->quote().redo();
        return true;
    };
}

void AppDelegate::rememberActiveWindow()
{
    // Remember the other application's window in front, never one of ours.
    const std::uint32_t active = X11Desktop::activeWindow();
    const QWindowList own = QGuiApplication::allWindows();
    const bool ours = std::any_of(own.begin(), own.end(), [active](const QWindow* window) {
        return window->handle() != nullptr && static_cast<std::uint32_t>(window->winId()) == active;
    });
    if (active != 0 && !ours) previousWindow_ = active;
}

void AppDelegate::showSearch()
{
    if (!panel_) return;
    launchShowPending_ = false;
    rememberActiveWindow();
    placePanel();
    panel_->show();
    panel_->raise();
    panel_->requestActivate();
    Q_EMIT panelShown();
    // The search field takes the focus on every show, unless something covers the panel.
    panel_->giveFocusToCover();
}

void AppDelegate::hideSearch(bool restore)
{
    if (!panel_ || !panel_->isVisible() || closing_) return;
    closing_ = true;
    // The palette goes with the panel, and asks no focus for the search field as it closes.
    if (palette_->isOpen()) {
        paletteRestoresSearchFocus_ = false;
        palette_->close();
    }
    savePanelFrame();
    panel_->hide();
    closing_ = false;
    if (restore && previousWindow_ != 0) X11Desktop::activate(previousWindow_);
    Q_EMIT panelHidden();
}

void AppDelegate::toggleSearch()
{
    if (!panel_) return;
    const bool visible = panel_->isVisible();
    const bool focused = visible && panel_->isActive();
    // Hides when visible and either focused or pinned; otherwise shows (and focuses) it.
    if (model_->shortcutHidesPanel(visible, focused)) hideSearch(focused);
    else showSearch();
}

void AppDelegate::panelLostFocus()
{
    // The panel counts as active too while a window opened over it (a sheet, a popup; transient
    // for it) has the focus, so those keep it up.
    if (!panel_ || !panel_->isVisible() || panel_->isActive() || panelHasSheet() || model_->panelPinned()) return;
    // A click on the tray icon takes the focus and opens the tray's menu, which closes when the
    // panel hides under it: the panel waits for the menu to close.
    if (tray_ && tray_->menu().isVisible()) return;
    // A conversation that drives the panel needs it on screen.
    if (model_->chatgpt().isOn()) return;
    hideSearch(false);
}

void AppDelegate::setPanelPinned(bool pinned) { model_->setPanelPinned(pinned); }

void AppDelegate::placePanel()
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen || !panel_) return;
    const PanelFrame workArea = frameOf(screen->availableGeometry());
    const auto saved = PanelPlacement::storedFrame(settings_.defaults, PanelPlacement::frameKey);
    panel_->setGeometry(rectOf(PanelPlacement::frame(saved, workArea, false)));
    const auto unfilled = PanelPlacement::storedFrame(settings_.defaults, PanelPlacement::unfilledFrameKey);
    if (unfilled && !PanelPlacement::isOn(*unfilled, workArea)) {
        try {
            settings_.defaults.removeValue(PanelPlacement::unfilledFrameKey);
        } catch (const std::exception&) {
            // A frame that cannot be forgotten is ignored on the next show just the same.
        }
    }
}

void AppDelegate::savePanelFrame()
{
    if (!panel_) return;
    try {
        PanelPlacement::storeFrame(settings_.defaults, PanelPlacement::frameKey, frameOf(panel_->geometry()));
    } catch (const std::exception&) {
        // The panel comes back in its previous place.
    }
}

void AppDelegate::toggleFill()
{
    if (!panel_) return;
    QScreen* screen = panel_->screen() ? panel_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const PanelFrame workArea = frameOf(screen->availableGeometry());
    const PanelFrame current = frameOf(panel_->geometry());
    try {
        if (PanelPlacement::fills(current, workArea)) {
            const auto unfilled = PanelPlacement::storedFrame(settings_.defaults, PanelPlacement::unfilledFrameKey);
            const PanelFrame target = unfilled ? *unfilled : PanelPlacement::frame(std::nullopt, workArea, false);
            settings_.defaults.removeValue(PanelPlacement::unfilledFrameKey);
            panel_->setGeometry(rectOf(PanelPlacement::frame(target, workArea, false)));
        } else {
            PanelPlacement::storeFrame(settings_.defaults, PanelPlacement::unfilledFrameKey, current);
            panel_->setGeometry(rectOf(workArea));
        }
    } catch (const std::exception&) {
        // The defaults could not be written; the panel still changes size.
    }
    savePanelFrame();
}

// MARK: the settings window

void AppDelegate::openSettings()
{
    rememberActiveWindow();
    // The application in front before the panel is not brought back: the settings take its place.
    if (!model_->panelPinned()) hideSearch(false);
    if (!settingsWindow_) {
        const QPointer<AppDelegate> self(this);
        settingsWindow_ = std::make_unique<SecondaryWindow>(
            SecondaryWindow::Frame{QStringLiteral("Brimmoral Tarnel Settings"), QSize(650, 750)}, settingsContent,
            [this, self](QQmlEngine& engine) {
                ThemedRoot::install(engine, themes_.get(), appearance_);
                AppRoot* app = AppRoot::install(engine, model_.get(), itemPanel_);
                app->setUpdates(updates_.get());
                app->setAppearanceSync(&appearanceSync());
                installCapture(*app);
                // The page's actions hold the delegate weakly: none acts once it is gone.
                connect(app, &AppRoot::searchRequested, this, [self] {
                    if (self) self->showSearch();
                });
                connect(app, &AppRoot::shortcutApplyRequested, this, [self] {
                    if (self) self->applyShortcut();
                });
                connect(app, &AppRoot::appearanceApplyRequested, this, [self] {
                    if (self) self->applyAppearance();
                });
                connect(app, &AppRoot::appearanceWindowRequested, this, [self] {
                    if (self) self->openAppearance();
                });
                connect(app, &AppRoot::captureShortcutApplyRequested, this, [self] {
                    if (self) self->applyCaptureShortcut();
                });
            });
        givePaletteKey(*settingsWindow_);
        connect(settingsWindow_.get(), &SecondaryWindow::closed, this, &AppDelegate::settingsClosed);
    }
    settingsWindow_->bringForward();
}

void AppDelegate::settingsClosed()
{
    if (panel_ && panel_->isVisible()) {
        panel_->raise();
        panel_->requestActivate();
    } else if (previousWindow_ != 0) {
        X11Desktop::activate(previousWindow_);
    }
}

// MARK: the help window

void AppDelegate::openHelp()
{
    rememberActiveWindow();
    if (!model_->panelPinned()) hideSearch(false);
    if (!helpWindow_) {
        SecondaryWindow::Frame frame{QStringLiteral("Brimmoral Tarnel Help"), QSize(820, 560), QSize(680, 440), true};
        helpWindow_ = std::make_unique<SecondaryWindow>(frame, helpContent, [this](QQmlEngine& engine) {
            ThemedRoot::install(engine, themes_.get(), appearance_);
            AppRoot* app = AppRoot::install(engine, model_.get(), itemPanel_);
            app->setHelp(help_.get());
            connect(app, &AppRoot::tourRequested, this, &AppDelegate::takeTheTour);
        });
        helpWindow_->handleKey = [self = QPointer<AppDelegate>(this)](QKeyEvent& event) {
            return self && self->routeHelpKey(event);
        };
        givePaletteKey(*helpWindow_);
        connect(helpWindow_.get(), &SecondaryWindow::closed, this, &AppDelegate::settingsClosed);
    }
    help_->requestFocus();
    helpWindow_->bringForward();
}

void AppDelegate::takeTheTour()
{
    if (helpWindow_) helpWindow_->hide();
    palette_->close();
    model_->tour().startTour();
    showSearch();
}

bool AppDelegate::routeHelpKey(const QKeyEvent& event)
{
    if (!helpWindow_) return false;
    const KeyModifiers modifiers = QtKeys::modifiers(event.modifiers());
    const bool bare = modifiers.empty();
    const bool commandOnly = modifiers == KeyModifiers(DesignKey::command);
    switch (event.key()) {
    case Qt::Key_F:
        if (!commandOnly) return false;
        help_->requestFocus();
        return true;
    case Qt::Key_Escape:
        if (!bare) return false;
        if (!help_->clearQuery()) helpWindow_->close();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (!bare) return false;
        help_->moveSelection(event.key() == Qt::Key_Down ? 1 : -1);
        return true;
    default: return false;
    }
}

// MARK: hot key and keys

void AppDelegate::applyShortcut()
{
    if (settings_.testCopy) return;
    const std::string preset = Preferences::load(settings_.defaults).shortcut;
    const int status = hotKey_->registerCombination(HotKeyChoice::searchPreset(preset));
    const std::optional<std::string> before = model_->shortcutError();
    model_->setShortcutError(status == 0 ? std::nullopt : std::optional(HotKeyChoice::searchKeyFailure(status)));
    if (model_->shortcutError() != before) Q_EMIT shortcutErrorChanged();
}

PanelKeyContext AppDelegate::keyContext() const
{
    PanelKeyContext context;
    context.paletteOpen = palette_->isOpen();
    context.searchFieldFocused = model_->searchFocus().fieldFocused();
    context.tourRunning = model_->tour().tourStep().has_value();
    context.blocksPanelShortcuts = model_->blocksPanelShortcuts();
    context.shopifyOrdersShown = model_->sales().shopifyOrders().isShown();
    context.composerShown = model_->quote().isPresented();
    context.pointerLine = model_->lineItems().pointerLine().has_value();
    context.quotesMode = model_->searchMode() == SearchMode::quotes;
    context.editsCurrentMode = PanelEditing::edits(model_->searchMode());
    context.opensPDF = model_->active().selectedWithPDF() != nullptr;
    context.cyclesFilter = model_->cyclesSearchFilter(false);
    context.cyclesSecondaryFilter = model_->cyclesSearchFilter(true);
    const QQuickItem* focus = panel_ ? panel_->activeFocusItem() : nullptr;
    if (focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"))) {
        context.editingText = true;
        context.focusedTextNotEmpty = !focus->property("text").toString().isEmpty();
        context.composingText = !focus->property("preeditText").toString().isEmpty();
    }
    return context;
}

bool AppDelegate::panelHasSheet() const { return (panel_ && panel_->hasSheet()) || model_->editing().isEditing(); }

bool AppDelegate::routeKey(const QKeyEvent& event)
{
    // Keys under an open sheet are the sheet's, even when the focus is outside it.
    if (model_->editing().isEditing()) return false;
    const PanelKeyPress press{QtKeys::panelKey(event.key(), event.modifiers()), QtKeys::modifiers(event.modifiers()),
                              event.isAutoRepeat()};
    const PanelKeyRoute route = routePanelKey(press, keyContext());
    routingRepeat_ = event.isAutoRepeat();
    const auto endRoute = qScopeGuard([this] { routingRepeat_ = false; });
    // The key of a mode whose model does not exist yet is not the panel's: it goes to the focused
    // item, and the panel stays in its mode.
    if (route.action == PanelAction::switchMode && !offersSearchMode(modeAt(route.argument))) return false;
    if (route.action == PanelAction::none) {
        if (route.handled) return true;
    } else if (const auto action = keyActions_.find(route.action); action != keyActions_.end()) {
        const bool acted = action->second(route.argument);
        return route.actionDecides ? (acted || route.handled) : route.handled;
    }
    return false;
}

bool AppDelegate::routeMenuKey(const QKeyEvent& event)
{
    // Keys of the window menus in place of a menu bar: Ctrl+Q quits, a sheet open or not.
    if (event.key() == Qt::Key_Q && QtKeys::modifiers(event.modifiers()) == KeyModifiers(DesignKey::command)) {
        requestQuit();
        return true;
    }
    return false;
}

// MARK: tray menu

void AppDelegate::afterFirstFrame(std::function<void()> then)
{
    auto pending = std::make_shared<std::function<void()>>(std::move(then));
    const auto once = [pending] {
        if (*pending) std::exchange(*pending, {})();
    };
    if (panel_) connect(panel_.get(), &QQuickWindow::frameSwapped, this, once, Qt::SingleShotConnection);
    QTimer::singleShot(firstFrameWaitMs, this, once);
}

void AppDelegate::offerTrayIcon()
{
    // Where the desktop's tray speaks D-Bus, Qt asks its watcher about the icon as it is made.
    auto* watcher = new BusServiceCheck(
        {QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher")},
        [this] { tray_->showIcon(); }, this);
    watcher->start();
}

void AppDelegate::makeMenu()
{
    tray_ = new TrayMenu(this);
    const auto entry = [](const QString& title, std::function<void()> action) {
        TrayMenu::Entry made;
        made.title = title;
        made.action = std::move(action);
        return made;
    };
    // One entry per mode whose model exists, as the panel's tabs.
    TrayMenu::Group search;
    for (const SearchMode mode : offeredSearchModes) {
        search.push_back(entry(QStringLiteral("Search %1…").arg(qtText(title(mode)).toLower()), [this, mode] {
            model_->switchMode(mode);
            showSearch();
        }));
    }
    search.push_back(entry(QStringLiteral("Command palette…"), [this] { toggleCommandPalette(); }));
    search.push_back(entry(QStringLiteral("Square sales…"), [this] {
        showSearch();
        model_->sales().squareSales().show(std::nullopt);
    }));
    search.push_back(entry(QStringLiteral("New Lead for Leadloom…"), [this] { openCapture(); }));
    // The desktop has no services menu: the clipboard's entry stands beside the capture's.
    search.push_back(entry(QStringLiteral("New Leadloom Lead from Clipboard"), [this] { newLeadloomLeadFromClipboard(); }));
    TrayMenu::Group application{entry(QStringLiteral("Settings…"), [this] { openSettings(); }),
                                entry(QStringLiteral("Appearance…"), [this] { openAppearance(); }),
                                entry(QStringLiteral("Talk to Tarnel from Your Phone…"), [this] { openChatGPT(); })};
    if (updates_->isEnabled()) {
        TrayMenu::Entry check = entry(QStringLiteral("Check for Updates…"), [this] { updates_->checkForUpdates(); });
        check.enabled = [this] { return updates_->canCheck() || updates_->availableVersion().has_value(); };
        check.currentTitle = [this] {
            const auto& version = updates_->availableVersion();
            return version ? QStringLiteral("Install Update %1…").arg(*version) : QStringLiteral("Check for Updates…");
        };
        application.push_back(check);
    }
    application.push_back(entry(QStringLiteral("Sync this mode"), [this] { model_->active().sync(); }));
    const TrayMenu::Group guidance{entry(QStringLiteral("Brimmoral Tarnel Help"), [this] { openHelp(); }),
                                   entry(QStringLiteral("Take the tour"), [this] { takeTheTour(); })};
    const TrayMenu::Entry quit = entry(QStringLiteral("Quit Brimmoral Tarnel"), [this] { requestQuit(); });
    tray_->build({search, application, guidance, {quit}});
    // The tray belongs to the desktop: its icon follows the desktop's scheme, not the one forced here.
    tray_->setScheme(appearance_->systemScheme());
    connect(appearance_, &AppAppearance::changed, tray_, [this] { tray_->setScheme(appearance_->systemScheme()); });
}

void AppDelegate::offerUpdate(const std::optional<UpdateRelease>& release, bool failed)
{
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("Brimmoral Tarnel"));
    if (!release) {
        box.setText(failed ? QStringLiteral("Tarnel couldn't check for updates.") : QStringLiteral("You're up to date."));
        box.setInformativeText(failed ? QStringLiteral("The update feed could not be read or its signature did not match. Try again later.")
                                      : QStringLiteral("Brimmoral Tarnel %1 is the newest version.").arg(QString::fromStdString(BuildVersion::number())));
        box.exec();
        return;
    }
    box.setText(QStringLiteral("Brimmoral Tarnel %1 is available.").arg(release->version));
    box.setInformativeText(QStringLiteral("You have version %1. Download the new version from its page, then install it.")
                               .arg(QString::fromStdString(BuildVersion::number())));
    QPushButton* open = box.addButton(QStringLiteral("Open Download Page"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Later"), QMessageBox::RejectRole);
    box.setDefaultButton(open);
    box.exec();
    if (box.clickedButton() == open) QDesktopServices::openUrl(QUrl(release->downloadPage));
    updates_->attended();
}

// MARK: the stop

void AppDelegate::requestQuit() { quit_->requestQuit(); }

bool AppDelegate::postponeRelaunch(const std::function<void()>& resume) { return relaunchGuard_->postpone(resume); }

void AppDelegate::willTerminate()
{
    if (handOffListener_) handOffListener_->stop();
    if (panel_ && panel_->isVisible()) savePanelFrame();
    hotKey_->unregister();
    captureHotKey_->unregister();
    if (timer_) timer_->stop();
    themes_->storeNow();
}

}  // namespace tarnel

#include "moc_AppDelegate.cpp"
