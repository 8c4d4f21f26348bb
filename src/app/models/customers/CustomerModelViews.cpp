// What the customer pane reads of the directory: customers as maps, the count line and the dates.
#include "app/models/customers/CustomerModel.h"

#include "app/platform/QtText.h"

#include <QLocale>
#include <QTimeZone>

namespace tarnel {

namespace {

// The fraction of a second survives down to milliseconds and the rest is cut off: 12.3456 seconds
// become 12345 ms.
QDateTime localTime(Date date)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(date.unixSeconds() * 1000.0),
                                          QTimeZone::systemTimeZone());
}

// Both the result rows and the selected customer are built here, so a key renamed or dropped
// changes both for the views. `demo` affects only the freshness line.
QVariantMap customerMap(const Customer& customer, bool demo)
{
    QVariantList people;
    for (const CustomerPerson& person : customer.people) {
        people.append(QVariantMap{{QStringLiteral("name"), qtText(person.name)},
                                  {QStringLiteral("email"), qtText(person.email)},
                                  {QStringLiteral("phone"), qtText(person.phone)},
                                  {QStringLiteral("mobile"), qtText(person.mobile)}});
    }
    // The row's contact line: the e-mail, else the phone, else the mobile.
    const std::string& contact =
        !customer.email.empty() ? customer.email : (!customer.phone.empty() ? customer.phone : customer.mobile);
    // Stays as it is in demo mode, where the fetch time is not shown.
    QString freshness = QStringLiteral("Fictional demo customer. These are not your Zoho records.");
    if (!demo) {
        const QDateTime fetched = localTime(customer.fetchedAt);
        const QLocale locale;
        // A full record and a directory entry get different words, because an entry only tells
        // when the list was read. The date follows the user's locale, while the time keeps one
        // fixed pattern with seconds.
        freshness =
            (customer.isDetail ? QStringLiteral("Customer checked: ") : QStringLiteral("Directory snapshot: ")) +
            locale.toString(fetched.date(), QLocale::ShortFormat) + QStringLiteral(", ") +
            locale.toString(fetched.time(), QStringLiteral("h:mm:ss AP"));
    }
    return {{QStringLiteral("id"), qtText(customer.id)},
            {QStringLiteral("name"), qtText(customer.name)},
            {QStringLiteral("company"), qtText(customer.company)},
            {QStringLiteral("contactName"), qtText(customer.contactName)},
            {QStringLiteral("email"), qtText(customer.email)},
            {QStringLiteral("phone"), qtText(customer.phone)},
            {QStringLiteral("mobile"), qtText(customer.mobile)},
            {QStringLiteral("contactLine"), qtText(contact)},
            {QStringLiteral("billingAddress"), qtText(customer.billingAddress)},
            {QStringLiteral("shippingAddress"), qtText(customer.shippingAddress)},
            {QStringLiteral("isActive"), customer.isActive()},
            {QStringLiteral("isDetail"), customer.isDetail},
            {QStringLiteral("people"), people},
            {QStringLiteral("freshness"), freshness}};
}

}  // namespace

QVariantList CustomerModel::resultList() const
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(results_.size()));
    // Every read builds all the maps again, at most `resultLimit` of them when the search keeps to
    // its limit.
    for (const Customer& customer : results_) list.append(customerMap(customer, isDemo()));
    return list;
}

// An empty map, not a null value, stands for no selection, so views test for a key.
QVariantMap CustomerModel::selectedMap() const { return selected_ ? customerMap(*selected_, isDemo()) : QVariantMap(); }

QString CustomerModel::countLine() const
{
    // A full list may have been cut, so its size is not given as the number of matches. Below the
    // limit both numbers appear: 12 results from a directory of 340 give "12 shown · 340
    // customers", where the second counts the whole directory whatever the search.
    if (results_.size() == resultLimit) return QStringLiteral("First 100 matches \u00B7 refine search");
    return QStringLiteral("%1 shown \u00B7 %2 customers").arg(results_.size()).arg(allCustomers_.size());
}

// An invalid date and time means that no sync is known.
QDateTime CustomerModel::lastSyncTime() const { return lastSync() ? localTime(*lastSync()) : QDateTime(); }

}  // namespace tarnel
