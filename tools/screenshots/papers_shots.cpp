/*
 * Photographs the contacts page at two window sizes, a contact's form at two sizes and the papers
 * form of one sold bird, then exports last year's record as a spreadsheet beside the pictures. The
 * contact list read midway serves both forms: its first entry fills the contact form, and the
 * whole list becomes the buyer choices of the papers form. An empty list ends the run early.
 */
#include "papers_shots.h"

#include <QSize>
#include <QTabBar>
#include <QTabWidget>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/contacts/contact_service.h"
#include "domain/paper/bird_papers_service.h"
#include "domain/paper/yearly_record.h"
#include "screens/birds/dialogs/bird_papers_dialog.h"
#include "screens/general/contact_form_dialog.h"
#include "screens/general/general_view.h"
#include "ui/main_window.h"
#include "ui/path_text.h"
#include "util/clock.h"

namespace plumaris::screenshots {

void papers_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                  ui::Interaction& interaction) {
    // Kept so the window can go back to the caller's size after the two resized shots.
    const QSize before = window.size();
    window.species_tabs().setCurrentIndex(0);
    auto* geral = static_cast<ui::GeneralView*>(window.module_view("geral"));
    geral->notebook().setCurrentIndex(2);
    for (const QSize& size : {QSize(1100, 680), QSize(1366, 740)}) {
        window.resize(size);
        // The size goes into the name, as in 40_geral_contactos_1100x680, so the second pass does
        // not overwrite the first.
        shots.save(window,
                   QStringLiteral("40_geral_contactos_%1x%2").arg(size.width()).arg(size.height()));
    }
    window.resize(before);
    geral->notebook().setCurrentIndex(0);

    const auto contacts = context.contact_service().list_contacts();
    // Returning here skips the papers form and the spreadsheet too, not just the contact form.
    if (contacts.empty()) {
        return;
    }
    ui::ContactFormDialog dialog(&window, QStringLiteral("Editar contacto"), contacts.front(),
                                 interaction);
    dialog.show();
    wait(150);
    shots.save(dialog, QStringLiteral("41_contact_form"));
    dialog.showNormal();
    dialog.resize(QSize(760, 560));
    wait(150);
    shots.save(dialog, QStringLiteral("41_contact_form_smallest"));
    dialog.reject();

    // A sold bird's legal data, in the first species.
    window.species_tabs().setCurrentIndex(1);
    for (const Bird& bird : context.bird_service().list_archived_birds()) {
        const BirdPapers papers = context.bird_papers().get_papers(*bird.id);
        // Archived birds without a buyer are passed over. The break below stops after the first
        // match; with no match the form is left out and the export still runs.
        if (!papers.buyer_contact_id) {
            continue;
        }
        std::vector<ui::ContactChoice> choices;
        choices.reserve(contacts.size());
        for (const Contact& contact : contacts) {
            choices.push_back({*contact.id, QString::fromStdString(contact.name)});
        }
        ui::BirdPapersDialog form(
            &window, QString::fromStdString(bird.name + " • " + bird.ring_number),
            {papers, context.bird_papers().species_annex()}, choices, interaction);
        form.show();
        form.resize(QSize(1100, 680));
        wait(150);
        shots.save(form, QStringLiteral("42_bird_papers_form"));
        form.reject();
        break;
    }
    // The yearly record of last year, as the breeder hands it in.
    const int last_year = std::stoi(clock::format_local("%Y")) - 1;
    const auto written = context.yearly_record().export_xlsx(
        ui::to_path(shots.folder().filePath(QStringLiteral("registo_movimentos.xlsx"))), last_year);
    std::printf("%s\n", written.string().c_str());
}

}  // namespace plumaris::screenshots
