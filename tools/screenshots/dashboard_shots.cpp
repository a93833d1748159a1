/*
 * Takes pictures of the dashboard at two window sizes, then of the reproduction page under several
 * alert banners. Both halves drive the one main window they are given, and its size, tab and
 * module carry over from one shot to the next. The reproduction half also writes new species,
 * birds, pairs and clutches through the context's services, so the dashboard is taken first, while
 * the data is still as the caller left it. Nothing is undone at the end: the window stays small,
 * on the last species added.
 */
#include "dashboard_shots.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTreeView>
#include <string>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/collections/collection_service.h"
#include "domain/pairs/pair_service.h"
#include "screens/dashboard/dashboard_view.h"
#include "screens/reproduction/reproduction_view.h"
#include "ui/main_window.h"
#include "util/clock.h"

namespace plumaris::screenshots {

namespace {

const QSize LARGE(1600, 960);
const QSize SMALLEST(1100, 680);

// The pause lets the new layout settle, since callers read widget positions or take a picture
// straight afterwards.
void resize(ui::MainWindow& window, QSize size) {
    window.resize(size);
    wait(60);
}

// Goes by the text shown on the tab. With no match the current tab stays as it is, and with two
// equal names the later one ends up selected.
void select_tab(ui::MainWindow& window, const QString& name) {
    QTabBar& tabs = window.species_tabs();
    for (int i = 0; i < tabs.count(); ++i) {
        if (tabs.tabText(i) == name) {
            tabs.setCurrentIndex(i);
        }
    }
}

void dashboard(Shooter& shots, ui::MainWindow& window) {
    window.show_module("dashboard");
    auto* view = static_cast<ui::DashboardView*>(window.module_view("dashboard"));
    QScrollBar* bar = view->canvas().verticalScrollBar();
    for (const auto& [size, suffix] : {std::pair{LARGE, ""}, std::pair{SMALLEST, "_small"}}) {
        resize(window, size);
        // The previous pass left the page scrolled down to the tables, so each size starts again
        // from the top.
        bar->setValue(0);
        shots.save(window, QStringLiteral("20_dashboard_top%1").arg(QLatin1String(suffix)));
        // Down to the alert cards and the six tables below them.
        QWidget* strip = view->findChild<QWidget*>(QStringLiteral("dashboard.alert_strip"));
        // mapTo measures the strip within the whole page, so the result does not depend on the
        // current scroll position. A strip at y = 900 gives 840, which leaves 60 pixels above it;
        // the scroll bar clamps a value outside its range. It is worked out for each size because
        // the layout moves the strip.
        bar->setValue(strip->mapTo(view->canvas().widget(), QPoint(0, 0)).y() - 60);
        shots.save(window, QStringLiteral("21_dashboard_tables%1").arg(QLatin1String(suffix)));
    }
    resize(window, LARGE);
    bar->setValue(0);
    // Drawing the widget inside the scroll area, not the window, gives the page at its full
    // height.
    shots.save(*view->canvas().widget(), QStringLiteral("22_dashboard_whole_page"));
}

// A species of its own whose one pair's last clutch was laid `days_ago` days ago.
void species_with_one_clutch(AppContext& context, const std::string& name, int days_ago) {
    const auto species = context.collection_service().create_collection(name);
    // The birds, pair and clutch below name no collection, so the new one has to be current before
    // they are created. It stays current on return.
    context.set_current_collection(*species.id);
    auto bird = [&](const char* bird_name, const char* sex, const char* ring) {
        BirdData data;
        data.name = bird_name;
        data.sex = sex;
        // The day count keeps rings apart between calls: AG-01-40 for one species, AG-01-30 for
        // the next.
        data.ring_number = std::string(ring) + "-" + std::to_string(days_ago);
        data.species = "Agapornis roseicollis";
        return *context.bird_service().create_bird(data).id;
    };
    PairInput pair;
    pair.male_bird_id = bird("Sol", "M", "AG-01");
    pair.female_bird_id = bird("Lua", "F", "AG-02");
    pair.start_date = "2025-01-10";
    const auto pair_id = *context.pair_service().create_pair(pair).id;
    ClutchInput clutch;
    clutch.pair_id = pair_id;
    // Counted back from now, so the clutch has the same age whenever the tool runs. With 18 days
    // of incubation, a clutch laid 40 days ago was due 22 days ago, and one laid 30 days ago was
    // due 12 days ago.
    clutch.lay_date =
        clock::format_local(clock::now() - std::chrono::hours(24 * days_ago), "%Y-%m-%d");
    clutch.incubation_days = "18";
    clutch.eggs = {EggInput{.egg_status = "Fecundado"}, EggInput{.egg_status = "Fecundado"},
                   EggInput{.egg_status = "Não fecundado"}};
    context.clutch_service().create_clutch(clutch);
}

void reproduction(Shooter& shots, ui::MainWindow& window, AppContext& context) {
    auto* view = static_cast<ui::ReproductionView*>(window.module_view("reproduction"));
    select_tab(window, window.species_tabs().tabText(1));
    window.show_module("reproduction");
    for (const auto& [size, suffix] : {std::pair{LARGE, ""}, std::pair{SMALLEST, "_small"}}) {
        resize(window, size);
        // The level in the file name is read from the view, so the name tells which banner the
        // data really produced.
        shots.save(
            window,
            QStringLiteral("23_reproduction_%1%2").arg(view->alert_level(), QLatin1String(suffix)));
    }
    // The other levels, each from a species of its own.
    species_with_one_clutch(context, "Exemplo atrasada", 40);
    // The tab bar must already hold the new species here, because select_tab passes over an
    // unknown name silently.
    select_tab(window, QStringLiteral("Exemplo atrasada"));
    shots.save(window, QStringLiteral("24_reproduction_%1").arg(view->alert_level()));
    species_with_one_clutch(context, "Exemplo sem alertas", 30);
    select_tab(window, QStringLiteral("Exemplo sem alertas"));
    shots.save(window, QStringLiteral("25_reproduction_%1").arg(view->alert_level()));
    // The one level no load shows, for its colours.
    view->set_alert(QStringLiteral("Todos os casais em dia."), QStringLiteral("success"));
    shots.save(window, QStringLiteral("26_reproduction_success"));
}

}  // namespace

void dashboard_shots(Shooter& shots, ui::MainWindow& window, AppContext& context) {
    select_tab(window, window.species_tabs().tabText(1));
    dashboard(shots, window);
    reproduction(shots, window, context);
}

}  // namespace plumaris::screenshots
