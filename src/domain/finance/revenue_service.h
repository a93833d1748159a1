#pragma once

#include <array>
#include <string_view>

#include "domain/finance/finance_service.h"
#include "store/events.h"
#include "store/models/vocabulary.h"
#include "store/repositories/revenue_repository.h"

namespace plumaris {

struct RevenueRules {
    using Repository = RevenueRepository;
    using Table = RevenueTable;
    static constexpr std::array<std::string_view, 5> CATEGORIES = {"Venda de ave", "Reserva",
                                                                   "Serviços", "Prémios", "Outros"};
    static constexpr auto INPUT_DATE = &EntryInput::revenue_date;
    static constexpr const char* DATE_LABEL = "A data da receita";
    static constexpr const char* NOT_FOUND = "Receita não encontrada.";
    static constexpr const char* DUPLICATE =
        "Parece existir já uma receita igual. Evitei gravar um duplicado.";
    static constexpr const char* EVENT = events::REVENUE_CHANGED;
    static constexpr const char* SOURCE_TYPE = "bird_sale";
    static constexpr auto BIRD_FLAG = &Bird::status;
    static constexpr auto BIRD_FLAG_WORDS = vocabulary::SOLD_FRAGMENTS;
    static constexpr auto BIRD_PRICE = &Bird::sale_price;
    static constexpr std::array BIRD_DATES = {&Bird::sale_date};
    static constexpr const char* DESCRIPTION_PREFIX = "Venda da ave: ";
};

// The revenues of the current species, and the revenue that mirrors a bird's sale.
class RevenueService : public FinanceService<RevenueRules> {
  public:
    using FinanceService::FinanceService;

    std::vector<Movement> list_revenues(int year) { return list_entries(year); }
    Revenue create_revenue(const EntryInput& input) { return create_entry(input); }
    Revenue update_revenue(std::int64_t entry_id, const EntryInput& input) {
        return update_entry(entry_id, input);
    }
    void delete_revenue(std::int64_t entry_id) { delete_entry(entry_id); }
    std::optional<Revenue> get_revenue(std::int64_t entry_id) { return get_entry(entry_id); }
    // A sold bird with a price has one revenue "Venda de ave"; any other has none.
    void sync_sale_revenue(const Bird& bird) { sync_with_bird(bird); }
    // The sale revenues of birds just stored (an import): one event.
    std::size_t add_sale_revenues(const std::vector<Bird>& birds) {
        return mirror_new_birds(birds);
    }
};

}  // namespace plumaris
