#pragma once

#include <cstdint>
#include <string>
#include <variant>

// The catalogue of events that cross the event bus, and their payloads.
namespace plumaris {

namespace events {
inline constexpr const char* COLLECTION_CHANGED = "collection_changed";
inline constexpr const char* COLLECTIONS_CHANGED = "collections_changed";
inline constexpr const char* COLLECTION_DELETED = "collection_deleted";
inline constexpr const char* BIRD_CHANGED = "bird_changed";
inline constexpr const char* PAIR_CHANGED = "pair_changed";
inline constexpr const char* CLUTCH_CHANGED = "clutch_changed";
inline constexpr const char* EXPENSE_CHANGED = "expense_changed";
inline constexpr const char* REVENUE_CHANGED = "revenue_changed";
inline constexpr const char* CONTACT_CHANGED = "contact_changed";
// The breeder's papers that fall due changed: his data saved, a yearly record written.
inline constexpr const char* PAPERS_DUE_CHANGED = "papers_due_changed";
inline constexpr const char* SHOW_MODULE_REQUESTED = "show_module_requested";
inline constexpr const char* OPEN_BIRD_DETAILS = "open_bird_details";
inline constexpr const char* OPEN_PAIR_DETAILS = "open_pair_details";
inline constexpr const char* OPEN_CLUTCH_DETAILS = "open_clutch_details";
inline constexpr const char* OPEN_BIRTHS_FOR_PAIR = "open_births_for_pair";
inline constexpr const char* BIRDS_ALERT_FILTER_REQUESTED = "birds_alert_filter_requested";
inline constexpr const char* PAIRS_ALERT_FILTER_REQUESTED = "pairs_alert_filter_requested";
inline constexpr const char* BIRTHS_ALERT_FILTER_REQUESTED = "births_alert_filter_requested";
inline constexpr const char* HEALTH_ALERT_FILTER_REQUESTED = "health_alert_filter_requested";
inline constexpr const char* FINANCE_MONTH_FILTER_REQUESTED = "finance_month_filter_requested";
inline constexpr const char* FINANCE_CATEGORY_FILTER_REQUESTED =
    "finance_category_filter_requested";
// A species' breeding calendar or ring stock was saved (the species' id).
inline constexpr const char* BREEDING_CALENDAR_CHANGED = "breeding_calendar_changed";
inline constexpr const char* RING_STOCK_CHANGED = "ring_stock_changed";
// A treatment or a quarantine of the health book was added or removed.
inline constexpr const char* HEALTH_CHANGED = "health_changed";
}  // namespace events

// Payload of "finance_month_filter_requested".
struct FinanceMonthFilter {
    int year = 0;
    std::string month_key;
    bool operator==(const FinanceMonthFilter&) const = default;
};

// Payload of "finance_category_filter_requested".
struct FinanceCategoryFilter {
    int year = 0;
    std::string entry_type;
    std::string category;
    bool operator==(const FinanceCategoryFilter&) const = default;
};

// Nothing, an id, a text key, or one of the two finance filter requests.
using EventPayload = std::variant<std::monostate, std::int64_t, std::string, FinanceMonthFilter,
                                  FinanceCategoryFilter>;

}  // namespace plumaris
