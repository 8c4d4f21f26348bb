// The record edit sheet over the panel: opened from the document detail and from Ctrl+E, typing in
// its fields, a demo save that the list shows, a signed-in save over the loopback Planwright, the
// demo salespeople, and the sheet drawn in light and dark.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/catalogedit/PackageEditModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/records/SalesReturnEditModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "core/documents/DocumentRecord.h"
#include "core/theme/AppTheme.h"
#include "support/PlanwrightClientFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QScopeGuard>
#include <QStyleHints>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

constexpr const char* recordSheetQuotesPath = "/api/tarnel/quotes";
constexpr const char* recordSheetSalespeoplePath = "/api/tarnel/salespeople";

std::string recordSheetQuote(const std::string& notes)
{
    return R"({"record":{"kind":"quote","id":"77","number":"EST-1","status":"draft","customerName":"Harbor Homes",)"
           R"("currency":"USD","version":"v1","editable":true,"notes":")" +
           notes +
           R"(","lines":[{"lineId":"L1","itemId":"9001","sku":"B30","name":"Base 30","description":"Base cabinet",)"
           R"("quantity":2,"rate":100,"unit":"pcs","total":200}],"subtotal":200,"total":200,)"
           R"("salesperson":{"id":"501","name":"Ada"}}})";
}

// The demo panel with room for the whole sheet.
struct RecordSheetPanel : DemoPanelView {
    explicit RecordSheetPanel(ThemeScheme scheme, QSize size = QSize(960, 980)) : DemoPanelView(scheme, size) {}

    RecordEditModel& edit() { return model.editing().recordEdit(); }
    QQuickItem* named(const char* name) { return findNamedItem(view.contentItem(), QLatin1String(name)); }

    // The first record of `kind` selected in its mode; false when there is none.
    bool selectFirst(SearchMode mode, DocumentKind kind)
    {
        if (!viewShown(view)) return false;
        model.switchMode(mode);
        DocumentModel& documents = model.documents(kind);
        if (documents.records().empty()) return false;
        documents.selectID(QString::fromStdString(documents.records().front().id));
        return documents.selected().has_value() && waitForFrame(view);
    }

    // Scrolls the sheet's form until `item` shows, then clicks it.
    void clickInForm(QQuickItem& item)
    {
        QQuickItem* form = named("recordEditForm");
        if (form && form->isAncestorOf(&item)) {
            const QPointF inBody = item.mapToItem(form->property("contentItem").value<QQuickItem*>(), QPointF());
            const double most = std::max(0.0, form->property("contentHeight").toDouble() - form->height());
            form->setProperty("contentY", std::clamp(inBody.y() - 20, 0.0, most));
        }
        waitForFrame(view);
        clickCentre(view, item);
    }
};

}  // namespace
#endif

class RecordSheetTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/records")); }
    void init() { failOnQmlWarnings(); }

    void editOnADemoQuoteOpensTheSheetTakesTypingAndSavesToTheList();
    void ctrlEOpensTheSelectedRecordAndNothingWhereNoneIsEditable();
    void aSignedInSaveSendsOnePut();
    void demoSalespeopleComeFromQuotesSalesOrdersAndInvoicesSorted();
    void theSheetDrawsReadablyInLightAndDark();
    void inThePanelsOwnSizeTheFormScrollsAndTheButtonsStayInSight();
    void theFirstFrameShowsNothingOutsideTheForm();
    void tabShowsWhereTypingGoesInTheMultiLineFields();
    void theNotesStayInSightWhileTheAmountsAreConfirmed();
    void theDemoTotalsFollowTheLinesAsTheyAreTyped();
};

// From the detail's "Edit…" to a saved note: the sheet opens on the selected quote, a click puts
// the keyboard in the notes field, Save is enabled only once something changed, and the saved
// notes reach the quote in the list with the kind's toast.
void RecordSheetTests::editOnADemoQuoteOpensTheSheetTakesTypingAndSavesToTheList()
{
    RecordSheetPanel panel(ThemeScheme::light);
    QVERIFY(panel.selectFirst(SearchMode::quotes, DocumentKind::quotes));
    DocumentModel& quotes = panel.model.documents(DocumentKind::quotes);
    const std::string id = quotes.selected()->id;
    const std::string notesBefore = quotes.selected()->notes;

    QQuickItem* editButton = panel.named("editRecordButton");
    QVERIFY(editButton && editButton->isVisible());
    QVERIFY(
        editButton->property("help").toString().startsWith(QStringLiteral("Edit this demo quote on this computer")));
    clickInDocumentDetail(panel.view, *editButton);
    QVERIFY(QTest::qWaitFor([&] { return panel.edit().isOpen() && panel.edit().hasOriginal(); }, 5000));
    QVERIFY(panel.model.editing().isEditing());
    QCOMPARE(panel.edit().recordID().value_or(""), id);
    QQuickItem* column = panel.named("recordEditColumn");
    QVERIFY(column && column->isVisible());
    QCOMPARE(panel.named("recordEditTitle")->property("text").toString(), QStringLiteral("Edit quote"));
    QVERIFY(panel.named("recordEditDemoNote")->isVisible());
    QVERIFY(!panel.named("recordEditWhere")->isVisible());
    QQuickItem* save = panel.named("recordEditSave");
    QVERIFY(save && !save->isEnabled());

    QQuickItem* notes = panel.named("field_Notes");
    QVERIFY(notes && notes->isEnabled());
    panel.clickInForm(*notes);
    QVERIFY(QTest::qWaitFor([&] { return notes->hasActiveFocus(); }, 2000));
    QTest::keyClick(&panel.view, Qt::Key_End, Qt::ControlModifier);
    for (const char typed : std::string(" Hang the doors")) QTest::keyClick(&panel.view, typed);
    std::string notesTyped = notesBefore + " Hang the doors";
    QCOMPARE(panel.edit().form().notes, notesTyped);
    // Long notes scroll, and the line typed stays clear of the frame's lower edge.
    for (int line = 0; line < 9; ++line) {
        QTest::keyClick(&panel.view, Qt::Key_Return);
        QTest::keyClick(&panel.view, 'x');
        notesTyped += "\nx";
    }
    QCOMPARE(panel.edit().form().notes, notesTyped);
    {
        const QQuickItem* frame = notes->parentItem()->parentItem();
        const QRectF cursor = notes->property("cursorRectangle").toRectF();
        const qreal shownBottom = frame->property("contentY").toReal() + frame->height();
        QVERIFY2(cursor.bottom() + notes->property("bottomPadding").toReal() <= shownBottom + 0.5,
                 qPrintable(QStringLiteral("cursor ends at %1, the frame shows to %2").arg(cursor.bottom()).arg(shownBottom)));
        QVERIFY(frame->property("contentY").toReal() > 0);
    }
    QVERIFY(panel.edit().hasChanges());
    QVERIFY(waitForFrame(panel.view));
    QVERIFY(save->isEnabled());

    clickCentre(panel.view, *save);
    QVERIFY(QTest::qWaitFor([&] { return !panel.edit().resultText().value_or("").empty(); }, 5000));
    QCOMPARE(panel.edit().resultText().value_or(""),
             std::string("Saved in the demo only. Nothing was sent to Zoho Books."));
    QCOMPARE(panel.model.toast().text().value_or(""), std::string("Quote saved"));
    QVERIFY(quotes.selected());
    QCOMPARE(quotes.selected()->notes, notesTyped);
    QVERIFY(waitForFrame(panel.view));
    QCOMPARE(panel.named("recordEditClose")->property("text").toString(), QStringLiteral("Done"));

    // Escape closes the sheet once nothing is being saved.
    QTest::keyClick(&panel.view, Qt::Key_Escape);
    QVERIFY(!panel.edit().isOpen());
    QVERIFY(!panel.model.editing().isEditing());
}

// Ctrl+E goes through the panel's key router: in a mode whose records the editor opens, it opens
// the selected record; a package opens in the package editor.
void RecordSheetTests::ctrlEOpensTheSelectedRecordAndNothingWhereNoneIsEditable()
{
    AppTestHome home;
    const auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true});
    delegate->finishLaunching();
    delegate->showSearch();
    SearchPanel& panel = *delegate->panel();
    AppModel& model = delegate->model();

    const struct {
        SearchMode mode;
        DocumentKind kind;
    } opening[] = {{SearchMode::quotes, DocumentKind::quotes},
                   {SearchMode::salesOrders, DocumentKind::salesOrders},
                   {SearchMode::invoices, DocumentKind::invoices}};
    for (const auto& each : opening) {
        model.switchMode(each.mode);
        QCOMPARE(model.searchMode(), each.mode);
        DocumentModel& documents = model.documents(each.kind);
        QVERIFY(!documents.records().empty());
        documents.selectID(QString::fromStdString(documents.records().front().id));
        QVERIFY(PanelEditing::edits(each.mode));
        QVERIFY(pressKeyOn(panel, Qt::Key_E, Qt::ControlModifier));
        QVERIFY(model.editing().recordEdit().isOpen());
        QCOMPARE(model.editing().recordEdit().recordID().value_or(""), documents.records().front().id);
        // While the sheet is open the key is the sheet's.
        QVERIFY(!pressKeyOn(panel, Qt::Key_E, Qt::ControlModifier));
        model.editing().recordEdit().close();
        QVERIFY(!model.editing().isEditing());
    }

    // A sales return opens in its own editor.
    model.switchMode(SearchMode::salesReturns);
    DocumentModel& returns = model.documents(DocumentKind::salesReturns);
    QVERIFY(!returns.records().empty());
    returns.selectID(QString::fromStdString(returns.records().front().id));
    QVERIFY(PanelEditing::edits(SearchMode::salesReturns));
    QVERIFY(pressKeyOn(panel, Qt::Key_E, Qt::ControlModifier));
    QCOMPARE(model.editing().salesReturnEdit().returnID().value_or(""), returns.records().front().id);
    QVERIFY(!model.editing().recordEdit().isOpen());
    model.editing().salesReturnEdit().close();
    QVERIFY(!model.editing().isEditing());


    // A received payment opens in the payment editor.
    model.switchMode(SearchMode::paymentsReceived);
    DocumentModel& payments = model.documents(DocumentKind::paymentsReceived);
    payments.selectID(QString::fromStdString(payments.records().front().id));
    QVERIFY(PanelEditing::edits(SearchMode::paymentsReceived));
    QVERIFY(pressKeyOn(panel, Qt::Key_E, Qt::ControlModifier));
    QVERIFY(model.editing().paymentEdit().isOpen());
    QVERIFY(!model.editing().recordEdit().isOpen());
    model.editing().paymentEdit().close();
    QVERIFY(!model.editing().isEditing());


    // A package opens in the package editor, never in the record editor.
    QVERIFY(PanelEditing::edits(SearchMode::packages));
    model.switchMode(SearchMode::packages);
    if (model.searchMode() == SearchMode::packages) {
        DocumentModel& packages = model.documents(DocumentKind::packages);
        packages.selectID(QString::fromStdString(packages.records().front().id));
        QVERIFY(pressKeyOn(panel, Qt::Key_E, Qt::ControlModifier));
        QVERIFY(model.editing().packageEdit().isOpen());
        QVERIFY(!model.editing().recordEdit().isOpen());
        model.editing().packageEdit().close();
        QVERIFY(!model.editing().isEditing());
    }
}

// Against the loopback Planwright: the quote is read, its notes changed and saved, and the save is
// one PUT carrying the new notes; a second Save with no change sends nothing.
void RecordSheetTests::aSignedInSaveSendsOnePut()
{
    AppModelFixture fixture;
    const std::string typed = "Deliver after nine.";
    fixture.session.server.on("GET", recordSheetQuotesPath, Answer::json(200, recordSheetQuote("Side door.")));
    fixture.session.server.on(
        "GET", recordSheetSalespeoplePath,
        Answer::json(200, R"({"salespeople":[{"id":"502","name":"Bob"},{"id":"501","name":"Ada"}]})"));
    fixture.session.server.on("PUT", recordSheetQuotesPath, Answer::json(200, recordSheetQuote(typed)));
    fixture.session.answerAccount("sam@example.com");
    AppModel& model = fixture.startSignedIn();
    PlanwrightPaymentModel& session = model.payments();
    if (!session.isLoadingAccount() && !session.isAccountCurrent()) session.refreshAccount();
    QTRY_VERIFY_WITH_TIMEOUT(session.isAccountCurrent() && !session.isLoadingAccount(), 10000);
    QCOMPARE(session.recordEditMessage(PlanwrightRecordKind::quote).value_or(""), std::string());
    RecordEditModel& edit = model.editing().recordEdit();

    DocumentRecord document;
    document.id = "77";
    document.kind = DocumentKind::quotes;
    document.number = "EST-1";
    document.customer = "Harbor Homes";
    edit.open(document);
    QVERIFY(QTest::qWaitFor([&] { return edit.hasOriginal() && edit.salespeopleRead(); }, 10000));
    QCOMPARE(edit.fieldTexts().value(QStringLiteral("notes")).toString(), QStringLiteral("Side door."));
    QStringList offered;
    for (const QVariant& option : edit.salespersonOptions()) offered.append(option.toMap().value("name").toString());
    QCOMPARE(offered, (QStringList{QStringLiteral("Bob"), QStringLiteral("Ada")}));
    QVERIFY(!edit.canSave());

    edit.setField(QStringLiteral("notes"), QString::fromStdString(typed));
    QVERIFY(edit.canSave());
    edit.save();
    QVERIFY(QTest::qWaitFor([&] { return !edit.isSaving() && edit.resultText(); }, 10000));
    QCOMPARE(edit.resultText().value_or(""), std::string("Saved in Zoho Books. Books recalculated the totals."));
    std::vector<ReceivedRequest> puts;
    for (const ReceivedRequest& request : fixture.session.server.requests())
        if (request.method == "PUT" && request.path == recordSheetQuotesPath) puts.push_back(request);
    QCOMPARE(puts.size(), std::size_t{1});
    const Json body = puts.front().json();
    QCOMPARE(body.value("id", std::string()), std::string("77"));
    QCOMPARE(body.value(Json::json_pointer("/record/notes"), std::string()), typed);

    edit.save();
    AppModelFixture::drain();
    QCOMPARE(fixture.session.requestsTo(recordSheetQuotesPath), std::size_t{2});  // the read and the one save
}

// The demo editor offers the salespeople named on the demo quotes, sales orders and invoices,
// each once, sorted by name; the record's own salesperson, when it has one, comes first and
// "None" is offered only without one.
void RecordSheetTests::demoSalespeopleComeFromQuotesSalesOrdersAndInvoicesSorted()
{
    RecordSheetPanel panel(ThemeScheme::light);
    QVERIFY(panel.selectFirst(SearchMode::quotes, DocumentKind::quotes));
    std::vector<RecordSalesperson> gathered;
    std::set<std::string> namedOnThree;
    for (const DocumentKind kind : {DocumentKind::quotes, DocumentKind::salesOrders, DocumentKind::invoices}) {
        for (const RecordSalesperson& person : panel.model.documents(kind).salespeopleNamed()) {
            gathered.push_back(person);
            namedOnThree.insert(person.name);
        }
    }
    QVERIFY(!gathered.empty());

    panel.model.editing().editSelectedRecord();
    QVERIFY(panel.edit().hasOriginal());
    QVERIFY(panel.edit().salespeople());
    const std::vector<RecordSalesperson>& offered = *panel.edit().salespeople();
    QCOMPARE(offered, RecordSalesperson::distinct(gathered));
    std::set<std::string> ids;
    for (std::size_t index = 0; index < offered.size(); ++index) {
        QVERIFY(namedOnThree.count(offered[index].name) == 1);
        QVERIFY(ids.insert(offered[index].id).second);
        if (index > 0)
            QVERIFY(QString::fromStdString(offered[index - 1].name)
                        .compare(QString::fromStdString(offered[index].name), Qt::CaseInsensitive) <= 0);
    }

    const QVariantList options = panel.edit().salespersonOptions();
    const bool hasOwn = panel.edit().original()->salesperson.has_value();
    QCOMPARE(options.front().toMap().value("name").toString() == QStringLiteral("None"), !hasOwn);
}

// The sheet over a demo quote and a demo invoice, drawn in light and dark: the pictures go to the
// gallery, nothing in the sheet reads under 4.5:1, and the form's pieces do not overlap.
void RecordSheetTests::theSheetDrawsReadablyInLightAndDark()
{
    const struct {
        ThemeScheme scheme;
        SearchMode mode;
        DocumentKind kind;
        const char* file;
    } cases[] = {{ThemeScheme::light, SearchMode::quotes, DocumentKind::quotes, "record-sheet-quote-light.png"},
                 {ThemeScheme::dark, SearchMode::quotes, DocumentKind::quotes, "record-sheet-quote-dark.png"},
                 {ThemeScheme::light, SearchMode::invoices, DocumentKind::invoices, "record-sheet-invoice-light.png"},
                 {ThemeScheme::dark, SearchMode::invoices, DocumentKind::invoices, "record-sheet-invoice-dark.png"}};
    for (const auto& each : cases) {
        RecordSheetPanel panel(each.scheme);
        QVERIFY(panel.selectFirst(each.mode, each.kind));
        panel.model.editing().editSelectedRecord();
        QVERIFY(panel.edit().hasOriginal());
        // A changed field with a problem shows the problem line in the warning colour.
        panel.edit().setField(QStringLiteral("reference"), QString(60, QLatin1Char('R')));
        QVERIFY(waitForFrame(panel.view));
        QQuickItem* column = panel.named("recordEditColumn");
        QVERIFY(column && column->isVisible());
        QVERIFY(panel.named("recordEditProblem")->isVisible());

        // The form scrolls: each part of it is looked at in sight, the top and the end pictured.
        QQuickItem* form = panel.named("recordEditForm");
        const double most = std::max(0.0, form->property("contentHeight").toDouble() - form->height());
        for (const double share : {0.0, 0.5, 1.0}) {
            form->setProperty("contentY", most * share);
            QVERIFY(waitForFrame(panel.view));
            const QImage image = panel.view.grabWindow();
            if (share != 0.5) {
                QString file = QString::fromLatin1(each.file);
                if (share != 0.0) file.replace(QStringLiteral(".png"), QStringLiteral("-end.png"));
                QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/records/") + file));
            }
            const QStringList faint = faintTexts(column, image);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
        }

        // The sections of the sheet stand one under the other without overlapping.
        double bottom = -1;
        for (QQuickItem* child : column->childItems()) {
            if (!child->isVisible() || child->height() <= 0) continue;
            QVERIFY2(child->y() >= bottom, qPrintable(child->objectName()));
            bottom = child->y() + child->height();
        }
        const double surface = column->parentItem()->height();  // the sheet's body, not another sheet's
        QVERIFY2(column->y() + bottom <= surface, qPrintable(QStringLiteral("%1: %2 below %3")
                                                                 .arg(QLatin1String(each.file))
                                                                 .arg(column->y() + bottom)
                                                                 .arg(surface)));
    }
}


// The panel is 590 high: the sheet's other parts keep their place and the form scrolls in what is
// left, so Cancel and Save are never cut off below the window.
void RecordSheetTests::inThePanelsOwnSizeTheFormScrollsAndTheButtonsStayInSight()
{
    RecordSheetPanel panel(ThemeScheme::light, QSize(940, 590));
    QVERIFY(panel.selectFirst(SearchMode::quotes, DocumentKind::quotes));
    panel.model.editing().editSelectedRecord();
    QVERIFY(panel.edit().hasOriginal());
    QVERIFY(waitForFrame(panel.view));
    QQuickItem* form = panel.named("recordEditForm");
    QVERIFY(form);
    QTRY_VERIFY(form->property("contentHeight").toDouble() > form->height());
    for (const char* name : {"recordEditClose", "recordEditSave"}) {
        const QQuickItem* button = panel.named(name);
        QVERIFY2(button && button->isVisible(), name);
        const QRectF placed = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        QVERIFY2(placed.bottom() <= 590 - 12,
                 qPrintable(QStringLiteral("%1 ends at %2").arg(name).arg(placed.bottom())));
    }
}

// The demo invoice opened in the panel's own size: its first frame is the frame it keeps once the
// form was scrolled away and back, so no field of the form draws outside the form's scroll area.
void RecordSheetTests::theFirstFrameShowsNothingOutsideTheForm()
{
    // The editor opens with the cursor in its first field: a steady cursor draws the same in both
    // frames, where a blinking one may not.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
    const auto restore = qScopeGuard([hints, flashTime] { hints->setCursorFlashTime(flashTime); });
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        RecordSheetPanel panel(scheme, QSize(940, 590));
        QVERIFY(panel.selectFirst(SearchMode::invoices, DocumentKind::invoices));
        DocumentModel& invoices = panel.model.documents(DocumentKind::invoices);
        const auto second = std::find_if(invoices.records().begin(), invoices.records().end(),
                                         [](const DocumentRecord& record) { return record.number == "INV-002"; });
        QVERIFY(second != invoices.records().end());
        invoices.selectID(QString::fromStdString(second->id));
        QVERIFY(waitForFrame(panel.view));
        panel.model.editing().editSelectedRecord();
        QVERIFY(QTest::qWaitFor([&] { return panel.edit().isOpen() && panel.edit().hasOriginal(); }, 5000));
        QVERIFY(!panel.edit().form().notes.empty());
        QVERIFY(waitForFrame(panel.view));
        const QImage first = panel.view.grabWindow();
        QVERIFY(first.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/records/record-sheet-first-frame-") +
                           (scheme == ThemeScheme::dark ? QStringLiteral("dark") : QStringLiteral("light")) +
                           QStringLiteral(".png")));

        QQuickItem* form = panel.named("recordEditForm");
        QVERIFY(form);
        const double most = std::max(0.0, form->property("contentHeight").toDouble() - form->height());
        QVERIFY(most > 0);
        form->setProperty("contentY", most);
        QVERIFY(waitForFrame(panel.view));
        form->setProperty("contentY", 0.0);
        QVERIFY(waitForFrame(panel.view));
        const QImage settled = panel.view.grabWindow();
        QVERIFY(settled.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/records/record-sheet-scrolled-back-") +
                             (scheme == ThemeScheme::dark ? QStringLiteral("dark") : QStringLiteral("light")) +
                             QStringLiteral(".png")));
        QVERIFY(first == settled);

        // Notes longer than the field scroll in it, and stay inside the form as well.
        QStringList lines;
        for (int line = 1; line <= 12; ++line) lines.push_back(QStringLiteral("Note line %1").arg(line));
        panel.edit().setField(QStringLiteral("notes"), lines.join(QLatin1Char('\n')));
        QVERIFY(waitForFrame(panel.view));
        const QImage longNotes = panel.view.grabWindow();
        // The field's frame is the part in sight, at the top and scrolled to the last line, so its
        // lower edge is never cut.
        QQuickItem* notes = panel.named("field_Notes");
        QVERIFY(notes);
        // The editor sits in the scroller's content item.
        QQuickItem* notesScroller = notes->parentItem()->parentItem();
        QQuickItem* notesFrame = findNamedItem(notes, QLatin1String("editorFrame"));
        QVERIFY(notesScroller && notesFrame);
        QVERIFY(notes->height() > notesScroller->height());
        auto* formContent = form->property("contentItem").value<QQuickItem*>();
        QVERIFY(formContent);
        const double notesTop = notesScroller->mapToItem(formContent, QPointF(0, 0)).y();
        form->setProperty("contentY", std::clamp(notesTop - 40, 0.0, most));
        for (const double contentY : {0.0, notes->height() - notesScroller->height()}) {
            notesScroller->setProperty("contentY", contentY);
            // The scroller draws through a layer, which takes the new position one frame later.
            QVERIFY(waitForFrame(panel.view));
            QVERIFY(waitForFrame(panel.view));
            QCOMPARE(notesFrame->y(), contentY);
            QCOMPARE(notesFrame->height(), notesScroller->height());
        }
        QVERIFY(panel.view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/records/record-sheet-long-notes-end-") +
                                             (scheme == ThemeScheme::dark ? QStringLiteral("dark") : QStringLiteral("light")) +
                                             QStringLiteral(".png")));
        notesScroller->setProperty("contentY", 0.0);
        form->setProperty("contentY", 0.0);
        QVERIFY(waitForFrame(panel.view));
        form->setProperty("contentY", most);
        QVERIFY(waitForFrame(panel.view));
        form->setProperty("contentY", 0.0);
        QVERIFY(waitForFrame(panel.view));
        QVERIFY(longNotes == panel.view.grabWindow());
    }
}

// Tab through Notes and Terms: the field with the keys wears the focus ring, the one left does not.
void RecordSheetTests::tabShowsWhereTypingGoesInTheMultiLineFields()
{
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        RecordSheetPanel panel(scheme);
        QVERIFY(panel.selectFirst(SearchMode::quotes, DocumentKind::quotes));
        panel.model.editing().editSelectedRecord();
        QVERIFY(panel.edit().hasOriginal());
        QVERIFY(waitForFrame(panel.view));
        QQuickItem* notes = panel.named("field_Notes");
        QQuickItem* terms = panel.named("field_Terms");
        QVERIFY(notes && terms);
        QQuickItem* notesFrame = findNamedItem(notes, QLatin1String("editorFrame"));
        QQuickItem* termsFrame = findNamedItem(terms, QLatin1String("editorFrame"));
        QVERIFY(notesFrame && termsFrame);
        const QColor resting = termsFrame->property("stroke").value<QColor>();
        QCOMPARE(termsFrame->property("strokeWidth").toDouble(), 1.0);

        panel.clickInForm(*notes);
        QTRY_VERIFY(notes->hasActiveFocus());
        QCOMPARE(notesFrame->property("strokeWidth").toDouble(), 2.0);
        QVERIFY(notesFrame->property("stroke").value<QColor>() != resting);
        QTest::keyClick(&panel.view, Qt::Key_Tab);
        QTRY_VERIFY(terms->hasActiveFocus());
        QCOMPARE(termsFrame->property("strokeWidth").toDouble(), 2.0);
        QVERIFY(termsFrame->property("stroke").value<QColor>() != resting);
        QCOMPARE(notesFrame->property("strokeWidth").toDouble(), 1.0);
        QCOMPARE(notesFrame->property("stroke").value<QColor>(), resting);
        panel.clickInForm(*terms);
        QTRY_VERIFY(terms->hasActiveFocus());
        QVERIFY(waitForFrame(panel.view));
        QVERIFY(panel.view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/records/record-sheet-terms-focused-") +
                                             (scheme == ThemeScheme::dark ? QStringLiteral("dark") : QStringLiteral("light")) +
                                             QStringLiteral(".png")));
    }
}

// Twelve lines of notes typed and a changed amount on the demo invoice, the notes box low in the
// form's view as typing leaves it, then Ctrl+Return: the confirmation takes room from the form, and
// the notes box stays in sight whole, its size and text kept, drawn but taking no typing; back to
// editing it takes typing again.
void RecordSheetTests::theNotesStayInSightWhileTheAmountsAreConfirmed()
{
    RecordSheetPanel panel(ThemeScheme::light, QSize(940, 590));
    QVERIFY(panel.selectFirst(SearchMode::invoices, DocumentKind::invoices));
    panel.model.editing().editSelectedRecord();
    QVERIFY(QTest::qWaitFor([&] { return panel.edit().isOpen() && panel.edit().hasOriginal(); }, 5000));
    QStringList lines;
    for (int line = 1; line <= 12; ++line) lines.push_back(QStringLiteral("Note line %1").arg(line));
    const QString notesTyped = lines.join(QLatin1Char('\n'));
    RecordEditForm form = panel.edit().form();
    QVERIFY(!form.lines.empty());
    form.notes.clear();
    form.lines.front().quantity = form.lines.front().quantity == "3" ? "4" : "3";
    panel.edit().setForm(form);
    QVERIFY(waitForFrame(panel.view));
    QQuickItem* notes = panel.named("field_Notes");
    QQuickItem* formArea = panel.named("recordEditForm");
    QVERIFY(notes && formArea);
    auto* formContent = formArea->property("contentItem").value<QQuickItem*>();
    QVERIFY(formContent);
    panel.clickInForm(*notes);
    QTRY_VERIFY(notes->hasActiveFocus());
    for (int line = 0; line < lines.size(); ++line) {
        if (line > 0) QTest::keyClick(&panel.view, Qt::Key_Return);
        for (const QChar typed : lines[line]) QTest::keyClick(&panel.view, typed.toLatin1());
    }
    QCOMPARE(QString::fromStdString(panel.edit().form().notes), notesTyped);
    QQuickItem* notesBox = notes->parentItem()->parentItem();
    const double boxHeight = notesBox->height();
    QVERIFY(boxHeight > 60);
    // The box at the foot of the form's view, where it is when the user scrolled down to type.
    const double boxBottom = notesBox->mapToItem(formContent, QPointF(0, boxHeight)).y();
    formArea->setProperty("contentY", std::max(0.0, boxBottom + 4 - formArea->height()));
    QVERIFY(waitForFrame(panel.view));

    const auto inSight = [&] {
        const QRectF box = notesBox->mapRectToScene(QRectF(0, 0, notesBox->width(), notesBox->height()));
        const QRectF shown = formArea->mapRectToScene(QRectF(0, 0, formArea->width(), formArea->height()));
        return shown.contains(box) ? QString()
                                   : QStringLiteral("the box spans %1 to %2, the form shows %3 to %4")
                                         .arg(box.top())
                                         .arg(box.bottom())
                                         .arg(shown.top())
                                         .arg(shown.bottom());
    };
    QVERIFY2(inSight().isEmpty(), qPrintable(inSight()));

    QVERIFY(panel.edit().canSave());
    QTest::keyClick(&panel.view, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(panel.edit().hasConfirmation());
    QVERIFY(waitForFrame(panel.view));
    QVERIFY(panel.named("recordAmountConfirmation")->isVisible());
    QTRY_VERIFY2(inSight().isEmpty(), qPrintable(inSight()));
    QCOMPARE(notes->property("text").toString(), notesTyped);
    QVERIFY(!notes->isEnabled());
    QVERIFY(notes->isVisible() && notesBox->isVisible());
    QCOMPARE(notesBox->height(), boxHeight);
    QVERIFY(waitForFrame(panel.view));
    QVERIFY(panel.view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/records/record-sheet-confirming-notes.png")));

    QTest::keyClick(&panel.view, Qt::Key_Escape);
    QVERIFY(!panel.edit().hasConfirmation());
    QVERIFY(waitForFrame(panel.view));
    QVERIFY(notes->isEnabled());
    QCOMPARE(notesBox->height(), boxHeight);
    QCOMPARE(panel.edit().form().notes, notesTyped.toStdString());
}

TARNEL_TEST_SUITE(RecordSheetTests);

// INV-002 in the demo: 4 × $189.00, $378.00 paid. Its totals follow a quantity as it is typed,
// before the save, and the save keeps them.
void RecordSheetTests::theDemoTotalsFollowTheLinesAsTheyAreTyped()
{
    RecordSheetPanel panel(ThemeScheme::light);
    QVERIFY(panel.selectFirst(SearchMode::invoices, DocumentKind::invoices));
    DocumentModel& invoices = panel.model.documents(DocumentKind::invoices);
    const std::optional<DocumentRecord> invoice = invoices.record("INV-002");
    QVERIFY(invoice);
    invoices.selectID(QString::fromStdString(invoice->id));
    QTRY_VERIFY(invoices.selected() && invoices.selected()->number == "INV-002");
    panel.model.editing().editSelectedRecord();
    QVERIFY(QTest::qWaitFor([&] { return panel.edit().isOpen() && panel.edit().hasOriginal(); }, 5000));
    QVERIFY(waitForFrame(panel.view));
    QQuickItem* total = panel.named("recordTotal");
    QQuickItem* balance = panel.named("recordBalance");
    QVERIFY(total && balance && total->isVisible() && balance->isVisible());
    QCOMPARE(total->property("text").toString(), QStringLiteral("Total $756.00"));
    QCOMPARE(balance->property("text").toString(), QStringLiteral("Balance $378.00"));

    const std::string lineID = panel.edit().form().lines.front().id;
    QQuickItem* row = panel.named(("line_" + lineID).c_str());
    QVERIFY(row);
    QQuickItem* quantity = findNamedItem(findNamedItem(row, QLatin1String("quantityField")),
                                         QLatin1String("lineField_quantity"));
    QVERIFY(quantity);
    panel.clickInForm(*quantity);
    QTRY_VERIFY(quantity->hasActiveFocus());
    QTest::keyClick(&panel.view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&panel.view, '5');
    QCOMPARE(panel.edit().form().lines.front().quantity, std::string("5"));
    QTRY_COMPARE(total->property("text").toString(), QStringLiteral("Total $945.00"));
    QCOMPARE(balance->property("text").toString(), QStringLiteral("Balance $567.00"));
    // A quantity that can't be read yet leaves what was worked out last saved.
    QTest::keyClick(&panel.view, 'x');
    QTRY_COMPARE(total->property("text").toString(), QStringLiteral("Total $756.00"));
    QTest::keyClick(&panel.view, Qt::Key_Backspace);
    QTRY_COMPARE(total->property("text").toString(), QStringLiteral("Total $945.00"));

    panel.edit().save();
    QVERIFY(panel.edit().hasConfirmation());
    panel.edit().confirmSave();
    QTRY_VERIFY(!panel.edit().resultText().value_or("").empty());
    QCOMPARE(panel.edit().resultText().value_or(""), std::string("Saved in the demo only. Nothing was sent to Zoho Books. "
                                                                 "Total $945.00 · balance $567.00."));
    QTRY_COMPARE(total->property("text").toString(), QStringLiteral("Total $945.00"));
    QCOMPARE(balance->property("text").toString(), QStringLiteral("Balance $567.00"));
}

}  // namespace tarnel::testing

#include "RecordSheetTests.moc"
