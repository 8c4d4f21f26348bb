#pragma once

#include "core/common/Decimal.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records of a large-cash report (IRS Form 8300). The server keeps every report; these only
// carry one to and from the screen.
namespace tarnel::CashReport {

// The reporting threshold in US dollars. Whether a report is required is the server's decision.
inline const Decimal threshold = Decimal(10000);

enum class Kind { required, voluntary };
enum class State { needed, draft, submitted, filed, notRequired, voided, unknown };
enum class TinKind { ssn, itin, ein, refused, noneAlien };
enum class IDType { driversLicense, passport, stateID, alienRegistration, other };
enum class PartyKind { individual, organization };
enum class TransactionType { a, b, i, j };

// The wire words of each enumeration, and the case of a wire word (nothing for a word not listed).
std::string_view rawValue(Kind value);
std::string_view rawValue(State value);
std::string_view rawValue(TinKind value);
std::string_view rawValue(IDType value);
std::string_view rawValue(PartyKind value);
std::string_view rawValue(TransactionType value);
template <class Enumeration>
std::optional<Enumeration> fromRawValue(std::string_view raw);
template <> std::optional<Kind> fromRawValue<Kind>(std::string_view raw);
template <> std::optional<State> fromRawValue<State>(std::string_view raw);
template <> std::optional<TinKind> fromRawValue<TinKind>(std::string_view raw);
template <> std::optional<IDType> fromRawValue<IDType>(std::string_view raw);
template <> std::optional<PartyKind> fromRawValue<PartyKind>(std::string_view raw);
template <> std::optional<TransactionType> fromRawValue<TransactionType>(std::string_view raw);

std::string_view title(TinKind value);
std::string_view title(IDType value);
std::string_view title(PartyKind value);
std::string_view title(TransactionType value);
// SSN, ITIN and EIN carry a number; a refused TIN and a nonresident alien's do not.
bool hasNumber(TinKind value);

// Every case, in the order the editor offers them.
inline constexpr std::array allTinKinds{TinKind::ssn, TinKind::itin, TinKind::ein, TinKind::refused, TinKind::noneAlien};
inline constexpr std::array allIDTypes{IDType::driversLicense, IDType::passport, IDType::stateID,
                                       IDType::alienRegistration, IDType::other};
inline constexpr std::array allPartyKinds{PartyKind::individual, PartyKind::organization};
inline constexpr std::array allTransactionTypes{TransactionType::a, TransactionType::b, TransactionType::i,
                                                TransactionType::j};
// The TIN kinds offered for a person or an individual party, and for an organization.
inline constexpr std::array individualTinKinds{TinKind::ssn, TinKind::itin, TinKind::refused, TinKind::noneAlien};
inline constexpr std::array organizationTinKinds{TinKind::ein, TinKind::refused, TinKind::noneAlien};

// Field limits in user-perceived characters, counted after trimming both ends.
namespace Limit {
inline constexpr std::size_t name = 35;
inline constexpr std::size_t occupation = 25;
inline constexpr std::size_t middleInitial = 1;
inline constexpr std::size_t idNumber = 25;
inline constexpr std::size_t description = 120;
inline constexpr std::size_t comments = 720;
inline constexpr std::size_t reason = 700;

// The trimmed text's user-perceived characters.
std::size_t length(std::string_view text);
}  // namespace Limit

struct Summary {
    std::string id;
    Kind kind = Kind::required;
    State state = State::unknown;
    bool suspicious = false;
    std::optional<std::string> dueOn;
    Decimal totalCash;
    std::optional<std::string> tinLast4;
    bool canEdit = false;
    long long version = 0;

    // The report still waits for its details.
    bool needsIntake() const { return state == State::needed || state == State::draft; }

    friend bool operator==(const Summary&, const Summary&) = default;
};

struct Status {
    std::string checkoutID;
    std::string customerName;
    Decimal charge;
    Decimal priorCash;
    bool paidCash = false;
    bool warning = false;
    bool required = false;
    std::optional<Summary> report;

    friend bool operator==(const Status&, const Status&) = default;
};

struct Tin {
    TinKind kind = TinKind::ssn;
    std::string value;
    std::string note;

    friend bool operator==(const Tin&, const Tin&) = default;
};

struct Address {
    std::string street;
    std::string city;
    std::string state;
    std::string zip;
    std::string country = "US";

    // The country, trimmed and upper-cased, is empty, "US" or "USA".
    bool isUS() const;

    friend bool operator==(const Address&, const Address&) = default;
};

struct IDDocument {
    IDType type = IDType::driversLicense;
    std::string other;
    std::string issuer;
    std::string number;

    friend bool operator==(const IDDocument&, const IDDocument&) = default;
};

struct Person {
    std::string lastName;
    std::string firstName;
    std::string middleInitial;
    // "MM/DD/YYYY" while edited, "YYYY-MM-DD" on the wire.
    std::string dob;
    Tin tin;
    Address address;
    std::string occupation;
    IDDocument id;

    friend bool operator==(const Person&, const Person&) = default;
};

struct OnBehalf {
    PartyKind kind = PartyKind::individual;
    std::string lastName;
    std::string firstName;
    std::string middleInitial;
    std::string organization;
    std::string dba;
    Tin tin;
    Address address;
    std::string occupation;
    // Used only when the TIN kind is `noneAlien`.
    IDDocument alienID{IDType::alienRegistration, {}, {}, {}};

    // An empty party: an organization starts with an EIN, an individual with an SSN.
    static OnBehalf empty(PartyKind kind);

    friend bool operator==(const OnBehalf&, const OnBehalf&) = default;
};

struct Foreign {
    Decimal amount;
    std::string country;

    friend bool operator==(const Foreign&, const Foreign&) = default;
};

struct Transaction {
    Decimal hundreds;
    std::optional<Foreign> foreign;
    TransactionType type = TransactionType::a;
    std::string other;
    std::string description;

    friend bool operator==(const Transaction&, const Transaction&) = default;
};

struct Details {
    std::vector<Person> persons{Person{}};
    std::vector<OnBehalf> onBehalf;
    Transaction transaction;
    std::string otherNames;
    std::string comments;

    friend bool operator==(const Details&, const Details&) = default;
};

struct Counted {
    std::string source;
    std::string id;
    std::string date;
    Decimal amount;
    std::string reference;
    bool counted = true;

    friend bool operator==(const Counted&, const Counted&) = default;
};

struct Intake {
    Summary report;
    Details details;
    std::vector<Counted> payments;

    friend bool operator==(const Intake&, const Intake&) = default;
};

}  // namespace tarnel::CashReport
