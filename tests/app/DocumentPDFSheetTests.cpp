// The PDF sheet over the demo invoice in the panel and over a live answer from the loopback relay,
// printing to a PDF file, and the linked designs section of a demo quote.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "HostilePDFs.h"

#include "app/models/Blocking.h"
#include "app/models/cabinetlist/ListPDFFile.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/documents/DocumentPDFPage.h"
#include "app/models/documents/DocumentPDFView.h"
#include "app/models/documents/DocumentPrintProgress.h"
#include "app/models/documents/LinkedDesignsView.h"
#include "app/platform/IsolatedPDFPages.h"
#include "app/platform/SearchPanel.h"
#include "app/platform/TarnelWindow.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppRoot.h"
#include "app/theme/ThemedRoot.h"
#include "core/assistant/AssistantFailure.h"
#include "core/shell/InstallLayout.h"
#include "core/shell/ModuleFile.h"
#include "core/documents/DocumentPDF.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"
#include "core/zoho/PlanwrightRelayTransport.h"
#include "core/zoho/ZohoClient.h"
#include "support/PeakMemory.h"
#include "support/RenameOnOpen.h"
#include "support/ZeroedModule.h"
#include "support/ZohoRelayAnswer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QList>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QQmlEngine>
#include <QPrinterInfo>
#include <QQuickItem>
#include <QQuickView>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

const Organization pdfShop{"100", "North Shop", "USD", 2};

// What the sheet may add to the process's peak memory while a hostile page is drawn elsewhere.
constexpr std::size_t sheetMemoryBound = PeakMemory::bound(150 * std::size_t{1024 * 1024});

// How long reading a PDF may take: the drawing process's bound, with time to start the process and
// to hand the bytes over.
constexpr int readingBound = static_cast<int>(IsolatedPDFPages::readingBound.time.count()) + 5000;

// The panel in demo mode on invoice INV-002.
struct PDFPanel : DemoPanelView {
    explicit PDFPanel(ThemeScheme scheme) : DemoPanelView(scheme, QSize(940, 760)) {}

    DocumentModel& invoices() { return model.documents(DocumentKind::invoices); }
    QQuickItem* named(const char* name) { return findNamedItem(view.contentItem(), QLatin1String(name)); }
    QQuickItem* pdfPages() { return named("pdfPages"); }
    // The delegate's page item showing page `page`, when the list made one.
    DocumentPDFPage* pdfPage(int page)
    {
        QList<QQuickItem*> left{pdfPages()};
        while (!left.isEmpty()) {
            QQuickItem* item = left.takeLast();
            if (!item) continue;
            auto* shown = qobject_cast<DocumentPDFPage*>(item);
            if (shown && shown->page() == page && shown->isVisible()) return shown;
            left.append(item->childItems());
        }
        return nullptr;
    }
    // The demo invoice's sheet, then `bytes` in its view in place of the demo's, once the view has
    // read them.
    DocumentPDFView* showBytes(const QByteArray& bytes)
    {
        if (!showInvoiceTwo()) return nullptr;
        invoices().openPDF();
        if (!QTest::qWaitFor([this] { return pdfView() != nullptr; })) return nullptr;
        pdfView()->setBytes(bytes);
        if (!QTest::qWaitFor([this] { return !pdfView()->reading(); }, readingBound)) return nullptr;
        return pdfView();
    }
    DocumentPDFView* pdfView()
    {
        QQuickItem* sheet = named("documentPDFSheet");
        return sheet ? sheet->findChild<DocumentPDFView*>(QStringLiteral("documentPDFView")) : nullptr;
    }
    void click(QQuickItem* item)
    {
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    bool showInvoiceTwo()
    {
        if (!viewShown(view)) return false;
        model.switchMode(SearchMode::invoices);
        for (const DocumentRecord& record : invoices().records()) {
            if (record.number == "INV-002") invoices().selectID(QString::fromStdString(record.id));
        }
        return invoices().selected() && invoices().selected()->number == "INV-002";
    }
};

// The invoices of the North Shop read through the loopback relay, whose PDF answers are `bodies`
// in turn (the last one repeats), sent as PDFs.
struct RelayedInvoices {
    LoopbackServer server;
    ManualClock signInClock;
    ManualClock clock;
    QTemporaryDir folder;
    DocumentModel invoices{DocumentKind::invoices, folder.path().toStdString(), clock};

    explicit RelayedInvoices(const std::string& body) : RelayedInvoices(std::vector<std::string>{body}) {}
    explicit RelayedInvoices(const std::vector<std::string>& bodies)
    {
        auto zoho = std::make_shared<ZohoClient>(
            std::make_shared<PlanwrightRelayTransport>(relayPlanwright(server, signInClock)), clock, 0.0);
        std::vector<Answer> answers;
        for (const std::string& body : bodies) {
            Answer answer;
            answer.headers = HTTPHeaders{{"Content-Type", "application/pdf"}};
            answer.body = body;
            answers.push_back(std::move(answer));
        }
        server.on("GET", zohoRelayPath, std::move(answers));
        invoices.configure(zoho, pdfShop, ZohoRegion::us);
    }
    // How many PDFs the relay was asked for.
    int asked() const
    {
        int count = 0;
        for (const ReceivedRequest& request : server.requests()) count += request.path == zohoRelayPath ? 1 : 0;
        return count;
    }
    QString error() const { return QString::fromStdString(invoices.pdf() ? invoices.pdf()->error.value_or("") : ""); }
    // Opens the PDF of invoice INV/3.
    void openInvoice()
    {
        DocumentRecord record;
        record.kind = DocumentKind::invoices;
        record.id = "7002";
        record.number = "INV/3";
        invoices.openPDF(record);
    }
};

void gatherPDFSheetTexts(QQuickItem* item, QList<QQuickItem*>& into)
{
    if (!item->isVisible() || item->opacity() < 1) return;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) into.append(item);
    for (QQuickItem* child : item->childItems()) gatherPDFSheetTexts(child, into);
}

// Every visible text of `within` reads at 4.5:1 or better on the picture's ground beside it.
QString unreadablePDFSheetText(QQuickItem* within, const QImage& image)
{
    QList<QQuickItem*> texts;
    gatherPDFSheetTexts(within, texts);
    for (QQuickItem* text : texts) {
        const QPointF corner = text->mapToScene(QPointF(-2, text->height() / 2));
        const QPoint pixel = (corner * image.devicePixelRatio()).toPoint();
        if (!image.rect().contains(pixel)) continue;
        const QColor ground = image.pixelColor(pixel);
        const QColor colour = text->property("color").value<QColor>();
        const double ratio =
            ThemeColor::contrast(colour.name(QColor::HexRgb).toStdString(), ground.name(QColor::HexRgb).toStdString());
        if (ratio < 4.5)
            return QStringLiteral("\"%1\": %2 on %3 is %4:1")
                .arg(text->property("text").toString(), colour.name(), ground.name())
                .arg(ratio, 0, 'f', 2);
    }
    return {};
}

// The bounding box of the ink on a page of a PDF file drawn at one pixel per point.
QRect inkOnPage(const QString& path, QSizeF* pagePoints)
{
    QPdfDocument printed;
    if (printed.load(path) != QPdfDocument::Error::None || printed.pageCount() < 1) return {};
    *pagePoints = printed.pagePointSize(0);
    // Drawn over white: what a page leaves blank comes back transparent.
    QImage page(pagePoints->toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, printed.render(0, pagePoints->toSize()));
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

}  // namespace

class DocumentPDFSheetTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/documents")); }
    void init() { failOnQmlWarnings(); }

    // The demo invoice opens from the detail's PDF button with the demo writer's bytes; the zoom
    // keys work, a second publish of the same bytes keeps the document and its zoom, and Escape
    // closes the sheet through the model.
    void theDemoInvoiceOpensZoomsAndKeepsItsZoomOverAReload()
    {
        PDFPanel panel(ThemeScheme::light);
        QVERIFY(panel.showInvoiceTwo());
        QQuickItem* button = panel.named("pdfButton");
        QVERIFY(button && button->isVisible());
        clickInDocumentDetail(panel.view, *button);
        QVERIFY(panel.invoices().pdf().has_value());
        QTRY_VERIFY(panel.pdfView());
        DocumentPDFView* pdf = panel.pdfView();
        QCOMPARE(pdf->bytes().toStdString(), DocumentPDF::demo(*panel.invoices().selected()));
        // The drawing process reads the bytes a moment after they arrive.
        QTRY_COMPARE(pdf->pageCount(), 1);
        QCOMPARE(pdf->loads(), 1);
        // Every read of the sheet's state shares the model's one buffer of the bytes.
        const auto sheetBytes = [&panel] {
            return panel.invoices().property("pdfSheet").toMap().value(QStringLiteral("data")).toByteArray();
        };
        const QByteArray firstRead = sheetBytes();
        QCOMPARE(firstRead.size(), pdf->bytes().size());
        QCOMPARE(sheetBytes().constData(), firstRead.constData());
        QVERIFY(pdf->fitsWidth());
        QCOMPARE(panel.named("pdfCaption")->property("text").toString(),
                 QStringLiteral("A made-up demo invoice. Connect Zoho to see the PDF Zoho keeps."));
        QCOMPARE(panel.named("pdfTitle")->property("text").toString(), QStringLiteral("Invoice INV-002"));
        for (const char* send : {"emailButton", "textButton"}) QVERIFY(!panel.named(send)->isEnabled());
        QVERIFY(panel.named("printButton")->isEnabled());
        QTRY_VERIFY(panel.named("pdfPage") && panel.named("pdfPage")->width() > 300);

        const qreal fitted = pdf->scale();
        QTest::keyClick(&panel.view, Qt::Key_Equal, Qt::ControlModifier);
        QVERIFY(!pdf->fitsWidth());
        QCOMPARE(pdf->scale(), fitted * DocumentPDFView::zoomStep);
        const QPointer<QQuickItem> sheet = panel.named("documentPDFSheet");
        Q_EMIT panel.invoices().pdfChanged();
        Q_EMIT panel.invoices().stateChanged();
        QCoreApplication::processEvents();
        QCOMPARE(panel.named("documentPDFSheet"), sheet.data());
        QCOMPARE(pdf->loads(), 1);
        QCOMPARE(pdf->scale(), fitted * DocumentPDFView::zoomStep);

        // The button between the zoom buttons names what it does, the actual size, at every zoom.
        const auto zoomLabel = [&panel] { return panel.named("zoomLabel")->property("text").toString(); };
        QCOMPARE(zoomLabel(), QStringLiteral("100%"));
        const std::vector<std::pair<Qt::Key, std::pair<bool, qreal>>> keys{
            {Qt::Key_0, {false, 1.0}},
            {Qt::Key_Minus, {false, 1.0 / DocumentPDFView::zoomStep}},
            {Qt::Key_Minus, {false, 1.0 / DocumentPDFView::zoomStep / DocumentPDFView::zoomStep}},
            {Qt::Key_9, {true, fitted}},
        };
        for (const auto& [key, expected] : keys) {
            QTest::keyClick(&panel.view, key, Qt::ControlModifier);
            QCOMPARE(pdf->fitsWidth(), expected.first);
            QCOMPARE(pdf->scale(), expected.second);
            QCOMPARE(zoomLabel(), QStringLiteral("100%"));
        }
        panel.click(panel.named("zoomInButton"));
        QCOMPARE(zoomLabel(), QStringLiteral("100%"));
        panel.click(panel.named("actualSizeButton"));
        QCOMPARE(pdf->scale(), 1.0);

        QTest::keyClick(&panel.view, Qt::Key_Escape);
        QVERIFY(!panel.invoices().pdf().has_value());
        QTRY_VERIFY(!panel.named("documentPDFSheet"));
    }

    // A live PDF answer that is not a PDF is refused with its sentence; the sheet shows it with
    // "Try again", which asks once more.
    void aLiveAnswerThatIsNotAPDFShowsTheFailureWithTryAgain()
    {
        RelayedInvoices relayed("<html>Sign in</html>");
        LoopbackServer& server = relayed.server;
        DocumentModel& invoices = relayed.invoices;
        relayed.openInvoice();
        const std::string refused = "Could not open the PDF. Zoho didn't send a readable PDF. Try again in a moment.";
        QTRY_COMPARE(invoices.pdf()->error.value_or(""), refused);
        QVERIFY(!invoices.pdf()->data);

        QTemporaryDir hostFolder;
        const QString host = hostFolder.filePath(QStringLiteral("PDFSheetHost.qml"));
        QFile file(host);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "import QtQuick\nimport Tarnel\nItem {\n    id: host\n    required property DocumentModel documents\n"
            "    DocumentPDFSheet { documents: host.documents }\n}\n");
        file.close();
        TarnelWindow view;
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        ThemedRoot::of(*view.engine())
            ->show(AppTheme(*Theme::preset(Theme::defaultID), AppearanceSettings()), ThemeScheme::dark);
        view.setInitialProperties({{QStringLiteral("documents"), QVariant::fromValue(&invoices)}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(760, 520);
        view.setSource(QUrl::fromLocalFile(host));
        view.show();
        QVERIFY(viewShown(view));
        QQuickItem* failure = findNamedItem(view.contentItem(), QLatin1String("pdfFailure"));
        QVERIFY(failure && failure->isVisible());
        QCOMPARE(findNamedItem(view.contentItem(), QLatin1String("pdfError"))->property("text").toString(),
                 QString::fromStdString(refused));
        QVERIFY(!findNamedItem(view.contentItem(), QLatin1String("zoomInButton"))->isEnabled());
        QVERIFY(!findNamedItem(view.contentItem(), QLatin1String("printButton"))->isEnabled());
        QVERIFY(findNamedItem(view.contentItem(), QLatin1String("closeButton"))->isEnabled());
        QVERIFY(waitForFrame(view));
        view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/documents/pdf-failure-dark.png"));

        const std::size_t asked = server.requests().size();
        QQuickItem* retry = findNamedItem(view.contentItem(), QLatin1String("tryAgainButton"));
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2)).toPoint());
        QVERIFY(!invoices.pdf()->error || server.requests().size() > asked);
        QTRY_COMPARE(invoices.pdf()->error.value_or(""), refused);
        QCOMPARE(server.requests().size(), asked + 1);
        QCOMPARE(QString::fromStdString(invoices.pdf()->record.number), QStringLiteral("INV/3"));
        invoices.closePDF();
        AppModelFixture::drain();
    }

    // Without a printer of its own the print dialog starts on the locale's paper: Letter in the
    // United States, A4 elsewhere.
    void thePrintDialogStartsOnTheLocalesPaper()
    {
        const QPrinterInfo none;
        QCOMPARE(DocumentPDFView::startingPaper(none, QLocale(QLocale::English, QLocale::UnitedStates)).id(),
                 QPageSize::Letter);
        QCOMPARE(DocumentPDFView::startingPaper(none, QLocale(QLocale::English, QLocale::Canada)).id(), QPageSize::A4);
        QCOMPARE(DocumentPDFView::startingPaper(none, QLocale(QLocale::German, QLocale::Germany)).id(), QPageSize::A4);
    }

    // Pages are scaled down to fit the paper (never up), centred, and turned a quarter when their
    // orientation differs from the paper's; a printed file carries the record's file name as its
    // job name, and the demo invoice lands on A5 paper at the scale that fits it.
    void printingNamesTheJobAndScalesPagesToThePaper()
    {
        const QSizeF letter(612, 792);
        const struct {
            QSizeF page;
            QSizeF paper;
            bool rotated;
            qreal scale;
            QRectF target;
        } cases[] = {
            {letter, letter, false, 1, QRectF(0, 0, 612, 792)},
            {QSizeF(306, 396), letter, false, 1, QRectF(153, 198, 306, 396)},
            {QSizeF(1224, 1584), letter, false, 0.5, QRectF(0, 0, 612, 792)},
            {letter.transposed(), letter, true, 1, QRectF(0, 0, 792, 612)},
            {QSizeF(1584, 612), letter, true, 0.5, QRectF(0, 153, 792, 306)},
            {letter, QSizeF(306, 792), false, 0.5, QRectF(0, 198, 306, 396)},
        };
        for (const auto& each : cases) {
            const DocumentPDFView::Placement placed = DocumentPDFView::placement(each.page, each.paper);
            QCOMPARE(placed.rotated, each.rotated);
            QCOMPARE(placed.scale, each.scale);
            QCOMPARE(placed.target, each.target);
        }

        AppModelFixture fixture;
        AppModel& model = fixture.start();
        model.useDemo();
        DocumentRecord invoice;
        for (const DocumentRecord& record : model.documents(DocumentKind::invoices).records()) {
            if (record.number == "INV-002") invoice = record;
        }
        QByteArray bytes = QByteArray::fromStdString(DocumentPDF::demo(invoice));
        DocumentPDFView view;
        view.setBytes(bytes);
        QTRY_COMPARE(view.pageCount(), 1);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setFullPage(true);
        DocumentPDFView::printPages(view, printer, QString::fromStdString(DocumentPDF::fileName(invoice)));
        QCOMPARE(printer.docName(), QStringLiteral("Invoice INV-002.pdf"));

        QPdfDocument printed;
        QCOMPARE(printed.load(path), QPdfDocument::Error::None);
        QCOMPARE(printed.metaData(QPdfDocument::MetaDataField::Title).toString(),
                 QStringLiteral("Invoice INV-002.pdf"));
        QCOMPARE(printed.pageCount(), 1);
        QSizeF paper;
        const QRect ink = inkOnPage(path, &paper);
        QVERIFY(qAbs(paper.width() - 420) < 1 && qAbs(paper.height() - 595) < 1);
        // The title starts 56 points from the letter page's left edge: on A5 the page is scaled by
        // the paper's width over 612 and centred from top to bottom.
        const qreal scale = paper.width() / 612;
        QVERIFY2(qAbs(ink.left() - 56 * scale) <= 2, qPrintable(QString::number(ink.left())));
        const qreal top = (paper.height() - 792 * scale) / 2;
        QVERIFY2(ink.top() > top + 60 * scale && ink.top() < top + 80 * scale, qPrintable(QString::number(ink.top())));
    }

    // Ctrl+Shift+P reaches the PDF button's operation through the panel's key handler: the
    // selected invoice's PDF opens, and the button's help names the key. Where the mode has no PDF
    // the key passes on.
    void ctrlShiftPOpensTheSelectedRecordsPDFThroughThePanelKeys()
    {
        AppTestHome home;
        const auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true});
        delegate->finishLaunching();
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        model.useDemo();
        const auto press = [&panel] {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, QString());
            event.ignore();
            QCoreApplication::sendEvent(&panel, &event);
            return event.isAccepted();
        };

        for (const SearchMode mode : {SearchMode::customers, SearchMode::packages}) {
            model.switchMode(mode);
            QVERIFY(!press());
        }
        model.switchMode(SearchMode::invoices);
        DocumentModel& invoices = model.documents(DocumentKind::invoices);
        for (const DocumentRecord& record : invoices.records()) {
            if (record.number == "INV-002") invoices.selectID(QString::fromStdString(record.id));
        }
        QVERIFY(invoices.selected());
        QVERIFY(press());
        QVERIFY(invoices.pdf());
        QCOMPARE(invoices.pdf()->record.number, std::string("INV-002"));
        QVERIFY(invoices.pdf()->data);

        QQuickItem* button = findNamedItem(panel.rootObject(), QLatin1String("pdfButton"));
        QVERIFY(button);
        QObject* help = nullptr;
        for (QObject* child : button->findChildren<QObject*>()) {
            if (!help && child->property("text").toString().startsWith(QStringLiteral("View and print"))) help = child;
        }
        QVERIFY(help);
        QCOMPARE(help->property("text").toString(),
                 QStringLiteral("View and print a demo PDF of this invoice \u00B7 Ctrl+Shift+P"));
        invoices.closePDF();
    }

    // Printing shows which page of how many is being drawn; Cancel in the progress panel stops the
    // job before the next page.
    void printingShowsItsProgressAndCancelStopsBeforeTheNextPage()
    {
        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("three.pdf"));
        {
            QPdfWriter writer(source);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            QPainter painter(&writer);
            for (int page = 0; page < 3; ++page) {
                if (page > 0) writer.newPage();
                painter.drawText(QPointF(400, 400), QStringLiteral("Page %1").arg(page + 1));
            }
        }
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        DocumentPDFView view;
        view.setBytes(file.readAll());
        QTRY_COMPARE(view.pageCount(), 3);

        const QString title = QStringLiteral("Quote QT-9.pdf");
        const struct {
            int cancelAt;
            bool finished;
            int steps;
        } cases[] = {{-1, true, 3}, {1, false, 2}, {0, false, 1}};
        for (const auto& each : cases) {
            const QString path = folder.filePath(QStringLiteral("printed-%1.pdf").arg(each.cancelAt));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            DocumentPrintProgress progress(title, view.pageCount());
            QStringList labels;
            QList<bool> shown;
            const bool finished = DocumentPDFView::printPages(view, printer, title, [&](int page) {
                if (page == each.cancelAt) {
                    // Cancel is pressed while the panel shows this page.
                    QTimer::singleShot(0, &progress.dialog(),
                                       [&progress] { progress.dialog().findChild<QPushButton*>()->click(); });
                }
                const bool goOn = progress.step(page);
                labels.append(progress.dialog().labelText());
                // Cancel takes the panel down at once.
                shown.append(progress.dialog().isVisible() == goOn && progress.dialog().maximum() == 3);
                return goOn;
            });
            progress.finish();
            QCOMPARE(finished, each.finished);
            QCOMPARE(labels.size(), each.steps);
            QCOMPARE(shown, QList<bool>(each.steps, true));
            for (int page = 0; page < labels.size(); ++page)
                QCOMPARE(labels[page],
                         QStringLiteral("Printing \u201CQuote QT-9.pdf\u201D: page %1 of 3").arg(page + 1));
            QVERIFY(!progress.dialog().isVisible());
            if (each.finished) {
                QPdfDocument printed;
                QCOMPARE(printed.load(path), QPdfDocument::Error::None);
                QCOMPARE(printed.pageCount(), 3);
            }
        }
    }

    // A quote's designs are read when it is shown, again when its reference changes, and not
    // again for the same linkage; each row has its name and details, and opens its address.
    void aQuoteListsItsDesignsAndReadsThemAgainWhenItsLinkageChanges()
    {
        AppModelFixture fixture;
        const std::string base = fixture.session.server.baseURL();
        fixture.session.answerAccount("sam@example.com", "100", "North Shop");
        fixture.session.server.on("GET", "/api/tarnel/designs",
                                  {Answer::json(200, R"({"designs":[{"id":"d1","name":"Kitchen","url":")" + base +
                                                         R"(/d/d1","match":"customer"}]})"),
                                   Answer::json(200, R"({"designs":[]})")});
        AppModel& model = fixture.startSignedIn();
        QTRY_VERIFY(!model.payments().designsMessage());
        DocumentModel& quotes = model.documents(DocumentKind::quotes);
        LinkedDesignsView designs;
        designs.setModel(&model);
        designs.setDocuments(&quotes);
        const auto designReads = [&fixture] {
            std::size_t count = 0;
            for (const ReceivedRequest& request : fixture.session.server.requests())
                count += request.path == "/api/tarnel/designs" ? 1 : 0;
            return count;
        };

        DocumentRecord quote;
        quote.kind = DocumentKind::quotes;
        quote.id = "4600001";
        quote.number = "QT-1";
        quote.reference = "Kitchen";
        quote.customerID = "77";
        quotes.select(quote);
        QTRY_COMPARE(designs.rows().size(), 1);
        QVERIFY(designs.showsRefresh());
        QVERIFY(designs.message().isEmpty());
        const QVariantMap row = designs.rows().front().toMap();
        QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("Kitchen"));
        QCOMPARE(row.value(QStringLiteral("details")).toString(), QStringLiteral("Same customer"));
        std::string openedDesign;
        model.payments().openURL = [&openedDesign](const std::string& url) { openedDesign = url; };
        designs.open(QStringLiteral("d1"));
        QCOMPARE(openedDesign, base + "/d/d1");

        quotes.select(quote);
        AppModelFixture::drain();
        QCOMPARE(designReads(), std::size_t{1});

        quote.reference = "Kitchen and bath";
        quotes.select(quote);
        QTRY_VERIFY(designs.isRead() && !designs.loading());
        QCOMPARE(designs.rows().size(), 0);
        QCOMPARE(designReads(), std::size_t{2});
    }

    void drawsTheSheetAndTheDesignsInLightAndDark();

    // The fault mended here: a page of 160 KB whose content stream unpacks to 80 MB of path
    // operators was drawn on the GUI thread while the frame waited, for seconds and gigabytes. It is
    // drawn by the bounded drawing process instead: the frame does not wait, keys are answered, and
    // the page says why it shows nothing.
    void aPathBombShowsItsPagesSentenceWhileThePanelAnswersKeys()
    {
        const HostilePDFs::ShortBounds bounds;
        const QByteArray bomb = HostilePDFs::pathBomb();
        QVERIFY2(bomb.size() < 200 * 1024, qPrintable(QString::number(bomb.size())));
        PDFPanel panel(ThemeScheme::light);
        PeakMemory::reset();
        const std::size_t before = PeakMemory::residentBytes();
        DocumentPDFView* pdf = panel.showBytes(bomb);
        QVERIFY(pdf);
        QCOMPARE(pdf->pageCount(), 1);
        QTRY_VERIFY(panel.pdfPage(0));
        DocumentPDFPage* page = panel.pdfPage(0);
        QVERIFY(waitForFrame(panel.view));
        // A frame went by and the keys are answered while the page is still being drawn.
        QVERIFY(!page->drawn());
        const qreal fitted = pdf->scale();
        QTest::keyClick(&panel.view, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(pdf->scale(), fitted * DocumentPDFView::zoomStep);
        QTest::keyClick(&panel.view, Qt::Key_9, Qt::ControlModifier);
        QCOMPARE(pdf->scale(), fitted);
        QVERIFY(!page->drawn());

        QTRY_VERIFY_WITH_TIMEOUT(page->drawn(), 30000);
        QCOMPARE(page->failure(), QString::fromUtf8(DocumentPDFView::pageOverBound.data()));
        QQuickItem* sentence = panel.named("pdfPageFailure");
        QVERIFY(sentence && sentence->isVisible());
        QCOMPARE(sentence->property("text").toString(), page->failure());
        // The rest of the sheet is unaffected.
        QVERIFY(panel.named("printButton")->isEnabled());
        QVERIFY(!panel.named("pdfFailure")->isVisible());
        QVERIFY2(PeakMemory::peakBytes() < before + sheetMemoryBound,
                 qPrintable(QString::number((PeakMemory::peakBytes() - before) >> 20)));
        QVERIFY(waitForFrame(panel.view));
        panel.view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/documents/pdf-page-over-bound.png"));

        // Printing it prints the sentence on that page, and the cabinet list's reader says it
        // couldn't draw the page.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bomb.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QVERIFY(DocumentPDFView::printPages(*pdf, printer, QStringLiteral("Invoice INV-002.pdf")));
        QPdfDocument printed;
        QCOMPARE(printed.load(path), QPdfDocument::Error::None);
        QVERIFY(printed.getAllText(0).text().simplified().startsWith(QStringLiteral("Tarnel couldn't draw this page")));
    }

    // The fault mended here: zoomed in and scrolled to the right, the vertical scroll bar stood over
    // the page's right edge, where an invoice's amounts and Total are. Scrolled fully right and
    // down, the page's right edge is left of the vertical bar, widened under the pointer, and the
    // last page's foot above the horizontal bar, which is as thin as the vertical one.
    void theScrollBarsStandBesideAZoomedPageNotOverIt()
    {
        PDFPanel panel(ThemeScheme::light);
        DocumentPDFView* pdf = panel.showBytes(HostilePDFs::manyPages(3));
        QVERIFY(pdf);
        QTRY_COMPARE(pdf->pageCount(), 3);
        for (int step = 0; step < 3; ++step) QTest::keyClick(&panel.view, Qt::Key_Equal, Qt::ControlModifier);
        QQuickItem* list = panel.pdfPages();
        QTRY_VERIFY(list->property("contentWidth").toReal() > list->width() + 100);
        QQuickItem* vertical = panel.named("pdfVerticalBar");
        QQuickItem* horizontal = panel.named("pdfHorizontalBar");
        QVERIFY(vertical && vertical->isVisible() && horizontal && horizontal->isVisible());
        // Both bars dragged to their ends, again until the pages in sight have laid out there.
        const auto toTheEnd = [list, vertical, horizontal] {
            for (QQuickItem* bar : {vertical, horizontal})
                QMetaObject::invokeMethod(bar, "setPosition", Q_ARG(qreal, 1.0 - bar->property("size").toReal()));
            return list->property("atYEnd").toBool() && list->property("atXEnd").toBool();
        };
        QTRY_VERIFY(toTheEnd() && panel.pdfPage(2));
        QVERIFY(waitForFrame(panel.view));
        panel.view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/documents/pdf-zoomed-right-end.png"));
        DocumentPDFPage* last = panel.pdfPage(2);
        const QPointF corner = last->mapToScene(QPointF(last->width(), last->height()));
        // Where the bars' inner edges come when the pointer widens them.
        const qreal barLeft = vertical->mapToScene(QPointF(vertical->width(), 0)).x() -
                              vertical->property("breadth").toReal();
        const qreal barTop = horizontal->mapToScene(QPointF(0, horizontal->height())).y() -
                             horizontal->property("breadth").toReal();
        QVERIFY(horizontal->height() <= horizontal->property("breadth").toReal());
        QVERIFY2(corner.x() < barLeft, qPrintable(QStringLiteral("page to %1, bar from %2").arg(corner.x()).arg(barLeft)));
        QVERIFY2(corner.y() < barTop, qPrintable(QStringLiteral("page to %1, bar from %2").arg(corner.y()).arg(barTop)));
    }

    // The fault mended here: a page 200 inches tall was drawn whole at the fitted width (368 MB for
    // one page, or nothing at all when taller). Only the parts in sight are drawn, each at most a
    // screen's worth of pixels.
    void aTallPageIsDrawnInPartsWhereItIsInSight()
    {
        PDFPanel panel(ThemeScheme::light);
        PeakMemory::reset();
        const std::size_t before = PeakMemory::residentBytes();
        DocumentPDFView* pdf = panel.showBytes(HostilePDFs::tallPage());
        QVERIFY(pdf);
        QTRY_VERIFY(panel.pdfPage(0));
        DocumentPDFPage* page = panel.pdfPage(0);
        QVERIFY(page->height() > 50000);
        QTRY_VERIFY_WITH_TIMEOUT(page->drawn(), 15000);
        QVERIFY(page->failure().isEmpty());
        QVERIFY(page->heldParts() >= 1 && page->heldParts() <= 2);
        QVERIFY(waitForFrame(panel.view));
        QImage shown = panel.view.grabWindow();
        const QPointF band = page->mapToScene(QPointF(page->width() / 2, page->property("shownArea").toRectF().top() + 200));
        QCOMPARE(shown.pixelColor((band * shown.devicePixelRatio()).toPoint()), QColor(Qt::blue));

        // At the end of the list the red square in the page's bottom corner is drawn.
        QQuickItem* list = panel.pdfPages();
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_VERIFY_WITH_TIMEOUT(page->drawn() && page->heldParts() >= 1, 15000);
        QVERIFY(page->heldParts() <= 2);
        QVERIFY(waitForFrame(panel.view));
        shown = panel.view.grabWindow();
        shown.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/documents/pdf-tall-page-end.png"));
        const QPointF corner = page->mapToScene(QPointF(page->width() * 0.5, page->height() - page->width() * 0.5));
        QCOMPARE(shown.pixelColor((corner * shown.devicePixelRatio()).toPoint()), QColor(Qt::red));
        QVERIFY2(PeakMemory::peakBytes() < before + sheetMemoryBound,
                 qPrintable(QString::number((PeakMemory::peakBytes() - before) >> 20)));
    }

    // The fault mended here: "%PDF-" over garbage opened as an empty sheet without a word, and Print
    // did nothing. A live answer like it is refused with the failure's sentence; bytes like it in the
    // view show the sentence, and Print stays disabled with its reason.
    void anUnreadablePDFShowsTheFailureAndCannotBePrinted()
    {
        RelayedInvoices relayed(HostilePDFs::garbage().toStdString());
        DocumentModel& invoices = relayed.invoices;
        relayed.openInvoice();
        const QString sentence =
            QStringLiteral("Could not open the PDF. Zoho didn't send a readable PDF. Try again in a moment.");
        QTRY_COMPARE(QString::fromStdString(invoices.pdf()->error.value_or("")), sentence);
        QVERIFY(!invoices.pdf()->data);
        invoices.closePDF();
        AppModelFixture::drain();

        PDFPanel panel(ThemeScheme::dark);
        DocumentPDFView* pdf = panel.showBytes(HostilePDFs::garbage());
        QVERIFY(pdf);
        QVERIFY(pdf->unreadable());
        QCOMPARE(pdf->pageCount(), 0);
        QQuickItem* failure = panel.named("pdfFailure");
        QTRY_VERIFY(failure && failure->isVisible());
        QCOMPARE(panel.named("pdfError")->property("text").toString(), sentence);
        QVERIFY(!panel.named("tryAgainButton")->isVisible());
        QQuickItem* print = panel.named("printButton");
        QVERIFY(!print->isEnabled());
        QObject* reason = nullptr;
        for (QObject* child : print->findChildren<QObject*>())
            if (child->property("text").toString().startsWith(QStringLiteral("There is nothing to print"))) reason = child;
        QVERIFY(reason);
        for (const char* zoom : {"zoomInButton", "zoomOutButton", "fitButton", "actualSizeButton"})
            QVERIFY(!panel.named(zoom)->isEnabled());
        QVERIFY(waitForFrame(panel.view));
        panel.view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/documents/pdf-unreadable-dark.png"));
    }

    // The fault mended here: a PDF whose page tree lists itself was read in this process for ever,
    // the sheet waited for ever and every later PDF waited behind it. It is read by the bounded
    // drawing process: a live answer like it is refused with the sheet's sentence within the bound,
    // bytes like it in the view show the sentence, and a good PDF after it shows its pages.
    void aPageTreeThatListsItselfIsRefusedWithinTheBoundAndAGoodPDFOpensAfterIt()
    {
        const HostilePDFs::ShortBounds bounds;
        const QByteArray looping = HostilePDFs::selfListing();
        QVERIFY2(looping.size() < 400, qPrintable(QString::number(looping.size())));
        const QByteArray good = HostilePDFs::manyPages(2);
        RelayedInvoices relayed({looping.toStdString(), good.toStdString()});
        DocumentModel& invoices = relayed.invoices;
        relayed.openInvoice();
        QTRY_COMPARE_WITH_TIMEOUT(relayed.error(), DocumentPDFView::unreadableText(), readingBound);
        QVERIFY(!invoices.pdf()->data);
        invoices.retryPDF();
        QTRY_VERIFY_WITH_TIMEOUT(invoices.pdf()->data, readingBound);
        QCOMPARE(*invoices.pdf()->data, good);
        invoices.closePDF();
        AppModelFixture::drain();

        PDFPanel panel(ThemeScheme::light);
        DocumentPDFView* pdf = panel.showBytes(looping);
        QVERIFY(pdf);
        QVERIFY(pdf->unreadable());
        QCOMPARE(pdf->pageCount(), 0);
        QQuickItem* failure = panel.named("pdfFailure");
        QTRY_VERIFY(failure && failure->isVisible());
        QCOMPARE(panel.named("pdfError")->property("text").toString(), DocumentPDFView::unreadableText());
        QVERIFY(!panel.named("printButton")->isEnabled());

        pdf->setBytes(good);
        QTRY_COMPARE_WITH_TIMEOUT(pdf->pageCount(), 2, readingBound);
        QCOMPARE(pdf->pagePoints(1), QSizeF(612, 792));
        QTRY_VERIFY(panel.pdfPage(0));
        QTRY_VERIFY_WITH_TIMEOUT(panel.pdfPage(0)->drawn(), readingBound);
        QVERIFY(panel.pdfPage(0)->failure().isEmpty());
        QVERIFY(!failure->isVisible());
        QVERIFY(panel.named("printButton")->isEnabled());
    }

    // The fault mended here: each open of a PDF whose page tree lists itself held one of the network
    // pool's threads for ever, and after about 34 no Zoho or Planwright call ran. Forty opens in a
    // row, each reaching the relay, leave every thread of the pool free; the last is refused within
    // the bound, and the PDF asked for next arrives.
    void fortyOpensOfAPageTreeThatListsItselfLeaveTheNetworkPoolAnswering()
    {
        const HostilePDFs::ShortBounds bounds;
        constexpr int opens = 40;
        std::vector<std::string> answers(opens, HostilePDFs::selfListing().toStdString());
        const QByteArray good = HostilePDFs::manyPages(1);
        answers.push_back(good.toStdString());
        RelayedInvoices relayed(answers);
        for (int open = 1; open <= opens; ++open) {
            relayed.openInvoice();
            QTRY_COMPARE(relayed.asked(), open);
        }
        QTRY_COMPARE_WITH_TIMEOUT(relayed.error(), DocumentPDFView::unreadableText(), readingBound);
        QTRY_COMPARE(blocking::networkThreadPool().activeThreadCount(), 0);
        relayed.invoices.retryPDF();
        QTRY_VERIFY_WITH_TIMEOUT(relayed.invoices.pdf()->data, readingBound);
        QCOMPARE(*relayed.invoices.pdf()->data, good);
        QCOMPARE(relayed.asked(), opens + 1);
        relayed.invoices.closePDF();
        AppModelFixture::drain();
    }

    // The fault mended here: every delegate's size and the list's width walked all the pages (467 ms
    // for the width of a 20,000-page file). The sizes are read once at the load; the list scrolls to
    // its last page and draws it.
    void twentyThousandPagesAreSizedOnceAndScrollToTheEnd()
    {
        PDFPanel panel(ThemeScheme::light);
        DocumentPDFView* pdf = panel.showBytes(HostilePDFs::manyPages(20000));
        QVERIFY(pdf);
        QCOMPARE(pdf->pageCount(), 20000);
        QCOMPARE(pdf->pagePoints(19999), QSizeF(612, 792));
        QCOMPARE(pdf->pageSize(19999), QSizeF(612, 792) * pdf->scale());
        QVERIFY(pdf->pageSize(20000).isEmpty());
        QCOMPARE(pdf->contentWidth(), 612 * pdf->scale() + 2 * DocumentPDFView::margin);
        QMetaObject::invokeMethod(panel.pdfPages(), "positionViewAtEnd");
        QTRY_VERIFY(panel.pdfPage(19999));
        QTRY_VERIFY_WITH_TIMEOUT(panel.pdfPage(19999)->drawn(), 15000);
        QVERIFY(panel.pdfPage(19999)->failure().isEmpty());
        QCOMPARE(panel.pdfPage(19999)->heldParts(), 1);
    }

    // The fault mended here: with its reader missing or damaged, every PDF read as Zoho's fault ("Zoho
    // didn't send a readable PDF"). A reader that cannot be run, or ends before it is ready, is
    // said as Tarnel's own, in the sheet and in the cabinet list; a file that does not read still
    // reads as before once the reader is back. A reader of full size with zeros inside is refused
    // before it is started.
    void aMissingOrDamagedPDFReaderIsSaidAsTarnelsOwnFault()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const auto program = [&folder](const char* name, const QByteArray& text) {
            return executableFile(std::filesystem::path(folder.path().toStdString()) / name, text);
        };
        // The reader this build made, as a copy that stopped leaves it.
        const QByteArray zeroed = QByteArray::fromStdString(zeroedTail(builtReader().toStdString()));
        struct Reader {
            const char* name;
            std::filesystem::path program;
        };
        const std::vector<Reader> readers = {
            {"not installed", std::filesystem::path(folder.path().toStdString()) / "tarnel-pdf-pages"},
            {"not a program", program("garbage", "\x7f" "ELF cut short")},
            {"ends at once", program("ends", "#!/bin/sh\nexit 1\n")},
            {"crashes at its start", program("crashes", "#!/bin/sh\nkill -BUS $$\n")},
            {"says something else", program("chatters", "#!/bin/sh\nprintf 'something else entirely' >&0\nexec sleep 60\n")},
            {"of full size, its second half zeros", program("zeroed", zeroed)},
        };
        for (const Reader& reader : readers) {
            QVERIFY2(!reader.program.empty(), reader.name);
            IsolatedPDFPages::useProgram(reader.program);
            saysOfEveryReading(IsolatedPDFPages::Description::Outcome::noReader, IsolatedPDFPages::Outcome::noReader,
                               IsolatedPDFPages::noReaderSentence, reader.name);
        }
        IsolatedPDFPages::useProgram(IsolatedPDFPages::program());
        QVERIFY(!DocumentPDFView::whyUnopened(HostilePDFs::manyPages(1)));
        QCOMPARE(DocumentPDFView::whyUnopened(HostilePDFs::garbage()), DocumentPDFView::unreadableReason);
    }

    // The fault mended here: after an upgrade under a running Tarnel (and after installing it again)
    // the reader the package put in its private folder is of another build, and every PDF said
    // "Tarnel's PDF reader is missing or damaged. Reinstall Tarnel.", which installing it again never
    // mends. It says what dictation says of its module: Tarnel was updated while it was running. The
    // reader of this build put back there opens the PDF.
    void aPDFReaderOfAnotherBuildInAnInstalledLayoutSaysTarnelWasUpdated()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const InstalledReader installed(folder);
        QByteArray otherBuild = builtReader();
        const qsizetype identityAt = otherBuild.indexOf(QByteArray::fromStdString(ModuleFile::runningIdentity()));
        QVERIFY(identityAt >= 0);
        otherBuild[identityAt] = otherBuild[identityAt] == '0' ? '1' : '0';
        QVERIFY(!executableFile(installed.reader, otherBuild).empty());
        QCOMPARE(IsolatedPDFPages::programBeside(installed.tarnel), installed.reader);

        IsolatedPDFPages::useProgram(installed.reader);
        saysOfEveryReading(IsolatedPDFPages::Description::Outcome::otherBuild, IsolatedPDFPages::Outcome::otherBuild,
                           ModuleFile::otherBuildSentence(), "of another build");

        QVERIFY(!executableFile(installed.reader, builtReader()).empty());
        IsolatedPDFPages::useProgram(installed.reader);
        QVERIFY(!DocumentPDFView::whyUnopened(HostilePDFs::manyPages(1)));
        IsolatedPDFPages::useProgram(IsolatedPDFPages::program());
    }

    // The fault mended here: the reader was checked through one descriptor and then started by its
    // path, so that a damaged copy renamed in at the check (an update renames each new file in) was
    // the one run. The file checked is the one run: the PDF reads, and the copy renamed in is refused
    // when the reader starts next.
    void aDamagedPDFReaderRenamedInWhileItIsCheckedIsNeverRun()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const InstalledReader installed(folder);
        QVERIFY(!executableFile(installed.reader, builtReader()).empty());
        const std::filesystem::path damaged = executableFile(
            std::filesystem::path(folder.path().toStdString()) / "damaged",
            QByteArray::fromStdString(zeroedTail(builtReader().toStdString())));
        QVERIFY(!damaged.empty());
        const QByteArray good = HostilePDFs::manyPages(1);
        {
            IsolatedPDFPages::useProgram(installed.reader);
            RenameOnOpen update(installed.reader, damaged);
            const IsolatedPDFPages::Document document(good);
            const IsolatedPDFPages::Description described = document.describe();
            QVERIFY(update.renamed());
            QVERIFY(described.outcome == IsolatedPDFPages::Description::Outcome::read);
            QCOMPARE(described.pageSizes.size(), 1);
            QVERIFY(document.draw(0, QSize(10, 10)).outcome == IsolatedPDFPages::Outcome::drawn);
        }
        IsolatedPDFPages::useProgram(installed.reader);
        QCOMPARE(DocumentPDFView::whyUnopened(good), IsolatedPDFPages::noReaderSentence);
        IsolatedPDFPages::useProgram(IsolatedPDFPages::program());
    }

private:
    // The reader's place in a folder laid out as the package lays out /usr: `tarnel` in its bin, the
    // reader in its private folder.
    struct InstalledReader {
        std::filesystem::path tarnel;
        std::filesystem::path reader;

        explicit InstalledReader(const QTemporaryDir& folder)
            : tarnel(std::filesystem::path(folder.path().toStdString()) / "usr" / "bin" / "tarnel"),
              reader((tarnel.parent_path() / InstallLayout::privateFolderFromExecutable() / "tarnel-pdf-pages")
                         .lexically_normal())
        {
            std::filesystem::create_directories(reader.parent_path());
            executableFile(tarnel, "#!/bin/sh\n");
        }
    };

    // `bytes` put at `file` (in place of what is there, as a rename does) as a program its owner may
    // run; empty when it could not be written.
    static std::filesystem::path executableFile(const std::filesystem::path& file, const QByteArray& bytes)
    {
        const QString written = QString::fromStdString(file.string() + ".new");
        QFile out(written);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return {};
        out.close();
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        std::error_code error;
        std::filesystem::rename(written.toStdString(), file, error);
        return error ? std::filesystem::path() : file;
    }

    // The reader this build made.
    static QByteArray builtReader()
    {
        QFile built(QString::fromStdString(IsolatedPDFPages::program().string()));
        return built.open(QIODevice::ReadOnly) ? built.readAll() : QByteArray();
    }

    // With the reader now chosen, a good PDF's reading and drawing come back as `reading` and
    // `drawing`, and every place that shows a PDF says `sentence`: the sheet (over a live answer and
    // over the panel) and the cabinet list.
    static void saysOfEveryReading(IsolatedPDFPages::Description::Outcome reading, IsolatedPDFPages::Outcome drawing,
                                   std::string_view sentence, const char* name)
    {
        const QByteArray good = HostilePDFs::manyPages(1);
        const IsolatedPDFPages::Document document(good);
        QVERIFY2(document.describe().outcome == reading, name);
        QVERIFY2(document.draw(0, QSize(10, 10)).outcome == drawing, name);
        QVERIFY2(DocumentPDFView::whyUnopened(good) == sentence, name);
        try {
            (void)ListPDFFile::pages(good, {}, {});
            QFAIL(name);
        } catch (const AssistantFailure& failure) {
            QCOMPARE(failure.message(), std::string(sentence));
        }
        const QString shown = QStringLiteral("Could not open the PDF. ") +
                              QString::fromUtf8(sentence.data(), static_cast<qsizetype>(sentence.size()));
        RelayedInvoices relayed(good.toStdString());
        relayed.openInvoice();
        QTRY_COMPARE_WITH_TIMEOUT(relayed.error(), shown, readingBound);
        relayed.invoices.closePDF();
        AppModelFixture::drain();
        PDFPanel panel(ThemeScheme::light);
        DocumentPDFView* pdf = panel.showBytes(good);
        QVERIFY2(pdf && pdf->unreadable(), name);
        QTRY_VERIFY(panel.named("pdfError"));
        QCOMPARE(panel.named("pdfError")->property("text").toString(), shown);
    }
};

// The demo invoice's PDF sheet and a demo quote's designs section in the panel, light and dark.
// Every text reads at 4.5:1 or better on the ground behind it.
void DocumentPDFSheetTests::drawsTheSheetAndTheDesignsInLightAndDark()
{
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QString();
        PDFPanel panel(scheme);
        QVERIFY(panel.showInvoiceTwo());
        panel.invoices().openPDF();
        QTRY_VERIFY(panel.pdfView());
        // The page arrives from the drawing process after the sheet is up.
        QTRY_VERIFY(panel.pdfPage(0) && panel.pdfPage(0)->drawn());
        QVERIFY(waitForFrame(panel.view));
        QImage image = panel.view.grabWindow();
        image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/documents/pdf-sheet") + suffix + QStringLiteral(".png"));
        QQuickItem* surface = panel.named("sheetSurface");
        QVERIFY(surface);
        const QString unreadable = unreadablePDFSheetText(panel.named("pdfTitleBar"), image);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable));
        panel.invoices().closePDF();

        panel.model.switchMode(SearchMode::quotes);
        DocumentModel& quotes = panel.model.documents(DocumentKind::quotes);
        quotes.selectID(QString::fromStdString(quotes.records().front().id));
        QQuickItem* designs = panel.named("linkedDesigns");
        QTRY_VERIFY(designs && designs->isVisible());
        // With demo data the section is the divider and the header alone.
        QVERIFY(!panel.named("designsRefreshButton")->isVisible());
        QVERIFY(!panel.named("designsMessage")->isVisible());
        QVERIFY(!panel.named("designsEmpty")->isVisible());
        QQuickItem* scroll = panel.named("documentDetailScroll");
        // The section is at the end of the detail.
        scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toDouble() - scroll->height()));
        QVERIFY(waitForFrame(panel.view));
        image = panel.view.grabWindow();
        image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/documents/quote-designs") + suffix + QStringLiteral(".png"));
        const QString unreadableDesigns = unreadablePDFSheetText(designs, image);
        QVERIFY2(unreadableDesigns.isEmpty(), qPrintable(unreadableDesigns));
    }
}

TARNEL_TEST_SUITE(DocumentPDFSheetTests);

}  // namespace tarnel::testing

#include "DocumentPDFSheetTests.moc"
