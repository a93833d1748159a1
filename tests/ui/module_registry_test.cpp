/*
 * Checks how a catalogue of screens becomes an order of build steps and a sidebar order, and which
 * catalogues are refused. The factories create nothing, because the tests read the plan and never
 * carry it out; steps_of() turns that plan into strings that compare easily.
 */
#include "ui/module_registry.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace plumaris::testing {
namespace {

using ui::BuildStep;
using ui::Module;
using ui::ModuleRegistry;
using ui::ShellRole;

// Both functions are set but return null: the registry looks at whether a function is there, and
// nothing here calls it.
ui::ModuleFactory built() {
    ui::ModuleFactory factory;
    factory.create_view = [](ui::ModuleEnv&) -> QWidget* { return nullptr; };
    factory.create_controller = [](ui::ModuleEnv&, QWidget*) { return std::unique_ptr<QObject>(); };
    return factory;
}

// Without a factory argument the screen counts as built; passing {} leaves both functions empty
// and makes it an unbuilt one.
Module screen(const char* key, ShellRole role, int place, ui::ModuleFactory factory = built()) {
    return {{key, nullptr, nullptr, role, place}, std::move(factory)};
}

std::vector<std::string> steps_of(const ModuleRegistry& registry) {
    std::vector<std::string> steps;
    for (const BuildStep& step : registry.build_order()) {
        steps.push_back(std::string(step.controller ? "controller:" : "view:") + step.key);
    }
    return steps;
}

TEST(ModuleRegistry, RefusesACatalogueThatNamesAScreenTwiceOrAControllerWithoutAView) {
    ui::ModuleFactory no_view;
    // Only the controller is set, so create_view stays empty and the last row has a controller
    // with no view.
    no_view.create_controller = built().create_controller;
    const struct {
        const char* what;
        std::vector<Module> modules;
    } cases[] = {
        {"a key twice", {screen("a", ShellRole::none, 1), screen("a", ShellRole::none, 2)}},
        {"a place twice", {screen("a", ShellRole::none, 1), screen("b", ShellRole::none, 1)}},
        {"a role twice",
         {screen("a", ShellRole::settings, 1), screen("b", ShellRole::settings, 2)}},
        {"a controller without a view", {screen("a", ShellRole::none, 1, no_view)}},
    };
    for (const auto& c : cases) {
        // The check happens in the constructor, so a faulty catalogue never becomes a registry.
        EXPECT_THROW(ModuleRegistry{c.modules}, std::invalid_argument) << c.what;
    }
    EXPECT_NO_THROW(
        ModuleRegistry({screen("a", ShellRole::none, 1), screen("b", ShellRole::none, 2)}));
}

TEST(ModuleRegistry, BuildsViewsInLineOrderAndEachControllerWhenItsPlaceComes) {
    // The second line's controller comes last, after the third's view and
    // controller; the unbuilt fourth line takes no step and holds up nobody.
    const ModuleRegistry registry(
        {screen("a", ShellRole::general_page, 1), screen("b", ShellRole::settings, 4),
         screen("c", ShellRole::none, 2), screen("d", ShellRole::none, 3, {})});
    EXPECT_EQ(steps_of(registry),
              (std::vector<std::string>{"view:a", "controller:a", "view:b", "view:c",
                                        "controller:c", "controller:b"}));
    std::vector<std::string> sidebar;
    // The places are a 1, c 2, d 3 and b 4. The unbuilt d keeps its place in this list, although
    // it has no build step and contains() denies it below.
    for (const Module* module : registry.by_place()) {
        sidebar.emplace_back(module->info.key);
    }
    EXPECT_EQ(sidebar, (std::vector<std::string>{"a", "c", "d", "b"}));
    EXPECT_EQ(registry.key_of(ShellRole::settings), "b");
    // A role that no screen holds gives an empty key instead of an error.
    EXPECT_EQ(registry.key_of(ShellRole::bird_records), "");
    EXPECT_TRUE(registry.contains("c"));
    EXPECT_FALSE(registry.contains("d"));
}

}  // namespace
}  // namespace plumaris::testing
