#pragma once

#include "app/models/ModelTask.h"
#include "app/models/session/AddressService.h"
#include "core/common/Clock.h"
#include "core/customers/CustomerAddressFields.h"
#include "core/planwright/AddressSuggestion.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnel {

// Street suggestions for the street fields of one form, each known by a field key: a request
// 250 ms after the last keystroke, one list shown at a time, and a picked suggestion resolved into
// a full address. It never shows a message: without suggestions the list stays hidden. Once the
// Planwright says it offers no address service, no suggester of the program asks again.
class AddressSuggester : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A form owns its address suggester.")
    // The list shown, each {placeID, main, secondary, label}; for the field `field` only.
    Q_PROPERTY(QVariantList suggestions READ suggestionList NOTIFY listChanged)
    Q_PROPERTY(QString field READ fieldKey NOTIFY listChanged)
    Q_PROPERTY(int highlighted READ highlighted NOTIFY listChanged)
    // The field keys whose picked suggestion is being resolved.
    Q_PROPERTY(QStringList filling READ fillingList NOTIFY fillingChanged)
public:
    explicit AddressSuggester(Clock& clock = Clock::system(), QObject* parent = nullptr);
    // Stops the pause and the requests still running; their answers would find it gone anyway.
    ~AddressSuggester() override;
    AddressSuggester(const AddressSuggester&) = delete;
    AddressSuggester& operator=(const AddressSuggester&) = delete;

    void setService(std::optional<AddressSuggesterService> service) { service_ = std::move(service); }
    void setPause(std::chrono::nanoseconds pause) { pause_ = pause; }

    // The text of a street field changed: what is pending for it stops, and it asks again after the pause.
    void typed(const std::string& text, const std::string& field);
    // The list when it is shown for `field`, else empty.
    std::vector<AddressSuggestion> list(const std::string& field) const;
    // Moves the highlight, kept within the list; nothing without a list.
    Q_INVOKABLE void move(int delta);
    std::optional<AddressSuggestion> highlightedSuggestion() const;
    // The suggestion shown at `row`, if there is one.
    std::optional<AddressSuggestion> suggestionAt(int row) const;
    // Resolves a picked suggestion for `field`: exactly one of `fill` and `failed` runs, unless a
    // later pick, typing in the field or a reset comes first.
    void pick(const AddressSuggestion& suggestion, const std::string& field,
              std::function<void(CustomerAddressFields)> fill, std::function<void()> failed);
    // Stops the pending request and hides the list; picks go on.
    Q_INVOKABLE void dismiss();
    // Drops everything pending and forgets the typing sessions.
    void reset();

    const std::set<std::string>& filling() const { return filling_; }
    bool isFilling() const { return !filling_.empty(); }
    const std::vector<AddressSuggestion>& suggestions() const { return suggestions_; }
    const std::optional<std::string>& field() const { return field_; }
    int highlighted() const { return highlighted_; }

    QVariantList suggestionList() const;
    QString fieldKey() const { return QString::fromStdString(field_.value_or("")); }
    QStringList fillingList() const;

    // Switches suggestions off for the rest of the run when the error says the Planwright has no
    // address service ("not_configured", status 503).
    static void noteSwitchOff(const std::exception_ptr& error);
    static bool isSwitchedOff();
    // Tests only: each test starts with suggestions switched on.
    static void switchOnForTests();

Q_SIGNALS:
    void listChanged();
    void fillingChanged();

private:
    // Moves on with each typing, dismissal and reset: an answer asked for an earlier turn is dropped.
    std::uint64_t turn() const { return turn_; }
    QCoro::Task<> ask(AddressSuggesterService service, std::string field, std::string input,
                      std::chrono::nanoseconds pause, std::stop_token stop);
    QCoro::Task<> resolve(std::uint64_t id, AddressSuggesterService service, AddressSuggestion suggestion,
                          std::string session, std::string field, std::function<void(CustomerAddressFields)> fill,
                          std::function<void()> failed, std::stop_token stop);
    bool canAsk() const;
    void stopAsking();
    void hideList();
    void dropPick(const std::string& field);
    void setFilling(std::set<std::string> filling);

    Clock* clock_;
    std::optional<AddressSuggesterService> service_;
    std::chrono::nanoseconds pause_ = std::chrono::milliseconds(250);
    std::vector<AddressSuggestion> suggestions_;
    std::optional<std::string> field_;
    int highlighted_ = 0;
    std::set<std::string> filling_;
    std::map<std::string, std::string> sessions_;
    std::optional<ModelTask> asking_;
    std::uint64_t turn_ = 0;
    struct Pick {
        std::uint64_t id;
        std::optional<ModelTask> task;  // absent until started
    };
    std::map<std::string, Pick> picks_;
    std::uint64_t pickCount_ = 0;
};

}  // namespace tarnel
