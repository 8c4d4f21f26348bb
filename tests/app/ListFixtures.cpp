#include "ListFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include "core/assistant/AssistantFailure.h"
#include "support/Patience.h"

#include <algorithm>

namespace tarnel::testing {

QByteArray listPDF(int pages, const std::vector<int>& blank)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    // At 72 dots an inch a unit is one point, so the last line, at 120 + 7 × 60 = 540, stays on a
    // page 792 points high.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // The writer opens with its first page already there. A blank page is still started before
        // it is skipped, so it counts in the document.
        if (page > 1) writer.newPage();
        if (std::ranges::find(blank, page) != blank.end()) continue;
        QFont font = painter.font();
        font.setPixelSize(40);
        painter.setFont(font);
        for (int line = 0; line < 8; ++line)
            painter.drawText(60, 120 + line * 60, QStringLiteral("B%1 Base cabinet x%2").arg(12 + 3 * line).arg(page));
    }
    // Ending the painter writes the close of the PDF; bytes returned before that would be
    // incomplete.
    painter.end();
    return bytes;
}

QString writtenListFile(const QTemporaryDir& folder, const QString& name, const QByteArray& contents, qint64 sparse)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(contents);
    if (sparse) file.resize(sparse);
    return path;
}

InventoryItem listCabinet(std::string id, std::string sku, std::string name)
{
    InventoryItem item;
    item.id = std::move(id);
    item.sku = std::move(sku);
    item.name = std::move(name);
    item.unit = "pcs";
    item.rate = Decimal(100);
    item.status = "active";
    return item;
}

bool matchList(CabinetListSheet& sheet)
{
    sheet.match();
    // qWaitFor keeps handling events while it waits, so results posted to this thread can arrive;
    // a plain blocking wait would hold them up.
    return QTest::qWaitFor([&sheet] { return !sheet.matching(); }, hangPatienceMs);
}

SharedInventoryItems listCatalog(bool withWall)
{
    std::vector<InventoryItem> items{listCabinet("1", "B30", "Base cabinet 30\""),
                                     listCabinet("2", "B15", "Base cabinet 15\""),
                                     listCabinet("3", "SB36", "Sink base 36\"")};
    if (withWall) items.push_back(listCabinet("4", "W3030", "Wall cabinet 30\" x 30\""));
    return std::make_shared<const std::vector<InventoryItem>>(std::move(items));
}

// The callbacks keep a pointer to this quote, so it must outlive the host and stay where it is. A
// second addLines replaces the stored lines, check and finish callback, while adds goes on
// counting.
CabinetListHost FakeQuote::host()
{
    CabinetListHost host;
    host.addLines = [this](std::vector<CabinetListAddition> additions, bool, std::function<bool()> valid,
                           CabinetListHost::Done finish) {
        ++adds;
        added = std::move(additions);
        stillValid = std::move(valid);
        done = std::move(finish);
    };
    host.quoteSKUs = [] { return std::vector<std::string>{}; };
    host.isCurrent = [this] { return current; };
    host.assistant = [this] { return assistant; };
    host.dismiss = [this] { ++dismissed; };
    return host;
}

void ScriptedAnswers::allow(int count)
{
    const std::scoped_lock locked(lock);
    // Sets the total and does not add to it: allow(2) after allow(1) lets request 2 through, not
    // request 3.
    allowed = count;
    moved.notify_all();
}

int ScriptedAnswers::called()
{
    const std::scoped_lock locked(lock);
    return calls;
}

std::shared_ptr<ListAssistant> ScriptedAnswers::assistant(const std::shared_ptr<ScriptedAnswers>& script,
                                                          std::string name)
{
    FrozenListAssistant::Send send = [script](const AssistRequest&, const ListAssistant::OnText&,
                                              std::stop_token stop) {
        int call = 0;
        {
            std::unique_lock locked(script->lock);
            call = ++script->calls;
            script->moved.notify_all();
            // Wakes for a higher allowance or for a stop. The lock is released before answer runs,
            // so answer may itself call allow or called without a deadlock.
            script->moved.wait(locked, stop, [&] { return script->allowed >= call; });
        }
        // Checked after the wait however it ended, so a stopped request fails even if it had been
        // allowed.
        if (stop.stop_requested()) throw AssistantFailure("The request was stopped.");
        return script->answer(call);
    };
    return std::make_shared<FrozenListAssistant>(std::move(name), std::move(send));
}

}  // namespace tarnel::testing
