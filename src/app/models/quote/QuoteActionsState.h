#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarnel {

class QuoteModel;

// What the composer's actions section shows of the quote beyond the quote model's own published
// values: the created quote's row, the Planwright link's outcome and note, the create button's
// symbol and help, and the design row. Read again at every change of the quote.
class QuoteActionsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::QuoteModel* quote READ quote WRITE setQuote NOTIFY quoteChanged)
    Q_PROPERTY(bool hasCreatedQuoteLink READ hasCreatedQuoteLink NOTIFY changed)
    Q_PROPERTY(bool isCreating READ isCreating NOTIFY changed)
    Q_PROPERTY(bool hasCreatedCurrentDraft READ hasCreatedCurrentDraft NOTIFY changed)
    Q_PROPERTY(QString createSymbol READ createSymbol NOTIFY changed)
    Q_PROPERTY(QString createHelp READ createHelp NOTIFY changed)
    Q_PROPERTY(bool canOpenInPlanwright READ canOpenInPlanwright NOTIFY changed)
    Q_PROPERTY(QString planwrightNote READ planwrightNote NOTIFY changed)
    Q_PROPERTY(QString blockerLine READ blockerLine NOTIFY changed)
    Q_PROPERTY(bool hasDesign READ hasDesign NOTIFY changed)
    Q_PROPERTY(QString designTitle READ designTitle NOTIFY changed)
    Q_PROPERTY(bool hasDesignURL READ hasDesignURL NOTIFY changed)
    Q_PROPERTY(QStringList designNotes READ designNotes NOTIFY changed)
    Q_PROPERTY(bool designNamesReference READ designNamesReference NOTIFY changed)
public:
    explicit QuoteActionsState(QObject* parent = nullptr);

    QuoteModel* quote() const { return quote_; }
    void setQuote(QuoteModel* quote);

    bool hasCreatedQuoteLink() const;
    bool isCreating() const;
    bool hasCreatedCurrentDraft() const;
    QString createSymbol() const;
    QString createHelp() const;
    bool canOpenInPlanwright() const;
    // The link's refusal, or the lines it leaves out; shown only while the quote has lines.
    QString planwrightNote() const;
    // The creation blocker while the current draft was not created.
    QString blockerLine() const;
    bool hasDesign() const;
    // "From " and the design's title.
    QString designTitle() const;
    bool hasDesignURL() const;
    QStringList designNotes() const;
    bool designNamesReference() const;

Q_SIGNALS:
    void quoteChanged();
    void changed();

private:
    // The Planwright link's outcome, made once for each change of the quote: making it reads every
    // line, and both the button and the note show it.
    struct PlanwrightOutcome {
        bool canOpen = false;
        QString note;
    };
    const PlanwrightOutcome& planwrightOutcome() const;
    void quoteStateChanged();

    QPointer<QuoteModel> quote_;
    mutable std::optional<PlanwrightOutcome> planwright_;
};

}  // namespace tarnel
