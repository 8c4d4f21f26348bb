#pragma once

#include "app/models/help/HelpTopicRow.h"
#include "core/help/HelpTopic.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// The state of the help window: the search text, the topics that match it, the selected topic and
// a token that asks the window to focus its search field. Made once by the shell and kept for the
// run, so the search and the selection survive closing the window.
class HelpModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The help model is the shell's; the help window reaches it through App.")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QList<tarnel::HelpTopicRow> results READ resultRows NOTIFY resultsChanged)
    Q_PROPERTY(QString selectedID READ selectedIDText NOTIFY selectedIDChanged)
    Q_PROPERTY(bool hasSelected READ hasSelected NOTIFY selectedIDChanged)
    Q_PROPERTY(tarnel::HelpTopicRow selected READ selectedRow NOTIFY selectedIDChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIDChanged)
    Q_PROPERTY(QString focusRequest READ focusRequest NOTIFY focusRequestChanged)
public:
    explicit HelpModel(QObject* parent = nullptr);

    QString query() const { return query_; }
    // Every write, of the same text too, searches again.
    void setQuery(const QString& query);
    const std::vector<HelpTopic>& results() const { return results_; }
    QList<HelpTopicRow> resultRows() const { return rows_; }
    const std::optional<std::string>& selectedID() const { return selectedID_; }
    QString selectedIDText() const { return QString::fromStdString(selectedID_.value_or(std::string())); }
    // The listed topic that is selected; none when the selection is not among the results.
    const HelpTopic* selected() const;
    bool hasSelected() const { return selected() != nullptr; }
    HelpTopicRow selectedRow() const;
    int selectedIndex() const;
    QString focusRequest() const { return focusRequest_; }
    // A new token: the window puts the cursor in its search field.
    void requestFocus();

    // The keys that open search as the settings have them, named in the topics that tell them.
    void setOpenSearchKeys(const std::string& keys);

    Q_INVOKABLE void select(const QString& id);
    // One place up or down the results, stopping at both ends; with no listed selection, the first.
    Q_INVOKABLE void moveSelection(int delta);
    // Empties the query if it holds text, and says whether it did.
    Q_INVOKABLE bool clearQuery();

Q_SIGNALS:
    void queryChanged();
    void resultsChanged();
    void selectedIDChanged();
    void focusRequestChanged();

private:
    void refresh();
    void setSelectedID(std::optional<std::string> id);

    QString query_;
    std::optional<std::string> openSearchKeys_;
    std::vector<HelpTopic> results_;
    QList<HelpTopicRow> rows_;
    std::optional<std::string> selectedID_;
    QString focusRequest_;
};

}  // namespace tarnel
