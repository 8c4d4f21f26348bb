#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/LineItemTarget.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

namespace tarnel {

class AppModel;

// The line-item actions of the panel: the one open quick look, the line under the pointer that
// the shell's item keys act on, and the actions on a line's item. Views hold a line's item as an
// opaque value (`lineItemValue`).
class LineItemsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The line-item actions are the application model's.")
    Q_PROPERTY(QString quickLookKey READ quickLookKeyText NOTIFY quickLookKeyChanged)

public:
    explicit LineItemsModel(AppModel& app);

    const std::optional<std::string>& quickLookKey() const { return quickLookKey_; }
    void setQuickLookKey(std::optional<std::string> key);
    // Plain state: registering the line under the pointer redraws nothing.
    const std::optional<LineItemTarget>& pointerLine() const { return pointerLine_; }
    static QVariant lineItemValue(const std::optional<InventoryItem>& item);
    static std::optional<InventoryItem> lineItemOf(const QVariant& value);
    // The menu's "Quick Look"; the quick-look button; the popover closed by the platform, which
    // clears only a key that is still this line's.
    Q_INVOKABLE void showQuickLook(const QString& key);
    Q_INVOKABLE void toggleQuickLook(const QString& key);
    Q_INVOKABLE void quickLookClosed(const QString& key);
    // The pointer entered a line with an item; it left the line or the line went away.
    Q_INVOKABLE void pointerEntered(const QString& key, const QVariant& item, bool canOpen);
    Q_INVOKABLE void pointerLeft(const QString& key);
    Q_INVOKABLE void openLineItem(const QVariant& item);
    Q_INVOKABLE void copyLineItemSKU(const QVariant& item);
    Q_INVOKABLE void openLineItemInZoho(const QVariant& item);
    // The item's SKU; empty for none (the menu's "Copy SKU" is then off).
    Q_INVOKABLE QString lineItemSKU(const QVariant& item) const;
    // The shell's item keys on the line under the pointer; each answers whether it acted.
    bool quickLookAction();
    bool openItemAction();
    // A catalog rebuild forgets the line under the pointer, and closes the quick look, when the
    // line's item left the catalog.
    void forgetVanishedPointerLine();
    void forgetLineItems();

Q_SIGNALS:
    void quickLookKeyChanged();

private:
    QString quickLookKeyText() const { return QString::fromStdString(quickLookKey_.value_or("")); }

    AppModel& app_;
    std::optional<std::string> quickLookKey_;
    std::optional<LineItemTarget> pointerLine_;
};

}  // namespace tarnel
