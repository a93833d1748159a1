#pragma once

#include <cstddef>

#include "domain/collections/current_collection.h"
#include "domain/import/bird_fields.h"
#include "domain/import/import_check.h"
#include "domain/import/import_table.h"

namespace plumaris {
class BirdRepository;
class EventBus;
class ExpenseService;
class Progress;
class RevenueService;
}  // namespace plumaris

// A breeder's file of birds brought into the current species: every row checked
// against the register, then the ready ones written together.
namespace plumaris::bird_import {

class BirdImportService {
  public:
    BirdImportService(BirdRepository& birds, ExpenseService& expenses, RevenueService& revenues,
                      EventBus& bus, CollectionProvider current_collection);

    // Every row of the table checked against the current species (its birds read
    // once); nothing is written.
    ImportCheck check(const ImportTable& table, const ColumnMapping& mapping,
                      const Progress* progress = nullptr);

    // Writes every ready bird of the check into the current species, with its
    // parents and the purchase expenses and sale revenues the bird form would
    // give it, in one unit of work: all of them or, on any error or a cancel,
    // none. One "bird_changed" follows (and one event of each finance side that
    // gained entries). Returns the number of birds written.
    //
    // Runs on the program's thread, as every unit of work does; `progress` is
    // told how far it got and cancels it until the last bird is stored.
    std::size_t import_birds(const ImportCheck& check, const Progress* progress = nullptr);

  private:
    BirdRepository& birds_;
    ExpenseService& expenses_;
    RevenueService& revenues_;
    EventBus& bus_;
    CollectionProvider current_collection_;
};

}  // namespace plumaris::bird_import
