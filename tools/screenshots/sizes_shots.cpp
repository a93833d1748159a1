/*
 * Saves the species pages and a set of dialogs at each listed size that the screen can hold. Pages
 * are taken by resizing the one main window, which then gets its first size back. Dialogs come
 * from factories instead: each lambda builds a fresh dialog, and shoot_dialog calls it once for
 * the opening size and once more per fitting size. The factories share records read once
 * beforehand, so the bird, pair and clutch lists must not be empty.
 */
#include "sizes_shots.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_form.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "screens/birds/dialogs/bird_details_controller.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "screens/birds/dialogs/bird_form_dialog.h"
#include "screens/birds/dialogs/genealogy_controller.h"
#include "screens/catalogue.h"
#include "screens/finance/dialogs/finance_entry_dialog.h"
#include "screens/pairs/dialogs/pair_details_controller.h"
#include "screens/pairs/dialogs/pair_details_dialog.h"
#include "screens/pairs/dialogs/pair_form_dialog.h"
#include "screens/pairs/dialogs/pair_terminate_dialog.h"
#include "ui/clutch_form/clutch_form_dialog.h"
#include "ui/date_picker.h"
#include "ui/global_search_dialog.h"
#include "ui/main_window.h"

namespace plumaris::screenshots {

namespace {

// Candidates, not a promise: sizes_in_screen drops those too large for the screen.
const QSize SIZES[] = {QSize(1100, 680), QSize(1366, 740), QSize(1600, 1000)};

// QSize(1366, 740) gives "_1366x740".
QString suffix(const QSize& size) {
    return QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
}

// The sizes the screen holds.
std::vector<QSize> sizes_in_screen() {
    // The available area leaves out space such as a taskbar and is counted in scaled units. A
    // 1366x768 screen with a 40-unit bar offers 1366x728, so only 1100x680 passes; a 1920x1080
    // screen at 200% offers 960x540 and the list comes back empty.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::vector<QSize> sizes;
    for (const QSize& size : SIZES) {
        if (size.width() <= screen.width() && size.height() <= screen.height()) {
            sizes.push_back(size);
        }
    }
    return sizes;
}

using MakeDialog = std::function<std::unique_ptr<QDialog>()>;

// Takes a factory rather than a dialog so that each picture starts from a new one, with nothing
// left over from the previous size. When no listed size fits, the "_opened" picture is the only
// one; when all three fit there are four.
void shoot_dialog(Shooter& shots, const QString& name, const MakeDialog& make) {
    {
        // The inner block destroys this first dialog before the loop builds the next.
        auto dialog = make();
        dialog->show();  // as it opens: its remembered or default size, within the screen
        wait(150);
        shots.save(*dialog, name + QStringLiteral("_opened"));
        dialog->reject();
    }
    for (const QSize& size : sizes_in_screen()) {
        auto dialog = make();
        // Shown in the normal state first, since a dialog that opened maximised would not take the
        // requested size properly.
        dialog->showNormal();
        dialog->resize(size);
        wait(150);
        shots.save(*dialog, name + suffix(size));
        dialog->reject();
    }
}

}  // namespace

void sizes_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                 ui::Interaction& interaction) {
    window.species_tabs().setCurrentIndex(1);
    const QSize large = window.size();
    std::vector<QSize> page_sizes = sizes_in_screen();
    // Pages need at least one size, or the loop below would save nothing. The size is read after
    // the wait, once the window system has had time to apply the maximised state.
    if (page_sizes.empty()) {  // a small or scaled screen: the window as it fits there
        window.showMaximized();
        wait(150);
        page_sizes.push_back(window.size());
    }
    const ui::ModuleRegistry catalogue = screens::catalogue();
    for (const QSize& size : page_sizes) {
        window.resize(size);
        for (const ui::Module* page : catalogue.by_place()) {
            if (!page->info.sidebar_label) {
                continue;  // the general page, which is no page of a species
            }
            const char* key = page->info.key;
            window.show_module(key);
            wait(60);
            // The module key and the size together make the name unique, as in
            // 90_page_birds_1100x680.
            shots.save(window, QStringLiteral("90_page_") + QLatin1String(key) + suffix(size));
        }
    }
    // Undoes the maximised state of the small-screen case, so that the old size can be applied.
    window.showNormal();
    window.resize(large);
    window.show_module("birds");

    // These lists are captured by reference in the factories below. That holds because
    // shoot_dialog calls each factory before it returns, while the lists are still in scope.
    const auto birds = context.bird_service().list_birds();
    const auto males = context.bird_service().list_birds_by_sex("M");
    const auto females = context.bird_service().list_birds_by_sex("F");
    const auto pairs = context.pair_service().list_pairs();
    const auto clutches = context.clutch_service().list_clutches();
    const std::int64_t bird = *birds.front().id;
    const Pair pair = pairs.front();

    shoot_dialog(shots, QStringLiteral("91_bird_form"), [&] {
        return std::make_unique<ui::BirdFormDialog>(&window, interaction,
                                                    QStringLiteral("Nova Ave"));
    });
    shoot_dialog(shots, QStringLiteral("91_bird_record"), [&] {
        return ui::make_bird_record(&window, context, interaction, bird, &window.statusbar());
    });
    shoot_dialog(shots, QStringLiteral("91_genealogy"),
                 [&] { return ui::make_genealogy(&window, context, interaction, bird); });
    shoot_dialog(shots, QStringLiteral("92_pair_form"), [&] {
        return std::make_unique<ui::PairFormDialog>(
            &window, QStringLiteral("Editar Casal"), males, females,
            PairInput{pair.male_bird_id, pair.female_bird_id, pair.start_date, pair.end_date,
                      pair.is_active, pair.cage_no, pair.notes},
            interaction);
    });
    shoot_dialog(shots, QStringLiteral("92_pair_terminate"), [&] {
        return std::make_unique<ui::PairTerminateDialog>(
            &window, QString::fromStdString(pair.male_name + " [" + pair.male_ring + "]"),
            QString::fromStdString(pair.female_name + " [" + pair.female_ring + "]"),
            QStringLiteral("12"), QStringLiteral("14"));
    });
    shoot_dialog(shots, QStringLiteral("92_pair_sheet"),
                 [&] { return ui::make_pair_sheet(&window, context, pair, nullptr, interaction); });
    // The first clutch supplies both the values and the id, so the form opens on an existing
    // clutch.
    shoot_dialog(shots, QStringLiteral("93_clutch_form"), [&] {
        return std::make_unique<ui::ClutchFormDialog>(
            &window, QStringLiteral("Editar Postura"), pairs,
            clutch_form::values_of(clutches.front()), clutches.front().id, context.clutch_service(),
            interaction);
    });
    shoot_dialog(shots, QStringLiteral("94_finance_entry"), [&] {
        return std::make_unique<ui::FinanceEntryDialog>(&window, QStringLiteral("Nova despesa"),
                                                        std::vector<ui::BirdChoice>{}, "expense",
                                                        std::nullopt, interaction);
    });
    // The callback does nothing, so choosing a result would not move the main window.
    shoot_dialog(shots, QStringLiteral("95_global_search"), [&] {
        return std::make_unique<ui::GlobalSearchDialog>(
            &window, context, [](const search::SearchResult&) {}, QStringLiteral("lu"));
    });
    // The field belongs to the window, which deletes it, so it outlives every popup built on it
    // here.
    auto* entry = new QLineEdit(&window);
    shoot_dialog(shots, QStringLiteral("96_date_picker"), [&] {
        return std::make_unique<ui::DatePickerPopup>(entry, QStringLiteral("2025-03-15"));
    });
}

}  // namespace plumaris::screenshots
