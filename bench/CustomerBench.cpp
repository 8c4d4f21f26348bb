// The Customers mode searches the whole directory on every key press, and reads its snapshot at
// every start.
#include "BenchOnce.h"
#include "core/customers/CustomerSearchIndex.h"
#include "core/storage/CustomerStore.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tarnel {
namespace {

// A deterministic directory shaped like a retailer's: people and companies, e-mails, phones, some
// contact persons and addresses, and a few inactive customers.
std::vector<Customer> directory(std::size_t count)
{
    static constexpr std::array<const char*, 10> firsts{"Maren", "Theo", "Ines", "José", "Ada",
                                                        "Liam",  "Noor", "Zoë",  "Ravi", "Elena"};
    static constexpr std::array<const char*, 10> lasts{"Holloway", "Brandt", "Okafor",  "Peña", "Lane",
                                                       "Murphy",   "Haddad", "Fischer", "Iyer", "Costa"};
    static constexpr std::array<const char*, 6> trades{"Kitchens", "Builders", "Renovations",
                                                       "Cabinets", "Homes",    "Design"};
    std::vector<Customer> customers;
    customers.reserve(count);
    for (std::size_t number = 0; number < count; ++number) {
        Customer customer;
        customer.id = std::to_string(4'000'000 + number);
        const std::string person = std::string(firsts[number % 10]) + " " + lasts[(number / 10) % 10];
        customer.company =
            std::string(lasts[(number / 7) % 10]) + " " + trades[number % 6] + " " + std::to_string(number);
        customer.name = number % 3 == 0 ? customer.company : person + " " + std::to_string(number);
        customer.contactName = person;
        customer.email = "contact" + std::to_string(number) + "@example.com";
        customer.phone = "(555) " + std::to_string(100 + number % 900) + "-" + std::to_string(1000 + number % 9000);
        if (number % 4 == 0) customer.mobile = "555-" + std::to_string(2000 + number % 7000);
        customer.status = number % 25 == 0 ? "inactive" : "active";
        customer.billingAddress = std::to_string(number) + " Main St\nMillbrook, NY 12545";
        customer.deliveryAddress = std::to_string(number) + " Main St, Millbrook, NY 12545";
        if (number % 5 == 0)
            customer.people.push_back({.id = std::to_string(number),
                                       .name = person,
                                       .email = "p" + std::to_string(number) + "@example.org",
                                       .phone = customer.phone,
                                       .mobile = "",
                                       .isPrimary = true});
        customer.fetchedAt = Date::fromReferenceSeconds(800'000'000);
        customers.push_back(std::move(customer));
    }
    return customers;
}

const CustomerSearchIndex& directoryIndex()
{
    static const CustomerSearchIndex index(directory(bench::items(20'000)));
    return index;
}

// Each key press of a typed name, an e-mail fragment and a phone's last digits.
void customerSearchPerKey(benchmark::State& state)
{
    const CustomerSearchIndex& index = directoryIndex();
    static const std::array<std::string, 4> typed{"maren holloway", "contact1999@exa", "555 4321", "qqqqqqqq"};
    const std::string& text = typed[static_cast<std::size_t>(state.range(0))];
    std::size_t found = 0;
    for (auto _ : state) {
        for (std::size_t length = 1; length <= text.size(); ++length)
            found += index.search(std::string_view(text).substr(0, length), false).size();
        benchmark::DoNotOptimize(found);
    }
    // Items are key presses: the time per item is the time per key.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(customerSearchPerKey)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void customerIndexBuild(benchmark::State& state)
{
    const std::vector<Customer> customers = directory(bench::items(20'000));
    for (auto _ : state) benchmark::DoNotOptimize(CustomerSearchIndex(customers).size());
}
BENCHMARK(customerIndexBuild)->Unit(benchmark::kMillisecond);

// A full record read for one customer, laid over its directory entry as the detail read does.
void customerIndexReplace(benchmark::State& state)
{
    const std::vector<Customer> customers = directory(bench::items(20'000));
    CustomerSearchIndex index(customers);
    Customer detail = customers[customers.size() / 2];
    detail.shippingAddress = "10000 Main St\nMillbrook, NY 12545";
    detail.isDetail = true;
    std::size_t turn = 0;
    for (auto _ : state) {
        // Every other read renames the customer, which moves it in the name order.
        detail.name = customers[customers.size() / 2].name + (++turn % 2 == 0 ? "" : " Renamed");
        benchmark::DoNotOptimize(index.replace(detail));
    }
}
BENCHMARK(customerIndexReplace)->Unit(benchmark::kMillisecond);

// Reading a stored directory of 20,000 customers from its file, as a start does.
void customerSnapshotRead(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarnel-customer-bench";
    std::filesystem::create_directories(folder);
    const CustomerStore store(folder);
    store.save(CustomerSnapshot{.organizationID = "100",
                                .region = ZohoRegion::us,
                                .customers = directory(bench::items(20'000)),
                                .syncedAt = Date::fromReferenceSeconds(800'000'000)});
    for (auto _ : state) benchmark::DoNotOptimize(store.load("100", ZohoRegion::us)->customers.size());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder / "customers-v1.json"));
    std::filesystem::remove_all(folder);
}
BENCHMARK(customerSnapshotRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel
