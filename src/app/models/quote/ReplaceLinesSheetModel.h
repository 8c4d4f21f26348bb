#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/replacelines/ReplaceLinesChoice.h"
#include "core/replacelines/ReplaceLinesEstimate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

namespace tarnel {

class AppModel;

// The view state of the replace-lines sheet over the core's rules: the ticks, the picks and the
// search text of the open request, and what the sheet shows of them. A new request starts afresh;
// the quote changes only through the application model.
class ReplaceLinesSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    // A request is open: the sheet is shown.
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // Every quote line: {id, label, quantity, total, name, ticked}.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    // Every pick: {id, label, name, rate, noPrice, quantityText, sku}.
    Q_PROPERTY(QVariantList picks READ picks NOTIFY changed)
    // The search chips: {text, name}.
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)
    Q_PROPERTY(bool noMatches READ noMatches NOTIFY changed)
    Q_PROPERTY(QString sectionLabel READ sectionLabel NOTIFY changed)
    Q_PROPERTY(QString searchPlaceholder READ searchPlaceholder NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString applyLabel READ applyLabel NOTIFY changed)
    Q_PROPERTY(bool canApply READ canApply NOTIFY changed)
public:
    explicit ReplaceLinesSheetModel(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);
    bool isOpen() const { return !requestID_.empty(); }
    QString query() const { return QString::fromStdString(query_); }
    void setQuery(const QString& query);
    const ReplaceLinesChoice& choice() const { return choice_; }
    const std::vector<InventoryItem>& found() const { return found_; }

    QVariantList lines() const;
    QVariantList picks() const;
    QVariantList results() const;
    bool noMatches() const;
    QString sectionLabel() const;
    QString searchPlaceholder() const;
    QString status() const;
    QString applyLabel() const;
    bool canApply() const;

    Q_INVOKABLE void setTicked(const QString& lineID, bool on);
    // Chooses the item of a search chip; the search empties and asks for the focus again.
    Q_INVOKABLE void choose(int resultRow);
    Q_INVOKABLE void remove(const QString& itemID);
    Q_INVOKABLE void setQuantityText(const QString& itemID, const QString& text);
    Q_INVOKABLE void apply();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void modelChanged();
    void changed();
    // The search field takes the keyboard focus: on opening and after an item is chosen.
    void searchFocusWanted();

private:
    void requestChanged();
    void search();
    const ReplaceLinesChoice::Lines& quoteLines() const;
    ReplaceLinesEstimate::Quote estimateQuote() const;
    std::optional<std::string> blocker() const;

    QPointer<AppModel> model_;
    std::string requestID_;
    ReplaceLinesChoice choice_;
    std::string query_;
    std::vector<InventoryItem> found_;
};

}  // namespace tarnel
