#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>

class QWidget;

namespace plumaris {
struct AppContext;
}

// The program's paper, from the screens that offer it. Each flow lays out its
// document first (a refusal, such as no active pair, shows its box "Erro" before
// any file is asked for), then asks where to save it (the save chooser, "PDF"),
// writes it whole through a temporary file, and opens it with the desktop's
// viewer; a file saved but not opened is said to be so. Each returns the path
// saved, or nothing when the user cancelled or it was refused.
namespace plumaris::ui {

class Interaction;
class StatusBar;

// The pedigree certificate of a bird of any species ("Pedigree (PDF)").
// The status bar may be absent (a record opened without one).
std::optional<std::filesystem::path> save_pedigree_pdf(AppContext& context,
                                                       Interaction& interaction,
                                                       StatusBar* statusbar, QWidget* parent,
                                                       std::int64_t bird_id);

// The cage cards of the current species' active pairs ("Cartões de gaiola (PDF)").
std::optional<std::filesystem::path> save_cage_cards_pdf(AppContext& context,
                                                         Interaction& interaction,
                                                         StatusBar& statusbar, QWidget* parent);

// The current species' movement book of the year, as PDF pages or as a CSV file
// (the CSV is not opened: it is reported as the other exports are).
std::optional<std::filesystem::path> save_movement_book_pdf(AppContext& context,
                                                            Interaction& interaction,
                                                            StatusBar& statusbar, QWidget* parent,
                                                            int year);
std::optional<std::filesystem::path> save_movement_book_csv(AppContext& context,
                                                            Interaction& interaction,
                                                            StatusBar& statusbar, QWidget* parent,
                                                            int year);

// Asks for the year of the movement book ("Livro de registo"), proposing the
// current one; nothing when cancelled, and "Ano inválido." in the box "Erro"
// for anything but a year.
std::optional<int> ask_movement_book_year(Interaction& interaction, QWidget* parent);

// A text made fit for a file name: the characters no file system takes become "-".
QString file_name_part(QString text);

}  // namespace plumaris::ui
