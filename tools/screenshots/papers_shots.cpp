#include "papers_shots.h"

#include <QSize>
#include <QTabBar>
#include <QTabWidget>

#include "app/app_context.h"
#include "domain/contacts/contact_service.h"
#include "screens/general/contact_form_dialog.h"
#include "screens/general/general_view.h"
#include "ui/main_window.h"

namespace plumaris::screenshots {

void papers_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                  ui::Interaction& interaction) {
    const QSize before = window.size();
    window.species_tabs().setCurrentIndex(0);
    auto* geral = static_cast<ui::GeneralView*>(window.module_view("geral"));
    geral->notebook().setCurrentIndex(2);
    for (const QSize& size : {QSize(1100, 680), QSize(1366, 740)}) {
        window.resize(size);
        shots.save(window,
                   QStringLiteral("40_geral_contactos_%1x%2").arg(size.width()).arg(size.height()));
    }
    window.resize(before);
    geral->notebook().setCurrentIndex(0);

    const auto contacts = context.contact_service().list_contacts();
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
}

}  // namespace plumaris::screenshots
