#pragma once

#include "app/models/cabinetlist/CabinetListSheet.h"
#include "core/assistant/ListAssistant.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tarnel::testing {

// A letter-size PDF; each page holds its number as a list line unless listed blank.
QByteArray listPDF(int pages, const std::vector<int>& blank = {});

// Writes `contents` to `name` in the folder and gives its path; empty when it cannot. A sparse size
// makes the file that large without the disk space.
QString writtenListFile(const QTemporaryDir& folder, const QString& name, const QByteArray& contents,
                        qint64 sparse = 0);

InventoryItem listCabinet(std::string id, std::string sku, std::string name);
// B30, B15, SB36 and, unless left out, W3030, each at 100.
SharedInventoryItems listCatalog(bool withWall = true);

// "Match to catalog" and its end: the match runs on the thread pool. False when it did not end.
bool matchList(CabinetListSheet& sheet);

// A quote that records what the sheet asks of it and answers when the test says.
struct FakeQuote {
    bool current = true;
    int dismissed = 0;
    int adds = 0;
    std::vector<CabinetListAddition> added;
    std::function<bool()> stillValid;
    CabinetListHost::Done done;
    std::shared_ptr<ListAssistant> assistant;

    CabinetListHost host();
};

// An assistant whose answers the test hands out: the n-th request is answered once `allowed` is
// at least n, by `answer(n)`; a stopped request fails.
struct ScriptedAnswers {
    std::mutex lock;
    std::condition_variable_any moved;
    int calls = 0;
    int allowed = 0;
    std::function<std::string(int call)> answer;

    void allow(int count);
    int called();
    static std::shared_ptr<ListAssistant> assistant(const std::shared_ptr<ScriptedAnswers>& script,
                                                    std::string name = "Helper");
};

}  // namespace tarnel::testing
