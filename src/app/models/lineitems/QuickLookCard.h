#pragma once

#include "core/catalog/InventoryItem.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarnel {

class AppModel;

// What the quick look card of a line's item shows, worked out from what the application model
// holds: the item read live when such a read is held, else the catalog's, else the line's own
// copy. Any change the model publishes words the card again, so a live read that lands while the
// card is open shows its figures; opening the card reads nothing from Zoho.
class QuickLookCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* appModel READ appModel WRITE setAppModel NOTIFY sourcesChanged)
    // The line's item (an opaque value from the model), shown when the catalog lost it.
    Q_PROPERTY(QVariant fallback READ fallback WRITE setFallback NOTIFY sourcesChanged)
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)

public:
    explicit QuickLookCard(QObject* parent = nullptr);

    AppModel* appModel() const { return app_; }
    void setAppModel(AppModel* model);
    const QVariant& fallback() const { return fallback_; }
    void setFallback(const QVariant& item);
    // typeBadge, inactive, name, sku, composite, photoSKU, price, available, availableCaption,
    // unknownNote, locations [{id, name, figure}], components [{id, label, figure}], freshness,
    // inZoho (the card offers "Open in Zoho").
    const QVariantMap& texts() const { return texts_; }
    // The item the card shows, as the views hold items.
    std::optional<InventoryItem> shown() const;

    Q_INVOKABLE void openInItems();
    Q_INVOKABLE void openInZoho();

Q_SIGNALS:
    void sourcesChanged();
    void textsChanged();

private:
    void connectModel();
    void redraw();

    QPointer<AppModel> app_;
    QVariant fallback_;
    QVariantMap texts_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace tarnel
