#include "LaidOutControls.h"

#include "AppTestSupport.h"
#include "app/models/update/UpdateModel.h"
#include "app/shell/AppRoot.h"
#include "core/shell/PanelPlacement.h"
#include "app/platform/TarnelWindow.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QUrl>

#include <memory>

namespace tarnel::testing {

namespace {

// The settings window's size, as the shell frames it.
constexpr QSize settingsWindowSize(650, 750);

// The middle of the named item in the view's window once it is laid out and every item up to the
// root shows; it waits a while for a control that follows the model (an account that loads).
std::optional<QPoint> laidOutCentre(QQuickView& view, QLatin1String name,
                                    std::optional<QLatin1String> within = std::nullopt)
{
    if (!QTest::qWaitForWindowExposed(&view) || !waitForFrame(view)) return std::nullopt;
    const auto centre = [&]() -> std::optional<QPoint> {
        QQuickItem* under = within ? findNamedItem(view.contentItem(), *within) : view.contentItem();
        const QQuickItem* item = under ? findNamedItem(under, name) : nullptr;
        if (!item || item->width() <= 0 || item->height() <= 0) return std::nullopt;
        for (const QQuickItem* up = item; up; up = up->parentItem())
            if (!up->isVisible()) return std::nullopt;
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    };
    std::optional<QPoint> found;
    if (!QTest::qWaitFor([&] { return (found = centre()).has_value(); }, hangPatienceMs)) return std::nullopt;
    return found;
}

}  // namespace

std::optional<QPoint> panelControl(AppModelFixture& fixture, QLatin1String name, std::optional<QLatin1String> within)
{
    ItemPanel items(fixture.model->itemDirectory());
    TarnelWindow view;
    showPanelContent(
        view, *fixture.model, items, ThemeScheme::light,
        QSize(static_cast<int>(PanelPlacement::defaultWidth), static_cast<int>(PanelPlacement::defaultHeight)));
    return laidOutCentre(view, name, within);
}

std::optional<QPoint> settingsControl(AppModelFixture& fixture, QLatin1String name)
{
    ItemPanel items(fixture.model->itemDirectory());
    UpdateModel updates(UpdateModel::Source{}, *fixture.defaults);
    TarnelWindow view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    showStillTheme(*view.engine(), ThemeScheme::light);
    AppRoot::install(*view.engine(), fixture.model.get(), &items)->setUpdates(&updates);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(settingsWindowSize);
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tarnel/qml/settings/SettingsWindowContent.qml")));
    view.show();
    return laidOutCentre(view, name);
}

}  // namespace tarnel::testing
