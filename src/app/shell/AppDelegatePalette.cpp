// The shell's side of the command palette: opening and closing it, the application's state and
// actions it works with, its refresh on every change, and the focus given back as it closes.
#include "app/models/appearance/ThemeStore.h"
#include "app/models/app/LineItemsModel.h"
#include "app/models/app/PaletteCommands.h"
#include "app/models/customers/CustomerModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/platform/AppAppearance.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AlertQueue.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "app/platform/QtKeys.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/TourModel.h"
#include "core/help/HelpLibrary.h"
#include "core/storage/Preferences.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>

namespace tarnel {

bool AppDelegate::isDark() const { return appearance_->scheme() == ThemeScheme::dark; }

void AppDelegate::configurePalette()
{
    const QPointer<AppDelegate> self(this);
    palette_->context = [self] {
        if (!self) return PaletteContext{};
        const UpdateModel& updates = *self->updates_;
        const bool canCheck = updates.isEnabled() && (updates.canCheck() || updates.availableVersion().has_value());
        return self->model_->palette().context(*self->themes_, self->isDark(), canCheck);
    };
    palette_->perform = [self](const std::string& id) {
        if (self) self->model_->palette().run(id, self->isDark(), self->paletteActions());
    };
    palette_->onClose = [self](bool ran) {
        if (self) self->paletteClosed(ran);
    };

    // Every change of what the table is built from refreshes an open palette once, after the
    // changes of the moment are applied.
    paletteWatch_ = new QTimer(this);
    paletteWatch_->setSingleShot(true);
    paletteWatch_->setInterval(0);
    const QPointer<PaletteModel> palette(palette_.get());
    connect(paletteWatch_, &QTimer::timeout, this, [palette] {
        if (palette) palette->contextChanged();
    });
    const auto watch = [this](const auto* sender, auto signal) {
        connect(sender, signal, paletteWatch_, qOverload<>(&QTimer::start));
    };
    for (const auto signal : {&AppModel::searchModeChanged, &AppModel::resultsChanged, &AppModel::selectionChanged,
                              &AppModel::syncingChanged, &AppModel::refreshingChanged, &AppModel::connectionChanged,
                              &AppModel::panelPinnedChanged, &AppModel::preferencesChanged})
        watch(model_.get(), signal);
    watch(&model_->editing(), &PanelEditing::isEditingChanged);
    watch(&model_->tour(), &TourModel::tourStepChanged);
    watch(&model_->composer(), &QuoteComposer::quoteActionsChanged);
    for (const auto signal : {&QuoteModel::quoteChanged, &QuoteModel::isPresentedChanged, &QuoteModel::historyChanged})
        watch(&model_->quote(), signal);
    for (const auto signal : {&Directory::selectionChanged, &Directory::stateChanged, &Directory::resultsChanged}) {
        watch(static_cast<Directory*>(&model_->customers()), signal);
        for (const DocumentKind kind : allDocumentKinds) watch(static_cast<Directory*>(&model_->documents(kind)), signal);
    }
    for (const auto signal : {&ThemeStore::settingsChanged, &ThemeStore::draftChanged}) watch(themes_.get(), signal);
    for (const auto signal : {&UpdateModel::canCheckChanged, &UpdateModel::availableVersionChanged})
        watch(updates_.get(), signal);
    watch(appearance_, &AppAppearance::changed);
}

void AppDelegate::toggleCommandPalette()
{
    // A held Ctrl+K neither opens nor closes it again.
    if (routingRepeat_) return;
    if (palette_->isOpen()) {
        if (panel_ && panel_->isVisible() && panel_->isActive()) palette_->close();
        else showSearch();
        return;
    }
    // Not over the tour, an alert or a dialog, or a sheet of any window.
    if (model_->tour().tourStep() || QGuiApplication::modalWindow() || alerts_->current()) return;
    if (panelHasSheet() || (panel_ && panel_->showsSheet())) {
        // Asked from the tray, the panel comes up and its sheet says why, as it does for Ctrl+K.
        if (panel_) {
            if (!panel_->isVisible() || !panel_->isActive()) showSearch();
            panel_->holdBackPalette();
        }
        return;
    }
    if (!panel_ || !panel_->isVisible() || !panel_->isActive()) showSearch();
    paletteRestoresSearchFocus_ = model_->searchFocus().fieldFocused();
    // A line's quick look is a passing look: the palette takes its place, and the keys with it.
    model_->lineItems().setQuickLookKey(std::nullopt);
    palette_->open();
}

void AppDelegate::paletteClosed(bool ran)
{
    if (!paletteRestoresSearchFocus_) return;
    paletteRestoresSearchFocus_ = false;
    if (!ran) {
        model_->palette().requestSearchFocus();
        return;
    }
    // After the command ran: one that opened a sheet, a window or a field of its own keeps the focus.
    QTimer::singleShot(0, this, [self = QPointer<AppDelegate>(this)] {
        if (!self || !self->panel_ || !self->panel_->isVisible() || !self->panel_->isActive()) return;
        if (self->panelHasSheet() || self->panel_->showsSheet() || QGuiApplication::modalWindow()) return;
        const QQuickItem* focus = self->panel_->activeFocusItem();
        if (focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"))) return;
        self->model_->palette().requestSearchFocus();
    });
}

PaletteAppActions AppDelegate::paletteActions()
{
    const QPointer<AppDelegate> self(this);
    PaletteAppActions actions;
    actions.openSettings = [self] {
        if (self) self->openSettings();
    };
    actions.openHelp = [self](const std::optional<std::string>& topic) {
        if (!self) return;
        self->openHelp();
        if (!topic) return;
        const auto& topics = HelpLibrary::topics();
        if (std::none_of(topics.begin(), topics.end(), [&topic](const HelpTopic& t) { return t.id == *topic; })) return;
        self->help_->setQuery(QString());
        self->help_->select(QString::fromStdString(*topic));
    };
    actions.openAppearance = [self] {
        if (self) self->openAppearance();
    };
    actions.startTour = [self] {
        if (self) self->takeTheTour();
    };
    actions.openChatGPT = [self] {
        if (self) self->openChatGPT();
    };
    actions.checkForUpdates = [self] {
        if (self) self->updates_->checkForUpdates();
    };
    actions.setDark = [self](bool dark) {
        if (!self) return;
        Preferences preferences = self->model_->preferences();
        preferences.appearance = dark ? AppearanceChoice::dark : AppearanceChoice::light;
        self->model_->setPreferences(std::move(preferences));
        self->applyAppearance();
    };
    actions.useTheme = [self](const std::string& id) {
        if (self) self->themes_->use(QString::fromStdString(id));
    };
    return actions;
}

void AppDelegate::givePaletteKey(TarnelWindow& window)
{
    window.commandPalette = [self = QPointer<AppDelegate>(this)](bool held) {
        if (!self) return;
        self->routingRepeat_ = held;
        self->toggleCommandPalette();
        self->routingRepeat_ = false;
    };
}

}  // namespace tarnel
