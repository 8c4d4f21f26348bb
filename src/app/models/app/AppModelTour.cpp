// The first-run tour's side of the application model: its cards for the chosen hot key, and the
// start, moves and end that the overlay, the keys and the shell ask for.
#include "app/models/app/AppModel.h"

#include "core/help/HelpLibrary.h"
#include "core/help/OnboardingTour.h"

namespace tarnel {

std::vector<TourStep> AppModel::tourSteps() const
{
    return OnboardingTour::steps(HelpLibrary::openSearchKeys(preferences_.shortcut));
}

QList<TourStepRow> AppModel::tourStepRows() const
{
    QList<TourStepRow> rows;
    for (const TourStep& step : tourSteps()) rows.append(TourStepRow::of(step));
    return rows;
}

void AppModel::startTour() { setTourStep(0); }

void AppModel::moveTour(int offset)
{
    if (!tourStep_) return;
    const std::optional<int> next = OnboardingTour::step(*tourStep_, offset, static_cast<int>(tourSteps().size()));
    if (!next) {
        finishTour();
        return;
    }
    setTourStep(next);
}

void AppModel::finishTour()
{
    setTourStep(std::nullopt);
    renewFocusRequest();
    if (!preferences_.tourCompleted) changePreferences([](Preferences& preferences) { preferences.tourCompleted = true; });
}

}  // namespace tarnel
