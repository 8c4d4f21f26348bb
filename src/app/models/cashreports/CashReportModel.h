#pragma once

// moc cannot read the core's and the coroutine library's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "app/models/DomainModel.h"
#include "app/models/ModelTask.h"
#include "app/models/cashreports/CashReportForm.h"
#include "app/models/cashreports/CashReportQuestion.h"
#include "app/models/session/CashReportService.h"
#include "core/cashreports/CashReport.h"
#include "core/checkout/RegisterCheckout.h"
#include "core/common/Clock.h"
#include "core/shell/ToastKind.h"

#include <QCoroTask>
#endif
#include "app/models/cashreports/CashReportChoice.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnel {

class PlanwrightClient;

// Large-cash reports (Form 8300) of in-person checkouts: each checkout's cash status as the server
// last gave it, the opening of a required report (and of its editor, once per report), the report
// the staff file by choice, and the editor that fills, saves and submits a report's details. Every
// report lives on the server; nothing is written to disk, and demo mode has none. Requests are
// never cancelled while the model lives: an answer counts only while the checkout access and the
// session still have the key it was sent under, and an editor's only within its generation.
class CashReportModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model makes the one cash report model.")
    Q_PROPERTY(bool formOpen READ formOpen NOTIFY changed)
    Q_PROPERTY(bool questionOpen READ questionOpen NOTIFY changed)
    // The open question as the report-cash sheet shows it; empty or off without one.
    Q_PROPERTY(bool questionSuspicious READ questionSuspicious NOTIFY changed)
    Q_PROPERTY(QString questionReason READ questionReason NOTIFY changed)
    Q_PROPERTY(bool questionSending READ questionSending NOTIFY changed)
    Q_PROPERTY(QString questionMessage READ questionMessage NOTIFY changed)
    Q_PROPERTY(QString questionProblemText READ questionProblemText NOTIFY changed)
    // The reason's user-perceived characters as typed, against the limit: "12/700".
    Q_PROPERTY(QString questionCounter READ questionCounter NOTIFY changed)
    // The open form as the editor shows it. `revision` changes with every change, for the
    // bindings that read a field by its path.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QString formSubtitle READ formSubtitle NOTIFY changed)
    Q_PROPERTY(bool formLoading READ formLoading NOTIFY changed)
    Q_PROPERTY(bool formSaving READ formSaving NOTIFY changed)
    Q_PROPERTY(bool formDirty READ formDirty NOTIFY changed)
    Q_PROPERTY(bool formSuspicious READ formSuspicious NOTIFY changed)
    Q_PROPERTY(bool formShowsSections READ formShowsSections NOTIFY changed)
    Q_PROPERTY(bool formShowsReadAgain READ formShowsReadAgain NOTIFY changed)
    Q_PROPERTY(QString formMessage READ formMessage NOTIFY changed)
    Q_PROPERTY(QString formSaved READ formSaved NOTIFY changed)
    Q_PROPERTY(QString formTotal READ formTotal NOTIFY changed)
    Q_PROPERTY(QString formDue READ formDue NOTIFY changed)
    Q_PROPERTY(int personCount READ personCount NOTIFY changed)
    Q_PROPERTY(int partyCount READ partyCount NOTIFY changed)
    Q_PROPERTY(QList<tarnel::CashReportPaymentRow> formPayments READ formPayments NOTIFY changed)
    // The pickers' rows: a person's TIN kinds have no EIN, an organization's only EIN and Foreign.
    Q_PROPERTY(QList<tarnel::CashReportChoice> individualTinKinds READ individualTinKinds CONSTANT)
    Q_PROPERTY(QList<tarnel::CashReportChoice> organizationTinKinds READ organizationTinKinds CONSTANT)
    Q_PROPERTY(QList<tarnel::CashReportChoice> idTypes READ idTypes CONSTANT)
    Q_PROPERTY(QList<tarnel::CashReportChoice> transactionTypes READ transactionTypes CONSTANT)

public:
    using Form = CashReportForm;
    using Question = CashReportQuestion;
    struct Built {
        CashReport::Details details;
        CashReport::Problems problems;
    };

    static constexpr std::string_view sent = "Form 8300 sent to the Cash reports group";
    static constexpr std::string_view draftSaved = "Draft saved.";

    CashReportModel(CashReportService service, Clock& clock, QObject* parent = nullptr);
    ~CashReportModel() override;

    // DomainModel: the session's changes reach the model through its own watch.
    void configure(const ModelContext&) override {}
    void reset() override;
    void useDemo(const ModelContext&) override {}

    const std::map<std::string, CashReport::Status>& statuses() const { return statuses_; }
    const std::map<std::string, std::string>& notices() const { return notices_; }
    const std::set<std::string>& busy() const { return busy_; }
    const std::optional<Form>& form() const { return form_; }
    const std::optional<Question>& question() const { return question_; }
    bool formOpen() const { return form_.has_value(); }
    bool questionOpen() const { return question_.has_value(); }
    // Counts the editor's openings and closings and the model's resets.
    std::int64_t generation() const { return generation_; }

    // The checkout cards.
    void sync();
    bool available() const;
    void observe(const RegisterCheckout& checkout);
    void refresh(const std::string& checkoutID);
    std::optional<std::string> warning(const RegisterCheckout& checkout) const;
    std::optional<CashReport::Summary> report(const std::string& checkoutID) const;
    bool canReport(const RegisterCheckout& checkout) const;

    // The voluntary report prompt.
    void askToReport(const std::string& checkoutID);
    void editQuestion(const std::function<void(Question&)>& change);
    Q_INVOKABLE void cancelQuestion();
    std::optional<std::string> questionProblem() const;
    Q_INVOKABLE void sendQuestion();
    bool questionSuspicious() const;
    QString questionReason() const;
    bool questionSending() const;
    QString questionMessage() const;
    QString questionProblemText() const;
    QString questionCounter() const;
    Q_INVOKABLE void setQuestionSuspicious(bool suspicious);
    Q_INVOKABLE void setQuestionReason(const QString& reason);

    // The report editor.
    void openIntake(const std::string& checkoutID);
    Q_INVOKABLE void reload();
    // Applies `change` as an edit of the field at `path`, dropping that field's marks.
    void edit(const std::string& path, const std::function<void(Form&)>& change);
    Q_INVOKABLE void closeIntake();
    Q_INVOKABLE void addPerson();
    void removePerson(std::size_t index);
    void addOnBehalf(CashReport::PartyKind kind);
    void removeOnBehalf(std::size_t index);
    Q_INVOKABLE void save() { persist(false); }
    Q_INVOKABLE void submit() { persist(true); }

    // The editor's fields by path; a path of an entry that is gone reads empty and writes nothing.
    int revision() const { return static_cast<int>(revision_); }
    QString formSubtitle() const;
    bool formLoading() const { return form_ && form_->loading; }
    bool formSaving() const { return form_ && form_->saving; }
    bool formDirty() const { return form_ && form_->dirty; }
    bool formSuspicious() const { return form_ && form_->report && form_->report->suspicious; }
    bool formShowsSections() const { return form_ && (!form_->loading || form_->report); }
    bool formShowsReadAgain() const;
    QString formMessage() const;
    QString formSaved() const;
    QString formTotal() const;
    QString formDue() const;
    int personCount() const;
    int partyCount() const;
    QList<CashReportPaymentRow> formPayments() const;
    Q_INVOKABLE QString text(const QString& path) const;
    Q_INVOKABLE void setText(const QString& path, const QString& value);
    Q_INVOKABLE bool marked(const QString& path) const;
    Q_INVOKABLE QString problem(const QString& path) const;
    // The trimmed text's user-perceived characters against the limit, "12/720", and whether over.
    Q_INVOKABLE QString counter(const QString& path, int limit) const;
    Q_INVOKABLE bool overLimit(const QString& path, int limit) const;
    // The wire word of the TIN kind ("persons.0.tin"), the document type ("persons.0.id",
    // "onBehalf.0.alienId"), the party kind ("onBehalf.0") or "transaction.type".
    Q_INVOKABLE QString choice(const QString& path) const;
    Q_INVOKABLE void choose(const QString& path, const QString& value);
    Q_INVOKABLE QString tinTitle(const QString& path) const;
    Q_INVOKABLE bool tinHasNumber(const QString& path) const;
    QList<CashReportChoice> tinKinds(bool organization) const;
    QList<CashReportChoice> individualTinKinds() const { return tinKinds(false); }
    QList<CashReportChoice> organizationTinKinds() const { return tinKinds(true); }
    QList<CashReportChoice> idTypes() const;
    QList<CashReportChoice> transactionTypes() const;
    Q_INVOKABLE bool foreign() const { return form_ && form_->hasForeign; }
    Q_INVOKABLE void setForeign(bool on);
    Q_INVOKABLE void removePersonAt(int index);
    Q_INVOKABLE void addParty(bool organization);
    Q_INVOKABLE void removePartyAt(int index);

    // The details the form sends, and what is wrong with them.
    static Built built(const Form& form, Date today);
    // The sentence shown for a failure.
    static std::string words(const std::exception_ptr& failure);

Q_SIGNALS:
    void changed();
    // A one-line status for the application's toast, with what it tells.
    void status(const std::string& text, ToastKind kind);

private:
    struct Persisting {
        std::int64_t generation = 0;
        std::int64_t edits = 0;
        std::string checkoutID;
        ServerAccess access;
        CashReport::Summary report;
        CashReport::Details details;
        bool submitting = false;
        bool saveFirst = false;
    };

    std::string currentKey() const;
    // The checkout access and the session both still have `key`.
    bool current(const std::string& key) const;
    // A still-current check for the client; false once the model is gone.
    CashReportService::StillCurrent stillCurrent(const std::string& key);
    // An answer that is not current: frees what the request held when no reset came in between.
    void dropped(const std::string& checkoutID, std::int64_t resets, bool voluntary);
    // Whether a current answer of a request on the checkout counts; the checkout is free after it.
    bool answered(const std::string& checkoutID, const std::string& key, std::int64_t resets, bool voluntary);
    void take(const CashReport::Status& status, bool opening);
    void failed(const std::exception_ptr& failure, const std::string& checkoutID,
                const std::shared_ptr<PlanwrightClient>& client);
    // Tells the session when the server ended the sign-in.
    void reportSignedOut(const std::exception_ptr& failure, const std::shared_ptr<PlanwrightClient>& client);
    // False when nothing was sent.
    bool open(const std::string& checkoutID, std::optional<CashReportService::Voluntary> voluntary);
    void load();
    void summary(const CashReport::Summary& report, const std::string& checkoutID);
    void persist(bool submitting);
    void changeList(const std::function<void(Form&)>& change, std::string_view list, bool removal);
    void keep(ModelTask task);

    QCoro::Task<> read(std::string checkoutID, ServerAccess access);
    QCoro::Task<> opening(std::string checkoutID, ServerAccess access,
                          std::optional<CashReportService::Voluntary> voluntary);
    QCoro::Task<> reading(ServerAccess access, std::string reportID);
    QCoro::Task<> persisting(Persisting snapshot);
    // Whether a save's or submission's answer counts and succeeded; a current failure is shown.
    bool takes(const std::exception_ptr& failure, const Persisting& snapshot);
    void persistFailed(const std::exception_ptr& failure, const Persisting& snapshot);

    CashReportService service_;
    Clock& clock_;
    std::string key_;
    std::map<std::string, CashReport::Status> statuses_;
    std::map<std::string, std::string> notices_;
    std::set<std::string> busy_;
    std::optional<Form> form_;
    std::optional<Question> question_;
    std::set<std::string> asked_;
    std::set<std::string> autoOpened_;
    std::int64_t generation_ = 0;
    // Counts resets, which free everything a request held.
    std::int64_t resets_ = 0;
    std::vector<ModelTask> requests_;
    std::int64_t revision_ = 0;
};

}  // namespace tarnel
