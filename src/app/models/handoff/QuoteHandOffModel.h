#pragma once

// moc cannot read the standard library's concepts that the core's headers bring in.
#ifndef Q_MOC_RUN
#include "app/models/DomainModel.h"
#include "core/common/Clock.h"
#include "core/common/Date.h"
#include "core/handoff/QuoteHandOffInbox.h"
#endif

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>

namespace tarnel {

// The quotes AI assistants hand to the running application, held for the staff to review. Nothing
// reaches the quote on its own: a review becomes a one-shot request that the composer takes.
// Used on the main thread only.
class QuoteHandOffModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The hand-offs belong to the application model.")
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY inboxChanged)
    Q_PROPERTY(int pendingID READ pendingID NOTIFY inboxChanged)
    Q_PROPERTY(QString pendingTitle READ pendingTitle NOTIFY inboxChanged)
    Q_PROPERTY(QString note READ noteText NOTIFY inboxChanged)
    Q_PROPERTY(int serial READ serial NOTIFY reviewChanged)
    Q_PROPERTY(bool hasReview READ hasReview NOTIFY reviewChanged)

public:
    enum class Kind { importQuote, list };
    Q_ENUM(Kind)

    struct Review {
        int serial = 0;
        Kind kind = Kind::importQuote;
        std::string text;

        bool operator==(const Review&) const = default;
    };

    explicit QuoteHandOffModel(Clock& clock, QObject* parent = nullptr);

    // Hand-offs wait for review whatever the organization, the sign-in or demo mode.
    void configure(const ModelContext&) override {}
    void reset() override {}
    void useDemo(const ModelContext&) override {}

    // Files a request that passed the channel's checks, at the time read once from the clock; the
    // inbox's delivery goes back to the sender unchanged.
    QuoteHandOffDelivery receive(const QuoteHandOffRequest& request);
    Q_INVOKABLE void dismiss();
    // Takes the pending hand-off with `id` out as a review request; false, changing nothing, when
    // it is no longer pending.
    bool review(int id, Kind kind);
    // The panel's review of `id` as "importQuote" or "list"; only when it was still pending,
    // `reviewStarted` asks for the items mode and the quote composer.
    Q_INVOKABLE bool reviewNamed(int id, const QString& kind);
    // The composer's one take of the request waiting for it.
    std::optional<Review> takeReview();

    const QuoteHandOffInbox& inbox() const { return inbox_; }
    const std::optional<QuoteHandOff>& pending() const { return inbox_.pending(); }
    const std::optional<std::string>& note() const { return inbox_.note(); }
    const std::optional<Review>& currentReview() const { return review_; }
    int serial() const { return serial_; }

    bool hasPending() const { return pending().has_value(); }
    int pendingID() const { return pending() ? pending()->id : 0; }
    QString pendingTitle() const;
    QString noteText() const;
    // What the banner says a review does, for a quote of `lineCount` lines.
    Q_INVOKABLE static QString explanation(int lineCount);
    bool hasReview() const { return review_.has_value(); }

Q_SIGNALS:
    void inboxChanged();
    void reviewChanged();
    void reviewStarted();

private:
    Clock& clock_;
    QuoteHandOffInbox inbox_;
    std::optional<Review> review_;
    int serial_ = 0;
};

}  // namespace tarnel
