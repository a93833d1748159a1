#pragma once

#include <QObject>
#include <optional>

#include "domain/season/ring_batches.h"
#include "ui/module_registry.h"

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class Interaction;
class RingsView;
class StatusBar;

// The ring stock page's operations: the batches with their used and free rings,
// a new batch, editing and deleting one, and the low-stock minimum.
class RingsController : public QObject {
  public:
    RingsController(RingsView& view, AppContext& context, StatusBar& statusbar,
                    Interaction& interaction);

    void refresh();
    void create_batch();
    void edit_batch();
    void delete_batch();
    void save_minimum();

  private:
    std::optional<season::RingBatchInput> ask_batch(const QString& title,
                                                    const season::RingBatchInput& shown,
                                                    bool typed_before);

    RingsView& view_;
    AppContext& context_;
    StatusBar& statusbar_;
    Interaction& interaction_;
};

// The factory of its line in the catalogue (screens/catalogue.cpp).
ModuleFactory rings_module();

}  // namespace plumaris::ui
