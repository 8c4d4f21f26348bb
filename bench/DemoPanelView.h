#pragma once

// The demo over a warm home with the search panel's content shown over it, for the benchmarks
// that draw the panel as the application's panel does.
#include "SheetHostView.h"
#include "WarmCatalogHome.h"

#include "app/models/app/AppModel.h"
#include "app/panel/ItemPanel.h"

#include <QQuickView>

#include <functional>
#include <memory>

namespace tarnel::bench {

struct DemoPanelView {
    WarmHome home;
    std::unique_ptr<AppModel> model = home.start();
    std::unique_ptr<ItemPanel> items;
    QQuickView view;

    // `prepare` changes the demo before the panel is shown; nothing is drawn yet.
    explicit DemoPanelView(const std::function<void(AppModel&)>& prepare = {})
    {
        model->useDemo();
        items = std::make_unique<ItemPanel>(model->itemDirectory());
        if (prepare) prepare(*model);
        showPanelContent(view, *model, *items);
    }
};

}  // namespace tarnel::bench
