#pragma once

#include "core/documents/SearchMode.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

namespace tarnel {

class AppModel;

// What the document views look up through the application model: a line's catalog item and its
// stock label, and the other document modes where a typed text reads as a document number.
class DocumentLookup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The document look-ups are the application model's.")

public:
    explicit DocumentLookup(AppModel& app);

    // A line's catalog item as an opaque value for the line actions, and its stock label.
    Q_INVOKABLE QVariant documentLineItem(const QString& itemID, const QString& sku) const;
    Q_INVOKABLE QVariantMap documentLineStock(const QString& itemID, const QString& sku, const QString& unit) const;
    // The other document modes where the typed text reads as a document number, by the prefixes
    // each directory has learned; and the number searched in one of them.
    std::vector<SearchMode> numberModes(const std::string& text) const;
    void searchNumber(const std::string& text, SearchMode mode);
    // The same for the views: the modes as PanelLabels lists them, and a mode by its raw value.
    Q_INVOKABLE QVariantList numberModeEntries(const QString& text) const;
    Q_INVOKABLE void searchNumberIn(const QString& text, const QString& mode);

private:
    AppModel& app_;
};

}  // namespace tarnel
