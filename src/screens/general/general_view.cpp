/*
 * Joins the three pages of a notebook to whoever drives them. Events from the summary and breeder
 * pages go out through the view's std::function members, while figures, texts and form data go in
 * and out through calls passed on to the page concerned. The constructor wires the page hooks
 * once, but an event looks at the view's own hook at that moment, so a hook may be set or replaced
 * later, and an empty one is skipped.
 */
#include "screens/general/general_view.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "domain/general/general_overview.h"
#include "screens/general/breeder_page.h"
#include "screens/general/contacts_page.h"
#include "screens/general/summary_page.h"

namespace plumaris::ui {

GeneralView::GeneralView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("geral.view"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    notebook_ = new QTabWidget(this);
    notebook_->setObjectName(QStringLiteral("geral.notebook"));
    notebook_->setDocumentMode(true);
    notebook_->tabBar()->setDrawBase(false);  // a notebook without a border
    summary_ = new SummaryPage(notebook_);
    breeder_ = new BreederPage(notebook_);
    notebook_->addTab(summary_, QStringLiteral("Resumo"));
    // No hook of this page is wired below; it is reached through contacts_page().
    contacts_ = new ContactsPage(notebook_);
    notebook_->addTab(breeder_, QStringLiteral("Dados"));
    notebook_->addTab(contacts_, QStringLiteral("Contactos"));
    layout->addWidget(notebook_);

    // The view's hooks are still empty while the constructor runs, so the lambda keeps a reference
    // to the member; a copy would stay empty for good. The member must therefore outlive the calls
    // from the page.
    auto forward = [](std::function<void()>& hook) {
        return [&hook] {
            if (hook) {
                hook();
            }
        };
    };
    breeder_->on_browse_excel_template = forward(on_browse_excel_template);
    breeder_->on_fill_declaration = forward(on_fill_declaration);
    breeder_->on_save_breeder_info = forward(on_save_breeder_info);
    breeder_->on_export_bird_template = forward(on_export_bird_template);
    breeder_->on_yearly_record_xlsx = forward(on_yearly_record_xlsx);
    breeder_->on_yearly_record_csv = forward(on_yearly_record_csv);

    summary_->on_year_chosen = forward(on_year_chosen);
    summary_->on_ring_search = forward(on_ring_search);
    summary_->on_month_clicked = [this](const charts::HitBox& hit) {
        if (on_open_finance_month) {
            on_open_finance_month(selected_year_or_zero(), hit.month_key);
        }
    };
    summary_->on_category_clicked = [this](const charts::HitBox& hit) {
        if (on_open_finance_category) {
            on_open_finance_category(selected_year_or_zero(), hit.entry_type, hit.category);
        }
    };
}

void GeneralView::show_overview(const GeneralOverview& overview) {
    summary_->show_overview(overview);
}

std::optional<int> GeneralView::selected_year() const {
    return summary_->selected_year();
}

std::string GeneralView::ring_text() const {
    return summary_->ring_text().toStdString();
}

void GeneralView::set_ring_result(const std::string& text) {
    summary_->set_ring_result(QString::fromStdString(text));
}

// The finance hooks take a plain int, so 0 stands for no year: an empty year box gives 0, one
// showing 2024 gives 2024.
int GeneralView::selected_year_or_zero() const {
    return summary_->selected_year().value_or(0);
}

BreederForm GeneralView::get_breeder_form_data() const {
    return breeder_->get_breeder_form_data();
}

void GeneralView::set_breeder_form_data(const BreederForm& form) {
    breeder_->set_breeder_form_data(form);
}

void GeneralView::set_excel_template_path(const QString& path) {
    breeder_->set_excel_template_path(path);
}

QString GeneralView::excel_template_path() const {
    return breeder_->excel_template_path();
}

QString GeneralView::bird_ring() const {
    return breeder_->bird_ring();
}

}  // namespace plumaris::ui
