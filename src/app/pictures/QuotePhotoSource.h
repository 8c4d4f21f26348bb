#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <optional>
#include <string>

namespace tarnel {

// Where a quote picture's product photos come from: a photo for a SKU, or none.
class QuotePhotoSource {
public:
    virtual ~QuotePhotoSource() = default;
    virtual std::optional<QImage> photo(const std::string& sku) const = 0;
};

// Photos already at hand, keyed by SKU.
class QuotePhotoMap final : public QuotePhotoSource {
public:
    QHash<QString, QImage> photos;

    std::optional<QImage> photo(const std::string& sku) const override
    {
        const auto found = photos.constFind(QString::fromStdString(sku));
        if (found == photos.constEnd()) return std::nullopt;
        return *found;
    }
};

}  // namespace tarnel
