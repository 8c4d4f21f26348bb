// The record editor's line editor and amount confirmation panel, loaded offscreen on the demo's
// records: typing after a click reaches the line, catalog picks and added lines go through the
// editor, the buttons follow the line count and the line limit, and a money change shows the rows
// to confirm. Each state is rendered light and dark to the gallery.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "app/models/records/AmountConfirmationValue.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/records/RecordLineList.h"
#include "app/platform/TarnelWindow.h"
#include "app/theme/ThemedRoot.h"
#include "core/common/Format.h"
#include "core/documents/DocumentRecord.h"
#include "core/theme/AppTheme.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <algorithm>
#endif

#include <QTest>

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// The demo's editor opened on the first record of `kind` that has lines.
RecordEditModel& recordLinesOpened(AppModel& app, DocumentKind kind, SearchMode mode)
{
    app.switchMode(mode);
    DocumentModel& documents = app.documents(kind);
    const auto withLines =
        std::ranges::find_if(documents.records(), [](const DocumentRecord& record) { return !record.lines.empty(); });
    if (withLines != documents.records().end()) {
        documents.selectID(QString::fromStdString(withLines->id));
        app.editing().editSelectedRecord();
    }
    return app.editing().recordEdit();
}

// Types `text` on the window's keyboard, key by key.
void recordLinesType(QQuickView& view, const QString& text)
{
    for (const QChar character : text) QTest::keyClick(&view, character.toLatin1());
}

// A view of the sample QML on the application's light theme, with `app` and its editor handed in.
class RecordLinesStage {
public:
    RecordLinesStage(AppModel& app, const QByteArray& body)
    {
        showStillTheme(*view_.engine(), ThemeScheme::light);
        view_.setInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&app)},
                                    {QStringLiteral("edit"), QVariant::fromValue(&app.editing().recordEdit())}});
        shown_ = showQmlSample(view_, folder_.filePath(QStringLiteral("RecordLinesSample.qml")),
                               "import QtQuick\nimport Tarnel\n"
                               "Rectangle { id: root; required property AppModel app;"
                               " required property RecordEditModel edit; width: 720; height: 720;"
                               " color: Theme.colors.background\n" +
                                   body + "\n}\n");
    }

    bool shown() const { return shown_; }
    QQuickView& view() { return view_; }
    QQuickItem* item(const char* name, QQuickItem* under = nullptr)
    {
        QQuickItem* found = findNamedItem(under ? under : view_.rootObject(), QLatin1String(name));
        if (!found) qWarning("No item named %s.", name);
        return found;
    }
    // The row of the line `id`.
    QQuickItem* line(const std::string& id) { return item(("line_" + id).c_str()); }
    // Clicks where `target` is drawn now: the layout settles first, as it has by the time a user clicks.
    void click(QQuickItem* target)
    {
        QVERIFY(target);
        QVERIFY(waitForFrame(view_));
        clickCentre(view_, *target);
    }
    // Clicks into the field and types `text` in place of what it shows.
    void typeInto(QQuickItem* field, const QString& text)
    {
        QVERIFY(field);
        clickCentre(view_, *field);
        QVERIFY(field->hasActiveFocus());
        QTest::keyClick(&view_, Qt::Key_A, Qt::ControlModifier);
        recordLinesType(view_, text);
    }
    // Renders the view light and dark; every text reads at 4.5:1 or better.
    void render(const QString& name)
    {
        QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/records"));
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            showStillTheme(*view_.engine(), scheme);
            QVERIFY(waitForFrame(view_));
            const QImage image = view_.grabWindow();
            const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
            QVERIFY(
                image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/records/") + name + suffix + QStringLiteral(".png")));
            const QStringList faint = faintTexts(view_.rootObject(), image);
            QVERIFY2(faint.isEmpty(),
                     qPrintable(name + suffix + QStringLiteral(": ") + faint.join(QStringLiteral("; "))));
        }
        showStillTheme(*view_.engine(), ThemeScheme::light);
        QVERIFY(waitForFrame(view_));
    }

private:
    QTemporaryDir folder_;
    TarnelWindow view_;
    bool shown_ = false;
};

// The first line of the form that is not a section.
RecordEditLine recordFirstItemLine(const RecordEditModel& edit)
{
    const auto& lines = edit.form().lines;
    const auto found = std::ranges::find_if(lines, [](const RecordEditLine& line) { return !line.isSection(); });
    return found == lines.end() ? RecordEditLine() : *found;
}

const QByteArray recordLinesEditorBody =
    "  RecordLineEditor { objectName: \"lineEditor\"; x: 20; y: 20; width: 680; model: root.app;"
    " edit: root.edit; locked: false }";

}  // namespace
#endif

class RecordLineEditorTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typingAfterAClickReachesTheLine();
    void itemsArePickedAndAddedFromTheCatalog();
    void theButtonsFollowTheLinesAndTheLimit();
    void aRetainerInvoiceEditsAmountLines();
    void aMoneyChangeShowsTheRowsToConfirm();
    void theConfirmationTextsAndScrolling();
};

void RecordLineEditorTests::typingAfterAClickReachesTheLine()
{
    failOnQmlWarnings();
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    RecordEditModel& edit = recordLinesOpened(app, DocumentKind::quotes, SearchMode::quotes);
    QVERIFY(edit.original());
    RecordLinesStage stage(app, recordLinesEditorBody);
    QVERIFY(stage.shown());
    QCOMPARE(edit.lines().count(), static_cast<int>(edit.form().lines.size()));

    // Two item lines, a section between them.
    RecordEditForm form = edit.form();
    const RecordEditLine item = recordFirstItemLine(edit);
    QVERIFY(!item.id.empty());
    RecordEditLine other = item;
    other.id = RecordEditLine::newID();
    other.lineID.reset();
    form.lines = {item, RecordEditLine::section(RecordLine::Category::header, "Kitchen"), other};
    edit.setForm(form);
    QVERIFY(waitForFrame(stage.view()));

    QQuickItem* row = stage.line(item.id);
    QVERIFY(row);
    QQuickItem* quantity = stage.item("lineField_quantity", stage.item("quantityField", row));
    stage.typeInto(quantity, QStringLiteral("12"));
    QCOMPARE(edit.form().lines.front().quantity, std::string("12"));
    // The row was updated in place: the field still has the keyboard and the amount follows.
    QVERIFY(quantity->hasActiveFocus());
    const auto total = edit.form().lines.front().estimatedTotal(edit.ratePrecision());
    QVERIFY(total);
    QCOMPARE(stage.item("lineAmount", row)->property("text").toString(),
             QString::fromStdString(Format::price(total, edit.original()->currency, 2)));

    // A rate that is no number shows no amount.
    QQuickItem* rate = stage.item("lineField_rate", stage.item("rateField", row));
    stage.typeInto(rate, QStringLiteral("abc"));
    QCOMPARE(stage.item("lineAmount", row)->property("text").toString(), QString("—"));

    // The description being typed follows its line when the line moves.
    QQuickItem* otherRow = stage.line(other.id);
    QQuickItem* description = stage.item("lineEditor_description", stage.item("descriptionField", otherRow));
    stage.typeInto(description, QStringLiteral("Moved along"));
    stage.click(stage.item("moveUp", otherRow));
    QCOMPARE(edit.form().lines.at(1).id, other.id);
    QCOMPARE(edit.form().lines.at(1).description, std::string("Moved along"));
    QVERIFY(waitForFrame(stage.view()));
    QCOMPARE(stage.line(other.id), otherRow);
    QCOMPARE(description->property("text").toString(), QString("Moved along"));
    QVERIFY(otherRow->y() < stage.line(form.lines.at(1).id)->y());
    stage.render(QStringLiteral("lines-quote"));
}

void RecordLineEditorTests::itemsArePickedAndAddedFromTheCatalog()
{
    failOnQmlWarnings();
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    RecordEditModel& edit = recordLinesOpened(app, DocumentKind::quotes, SearchMode::quotes);
    QVERIFY(edit.original());
    const auto catalog = edit.catalog();
    const auto chosen = std::ranges::find_if(
        catalog, [](const InventoryItem& item) { return item.isActive() && item.sku.size() >= 3; });
    QVERIFY(chosen != catalog.end());
    RecordLinesStage stage(app, recordLinesEditorBody);
    QVERIFY(stage.shown());

    // The item button opens the line's search, emptied; a second click closes it.
    const std::string first = recordFirstItemLine(edit).id;
    QQuickItem* row = stage.line(first);
    QQuickItem* editor = stage.item("lineEditor");
    editor->setProperty("query", QStringLiteral("left over"));
    stage.click(stage.item("itemButton", row));
    QCOMPARE(editor->property("searchingLine").toString(), QString::fromStdString(first));
    QCOMPARE(editor->property("query").toString(), QString());
    stage.click(stage.item("itemButton", row));
    QCOMPARE(editor->property("searchingLine").toString(), QString());

    // Typing the SKU finds the item among at most eight; choosing it puts it on the line.
    stage.click(stage.item("itemButton", row));
    QQuickItem* search = stage.item("catalogSearchField", row);
    QVERIFY(search && search->hasActiveFocus());
    recordLinesType(stage.view(), QString::fromStdString(chosen->sku));
    QVERIFY(waitForFrame(stage.view()));
    const QVariantList found = edit.lines().search(QString::fromStdString(chosen->sku));
    QVERIFY(!found.isEmpty() && found.size() <= 8);
    stage.render(QStringLiteral("lines-search"));
    QQuickItem* result = stage.item("catalogResult", row);
    stage.click(result);
    QCOMPARE(editor->property("searchingLine").toString(), QString());
    const auto picked = std::ranges::find(edit.form().lines, first, &RecordEditLine::id);
    QVERIFY(std::ranges::any_of(found, [&](const QVariant& each) {
        return each.toMap().value("sku").toString().toStdString() == picked->sku;
    }));

    // Escape closes a search and keeps its text; text matching nothing says so.
    stage.click(stage.item("itemButton", row));
    recordLinesType(stage.view(), QStringLiteral("zzqqxx"));
    QCOMPARE(stage.item("catalogSearchNote", row)->property("text").toString(), QString("No catalog items match."));
    QTest::keyClick(&stage.view(), Qt::Key_Escape);
    QCOMPARE(editor->property("searchingLine").toString(), QString());
    QCOMPARE(editor->property("query").toString(), QString("zzqqxx"));

    // "Add line…" opens the add-line search in place of the add row; a choice appends the line.
    const std::size_t before = edit.form().lines.size();
    stage.click(stage.item("addLine"));
    QVERIFY(!stage.item("addRow")->isVisible());
    recordLinesType(stage.view(), QString::fromStdString(chosen->sku));
    stage.click(stage.item("catalogResult", stage.item("addSearch")));
    QCOMPARE(edit.form().lines.size(), before + 1);
    QCOMPARE(edit.form().lines.back().quantity, std::string("1"));
    QVERIFY(stage.item("addRow")->isVisible());
    QCOMPARE(editor->property("addingLine").toBool(), false);
}

void RecordLineEditorTests::theButtonsFollowTheLinesAndTheLimit()
{
    failOnQmlWarnings();
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    RecordEditModel& edit = recordLinesOpened(app, DocumentKind::quotes, SearchMode::quotes);
    QVERIFY(edit.original());
    RecordLinesStage stage(app, recordLinesEditorBody);
    QVERIFY(stage.shown());

    // One item line: it can neither move nor go. Sections go even when alone.
    RecordEditForm form = edit.form();
    form.lines = {RecordEditLine::amountLine()};
    edit.setForm(form);
    QVERIFY(waitForFrame(stage.view()));
    const std::string only = form.lines.front().id;
    QCOMPARE(stage.item("itemSKU", stage.line(only))->property("text").toString(), QString("Choose item…"));
    QVERIFY(!stage.item("itemName", stage.line(only))->isVisible());
    for (const char* button : {"moveUp", "moveDown", "removeLine"})
        QVERIFY2(!stage.item(button, stage.line(only))->isEnabled(), button);
    stage.click(stage.item("addSection"));
    stage.click(stage.item("addSubtotal"));
    QCOMPARE(edit.form().lines.size(), std::size_t{3});
    const RecordEditLine header = edit.form().lines.at(1);
    const RecordEditLine subtotal = edit.form().lines.at(2);
    QCOMPARE(header.category, std::optional(RecordLine::Category::header));
    QCOMPARE(subtotal.category, std::optional(RecordLine::Category::subtotal));
    QCOMPARE(stage.item("sectionKind", stage.line(subtotal.id))->property("text").toString(), QString("Subtotal"));
    QVERIFY(!stage.item("moveDown", stage.line(subtotal.id))->isEnabled());
    QVERIFY(stage.item("moveUp", stage.line(subtotal.id))->isEnabled());
    QVERIFY(stage.item("moveUp", stage.line(only))->isEnabled() == false);
    QVERIFY(stage.item("moveDown", stage.line(only))->isEnabled());

    // A section's name takes typing after a click; its row is drawn with the item lines.
    QQuickItem* name = stage.item("lineField_name", stage.item("sectionName", stage.line(header.id)));
    stage.typeInto(name, QStringLiteral("Kitchen"));
    QCOMPARE(edit.form().lines.at(1).name, std::string("Kitchen"));
    stage.click(stage.item("moveUp", stage.line(header.id)));
    QCOMPARE(edit.form().lines.front().id, header.id);
    stage.render(QStringLiteral("lines-sections"));

    // With two item lines both can go; the lone subtotal goes as well.
    form = edit.form();
    form.lines.push_back(RecordEditLine::amountLine());
    edit.setForm(form);
    QVERIFY(stage.item("removeLine", stage.line(only))->isEnabled());
    stage.click(stage.item("removeLine", stage.line(subtotal.id)));
    QVERIFY(
        std::ranges::none_of(edit.form().lines, [&](const RecordEditLine& line) { return line.id == subtotal.id; }));

    // At the limit every add button is disabled; one line fewer enables them again.
    form = edit.form();
    while (form.lines.size() < 200) form.lines.push_back(RecordEditLine::amountLine());
    edit.setForm(form);
    for (const char* button : {"addLine", "addSection", "addSubtotal"})
        QVERIFY2(!stage.item(button)->isEnabled(), button);
    form.lines.pop_back();
    edit.setForm(form);
    for (const char* button : {"addLine", "addSection", "addSubtotal"})
        QVERIFY2(stage.item(button)->isEnabled(), button);

    // The sheet's lock disables every control.
    stage.item("lineEditor")->setProperty("locked", true);
    QVERIFY(!stage.item("addLine")->isEnabled());
    QVERIFY(!stage.item("itemButton", stage.line(only))->isEnabled());
}

void RecordLineEditorTests::aRetainerInvoiceEditsAmountLines()
{
    failOnQmlWarnings();
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    RecordEditModel& edit = recordLinesOpened(app, DocumentKind::retainerInvoices, SearchMode::retainerInvoices);
    QVERIFY(edit.original());
    QCOMPARE(edit.kind(), PlanwrightRecordKind::retainerInvoice);
    RecordLinesStage stage(app, recordLinesEditorBody);
    QVERIFY(stage.shown());
    QVERIFY(!stage.item("addRow")->isVisible());
    QVERIFY(stage.item("addAmountLine")->isVisible());

    const std::size_t before = edit.form().lines.size();
    stage.click(stage.item("addAmountLine"));
    QCOMPARE(edit.form().lines.size(), before + 1);
    const std::string added = edit.form().lines.back().id;
    stage.typeInto(stage.item("lineField_rate", stage.item("amountField", stage.line(added))), QStringLiteral("250"));
    QCOMPARE(edit.form().lines.back().rate, std::string("250"));
    QVERIFY(stage.item("removeLine", stage.line(added))->isEnabled());
    stage.render(QStringLiteral("lines-retainer"));
}

void RecordLineEditorTests::aMoneyChangeShowsTheRowsToConfirm()
{
    failOnQmlWarnings();
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    RecordEditModel& edit = recordLinesOpened(app, DocumentKind::invoices, SearchMode::invoices);
    QVERIFY(edit.original());
    QCOMPARE(edit.kind(), PlanwrightRecordKind::invoice);
    RecordLinesStage stage(app,
                           "  RecordLineEditor { objectName: \"lineEditor\"; x: 20; y: 20; width: 680;"
                           " model: root.app; edit: root.edit; locked: root.edit.hasConfirmation }\n"
                           "  AmountConfirmationView { objectName: \"confirmation\"; x: 20; y: 380; width: 680;"
                           " visible: root.edit.hasConfirmation; confirmation: root.edit.amountConfirmation;"
                           " totalLabel: \"Subtotal before tax\"; note: \"Zoho Books works out tax and the total when"
                           " it saves. Nothing is saved until you confirm.\" }");
    QVERIFY(stage.shown());
    const RecordEditLine first = recordFirstItemLine(edit);
    stage.typeInto(stage.item("lineField_quantity", stage.item("quantityField", stage.line(first.id))),
                   QStringLiteral("9"));
    edit.save();
    QVERIFY(edit.hasConfirmation());
    QVERIFY(waitForFrame(stage.view()));
    QQuickItem* panel = stage.item("confirmation");
    QVERIFY(panel->isVisible());
    const auto& confirmation = *edit.confirmation();
    const std::string currency = edit.original()->currency;
    QCOMPARE(stage.item("oldAmount", stage.item("totalsLine", panel))->property("text").toString(),
             QString::fromStdString(Format::price(confirmation.oldTotal, currency, 2)));
    QCOMPARE(stage.item("newAmount", stage.item("totalsLine", panel))->property("text").toString(),
             QString::fromStdString(Format::price(confirmation.newTotal, currency, 2)));
    QVERIFY(!confirmation.changes.empty());
    QCOMPARE(stage.item("changeLabel", stage.item("directRows", panel))->property("text").toString(),
             QString::fromStdString(confirmation.changes.front().label));
    QVERIFY(!stage.item("noChanges", panel)->isVisible());
    // While the amounts are being confirmed the lines hold still.
    QVERIFY(!stage.item("addLine")->isEnabled());
    stage.render(QStringLiteral("confirm-amounts"));

    edit.cancelConfirmation();
    QVERIFY(!panel->isVisible());
    QVERIFY(stage.item("addLine")->isEnabled());
}

void RecordLineEditorTests::theConfirmationTextsAndScrolling()
{
    // The texts each change gives: its own words win over its amounts; a missing amount is new or removed.
    struct Case {
        const char* name;
        RecordAmountChange change;
        QString old;
        QString next;
    };
    const Case cases[] = {
        {"amounts", {"B30 Base 30", Decimal(200), Decimal(300), std::nullopt, std::nullopt}, "$200.00", "$300.00"},
        {"added", {"W30 Wall 30", std::nullopt, Decimal(80), std::nullopt, std::nullopt}, "New", "$80.00"},
        {"removed", {"F3 Filler", Decimal(12), std::nullopt, std::nullopt, std::nullopt}, "$12.00", "Removed"},
        {"texts", {"Discount", std::nullopt, std::nullopt, "None", "12.5%"}, "None", "12.5%"},
        {"text over amount", {"Discount", Decimal(5), std::nullopt, "5%", std::nullopt}, "5%", "Removed"},
    };
    for (const Case& each : cases) {
        const QVariantMap value = amountConfirmationValue({{each.change}, Decimal(1), Decimal(2)}, "USD");
        const QVariantMap row = value.value("rows").toList().front().toMap();
        QCOMPARE(row.value("old").toString(), each.old);
        QCOMPARE(row.value("new").toString(), each.next);
        QCOMPARE(value.value("oldTotal").toString(), QString("$1.00"));
    }

    // No change, eight and nine: the rows stand directly up to eight, then scroll in 180 points.
    failOnQmlWarnings();
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    RecordLinesStage stage(app, "  property var sample: ({})\n"
                                "  AmountConfirmationView { objectName: \"confirmation\"; x: 20; y: 20; width: 560;"
                                " confirmation: root.sample; totalLabel: \"Subtotal before tax\";"
                                " note: \"Nothing is saved until you confirm. The payment itself and its amount stay"
                                " as they are. A long note wraps onto as many lines as it needs.\" }");
    QVERIFY(stage.shown());
    const auto sample = [](int rows) {
        RecordAmountConfirmation confirmation{{}, Decimal(100), Decimal(100)};
        for (int index = 0; index < rows; ++index)
            confirmation.changes.push_back(
                {"Line " + std::to_string(index + 1) + " with a long label that is cut to one line before the amounts",
                 Decimal(index), Decimal(index + 1), std::nullopt, std::nullopt});
        return amountConfirmationValue(confirmation, "USD");
    };
    QQuickItem* panel = stage.item("confirmation");
    stage.view().rootObject()->setProperty("sample", sample(0));
    QVERIFY(stage.item("noChanges", panel)->isVisible());
    QCOMPARE(stage.item("newAmount", stage.item("totalsLine", panel))->property("text").toString(), QString("$100.00"));
    stage.render(QStringLiteral("confirm-none"));
    stage.view().rootObject()->setProperty("sample", sample(8));
    QVERIFY(stage.item("directRows", panel)->isVisible());
    QVERIFY(!stage.item("scrolledRows", panel)->isVisible());
    stage.render(QStringLiteral("confirm-eight"));
    stage.view().rootObject()->setProperty("sample", sample(9));
    QVERIFY(!stage.item("directRows", panel)->isVisible());
    QQuickItem* scrolled = stage.item("scrolledRows", panel);
    QVERIFY(scrolled->isVisible());
    QCOMPARE(scrolled->height(), 180.0);
    QVERIFY(!stage.item("noChanges", panel)->isVisible());
}

TARNEL_TEST_SUITE(RecordLineEditorTests);

}  // namespace tarnel::testing

#include "RecordLineEditorTests.moc"
