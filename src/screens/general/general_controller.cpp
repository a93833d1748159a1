#include "screens/general/general_controller.h"

#include <algorithm>

#include "app/app_context.h"
#include "domain/alerts/season_alerts.h"
#include "domain/export/export_service.h"
#include "domain/general/breeder_form.h"
#include "domain/general/general_overview.h"
#include "domain/paper/yearly_record.h"
#include "screens/catalogue.h"
#include "screens/general/contacts_controller.h"
#include "screens/general/general_view.h"
#include "screens/general/summary_page.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "ui/actions.h"
#include "ui/event_links.h"
#include "ui/feedback.h"
#include "ui/module_host.h"
#include "ui/paper/list_exports.h"
#include "ui/path_text.h"
#include "ui/statusbar.h"
#include "ui/text_labels.h"
#include "util/clock.h"
#include "util/desktop.h"
#include "util/errors.h"

namespace plumaris::ui {

namespace {

constexpr const char* BREEDER_READ_FAILED = "Falha ao ler os dados do criador";

const QString NOT_A_WORKBOOK = QStringLiteral(
    "O ficheiro escolhido não é um livro Excel (.xlsx, .xlsm, .xltx ou .xltm). Escolhe o livro "
    "modelo da declaração.");

QString file_name(const std::filesystem::path& path) {
    return to_qstring(path.filename());
}

// A ring may hold characters that cannot stand in a file name ("PT/123").
QString file_name_part(QString text) {
    for (QChar c : QStringLiteral("/\\:*?\"<>|")) {
        text.replace(c, QLatin1Char('-'));
    }
    return text;
}

}  // namespace

GeneralController::GeneralController(GeneralView& view, AppContext& context, StatusBar& statusbar,
                                     Interaction& interaction)
    : view_(view), context_(context), statusbar_(statusbar), interaction_(interaction) {
    for (const char* event : {events::BIRD_CHANGED, events::PAIR_CHANGED, events::CLUTCH_CHANGED,
                              events::EXPENSE_CHANGED, events::REVENUE_CHANGED,
                              events::COLLECTIONS_CHANGED, events::COLLECTION_CHANGED,
                              events::BREEDING_CALENDAR_CHANGED, events::PAPERS_DUE_CHANGED}) {
        subscribe(context_.event_bus(), event, this, [this](const EventPayload&) { refresh(); });
    }
    view_.on_year_chosen = [this] { refresh(); };
    view_.on_ring_search = [this] { search_ring(); };
    view_.on_open_finance_month = [this](int year, const std::string& month_key) {
        open_finance_month(year, month_key);
    };
    view_.on_open_finance_category = [this](int year, const std::string& entry_type,
                                            const std::string& category) {
        open_finance_category(year, entry_type, category);
    };
    view_.on_browse_excel_template = [this] { browse_excel_template(); };
    view_.on_fill_declaration = [this] { fill_declaration_excel(); };
    view_.on_save_breeder_info = [this] { save_breeder_info(); };
    view_.on_export_bird_template = [this] { export_bird_template(); };
    view_.on_yearly_record_xlsx = [this] { export_yearly_record(true); };
    view_.on_yearly_record_csv = [this] { export_yearly_record(false); };
    contacts_ = std::make_unique<ContactsController>(view_.contacts_page(), context_, statusbar_,
                                                     interaction_);
    load_breeder_info();
    refresh();
}

GeneralController::~GeneralController() = default;

// Every figure of the "Resumo" page, read again across every species.
void GeneralController::refresh() {
    GeneralOverview overview =
        context_.general_service().read_general_overview(view_.selected_year());
    if (const auto season = context_.season_alerts().all_species()) {
        overview.young_to_ring = season->ring_now;
        overview.young_ring_overdue = season->ring_overdue;
    }
    view_.show_overview(overview);
    show_papers_due();
}

// The breeder's record is read apart from the figures: when it cannot be read,
// the notices are left out (and logged) while the figures still show, as the
// "Dados" page's own loading does.
void GeneralController::show_papers_due() {
    const auto due = run_logged_read("Falha ao ler os papéis do criador", [this] {
        return context_.yearly_record().due_notices(clock::today_iso());
    });
    QStringList notices;
    for (const std::string& notice : due.value_or(std::vector<std::string>{})) {
        notices.append(QStringLiteral("📄 ") + qs(notice));
    }
    view_.summary_page().set_papers_notices(notices);
}

void GeneralController::search_ring() {
    view_.set_ring_result(context_.general_service().search_ring(view_.ring_text()));
}

void GeneralController::open_finance_month(int year, const std::string& month_key) {
    EventBus& bus = context_.event_bus();
    bus.emit(events::SHOW_MODULE_REQUESTED, std::string(screens::FINANCE));
    bus.emit(events::FINANCE_MONTH_FILTER_REQUESTED, FinanceMonthFilter{year, month_key});
}

void GeneralController::open_finance_category(int year, const std::string& entry_type,
                                              const std::string& category) {
    EventBus& bus = context_.event_bus();
    bus.emit(events::SHOW_MODULE_REQUESTED, std::string(screens::FINANCE));
    bus.emit(events::FINANCE_CATEGORY_FILTER_REQUESTED,
             FinanceCategoryFilter{year, entry_type, category});
}

void GeneralController::load_breeder_info() {
    // A failed read shows nothing: the form simply stays empty, and is not saved
    // as it is (store_form).
    const auto loaded = run_logged_read(
        BREEDER_READ_FAILED, [this] { return context_.breeder_service().load_breeder_form(); });
    breeder_loaded_ = loaded.has_value();
    view_.set_breeder_form_data(loaded.value_or(BreederForm{}));
}

// The data stored, read now into the fields left empty, beside what was typed;
// a read that fails again raises, and nothing is stored either way.
void GeneralController::read_breeder_data_into_form() {
    BreederForm form = view_.get_breeder_form_data();
    for (const auto& [field, value] : context_.breeder_service().load_breeder_form()) {
        if (form[field].empty()) {
            form[field] = value;
        }
    }
    view_.set_breeder_form_data(form);
    breeder_loaded_ = true;
    throw ValidationError(
        "Os dados do criador guardados não tinham sido lidos quando a página abriu: estão agora "
        "no formulário, com o que escreveste. Confirma-os e guarda de novo.");
}

void GeneralController::store_form() {
    if (!breeder_loaded_) {
        // The form may be empty over data the register holds: storing it would
        // erase them.
        read_breeder_data_into_form();
    }
    const BreederForm form = view_.get_breeder_form_data();
    context_.breeder_service().save_breeder_form(form);
    // The licence's expiry may have changed: the dashboard says when it falls due.
    context_.event_bus().emit(events::PAPERS_DUE_CHANGED);
}

void GeneralController::save_breeder_info() {
    if (!run_action(interaction_, &view_, [&] { store_form(); })) {
        return;
    }
    statusbar_.set_text(QStringLiteral("Dados do criador guardados com sucesso."));
    show_info(interaction_, QStringLiteral("Dados"), QStringLiteral("Dados guardados com sucesso."),
              &view_);
}

void GeneralController::browse_excel_template() {
    FileChooserOptions options;
    options.title = QStringLiteral("Selecionar ficheiro modelo Excel");
    // No folder of its own, so it opens where the others do: the documents
    // folder, then the last folder chosen from. The template's own folder would
    // be, on a fresh install, the program's assets/templates.
    options.file_types = {{QStringLiteral("Excel"), QStringLiteral("*.xlsx")},
                          {QStringLiteral("Todos os ficheiros"), QStringLiteral("*.*")}};
    auto chosen = interaction_.choose_open_file(options, &view_);
    if (!chosen) {
        return;
    }
    // A file of another type, chosen through "Todos os ficheiros", is refused
    // rather than silently replaced by the default template.
    if (!has_spreadsheet_extension(to_path(*chosen))) {
        show_warning(interaction_, QStringLiteral("Livro modelo"), NOT_A_WORKBOOK, &view_);
        return;
    }
    view_.set_excel_template_path(qs(normalize_template_path(chosen->toStdString())));
}

void GeneralController::fill_declaration_excel() {
    run_action(interaction_, &view_, [&] {
        store_form();
        try {
            report_declaration(context_.export_service().fill_declaration_excel(), true);
        } catch (const desktop::OpenError& e) {
            // Filled and saved all the same: say where, and that it did not open.
            report_declaration(e.path(), false);
        }
    });
}

void GeneralController::report_declaration(const std::filesystem::path& saved, bool opened) {
    statusbar_.set_text(QStringLiteral("Declaração preenchida: %1").arg(file_name(saved)));
    if (opened) {
        show_info(
            interaction_, QStringLiteral("Declaração"),
            QStringLiteral("Ficheiro preenchido e aberto com sucesso\n%1").arg(to_qstring(saved)),
            &view_);
    } else {
        show_warning(interaction_, QStringLiteral("Declaração"),
                     QStringLiteral("Ficheiro preenchido, mas não foi possível abri-lo:\n%1")
                         .arg(to_qstring(saved)),
                     &view_);
    }
}

void GeneralController::export_bird_template() {
    const QString ring = view_.bird_ring();
    if (ring.isEmpty()) {
        show_info(interaction_, QStringLiteral("Exportação"),
                  QStringLiteral("Indica a anilha da ave."), &view_);
        return;
    }
    FileChooserOptions options;
    options.title = QStringLiteral("Guardar ficha Excel");
    options.default_extension = QStringLiteral(".xlsx");
    options.file_types = {{QStringLiteral("Excel"), QStringLiteral("*.xlsx")}};
    options.initial_file =
        QStringLiteral("ficha_ave_%1_%2.xlsx").arg(file_name_part(ring), qs(clock::today_iso()));
    auto chosen = interaction_.choose_save_file(options, &view_);
    if (!chosen) {
        return;
    }
    const auto saved = run_query(interaction_, &view_, [&] {
        store_form();
        return context_.export_service().export_bird_template_by_ring(ring.toStdString(),
                                                                      to_path(*chosen));
    });
    if (!saved) {
        return;
    }
    statusbar_.set_text(QStringLiteral("Ficha Excel exportada: %1").arg(file_name(*saved)));
    show_info(interaction_, QStringLiteral("Exportação"),
              QStringLiteral("Ficha exportada com sucesso\n%1").arg(to_qstring(*saved)), &view_);
}

void GeneralController::export_yearly_record(bool as_workbook) {
    const int this_year = std::stoi(clock::format_local("%Y"));
    const int month = std::stoi(clock::format_local("%m"));
    const auto year =
        ask_year(interaction_, &view_, QStringLiteral("Registo anual de movimentos"),
                 QStringLiteral("Ano do registo:"), month <= 2 ? this_year - 1 : this_year);
    if (year) {
        save_list(interaction_, statusbar_, &view_, yearly_record_list(context_, *year),
                  as_workbook ? ListFormat::xlsx : ListFormat::csv);
    }
}

bool GeneralController::settle_before_close() {
    if (!breeder_form_changed()) {
        return true;
    }
    switch (ask_confirm_or_cancel(interaction_, QStringLiteral("Dados do criador"),
                                  QStringLiteral("Os dados do criador têm alterações por "
                                                 "guardar.\n\nQueres guardá-las antes de sair?"),
                                  &view_)) {
        case Reply::Yes:
            // A refused save keeps the window open, with everything typed.
            return run_action(interaction_, &view_, [&] { store_form(); });
        case Reply::No:
            return true;
        case Reply::Cancel:
            break;
    }
    return false;
}

// Compared as the page reads its fields (trimmed), so a stored value with blanks
// around it is no change.
bool GeneralController::breeder_form_changed() {
    const BreederForm typed = view_.get_breeder_form_data();
    const auto read =
        run_logged_read(BREEDER_READ_FAILED, [this] { return context_.db().get_breeder_info(); });
    if (!read) {
        // Nothing to compare with: ask whenever something is typed, rather than lose it.
        return std::any_of(typed.begin(), typed.end(),
                           [](const auto& entry) { return !entry.second.empty(); });
    }
    const BreederInfo& stored = *read;
    for (const auto& field : BREEDER_FIELDS) {
        const auto kept = stored.find(field.field);
        const QString kept_text = kept == stored.end() ? QString() : qs(kept->second.value_or(""));
        if (qs(typed.at(field.field)) != kept_text.trimmed()) {
            return true;
        }
    }
    return false;
}

ModuleFactory general_module() {
    return {[](ModuleEnv& env) -> QWidget* { return new GeneralView(&env.host); },
            [](ModuleEnv& env, QWidget* view) -> std::unique_ptr<QObject> {
                return std::make_unique<GeneralController>(
                    *static_cast<GeneralView*>(view), env.context, env.statusbar, env.interaction);
            }};
}

}  // namespace plumaris::ui
