#pragma once

#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "app/models/packages/QuotePackageDraft.h"
#include "app/models/session/QuotePackageService.h"
#include "app/platform/ChoosePlace.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class Clock;
class DocumentModel;
class QuoteSellers;

// One row of the package sheet's quotes.
struct QuotePackageQuoteRow {
    Q_GADGET
    QML_VALUE_TYPE(packageQuoteRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(QString details MEMBER details)
    Q_PROPERTY(QString total MEMBER total)
    Q_PROPERTY(int position MEMBER position)
    Q_PROPERTY(bool ticked MEMBER ticked)
    Q_PROPERTY(bool canTick MEMBER canTick)
    Q_PROPERTY(bool canMoveUp MEMBER canMoveUp)
    Q_PROPERTY(bool canMoveDown MEMBER canMoveDown)
public:
    QString id, number, details, total;
    int position = 0;  // from 1 in package order; 0 when not chosen
    bool ticked = false, canTick = false, canMoveUp = false, canMoveDown = false;
};

// One deposit or credit the package can deduct.
struct QuotePackageDepositRow {
    Q_GADGET
    QML_VALUE_TYPE(packageDepositRow)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString details MEMBER details)
    Q_PROPERTY(bool ticked MEMBER ticked)
    Q_PROPERTY(QString deducted MEMBER deducted)
    Q_PROPERTY(int quoteIndex MEMBER quoteIndex)
    Q_PROPERTY(bool taken MEMBER taken)
public:
    QString key, label, details;
    bool ticked = false;
    // The retainer of a Square Register sale claimed for a quote, or one that may be: shown, never
    // ticked.
    bool taken = false;
    QString deducted;    // "−$100.00 from"; empty without a deduction
    int quoteIndex = -1;  // the plan quote it is deducted from
};

// One quote of the summary grid.
struct QuotePackageSummaryRow {
    Q_GADGET
    QML_VALUE_TYPE(packageSummaryRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(QString total MEMBER total)
    Q_PROPERTY(QString earlier MEMBER earlier)
    Q_PROPERTY(QString deducted MEMBER deducted)
    Q_PROPERTY(QString chargeText MEMBER chargeText)
public:
    QString id, number, total, earlier, deducted, chargeText;
};

// The one quote package of the application: begun from a quote, its quotes ticked and ordered,
// deposits and credits ticked and moved, amounts typed, read from the Planwright, one combined
// payment link made, and the package PDF saved. Every operation changes a copy of the draft and
// publishes it whole. Requests are never cancelled: late answers are recognised by the sign-in
// generation and the draft's identity or read stamp, and dropped.
class QuotePackageModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model makes the quote package model.")
    Q_MOC_INCLUDE("app/models/documents/DocumentModel.h")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(int quoteRowCount READ quoteRowCount NOTIFY changed)
    Q_PROPERTY(bool showsHint READ showsHint NOTIFY changed)
    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY changed)
    Q_PROPERTY(bool showsReading READ showsReading NOTIFY changed)
    Q_PROPERTY(int depositRowCount READ depositRowCount NOTIFY changed)
    Q_PROPERTY(QString creditsProblem READ creditsProblem NOTIFY changed)
    Q_PROPERTY(QString giftCardNumber READ giftCardNumber NOTIFY changed)
    Q_PROPERTY(bool giftCardEditable READ giftCardEditable NOTIFY changed)
    Q_PROPERTY(bool canAddGiftCard READ canAddGiftCard NOTIFY changed)
    Q_PROPERTY(bool isFindingCard READ isFindingCard NOTIFY changed)
    Q_PROPERTY(int summaryRowCount READ summaryRowCount NOTIFY changed)
    Q_PROPERTY(QStringList planQuoteNames READ planQuoteNames NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString earlierText READ earlierText NOTIFY changed)
    Q_PROPERTY(QString deductedText READ deductedText NOTIFY changed)
    Q_PROPERTY(QString dueNowText READ dueNowText NOTIFY changed)
    Q_PROPERTY(bool hasLink READ hasLink NOTIFY changed)
    Q_PROPERTY(QString linkNumber READ linkNumber NOTIFY changed)
    Q_PROPERTY(QString linkAmount READ linkAmount NOTIFY changed)
    Q_PROPERTY(QString linkStatus READ linkStatus NOTIFY changed)
    Q_PROPERTY(QString linkProblem READ linkProblem NOTIFY changed)
    Q_PROPERTY(QString linkURL READ linkURL NOTIFY changed)
    Q_PROPERTY(QStringList problems READ problemTexts NOTIFY changed)
    Q_PROPERTY(QString message READ messageText NOTIFY changed)
    Q_PROPERTY(bool isCreating READ isCreating NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool showsSettings READ showsSettings NOTIFY changed)
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(QString createTitle READ createTitle NOTIFY changed)

public:
    static constexpr std::string_view stillMaking =
        "The Planwright is still making the link. Choose Refresh to check on it.";

    // `choosePlace` asks where the package PDF goes; `clock` dates it. The link asks `sellers`
    // whether another sale stands in the way of each chosen quote, and tells it the link it asks for.
    QuotePackageModel(QuotePackageService service, ChoosePlace choosePlace, Clock& clock, QuoteSellers& sellers,
                      QObject* parent = nullptr);

    // A package begun for the quote among the known quote records, replacing any other.
    void beginPackage(const DocumentRecord& quote, const std::vector<DocumentRecord>& records);
    const std::optional<QuotePackageDraft>& package() const { return package_; }
    // No request or save under way.
    bool isIdle() const;
    // Requests outlive everything but the model itself.
    Generation generation() const { return generation_; }

    // "Combine quotes…" of a quote shown in a document mode: a package begun among its records.
    Q_INVOKABLE void beginFrom(tarnel::DocumentModel* documents, const QString& quoteID);
    Q_INVOKABLE void closePackage();
    Q_INVOKABLE void togglePackageQuote(const QString& estimateID);
    Q_INVOKABLE void movePackageQuote(const QString& estimateID, int offset);
    Q_INVOKABLE void togglePackageDeposit(const QString& key);
    Q_INVOKABLE void assignPackageDeposit(const QString& key, const QString& estimateID);
    Q_INVOKABLE void setPackageCharge(const QString& estimateID, const QString& text);
    Q_INVOKABLE void setPackageGiftCardNumber(const QString& text);
    // Refresh, or a quote ticked: the package read again, and the links its quotes' claims need.
    Q_INVOKABLE void readPackage();
    Q_INVOKABLE void findPackageGiftCard();
    Q_INVOKABLE void createPackageLink();
    Q_INVOKABLE void savePackagePDF();

    void togglePackageDeposit(const QuotePackageDeposit& deposit);
    void assignPackageDeposit(const QuotePackageDeposit& deposit, const std::string& estimateID);

    // The sheet's rows; `revision` is passed so a binding follows every change.
    Q_INVOKABLE tarnel::QuotePackageQuoteRow quoteRow(int index, int revision) const;
    Q_INVOKABLE tarnel::QuotePackageDepositRow depositRow(int index, int revision) const;
    Q_INVOKABLE tarnel::QuotePackageSummaryRow summaryRow(int index, int revision) const;

    // Requests outlive a reset; their answers find the draft gone.
    void configure(const ModelContext&) override {}
    void reset() override { closePackage(); }
    void useDemo(const ModelContext&) override { closePackage(); }

    // Today as "yyyy-MM-dd" in the computer's time zone.
    std::string today() const;

Q_SIGNALS:
    void changed();

private:
    void store(QuotePackageDraft draft);
    QuotePackageDraft* draftWith(const QUuid& id);
    static std::map<std::string, std::string> texts(const QuotePackagePlan& plan);
    std::optional<QuotePackageDeposit> deposit(const std::string& key) const;

    // Reads the package from the Planwright, asking nothing else.
    void reread();
    QCoro::Task<> read(PackageAccess access, std::string customerID, std::vector<std::string> chosen, QUuid version,
                       QUuid id);
    QCoro::Task<> findCard(PackageAccess access, std::string customerID, std::vector<std::string> chosen,
                           std::string number, QUuid id);
    QCoro::Task<> create(PackageAccess access, std::string customerID, QuotePackagePlan plan, QUuid id);
    // A press that waited on a read goes on once every chosen quote's sellers are read.
    void resumeWaiting();
    QCoro::Task<> save(PackageAccess access, QuotePackagePlan plan, QuotePackageContext context,
                       std::optional<std::string> link, std::string customer, QUuid id);
    void saved(QuotePackageDraft* draft, std::optional<std::string> failure, std::exception_ptr error = nullptr);
    void keep(ModelTask task);

    bool isOpen() const { return package_.has_value(); }
    int revision() const { return revision_; }
    QString subtitle() const;
    int quoteRowCount() const;
    bool showsHint() const;
    bool hasPlan() const;
    bool showsReading() const;
    int depositRowCount() const;
    QString creditsProblem() const;
    QString giftCardNumber() const;
    bool giftCardEditable() const;
    bool canAddGiftCard() const;
    bool isFindingCard() const { return package_ && package_->isFindingCard; }
    int summaryRowCount() const;
    QStringList planQuoteNames() const;
    QString totalText() const;
    QString earlierText() const;
    QString deductedText() const;
    QString dueNowText() const;
    bool hasLink() const { return package_ && package_->link.has_value(); }
    QString linkNumber() const;
    QString linkAmount() const;
    QString linkStatus() const;
    QString linkProblem() const;
    QString linkURL() const;
    QStringList problemTexts() const;
    QString messageText() const;
    bool isCreating() const { return package_ && package_->isCreating; }
    bool isBusy() const;
    bool showsSettings() const;
    bool canRefresh() const;
    bool ready() const;
    bool canSave() const;
    bool canCreate() const;
    QString createTitle() const;
    QString money(const Decimal& amount) const;
    QString reduction(const Decimal& amount) const;

    QuotePackageService service_;
    // The quotes of each combined link being made, by draft: kept past the sheet's close.
    QuoteSellers& sellers_;
    // The package whose "Create payment link" waits on a read of its quotes' sellers: it goes on by
    // itself once they answer.
    std::optional<QUuid> waiting_;
    ChoosePlace choosePlace_;
    Clock& clock_;
    // Where the last package was saved: the next save dialog opens there.
    QString folder_;
    std::optional<QuotePackageDraft> package_;
    int revision_ = 0;
    Generation generation_ = Generation::fresh();
    ModelTasks tasks_;
};

}  // namespace tarnel
