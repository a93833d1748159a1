#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/models/collection.h"

namespace plumaris {

class CollectionRepository;
class EventBus;

// The species registers: naming rules, messages and events.
class CollectionService {
  public:
    CollectionService(CollectionRepository& repository, EventBus& bus)
        : repository_(repository), bus_(bus) {}

    std::vector<Collection> list_collections();
    std::optional<Collection> get_collection(std::int64_t collection_id);
    Collection create_collection(const std::string& name);
    Collection rename_collection(std::int64_t collection_id, const std::string& new_name);
    // Returns the collection as it was before deletion, so the caller can name it.
    Collection delete_collection(std::int64_t collection_id);

  private:
    CollectionRepository& repository_;
    EventBus& bus_;
};

}  // namespace plumaris
