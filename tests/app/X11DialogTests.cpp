// Tarnel's own dialogs on a real X server with openbox, answered on the real keyboard: each opens
// over the window that asked, closes that window's tip as it opens, and once answered leaves that
// window active with the focus on the item that had it. The file dialogs, on a home folder with no
// Documents and no Pictures, open in the home folder and propose an absolute path that saves.
#include "AppTestSupport.h"

#include "app/models/documents/DocumentPrintProgress.h"
#include "app/platform/AskToPrint.h"
#include "app/platform/ChoosePlace.h"
#include "app/platform/TarnelWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// A window with a field that has the keys and a button whose tip the pointer has brought up.
constexpr const char* openerQml = R"(
import QtQuick
import Tarnel
Rectangle {
    width: 420
    height: 260
    color: "white"
    TextInput {
        objectName: "typing"
        x: 20
        y: 20
        width: 200
        height: 24
        focus: true
        text: "typed"
    }
    IconButton {
        objectName: "asker"
        x: 200
        y: 120
        symbol: "printer"
        help: "Print \u00B7 Ctrl+P"
    }
}
)";

template <typename Dialog>
Dialog* openDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

// One way of asking: opens its dialog, and says what the answer brought once it came.
struct Asking {
    const char* name;
    std::function<void(QObject& context, const QString& home, std::optional<QString>& answer)> ask;
    // The dialog once it is open, with what it proposes checked.
    std::function<QDialog*(const QString& home)> opened;
    // What the answer must be.
    std::function<QString(const QString& home)> expected;
};

std::vector<Asking> askings()
{
    const auto fileDialog = [](const QString& home, const QString& proposed) -> QDialog* {
        QFileDialog* dialog = openDialog<QFileDialog>();
        if (!dialog) return nullptr;
        // The home folder itself, never the working folder nor a folder that is not there.
        if (QDir(dialog->directory()).absolutePath() != QDir(home).absolutePath()) {
            qWarning("opened in %s", qPrintable(dialog->directory().absolutePath()));
            return nullptr;
        }
        if (!proposed.isEmpty() && dialog->selectedFiles() != QStringList{proposed}) {
            qWarning("proposed %s", qPrintable(dialog->selectedFiles().join(QLatin1Char(','))));
            return nullptr;
        }
        return dialog;
    };
    return {
        {"print, then its progress",
         [](QObject&, const QString& home, std::optional<QString>& answer) {
             auto printer = std::make_shared<QPrinter>();
             printer->setOutputFileName(home + QStringLiteral("/printed.pdf"));
             QPointer<QWindow> asking = QGuiApplication::focusWindow();
             askWithPrintDialog(printer, [&answer, asking](bool print) {
                 if (!print) return;
                 // As a PDF's print runs: its progress over the asking window, page by page.
                 DocumentPrintProgress progress(QStringLiteral("Invoice INV-002"), 2, asking);
                 progress.step(0);
                 progress.step(1);
                 progress.finish();
                 answer = QStringLiteral("printed");
             });
         },
         [](const QString&) -> QDialog* { return openDialog<QPrintDialog>(); },
         [](const QString&) { return QStringLiteral("printed"); }},
        {"save a PDF",
         [](QObject& context, const QString&, std::optional<QString>& answer) {
             PlaceRequest request;
             request.name = QStringLiteral("Brimmoral Quote - Ana Ruiz.pdf");
             request.filter = QStringLiteral("PDF document (*.pdf)");
             request.files = FileKind::document;
             chooseWithFileDialog(&context, request, [&answer](std::optional<QString> path) { answer = path; });
         },
         [fileDialog](const QString& home) {
             return fileDialog(home, home + QStringLiteral("/Brimmoral Quote - Ana Ruiz.pdf"));
         },
         [](const QString& home) { return home + QStringLiteral("/Brimmoral Quote - Ana Ruiz.pdf"); }},
        {"export a theme",
         [](QObject& context, const QString&, std::optional<QString>& answer) {
             PlaceRequest request;
             request.name = QStringLiteral("Shaker White 2.json");
             request.filter = QStringLiteral("Theme files (*.json)");
             request.files = FileKind::document;
             request.folder = QStringLiteral("home/Documents");
             chooseWithFileDialog(&context, request, [&answer](std::optional<QString> path) { answer = path; });
         },
         [fileDialog](const QString& home) { return fileDialog(home, home + QStringLiteral("/Shaker White 2.json")); },
         [](const QString& home) { return home + QStringLiteral("/Shaker White 2.json"); }},
        {"save picture pages in a folder",
         [](QObject& context, const QString&, std::optional<QString>& answer) {
             PlaceRequest request;
             request.kind = PlaceRequest::Kind::folder;
             request.prompt = QStringLiteral("Save 2 Pages");
             request.files = FileKind::picture;
             chooseWithFileDialog(&context, request, [&answer](std::optional<QString> path) { answer = path; });
         },
         [fileDialog](const QString& home) { return fileDialog(home, QString()); },
         [](const QString& home) { return home; }},
        {"choose lead pictures",
         [](QObject& context, const QString& home, std::optional<QString>& answer) {
             static QString folder;
             folder.clear();
             QFile picture(home + QStringLiteral("/lead.png"));
             if (picture.open(QIODevice::WriteOnly)) picture.write(QByteArray::fromStdString(solidPng(4, 4, Qt::red)));
             chooseFilesToRead(&context, QStringLiteral("Choose up to 8 pictures for Leadloom."),
                               QStringLiteral("Pictures (*.png)"), FileKind::picture, folder,
                               [&answer](const QStringList& paths) { answer = paths.join(QLatin1Char(',')); });
         },
         [fileDialog](const QString& home) -> QDialog* {
             auto* dialog = static_cast<QFileDialog*>(fileDialog(home, QString()));
             if (dialog) dialog->selectFile(QStringLiteral("lead.png"));
             return dialog;
         },
         [](const QString& home) { return home + QStringLiteral("/lead.png"); }},
    };
}

}  // namespace

class X11DialogTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnQmlWarnings(); }

    void everyDialogGivesTheAskingWindowItsFocusBack_data()
    {
        QTest::addColumn<int>("asking");
        const std::vector<Asking> all = askings();
        for (int index = 0; index < static_cast<int>(all.size()); ++index) QTest::newRow(all[index].name) << index;
    }

    void everyDialogGivesTheAskingWindowItsFocusBack()
    {
        QFETCH(int, asking);
        const Asking way = askings().at(asking);
        QTemporaryDir home;
        const QString homePath = QDir(home.path()).canonicalPath();
        const HomeInThisProcess inHome(homePath);

        TarnelWindow opener;
        showStillTheme(*opener.engine(), ThemeScheme::light);
        QVERIFY(showQmlSample(opener, home.filePath(QStringLiteral("opener.qml")), openerQml));
        opener.setPosition(200, 200);
        opener.requestActivate();
        QTRY_VERIFY(opener.isActive());
        QQuickItem* typing = findNamedItem(opener.contentItem(), QLatin1String("typing"));
        QQuickItem* asker = findNamedItem(opener.contentItem(), QLatin1String("asker"));
        QVERIFY(typing && asker);
        QTRY_COMPARE(opener.activeFocusItem(), typing);
        // The pointer rests on the button, as on one just clicked: its tip comes up.
        const QPoint middle = asker->mapToScene(QPointF(asker->width() / 2, asker->height() / 2)).toPoint();
        const QPoint onScreen = opener.mapToGlobal(middle);
        xdotool({QStringLiteral("mousemove"), QString::number(onScreen.x()), QString::number(onScreen.y())});
        QTRY_VERIFY(shownToolTip(opener));

        QObject context;
        std::optional<QString> answer;
        way.ask(context, homePath, answer);
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = way.opened(homePath)) != nullptr);
        QTRY_VERIFY(dialog->windowHandle() && dialog->windowHandle()->isActive());
        // Return goes to the dialog's own field once it has the keys.
        QTRY_VERIFY(QApplication::focusWidget() && dialog->isAncestorOf(QApplication::focusWidget()));
        QVERIFY2(!shownToolTip(opener), "the tip stays up over the dialog");
        pressKeys(QStringLiteral("Return"));

        QTRY_COMPARE(answer.value_or(QStringLiteral("(none)")), way.expected(homePath));
        QTRY_VERIFY(opener.isActive());
        QTRY_COMPARE(activeWindow(), QString::number(opener.winId()));
        QCOMPARE(opener.activeFocusItem(), typing);
        // The button's tip had its turn to show (its show began, after its delay) with the pointer
        // resting on the button again, and stays hidden.
        const auto tipTried = [asker] {
            for (QQuickItem* child : asker->childItems())
                if (child->inherits("QQuickLoader"))
                    if (const QObject* tip = child->property("item").value<QObject*>(); tip && tip->property("made").toBool())
                        return true;
            return false;
        };
        QTRY_VERIFY2(tipTried() && !shownToolTip(opener), "the tip comes back after the dialog");
        // The keys go where the focus is.
        pressKeys(QStringLiteral("End"));
        pressKeys(QStringLiteral("x"));
        QTRY_COMPARE(typing->property("text").toString(), QStringLiteral("typedx"));
    }

};

TARNEL_TEST_SUITE(X11DialogTests);

}  // namespace tarnel::testing

#include "X11DialogTests.moc"
