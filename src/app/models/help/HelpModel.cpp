/*
 * Keeps the search results, the rows QML shows for them and the selection in step. A new query or
 * new open-search keys lead to refresh, which searches, rewrites the topics, rebuilds the rows and
 * then settles the selection. The selection is held as an id and looked up in the results whenever
 * it is asked for, so it survives a rebuild that moves its topic.
 */
#include "app/models/help/HelpModel.h"

#include "app/platform/QtText.h"
#include "core/help/HelpBlock.h"
#include "core/help/HelpLibrary.h"

#include <QUuid>

#include <algorithm>

namespace tarnel {

namespace {

QString blockKindName(HelpBlock::Kind kind)
{
    switch (kind) {
    case HelpBlock::Kind::heading: return QStringLiteral("heading");
    case HelpBlock::Kind::paragraph: return QStringLiteral("paragraph");
    case HelpBlock::Kind::tip: return QStringLiteral("tip");
    case HelpBlock::Kind::steps: return QStringLiteral("steps");
    case HelpBlock::Kind::bullets: return QStringLiteral("bullets");
    }
    return QStringLiteral("paragraph");
}

}  // namespace

HelpTopicRow HelpTopicRow::of(const HelpTopic& topic, const QString& heading)
{
    // The braces fill the fields by position, so this list must follow the order in which
    // HelpTopicRow declares them.
    HelpTopicRow row{qtText(topic.id), qtText(topic.title), qtText(topic.symbol), qtText(topic.summary), heading, {}, {}};
    for (const HelpBlock& block : HelpBlock::blocks(topic.paragraphs)) {
        HelpBlockRow blockRow{blockKindName(block.kind), {}};
        for (const std::string& text : block.texts) blockRow.texts.append(qtText(text));
        row.blocks.append(blockRow);
    }
    for (const HelpShortcut& shortcut : topic.shortcuts) row.shortcuts.append(HelpShortcutRow::of(shortcut));
    return row;
}

HelpModel::HelpModel(QObject* parent)
    : QObject(parent), focusRequest_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    refresh();
}

void HelpModel::setQuery(const QString& query)
{
    const bool changed = query != query_;
    query_ = query;
    if (changed) Q_EMIT queryChanged();
    refresh();
}

void HelpModel::refresh()
{
    // The search gets only the query; the keys from the settings are written into the topics
    // afterwards.
    results_ = HelpLibrary::search(query_.toStdString());
    if (openSearchKeys_)
        for (HelpTopic& topic : results_) topic = HelpLibrary::withOpenSearchKeys(std::move(topic), *openSearchKeys_);
    // Group headings only over the whole list, with no search typed.
    const bool grouped = std::all_of(query_.begin(), query_.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
    // Rows keep the order and length of results_, because selectedRow uses an index found in one
    // to read the other.
    rows_.clear();
    rows_.reserve(static_cast<qsizetype>(results_.size()));
    for (std::size_t i = 0; i < results_.size(); ++i) {
        const std::optional<std::string> heading = grouped ? HelpLibrary::groupHeading(results_, i) : std::nullopt;
        rows_.append(HelpTopicRow::of(results_[i], qtText(heading.value_or(std::string()))));
    }
    // A listener to this signal may still see the old selection, with selectedIndex at -1 if its
    // topic dropped out.
    Q_EMIT resultsChanged();
    const bool listed = selectedID_ && std::any_of(results_.begin(), results_.end(), [this](const HelpTopic& topic) {
                            return topic.id == *selectedID_;
                        });
    // A selection that is no longer listed moves to the first result, or to none. One that stays
    // is announced too, as its index or row may have changed.
    if (!listed) setSelectedID(results_.empty() ? std::nullopt : std::optional(results_.front().id));
    else Q_EMIT selectedIDChanged();
}

void HelpModel::setOpenSearchKeys(const std::string& keys)
{
    if (openSearchKeys_ == keys) return;
    openSearchKeys_ = keys;
    refresh();
}

void HelpModel::setSelectedID(std::optional<std::string> id)
{
    selectedID_ = std::move(id);
    Q_EMIT selectedIDChanged();
}

// The pointer leads into results_ and is good only until the next refresh replaces that vector.
const HelpTopic* HelpModel::selected() const
{
    if (!selectedID_) return nullptr;
    const auto found = std::find_if(results_.begin(), results_.end(),
                                    [this](const HelpTopic& topic) { return topic.id == *selectedID_; });
    return found == results_.end() ? nullptr : &*found;
}

int HelpModel::selectedIndex() const
{
    const HelpTopic* topic = selected();
    return topic ? static_cast<int>(topic - results_.data()) : -1;
}

HelpTopicRow HelpModel::selectedRow() const
{
    const int index = selectedIndex();
    return index < 0 ? HelpTopicRow{} : rows_.at(index);
}

void HelpModel::requestFocus()
{
    // A fresh value each time makes a second request in a row count as a change.
    focusRequest_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    Q_EMIT focusRequestChanged();
}

void HelpModel::select(const QString& id) { setSelectedID(id.toStdString()); }

void HelpModel::moveSelection(int delta)
{
    if (results_.empty()) return;
    const long last = static_cast<long>(results_.size()) - 1;
    // With five results and index 4, a delta of 1 gives 5, held to 4. With no listed selection the
    // index is -1, so a delta of 1 gives 0.
    const long target = std::clamp(static_cast<long>(selectedIndex()) + delta, 0L, last);
    setSelectedID(results_[static_cast<std::size_t>(target)].id);
}

bool HelpModel::clearQuery()
{
    if (query_.isEmpty()) return false;
    setQuery(QString());
    return true;
}

}  // namespace tarnel

#include "moc_HelpModel.cpp"
