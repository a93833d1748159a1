#pragma once

namespace plumaris::demo {

struct DemoRun;

// The colour genes of the founders (the birds without recorded parents) of the
// species with a genetics catalogue: what their visual mutation shows, and for
// some a mutation carried hidden (a sex-linked one only by a cock). Their young
// keep none of their own, so the register reads theirs from their parents.
void add_demo_genotypes(DemoRun& run);

}  // namespace plumaris::demo
