import Tarnel

// The lead capture window's content: the view over the shell's capture model, with its grab and
// the settings window.
LeadloomCaptureView {
    capture: App.leadloomCapture
    onGrab: App.grabForLeadloom()
    onOpenSettings: App.openSettings()
}
