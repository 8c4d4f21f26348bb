/*
 * Presents the ranked sections to a Qt view as one flat list, each row holding a command together
 * with its section's title. The palette model passes new sections to setSections, and the view
 * reads them back through the roles, with the labels worked out at each read.
 */
#include "app/models/palette/PaletteRowList.h"

#include "app/models/palette/PaletteModel.h"
#include "app/platform/QtText.h"
#include "core/palette/CommandPalette.h"

namespace tarnel {

int PaletteRowList::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent counts none.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant PaletteRowList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const PaletteCommand& command = row.command;
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole: return qtText(command.title);
    case CommandIDRole: return qtText(command.id);
    case SymbolRole: return qtText(command.symbol);
    case ShortcutRole:
        return command.shortcut ? qtText(CommandPalette::shortcutLabel(*command.shortcut, false)) : QString();
    case InUseRole: return command.inUse;
    case OpensRole: return command.opens.has_value();
    case SpokenRole: return PaletteModel::spoken(command);
    case SectionRole: return qtText(row.section);
    default: return {};
    }
}

QHash<int, QByteArray> PaletteRowList::roleNames() const
{
    return {{CommandIDRole, "commandID"}, {TitleRole, "title"},   {SymbolRole, "symbol"},   {ShortcutRole, "shortcut"},
            {InUseRole, "inUse"},         {OpensRole, "opens"},   {SpokenRole, "spoken"},   {SectionRole, "section"}};
}

void PaletteRowList::setSections(const std::vector<PaletteSection>& sections)
{
    std::vector<Row> rows;
    for (const PaletteSection& section : sections)
        for (const PaletteCommand& command : section.commands) rows.push_back({command, section.title});
    // Equal rows cause no reset, so the view is not told to rebuild for an unchanged ranking.
    if (rows == rows_) return;
    const bool wasEmpty = rows_.empty();
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    // Sent after the reset, and only when the list went from empty to filled or back.
    if (wasEmpty != rows_.empty()) Q_EMIT emptyChanged();
}

}  // namespace tarnel

#include "moc_PaletteRowList.cpp"
