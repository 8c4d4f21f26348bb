#pragma once

#include "core/palette/PaletteCommand.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tarnel {

// The palette's rows as the view lists them, each with the title of its section.
class PaletteRowList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rows are the palette model's.")
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
public:
    enum Role {
        CommandIDRole = Qt::UserRole,
        TitleRole,
        SymbolRole,
        ShortcutRole,
        InUseRole,
        OpensRole,
        SpokenRole,
        SectionRole,
    };

    explicit PaletteRowList(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool empty() const { return rows_.empty(); }

    // Replaced whole, and only when something in it differs.
    void setSections(const std::vector<PaletteSection>& sections);

Q_SIGNALS:
    void emptyChanged();

private:
    struct Row {
        PaletteCommand command;
        std::string section;
        friend bool operator==(const Row&, const Row&) = default;
    };
    std::vector<Row> rows_;
};

}  // namespace tarnel
