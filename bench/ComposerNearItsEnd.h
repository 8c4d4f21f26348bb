#pragma once

// A copied quote imported into the shown composer, its sight put near the last lines with the keys
// on its list, and a line's quantity field found there: where the composer benchmarks edit.
#include "CopiedQuote.h"
#include "DemoPanelView.h"

#include "app/models/app/QuoteComposer.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickView>

#include <cstddef>
#include <vector>

namespace tarnel::bench {

struct ComposerNearItsEnd {
    QQuickItem* list = nullptr;
    QQuickItem* bar = nullptr;
    QQuickItem* scroller = nullptr;
    // A visible quantity field wholly in sight; none when the composer was not drawn so.
    QQuickItem* field = nullptr;
    qreal mostContentY = 0;

    // `count` lines of the demo catalog's items imported into `shown`'s composer and drawn.
    ComposerNearItsEnd(DemoPanelView& shown, std::size_t count)
    {
        AppModel& model = *shown.model;
        model.quote().show();
        settle();
        model.composer().importQuoteText(testing::copiedQuoteOf(model.allItems(), count));
        settle();
        (void)shown.view.grabWindow();
        QQuickItem* root = shown.view.contentItem();
        list = namedItem(root, QStringLiteral("lineRowsList"));
        bar = namedItem(root, QStringLiteral("composerScrollBar"));
        scroller = bar ? bar->parentItem() : nullptr;
        while (scroller && !scroller->inherits("QQuickFlickable")) scroller = scroller->parentItem();
        if (model.quote().lines().size() != count || !list || !bar || !scroller) {
            list = nullptr;
            return;
        }
        list->forceActiveFocus(Qt::MouseFocusReason);
        mostContentY = scroller->property("contentHeight").toReal() - scroller->height();
        scroller->setProperty("contentY", mostContentY - 3 * scroller->height());
        (void)shown.view.grabWindow();
        const QRectF sight = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        std::vector<QQuickItem*> pending{list};
        while (!pending.empty() && !field) {
            QQuickItem* each = pending.back();
            pending.pop_back();
            if (each->objectName() == QLatin1String("quantityField") && each->isVisible() &&
                sight.contains(each->mapRectToScene(QRectF(0, 0, each->width(), each->height()))))
                field = each;
            for (QQuickItem* child : each->childItems()) pending.push_back(child);
        }
    }

    // Whether the quote came in and was drawn in the composer.
    bool imported() const { return list != nullptr; }

    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace tarnel::bench
