#pragma once

#include "app/models/palette/PaletteAnnouncer.h"
#include "app/models/palette/PaletteRowList.h"
#include "core/palette/PaletteContext.h"
#include "core/palette/PaletteUsage.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class Clock;

// The command palette's state: open or not, what is typed, the family browsed, the ranked sections
// and the highlighted row. It asks the application for its context, keeps and saves the usage
// history, runs a picked command through `perform` after it has closed, and speaks counts and
// highlighted rows. One model lives for the run; the shell wires its callbacks and routes keys to it.
class PaletteModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The palette model is the shell's; views reach it through App.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
    Q_PROPERTY(QString query READ queryText WRITE setQueryText NOTIFY queryChanged)
    Q_PROPERTY(bool inFamily READ inFamily NOTIFY familyChanged)
    Q_PROPERTY(QString familyTitle READ familyTitle NOTIFY familyChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY familyChanged)
    Q_PROPERTY(QString fieldLabel READ fieldLabel NOTIFY familyChanged)
    Q_PROPERTY(QString noResults READ noResultsText NOTIFY noResultsChanged)
    Q_PROPERTY(tarnel::PaletteRowList* rows READ rowList CONSTANT)
    Q_PROPERTY(int highlight READ highlightRow NOTIFY highlightChanged)
    Q_PROPERTY(QString selectedID READ selectedIDText NOTIFY highlightChanged)
    Q_PROPERTY(QString focusRequest READ focusRequestText NOTIFY focusRequestChanged)
    Q_PROPERTY(tarnel::StatusItemAnnouncer* announcer READ statusAnnouncer CONSTANT)
    Q_PROPERTY(QString dialogTitle READ dialogTitle CONSTANT)
public:
    static constexpr std::int64_t pageSize = 8;

    // The history's store and the clock never change; `announcer` speaks (the status item's when
    // none is given).
    PaletteModel(PaletteUsageStore store, Clock& clock, PaletteAnnouncer* announcer = nullptr, QObject* parent = nullptr);
    // Tells `retiring` first: the view it keeps while closed goes before the model does.
    ~PaletteModel() override;

    // Installed by the shell: the application's state, the command runner, the close handler.
    std::function<PaletteContext()> context = [] { return PaletteContext{}; };
    std::function<void(const std::string&)> perform = [](const std::string&) {};
    std::function<void(bool ran)> onClose = [](bool) {};

    bool isOpen() const { return isOpen_; }
    const std::string& query() const { return query_; }
    void setQuery(std::string query);
    const std::optional<PaletteFamily>& family() const { return family_; }
    const std::vector<PaletteSection>& sections() const { return sections_; }
    const std::vector<PaletteCommand>& rows() const { return rows_; }
    std::int64_t highlight() const { return highlight_; }
    const PaletteCommand* selected() const;
    std::optional<std::string> selectedID() const;
    const PaletteUsage& usage() const { return usage_; }
    PaletteRowList* rowList() { return rowList_; }
    QUuid focusRequest() const { return focusRequest_; }
    QString placeholder() const;
    QString fieldLabel() const;
    std::string noResults() const;

    Q_INVOKABLE void open();
    Q_INVOKABLE void close() { close(false); }
    Q_INVOKABLE void escape();
    Q_INVOKABLE bool back();
    Q_INVOKABLE bool deleteBackward();
    Q_INVOKABLE void move(int rows);
    Q_INVOKABLE void page(int pages);
    Q_INVOKABLE void pointAt(const QString& id);
    void pointAt(const std::string& id);
    Q_INVOKABLE void runHighlighted();
    Q_INVOKABLE void pick(const QString& id) { pick(id.toStdString()); }
    void pick(const std::string& id);
    void refresh();
    void contextChanged();

    // The pointer's place on screen, for the view's test of a pointer that really moved.
    Q_INVOKABLE static QPoint pointerPosition();

    // The title, "In use" when it is, and its shortcut as shown, joined by ", ".
    static QString spoken(const PaletteCommand& command);

Q_SIGNALS:
    void retiring();
    void isOpenChanged();
    void queryChanged();
    void familyChanged();
    void sectionsChanged();
    void noResultsChanged();
    void highlightChanged();
    void focusRequestChanged();

private:
    void close(bool ran);
    void show(std::optional<PaletteFamily> family);
    void setHighlight(std::int64_t target, bool spoken);
    void setFamily(std::optional<PaletteFamily> family);
    void announceCount();
    void requestFocus();

    QString queryText() const { return QString::fromStdString(query_); }
    void setQueryText(const QString& text) { setQuery(text.toStdString()); }
    bool inFamily() const { return family_.has_value(); }
    QString familyTitle() const;
    QString noResultsText() const { return QString::fromStdString(noResults()); }
    int highlightRow() const { return static_cast<int>(highlight_); }
    QString selectedIDText() const { return QString::fromStdString(selectedID().value_or(std::string())); }
    QString focusRequestText() const { return focusRequest_.toString(QUuid::WithoutBraces); }
    StatusItemAnnouncer* statusAnnouncer() { return statusAnnouncer_; }
    static QString dialogTitle();

    PaletteUsageStore store_;
    Clock& clock_;
    StatusItemAnnouncer* statusAnnouncer_;
    PaletteAnnouncer& announcer_;
    PaletteRowList* rowList_;
    bool isOpen_ = false;
    std::string query_;
    std::optional<PaletteFamily> family_;
    std::vector<PaletteSection> sections_;
    std::vector<PaletteCommand> rows_;
    std::int64_t highlight_ = 0;
    QUuid focusRequest_ = QUuid::createUuid();
    PaletteUsage usage_;
    // While the model clears the query itself the change does not rank again.
    bool resetting_ = false;
};

}  // namespace tarnel
