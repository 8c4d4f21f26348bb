/*
 * Runs the command palette from opening to the picked command. Each refresh asks for the current
 * context, ranks its commands against the query, family and usage, and flattens the sections into
 * the rows that the highlight indexes and the row list mirrors. Typing, moving and pointing all
 * end in setHighlight, which tells the view and speaks only when asked to. A pick either enters a
 * family or records the use, closes the palette and then performs the command, in that order.
 */
#include "app/models/palette/PaletteModel.h"

#include "app/platform/QtText.h"
#include "core/common/Clock.h"
#include "core/common/Text.h"
#include "core/palette/CommandPalette.h"

#include <QCursor>

#include <algorithm>

namespace tarnel {

// The initializers lean on the order the members are declared in: the announcer reference may bind
// to the status announcer, and the usage is loaded from store_, since the parameter has been moved
// from by then.
PaletteModel::PaletteModel(PaletteUsageStore store, Clock& clock, PaletteAnnouncer* announcer, QObject* parent)
    : QObject(parent),
      store_(std::move(store)),
      clock_(clock),
      statusAnnouncer_(new StatusItemAnnouncer(this)),
      announcer_(announcer ? *announcer : *statusAnnouncer_),
      rowList_(new PaletteRowList(this)),
      usage_(store_.load())
{
}

PaletteModel::~PaletteModel() { Q_EMIT retiring(); }

void PaletteModel::setQuery(std::string query)
{
    if (query == query_) return;
    query_ = std::move(query);
    // Ranking is skipped while closed or resetting; open and show do their own once the rest of
    // the state is set.
    if (isOpen_ && !resetting_) {
        setHighlight(0, false);
        refresh();
        announceCount();
    }
    // Told after the rows follow, so that the list scrolls to the new first row.
    Q_EMIT queryChanged();
    Q_EMIT noResultsChanged();
}

const PaletteCommand* PaletteModel::selected() const
{
    if (highlight_ < 0 || highlight_ >= static_cast<std::int64_t>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(highlight_)];
}

std::optional<std::string> PaletteModel::selectedID() const
{
    const PaletteCommand* command = selected();
    return command ? std::optional(command->id) : std::nullopt;
}

QString PaletteModel::placeholder() const
{
    return qtText(family_ ? familyInfo(*family_).placeholder : CommandPalette::placeholder);
}

QString PaletteModel::fieldLabel() const
{
    if (!family_) return qtText(CommandPalette::fieldLabel);
    return QStringLiteral("Search ") + qtText(text::lowercased(familyInfo(*family_).title));
}

QString PaletteModel::familyTitle() const { return family_ ? qtText(familyInfo(*family_).title) : QString(); }

QString PaletteModel::dialogTitle() { return qtText(CommandPalette::dialogTitle); }

std::string PaletteModel::noResults() const { return CommandPalette::noResults(query_, family_.has_value()); }

void PaletteModel::refresh()
{
    if (!isOpen_) return;
    const std::vector<PaletteCommand> table = CommandPalette::commands(context());
    // A family that no command in the current table opens any more is left, so the ranking falls
    // back to the whole palette.
    if (family_ && std::none_of(table.begin(), table.end(), [this](const PaletteCommand& c) { return c.opens == family_; }))
        setFamily(std::nullopt);
    std::vector<PaletteSection> sections = CommandPalette::rank(query_, table, usage_, clock_.now(), family_);
    if (sections != sections_) {
        sections_ = std::move(sections);
        Q_EMIT sectionsChanged();
    }
    rows_.clear();
    for (const PaletteSection& section : sections_) rows_.insert(rows_.end(), section.commands.begin(), section.commands.end());
    rowList_->setSections(sections_);
    const std::int64_t last = rows_.empty() ? 0 : static_cast<std::int64_t>(rows_.size()) - 1;
    // Keeps the highlight inside a list that has shrunk: at row 5 with three rows left it becomes
    // 2. With no rows it is 0, and selected() then gives null.
    const std::int64_t clamped = std::min(highlight_, last);
    if (clamped != highlight_) {
        highlight_ = clamped;
    }
    // The highlighted command may be another one at the same place.
    Q_EMIT highlightChanged();
}

void PaletteModel::announceCount()
{
    announcer_.announce(rows_.size() == 1 ? QStringLiteral("1 result") : QStringLiteral("%1 results").arg(rows_.size()));
}

void PaletteModel::requestFocus()
{
    // A fresh identifier makes every request a changed value, so asking again while already open
    // is still noticed.
    focusRequest_ = QUuid::createUuid();
    Q_EMIT focusRequestChanged();
}

void PaletteModel::setFamily(std::optional<PaletteFamily> family)
{
    if (family == family_) return;
    family_ = family;
    Q_EMIT familyChanged();
    Q_EMIT noResultsChanged();
}

void PaletteModel::open()
{
    if (!isOpen_) {
        usage_ = store_.load();
        setFamily(std::nullopt);
        setQuery({});
        highlight_ = 0;
        isOpen_ = true;
        // Ranked before it is told: the view is made with its rows, not made empty and filled.
        refresh();
        Q_EMIT isOpenChanged();
    }
    requestFocus();
}

// The open flag drops first, so clearing the query ranks nothing. onClose is called last, when the
// state is already cleared and the signals are sent.
void PaletteModel::close(bool ran)
{
    if (!isOpen_) return;
    isOpen_ = false;
    setFamily(std::nullopt);
    resetting_ = true;
    setQuery({});
    resetting_ = false;
    highlight_ = 0;
    sections_.clear();
    rows_.clear();
    // The hidden view keeps its rows: an opening that ranks the same ones makes none again.
    Q_EMIT sectionsChanged();
    Q_EMIT highlightChanged();
    Q_EMIT isOpenChanged();
    onClose(ran);
}

void PaletteModel::show(std::optional<PaletteFamily> family)
{
    setFamily(family);
    // Without the flag, clearing a typed query would rank and announce here, and the lines below
    // would do both a second time.
    resetting_ = true;
    setQuery({});
    resetting_ = false;
    highlight_ = 0;
    refresh();
    announceCount();
}

void PaletteModel::escape()
{
    if (isOpen_ && family_) show(std::nullopt);
    else close(false);
}

bool PaletteModel::back()
{
    if (!isOpen_ || !family_) return false;
    show(std::nullopt);
    return true;
}

bool PaletteModel::deleteBackward()
{
    if (!query_.empty()) return false;
    return back();
}

void PaletteModel::move(int rows)
{
    if (rows_.empty()) return;
    const auto count = static_cast<std::int64_t>(rows_.size());
    // Wraps at both ends. The count is added because the remainder of a negative number is
    // negative in C++: from row 0 of 5, a move by -1 gives -1, then 4.
    setHighlight(((highlight_ + rows) % count + count) % count, true);
}

void PaletteModel::page(int pages)
{
    if (rows_.empty()) return;
    const auto last = static_cast<std::int64_t>(rows_.size()) - 1;
    // Paging stops at the ends instead of wrapping: from row 3 of 5, one page down aims at 11 and
    // lands on 4.
    setHighlight(std::clamp<std::int64_t>(highlight_ + pages * pageSize, 0, last), true);
}

void PaletteModel::setHighlight(std::int64_t target, bool speak)
{
    if (target == highlight_) return;
    highlight_ = target;
    Q_EMIT highlightChanged();
    if (const PaletteCommand* command = selected(); command && speak) announcer_.announce(spoken(*command));
}

void PaletteModel::pointAt(const QString& id) { pointAt(id.toStdString()); }

void PaletteModel::pointAt(const std::string& id)
{
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&id](const PaletteCommand& c) { return c.id == id; });
    if (found == rows_.end()) return;
    setHighlight(found - rows_.begin(), false);
}

void PaletteModel::runHighlighted()
{
    // The id is copied because the command lives in rows_, which pick clears or rebuilds before it
    // has finished with the id.
    if (const PaletteCommand* command = selected()) pick(std::string(command->id));
}

void PaletteModel::pick(const std::string& id)
{
    if (!isOpen_) return;
    // Looked up in a fresh context, not in the rows shown, so a command that has since gone closes
    // the palette without running or being recorded.
    const std::optional<PaletteCommand> command = CommandPalette::command(id, context());
    if (!command) {
        close(false);
        return;
    }
    if (command->opens) {
        show(command->opens);
        requestFocus();
        return;
    }
    usage_.record(id, clock_.now());
    store_.save(usage_);
    close(true);
    perform(id);
}

void PaletteModel::contextChanged()
{
    if (!isOpen_) return;
    // The id is kept rather than the row, as refresh rebuilds the rows. If the command moved from
    // row 2 to row 4 the highlight follows it silently; if it is gone, the clamped place stands.
    const std::optional<std::string> remembered = selectedID();
    refresh();
    if (!remembered) return;
    const auto found =
        std::find_if(rows_.begin(), rows_.end(), [&remembered](const PaletteCommand& c) { return c.id == *remembered; });
    if (found != rows_.end()) setHighlight(found - rows_.begin(), false);
}

QPoint PaletteModel::pointerPosition() { return QCursor::pos(); }

QString PaletteModel::spoken(const PaletteCommand& command)
{
    QStringList parts{qtText(command.title)};
    if (command.inUse) parts << qtText(CommandPalette::inUseLabel);
    if (command.shortcut) parts << qtText(CommandPalette::shortcutLabel(*command.shortcut, false));
    return parts.join(QStringLiteral(", "));
}

}  // namespace tarnel

#include "moc_PaletteModel.cpp"
