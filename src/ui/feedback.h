#pragma once

#include <QString>

#include "ui/interaction.h"

// The feedback boxes of every screen. Each box's title is its kind's prefix
// alone, or the prefix, " — " and the given title; a title that only repeats
// the prefix's word ("Erro", "Atenção", "Confirmar") leaves the prefix alone:
//   show_success "✅ Sucesso", show_info "ℹ️ Informação", show_warning "⚠️ Atenção",
//   show_error "❌ Erro", ask_confirm "Confirmar ação".
//
// Two calling forms, as for every box:
//   show_error(ui, "Ave não encontrada.");                     message only
//   show_error(ui, "Ave não encontrada.", {.title = "Erro"});  message, named title
//   show_error(ui, "Erro", "Ave não encontrada.", parent);     title, then message
// A null message (no message at all) is a programming error: std::invalid_argument
// "message is required".
namespace plumaris::ui {

struct BoxOptions {
    QString title;  // empty: the prefix alone
    QWidget* parent = nullptr;
};

struct ConfirmOptions {
    QString title;
    // "info", "error", "warning" or "question" in any case; any other name leaves
    // the box's default icon.
    QString icon = QStringLiteral("question");
    QWidget* parent = nullptr;
    // Yes destroys data (a removal, a restore): "Não" is the default button.
    bool destroys_data = false;
};

inline constexpr const char* SUCCESS_PREFIX = "✅ Sucesso";
inline constexpr const char* INFO_PREFIX = "ℹ️ Informação";
inline constexpr const char* WARNING_PREFIX = "⚠️ Atenção";
inline constexpr const char* ERROR_PREFIX = "❌ Erro";
inline constexpr const char* CONFIRM_PREFIX = "Confirmar ação";

// The prefix alone, or prefix — title (the prefix alone when the title repeats it).
QString box_title(const char* prefix, const QString& title);
BoxIcon confirm_icon(const QString& name);

void show_success(Interaction& ui, const QString& message, const BoxOptions& options = {});
void show_success(Interaction& ui, const QString& title, const QString& message,
                  QWidget* parent = nullptr);
void show_info(Interaction& ui, const QString& message, const BoxOptions& options = {});
void show_info(Interaction& ui, const QString& title, const QString& message,
               QWidget* parent = nullptr);
void show_warning(Interaction& ui, const QString& message, const BoxOptions& options = {});
void show_warning(Interaction& ui, const QString& title, const QString& message,
                  QWidget* parent = nullptr);
void show_error(Interaction& ui, const QString& message, const BoxOptions& options = {});
void show_error(Interaction& ui, const QString& title, const QString& message,
                QWidget* parent = nullptr);

// True for yes.
bool ask_confirm(Interaction& ui, const QString& message, const ConfirmOptions& options = {});
bool ask_confirm(Interaction& ui, const QString& title, const QString& message,
                 const QString& icon = QStringLiteral("question"), QWidget* parent = nullptr);
// The same question with "Cancelar" beside "Sim" and "Não" (question icon).
Reply ask_confirm_or_cancel(Interaction& ui, const QString& title, const QString& message,
                            QWidget* parent = nullptr);

}  // namespace plumaris::ui
