#pragma once

#include "demo/demo_run.h"

namespace plumaris::demo {

// The running costs and the other income of the current species from `since`
// to today, until the species has `target` money entries in all, `already` of
// them written by its bird purchases and sales.
void add_running_money(DemoRun& run, Day since, int target, int already);

// One occasional expense or revenue of the current species on a day drawn from
// `since` to today; false when the service refused it as the duplicate of one
// already written.
bool add_occasional_entry(DemoRun& run, Day since);

}  // namespace plumaris::demo
