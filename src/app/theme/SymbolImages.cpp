/*
 * Answers Qt Quick's requests for icons by turning a symbol name into an image of one colour.
 * requestImage takes the id apart and asks drawing for the icon in its own colours, which comes
 * from the cache or is read from its resource file, given its stroke width and rendered. The
 * result is then recoloured pixel by pixel. The cache holds drawings from before the recolouring,
 * so its keys carry no colour. It is the one changing state that requests share, and mutex_ is
 * held only while it is looked up or filled, not while an icon is rendered.
 */
#include "app/theme/SymbolImages.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrlQuery>

namespace tarnel {

namespace {

// Symbol name → icon file; several names may share one drawing.
const QHash<QString, QString>& symbolFiles()
{
    // Built on the first call and only read afterwards: C++ lets one thread build it while others
    // wait, so lookups need no lock. Rows go in by order, so a name listed twice keeps its last
    // file. The right-hand text is the bare file name, without folder or ending, and has to match
    // a bundled icon, or the symbol comes out clear.
    static const QHash<QString, QString> table{
        {QStringLiteral("magnifyingglass"), QStringLiteral("magnifyingglass")},
        {QStringLiteral("pin"), QStringLiteral("pin")},
        {QStringLiteral("pin.fill"), QStringLiteral("pin-fill")},
        {QStringLiteral("mic"), QStringLiteral("mic")},
        {QStringLiteral("mic.fill"), QStringLiteral("mic-fill")},
        {QStringLiteral("mic.slash"), QStringLiteral("mic-slash")},
        {QStringLiteral("waveform"), QStringLiteral("waveform")},
        {QStringLiteral("cart.badge.plus"), QStringLiteral("cart-badge-plus")},
        {QStringLiteral("checkmark"), QStringLiteral("checkmark")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("checkmark-circle-fill")},
        {QStringLiteral("chevron.up.chevron.down"), QStringLiteral("chevron-up-chevron-down")},
        {QStringLiteral("chevron.down"), QStringLiteral("chevron-down")},
        {QStringLiteral("chevron.up"), QStringLiteral("chevron-up")},
        {QStringLiteral("chevron.right"), QStringLiteral("chevron-right")},
        {QStringLiteral("chevron.left"), QStringLiteral("chevron-left")},
        {QStringLiteral("arrow.uturn.forward.circle"), QStringLiteral("arrow-uturn-forward-circle")},
        {QStringLiteral("circle.lefthalf.filled"), QStringLiteral("circle-lefthalf-filled")},
        {QStringLiteral("xmark"), QStringLiteral("xmark")},
        {QStringLiteral("xmark.circle.fill"), QStringLiteral("xmark-circle-fill")},
        {QStringLiteral("shippingbox"), QStringLiteral("shippingbox")},
        {QStringLiteral("person"), QStringLiteral("person")},
        {QStringLiteral("person.crop.circle"), QStringLiteral("person")},
        {QStringLiteral("person.2"), QStringLiteral("person-2")},
        {QStringLiteral("doc.text"), QStringLiteral("doc-text")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("doc-on-doc")},
        {QStringLiteral("gearshape"), QStringLiteral("gearshape")},
        {QStringLiteral("paintpalette"), QStringLiteral("paintpalette")},
        {QStringLiteral("plus"), QStringLiteral("plus")},
        {QStringLiteral("trash"), QStringLiteral("trash")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("square-and-arrow-up")},
        {QStringLiteral("square.and.arrow.down"), QStringLiteral("arrow-down-circle")},
        {QStringLiteral("arrow.clockwise"), QStringLiteral("arrow-clockwise")},
        {QStringLiteral("exclamationmark.triangle"), QStringLiteral("exclamationmark-triangle")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("exclamationmark-triangle")},
        {QStringLiteral("exclamationmark.circle.fill"), QStringLiteral("exclamationmark-circle-fill")},
        {QStringLiteral("exclamationmark.octagon"), QStringLiteral("exclamationmark-octagon")},
        {QStringLiteral("clock"), QStringLiteral("clock")},
        {QStringLiteral("clock.badge.exclamationmark"), QStringLiteral("clock-badge-exclamationmark")},
        {QStringLiteral("link"), QStringLiteral("link")},
        {QStringLiteral("link.badge.plus"), QStringLiteral("link-badge-plus")},
        {QStringLiteral("info.circle"), QStringLiteral("info-circle")},
        {QStringLiteral("info.circle.fill"), QStringLiteral("info-circle")},
        {QStringLiteral("circle.lefthalf.filled"), QStringLiteral("circle-lefthalf-filled")},
        {QStringLiteral("accessibility"), QStringLiteral("accessibility")},
        {QStringLiteral("questionmark.circle"), QStringLiteral("questionmark-circle")},
        {QStringLiteral("sparkles"), QStringLiteral("sparkles")},
        {QStringLiteral("creditcard"), QStringLiteral("creditcard")},
        {QStringLiteral("creditcard.and.123"), QStringLiteral("creditcard")},
        {QStringLiteral("circle"), QStringLiteral("circle")},
        {QStringLiteral("tag"), QStringLiteral("tag")},
        {QStringLiteral("keyboard"), QStringLiteral("keyboard")},
        {QStringLiteral("theatermasks"), QStringLiteral("theatermasks")},
        {QStringLiteral("cart"), QStringLiteral("cart")},
        {QStringLiteral("cart.fill"), QStringLiteral("cart-fill")},
        {QStringLiteral("shippingbox.fill"), QStringLiteral("shippingbox-fill")},
        {QStringLiteral("shippingbox.circle"), QStringLiteral("shippingbox-circle")},
        {QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("arrow-triangle-2-circlepath")},
        {QStringLiteral("arrow.up.right.square"), QStringLiteral("arrow-up-right-square")},
        {QStringLiteral("arrow.right.circle"), QStringLiteral("arrow-right-circle")},
        {QStringLiteral("arrow.uturn.backward"), QStringLiteral("arrow-uturn-backward")},
        {QStringLiteral("arrow.uturn.backward.circle"), QStringLiteral("arrow-uturn-backward-circle")},
        {QStringLiteral("doc.on.clipboard"), QStringLiteral("doc-on-clipboard")},
        {QStringLiteral("text.alignleft"), QStringLiteral("text-alignleft")},
        {QStringLiteral("text.bubble"), QStringLiteral("text-bubble")},
        {QStringLiteral("list.bullet.clipboard"), QStringLiteral("list-bullet-clipboard")},
        {QStringLiteral("ruler"), QStringLiteral("ruler")},
        {QStringLiteral("square.grid.2x2"), QStringLiteral("square-grid-2x2")},
        {QStringLiteral("menubar.arrow.up.rectangle"), QStringLiteral("menubar-arrow-up-rectangle")},
        {QStringLiteral("text.badge.plus"), QStringLiteral("text-badge-plus")},
        {QStringLiteral("checkmark.circle"), QStringLiteral("checkmark-circle")},
        {QStringLiteral("ellipsis.circle"), QStringLiteral("ellipsis-circle")},
        {QStringLiteral("photo"), QStringLiteral("photo")},
        {QStringLiteral("hand.point.up.left.fill"), QStringLiteral("hand-point-up-left-fill")},
        {QStringLiteral("arrow.triangle.branch"), QStringLiteral("arrow-triangle-branch")},
        {QStringLiteral("arrow.triangle.merge"), QStringLiteral("arrow-triangle-merge")},
        {QStringLiteral("arrow.triangle.swap"), QStringLiteral("arrow-triangle-swap")},
        {QStringLiteral("envelope"), QStringLiteral("envelope")},
        // the PDF sheet
        {QStringLiteral("minus.magnifyingglass"), QStringLiteral("minus-magnifyingglass")},
        {QStringLiteral("plus.magnifyingglass"), QStringLiteral("plus-magnifyingglass")},
        {QStringLiteral("arrow.up.left.and.down.right.magnifyingglass"),
         QStringLiteral("arrow-up-left-and-down-right-magnifyingglass")},
        {QStringLiteral("message"), QStringLiteral("message")},
        {QStringLiteral("printer"), QStringLiteral("printer")},
        {QStringLiteral("doc.richtext"), QStringLiteral("doc-richtext")},
        {QStringLiteral("phone"), QStringLiteral("phone")},
        {QStringLiteral("iphone"), QStringLiteral("iphone")},
        {QStringLiteral("pencil"), QStringLiteral("pencil")},
        {QStringLiteral("person.text.rectangle"), QStringLiteral("person-text-rectangle")},
        {QStringLiteral("person.crop.circle.badge.magnifyingglass"),
         QStringLiteral("person-crop-circle-badge-magnifyingglass")},
        {QStringLiteral("slider.horizontal.3"), QStringLiteral("slider-horizontal-3")},
        {QStringLiteral("arrow.down.circle"), QStringLiteral("arrow-down-circle")},
        {QStringLiteral("lock"), QStringLiteral("lock")},
        // Document kinds drawn with the nearest bundled symbol.
        {QStringLiteral("doc.badge.clock"), QStringLiteral("clock")},
        {QStringLiteral("dollarsign.circle"), QStringLiteral("creditcard")},
        {QStringLiteral("arrow.uturn.left.square"), QStringLiteral("arrow-uturn-backward-circle")},
        // The payment links section's symbols drawn with the nearest bundled one.
        {QStringLiteral("message"), QStringLiteral("text-bubble")},
        {QStringLiteral("square.stack"), QStringLiteral("doc-on-doc")},
        // The record editor's line buttons and the amount confirmation's arrow.
        {QStringLiteral("minus.circle"), QStringLiteral("minus-circle")},
        {QStringLiteral("plus.circle"), QStringLiteral("plus-circle")},
        {QStringLiteral("sum"), QStringLiteral("sum")},
        {QStringLiteral("arrow.right"), QStringLiteral("arrow-right")},
        // The help topics' symbols and the help window's own.
        {QStringLiteral("wrench.and.screwdriver"), QStringLiteral("wrench-and-screwdriver")},
        {QStringLiteral("person.badge.plus"), QStringLiteral("person-badge-plus")},
        {QStringLiteral("paperplane"), QStringLiteral("paperplane")},
        {QStringLiteral("checklist"), QStringLiteral("checklist")},
        {QStringLiteral("banknote"), QStringLiteral("banknote")},
        {QStringLiteral("bag"), QStringLiteral("bag")},
        {QStringLiteral("bag.badge.minus"), QStringLiteral("bag-badge-minus")},
        {QStringLiteral("command"), QStringLiteral("command")},
        {QStringLiteral("person.crop.rectangle.badge.plus"), QStringLiteral("person-crop-rectangle-badge-plus")},
        {QStringLiteral("swatchpalette"), QStringLiteral("swatchpalette")},
        {QStringLiteral("wrench"), QStringLiteral("wrench")},
        {QStringLiteral("lock.shield"), QStringLiteral("lock-shield")},
        {QStringLiteral("play.circle"), QStringLiteral("play-circle")},
        {QStringLiteral("book"), QStringLiteral("book")},
        {QStringLiteral("lightbulb"), QStringLiteral("lightbulb")},
        // The theme editor's boxes and its contrast summary.
        {QStringLiteral("wand.and.stars"), QStringLiteral("wand-and-stars")},
        {QStringLiteral("wand.and.rays"), QStringLiteral("wand-and-rays")},
        {QStringLiteral("textformat"), QStringLiteral("textformat")},
        {QStringLiteral("square.on.circle"), QStringLiteral("square-on-circle")},
        {QStringLiteral("square.dashed"), QStringLiteral("square-dashed")},
        {QStringLiteral("chevron.left.forwardslash.chevron.right"), QStringLiteral("chevron-left-forwardslash-chevron-right")},
        {QStringLiteral("checkmark.seal"), QStringLiteral("checkmark-seal")},
    };
    return table;
}

// The stroke width as text, ready to be put into the SVG. Any weight but the three tested, such as
// "regular" or none at all, gets 1.6, the very width that drawing searches for, so the replacement
// then leaves the icon as it is.
QByteArray strokeOfWeight(const QString& weight)
{
    if (weight == QLatin1String("light")) return "1.25";
    if (weight == QLatin1String("semibold") || weight == QLatin1String("bold")) return "2.1";
    return "1.6";
}

// Room for a few thousand drawings of the usual sizes, in bytes.
constexpr qsizetype symbolDrawingsCost = 16 * 1024 * 1024;

}  // namespace

// Takes the name through the table first: "person.crop.circle" becomes "person" and so
// ":/icons/symbols/person.svg". An unknown name gives an empty path instead of one that ends in
// "/.svg".
QString SymbolNames::resource(const QString& name)
{
    const QString file = symbolFiles().value(name);
    return file.isEmpty() ? QString() : QStringLiteral(":/icons/symbols/%1.svg").arg(file);
}

// The limit counts in the same unit as the cost passed to insert, which is bytes. At 4 bytes a
// pixel a 24 by 24 drawing costs 2304, so about 7280 of them fit before the least recently used
// are dropped.
SymbolImages::SymbolImages() : QQuickImageProvider(QQuickImageProvider::Image), drawings_(symbolDrawingsCost) {}

// On a miss the icon is rendered without the lock, so a slow drawing holds up no other request.
// Two threads may therefore draw the same icon at once; their results are alike, and the later
// insert replaces the earlier.
QImage SymbolImages::drawing(const QString& name, const QString& weight, QSize target)
{
    // For example "pin.fill|semibold|24x24". Everything that alters the drawing has to be in the
    // key. The name and weight go in as given, so "bold" and "semibold" are kept apart though
    // their strokes are equal.
    const QString key = QStringLiteral("%1|%2|%3x%4").arg(name, weight).arg(target.width()).arg(target.height());
    {
        const QMutexLocker lock(&mutex_);
        // The copy is made while the lock is held, because an insert from another thread may
        // delete the kept image as soon as it is released. Copying a QImage only shares its
        // pixels, so this is cheap.
        if (const QImage* kept = drawings_.object(key)) return *kept;
    }
    QFile file(SymbolNames::resource(name));
    // An unknown name ends here too, as an empty path can't be opened. The null image is not kept,
    // so each later request for that name tries again.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray svg = file.readAll();
    // Done on the text before the renderer parses it. Only strokes written exactly this way
    // change; fills and strokes of other widths look the same at every weight.
    svg.replace("stroke-width=\"1.6\"", "stroke-width=\"" + strokeOfWeight(weight) + "\"");
    QSvgRenderer renderer(svg);
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, and the renderer touches only those the icon
    // covers.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is copied into the cache and returned; a
        // copy made while it was still active could not simply share the pixels.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    const QMutexLocker lock(&mutex_);
    // The cache owns the new object and deletes it at once if it alone costs more than the limit,
    // as one larger than 2048 by 2048 pixels does. That is why the local image is returned, not
    // the cached one.
    drawings_.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

// Never returns a null image: an icon that can't be had becomes a clear one of the size reported.
QImage SymbolImages::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const qsizetype mark = id.indexOf(QLatin1Char('?'));
    // Without a question mark the index is -1, and left(-1) gives the whole id. The query needs
    // its own test for that case, since mid(0) would hand it the name.
    const QString name = id.left(mark);
    const QUrlQuery query(mark < 0 ? QString() : id.mid(mark + 1));
    // The # of a colour may arrive as %23, and full decoding turns it back into the form QColor
    // parses. A missing or unreadable colour is invalid and becomes black below.
    const QColor color(query.queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded));
    // Both sides have to be above zero. A request for 32 by 0, with only the width given, gets 24
    // by 24, not 32 by 32.
    const QSize target = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(24, 24);
    if (size) *size = target;

    const QImage image = drawing(name, query.queryItemValue(QStringLiteral("weight")), target);
    // Qt Quick treats a null image from a provider as a loading error, so a clear one stands in
    // for it.
    if (image.isNull()) {
        QImage empty(target, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }
    // One colour for every drawn pixel, its strength the darkness of the drawing: white details
    // inside filled shapes become see-through.
    const QColor ink = color.isValid() ? color : QColor(Qt::black);
    // Not premultiplied, unlike the drawing, because the loop writes the ink's full red, green and
    // blue beside each alpha.
    QImage tinted(image.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Both formats hold one 32-bit QRgb a pixel, so rows can be read and written as such. The
        // drawing shares its pixels with the cache and is only read; the colour goes into the new
        // image.
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Gray has to be measured on the true colour. Half-covered white is stored as 128 in
            // all four channels; read as it stands it would pass for mid-gray and leave a faint
            // edge, while unpremultiplied it is 255 and gives strength 0.
            const QRgb pixel = qUnpremultiply(from[x]);
            // Coverage times darkness times the ink's own alpha, each from 0 to 1. Opaque black
            // under opaque ink gives 255; black of alpha 128 under ink of alpha 128 gives about
            // 0.252, which the next line rounds to 64.
            const double strength = qAlpha(pixel) / 255.0 * (1 - qGray(pixel) / 255.0) * ink.alphaF();
            to[x] = qRgba(ink.red(), ink.green(), ink.blue(), static_cast<int>(strength * 255 + 0.5));
        }
    }
    return tinted;
}

}  // namespace tarnel
