/*
 * Writes the expenses and revenues that do not come from buying or selling birds. A fixed calendar
 * of feed, vet, rings and prizes is laid down first, then random occasional entries fill the gap
 * up to the wanted number. Every entry goes through one function that counts it in the run's
 * totals only when the service accepts it, and those totals tell the filling loop when to stop.
 */
#include "demo/demo_money.h"

#include <cmath>

#include "app/app_context.h"
#include "demo/demo_catalogue.h"
#include "domain/finance/expense_service.h"
#include "domain/finance/revenue_service.h"
#include "util/errors.h"

namespace plumaris::demo {

namespace {

// A kind of entry with the range its amount is drawn from, in the currency's main unit.
struct Item {
    const char* category;
    const char* description;
    double min_amount;
    double max_amount;
};

const Item MONTHLY_FEED = {"Ração", "Mistura de sementes", 18, 45};
const Item QUARTERLY_VET = {"Veterinário", "Consulta e desparasitação", 25, 80};
const Item YEARLY_RINGS = {"Outros", "Anilhas da época", 30, 90};

// Built once and never changed, so an item picked from it can be held by reference.
const std::vector<Item>& occasional_expenses() {
    static const std::vector<Item> items = {
        {"Ração", "Papa de criação", 9, 22},
        {"Ração", "Mistura germinada", 6, 15},
        {"Ração", "Grit e areia", 4, 10},
        {"Medicamentos", "Vitaminas", 7, 18},
        {"Medicamentos", "Antibiótico", 12, 30},
        {"Acessórios", "Ninhos de madeira", 15, 40},
        {"Acessórios", "Comedouros e bebedouros", 10, 28},
        {"Acessórios", "Poleiros", 6, 16},
        {"Outros", "Desinfetante do viveiro", 8, 20},
    };
    return items;
}

const std::vector<Item>& occasional_revenues() {
    static const std::vector<Item> items = {
        {"Serviços", "Anilhagem para outro criador", 10, 35},
        {"Reserva", "Sinal de reserva de crias", 20, 60},
    };
    return items;
}

// Rounded to cents: a draw of 18.237 becomes 1823.7, then 1824, then 18.24.
double amount(DemoRun& run, const Item& item) {
    return std::round(run.rng.real(item.min_amount, item.max_amount) * 100) / 100;
}

std::string month_name(Day day) {
    static const char* const names[] = {"janeiro",  "fevereiro", "março",    "abril",
                                        "maio",     "junho",     "julho",    "agosto",
                                        "setembro", "outubro",   "novembro", "dezembro"};
    // Months count from 1 and the array from 0, so March, month 3, reads index 2.
    return names[static_cast<unsigned>(std::chrono::year_month_day{day}.month()) - 1];
}

// Writes one entry; a duplicate of an entry already written is refused by the
// service before anything is stored, and simply left out.
bool record(DemoRun& run, bool revenue, Day day, const std::string& category,
            const std::string& description, double value) {
    EntryInput input;
    input.entry_date = DemoRun::iso(day);
    input.category = category;
    input.description = description;
    input.amount = DemoRun::money(value);
    try {
        if (revenue) {
            run.context.revenue_service().create_revenue(input);
            // Counted after the call, so an entry that throws leaves the totals as they were.
            ++run.totals.revenues;
        } else {
            run.context.expense_service().create_expense(input);
            ++run.totals.expenses;
        }
        return true;
    } catch (const ValidationError&) {
        // Any validation error ends here, while other exceptions pass on to the caller.
        return false;
    }
}

}  // namespace

// The calendar is written in full even when it goes past the target; only the occasional entries
// are held to it.
void add_running_money(DemoRun& run, Day since, int target, int already) {
    // The totals run over the whole demo, so what this call wrote is the difference from this
    // starting value.
    const int before = run.totals.expenses + run.totals.revenues;
    auto written = [&] { return run.totals.expenses + run.totals.revenues - before; };
    // The day must exist in the month, which holds for the fixed days used below, none later than
    // the 20th.
    auto on = [&](std::chrono::year_month month, unsigned day) {
        return Day{month / std::chrono::day{day}};
    };

    // The calendar of the year: feed every month, the vet every quarter, the
    // season's rings in January and the exhibition prizes in November.
    const std::chrono::year_month last = std::chrono::year_month_day{run.today}.year() /
                                         std::chrono::year_month_day{run.today}.month();
    // Goes by whole months, from the one holding `since` to the current one, both included; days
    // outside the period are dropped later.
    for (auto month =
             std::chrono::year_month_day{since}.year() / std::chrono::year_month_day{since}.month();
         month <= last; month += std::chrono::months{1}) {
        const unsigned number = static_cast<unsigned>(month.month());
        const std::string year = std::to_string(static_cast<int>(month.year()));
        // Trims the first and last months: with `since` on 20 March, the March feed falls too
        // early and is left out. Its amount has been drawn by then, so a skipped entry still moves
        // the generator on.
        auto maybe = [&](Day day, bool revenue, const std::string& category,
                         const std::string& description, double value) {
            if (day >= since && day <= run.today) {
                record(run, revenue, day, category, description, value);
            }
        };
        maybe(on(month, 2 + static_cast<unsigned>(run.rng.between(0, 4))), false,
              MONTHLY_FEED.category,
              std::string(MONTHLY_FEED.description) + " (" + month_name(on(month, 1)) + " " + year +
                  ")",
              amount(run, MONTHLY_FEED));
        // True for months 1, 4, 7 and 10.
        if (number % 3 == 1) {
            maybe(on(month, 14), false, QUARTERLY_VET.category, QUARTERLY_VET.description,
                  amount(run, QUARTERLY_VET));
        }
        if (number == 1) {
            maybe(on(month, 10), false, YEARLY_RINGS.category,
                  std::string(YEARLY_RINGS.description) + " " + year, amount(run, YEARLY_RINGS));
        }
        if (number == 11) {
            maybe(on(month, 20), true, "Prémios", run.rng.pick(exhibitions()) + " " + year,
                  std::round(run.rng.real(15, 120)));
        }
    }

    // With a target of 100 and 30 already there, the goal is 70. If the calendar wrote 40, the
    // loop seeks 30 more in at most 210 attempts. The limit is needed because refused duplicates
    // do not count, and a short period could run out of new ones. A goal of zero or less skips the
    // loop.
    const int goal = target - already;
    for (int attempts = 0; written() < goal && attempts < goal * 3; ++attempts) {
        add_occasional_entry(run, since);
    }
}

bool add_occasional_entry(DemoRun& run, Day since) {
    // `since` must not be later than today, or the range for the draw would be upside down.
    const int span = static_cast<int>((run.today - since).count());
    const Day day = since + days(run.rng.between(0, span));
    // About one entry in twelve is a revenue; the rest are expenses.
    const bool revenue = run.rng.chance(0.08);
    const Item& item =
        revenue ? run.rng.pick(occasional_revenues()) : run.rng.pick(occasional_expenses());
    return record(run, revenue, day, item.category, item.description, amount(run, item));
}

}  // namespace plumaris::demo
