/*
 * Drives the finance screen: view callbacks and store events lead to refresh(), which reads the
 * year's reports, narrows them by the filter request in force and hands the result to the view.
 * The request in request_ is shared state: the year shown, the exports and the status text depend
 * on it. The new, edit and remove flows run their service calls through run_query, run_form and
 * run_action, and report to the status bar on success. They do not call refresh() themselves; the
 * change events subscribed to in the constructor do.
 */
#include "screens/finance/finance_controller.h"

#include <algorithm>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/finance/expense_service.h"
#include "domain/finance/revenue_service.h"
#include "screens/finance/finance_view.h"
#include "store/event_bus.h"
#include "ui/actions.h"
#include "ui/event_links.h"
#include "ui/feedback.h"
#include "ui/first_show.h"
#include "ui/form_style.h"
#include "ui/module_host.h"
#include "ui/paper/list_exports.h"
#include "ui/paper/paper_flows.h"
#include "ui/statusbar.h"
#include "ui/text_labels.h"
#include "util/clock.h"

namespace plumaris::ui {

namespace {

// The ISO date starts with the four-digit year: "2025-03-07" gives 2025.
int current_year() {
    return std::stoi(clock::today_iso().substr(0, 4));
}

// "#12 • Azul [PT 24 001]", or "[sem anilha]".
BirdChoice choice_of(const Bird& bird) {
    const std::int64_t id = bird.id.value_or(0);
    // The three values go into one arg() call, so a "%1" inside a bird's name is kept as text and
    // not taken for a placeholder.
    return {id, QStringLiteral("#%1 • %2 [%3]")
                    .arg(QString::number(id), qs(bird.name),
                         bird.ring_number.empty() ? QStringLiteral("sem anilha")
                                                  : qs(bird.ring_number))};
}

// Works for both record types because they share these field names; the date is passed in since it
// is called expense_date in one and revenue_date in the other. bird_text stays empty, so the
// dialog shows the label of related_bird_id.
template <class Record>
FinanceEntryForm form_of(const Record& entry, const std::string& date, const char* entry_type) {
    FinanceEntryForm form;
    form.entry_type = entry_type;
    form.entry_date = date;
    form.category = entry.category;
    form.description = entry.description;
    form.amount = finance::amount_field_text(entry.amount);
    form.notes = entry.notes;
    form.related_bird_id = entry.related_bird_id;
    return form;
}

}  // namespace

FinanceController::FinanceController(FinanceView& view, AppContext& context, StatusBar& statusbar,
                                     Interaction& interaction)
    : view_(view), context_(context), statusbar_(statusbar), interaction_(interaction) {
    view_.on_refresh = [this] { refresh(); };
    view_.on_year_chosen = [this] { choose_year(); };
    view_.on_clear_filter = [this] { clear_filter(); };
    // The book of the year shown, the one a request from the general page holds
    // included.
    view_.on_movement_book = [this] {
        save_movement_book_pdf(context_, interaction_, statusbar_, &view_, shown_year());
    };
    // The list builders are passed as function pointers; export_list calls them with the year
    // shown at the moment of the click, not the one at construction.
    view_.on_movement_book_csv = [this] { export_list(movement_book_list, ListFormat::csv); };
    view_.on_movement_book_xlsx = [this] { export_list(movement_book_list, ListFormat::xlsx); };
    view_.on_export_finances_csv = [this] { export_list(finances_list, ListFormat::csv); };
    view_.on_export_finances_xlsx = [this] { export_list(finances_list, ListFormat::xlsx); };
    view_.on_new = [this](const std::string& entry_type) { new_movement(entry_type); };
    view_.on_edit = [this] { edit_movement(); };
    view_.on_delete = [this] { delete_movement(); };

    EventBus& bus = context_.event_bus();
    subscribe(bus, events::FINANCE_MONTH_FILTER_REQUESTED, this, [this](const EventPayload& p) {
        if (const auto* request = std::get_if<FinanceMonthFilter>(&p)) {
            apply_month_filter(*request);
        }
    });
    subscribe(bus, events::FINANCE_CATEGORY_FILTER_REQUESTED, this, [this](const EventPayload& p) {
        if (const auto* request = std::get_if<FinanceCategoryFilter>(&p)) {
            apply_category_filter(*request);
        }
    });
    for (const char* event : {events::EXPENSE_CHANGED, events::REVENUE_CHANGED,
                              events::COLLECTION_CHANGED, events::BIRD_CHANGED}) {
        subscribe(bus, event, this, [this](const EventPayload&) { refresh(); });
    }
    // Out of sight while the main window starts: the first figures are read when
    // the screen is first shown.
    on_first_show(view_, this, [this] { refresh(); });
}

// The year of a request wins over the year box, and a request year of 0 counts as no year. With a
// 2024 request and "2025" in the box the result is 2024; with no request it is 2025, and text that
// is not a number gives the current year.
int FinanceController::shown_year() const {
    if (request_ && request_->year != 0) {
        return request_->year;
    }
    bool ok = false;
    const int year = view_.year_text().toInt(&ok);
    return ok ? year : current_year();
}

// The list of the year shown, the one a request from the general page holds
// included.
void FinanceController::export_list(ListExport (*list)(AppContext&, int), ListFormat format) {
    save_list(interaction_, statusbar_, &view_, list(context_, shown_year()), format);
}

void FinanceController::refresh() {
    const int year = shown_year();
    view_.set_years(context_.finance_year_service().offered_years(year), year);
    finance::FinanceYear shown = finance::build_finance_year(
        context_.finance_year_service().read_year_reports(year), year,
        finance::type_filter_from_text(view_.type_filter_text().toStdString()), clock::today_iso());
    // Runs before show_year and status_text, so the view and the movement count both reflect the
    // request.
    if (request_) {
        finance::apply_request(shown, *request_);
    }
    view_.show_year(shown);
    view_.set_filter_active(request_.has_value());
    status_ = qs(finance::status_text(request_, shown.movements.size(), year));
    report_in_sight(statusbar_, view_, status_);
}

// A request from the general page is answered in the status line even while
// the general page stays in front: it says what the finance screen now shows.
void FinanceController::apply_month_filter(const FinanceMonthFilter& request) {
    // Replaces the whole earlier request: type and category are left empty, so a category filter
    // does not linger beside the month.
    request_ = finance::FilterRequest{request.year, request.month_key, {}, {}};
    refresh();
    statusbar_.set_text(status_);
}

void FinanceController::apply_category_filter(const FinanceCategoryFilter& request) {
    request_ = finance::FilterRequest{request.year, {}, request.entry_type, request.category};
    refresh();
    statusbar_.set_text(status_);
}

void FinanceController::clear_filter() {
    request_.reset();
    refresh();
}

void FinanceController::choose_year() {
    // The reset has to come before refresh(): shown_year() prefers the request's year, so with a
    // 2024 request in force a choice of 2023 would be ignored.
    request_.reset();
    refresh();
}

std::vector<BirdChoice> FinanceController::bird_choices() {
    std::vector<BirdChoice> choices;
    // Without a collection, or with id 0, the bird service is not asked and the list stays empty.
    if (context_.current_collection_id().value_or(0) == 0) {
        return choices;
    }
    for (const Bird& bird : context_.bird_service().list_birds()) {
        choices.push_back(choice_of(bird));
    }
    return choices;
}

// Skips an entry without a bird and a bird already listed, so no bird is offered twice. With
// choices 3 and 7, bird 12 is appended last, bird 7 changes nothing, and a bird that get_bird does
// not find adds nothing.
void FinanceController::add_own_bird(std::vector<BirdChoice>& choices,
                                     std::optional<std::int64_t> bird_id) {
    if (!bird_id || std::any_of(choices.begin(), choices.end(),
                                [&](const BirdChoice& c) { return c.id == *bird_id; })) {
        return;
    }
    if (auto bird = context_.bird_service().get_bird(*bird_id)) {
        choices.push_back(choice_of(*bird));
    }
}

std::optional<SelectedMovement> FinanceController::selected_or_warn() {
    auto selected = view_.get_selected_item();
    if (!selected) {
        show_warning(interaction_, QStringLiteral("Atenção"),
                     QStringLiteral("Seleciona um movimento primeiro."), &view_);
    }
    return selected;
}

// shown fills the form and typed_before says where it came from: false for a blank or stored
// entry, true for values the user typed in an earlier round. An empty result means the dialog was
// not accepted.
std::optional<FinanceEntryForm> FinanceController::ask_entry(
    const QString& title, const std::vector<BirdChoice>& choices, const std::string& entry_type,
    const std::optional<FinanceEntryForm>& shown, bool type_fixed, bool typed_before) {
    FinanceEntryDialog dialog(&view_, title, choices, entry_type, shown, interaction_, type_fixed);
    if (typed_before) {  // opened again after a refused save: what it holds was typed
        mark_typed_at_opening(&dialog);
    }
    if (interaction_.run_dialog(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.form_result();
}

void FinanceController::new_movement(const std::string& entry_type) {
    // Read once, before the form opens, so a form opened again after a refused save offers the
    // same birds. An empty result here means the query failed, unlike an empty list, which still
    // opens the form.
    const auto choices = run_query(interaction_, &view_, [&] { return bird_choices(); });
    if (!choices) {
        return;
    }
    std::string saved_type;
    // On the first round typed is empty and the dialog starts from entry_type; later rounds pass
    // back the typed form.
    const bool saved = run_form<FinanceEntryForm>(
        interaction_, &view_,
        [&](const std::optional<FinanceEntryForm>& typed) {
            return ask_entry(QStringLiteral("Novo movimento"), *choices, entry_type, typed, false,
                             typed.has_value());
        },
        [&](const FinanceEntryForm& form) {
            // The type in the saved form decides, since the user may have changed it from the
            // entry_type the dialog opened with; saved_type carries it out to the status text.
            if (form.entry_type == finance::REVENUE) {
                context_.revenue_service().create_revenue(form.entry_input());
            } else {
                context_.expense_service().create_expense(form.entry_input());
            }
            saved_type = form.entry_type;
        });
    if (saved) {
        statusbar_.set_text(saved_type == finance::REVENUE
                                ? QStringLiteral("Receita criada com sucesso.")
                                : QStringLiteral("Despesa criada com sucesso."));
    }
}

void FinanceController::edit_movement() {
    const auto selected = selected_or_warn();
    if (!selected) {
        return;
    }
    const bool revenue = selected->entry_type == finance::REVENUE;
    const std::int64_t id = selected->id;
    // Two layers of optional: the outer one is empty when the query itself failed, the inner one
    // when the movement was not found. The second case gets its own error below.
    auto stored = run_query(interaction_, &view_, [&]() -> std::optional<FinanceEntryForm> {
        if (revenue) {
            auto entry = context_.revenue_service().get_revenue(id);
            return entry ? form_of(*entry, entry->revenue_date, finance::REVENUE)
                         : std::optional<FinanceEntryForm>();
        }
        auto entry = context_.expense_service().get_expense(id);
        return entry ? form_of(*entry, entry->expense_date, finance::EXPENSE)
                     : std::optional<FinanceEntryForm>();
    });
    if (!stored) {
        return;
    }
    if (!*stored) {
        show_error(interaction_, QStringLiteral("Erro"),
                   revenue ? QStringLiteral("Receita não encontrada.")
                           : QStringLiteral("Despesa não encontrada."),
                   &view_);
        return;
    }
    const FinanceEntryForm initial = **stored;
    auto choices = run_query(interaction_, &view_, [&] {
        auto offered = bird_choices();
        add_own_bird(offered, initial.related_bird_id);
        return offered;
    });
    if (!choices) {
        return;
    }
    const bool saved = run_form<FinanceEntryForm>(
        interaction_, &view_,
        [&](const std::optional<FinanceEntryForm>& typed) {
            return ask_entry(QStringLiteral("Editar movimento"), *choices, initial.entry_type,
                             typed.value_or(initial), true, typed.has_value());
        },
        [&](const FinanceEntryForm& form) {
            // The type cannot change: the movement stays in its own table.
            if (revenue) {
                context_.revenue_service().update_revenue(id, form.entry_input());
            } else {
                context_.expense_service().update_expense(id, form.entry_input());
            }
        });
    if (saved) {
        statusbar_.set_text(revenue ? QStringLiteral("Receita atualizada com sucesso.")
                                    : QStringLiteral("Despesa atualizada com sucesso."));
    }
}

void FinanceController::delete_movement() {
    // A copy taken before the question, so the removal goes to the movement the user was asked
    // about even if a refresh changes the list meanwhile.
    const auto selected = selected_or_warn();
    if (!selected) {
        return;
    }
    const bool revenue = selected->entry_type == finance::REVENUE;
    const QString label = revenue ? QStringLiteral("receita") : QStringLiteral("despesa");
    if (!ask_confirm(
            interaction_, QStringLiteral("Queres remover esta %1?").arg(label),
            {.title = QStringLiteral("Confirmar"), .parent = &view_, .destroys_data = true})) {
        return;
    }
    const bool removed = run_action(interaction_, &view_, [&] {
        if (revenue) {
            context_.revenue_service().delete_revenue(selected->id);
        } else {
            context_.expense_service().delete_expense(selected->id);
        }
    });
    if (removed) {
        statusbar_.set_text(revenue ? QStringLiteral("Receita removida.")
                                    : QStringLiteral("Despesa removida."));
    }
}

// The first function makes the view as a child of the host, the second builds the controller on
// it. The unchecked cast relies on the view passed in being the one the first function made, so
// the two must change together.
ModuleFactory finance_module() {
    return {[](ModuleEnv& env) -> QWidget* { return new FinanceView(&env.host); },
            [](ModuleEnv& env, QWidget* view) -> std::unique_ptr<QObject> {
                return std::make_unique<FinanceController>(
                    *static_cast<FinanceView*>(view), env.context, env.statusbar, env.interaction);
            }};
}

}  // namespace plumaris::ui
