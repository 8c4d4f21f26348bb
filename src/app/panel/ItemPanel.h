#pragma once

#include "app/models/items/ItemDirectory.h"
#include "app/models/quote/QuoteModel.h"
#include "app/panel/ItemListModel.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// The items mode of the search panel over the items directory: the rows of the result list, the
// texts of the selected item's detail, the status line, and the filter and basis choices the views
// write back. It keeps nothing the directory does not hold; every change of the search, selection,
// preferences or quote redraws what depends on it.
class ItemPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The items mode belongs to the shell; views reach it through App.")
    Q_PROPERTY(tarnel::ItemListModel* rows READ rowsObject CONSTANT)
    // The quote model, as a property: an object a QML call returns would become the engine's to delete.
    Q_PROPERTY(tarnel::QuoteModel* quote READ quoteObject CONSTANT)
    Q_PROPERTY(QVariant detail READ detail NOTIFY detailChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool hasCatalog READ hasCatalog NOTIFY changed)
    Q_PROPERTY(QString organization READ organization NOTIFY changed)
    Q_PROPERTY(QString shortcutPreset READ shortcutPreset NOTIFY changed)
    Q_PROPERTY(int quoteLines READ quoteLines NOTIFY changed)
    Q_PROPERTY(QString quoteCount READ quoteCount NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    Q_PROPERTY(QString assembly READ assembly NOTIFY changed)
    Q_PROPERTY(QString basis READ basis NOTIFY changed)
public:
    explicit ItemPanel(ItemDirectory& items, QObject* parent = nullptr);

    ItemListModel& rows() { return rows_; }
    ItemListModel* rowsObject() { return &rows_; }
    QuoteModel* quoteObject() const;
    QVariant detail() const { return detail_; }
    // "First 100 matches · refine search" when the search stopped at its limit, else the counts.
    QString statusText() const;
    bool hasCatalog() const;
    QString organization() const;
    QString shortcutPreset() const;
    int quoteLines() const;
    QString quoteCount() const;
    QString category() const;
    QString assembly() const;
    QString basis() const;

    // A row's click: selects the listed item of that identity.
    Q_INVOKABLE void select(const QString& itemID);
    Q_INVOKABLE void setCategory(const QString& raw);
    Q_INVOKABLE void setAssembly(const QString& raw);
    Q_INVOKABLE void setBasis(const QString& raw);
    // Both filters back to every item, the assembly filter first.
    Q_INVOKABLE void showAllItems();

Q_SIGNALS:
    void changed();
    void detailChanged();

private:
    void updateRows();
    void updateDetail();
    // Writes one choice of the preferences back to the model; an unknown raw text changes nothing.
    template <class Value>
    void choose(const std::optional<Value>& chosen, Value Preferences::*field)
    {
        if (!chosen) return;
        Preferences changed = items_.preferences();
        changed.*field = *chosen;
        items_.setPreferences(std::move(changed));
    }

    ItemDirectory& items_;
    ItemListModel rows_;
    QVariant detail_;
};

}  // namespace tarnel
