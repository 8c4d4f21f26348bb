/*
 * Parses an update feed with a streaming XML reader and picks the release with the highest
 * version. newestRelease walks to each item element and hands the reader to readItem, which
 * consumes that item up to its end tag, so the outer loop carries on behind it.
 */
#include "app/models/update/UpdateFeed.h"

#include "core/shell/SignedUpdateFeed.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace tarnel::UpdateFeed {

namespace {

constexpr QLatin1String sparkleNamespace("http://www.andymatuschak.org/xml-namespaces/sparkle");

struct FeedItem {
    QString shortVersion;
    QString version;
    QString link;
};

// Expects the reader on the item's start tag. Each branch must leave its child element fully read,
// or the loop would descend into it and take nested elements for children of the item.
void readItem(QXmlStreamReader& reader, FeedItem& item)
{
    while (reader.readNextStartElement()) {
        const bool sparkle = reader.namespaceUri() == sparkleNamespace;
        const auto name = reader.name();
        if (sparkle && name == QLatin1String("shortVersionString")) {
            item.shortVersion = reader.readElementText().trimmed();
        } else if (sparkle && name == QLatin1String("version")) {
            item.version = reader.readElementText().trimmed();
        } else if (!sparkle && name == QLatin1String("link")) {
            item.link = reader.readElementText().trimmed();
        } else if (name == QLatin1String("enclosure")) {
            const auto attributes = reader.attributes();
            // Attributes only fill gaps, so a version element read earlier keeps its value.
            if (item.shortVersion.isEmpty()) item.shortVersion = attributes.value(sparkleNamespace, QLatin1String("shortVersionString")).toString();
            if (item.version.isEmpty()) item.version = attributes.value(sparkleNamespace, QLatin1String("version")).toString();
            reader.skipCurrentElement();
        } else {
            reader.skipCurrentElement();
        }
    }
}

}  // namespace

std::optional<UpdateRelease> newestRelease(const std::string& xml)
{
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    std::optional<UpdateRelease> newest;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != QLatin1String("item")) continue;
        FeedItem item;
        readItem(reader, item);
        const QString version = item.shortVersion.isEmpty() ? item.version : item.shortVersion;
        const QUrl page(item.link, QUrl::StrictMode);
        if (version.isEmpty() || !page.isValid() || page.scheme() != QLatin1String("https")) continue;
        // The comparison is strict, so of two items with equal versions the first in the feed
        // stays.
        if (!newest || SignedUpdateFeed::compareVersions(version.toStdString(), newest->version.toStdString()) > 0)
            newest = UpdateRelease{version, item.link};
    }
    // A feed that breaks off or is malformed yields nothing, even if complete items were read
    // before the error.
    if (reader.hasError()) return std::nullopt;
    return newest;
}

}  // namespace tarnel::UpdateFeed
