/*
 * Checks the wording, icons and answers of the message boxes, using a scripted interaction that
 * records what would be shown. It covers how a prefix and a title are joined, what happens without
 * a message and how a confirmation picks its icon. Answers to confirmations have to be queued
 * before the question is asked.
 */
#include "ui/feedback.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/ui/scripted_interaction.h"

namespace plumaris::testing {
namespace {

using namespace plumaris::ui;

TEST(FeedbackTest, TitlesCarryTheKindPrefixInBothCallingForms) {
    ScriptedInteraction ui;
    show_error(ui, "Erro", "Ave não encontrada.");
    show_warning(ui, "Só a mensagem.");
    // The title can also be given by name after the message; it is joined to the prefix just as a
    // leading title is.
    show_info(ui, "Com título nomeado.", {.title = "Backup"});
    show_success(ui, "Feito", "Guardado.");

    const auto& shown = ui.shown();
    ASSERT_EQ(shown.size(), 4u);
    struct Expected {
        Shown::Kind kind;
        const char* title;
        const char* text;
    };
    // "Erro" already matches the word in its prefix and is not added, while "Backup" and "Feito"
    // follow theirs after a dash.
    const Expected expected[] = {
        {Shown::Error, "❌ Erro", "Ave não encontrada."},
        {Shown::Warning, "⚠️ Atenção", "Só a mensagem."},
        {Shown::Info, "ℹ️ Informação — Backup", "Com título nomeado."},
        {Shown::Info, "✅ Sucesso — Feito", "Guardado."},
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].kind, expected[i].kind) << i;
        EXPECT_EQ(shown[i].title, QString::fromUtf8(expected[i].title)) << i;
        EXPECT_EQ(shown[i].text, QString::fromUtf8(expected[i].text)) << i;
    }
}

// A title that says again what the prefix says is not written twice; any
// other title, one that only starts like the prefix's word included, is kept.
TEST(FeedbackTest, ATitleThatRepeatsThePrefixIsLeftOut) {
    struct Case {
        const char* prefix;
        const char* title;
        const char* shown;
    };
    // The comparison ignores case and surrounding spaces, as " erro " shows. "Confirmar" is
    // dropped although the prefix is longer, but "Confirmar pagamento" is kept, so a shared first
    // word is not enough. An empty title leaves the prefix without a dash.
    const Case cases[] = {
        {ERROR_PREFIX, "Erro", "❌ Erro"},
        {ERROR_PREFIX, " erro ", "❌ Erro"},
        {WARNING_PREFIX, "Atenção", "⚠️ Atenção"},
        {INFO_PREFIX, "Informação", "ℹ️ Informação"},
        {SUCCESS_PREFIX, "Sucesso", "✅ Sucesso"},
        {CONFIRM_PREFIX, "Confirmar", "Confirmar ação"},
        {CONFIRM_PREFIX, "Confirmar ação", "Confirmar ação"},
        {ERROR_PREFIX, "Erros", "❌ Erro — Erros"},
        {ERROR_PREFIX, "Erro de leitura", "❌ Erro — Erro de leitura"},
        {ERROR_PREFIX, "Backup inválido", "❌ Erro — Backup inválido"},
        {CONFIRM_PREFIX, "Confirmar pagamento", "Confirmar ação — Confirmar pagamento"},
        {INFO_PREFIX, "", "ℹ️ Informação"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box_title(c.prefix, QString::fromUtf8(c.title)), QString::fromUtf8(c.shown))
            << c.title;
    }
}

TEST(FeedbackTest, AMissingMessageIsAProgrammingError) {
    ScriptedInteraction ui;
    try {
        // A null QString counts as no message, unlike the empty but non-null string at the end of
        // the test.
        show_info(ui, QString());
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "message is required");
    }
    EXPECT_THROW(ask_confirm(ui, "Título", QString()), std::invalid_argument);
    // Both calls must throw before they reach the interaction, so no box is recorded.
    EXPECT_TRUE(ui.shown().empty());
    // An empty text is still a message.
    EXPECT_NO_THROW(show_info(ui, QStringLiteral("")));
}

TEST(FeedbackTest, ConfirmationPicksItsIconByNameAndReturnsTheAnswer) {
    struct Case {
        const char* name;
        BoxIcon icon;
    };
    // Names match whatever their case, and an unknown one such as "alarme" gives the default icon
    // rather than an error.
    const Case cases[] = {{"question", BoxIcon::Question},
                          {"WARNING", BoxIcon::Warning},
                          {"Info", BoxIcon::Information},
                          {"error", BoxIcon::Error},
                          {"alarme", BoxIcon::Default}};
    for (const auto& c : cases) {
        // A new interaction per name keeps the count at one box and the queued answer tied to its
        // own question.
        ScriptedInteraction ui;
        ui.answer_yes_no(true);
        EXPECT_TRUE(ask_confirm(ui, "Apagar", "Tens a certeza?", QString::fromLatin1(c.name)));
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].icon, c.icon) << c.name;
        EXPECT_EQ(ui.shown()[0].title, "Confirmar ação — Apagar");
    }
    ScriptedInteraction ui;
    ui.answer_yes_no(false);
    // With a single text, that text is the message: the title is the bare prefix and the icon is
    // the question mark.
    EXPECT_FALSE(ask_confirm(ui, "Continuar?"));
    EXPECT_EQ(ui.shown()[0].title, "Confirmar ação");
    EXPECT_EQ(ui.shown()[0].icon, BoxIcon::Question);
}

}  // namespace
}  // namespace plumaris::testing
