// The desktop's dialogs that Tarnel opens without a nested event loop (print, save, open a file)
// answer once the dialog has closed and its closing has returned: an answer that lets events in, as
// a print job does between pages, finds the dialog hidden and whole, and the dialog goes after it.
#include "AppTestSupport.h"

#include "app/platform/AskToPrint.h"
#include "app/platform/ChoosePlace.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// The visible dialog of that type, once one is open; none when none opened.
template <typename Dialog>
Dialog* openDialog()
{
    Dialog* found = nullptr;
    const bool opened = QTest::qWaitFor(
        [&found] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) found = dialog;
            return found != nullptr;
        },
        5000);
    return opened ? found : nullptr;
}

// What an answer saw of its dialog after letting the events in that came meanwhile, deferred
// deletes included.
struct Seen {
    bool answered = false;
    bool whole = false;
    bool hidden = false;
};

// Lets events in, as a print job does between its pages, and looks at `dialog`.
Seen lookAfterEvents(const QPointer<QDialog>& dialog)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return {true, !dialog.isNull(), dialog && !dialog->isVisible()};
}

// One way of asking: opens its dialog, the object that asks being `context` (which keeps the
// last folder used), and answers into `seen`; `dialog` is the open dialog once known, for the
// answer to look at. `accept` accepts the open dialog as the user does.
struct Asker {
    const char* name;
    std::function<void(QObject& context, QString& folder, QPointer<QDialog>& dialog, Seen& seen)> ask;
    std::function<QDialog*()> open;
    std::function<void(QDialog& dialog)> accept;
};

std::vector<Asker> askers(const QTemporaryDir& folder)
{
    const QString toRead = folder.filePath(QStringLiteral("theme.json"));
    QFile file(toRead);
    if (file.open(QIODevice::WriteOnly)) file.write("{}");
    const auto accept = [](QDialog& dialog) { dialog.accept(); };
    return {
        {"print",
         [](QObject&, QString&, QPointer<QDialog>& dialog, Seen& seen) {
             askWithPrintDialog(std::make_shared<QPrinter>(), [&dialog, &seen](bool print) {
                 if (print) seen = lookAfterEvents(dialog);
             });
         },
         [] { return openDialog<QPrintDialog>(); }, accept},
        {"save a file",
         [](QObject& context, QString& last, QPointer<QDialog>& dialog, Seen& seen) {
             PlaceRequest request;
             request.name = QStringLiteral("quote.png");
             request.filter = QStringLiteral("PNG pictures (*.png)");
             request.folder = last;
             chooseWithFileDialog(&context, request, [&dialog, &seen](std::optional<QString> path) {
                 if (path) seen = lookAfterEvents(dialog);
             });
         },
         [] { return openDialog<QFileDialog>(); }, accept},
        {"read a file",
         [](QObject& context, QString& last, QPointer<QDialog>& dialog, Seen& seen) {
             chooseFileToRead(&context, QStringLiteral("Choose a theme file"), QStringLiteral("Theme files (*.json)"),
                              FileKind::document, last, [&dialog, &seen](const QString&) { seen = lookAfterEvents(dialog); });
         },
         [] { return openDialog<QFileDialog>(); },
         [toRead](QDialog& dialog) {
             static_cast<QFileDialog&>(dialog).selectFile(toRead);
             dialog.accept();
         }},
    };
}

}  // namespace

class DialogAnswerTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anAnswerThatLetsEventsInFindsTheDialogClosedAndWhole_data()
    {
        QTest::addColumn<int>("asker");
        const QTemporaryDir folder;
        const std::vector<Asker> all = askers(folder);
        for (int index = 0; index < static_cast<int>(all.size()); ++index) QTest::newRow(all[index].name) << index;
    }

    void anAnswerThatLetsEventsInFindsTheDialogClosedAndWhole()
    {
        QFETCH(int, asker);
        const QTemporaryDir folder;
        const Asker way = askers(folder).at(asker);
        QObject context;
        QString last = folder.path();
        QPointer<QDialog> dialog;
        Seen seen;
        way.ask(context, last, dialog, seen);
        dialog = way.open();
        QVERIFY(dialog);
        way.accept(*dialog);
        QTRY_VERIFY(seen.answered);
        QVERIFY(seen.whole);
        QVERIFY(seen.hidden);
        QTRY_VERIFY(dialog.isNull());
    }

    // The answer of a file dialog comes only while the object that asked lives; the dialog goes
    // all the same.
    void aFileDialogWhoseAskerWentAnswersNothing()
    {
        const QTemporaryDir folder;
        const Asker save = askers(folder).at(1);
        auto context = std::make_unique<QObject>();
        QString last = folder.path();
        QPointer<QDialog> dialog;
        Seen seen;
        save.ask(*context, last, dialog, seen);
        dialog = save.open();
        QVERIFY(dialog);
        context.reset();
        save.accept(*dialog);
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(!seen.answered);
    }
};

TARNEL_TEST_SUITE(DialogAnswerTests);

}  // namespace tarnel::testing

#include "DialogAnswerTests.moc"
