#pragma once

#include "app/models/Generation.h"
#include "core/catalog/ZohoRegion.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class ChatGPTHandles;
class QuoteModel;
struct ChatGPTRow;
struct Customer;
struct DocumentRecord;

// The list ChatGPT reads of a directory: record identifiers in order, the selected one's position
// from 1, and the row at a position from 0.
struct ChatGPTList {
    std::vector<std::string> ids;
    std::optional<std::size_t> selected;
    std::function<ChatGPTRow(std::size_t)> row;
};

// The selected record as ChatGPT reads it: a title and its lines.
struct ChatGPTDetail {
    std::string title;
    std::vector<std::string> lines;
};

// A text a panel action copies, with the label its toast names.
struct DirectoryCopy {
    std::string text;
    std::string label;
};

// What the directories' panel actions reach beyond them: the working quote and the editors.
class DirectoryDesk {
public:
    // The customer as the quote's, where the quote takes them.
    virtual void useCustomer(const Customer& customer) = 0;
    // A Books quote into the composer.
    virtual void loadIntoQuote(const DocumentRecord& record) = 0;
    // Opens the editor on the record, unless another sheet keeps it closed.
    virtual void editCustomer(const Customer& customer) = 0;
    virtual void editRecord(const DocumentRecord& record) = 0;

protected:
    ~DirectoryDesk() = default;
};

// One searchable list of the panel, registered for its search mode: the query, the results and one
// selection, the sync state and notice, and the panel's operations on the selection. The
// application model keeps one per mode and sends every operation to the shown one.
class Directory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The directories are the application model's.")
    Q_PROPERTY(QString query READ queryText WRITE setQueryText NOTIFY resultsChanged)
    Q_PROPERTY(QString selectedID READ selectedIDText NOTIFY selectionChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY stateChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY stateChanged)
    Q_PROPERTY(QString notice READ noticeText NOTIFY stateChanged)
    Q_PROPERTY(QString detailError READ detailErrorText NOTIFY stateChanged)

public:
    using QObject::QObject;

    virtual const std::string& query() const = 0;
    virtual void setQuery(std::string query) = 0;
    virtual const std::optional<std::string>& selectedID() const = 0;
    virtual bool isSyncing() const = 0;
    virtual bool isRefreshing() const = 0;
    virtual const std::optional<std::string>& notice() const = 0;
    virtual const std::optional<std::string>& detailError() const = 0;
    // Renewed by every reset: answers of an older one are dropped.
    virtual Generation generation() const = 0;

    // The mode came on screen, left it, and the application's 30-second timer while it shows.
    Q_INVOKABLE virtual void shown() = 0;
    Q_INVOKABLE virtual void hidden() = 0;
    virtual void refreshVisible() = 0;
    Q_INVOKABLE virtual void sync() = 0;
    // Reads the selected record again; forced, whenever a read can run at all.
    Q_INVOKABLE virtual void refreshSelected(bool force) = 0;
    Q_INVOKABLE virtual void moveSelection(int offset) = 0;
    // Selects the result at a position from 0 that the caller checked.
    virtual void selectAt(std::size_t position) = 0;

    // The panel's actions on the selection: its Zoho page, the texts its copy keys copy, adding it to
    // the quote and editing it; none where the mode has no such action or nothing is selected.
    virtual std::optional<std::string> zohoAddress(ZohoRegion region, const std::string& organizationID) const = 0;
    virtual std::optional<DirectoryCopy> identifierCopy() const = 0;
    virtual std::optional<DirectoryCopy> selectionCopy() const = 0;
    virtual void addToQuote(DirectoryDesk& desk) = 0;
    virtual void editSelected(DirectoryDesk&) {}
    // The filters the panel's cycling keys step through: the secondary one, or the first.
    virtual bool cyclesFilter(bool) const { return false; }
    virtual bool cycleFilter(bool, int) { return false; }
    // The selected record when it has a PDF to open or send; none for a mode without PDFs.
    virtual const DocumentRecord* selectedWithPDF() const { return nullptr; }
    virtual void openSelectedPDF() {}

    // The list and the selected record as ChatGPT reads them.
    virtual ChatGPTList chatgptList(ChatGPTHandles& handles, int precision) const = 0;
    virtual std::optional<ChatGPTDetail> chatgptDetail(const QuoteModel& quote) const = 0;

Q_SIGNALS:
    void resultsChanged();
    void selectionChanged();
    void stateChanged();

private:
    QString queryText() const { return QString::fromStdString(query()); }
    void setQueryText(const QString& text) { setQuery(text.toStdString()); }
    QString selectedIDText() const { return QString::fromStdString(selectedID().value_or("")); }
    QString noticeText() const { return QString::fromStdString(notice().value_or("")); }
    QString detailErrorText() const { return QString::fromStdString(detailError().value_or("")); }
};

}  // namespace tarnel
