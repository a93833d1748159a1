#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "domain/birds/bird_list_rows.h"
#include "domain/health/health_service.h"
#include "store/models/bird.h"

// The texts of the health book, as the "Saúde" page, the record of a bird and
// the daily lines show them.
namespace plumaris::health {

// What the page reads, on one connection.
struct HealthPage {
    std::vector<Treatment> treatments;
    std::vector<Quarantine> quarantines;
    std::vector<TodaysDose> doses;
    std::vector<Quarantine> ending;
};

// Produto, Dose, Via, Início, Fim, Intervalo, Para, Notas.
std::vector<std::string> treatment_row(const Treatment& treatment);
// "Para": "Ave PT-1", "Gaiola G3", "Toda a espécie".
std::string target_text(const Treatment& treatment);
// "Tratamentos hoje" and its lines ("Enrofloxacina 0,2 ml — Gaiola G3 (4 aves):
// 08:00, 20:00"), or that there are none.
std::string todays_doses_text(const std::vector<TodaysDose>& doses);
// "Quarentenas a terminar" and its lines ("PT-7 — termina amanhã (2025-03-13)").
std::string quarantines_ending_text(const std::vector<Quarantine>& ending);
// The birds list's mark of a bird kept apart: "Em quarentena" first among its
// indicators, on a warning row unless it is already a danger one.
void mark_quarantined(std::vector<birds::BirdListRow>& rows, const std::set<std::int64_t>& birds);
// A bird in a form's list: "PT-1 — Kiwi".
std::string bird_choice_text(const Bird& bird);

}  // namespace plumaris::health
