/*
 * Photographs the birds page, the new-bird form, a bird's record and a family tree, in that order.
 * Subjects are found by SQL conditions on the current collection, while changes to them go through
 * the bird service. The record and the tree need data prepared first: a photo is given to one
 * bird, and the parents of another bird's mother are rewritten. Neither change is undone, so the
 * register must be one that may be altered, and whatever runs later sees the changes.
 */
#include "birds_shots.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <filesystem>
#include <stdexcept>

#include "app/app_context.h"
#include "domain/alerts/alert_filter.h"
#include "domain/birds/bird_payloads.h"
#include "domain/birds/bird_photos.h"
#include "domain/birds/bird_service.h"
#include "screens/birds/autocomplete_entry.h"
#include "screens/birds/birds_view.h"
#include "screens/birds/dialogs/bird_details_controller.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "screens/birds/dialogs/bird_form_dialog.h"
#include "screens/birds/dialogs/genealogy_controller.h"
#include "shooter.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "ui/main_window.h"
#include "util/paths.h"

namespace plumaris::screenshots {

namespace {

// Returns the lowest matching id, so that the same data gives the same bird on every run. The
// condition becomes part of the SQL text and refers to the bird as b. It must be fixed text
// without placeholders of its own, since only the collection id is bound. A collection must be
// current, as its id is read without a test.
std::int64_t find_bird(AppContext& context, const std::string& where) {
    auto conn = context.db().connect();
    SQLite::Statement select(*conn, "SELECT b.id FROM birds b WHERE b.collection_id = ? AND " +
                                        where + " ORDER BY b.id LIMIT 1");
    select.bind(1, *context.current_collection_id());
    // With no match there is nothing to photograph, so the run stops and the message quotes the
    // condition that found no bird.
    if (!select.executeStep()) {
        throw std::runtime_error("O aviário de demonstração não tem a ave pedida: " + where);
    }
    return select.getColumn(0).getInt64();
}

// A bird with both parents, children and an active pair: every part of the record.
std::int64_t full_record_bird(AppContext& context) {
    // The parents table is read in both directions: once with the bird as the child, needing both
    // parents on the same row, and once with it as father or mother of another bird.
    return find_bird(context,
                     "EXISTS (SELECT 1 FROM bird_parents bp WHERE bp.bird_id = b.id AND "
                     "bp.father_bird_id IS NOT NULL AND bp.mother_bird_id IS NOT NULL) AND "
                     "EXISTS (SELECT 1 FROM bird_parents c WHERE c.father_bird_id = b.id OR "
                     "c.mother_bird_id = b.id) AND EXISTS (SELECT 1 FROM pairs p WHERE "
                     "p.is_active = 1 AND (p.male_bird_id = b.id OR p.female_bird_id = b.id))");
}

// A picture drawn here, copied in as the bird form copies a chosen photo.
std::filesystem::path demo_photo() {
    QImage image(640, 420, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 420);
    sky.setColorAt(0, QColor("#9ec9e8"));
    sky.setColorAt(1, QColor("#f3e6c4"));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor("#f2c531"));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(220, 140, 220, 170));
    painter.drawEllipse(QRectF(380, 100, 110, 100));
    painter.setBrush(QColor("#e8891c"));
    // The beak starts at x 485, just inside the head, which reaches 490 at its widest, so no sky
    // shows between them.
    painter.drawPolygon(QPolygonF({QPointF(485, 140), QPointF(530, 155), QPointF(485, 168)}));
    painter.setBrush(QColor("#2b2b2b"));
    painter.drawEllipse(QRectF(445, 128, 14, 14));
    painter.setBrush(QColor("#6b4d12"));
    painter.drawRect(QRectF(60, 330, 520, 14));
    // Painting must be finished before the image is saved, and the painter would otherwise stay
    // active on it until the function returns.
    painter.end();
    const auto source = std::filesystem::temp_directory_path() / "canario_demo.png";
    image.save(QString::fromStdString(source.string()));
    return birds::copy_photo(source, birds::photo_folder());
}

// Starts from the bird's present data and replaces only the two photo fields, both with the same
// copied file. The bird must exist, because the lookup is dereferenced directly.
void give_photo(AppContext& context, std::int64_t bird_id) {
    BirdService& service = context.bird_service();
    BirdData data = birds::quick_action_payload(*service.get_bird(bird_id));
    data.photo_original = data.photo_thumb = demo_photo().string();
    service.update_bird(bird_id, data);
}

// Makes the bird's mother a daughter of its father's father, so the tree
// holds that grandfather twice.
std::int64_t repeated_ancestor_bird(AppContext& context) {
    BirdService& service = context.bird_service();
    const std::int64_t bird =
        find_bird(context,
                  "EXISTS (SELECT 1 FROM bird_parents bp JOIN bird_parents fp ON fp.bird_id = "
                  "bp.father_bird_id WHERE bp.bird_id = b.id AND bp.mother_bird_id IS NOT NULL AND "
                  "fp.father_bird_id IS NOT NULL)");
    // The query above guarantees both parents and the father's own father, so these are
    // dereferenced without a test. The mother's parents are not part of the condition and may be
    // absent.
    const auto parents = *service.get_parents(bird);
    const auto father_parents = *service.get_parents(*parents.father_bird_id);
    const auto mother_parents = service.get_parents(*parents.mother_bird_id);
    BirdData mother = birds::quick_action_payload(*service.get_bird(*parents.mother_bird_id));
    // If the bird's father is F, F's father is G and the mother is M, then M now has G as father,
    // and G is reached through both F and M. M keeps her own mother where one is recorded.
    mother.father_bird_id = father_parents.father_bird_id;
    mother.mother_bird_id = mother_parents ? mother_parents->mother_bird_id : std::nullopt;
    service.update_bird(*parents.mother_bird_id, mother);
    return bird;
}

// The main window is shared with the other pictures, so this puts back what it changes: the first
// tab, the window size and an empty search.
void birds_page(Shooter& shots, ui::MainWindow& window, AppContext& context) {
    window.show_module("birds");
    auto* view = static_cast<ui::BirdsView*>(window.module_view("birds"));
    auto* notebook = view->findChild<QTabWidget*>(QStringLiteral("birds.notebook"));
    shots.save(window, QStringLiteral("20_birds_active"));
    notebook->setCurrentIndex(1);
    shots.save(window, QStringLiteral("21_birds_archive"));
    notebook->setCurrentIndex(0);
    // The filter is requested through the event bus instead of the page's own controls, and the
    // page must already be open to be photographed with it.
    context.event_bus().emit(events::BIRDS_ALERT_FILTER_REQUESTED,
                             std::string(alerts::filter_key(alerts::AlertFilter::missing_ring)));
    shots.save(window, QStringLiteral("22_birds_filter_missing_ring"));
    // The id sent is the one already current, so no collection is switched; the event serves to
    // bring the page out of the ring filter before the search is typed.
    context.event_bus().emit(events::COLLECTION_CHANGED, *context.current_collection_id());
    view->findChild<QLineEdit*>(QStringLiteral("birds.search"))->setText(QStringLiteral("lut"));
    const QSize size = window.size();
    window.resize(window.minimumSize());
    shots.save(window, QStringLiteral("23_birds_search_smallest_window"));
    window.resize(size);
    view->findChild<QLineEdit*>(QStringLiteral("birds.search"))->clear();
}

void bird_form(Shooter& shots, ui::MainWindow& window, ui::Interaction& interaction) {
    ui::BirdFormDialog form(&window, interaction, QStringLiteral("Nova Ave"));
    form.show();
    shots.save(form, QStringLiteral("24_bird_form_empty"));
    form.findChild<QLineEdit*>(QStringLiteral("birds.form.ring_number"))
        ->setText(QStringLiteral("PT-2025-001"));
    form.species_entry().set(QStringLiteral("Serinus canaria"));
    form.findChild<QLineEdit*>(QStringLiteral("birds.form.birth_date"))
        ->setText(QStringLiteral("03-02-2024"));
    // The save is passed as a callback because a modal message holds its caller until it is
    // closed: the picture has to be taken while save() is still running.
    shots.save_modal(QStringLiteral("25_bird_form_validation"), [&] { form.save(); });
    form.findChild<QLineEdit*>(QStringLiteral("birds.form.birth_date"))->clear();
    form.species_entry().entry()->setFocus();
    form.species_entry().set(QStringLiteral("seri"));
    // Refreshed directly, so the picture does not depend on how typing would trigger the list; the
    // short wait then gives the popup time to appear.
    form.species_entry().refresh();
    wait(30);
    // The suggestions are a window of their own: drawn onto the form's picture.
    QPixmap picture = form.grab();
    QWidget* popup = form.species_entry().popup();
    QPainter painter(&picture);
    // The popup's corner is taken to screen coordinates and back into the form's: with the form at
    // (100, 50) and the popup at (220, 300), it is drawn at (120, 250). Any part beyond the form's
    // edge is cut off.
    painter.drawPixmap(form.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    painter.end();
    // The shooter is given a widget, as for the other pictures, so the composed pixmap is wrapped
    // in a label of exactly its size.
    QLabel composed;
    composed.setPixmap(picture);
    composed.resize(picture.size());
    shots.save(composed, QStringLiteral("26_bird_form_suggestions"));
    form.species_entry().hide_suggestions();
    form.reject();  // what was typed here is only for the picture
}

void bird_record(Shooter& shots, ui::MainWindow& window, AppContext& context,
                 ui::Interaction& interaction) {
    const std::int64_t bird = full_record_bird(context);
    // The photo must be stored before the record is built, so that the window opens with it.
    give_photo(context, bird);
    const auto record =
        ui::make_bird_record(&window, context, interaction, bird, &window.statusbar());
    record->showNormal();
    record->resize(1600, 960);
    shots.save(*record, QStringLiteral("27_bird_record"));
    record->resize(record->minimumSize());
    shots.save(*record, QStringLiteral("28_bird_record_smallest"));
    record->close();
}

void genealogy(Shooter& shots, ui::MainWindow& window, AppContext& context,
               ui::Interaction& interaction) {
    // The parents are rewritten before the tree is built, otherwise it would show the family as it
    // was.
    const std::int64_t bird = repeated_ancestor_bird(context);
    const auto tree = ui::make_genealogy(&window, context, interaction, bird);
    tree->showNormal();
    tree->resize(1400, 800);
    shots.save(*tree, QStringLiteral("29_genealogy_repeated_ancestor"));
    tree->resize(tree->minimumSize());
    shots.save(*tree, QStringLiteral("30_genealogy_smallest"));
    tree->close();
}

}  // namespace

void birds_shots(Shooter& shots, ui::MainWindow& window, AppContext& context,
                 ui::Interaction& interaction) {
    // The page goes first, so its lists are photographed before the photo and the parent change
    // are written.
    birds_page(shots, window, context);
    bird_form(shots, window, interaction);
    bird_record(shots, window, context, interaction);
    genealogy(shots, window, context, interaction);
}

}  // namespace plumaris::screenshots
