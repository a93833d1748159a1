/*
 * Drives the health service and then reads the bird list and a bird's record to see what became of
 * the entries there. The list test moves the frozen clock past the end of a quarantine, while the
 * record test compares the treatment rows of the timeline.
 */
#include <gtest/gtest.h>

#include "birds_ui_fixture.h"
#include "domain/health/health_service.h"
#include "screens/birds/dialogs/bird_details_controller.h"
#include "screens/birds/dialogs/bird_details_dialog.h"

// What the health book shows on the birds' own screens: the mark of a bird in
// quarantine in the list, and a bird's courses of medicine on its record.
namespace plumaris::testing {
namespace {

using Mode = ui::BirdsView::Mode;

class HealthMarksTest : public BirdsUiTest {};

TEST_F(HealthMarksTest, ABirdInQuarantineIsMarkedInTheListAtOnce) {
    const auto kept = add_bird("Kiwi", "M", "PT-1");
    const auto free = add_bird("Luna", "F", "PT-2");
    open();
    ctx().health_service().add_quarantine({kept, "2025-03-10", "2025-04-10", "compra", ""});

    // No refresh is clicked between adding the quarantine and this check: the list has to follow
    // the change by itself.
    EXPECT_EQ(row_of(Mode::active, kept).values[9], "Em quarentena");
    EXPECT_EQ(row_of(Mode::active, kept).tag, "warning");
    EXPECT_EQ(row_of(Mode::active, free).values[9], "Completa");

    // Over: no mark once its last day has passed.
    clock_.set(clock::local_time_point(2025, 4, 11));
    // Moving the clock changes only what the time is, so the list is refreshed by hand. The day is
    // 11 April, the first one after the quarantine's end on 10 April.
    click("birds.refresh");
    EXPECT_EQ(row_of(Mode::active, kept).values[9], "Completa");
}

TEST_F(HealthMarksTest, TheRecordListsTheCoursesThatReachedTheBird) {
    BirdData data = bird_data("Kiwi", "M", "PT-1");
    data.cage_no = "G3";
    const auto kiwi = *birds().create_bird(data).id;
    HealthService& health = ctx().health_service();
    health.add_treatment(
        {"Enrofloxacina", "0,2 ml", "oral", "2025-03-10", "5", "12", "bird", kiwi, "", ""});
    health.add_treatment({"Vitaminas", "", "", "2025-02-01", "1", "24", "cage", {}, "G3", ""});
    // Given to cage G9 while the bird lives in G3, so this course must stay out of its record.
    health.add_treatment({"Outra", "", "", "2025-02-01", "1", "24", "cage", {}, "G9", ""});

    auto record = ui::make_bird_record(nullptr, ctx(), ui_, kiwi);
    auto* table = record->findChild<QTreeView*>(QStringLiteral("birds.record.timeline"));
    QStringList treatments;
    for (const auto& row : static_cast<ui::RowTableModel*>(table->model())->rows()) {
        // The timeline mixes kinds of entry; column 1 tells the kind, column 0 the date and column
        // 2 the description.
        if (row.values[1] == "Tratamento") {
            treatments << row.values[0] + " " + row.values[2];
        }
    }
    // The February course comes first although it was added second. An interval of 24 hours reads
    // as once a day, one of 12 as every 12 hours.
    EXPECT_EQ(treatments,
              (QStringList{"2025-02-01 Vitaminas, 1 dia uma vez por dia · Gaiola G3",
                           "2025-03-10 Enrofloxacina 0,2 ml (oral), 5 dias a cada 12 horas"}));
}

}  // namespace
}  // namespace plumaris::testing
