// Every box of several lines keeps what is typed in it in sight: the views make none without the box
// that scrolls to its cursor, and in each sheet, at the usual and the largest text, the cursor stays
// inside what the user sees after 30 lines, Ctrl+Home, Ctrl+End, the wheel and a paste of 30 lines;
// text the lead window adds from the clipboard leaves the cursor after it.

#include "AppTestSupport.h"
#include "SheetCovers.h"

#include "app/models/appearance/ThemeStore.h"
#include "app/models/leadcapture/LeadloomCaptureModel.h"
#include "app/platform/CoverStack.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "app/shell/TrayMenu.h"
#include "core/theme/AppearanceSettings.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

namespace fs = std::filesystem;

// An object declared in a QML text, with the object it is declared in ("" at the file's root).
struct Declaration {
    std::string type;
    std::string parent;
    int line = 0;
    std::string body;
};

struct Declarations {
    std::vector<Declaration> found;
    // Whether every brace closed: a text the reader lost its way in says so rather than passing.
    bool whole = true;
};

bool startsName(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool inName(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// The QML objects of `text`: a brace after a name that starts in capitals (`Column {`,
// `T.TextArea {`, `component Note: TextEdit {`) opens an object; any other brace a block of script.
// Comments and strings are passed over.
Declarations declarations(std::string_view text)
{
    Declarations result;
    struct Open {
        std::optional<std::size_t> object;
        std::size_t from;
    };
    std::vector<Open> open;
    std::string last;
    int line = 1;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\n') ++line;
        if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            while (at < text.size() && text[at] != '\n') ++at;
            ++line;
            continue;
        }
        if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
            for (at += 2; at + 1 < text.size() && !(text[at] == '*' && text[at + 1] == '/'); ++at)
                if (text[at] == '\n') ++line;
            ++at;
            continue;
        }
        if (c == '"' || c == '\'' || c == '`') {
            for (++at; at < text.size() && text[at] != c; ++at) {
                if (text[at] == '\\')
                    ++at;
                else if (text[at] == '\n')
                    ++line;
            }
            last.clear();
            continue;
        }
        if (startsName(c)) {
            const std::size_t from = at;
            while (at + 1 < text.size() && inName(text[at + 1])) ++at;
            last = std::string(text.substr(from, at - from + 1));
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (c == '{') {
            const std::string_view name =
                std::string_view(last).substr(last.rfind('.') == std::string::npos ? 0 : last.rfind('.') + 1);
            if (!name.empty() && std::isupper(static_cast<unsigned char>(name.front()))) {
                std::string parent;
                for (auto each = open.rbegin(); each != open.rend(); ++each)
                    if (each->object) {
                        parent = result.found[*each->object].type;
                        break;
                    }
                result.found.push_back({last, parent, line, {}});
                open.push_back({result.found.size() - 1, at + 1});
            } else {
                open.push_back({std::nullopt, at + 1});
            }
        } else if (c == '}') {
            if (open.empty()) {
                result.whole = false;
                return result;
            }
            if (open.back().object)
                result.found[*open.back().object].body =
                    std::string(text.substr(open.back().from, at - open.back().from));
            open.pop_back();
        }
        last.clear();
    }
    result.whole = open.empty();
    return result;
}

std::string_view lastPart(std::string_view type)
{
    return type.substr(type.rfind('.') == std::string_view::npos ? 0 : type.rfind('.') + 1);
}

// What in the QML text `file` makes a box of several lines that does not keep its cursor in sight:
// a text editor of Qt's own (one that only shows a text, read only, is no box), or the toolkit's
// editor outside the box that scrolls it.
std::vector<std::string> boxFaults(std::string_view file, std::string_view text)
{
    const Declarations read = declarations(text);
    std::vector<std::string> faults;
    if (!read.whole) faults.push_back(std::string(file) + ": its braces do not close");
    static const std::regex readOnly(R"(\breadOnly\s*:\s*true\b)");
    for (const Declaration& each : read.found) {
        const std::string where = std::string(file) + ":" + std::to_string(each.line) + ": ";
        const std::string_view type = lastPart(each.type);
        const bool theEditor = fs::path(file).filename() == "ThemedEditor.qml" && each.parent.empty();
        if ((type == "TextArea" || type == "TextEdit") && !theEditor && !std::regex_search(each.body, readOnly))
            faults.push_back(where + "a " + each.type +
                             " that can be typed in; a box of several lines is a TextBox around a ThemedEditor");
        if (type == "ThemedEditor" && each.parent != "TextBox")
            faults.push_back(where + "a ThemedEditor " + (each.parent.empty() ? "at the root" : "in a " + each.parent) +
                             "; it scrolls to its cursor only as a TextBox's editor");
    }
    return faults;
}

QString whereTheCursorIs(const QQuickWindow& window, const QQuickItem* editor)
{
    const QRectF cursor = editor->mapRectToScene(editor->property("cursorRectangle").toRectF());
    const QQuickItem* box = editor->property("box").value<QQuickItem*>();
    const QRectF boxRect = sceneRect(box ? box : editor);
    return QStringLiteral("%1: cursor at y %2–%3, its box %4–%5, the window %6 tall")
        .arg(editor->objectName())
        .arg(cursor.top())
        .arg(cursor.bottom())
        .arg(boxRect.top())
        .arg(boxRect.bottom())
        .arg(window.height());
}

// The boxes of several lines a user can type in under `cover`: each shown, enabled text editor.
QList<QQuickItem*> boxesIn(QQuickItem* cover)
{
    QList<QQuickItem*> boxes;
    const std::function<void(QQuickItem*)> look = [&](QQuickItem* each) {
        if (!each->isVisible() || !each->isEnabled()) return;
        if (each->inherits("QQuickTextEdit") && !each->property("readOnly").toBool()) boxes.append(each);
        for (QQuickItem* child : each->childItems()) look(child);
    };
    look(cover);
    return boxes;
}

QString lines(const QString& word, int count)
{
    QStringList made;
    for (int line = 1; line <= count; ++line) made << QStringLiteral("%1 %2").arg(word).arg(line);
    return made.join(QLatin1Char('\n'));
}

}  // namespace

class TextBoxTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { shared_.dropIfFailed(); }
    void cleanupTestCase() { shared_.drop(); }

    void theCheckFindsABoxThatDoesNotScroll_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("qml");
        QTest::addColumn<int>("faults");
        QTest::newRow("a Controls text area") << "Note.qml"
                                              << "Column { TextArea { text: \"a\" } }" << 1;
        QTest::newRow("a template text area") << "Note.qml"
                                              << "Column { T.TextArea { } }" << 1;
        QTest::newRow("an editable text edit") << "Note.qml"
                                               << "Item {\n    TextEdit { wrapMode: TextEdit.Wrap }\n}" << 1;
        QTest::newRow("a read-only text edit") << "Note.qml"
                                               << "Item { TextEdit { readOnly: true } }" << 0;
        QTest::newRow("an inline editable component") << "Note.qml"
                                                      << "Item { component Field: TextEdit { } }" << 1;
        QTest::newRow("the editor at a file's root") << "Note.qml"
                                                     << "ThemedEditor { }" << 1;
        QTest::newRow("the editor in a column") << "Note.qml"
                                                << "Column { ThemedEditor { id: a } }" << 1;
        QTest::newRow("the editor as a flickable's text area")
            << "Note.qml"
            << "Flickable { T.TextArea.flickable: ThemedEditor { } }" << 1;
        QTest::newRow("the editor in its box") << "Note.qml"
                                               << "Column { TextBox { height: 40\n ThemedEditor { } } }" << 0;
        QTest::newRow("the box's own editor file") << "ThemedEditor.qml"
                                                   << "T.TextArea { Text { } }" << 0;
        QTest::newRow("words in a comment and a string")
            << "Note.qml"
            << "Item {\n // TextArea { }\n property string s: \"TextEdit { }\"\n /* ThemedEditor { } */ }" << 0;
        QTest::newRow("script blocks around an object")
            << "Note.qml"
            << "Item { function f() { if (a) { return } }\n onX: { }\n Column { TextEdit { } } }" << 1;
        QTest::newRow("braces that do not close") << "Note.qml"
                                                  << "Item { Column {" << 1;
    }

    // The check reads objects and their parents, not words: a comment or a string is no box, and a
    // read-only text is none.
    void theCheckFindsABoxThatDoesNotScroll()
    {
        QFETCH(QString, file);
        QFETCH(QString, qml);
        QFETCH(int, faults);
        const std::vector<std::string> found = boxFaults(file.toStdString(), qml.toStdString());
        QString said;
        for (const std::string& each : found) said += QString::fromStdString(each) + QLatin1Char('\n');
        QVERIFY2(int(found.size()) == faults, qPrintable(said));
    }

    // No view of the application makes a box of several lines but as a TextBox's editor, the one
    // that scrolls to its cursor.
    void everyBoxOfTheViewsScrollsToItsCursor()
    {
        std::vector<std::string> faults;
        int editors = 0;
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(TARNEL_APP_SOURCES))) {
            if (!entry.is_regular_file() || entry.path().extension() != ".qml") continue;
            QFile file(QString::fromStdString(entry.path().string()));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const std::string text = file.readAll().toStdString();
            const std::string name = fs::relative(entry.path(), fs::path(TARNEL_APP_SOURCES)).string();
            for (const Declaration& each : declarations(text).found) editors += lastPart(each.type) == "ThemedEditor";
            const std::vector<std::string> found = boxFaults(name, text);
            faults.insert(faults.end(), found.begin(), found.end());
        }
        QString said;
        for (const std::string& each : faults) said += QString::fromStdString(each) + QLatin1Char('\n');
        QVERIFY2(faults.empty(), qPrintable(said));
        // The reader saw the boxes it checks: Describe's two, Import's, the list's and the rest.
        QVERIFY2(editors >= 17, qPrintable(QString::number(editors)));
    }

    void theCursorStaysInSight_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<double>("textSize");
        // Every place that holds a box of several lines: the sheets among the covers the tests open
        // (the others hold none), the lead window and Settings.
        const QStringList places = {QStringLiteral("describe"),     QStringLiteral("import"),
                                    QStringLiteral("cabinet list"), QStringLiteral("record editor"),
                                    QStringLiteral("message"),      QStringLiteral("report cash"),
                                    QStringLiteral("lead window"),  QStringLiteral("settings")};
        for (const QString& where : places)
            for (const double textSize : {1.0, 1.35})
                QTest::newRow(QStringLiteral("%1 at %2 %").arg(where).arg(qRound(textSize * 100)).toUtf8())
                    << where << textSize;
    }

    // In every box of the sheet or window: 30 lines typed, Ctrl+Home, Ctrl+End, "ZZZ" typed and 30
    // lines pasted at the start each leave the cursor inside the box's visible part, in the window.
    void theCursorStaysInSight()
    {
        QFETCH(QString, where);
        QFETCH(double, textSize);
        const auto cover = std::find_if(coverCases().begin(), coverCases().end(),
                                        [&where](const CoverCase& each) { return QLatin1String(each.name) == where; });
        std::optional<SheetShell> own;
        SheetShell& shell = cover != coverCases().end() && cover->signedIn ? own.emplace(true) : shared_.get();
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        shell.delegate->themes().update([textSize](AppearanceSettings& settings) { settings.textSize = textSize; });
        QQuickWindow* window = &panel;
        QQuickItem* root = nullptr;
        if (cover != coverCases().end()) {
            QVERIFY(openCover(*cover, shell.model(), panel));
            panel.resize(940, 590);
            root = CoverStack::top(panel);
        } else {
            if (where == QLatin1String("lead window"))
                shell.delegate->openCapture();
            else
                shell.delegate->openSettings();
            window = where == QLatin1String("lead window") ? static_cast<QQuickWindow*>(shell.delegate->captureWindow())
                                                           : shell.delegate->settingsWindow();
            QVERIFY(window && QTest::qWaitForWindowExposed(window));
            root = window->contentItem();
        }
        QVERIFY(root && waitForFrame(*window));
        const QList<QQuickItem*> boxes = boxesIn(root);
        QVERIFY2(!boxes.isEmpty(), qPrintable(where));
        for (QQuickItem* editor : boxes) {
            typeAndPasteKeepingTheCursorInSight(*window, editor);
            if (QTest::currentTestFailed()) return;
        }
        if (window == &panel)
            QVERIFY(closeCovers(panel));
        else
            window->close();
    }

    void whatTheLeadWindowAddsLeavesTheCursorAfterIt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("typedLines");
        for (const char* how : {"Ctrl+Shift+V", "the tray"})
            for (const int typedLines : {1, 16})
                QTest::newRow(
                    QStringLiteral("%1 after %2 typed lines").arg(QLatin1String(how)).arg(typedLines).toUtf8())
                    << QString::fromLatin1(how) << typedLines;
        QTest::newRow("the tray opening the window") << QStringLiteral("the tray") << 0;
    }

    // The lead window's paste and the tray's "New Leadloom Lead from Clipboard" add the copied
    // text at the note's end: the cursor is after it, in sight, and what is typed next follows it.
    void whatTheLeadWindowAddsLeavesTheCursorAfterIt()
    {
        QFETCH(QString, how);
        QFETCH(int, typedLines);
        AppTestHome home;
        AppDelegate delegate({home.defaults(), {}, true});
        delegate.finishLaunching();
        LeadloomCaptureModel& capture = delegate.leadloomCapture();
        QString typed;
        if (typedLines > 0) {
            delegate.openCapture();
            QVERIFY(delegate.captureWindow() && QTest::qWaitForWindowExposed(delegate.captureWindow()));
            QQuickItem* note = findNamedItem(delegate.captureWindow()->contentItem(), QLatin1String("leadloomNote"));
            QVERIFY(note);
            note->forceActiveFocus(Qt::TabFocusReason);
            QTRY_VERIFY(note->hasActiveFocus());
            typed = typedLines == 1 ? QStringLiteral("Called Tuesday") : lines(QStringLiteral("Called"), typedLines);
            typeText(*delegate.captureWindow(), typed);
            QCOMPARE(capture.note(), typed);
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("555-0142 Dana Whitlock"));
        if (how == QLatin1String("Ctrl+Shift+V")) {
            QTest::keyClick(delegate.captureWindow(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            // The tray's menu takes the keys from the lead window as it opens.
            if (SecondaryWindow* window = delegate.captureWindow()) {
                delegate.showSearch();
                delegate.panel()->requestActivate();
                QTRY_VERIFY(delegate.panel()->isActive() && !window->isActive());
            }
            const QList<QAction*> actions = delegate.tray()->menu().actions();
            const auto entry = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
                return action->text() == QLatin1String("New Leadloom Lead from Clipboard");
            });
            QVERIFY(entry != actions.end());
            (*entry)->trigger();
        }
        const QString added = typed.isEmpty() ? QStringLiteral("555-0142 Dana Whitlock")
                                              : typed + QStringLiteral("\n\n555-0142 Dana Whitlock");
        QTRY_COMPARE(capture.note(), added);
        SecondaryWindow* window = delegate.captureWindow();
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        QQuickItem* note = findNamedItem(window->contentItem(), QLatin1String("leadloomNote"));
        QVERIFY(note);
        QTRY_VERIFY(note->hasActiveFocus());
        QCOMPARE(note->property("cursorPosition").toInt(), added.size());
        QVERIFY(waitForFrame(*window));
        QTRY_VERIFY2(cursorInSight(*window, note), qPrintable(whereTheCursorIs(*window, note)));
        typeText(*window, QStringLiteral(" OK"));
        QCOMPARE(capture.note(), added + QStringLiteral(" OK"));
        QTRY_VERIFY2(cursorInSight(*window, note), qPrintable(whereTheCursorIs(*window, note)));
    }

private:
    static void typeAndPasteKeepingTheCursorInSight(QQuickWindow& window, QQuickItem* editor)
    {
        const QString name = editor->objectName();
        editor->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY2(editor->hasActiveFocus(), qPrintable(name));
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Delete);
        typeText(window, lines(QStringLiteral("line"), 30));
        QCOMPARE(editor->property("text").toString().count(QLatin1Char('\n')), 29);
        QTRY_VERIFY2(cursorInSight(window, editor), qPrintable(whereTheCursorIs(window, editor)));
        QTest::keyClick(&window, Qt::Key_Home, Qt::ControlModifier);
        QTRY_VERIFY2(cursorInSight(window, editor), qPrintable(whereTheCursorIs(window, editor)));
        QTest::keyClick(&window, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY2(cursorInSight(window, editor), qPrintable(whereTheCursorIs(window, editor)));
        // A box that holds less than its text shows its scroll bar and turns with the wheel; Ctrl+End
        // brings the cursor back.
        QQuickItem* box = editor->property("box").value<QQuickItem*>();
        QVERIFY2(box, qPrintable(name));
        if (box->property("overflows").toBool()) {
            const QList<QQuickItem*> parts = box->childItems();
            QVERIFY2(std::any_of(
                         parts.begin(), parts.end(),
                         [](const QQuickItem* part) { return part->inherits("QQuickScrollBar") && part->isVisible(); }),
                     qPrintable(name));
            const qreal atEnd = box->property("contentY").toReal();
            turnWheelOver(window, *box, 3);
            QTRY_VERIFY2(box->property("contentY").toReal() < atEnd, qPrintable(name));
            QTest::keyClick(&window, Qt::Key_End, Qt::ControlModifier);
            QTRY_VERIFY2(cursorInSight(window, editor), qPrintable(whereTheCursorIs(window, editor)));
        }
        typeText(window, QStringLiteral("ZZZ"));
        QVERIFY2(editor->property("text").toString().endsWith(QLatin1String("line 30ZZZ")), qPrintable(name));
        QTRY_VERIFY2(cursorInSight(window, editor), qPrintable(whereTheCursorIs(window, editor)));
        // A paste of 30 lines at the start leaves the cursor after it, in sight.
        const QString pasted = lines(QStringLiteral("pasted"), 30) + QLatin1Char('\n');
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(&window, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY2(editor->property("text").toString().startsWith(pasted), qPrintable(name));
        QCOMPARE(editor->property("cursorPosition").toInt(), pasted.size());
        QTRY_VERIFY2(cursorInSight(window, editor), qPrintable(whereTheCursorIs(window, editor)));
    }

    // The rows on demo data share one shell.
    SharedDemoShell shared_;
};

TARNEL_TEST_SUITE(TextBoxTests);

}  // namespace tarnel::testing

#include "TextBoxTests.moc"
