/*
 * Turns ISO dates into notice texts for the breeder's papers, or into no value when nothing is
 * due. Today is passed in, so the result depends on the arguments alone.
 */
#include "domain/alerts/papers_alerts.h"

#include "util/day.h"
#include "util/validation.h"

namespace plumaris::alerts {

std::optional<std::string> licence_notice(const std::string& expiry, const std::string& today) {
    const auto expires = Day::read(validation::clean_text(expiry));
    const auto now = Day::read(today);
    if (!expires || !now) {
        return std::nullopt;
    }
    const int days = *expires - *now;
    if (days < 0) {
        return "Licença expirada";
    }
    if (days == 0) {
        return "Licença expira hoje";
    }
    // Past and same-day expiries have already returned, so days is at least 1 here: 60 still gives
    // a notice, 61 gives none.
    if (days <= LICENCE_NOTICE_DAYS) {
        return "Licença expira em " + std::to_string(days) + (days == 1 ? " dia" : " dias");
    }
    return std::nullopt;
}

std::optional<std::string> yearly_record_reminder(const std::string& today,
                                                  const std::set<int>& written) {
    const auto now = Day::read(today);
    if (!now || now->month() > 2) {
        return std::nullopt;
    }
    // The record is always for the year before: in January 2025 the year looked up in written is
    // 2024.
    const int year = now->year() - 1;
    if (written.contains(year)) {
        return std::nullopt;
    }
    return "Registo de movimentos de " + std::to_string(year) + " até 28 de fevereiro";
}

std::string yearly_record_key(int year) {
    return "yearly_record_written_" + std::to_string(year);
}

}  // namespace plumaris::alerts
