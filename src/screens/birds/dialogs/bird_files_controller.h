#pragma once

#include <QObject>
#include <cstdint>
#include <optional>
#include <vector>

#include "store/models/bird_file.h"

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class BirdFilesDialog;
class Interaction;

// Reads a bird's photos and documents into their dialog and carries out its
// buttons through the bird file service: a file chosen is copied in (a photo
// at once, a document after its type, date and note), opened with the
// desktop's program, removed after a question, or made the main photo.
class BirdFilesController : public QObject {
  public:
    BirdFilesController(BirdFilesDialog& view, AppContext& context, Interaction& interaction,
                        std::int64_t bird_id);

    void refresh();
    void add_photo();
    void add_document();
    void open_selected();
    void set_main_photo();
    void remove_selected();

  private:
    std::optional<BirdFile> selected() const;
    void show_selection();

    BirdFilesDialog& view_;
    AppContext& context_;
    Interaction& interaction_;
    std::int64_t bird_id_;
    std::vector<BirdFile> files_;
    std::string main_photo_;
};

}  // namespace plumaris::ui
