// The first-run tour's cards for the chosen hot key, and the start, moves and end that the overlay,
// the keys and the shell ask for.
#include "app/models/app/TourModel.h"

#include "app/models/app/AppModel.h"
#include "core/help/HelpLibrary.h"
#include "core/help/OnboardingTour.h"

namespace tarnel {

TourModel::TourModel(AppModel& app) : QObject(&app), app_(app)
{
    connect(&app, &AppModel::preferencesChanged, this, &TourModel::preferencesChanged);
}

void TourModel::setTourStep(std::optional<int> step)
{
    // Setting the step already shown sends no signal, so starting the tour again at step 0 changes
    // nothing for the views.
    if (step == tourStep_) return;
    tourStep_ = step;
    Q_EMIT tourStepChanged();
}

std::vector<TourStep> TourModel::tourSteps() const
{
    return OnboardingTour::steps(HelpLibrary::openSearchKeys(app_.preferences().shortcut));
}

bool TourModel::needsTour() const { return !app_.preferences().tourCompleted; }

QList<TourStepRow> TourModel::tourStepRows() const
{
    QList<TourStepRow> rows;
    for (const TourStep& step : tourSteps()) rows.append(TourStepRow::of(step));
    return rows;
}

void TourModel::startTour() { setTourStep(0); }

void TourModel::moveTour(int offset)
{
    if (!tourStep_) return;
    // The cards are counted at each move, so the end follows the list as it is now.
    const std::optional<int> next = OnboardingTour::step(*tourStep_, offset, static_cast<int>(tourSteps().size()));
    if (!next) {
        finishTour();
        return;
    }
    setTourStep(next);
}

void TourModel::finishTour()
{
    // The step goes first, so that whatever follows the preferences' change already finds no tour
    // running.
    setTourStep(std::nullopt);
    app_.searchFocus().renew();
    // Only the first ending writes the preference; a tour started again later ends without another
    // change.
    if (!app_.preferences().tourCompleted)
        app_.changePreferences([](Preferences& preferences) { preferences.tourCompleted = true; });
}

}  // namespace tarnel

#include "moc_TourModel.cpp"
