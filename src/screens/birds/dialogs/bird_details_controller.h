#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>

#include "domain/birds/bird_record.h"

class QString;
class QWidget;

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class BirdDetailsDialog;
class Interaction;
class StatusBar;

// Reads a bird into its record and carries out the record's quick actions
// through the services; a move to another screen is asked for with the
// navigation events after the record has closed.
class BirdDetailsController : public QObject {
  public:
    // It lives as long as the record (its child). statusbar may be null: then
    // no status text is written.
    BirdDetailsController(BirdDetailsDialog& view, AppContext& context, Interaction& interaction,
                          StatusBar* statusbar);

    const std::optional<birds::BirdRecord>& record() const { return record_; }

    // Shows that bird (a relative, or the same one again). A bird that is gone
    // closes the record with "Ave não encontrada.".
    void load(std::int64_t bird_id);
    void reload() { load(bird_id_); }

    void edit_bird();
    void open_genealogy();
    void save_pedigree();
    void create_pair();
    void open_pair();
    void new_clutch();
    void mark_sale();
    void mark_death();
    // The bird's legal data and its species' annex, through their form.
    void edit_papers();
    void open_father();
    void open_mother();
    void open_current_partner();
    void open_photo();
    // The bird's photos and documents, in their own dialog; the record is read
    // again once it closes (its main photo may have changed).
    void open_files();

  private:
    void open_if_known(const std::optional<std::int64_t>& bird_id);
    // The stored bird again before a quick action; a bird that is gone closes the record.
    std::optional<Bird> current_bird();
    // Closes the record, then asks for the module (and, with a pair, its clutches).
    void leave_for(const char* module, std::optional<std::int64_t> pair_id = std::nullopt);
    void report(const QString& text);

    BirdDetailsDialog& view_;
    AppContext& context_;
    Interaction& interaction_;
    StatusBar* statusbar_;
    std::int64_t bird_id_ = 0;
    std::optional<birds::BirdRecord> record_;
};

// The record of a bird, read and ready to run; loaded() is false (after the
// error was shown) when the bird does not exist.
std::unique_ptr<BirdDetailsDialog> make_bird_record(QWidget* parent, AppContext& context,
                                                    Interaction& interaction, std::int64_t bird_id,
                                                    StatusBar* statusbar = nullptr);

}  // namespace plumaris::ui
