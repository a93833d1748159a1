/*
 * Runs the health page with its real controller and services, under a clock frozen at 2025-03-12,
 * and compares the two lists and the day's lines as text. One test works through the forms:
 * answers are queued, a button is clicked, and the scripted dialogs fill in the fields while the
 * click is still running. The other adds records through the service, refreshes the page and sends
 * filter requests over the event bus. Dates in both are chosen around the frozen day, so moving
 * the clock changes nearly all the expected texts.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

#include "domain/birds/bird_service.h"
#include "domain/health/health_service.h"
#include "screens/health/health_controller.h"
#include "screens/health/health_view.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/row_table_model.h"
#include "ui/statusbar.h"
#include "util/clock.h"

// The "Saúde" page: a course for a cage and a quarantine entered through their
// forms, the day's lines, and a removal.
namespace plumaris::testing {
namespace {

// Builds the page by hand in a plain window. The window owns the view and the status bar as Qt
// children, while view_ and statusbar_ merely point at them. The controller is made last, since it
// is given references to the view, the status bar and the scripted answers.
class HealthPageTest : public ContextTest {
  protected:
    HealthPageTest() {
        add_species("Canários");
        // Both birds share cage G1, which is why a course for that cage later counts two birds.
        for (const char* ring : {"PT-A", "PT-B"}) {
            BirdData data;
            data.ring_number = ring;
            data.cage_no = "G1";
            ctx().bird_service().create_bird(data);
        }
        window_ = std::make_unique<QWidget>();
        window_->resize(1366, 768);
        auto* layout = new QVBoxLayout(window_.get());
        view_ = new ui::HealthView(window_.get());
        statusbar_ = new ui::StatusBar(window_.get());
        layout->addWidget(view_);
        layout->addWidget(statusbar_);
        controller_ = std::make_unique<ui::HealthController>(*view_, ctx(), *statusbar_, ui_);
        window_->show();
    }
    ~HealthPageTest() override {
        // The controller was given references to widgets that the window deletes, so it has to go
        // first.
        controller_.reset();
        window_.reset();
    }

    void click(const char* name, QWidget* within = nullptr) {
        auto* button = (within ? within : view_)->findChild<QPushButton*>(QLatin1String(name));
        // A failed ASSERT leaves this helper, not the calling test, but it does keep the click
        // from reaching a null button.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    template <class T>
    static T* field(QDialog& form, const char* name) {
        return form.template findChild<T*>(QLatin1String(name));
    }
    QString label(const char* name) {
        return view_->findChild<QLabel*>(QLatin1String(name))->text();
    }
    // Flattens each row to its cells joined by bars and its tag in brackets, so one comparison
    // checks order, text and tag. An empty last cell shows as a bar followed by two spaces, as in
    // "Gaiola G1 |  [today]".
    static QStringList rows(const ui::RowTableModel& model) {
        QStringList out;
        for (const auto& row : model.rows()) {
            out << row.values.join(QStringLiteral(" | ")) + QStringLiteral(" [") + row.tag +
                       QStringLiteral("]");
        }
        return out;
    }

    // Declared among the members, so it is already frozen when the constructor body creates the
    // birds and the page.
    clock::FrozenClock clock_{2025, 3, 12};
    ScriptedInteraction ui_;
    std::unique_ptr<QWidget> window_;
    ui::HealthView* view_ = nullptr;
    ui::StatusBar* statusbar_ = nullptr;
    std::unique_ptr<ui::HealthController> controller_;
};

TEST_F(HealthPageTest, ACourseForACageAndAQuarantineShowInTheListsAndTodaysLines) {
    QString start_offered;
    // The first try without a product is refused and the form opens again as typed.
    ui_.answer_dialog([&](QDialog& form) {
        start_offered = field<QLineEdit>(form, "health.treatment.start")->text();
        field<QLineEdit>(form, "health.treatment.dose")->setText(QStringLiteral("2 gotas"));
        QTest::mouseClick(field<QPushButton>(form, "dialog.save"), Qt::LeftButton);
        return QDialog::Accepted;
    });
    QString dose_kept;
    ui_.answer_dialog([&](QDialog& form) {
        dose_kept = field<QLineEdit>(form, "health.treatment.dose")->text();
        field<QLineEdit>(form, "health.treatment.product")->setText(QStringLiteral("Vitamina A"));
        field<QLineEdit>(form, "health.treatment.route")->setText(QStringLiteral("água"));
        auto* interval = field<QComboBox>(form, "health.treatment.interval");
        // Choices are picked by their visible text. A text that is not in the list gives index -1,
        // which clears the choice instead of selecting one.
        interval->setCurrentIndex(interval->findText(QStringLiteral("a cada 12 horas")));
        auto* target = field<QComboBox>(form, "health.treatment.target");
        target->setCurrentIndex(target->findText(QStringLiteral("Uma gaiola")));
        field<QLineEdit>(form, "health.treatment.cage")->setText(QStringLiteral("G1"));
        QTest::mouseClick(field<QPushButton>(form, "dialog.save"), Qt::LeftButton);
        return QDialog::Accepted;
    });
    click("health.treatments.new");
    EXPECT_EQ(start_offered, "2025-03-12");
    EXPECT_EQ(dose_kept, "2 gotas");
    // Exactly one box means that the first save was refused and the second went through without a
    // message.
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, "O campo \"Produto\" é obrigatório.");

    // The start is left as the form offers it. The row expected below shows that this is the
    // frozen day, 2025-03-12.
    ui_.answer_dialog([](QDialog& form) {
        auto* bird = field<QComboBox>(form, "health.quarantine.bird");
        bird->setCurrentIndex(bird->findText(QStringLiteral("PT-B")));
        field<QLineEdit>(form, "health.quarantine.end")->setText(QStringLiteral("2025-03-13"));
        QTest::mouseClick(field<QPushButton>(form, "dialog.save"), Qt::LeftButton);
        return QDialog::Accepted;
    });
    click("health.quarantines.new");

    // No length was typed, and the course runs from the 12th to the 16th: five days, counting both
    // ends.
    EXPECT_EQ(rows(view_->treatments()),
              (QStringList{"Vitamina A | 2 gotas | água | 2025-03-12 | 2025-03-16 | a cada 12 "
                           "horas | Gaiola G1 |  [today]"}));
    EXPECT_EQ(rows(view_->quarantines()),
              (QStringList{"PT-B | 2025-03-12 | 2025-03-13 |  |  [ending]"}));
    // A dose every 12 hours gives two times in the day, 08:00 and 20:00, and the cage is followed
    // by the number of birds in it.
    EXPECT_EQ(label("health.today_doses"),
              "Tratamentos hoje:\n• Vitamina A 2 gotas — Gaiola G1 (2 aves): 08:00, 20:00");
    EXPECT_EQ(label("health.quarantines_ending"),
              "Quarentenas a terminar:\n• PT-B — termina amanhã (2025-03-13)");

    // Removed after its question: the lines say so at once.
    auto* table = view_->findChild<QTreeView*>(QStringLiteral("health.treatments"));
    // The removal acts on the current row, so the row is chosen before the click.
    table->setCurrentIndex(table->model()->index(0, 0));
    ui_.answer_yes_no(true);
    click("health.treatments.remove");
    EXPECT_TRUE(view_->treatments().rows().empty());
    EXPECT_EQ(label("health.today_doses"), "Tratamentos hoje: nenhum.");
    // Checks that the queued yes was used, which shows that the removal did ask its question.
    EXPECT_FALSE(ui_.answers_left());
}

// A dashboard card opens the page under its filter: the list it counted keeps
// the rows its rule keeps, the other list stays whole, and the filter holds until
// it is cleared or the species changes.
TEST_F(HealthPageTest, ACardsFilterNarrowsItsListUntilClearedOrTheSpeciesChanges) {
    // Kept so that the test can come back to this species after another one is added.
    const std::int64_t species = *ctx().current_collection_id();
    const std::vector<Bird> birds = ctx().bird_service().list_birds();
    HealthService& health = ctx().health_service();
    // Adds a course for the whole species with a dose every 48 hours. The product, the start and
    // the length in days are what vary.
    const auto course = [&](const char* product, const char* start, const char* days) {
        health.add_treatment({product, "", "", start, days, "48", "species", std::nullopt, "", ""});
    };
    course("Hoje", "2025-03-10", "5");    // every other day: the 10th, 12th, 14th
    course("Amanhã", "2025-03-11", "5");  // the 11th, 13th: none today
    // Three days from 1 February: over long before the frozen day, but still listed while no
    // filter is on.
    course("Acabado", "2025-02-01", "3");
    health.add_quarantine({birds[0].id, "2025-03-01", "2025-03-15", "", ""});  // in three days
    health.add_quarantine({birds[1].id, "2025-03-01", "2025-03-16", "", ""});  // in four
    // The records were added behind the page's back, through the service, so the page is told to
    // read them again.
    controller_->refresh();
    const auto products = [&] {
        QStringList out;
        for (const auto& row : view_->treatments().rows()) {
            out << row.values.value(0);
        }
        return out;
    };
    const auto quarantine_ends = [&] {
        QStringList out;
        for (const auto& row : view_->quarantines().rows()) {
            out << row.values.value(2);
        }
        return out;
    };
    // The latest start comes first: 11 March, 10 March, 1 February. The two quarantines start on
    // the same day, and the one that ends later, also added later, is on top.
    const QStringList all_products{"Amanhã", "Hoje", "Acabado"};
    const QStringList all_ends{"2025-03-16", "2025-03-15"};
    auto* info = view_->findChild<QLabel*>(QStringLiteral("health.filter_info"));
    // Stops the test here if the label is missing, since the lines below read through the pointer.
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(products(), all_products);
    ASSERT_EQ(quarantine_ends(), all_ends);
    EXPECT_FALSE(info->isVisible());

    // Stands in for the dashboard card: the page hears of the filter through the event bus, with
    // the key as a string.
    const auto request = [&](const char* key) {
        ctx().event_bus().emit(events::HEALTH_ALERT_FILTER_REQUESTED, std::string(key));
    };
    struct Case {
        const char* key;
        QStringList products;
        QStringList ends;
        QString info;
    };
    // The cases run in this order with no clearing in between. The second shows that a new filter
    // replaces the old one, as the treatments are whole again, and the third relies on the filter
    // left by the second. Seen from the 12th, a quarantine ending on the 15th is three days away
    // and stays, while one ending on the 16th is four days away and drops out.
    const Case cases[] = {
        {"treatments_today", {"Hoje"}, all_ends, "Filtro ativo: tratamentos com dose hoje."},
        {"quarantines_ending",
         all_products,
         {"2025-03-15"},
         "Filtro ativo: quarentenas que terminam nos próximos 3 dias."},
        // Another list's key leaves the filter as it was.
        {"missing_sex",
         all_products,
         {"2025-03-15"},
         "Filtro ativo: quarentenas que terminam nos próximos 3 dias."},
    };
    for (const Case& c : cases) {
        request(c.key);
        EXPECT_EQ(products(), c.products) << c.key;
        EXPECT_EQ(quarantine_ends(), c.ends) << c.key;
        EXPECT_TRUE(info->isVisible()) << c.key;
        EXPECT_EQ(info->text(), c.info) << c.key;
    }

    click("health.clear_alert");
    EXPECT_EQ(products(), all_products);
    EXPECT_EQ(quarantine_ends(), all_ends);
    EXPECT_FALSE(info->isVisible());

    // A filter is set again so that the change of species has something to clear. The first
    // species is made current again before comparing, because the expected rows are its own, and
    // they come back whole.
    request("treatments_today");
    add_species("Periquitos");
    ctx().set_current_collection(species);
    EXPECT_EQ(products(), all_products);
    EXPECT_FALSE(info->isVisible());
}

}  // namespace
}  // namespace plumaris::testing
