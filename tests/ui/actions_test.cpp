#include "ui/actions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/ui/scripted_interaction.h"
#include "util/errors.h"

namespace plumaris::testing {
namespace {

using namespace plumaris::ui;

TEST(ActionsTest, ARefusedCallShowsItsMessageUnderErroAndOthersPassThrough) {
    ScriptedInteraction ui;
    EXPECT_TRUE(run_action(ui, nullptr, [] {}));
    EXPECT_FALSE(run_action(ui, nullptr, [] { throw ValidationError("Ave não encontrada."); }));
    EXPECT_EQ(run_query(ui, nullptr, [] { return 7; }), 7);
    EXPECT_EQ(run_query(ui, nullptr, []() -> int { throw std::runtime_error("disco cheio"); }),
              std::nullopt);

    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].kind, Shown::Error);
    EXPECT_EQ(boxes[0].title, QStringLiteral("❌ Erro"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Ave não encontrada."));
    EXPECT_EQ(boxes[1].text, QStringLiteral("disco cheio"));

    // Not a std::exception: a fault for the program's error handler, not a refusal.
    EXPECT_THROW(run_action(ui, nullptr, [] { throw 42; }), int);
}

TEST(ActionsTest, ARefusedSaveReopensTheFormWithWhatWasTyped) {
    ScriptedInteraction ui;
    std::vector<std::optional<std::string>> opened_with;
    std::vector<std::string> answers{"primeiro", "segundo"};
    std::vector<std::string> saved;
    const bool ok = run_form<std::string>(
        ui, nullptr,
        [&](const std::optional<std::string>& typed) -> std::optional<std::string> {
            opened_with.push_back(typed);
            return answers[opened_with.size() - 1];
        },
        [&](const std::string& value) {
            if (value == "primeiro") {
                throw ValidationError("Nome inválido.");
            }
            saved.push_back(value);
        });

    EXPECT_TRUE(ok);
    ASSERT_EQ(opened_with.size(), 2u);
    EXPECT_EQ(opened_with[0], std::nullopt);
    EXPECT_EQ(opened_with[1], "primeiro");
    EXPECT_EQ(saved, std::vector<std::string>{"segundo"});
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("Nome inválido."));
}

TEST(ActionsTest, ACancelAfterARefusalSavesNothing) {
    ScriptedInteraction ui;
    int asked = 0;
    int saves = 0;
    const bool ok = run_form<int>(
        ui, nullptr,
        [&](const std::optional<int>& typed) -> std::optional<int> {
            ++asked;
            return typed ? std::nullopt : std::optional<int>(5);
        },
        [&](const int&) {
            ++saves;
            throw ValidationError("Recusado.");
        });
    EXPECT_FALSE(ok);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(saves, 1);
}

TEST(ActionsTest, ASaveRefusedBecauseTheRecordIsGoneEndsTheForm) {
    ScriptedInteraction ui;
    int asked = 0;
    int saves = 0;
    const bool ok = run_form<int>(
        ui, nullptr,
        [&](const std::optional<int>&) -> std::optional<int> {
            ++asked;
            return 5;  // a form that would be saved again and again
        },
        [&](const int&) {
            ++saves;
            throw NotFoundError("Casal não encontrado.");
        });
    EXPECT_FALSE(ok);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].kind, Shown::Error);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("Casal não encontrado."));
}

}  // namespace
}  // namespace plumaris::testing
