#pragma once

#include <QJSManagedValue>
#include <QObject>

class QQmlEngine;

namespace tarnel {

// A few megabytes kept alive on a QML engine's script heap, so that its collector runs once per
// few megabytes of strings rather than once per few hundred kilobytes. Qt 6.4 collects whenever
// the strings made since the last collection pass a limit that it sizes to what stays alive; with
// little alive, a list rebinding its rows as it scrolls reaches that limit every hundred frames,
// and each collection marks every object of the window's views (5–9 ms, half a frame).
//
// The characters are never written or read: the collector counts the string's size, and pages that
// are never touched cost no resident memory, so every window's engine keeps its reserve for about a
// tenth of a megabyte rather than four.
//
// It can go once Qt no longer collects per few hundred kilobytes of strings: the "bare engine" row
// of ScriptHeapReserveTests then fails, as a bare engine no longer collects within a megabyte.
class ScriptHeapReserve : public QObject {
    Q_OBJECT
public:
    // The characters kept (two bytes each), left uninitialized.
    static constexpr qsizetype characters = 2 * 1024 * 1024;

    // Once per engine; a second call keeps the first reserve.
    static void install(QQmlEngine& engine);

private:
    explicit ScriptHeapReserve(QQmlEngine& engine);

    QJSManagedValue reserve_;
};

}  // namespace tarnel
