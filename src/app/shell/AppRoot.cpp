#include "app/shell/AppRoot.h"

#include "app/shell/ScriptHeapReserve.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace tarnel {

AppRoot::AppRoot(QObject* parent) : QObject(parent) {}

AppRoot* AppRoot::of(QQmlEngine& engine)
{
    // The engine's own child: it ends with the engine and no table has to forget it.
    if (auto* root = engine.findChild<AppRoot*>(QString(), Qt::FindDirectChildrenOnly)) return root;
    auto* root = new AppRoot(&engine);
    QJSEngine::setObjectOwnership(root, QJSEngine::CppOwnership);
    return root;
}

AppRoot* AppRoot::install(QQmlEngine& engine, AppModel* model, ItemPanel* items)
{
    AppRoot* root = of(engine);
    // Every window that shows the models scrolls lists of them.
    ScriptHeapReserve::install(engine);
    root->model_ = model;
    root->items_ = items;
    Q_EMIT root->changed();
    return root;
}

void AppRoot::setHelp(HelpModel* help)
{
    help_ = help;
    Q_EMIT changed();
}

void AppRoot::setUpdates(UpdateModel* updates)
{
    updates_ = updates;
    Q_EMIT changed();
}

void AppRoot::setAppearanceSync(AppearanceSyncModel* sync)
{
    appearanceSync_ = sync;
    Q_EMIT changed();
}

void AppRoot::setLeadloomCapture(LeadloomCaptureModel* model)
{
    leadloomCapture_ = model;
    Q_EMIT changed();
}

void AppRoot::setPalette(PaletteModel* palette)
{
    palette_ = palette;
    Q_EMIT changed();
}

AppRoot* AppRoot::create(QQmlEngine* engine, QJSEngine*) { return of(*engine); }

}  // namespace tarnel

#include "moc_AppRoot.cpp"
