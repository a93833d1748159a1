#pragma once

#include <array>
#include <string_view>

#include "domain/finance/finance_service.h"
#include "store/events.h"
#include "store/models/vocabulary.h"
#include "store/repositories/expense_repository.h"

namespace plumaris {

struct ExpenseRules {
    using Repository = ExpenseRepository;
    using Table = ExpenseTable;
    static constexpr std::array<std::string_view, 6> CATEGORIES = {
        "Compra de ave", "Ração", "Acessórios", "Veterinário", "Medicamentos", "Outros"};
    static constexpr auto INPUT_DATE = &EntryInput::expense_date;
    static constexpr const char* DATE_LABEL = "A data da despesa";
    static constexpr const char* NOT_FOUND = "Despesa não encontrada.";
    static constexpr const char* DUPLICATE =
        "Parece existir já uma despesa igual. Evitei gravar um duplicado.";
    static constexpr const char* EVENT = events::EXPENSE_CHANGED;
    static constexpr const char* SOURCE_TYPE = "bird_purchase";
    static constexpr auto BIRD_FLAG = &Bird::origin;
    static constexpr auto BIRD_FLAG_WORDS = vocabulary::PURCHASE_EXPENSE_FRAGMENTS;
    static constexpr auto BIRD_PRICE = &Bird::purchase_price;
    static constexpr std::array BIRD_DATES = {&Bird::purchase_date, &Bird::birth_date};
    static constexpr const char* DESCRIPTION_PREFIX = "Compra da ave: ";
};

// The expenses of the current species, and the expense that mirrors a bird's purchase.
class ExpenseService : public FinanceService<ExpenseRules> {
  public:
    using FinanceService::FinanceService;

    std::vector<Movement> list_expenses(int year) { return list_entries(year); }
    Expense create_expense(const EntryInput& input) { return create_entry(input); }
    Expense update_expense(std::int64_t entry_id, const EntryInput& input) {
        return update_entry(entry_id, input);
    }
    void delete_expense(std::int64_t entry_id) { delete_entry(entry_id); }
    std::optional<Expense> get_expense(std::int64_t entry_id) { return get_entry(entry_id); }
    // A bought bird with a price has one expense "Compra de ave"; any other has none.
    void sync_purchase_expense(const Bird& bird) { sync_with_bird(bird); }
    // The purchase expenses of birds just stored (an import): one event.
    std::size_t add_purchase_expenses(const std::vector<Bird>& birds) {
        return mirror_new_birds(birds);
    }
};

}  // namespace plumaris
