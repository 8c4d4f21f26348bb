#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>

namespace tarnel {

class AppModel;
class Decimal;
struct InventoryItem;

// The panel's actions on the selection of the current mode: its stock, adding it to the quote or
// taking one off, and the copies of its texts, each confirmed with a toast.
class SelectionActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The selection's actions are the application model's.")

public:
    SelectionActions(AppModel& app, std::function<void(const std::string&)> copyText);

    // An item's stock as the chosen basis counts it, and its unassembled counterpart.
    std::optional<Decimal> availableForSale(const InventoryItem& item) const;
    std::optional<InventoryItem> unassembledStockItem(const InventoryItem& item) const;

    Q_INVOKABLE void addSelectedToQuote();
    Q_INVOKABLE void removeSelectedFromQuote();
    // The items directory's add: the selected item, told with the quote's new count.
    void addSelectedItemToQuote();

    // Copies a text, confirmed with the label's toast; nothing for an empty text.
    void copy(const std::string& text, const std::string& label);
    Q_INVOKABLE void copySKU();
    void copySKU(const InventoryItem& item);
    Q_INVOKABLE void copyDescription();
    Q_INVOKABLE void copyAll();
    Q_INVOKABLE void copyIdentifier();
    Q_INVOKABLE void copySelection();
    // Copies the selected customer's details.
    Q_INVOKABLE void copyCustomer();
    // Copies a text the views show.
    Q_INVOKABLE void copyText(const QString& text, const QString& label);

private:
    std::optional<std::string> lineToTakeOneFrom(const InventoryItem& item) const;

    AppModel& app_;
    std::function<void(const std::string&)> copyText_;
};

}  // namespace tarnel
