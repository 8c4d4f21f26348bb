#pragma once

#include "app/models/help/TourStepRow.h"
#include "core/help/TourStep.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tarnel {

class AppModel;

// The first-run tour over the panel: the step shown, and its cards, which name the open-search keys
// of the application model's preferences as they are at each read; `tourCompleted` is set by the
// first ending.
class TourModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tour is the application model's.")
    Q_PROPERTY(int tourStep READ tourStepNumber NOTIFY tourStepChanged)
    Q_PROPERTY(QList<tarnel::TourStepRow> tourSteps READ tourStepRows NOTIFY preferencesChanged)
    Q_PROPERTY(bool needsTour READ needsTour NOTIFY preferencesChanged)

public:
    explicit TourModel(AppModel& app);

    const std::optional<int>& tourStep() const { return tourStep_; }
    void setTourStep(std::optional<int> step);
    std::vector<TourStep> tourSteps() const;
    bool needsTour() const;
    // Step 0, also while a tour runs.
    Q_INVOKABLE void startTour();
    // The next step, or the tour's end past the last step; nothing while no tour runs.
    Q_INVOKABLE void moveTour(int offset);
    // No step, the search field asked for focus, and the tour marked completed.
    Q_INVOKABLE void finishTour();

Q_SIGNALS:
    void tourStepChanged();
    // The application model's preferences changed: the cards and whether a tour is due follow them.
    void preferencesChanged();

private:
    int tourStepNumber() const { return tourStep_.value_or(-1); }
    QList<TourStepRow> tourStepRows() const;

    AppModel& app_;
    std::optional<int> tourStep_;
};

}  // namespace tarnel
