#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_catalogue.h"
#include "demo/demo_eggs.h"
#include "demo/demo_run.h"

namespace plumaris {
struct Bird;
struct BirdData;
struct Clutch;
}  // namespace plumaris

namespace plumaris::demo {

// The breeding history of one species, played in date order: founders bought,
// pairs formed and ended, clutches laid and closed, young registered, sold,
// reserved or lost. Everything goes through the services of the current species.
class SpeciesBuilder {
  public:
    SpeciesBuilder(DemoRun& run, const SpeciesProfile& species);

    void build(int pair_count);
    // The first day anything happened, where the running costs start.
    Day first_day() const { return first_day_; }

  private:
    enum class PairKind { ended, open, between, idle, recent };

    struct PairPlan {
        PairKind kind = PairKind::ended;
        Situation situation = Situation::empty;  // of the open clutch, for kind open
        Day start;
        std::vector<Day> lays;
        std::optional<Day> end;
        double fertility = 0.8;
        double hatch_rate = 0.8;
        std::string cage;
        std::size_t male = 0;  // indices into breeders_
        std::size_t female = 0;
        std::int64_t pair_id = 0;
        std::int64_t male_id = 0;
        std::int64_t female_id = 0;
    };

    struct Breeder {
        std::int64_t id = 0;
        std::string sex;
        Day born;
        std::string mutation;  // the colour it shows
        std::optional<std::int64_t> father;
        std::optional<std::int64_t> mother;
        bool bred_here = false;
        bool busy = false;  // in an active pair
        bool gone = false;  // sold, reserved or dead
    };

    PairPlan plan_pair(int number, PairKind kind, Situation situation);
    std::vector<PairPlan> plan_pairs(int pair_count);
    void schedule(Day day, std::function<void()> action);
    void run_schedule();

    void form_pair(PairPlan& plan);
    void lay_clutch(PairPlan& plan, std::size_t index);
    void end_pair(PairPlan& plan);
    void register_young(const PairPlan& plan, const Clutch& closed);
    void plan_fate(std::size_t breeder, Day hatched);

    std::size_t take_breeder(const std::string& sex, Day on, const Breeder* mate);
    std::size_t buy_founder(const std::string& sex, Day on);
    std::string next_name(const std::string& sex);
    std::string phenotype(const Breeder& father, const Breeder& mother);
    void change_bird(std::size_t breeder, const std::function<void(BirdData&)>& change);

    DemoRun& run_;
    const SpeciesProfile& species_;
    Day first_day_;
    std::vector<Breeder> breeders_;
    std::multimap<std::pair<Day, int>, std::function<void()>> agenda_;
    int agenda_order_ = 0;
    std::map<int, int> register_numbers_;  // per year
    std::vector<std::string> male_names_;
    std::vector<std::string> female_names_;
    int males_named_ = 0;
    int females_named_ = 0;
};

}  // namespace plumaris::demo
