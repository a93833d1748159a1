#include "demo/demo_rings.h"

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/collections/collection_service.h"
#include "domain/pairs/pair_service.h"
#include "domain/season/calendar_service.h"
#include "domain/season/ring_stock_service.h"
#include "util/clock.h"
#include "util/day.h"

namespace plumaris::demo {

namespace {

std::string days_ago(int days) {
    return Day::read(clock::today_iso())->plus(-days)->iso();
}

void add_calendar_and_batch(AppContext& context, std::size_t index) {
    CalendarService& calendars = context.calendar_service();
    const CalendarView proposal = calendars.calendar_view();
    const BreedingCalendar& c = proposal.calendar;
    calendars.save_calendar({c.scientific_name, std::to_string(c.incubation_days),
                             std::to_string(c.ring_from_day), std::to_string(c.ring_to_day),
                             std::to_string(c.weaning_day)});
    const std::string year = clock::today_iso().substr(0, 4);
    // Each species its own letters: a ring exists once across the register.
    const std::string prefix = "FOP " + std::to_string(index + 1) + "R27 " + year.substr(2);
    RingStockService& stock = context.ring_stock();
    stock.create_batch({year, "2,7", prefix, "1", "60", "Azul", "FOP", year + "-01-15"});
    stock.set_stock_minimum("65");
}

// A pair formed this season whose first clutch hatched in three steps: two chicks
// inside the ringing window, one ringed from the batch, one past the window.
void add_young_to_ring(AppContext& context) {
    const auto calendar = context.calendar_service().stored_calendar();
    const auto rings = context.ring_stock().free_rings_of_the_year(3);
    if (!calendar || rings.size() < 3) {
        return;
    }
    BirdService& birds = context.bird_service();
    BirdData male;
    male.name = "Oásis";
    male.sex = "M";
    male.ring_number = rings[0];
    male.species = calendar->scientific_name;
    BirdData female = male;
    female.name = "Brisa";
    female.sex = "F";
    female.ring_number = rings[1];
    const auto male_id = *birds.create_bird(male).id;
    const auto female_id = *birds.create_bird(female).id;
    PairInput pair;
    pair.male_bird_id = male_id;
    pair.female_bird_id = female_id;
    pair.start_date = days_ago(60);
    const auto pair_id = *context.pair_service().create_pair(pair).id;

    const int window = calendar->ring_from_day;
    ClutchInput clutch;
    clutch.pair_id = pair_id;
    // Laid so that the earliest chick hatched on its expected day.
    const int oldest = calendar->ring_to_day + 3;
    clutch.lay_date = days_ago(oldest + calendar->incubation_days);
    clutch.incubation_days = std::to_string(calendar->incubation_days);
    // A chick's status is set once it is ringed, as the closing of the clutch asks.
    const auto hatched = [](const std::string& date, const std::string& ring) {
        EggInput egg;
        egg.hatch_date = date;
        egg.ring_number = ring;
        egg.bird_status = ring.empty() ? "" : "Nasceu";
        return egg;
    };
    clutch.eggs = {hatched(days_ago(window), ""), hatched(days_ago(window), ""),
                   hatched(days_ago(window + 1), rings[2]), hatched(days_ago(oldest), "")};
    context.clutch_service().create_clutch(clutch);
}

}  // namespace

void add_demo_breeding_calendars(AppContext& context) {
    const auto current = context.current_collection_id();
    const auto species = context.collection_service().list_collections();
    for (std::size_t i = 0; i < species.size(); ++i) {
        context.set_current_collection(species[i].id);
        add_calendar_and_batch(context, i);
        if (i == 0) {
            add_young_to_ring(context);
        }
    }
    context.set_current_collection(current);
}

}  // namespace plumaris::demo
