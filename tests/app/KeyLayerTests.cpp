// The one key layer of every Tarnel window, over a real sheet: each key, with and without
// modifiers, held (however the server repeats it), on a button that greyed or went, the keys a
// view declares, where it lands and what it runs.
#include "AppTestSupport.h"
#include "ViewHarness.h"

#include "app/platform/KeyRules.h"
#include "app/platform/TarnelWindow.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QTest>

#include <functional>
#include <iterator>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

const QByteArray keysQml = R"(
import QtQuick
import Tarnel

Item {
    id: root
    width: 480
    height: 360
    property bool sheetOpen: true
    property int defaultKeys: KeyRules.NoDefault
    property int defaults: 0
    property int presses: 0
    property int dismissals: 0
    property int partCloses: 0
    property int behindPresses: 0
    property int commands: 0
    property int behindCommands: 0

    Column {
        KeyRules.commandKeys: ["Ctrl+S"]
        KeyRules.onCommandKey: root.behindCommands++
        ThemedField { objectName: "behindField"; width: 200; text: "Kitchen project 2" }
        SecondaryButton { objectName: "behind"; text: "Behind"; onClicked: root.behindPresses++ }
        ThemedEditor { objectName: "behindEditor"; width: 200; text: "B36" }
    }
    ModalSheet {
        open: root.sheetOpen
        sheetWidth: 360
        defaultKeys: root.defaultKeys
        onDefaultAction: root.defaults++
        onDismissed: root.dismissals++
        Column {
            x: 20
            y: 20
            spacing: 8
            KeyRules.commandKeys: ["Ctrl+S"]
            KeyRules.steppingKeys: ["Down"]
            KeyRules.onCommandKey: root.commands++
            ThemedField { objectName: "field"; width: 200; text: "Kitchen project 2" }
            Item {
                width: 200
                height: part.height
                KeyRules.onClosePart: root.partCloses++
                ThemedField { id: part; objectName: "partField"; width: 200; text: "250.00" }
            }
            ThemedEditor { objectName: "editor"; width: 200; text: "B30 x2" }
            SecondaryButton { objectName: "cancel"; text: "Cancel"; onClicked: root.presses++ }
            SecondaryButton { objectName: "gone"; text: "Gone"; onClicked: root.presses++ }
        }
    }
}
)";

enum class Change { none, disable, hide };

// How a held key reaches the window: as Qt marks it when it sees the repeat's press queued behind
// the release; as an X server writes them apart (a release and a press at one time, unmarked); or
// as presses alone (the server's detectable auto-repeat), unmarked.
enum class Hold { marked, atOneTime, presses };

struct KeyCase {
    const char* name;
    bool sheet;
    KeyRules::DefaultKeys defaultKeys;
    const char* focus;
    Change change;
    int key;
    Qt::KeyboardModifiers modifiers;
    // Auto-repeated presses after the first, as a held key sends them.
    int repeats;
    int presses;
    int defaults;
    int dismissals;
    int partCloses;
    int palettes;
    bool heldBack;
    // Where the keys are after, when the case says.
    const char* focusAfter = nullptr;
    Hold hold = Hold::marked;
    // What the sheet's declared keys ran, and those of the view behind it.
    int commands = 0;
    int behindCommands = 0;
};

constexpr auto none = Qt::NoModifier;
constexpr auto ctrl = Qt::ControlModifier;
constexpr auto keypad = Qt::KeypadModifier;
constexpr auto any = KeyRules::AnyReturn;
constexpr auto withCtrl = KeyRules::CtrlReturn;
constexpr auto noDefault = KeyRules::NoDefault;

const KeyCase keyCases[] = {
    // name, sheet, default, focus, change, key, modifiers, repeats, presses, defaults, dismissals, parts, palettes, held back
    {"ReturnPressesTheFocusedButtonOnly", true, any, "cancel", Change::none, Qt::Key_Return, none, 0, 1, 0, 0, 0, 0, false},
    {"KeypadEnterPressesIt", true, any, "cancel", Change::none, Qt::Key_Enter, keypad, 0, 1, 0, 0, 0, 0, false},
    {"SpacePressesIt", true, any, "cancel", Change::none, Qt::Key_Space, none, 0, 1, 0, 0, 0, 0, false},
    {"AHeldSpacePressesOnce", true, any, "cancel", Change::none, Qt::Key_Space, none, 3, 1, 0, 0, 0, 0, false},
    {"AHeldReturnPressesOnce", true, any, "cancel", Change::none, Qt::Key_Return, none, 3, 1, 0, 0, 0, 0, false},
    {"CtrlReturnOnAButtonIsTheSheets", true, withCtrl, "cancel", Change::none, Qt::Key_Return, ctrl, 0, 0, 1, 0, 0, 0, false},
    {"ShiftReturnOnAButtonIsTheSheets", true, any, "cancel", Change::none, Qt::Key_Return, Qt::ShiftModifier, 0, 0, 1, 0, 0, 0, false},
    {"ReturnInAFieldLeavesACtrlDefault", true, withCtrl, "field", Change::none, Qt::Key_Return, none, 0, 0, 0, 0, 0, 0, false},
    {"CtrlReturnInAFieldRunsTheDefault", true, withCtrl, "field", Change::none, Qt::Key_Return, ctrl, 0, 0, 1, 0, 0, 0, false},
    {"AHeldCtrlReturnRunsItOnce", true, withCtrl, "field", Change::none, Qt::Key_Return, ctrl, 3, 0, 1, 0, 0, 0, false},
    {"ReturnRunsAPlainDefault", true, any, "field", Change::none, Qt::Key_Return, none, 0, 0, 1, 0, 0, 0, false},
    {"KeypadEnterRunsIt", true, any, "field", Change::none, Qt::Key_Enter, keypad, 0, 0, 1, 0, 0, 0, false},
    {"AHeldReturnRunsItOnce", true, any, "partField", Change::none, Qt::Key_Return, none, 3, 0, 1, 0, 0, 0, false},
    {"ReturnWithoutADefaultRunsNothing", true, noDefault, "field", Change::none, Qt::Key_Return, ctrl, 0, 0, 0, 0, 0, 0, false},
    {"EscapeAsksTheSheetToClose", true, any, "field", Change::none, Qt::Key_Escape, none, 0, 0, 0, 1, 0, 0, false},
    {"EscapeClosesTheInnermostPartAlone", true, any, "partField", Change::none, Qt::Key_Escape, none, 0, 0, 0, 0, 1, 0, false},
    {"EscapeOnAButtonAsksTheSheet", true, any, "cancel", Change::none, Qt::Key_Escape, none, 0, 0, 0, 1, 0, 0, false},
    {"CtrlEscapeClosesNothing", true, any, "field", Change::none, Qt::Key_Escape, ctrl, 0, 0, 0, 0, 0, 0, false},
    {"CtrlKOverASheetIsHeldBackWithANotice", true, any, "field", Change::none, Qt::Key_K, ctrl, 0, 0, 0, 0, 0, 0, true},
    {"CtrlKOnASheetsButtonPressesNothing", true, any, "cancel", Change::none, Qt::Key_K, ctrl, 0, 0, 0, 0, 0, 0, true},
    {"AHeldCtrlKOverASheetChangesNothing", true, any, "partField", Change::none, Qt::Key_K, ctrl, 3, 0, 0, 0, 0, 0, true},
    {"CtrlKWithoutASheetIsThePalettes", false, any, "behindField", Change::none, Qt::Key_K, ctrl, 0, 0, 0, 0, 0, 1, false},
    {"AHeldCtrlKTogglesThePaletteOnce", false, any, "behindField", Change::none, Qt::Key_K, ctrl, 3, 0, 0, 0, 0, 1, false},
    {"TabComesRoundInTheSheet", true, any, "gone", Change::none, Qt::Key_Tab, none, 0, 0, 0, 0, 0, 0, false, "field"},
    {"ShiftTabGoesBackRound", true, any, "field", Change::none, Qt::Key_Backtab, Qt::ShiftModifier, 0, 0, 0, 0, 0, 0, false, "gone"},
    {"TabWithoutASheetGoesOn", false, any, "behindField", Change::none, Qt::Key_Tab, none, 0, 0, 0, 0, 0, 0, false, "behind"},
    {"TabLeavesAMultiLineField", false, any, "behindEditor", Change::none, Qt::Key_Tab, none, 0, 0, 0, 0, 0, 0, false, "behindField"},
    {"ShiftTabLeavesItBackwards", false, any, "behindEditor", Change::none, Qt::Key_Backtab, Qt::ShiftModifier, 0, 0, 0, 0, 0, 0, false, "behind"},
    {"CtrlReturnInAMultiLineFieldRunsTheDefault", true, withCtrl, "editor", Change::none, Qt::Key_Return, ctrl, 0, 0, 1, 0, 0, 0, false},
    {"CtrlKInAMultiLineFieldIsHeldBack", true, withCtrl, "editor", Change::none, Qt::Key_K, ctrl, 0, 0, 0, 0, 0, 0, true},
    {"KeysLeftBehindTheSheetAreItsOwn", true, noDefault, "behind", Change::none, Qt::Key_Return, none, 0, 0, 0, 0, 0, 0, false},
    {"ReturnOnAGreyedButtonPressesNothing", true, noDefault, "gone", Change::disable, Qt::Key_Return, none, 0, 0, 0, 0, 0, 0, false},
    {"ReturnOnAButtonThatWentPressesNothing", true, noDefault, "gone", Change::hide, Qt::Key_Space, none, 0, 0, 0, 0, 0, 0, false},
    {"AReturnHeldAtOneTimePressesOnce", true, any, "cancel", Change::none, Qt::Key_Return, none, 3, 1, 0, 0, 0, 0, false, nullptr, Hold::atOneTime},
    {"ASpaceHeldAtOneTimePressesOnce", true, any, "cancel", Change::none, Qt::Key_Space, none, 3, 1, 0, 0, 0, 0, false, nullptr, Hold::atOneTime},
    {"ACtrlReturnHeldAtOneTimeRunsItOnce", true, withCtrl, "field", Change::none, Qt::Key_Return, ctrl, 3, 0, 1, 0, 0, 0, false, nullptr, Hold::atOneTime},
    {"AReturnHeldAtOneTimeRunsItOnce", true, any, "partField", Change::none, Qt::Key_Return, none, 3, 0, 1, 0, 0, 0, false, nullptr, Hold::atOneTime},
    {"ACtrlKHeldAtOneTimeTogglesOnce", false, any, "behindField", Change::none, Qt::Key_K, ctrl, 3, 0, 0, 0, 0, 1, false, nullptr, Hold::atOneTime},
    {"APressOfAKeyDownPressesNothing", true, any, "cancel", Change::none, Qt::Key_Return, none, 3, 1, 0, 0, 0, 0, false, nullptr, Hold::presses},
    {"ACtrlReturnPressedWhileDownRunsItOnce", true, withCtrl, "editor", Change::none, Qt::Key_Return, ctrl, 3, 0, 1, 0, 0, 0, false, nullptr, Hold::presses},
    {"EscapeHeldAtOneTimeAsksOnce", true, any, "field", Change::none, Qt::Key_Escape, none, 3, 0, 0, 1, 0, 0, false, nullptr, Hold::atOneTime},
    {"ASheetsDeclaredKeyRunsFromAField", true, any, "field", Change::none, Qt::Key_S, ctrl, 0, 0, 0, 0, 0, 0, false, nullptr, Hold::marked, 1},
    {"ADeclaredKeyHeldRunsOnce", true, any, "cancel", Change::none, Qt::Key_S, ctrl, 3, 0, 0, 0, 0, 0, false, nullptr, Hold::marked, 1},
    {"ADeclaredKeyHeldAtOneTimeRunsOnce", true, any, "field", Change::none, Qt::Key_S, ctrl, 3, 0, 0, 0, 0, 0, false, nullptr, Hold::atOneTime, 1},
    {"ADeclaredKeyPressedWhileDownRunsOnce", true, any, "field", Change::none, Qt::Key_S, ctrl, 3, 0, 0, 0, 0, 0, false, nullptr, Hold::presses, 1},
    {"ASteppingKeyStepsAtEachRepeat", true, any, "field", Change::none, Qt::Key_Down, none, 3, 0, 0, 0, 0, 0, false, nullptr, Hold::atOneTime, 4},
    {"TheViewsDeclaredKeyWithoutASheet", false, any, "behindField", Change::none, Qt::Key_S, ctrl, 3, 0, 0, 0, 0, 0, false, nullptr, Hold::atOneTime, 0, 1},
    {"ASheetKeepsTheViewsDeclaredKeys", true, any, "behind", Change::none, Qt::Key_S, ctrl, 0, 0, 0, 0, 0, 0, false, nullptr, Hold::marked, 1},
};

// The controls a key press reached after the window had it.
class KeysReached final : public QObject {
public:
    KeysReached() { QCoreApplication::instance()->installEventFilter(this); }
    ~KeysReached() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && qobject_cast<QQuickItem*>(watched)) ++count;
        return false;
    }
    int count = 0;
};

// The physical key a real keyboard names (X's key code), and the time of its events: both of a
// key made by hand are 0.
struct Stroke {
    quint32 scanCode = 0;
    quint64 time = 0;
};

void sendKey(QWindow& window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool repeat, Stroke stroke = {})
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QKeyEvent event(type, key, modifiers, stroke.scanCode, 0, 0, text, repeat);
    event.setTimestamp(stroke.time);
    QCoreApplication::sendEvent(&window, &event);
}

// The key pressed and let go; held, as the server sends it past the repeat delay: as Qt marks
// what it sees as one (each repeat comes up and goes down again, both marked), as a slow server's
// release and press reach the window apart (at one time, unmarked), or as repeated presses alone.
// `pressed` runs between the first press and its repeats.
void holdKey(QWindow& window, int key, Qt::KeyboardModifiers modifiers, int repeats, Hold hold,
             const std::function<void()>& pressed = {})
{
    // One clock for every row: a row's last release is never at the time of the next row's press.
    static quint64 clock = 1000;
    const quint32 code = hold == Hold::marked ? 0 : 36;
    const auto at = [code](quint64 time) { return Stroke{code, time}; };
    sendKey(window, QEvent::KeyPress, key, modifiers, false, at(clock += 40));
    if (pressed) pressed();
    for (int repeat = 0; repeat < repeats; ++repeat) {
        clock += 40;
        if (hold != Hold::presses) sendKey(window, QEvent::KeyRelease, key, modifiers, hold == Hold::marked, at(clock));
        sendKey(window, QEvent::KeyPress, key, modifiers, hold == Hold::marked, at(clock));
    }
    sendKey(window, QEvent::KeyRelease, key, modifiers, false, at(clock += 40));
}

// A button that greys or hides itself as it is pressed, and the note the keys go to next.
const QByteArray handedOnQml = R"(
import QtQuick
import Tarnel

Item {
    id: root
    width: 480
    height: 360
    property int change: 0
    property int presses: 0
    Column {
        x: 20
        y: 20
        spacing: 8
        SecondaryButton {
            objectName: "clear"
            text: "Clear"
            onClicked: {
                root.presses++
                if (root.change === 1) enabled = false
                if (root.change === 2) visible = false
            }
        }
        ThemedEditor { objectName: "note"; width: 200; text: "Met at the counter" }
    }
}
)";

struct HandedOnCase {
    const char* name;
    const char* focus;
    Change change;
    Hold hold;
    // Presses of the button, and lines the note gains.
    int presses;
    int lines;
};

const HandedOnCase handedOnCases[] = {
    {"AHeldReturnOnAButtonThatHidesItselfTypesNothingNext", "clear", Change::hide, Hold::marked, 1, 0},
    {"AHeldReturnOnAButtonThatGreysItselfTypesNothingNext", "clear", Change::disable, Hold::marked, 1, 0},
    {"HeldAtOneTime", "clear", Change::hide, Hold::atOneTime, 1, 0},
    {"HeldAsPressesAlone", "clear", Change::disable, Hold::presses, 1, 0},
    // Where the keys stay, each repeat is the field's own.
    {"AHeldReturnInTheNoteTypesEachRepeat", "note", Change::none, Hold::presses, 0, 4},
};

// A list scrolled part way, with a field in sight and one scrolled away, a button that opens the
// sheet, and a card the keys follow with its own; the sheet names the opener the case chooses.
const QByteArray returnQml = R"(
import QtQuick
import Tarnel

Item {
    id: root
    width: 480
    height: 360
    property bool sheetOpen: false
    property string openerName: ""
    property bool openerShown: true
    Flickable {
        objectName: "list"
        width: 480
        height: 300
        clip: true
        contentHeight: 900
        Column {
            width: 480
            spacing: 8
            ThemedField { objectName: "away"; width: 200; text: "Dana" }
            Item { width: 1; height: 300 }
            ThemedField { objectName: "near"; width: 200; text: "B36" }
            SecondaryButton { id: opensButton; objectName: "opens"; visible: root.openerShown; text: "Replace" }
            SecondaryButton {
                id: saysButton
                objectName: "says"
                text: "Replace"
                onClicked: {
                    FocusReturn.opens(saysButton)
                    root.sheetOpen = true
                }
            }
            Item {
                width: 200
                height: 40
                KeyRules.keysFollow: "card"
                SecondaryButton { id: cardButton; objectName: "card"; text: "Cancel checkout…" }
            }
        }
        Component.onCompleted: contentY = 300
    }
    ModalSheet {
        open: root.sheetOpen
        sheetWidth: 300
        onDismissed: root.sheetOpen = false
        opener: root.openerName === "opens" ? opensButton : root.openerName === "card" ? cardButton : null
        ThemedField { objectName: "sheetField"; x: 20; y: 20; width: 200 }
    }
}
)";

struct ReturnCase {
    const char* name;
    // What has the keys as the sheet opens, the opener it names, and whether the sheet is opened
    // by a click on the button that says it opens it.
    const char* had;
    const char* opener;
    bool openerShown;
    bool saidByClick;
    const char* back;
};

const ReturnCase returnCases[] = {
    {"WhatHadTheKeysInSightHasThemBack", "near", "opens", true, false, "near"},
    {"ScrolledAwayTheyGoToTheOpener", "away", "opens", true, false, "opens"},
    {"AHiddenOpenerLeavesThemWhereTheyWere", "away", "opens", false, false, "away"},
    {"WithoutAnOpenerTheyGoBackWhereTheyWere", "away", "", true, false, "away"},
    {"AFollowedCardsOpenerHasThemInSightOrNot", "near", "card", true, false, "card"},
    {"AControlThatSaysItOpensIsTheOpener", "away", "", true, true, "says"},
    {"SaidInSightTheyStayWhereTheyWere", "near", "", true, true, "near"},
};

}  // namespace

class KeyLayerTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnQmlWarnings(); }

    void eachKeyLandsOnce_data()
    {
        QTest::addColumn<int>("index");
        for (int index = 0; index < int(std::size(keyCases)); ++index) QTest::newRow(keyCases[index].name) << index;
    }

    // What each key does over a sheet and without one, the text of every field kept whole: Ctrl+K
    // would delete a field's text from its caret on, and a held key's repeats would run again
    // what its first press did.
    void eachKeyLandsOnce()
    {
        QFETCH(int, index);
        const KeyCase& row = keyCases[index];
        ViewHarness harness(keysQml, {{QStringLiteral("sheetOpen"), row.sheet},
                                      {QStringLiteral("defaultKeys"), int(row.defaultKeys)}});
        QVERIFY(harness.ready());
        int palettes = 0;
        harness.view().commandPalette = [&palettes](bool held) {
            if (!held) ++palettes;
        };
        QQuickItem* root = harness.view().rootObject();
        QQuickItem* focus = harness.find(QString::fromLatin1(row.focus));
        QVERIFY(root && focus);
        if (row.sheet) QTRY_VERIFY(harness.find(QStringLiteral("field"))->hasActiveFocus());
        focus->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(focus->hasActiveFocus());
        if (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit")) focus->setProperty("cursorPosition", 0);
        if (row.change == Change::disable) focus->setEnabled(false);
        if (row.change == Change::hide) focus->setVisible(false);
        QStringList texts;
        const QStringList fields{QStringLiteral("behindField"), QStringLiteral("behindEditor"), QStringLiteral("field"),
                                 QStringLiteral("partField"), QStringLiteral("editor")};
        for (const QString& name : fields) texts.append(harness.find(name)->property("text").toString());

        KeysReached reached;
        holdKey(harness.view(), row.key, row.modifiers, row.repeats, row.hold);
        // Ctrl+K is the window's: no control hears it, whatever a text field would make of it.
        if (row.key == Qt::Key_K) QCOMPARE(reached.count, 0);

        QCOMPARE(root->property("presses").toInt(), row.presses);
        QCOMPARE(root->property("behindPresses").toInt(), 0);
        QCOMPARE(root->property("defaults").toInt(), row.defaults);
        QCOMPARE(root->property("dismissals").toInt(), row.dismissals);
        QCOMPARE(root->property("partCloses").toInt(), row.partCloses);
        QCOMPARE(palettes, row.palettes);
        QCOMPARE(root->property("commands").toInt(), row.commands);
        QCOMPARE(root->property("behindCommands").toInt(), row.behindCommands);
        const QQuickItem* notice = harness.find(QStringLiteral("paletteHeldBack"));
        QCOMPARE(notice != nullptr && notice->isVisible(), row.heldBack);
        for (qsizetype each = 0; each < fields.size(); ++each)
            QCOMPARE(harness.find(fields[each])->property("text").toString(), texts[each]);
        if (row.focusAfter) QCOMPARE(harness.view().activeFocusItem(), harness.find(QString::fromLatin1(row.focusAfter)));
    }

    void aHeldKeyActsOnceWhereItWasPressed_data()
    {
        QTest::addColumn<int>("index");
        for (int index = 0; index < int(std::size(handedOnCases)); ++index) QTest::newRow(handedOnCases[index].name) << index;
    }

    // Return held on a button that greys or hides itself as it is pressed: the keys go on to the
    // note, and none of the key's repeats reaches it, however the server repeats the key.
    void aHeldKeyActsOnceWhereItWasPressed()
    {
        QFETCH(int, index);
        const HandedOnCase& row = handedOnCases[index];
        ViewHarness harness(handedOnQml, {{QStringLiteral("change"), int(row.change)}});
        QVERIFY(harness.ready());
        QQuickItem* root = harness.view().rootObject();
        QQuickItem* note = harness.find(QStringLiteral("note"));
        QQuickItem* focus = harness.find(QString::fromLatin1(row.focus));
        QVERIFY(root && note && focus);
        focus->forceActiveFocus(Qt::TabFocusReason);
        note->setProperty("cursorPosition", note->property("length"));
        const QString before = note->property("text").toString();
        holdKey(harness.view(), Qt::Key_Return, Qt::NoModifier, 3, row.hold, [&] {
            // The keys are handed on once the button has gone, before the server repeats the key.
            QTRY_COMPARE(harness.view().activeFocusItem(), note);
        });
        QCOMPARE(root->property("presses").toInt(), row.presses);
        QCOMPARE(note->property("text").toString(), before + QString(row.lines, QLatin1Char('\n')));
        QCOMPARE(harness.view().activeFocusItem(), note);
    }

    void theKeysGoBackByOneRule_data()
    {
        QTest::addColumn<int>("index");
        for (int index = 0; index < int(std::size(returnCases)); ++index) QTest::newRow(returnCases[index].name) << index;
    }

    // A sheet closed by Escape gives the keys back to what had them while it is in sight, else to
    // its opener; an opener in a card the keys follow has them whatever had them.
    void theKeysGoBackByOneRule()
    {
        QFETCH(int, index);
        const ReturnCase& row = returnCases[index];
        ViewHarness harness(returnQml, {{QStringLiteral("openerName"), QString::fromLatin1(row.opener)},
                                        {QStringLiteral("openerShown"), row.openerShown}});
        QVERIFY(harness.ready());
        QQuickItem* root = harness.view().rootObject();
        QQuickItem* had = harness.find(QString::fromLatin1(row.had));
        QQuickItem* list = harness.find(QStringLiteral("list"));
        QVERIFY(root && had && list);
        QTRY_COMPARE(list->property("contentY").toReal(), 300.0);
        had->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(had->hasActiveFocus());
        if (row.saidByClick) harness.click(*harness.find(QStringLiteral("says")));
        else root->setProperty("sheetOpen", true);
        QTRY_VERIFY(harness.find(QStringLiteral("sheetField"))->hasActiveFocus());
        QTest::keyClick(&harness.view(), Qt::Key_Escape);
        QTRY_VERIFY(!root->property("sheetOpen").toBool());
        QTRY_COMPARE(harness.view().activeFocusItem(), harness.find(QString::fromLatin1(row.back)));
    }
};

TARNEL_TEST_SUITE(KeyLayerTests);

}  // namespace tarnel::testing

#include "KeyLayerTests.moc"
