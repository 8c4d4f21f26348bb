/*
 * Declares the model behind the trim sheet, offering typed calls for C++ and overloads for QML
 * that take a role's raw text, ignore an unknown one and forward the rest. Choices, typed lengths
 * and the design's answer are kept in separate members, because a change of choice discards the
 * answer while a change of length does not. Properties that can vary share one signal, so the view
 * reads them again together.
 */
#pragma once

#include "app/models/ModelTask.h"
#include "core/catalog/InventoryItem.h"
#include "core/quote/DesignLink.h"
#include "core/trim/DesignTrim.h"
#include "core/trim/TrimPlanner.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One opening of the toe kick and molding sheet: the trim rows of the quote as it was when the sheet
// opened, the lengths typed, the row the keys act on, and the request of a linked design's exact
// counts. The application model makes it, sets `pricing` while the quote applies it, and drops it.
class TrimSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model opens the trim sheet.")
    // Each row as the sheet draws it: {role, name, included, sku, choices, hasChoices, hasDesign,
    // designLength, placeholder, lengthText, pieces, detail, detailWarns, onQuote, highlighted}.
    Q_PROPERTY(QVariantList rows READ rowsList NOTIFY changed)
    Q_PROPERTY(QString highlighted READ highlightedText WRITE highlight NOTIFY changed)
    Q_PROPERTY(bool isAskingDesign READ isAskingDesign NOTIFY changed)
    Q_PROPERTY(bool pricing READ pricing NOTIFY changed)
    Q_PROPERTY(bool hasDesignLink READ hasDesignLink CONSTANT)
    Q_PROPERTY(bool hasDesign READ hasDesign NOTIFY changed)
    Q_PROPERTY(bool canAskDesign READ canAskDesign NOTIFY changed)
    Q_PROPERTY(QString source READ sourceText NOTIFY changed)
    Q_PROPERTY(QString askLabel READ askLabel NOTIFY changed)
    Q_PROPERTY(QString designUnavailable READ designUnavailableText CONSTANT)
    Q_PROPERTY(QString designError READ designErrorText NOTIFY changed)
    Q_PROPERTY(QString designNotice READ designNoticeText NOTIFY changed)
    Q_PROPERTY(QStringList notes READ notes NOTIFY changed)
    Q_PROPERTY(QString missing READ missingText NOTIFY changed)
    Q_PROPERTY(QString setBlocker READ setBlockerText NOTIFY changed)
    Q_PROPERTY(QString sets READ setsText NOTIFY changed)
    Q_PROPERTY(QString keyHints READ keyHints NOTIFY changed)
public:
    using Lines = std::vector<TrimPlanner::Line>;
    using AskDesign = std::function<QCoro::Task<DesignTrim>(std::string designID, bool toeKick,
                                                            std::map<TrimRole, std::string> profiles)>;

    static constexpr const char* choicesChanged =
        "Choices changed, so these are estimates again. Get the design's counts again for exact ones.";
    static constexpr const char* waitForDesign = "Wait for the design's counts.";
    static constexpr const char* tickSomething = "Tick a kind of trim that the quote needs pieces of.";
    // Shown in place of the usual failure sentence when the request ends as cancelled although the
    // sheet itself did not cancel it.
    static constexpr const char* signInChanged =
        "The Planwright sign-in changed while the design's counts were asked for. Ask again.";

    // A value in designUnavailable is shown as text and also keeps canAskDesign false for the life
    // of the model. askDesign is called once per request.
    TrimSheetModel(Lines lines, std::vector<InventoryItem> catalog, const std::optional<DesignLink>& designLink,
                   std::optional<std::string> designUnavailable, AskDesign askDesign, QObject* parent = nullptr);
    ~TrimSheetModel() override;

    const QUuid& id() const { return id_; }
    const std::vector<TrimRow>& rows() const { return rows_; }
    const std::map<TrimRole, std::string>& lengthTexts() const { return lengthTexts_; }
    const std::optional<DesignTrim>& design() const { return design_; }
    bool isAskingDesign() const { return isAskingDesign_; }
    const std::optional<std::string>& designError() const { return designError_; }
    const std::optional<std::string>& designNotice() const { return designNotice_; }
    const std::optional<TrimRole>& highlightedRole() const { return highlighted_; }
    bool pricing() const { return pricing_; }
    // While true, ticks, profiles, lengths and new design requests are refused; the highlight can
    // still move.
    void setPricing(bool pricing);
    const std::optional<DesignLink>& designLink() const { return designLink_; }
    const std::optional<std::string>& designUnavailable() const { return designUnavailable_; }
    const std::vector<InventoryItem>& catalog() const { return catalog_; }
    const Lines& lines() const { return lines_; }
    std::int64_t choicesVersion() const { return choicesVersion_; }

    // Null when the role has no row. The pointer leads into rows_, which is filled in the
    // constructor and not resized afterwards, so it lasts as long as the model, though the row's
    // contents change.
    const TrimRow* row(TrimRole role) const;
    void setIncluded(TrimRole role, bool included);
    void choose(TrimRole role, const std::string& sku);
    Q_INVOKABLE void moveHighlight(int delta);
    Q_INVOKABLE void toggleHighlighted();
    Q_INVOKABLE void stepProfile(int delta);
    // Updates the row's parsed length as well as the stored text; unreadable text is kept and
    // reported by lengthIsInvalid.
    void typeLength(TrimRole role, const std::string& text);
    bool lengthIsInvalid(TrimRole role) const;
    bool canAskDesign() const;
    Q_INVOKABLE void getDesignCounts();
    TrimPlanner::Settings settings() const;
    // Null means the settings can be applied; otherwise the text is a sentence to show the user.
    std::optional<std::string> setBlocker() const;

    // The view's calls, by the role's raw text.
    Q_INVOKABLE void setIncluded(const QString& role, bool included);
    Q_INVOKABLE void choose(const QString& role, const QString& sku);
    Q_INVOKABLE void typeLength(const QString& role, const QString& text);
    Q_INVOKABLE void highlight(const QString& role);

Q_SIGNALS:
    // Emitted after the state is complete, since a handler may read any property straight away.
    void changed();

private:
    // Edits to a row's tick or item must pass through here; written directly, they would leave
    // counts on show that belong to other choices.
    void changeRow(TrimRole role, const std::function<void(TrimRow&)>& change);
    // The roles in asked decide which rows receive the answer, including those for which it holds
    // no lines.
    QCoro::Task<> ask(std::stop_token stop, std::string designID, bool toeKick, std::map<TrimRole, std::string> profiles,
                      std::vector<TrimRole> asked);
    void dropDesign();

    QVariantList rowsList() const;
    QString highlightedText() const;
    bool hasDesignLink() const { return designLink_.has_value(); }
    bool hasDesign() const { return design_.has_value(); }
    QString sourceText() const;
    QString askLabel() const;
    QString designUnavailableText() const;
    QString designErrorText() const;
    QString designNoticeText() const;
    QStringList notes() const;
    QString missingText() const;
    QString setBlockerText() const;
    QString setsText() const;
    QString keyHints() const;

    // Made anew for each instance, so two openings of the sheet for one quote have different ids.
    QUuid id_ = QUuid::createUuid();
    std::vector<TrimRow> rows_;
    // Raw text by role, with an entry only once something was typed. The parsed value lives in the
    // row as typedLength.
    std::map<TrimRole, std::string> lengthTexts_;
    // The whole answer, kept for its notes and source text, while the rows hold their own share of
    // its lines. dropDesign clears both together.
    std::optional<DesignTrim> design_;
    // True from the request until its answer, its failure or dropDesign.
    bool isAskingDesign_ = false;
    std::optional<std::string> designError_;
    // Cleared when a new request starts, as is the error.
    std::optional<std::string> designNotice_;
    std::optional<TrimRole> highlighted_;
    bool pricing_ = false;
    // Fixed after construction, as is designUnavailable_, which is what lets their properties be
    // CONSTANT.
    std::optional<DesignLink> designLink_;
    std::optional<std::string> designUnavailable_;
    std::vector<InventoryItem> catalog_;
    Lines lines_;
    AskDesign askDesign_;
    // The latest request; cancelled when the choices change under it and when the model is
    // destroyed.
    std::optional<ModelTask> designTask_;
    // Goes up by one for each change of tick or item and never down, so a request can tell that
    // the choices it was sent with are no longer current.
    std::int64_t choicesVersion_ = 0;
};

}  // namespace tarnel
