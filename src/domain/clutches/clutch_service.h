#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/clutches/clutch_input.h"
#include "domain/collections/current_collection.h"
#include "store/models/clutch.h"
#include "store/models/pair.h"

namespace plumaris {

struct Bird;
class BirdService;
class ClutchRepository;
class EventBus;
class PairRepository;

// The rules of clutches and their eggs: which pair a clutch belongs to, one open
// clutch per pair, the eight egg slots, closing, and the young birds a clutch
// turns into records of the register, through the bird service. Everything works
// on the current species; the figures of clutches and pairs are BreedingFigures'.
class ClutchService {
  public:
    ClutchService(ClutchRepository& repository, PairRepository& pairs, BirdService& birds,
                  EventBus& bus, CollectionProvider context_getter);

    std::vector<Clutch> list_clutches(const std::string& query = "",
                                      std::optional<std::int64_t> pair_id = std::nullopt);
    // Absent when missing or of another species.
    std::optional<Clutch> get_clutch(std::int64_t clutch_id);
    // Whether any clutch of the pair in the current species is not closed, read
    // from one indexed row (the test behind the pair screens' action states).
    bool has_open_clutch(std::int64_t pair_id);
    Clutch create_clutch(const ClutchInput& input);
    // Closing creates the clutch's young: `created`, when given, receives their
    // texts as create_birds_from_clutch gives them.
    Clutch update_clutch(std::int64_t clutch_id, const ClutchInput& input,
                         std::vector<std::string>* created = nullptr);
    Clutch close_clutch(std::int64_t clutch_id, std::vector<std::string>* created = nullptr);
    void delete_clutch(std::int64_t clutch_id);
    // One text per bird created: its name and, in parentheses, its ring.
    std::vector<std::string> create_birds_from_clutch(std::int64_t clutch_id);
    // Refuses a ring typed in an egg of the pair's clutch that another bird holds
    // than that egg's young (a bird whose recorded father and mother are the
    // pair's male and female): the message names the egg and the bird. Every
    // write of a clutch checks it; the clutch form asks it before it closes.
    void check_egg_rings(std::optional<std::int64_t> pair_id, const std::vector<EggInput>& eggs);

  private:
    std::int64_t current_species() const;
    Pair check_pair(std::optional<std::int64_t> pair_id);
    void check_no_open_clutch(std::int64_t pair_id, std::optional<std::int64_t> editing_id);
    Clutch build_clutch(Clutch clutch, const ClutchInput& input) const;
    std::vector<std::string> create_young_birds(const Clutch& clutch);
    // The egg's ring (trimmed, not empty) against its holder, if any: nothing when
    // free or held by the egg's young, else the refusal.
    void check_ring_of_egg(const Pair& pair, int egg_no, const std::string& ring);
    bool is_young_of(const Pair& pair, const Bird& bird);

    ClutchRepository& repository_;
    PairRepository& pairs_;
    BirdService& birds_;
    EventBus& bus_;
    CollectionProvider context_getter_;
};

}  // namespace plumaris
