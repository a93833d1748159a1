/*
 * Checks what the action helpers make of an exception thrown by a callback: what the user sees and
 * what the caller gets back. Each test passes lambdas to a helper and reads the boxes a
 * ScriptedInteraction recorded, or the lines a status callback collected. A std::exception is
 * expected to end in a message or a log entry and an empty or false result, while a thrown int
 * must pass through. run_form is also tested as a loop that asks, saves and asks again after a
 * refusal.
 */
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
    // The result comes wrapped in an optional, so a failed query can be told from any value it
    // might return.
    EXPECT_EQ(run_query(ui, nullptr, [] { return 7; }), 7);
    EXPECT_EQ(run_query(ui, nullptr, []() -> int { throw std::runtime_error("disco cheio"); }),
              std::nullopt);

    const auto boxes = ui.boxes();
    // Four calls, two boxes: the ones that succeeded show nothing.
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
            // The opening was counted on the line above, so the first one reads answers[0] and the
            // second answers[1]. There is no third answer, so the form must not open again.
            return answers[opened_with.size() - 1];
        },
        [&](const std::string& value) {
            // Only the first value is refused, so a second round is needed and saved ends up with
            // "segundo" alone.
            if (value == "primeiro") {
                throw ValidationError("Nome inválido.");
            }
            saved.push_back(value);
        });

    EXPECT_TRUE(ok);
    ASSERT_EQ(opened_with.size(), 2u);
    // The first opening gets nothing typed; the second gets the refused value back, so the user
    // need not type it again.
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
            // The first opening has nothing typed and answers 5. After the refusal typed holds 5
            // and the form is cancelled, which gives two openings but one save.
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
            // Unlike a ValidationError, this one must end the loop, since saving again cannot
            // bring the record back. The form above answers 5 each time, so a reopening would
            // never end.
            throw NotFoundError("Casal não encontrado.");
        });
    EXPECT_FALSE(ok);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].kind, Shown::Error);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("Casal não encontrado."));
}

TEST(ActionsTest, AFailedReadOfAStatusLineScreenIsSaidOnItsLineAndNotInABox) {
    ScriptedInteraction ui;
    std::vector<QString> lines;
    // Only the second text is expected on the line, followed by a colon and the error's own
    // message. The last member is the function that writes the line.
    const StatusLine line{"Falha ao atualizar o ecrã", "Não foi possível atualizar o ecrã",
                          [&](const QString& text) { lines.push_back(text); }};

    EXPECT_EQ(run_status_read(line, [] { return 3; }), 3);
    EXPECT_TRUE(lines.empty());  // the caller clears the line after a good read
    EXPECT_EQ(run_status_read(line, []() -> int { throw DatabaseError("no such table: x"); }),
              std::nullopt);
    EXPECT_EQ(lines, std::vector<QString>{QStringLiteral(
                         "⚠️ Não foi possível atualizar o ecrã: no such table: x")});
    EXPECT_EQ(run_logged_read("Falha ao ler", []() -> int { throw std::runtime_error("x"); }),
              std::nullopt);
    // Still the one line from the failed read above: run_logged_read tells the user nothing, on
    // the line or in a box.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(ui.boxes().empty());

    // Not a std::exception: a fault, not a failed read.
    EXPECT_THROW(run_status_read(line, []() -> int { throw 42; }), int);
}

TEST(ActionsTest, AFormsOwnCheckIsRefusedUnderValidacao) {
    ScriptedInteraction ui;
    // A check that passes hands its value on and shows no box, so the single box below comes from
    // the second call.
    EXPECT_EQ(check_form(ui, nullptr, [] { return std::string("2024-01-02"); }), "2024-01-02");
    EXPECT_EQ(check_form(ui, nullptr,
                         []() -> std::string {
                             throw ValidationError("Data inválida. Usa o formato AAAA-MM-DD.");
                         }),
              std::nullopt);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].kind, Shown::Error);
    // The title differs from the plain "❌ Erro" that run_action uses, which tells a form's own
    // check from a refused call.
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("❌ Erro — Validação"));
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("Data inválida. Usa o formato AAAA-MM-DD."));
}

}  // namespace
}  // namespace plumaris::testing
