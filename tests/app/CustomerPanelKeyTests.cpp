#include "AppTestSupport.h"

#include "app/models/app/PanelEditing.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AlertQueue.h"
#include "app/shell/AppDelegate.h"
#include "core/shell/TarnelSearchLink.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace tarnel::testing {

// The panel's keys in the Customers mode, with and without the customer editor over it.
class CustomerPanelKeyTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ctrlEOpensTheEditorWhichThenHoldsThePanelKeys()
    {
        AppTestHome home;
        const auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true});
        delegate->finishLaunching();
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QVERIFY(pressKeyOn(panel, Qt::Key_2, Qt::ControlModifier));
        QCOMPARE(model.searchMode(), SearchMode::customers);
        QVERIFY(model.customers().results().size() >= 2);
        const std::optional<std::string> selected = model.customers().selectedID();
        QVERIFY(selected);

        QSignalSpy editing(&model.editing(), &PanelEditing::isEditingChanged);
        QVERIFY(!model.editing().isEditing());
        QVERIFY(pressKeyOn(panel, Qt::Key_E, Qt::ControlModifier));
        QVERIFY(model.editing().isEditing());
        QVERIFY(model.editing().property("isEditing").toBool());
        QVERIFY(!editing.isEmpty());

        // The keys stay the sheet's even when the focus is back in the search field under it: the
        // panel acts on none of them (the sheet may take them; its Escape closes it, tested with
        // every sheet's).
        auto* field = panel.rootObject()->findChild<QQuickItem*>(QStringLiteral("searchField"));
        QVERIFY(field);
        field->forceActiveFocus();
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } blocked[] = {{Qt::Key_1, Qt::ControlModifier}, {Qt::Key_Down, Qt::NoModifier},
                       {Qt::Key_Right, Qt::NoModifier},  {Qt::Key_Return, Qt::AltModifier},
                       {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_E, Qt::ControlModifier}};
        for (const auto& key : blocked) {
            pressKeyOn(panel, key.key, key.modifiers);
            QVERIFY(model.editing().isEditing());
        }
        QCOMPARE(model.searchMode(), SearchMode::customers);
        QCOMPARE(model.customers().selectedID(), selected);
        QVERIFY(!model.quote().sourceCustomerID());
        QVERIFY(panel.isVisible());

        // A search link would change what the editor is about.
        delegate->receiveArguments(
            {QString::fromStdString(TarnelSearchLink::scheme()) + QStringLiteral("://open?mode=customers&q=Ada")},
            false);
        QMessageBox* alert = delegate->alerts().current();
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("Tarnel didn't search for \u201CAda\u201D"));
        alert->close();

        model.editing().customerEdit().close();
        QVERIFY(!model.editing().isEditing());
        QVERIFY(pressKeyOn(panel, Qt::Key_Down, Qt::NoModifier));
        QVERIFY(model.customers().selectedID() != selected);
    }
};

TARNEL_TEST_SUITE(CustomerPanelKeyTests);

}  // namespace tarnel::testing

#include "CustomerPanelKeyTests.moc"
