#pragma once

#include <QCache>
#include <QMutex>
#include <QQuickImageProvider>
#include <QString>

namespace tarnel {

// The one map from the symbol names the views use ("pin.fill", "chevron.up.chevron.down") to the
// application's own SVG icons, drawn for it on a 24-point grid.
namespace SymbolNames {

// The resource path of the icon for `name`, or empty when there is none.
QString resource(const QString& name);

}  // namespace SymbolNames

// Serves "image://symbol/<name>?color=<#rrggbb or #aarrggbb>&weight=<light|regular|semibold>":
// the icon drawn at the requested size in one colour, its strokes thinner or bolder by weight.
// Each drawing is read and rendered once: a theme change only colours the drawings again.
class SymbolImages : public QQuickImageProvider {
public:
    SymbolImages();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    // The icon rendered at `target` by weight, or a null image when there is none.
    QImage drawing(const QString& name, const QString& weight, QSize target);

    // Requests may come from the image reader's thread too.
    QMutex mutex_;
    QCache<QString, QImage> drawings_;
};

}  // namespace tarnel
