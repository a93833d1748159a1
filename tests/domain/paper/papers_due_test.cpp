/*
 * Checks the notices about a breeder's papers: the text on the licence's expiry and the reminder
 * of last year's movement record. The first two tests call the alert functions directly with a
 * fixed "today", so they need no database. The third goes through the yearly record service, where
 * exporting a year counts as writing its record and so changes the next due_notices answer; its
 * steps depend on their order.
 */
#include <gtest/gtest.h>

#include "domain/alerts/papers_alerts.h"
#include "domain/paper/yearly_record.h"
#include "store/database.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

TEST(PapersDue, TheLicenceIsAnnouncedFrom60DaysBeforeItsExpiry) {
    const std::pair<const char*, const char*> cases[] = {
        {"2025-05-01", ""},  // 61 days ahead
        {"2025-04-30", "Licença expira em 60 dias"},
        {"2025-03-02", "Licença expira em 1 dia"},
        {"2025-03-01", "Licença expira hoje"},
        {"2025-02-28", "Licença expirada"},
        {"", ""},
        {"31/12/2025", ""},
    };
    for (const auto& [expiry, notice] : cases) {
        // An absent notice becomes an empty string, so an empty expected text covers an expiry too
        // far ahead, a blank one and one not written as year-month-day.
        EXPECT_EQ(alerts::licence_notice(expiry, "2025-03-01").value_or(""), notice) << expiry;
    }
}

TEST(PapersDue, TheYearlyRecordIsRemindedInJanuaryAndFebruaryUntilWritten) {
    const struct {
        const char* today;
        std::set<int> written;
        const char* reminder;
    } cases[] = {
        {"2025-01-01", {}, "Registo de movimentos de 2024 até 28 de fevereiro"},
        {"2025-02-28", {2023}, "Registo de movimentos de 2024 até 28 de fevereiro"},
        {"2025-02-10", {2024}, ""},
        {"2025-03-01", {}, ""},
        {"2025-12-31", {}, ""},
    };
    for (const auto& c : cases) {
        // The record asked for is that of the year before today's: on 2025-02-28 a record of 2023
        // leaves the reminder standing, while on 2025-02-10 one of 2024 silences it.
        EXPECT_EQ(alerts::yearly_record_reminder(c.today, c.written).value_or(""), c.reminder)
            << c.today;
    }
}

class PapersDueServiceTest : public ContextTest {};

TEST_F(PapersDueServiceTest, WritingTheRecordEndsItsReminderAndTheLicenceIsReadFromTheBreeder) {
    clock::FrozenClock frozen(2025, 2, 10);
    add_species("Canários");
    ctx().db().save_breeder_info({{"licence_expiry", "2025-03-12"}});
    YearlyRecordService& record = ctx().yearly_record();
    // Recording starts after the breeder's details are saved, so the count at the end covers just
    // the steps below.
    EventRecorder events(ctx().event_bus(), {events::PAPERS_DUE_CHANGED});
    EXPECT_EQ(record.due_notices("2025-02-10"),
              (std::vector<std::string>{"Licença expira em 30 dias",
                                        "Registo de movimentos de 2024 até 28 de fevereiro"}));
    // A record of another year is no record of 2024.
    record.export_csv(dir_.path() / "registo_2023.csv", 2023);
    EXPECT_EQ(record.due_notices("2025-02-10").size(), 2u);
    record.export_xlsx(dir_.path() / "registo_2024.xlsx", 2024);
    EXPECT_EQ(record.due_notices("2025-02-10"),
              (std::vector<std::string>{"Licença expira em 30 dias"}));
    EXPECT_EQ(events.names().size(), 2u);
}

}  // namespace
}  // namespace plumaris::testing
