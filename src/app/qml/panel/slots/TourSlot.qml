import Tarnel

// The first-run tour over the search view, made while a step is shown.
TourOverlay {
    required property SearchView view

    objectName: "tourOverlay"
    steps: view.model.tour.tourSteps
    index: Math.max(0, view.model.tour.tourStep)
    offersSetup: !view.canSearch
    onMove: offset => view.model.tour.moveTour(offset)
    onFinish: view.model.tour.finishTour()
    onTryDemo: {
        view.model.tour.finishTour()
        view.model.useDemo()
    }
    onConnect: {
        view.model.tour.finishTour()
        view.showSettings()
    }
}
