import Tarnel

// The help window's content: the help view over the application's one help model.
HelpView {
    help: App.help
    onStartTour: App.startTour()
}
