#pragma once

#include "core/catalog/InventoryItem.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace tarnel {

class AppModel;
class QuoteModel;

// The quote's lines as the composer's line section draws them at one moment: one row per line
// with its texts and stock badge, and above them the stock header, the shortage banner and the
// counts. The lines' stock statuses are kept between draws, and an edit works out again only those
// it could change (`QuoteStockStatusKeeper`). A change of the quote or of its stock updates the
// rows in place, announcing only the texts that changed, so the field being typed in keeps its
// delegate and its focus; rows move, come and go one by one.
class QuoteLineList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* appModel READ appModel WRITE setAppModel NOTIFY sourcesChanged)
    Q_PROPERTY(tarnel::QuoteModel* quote READ quote WRITE setQuote NOTIFY sourcesChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY summaryChanged)
    Q_PROPERTY(bool canAssemble READ canAssemble NOTIFY summaryChanged)
    Q_PROPERTY(bool canUnassemble READ canUnassemble NOTIFY summaryChanged)
    Q_PROPERTY(bool hasHeader READ hasHeader NOTIFY summaryChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY summaryChanged)
    Q_PROPERTY(QString headerTone READ headerTone NOTIFY summaryChanged)
    Q_PROPERTY(QString headerRefreshTitle READ headerRefreshTitle NOTIFY summaryChanged)
    Q_PROPERTY(QString headerRefreshHelp READ headerRefreshHelp NOTIFY summaryChanged)
    Q_PROPERTY(bool hasBanner READ hasBanner NOTIFY summaryChanged)
    Q_PROPERTY(QString bannerSummary READ bannerSummary NOTIFY summaryChanged)
    Q_PROPERTY(QString bannerDetail READ bannerDetail NOTIFY summaryChanged)
    Q_PROPERTY(bool bannerAnyOut READ bannerAnyOut NOTIFY summaryChanged)
    Q_PROPERTY(QString counts READ counts NOTIFY summaryChanged)
public:
    enum Role {
        lineIDRole = Qt::UserRole + 1,
        titleRole,
        nameRole,
        linkedRole,
        quantityTextRole,
        rateTextRole,
        totalTextRole,
        canMoveUpRole,
        canMoveDownRole,
        hasBadgeRole,
        badgeLabelRole,
        badgeNoteRole,
        badgeHelpRole,
        badgeSymbolsRole,
        badgeSpinningRole,
        badgeTintRole,
        badgeAttentionRole,
        badgeStaleRole,
        stockTintRole,
        itemIDRole,
        catalogItemRole,
        // Whether the row has a name under its SKU: a view reads it without copying the name.
        hasNameRole,
        // The line's key among all lines of the panel ("quote:" and its identifier), for its quick look
        // and item actions: made here once, not joined in the view at every bind.
        keyRole,
    };

    // What one row shows. Tints are "secondary", "warning" or "danger".
    struct Row {
        QString lineID;
        QString key;
        // The SKU, or the name when the SKU is empty.
        QString title;
        // The name under the SKU; empty when the title is the name.
        QString name;
        bool linked = false;
        QString quantityText;
        // Empty while the line has no rate.
        QString rateText;
        QString totalText;
        bool canMoveUp = false;
        bool canMoveDown = false;
        bool hasBadge = false;
        QString badgeLabel;
        // "· as of 9:41 AM" for a stale figure.
        QString badgeNote;
        QString badgeHelp;
        QStringList badgeSymbols;
        bool badgeSpinning = false;
        QString badgeTint;
        bool badgeAttention = false;
        bool badgeStale = false;
        // The colour of the bar beside a line that is out of stock or short; empty for none.
        QString stockTint;
        // The line's catalog item, which its quick look and item actions show; none when unknown.
        // Shared, as rows move whenever lines above them come or go and an item is large; compared
        // by what it holds.
        struct CatalogItem {
            std::shared_ptr<const InventoryItem> held;
            explicit operator bool() const { return held != nullptr; }
            const InventoryItem& operator*() const { return *held; }
            const InventoryItem* operator->() const { return held.get(); }
            friend bool operator==(const CatalogItem& a, const CatalogItem& b)
            {
                return a.held == b.held || (a.held && b.held && *a.held == *b.held);
            }
        };
        CatalogItem item;

        friend bool operator==(const Row&, const Row&) = default;
    };

    explicit QuoteLineList(QObject* parent = nullptr);
    ~QuoteLineList() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    AppModel* appModel() const { return app_; }
    void setAppModel(AppModel* model);
    QuoteModel* quote() const { return quote_; }
    void setQuote(QuoteModel* quote);

    int count() const { return static_cast<int>(rows_.size()); }
    const Row& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
    bool canEdit() const { return canEdit_; }
    bool canAssemble() const { return canAssemble_; }
    bool canUnassemble() const { return canUnassemble_; }
    bool hasHeader() const { return !headerText_.isEmpty(); }
    const QString& headerText() const { return headerText_; }
    const QString& headerTone() const { return headerTone_; }
    const QString& headerRefreshTitle() const { return headerRefreshTitle_; }
    const QString& headerRefreshHelp() const { return headerRefreshHelp_; }
    bool hasBanner() const { return !bannerSummary_.isEmpty(); }
    const QString& bannerSummary() const { return bannerSummary_; }
    const QString& bannerDetail() const { return bannerDetail_; }
    bool bannerAnyOut() const { return bannerAnyOut_; }
    const QString& counts() const { return counts_; }

    // A committed quantity field: text that reads as a number in the user's locale (zero and
    // negative included) sets the quantity; anything else changes nothing.
    Q_INVOKABLE void commitQuantity(const QString& lineID, const QString& text);
    // A committed rate field: a number sets the rate, an emptied field removes it, and text that
    // does not read as a number keeps it.
    Q_INVOKABLE void commitRate(const QString& lineID, const QString& text);
    Q_INVOKABLE void moveLine(const QString& lineID, int offset);
    Q_INVOKABLE void removeLine(const QString& lineID);
    // Switches every line to its assembled (or unassembled) counterpart.
    Q_INVOKABLE void convert(bool assembled);
    // Draws the list again at the clock's time: stock ages and staleness move on.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void sourcesChanged();
    void countChanged();
    void summaryChanged();
    // Rows came, went or moved: a view lays itself out at once, so what it shows is the list.
    void rowsPlaced();

private:
    struct Drawn;

    void connectSources();
    // Brings the rows to the quote as it stands; the catalog items are looked up again only after
    // `refresh` or for the lines whose item may have changed.
    void draw();
    // Brings the rows to `next`: removals, moves and insertions one by one, then the changed roles.
    void applyRows(std::vector<Row> next);
    void announceChanges(int index, const Row& before, const Row& after);

    QPointer<AppModel> app_;
    QPointer<QuoteModel> quote_;
    std::vector<QMetaObject::Connection> connections_;
    std::vector<Row> rows_;
    std::unique_ptr<Drawn> drawn_;
    bool canEdit_ = false;
    bool canAssemble_ = false;
    bool canUnassemble_ = false;
    QString headerText_;
    QString headerTone_;
    QString headerRefreshTitle_;
    QString headerRefreshHelp_;
    QString bannerSummary_;
    QString bannerDetail_;
    bool bannerAnyOut_ = false;
    QString counts_;
};

}  // namespace tarnel
