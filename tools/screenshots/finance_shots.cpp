/*
 * Takes pictures of the finance page of the first species, then of the global search, by pressing
 * the same buttons and sending the same kind of event the program uses. Each step puts back the
 * page, size, filter or search text it changed, so the next shot starts from a plain window.
 */
#include "finance_shots.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "app/app_context.h"
#include "screens/finance/finance_view.h"
#include "store/event_bus.h"
#include "ui/main_window.h"
#include "util/clock.h"

namespace plumaris::screenshots {

namespace {

// Searches all descendants by object name. Callers use the result at once, so the name must exist.
QPushButton* button(QWidget& view, const char* name) {
    return view.findChild<QPushButton*>(QLatin1String(name));
}

}  // namespace

void finance_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                   ui::Interaction& /*interaction*/) {
    window.species_tabs().setCurrentIndex(1);
    window.show_module("expenses");
    auto* view = static_cast<ui::FinanceView*>(window.module_view("expenses"));
    const QSize large = window.size();

    shots.save(window, QStringLiteral("20_finance_year"));
    view->notebook().setCurrentIndex(1);
    shots.save(window, QStringLiteral("21_finance_birds"));
    view->notebook().setCurrentIndex(0);

    window.resize(1100, 680);
    shots.save(window, QStringLiteral("22_finance_year_small"));
    window.resize(large);

    const std::string today = clock::today_iso();
    // The year and month are cut from the ISO date: 2025-03-15 gives 2025 and "2025-03".
    context.event_bus().emit(events::FINANCE_MONTH_FILTER_REQUESTED,
                             FinanceMonthFilter{std::stoi(today.substr(0, 4)), today.substr(0, 7)});
    shots.save(window, QStringLiteral("23_finance_month_request"));
    button(*view, "finance.clear_filter")->click();

    // The click is handed over as a callable, so that save_modal itself starts the dialog it
    // photographs.
    shots.save_modal(QStringLiteral("24_finance_entry_dialog"),
                     [&] { button(*view, "finance.new_expense")->click(); });

    // The text must be in place before the button is pressed, as the search starts from it.
    window.findChild<QLineEdit*>(QStringLiteral("search.top_field"))->setText(QStringLiteral("lu"));
    shots.save_modal(QStringLiteral("25_global_search"),
                     [&] { button(window, "search.top_button")->click(); });
    window.findChild<QLineEdit*>(QStringLiteral("search.top_field"))->clear();
}

}  // namespace plumaris::screenshots
