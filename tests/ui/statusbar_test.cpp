/*
 * Checks that a state sets the circle's two colours and puts a symbol before the text, while a
 * plain text leaves the circle's fill alone.
 */
#include "ui/statusbar.h"

#include <gtest/gtest.h>

namespace plumaris::testing {
namespace {

using ui::StatusBar;

TEST(StatusBarTest, StatesColourTheCircleAndPrefixTheirSymbol) {
    StatusBar bar(nullptr);
    EXPECT_EQ(bar.text(), "Pronto");
    EXPECT_EQ(bar.circle_fill().name(), "#5f8f2f");
    EXPECT_EQ(bar.circle_outline().name(), "#4d7525");

    struct Case {
        const char* kind;
        const char* fill;
        const char* outline;
        const char* text;
    };
    // "outra" is no known kind and gets the colours and symbol of "info", so an unexpected kind
    // still shows its text.
    const Case cases[] = {
        {"success", "#3d8b3d", "#2d6b2d", "✔ Guardado"},
        {"warning", "#c0902f", "#9a7222", "⚠ Guardado"},
        {"error", "#bb5656", "#944141", "✖ Guardado"},
        {"info", "#7d6b4c", "#5b4e38", "ℹ Guardado"},
        {"outra", "#7d6b4c", "#5b4e38", "ℹ Guardado"},
    };
    for (const auto& c : cases) {
        bar.set_state(QString::fromLatin1(c.kind), QStringLiteral("Guardado"));
        EXPECT_EQ(bar.text(), QString::fromUtf8(c.text)) << c.kind;
        EXPECT_EQ(bar.circle_fill().name(), c.fill) << c.kind;
        EXPECT_EQ(bar.circle_outline().name(), c.outline) << c.kind;
    }

    bar.set_state("error", "Falhou");
    // set_text replaces the whole text, symbol included, but the fill stays that of the error set
    // just before.
    bar.set_text("Outra coisa");
    EXPECT_EQ(bar.text(), "Outra coisa");
    EXPECT_EQ(bar.circle_fill().name(), "#bb5656");
}

}  // namespace
}  // namespace plumaris::testing
