#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/clutches/clutch_metrics.h"
#include "store/models/bird.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QWidget;

// The building blocks of the pair sheet: bird cards, value cards and the lists of
// dated events, each line keeping the clutch it came from.
namespace plumaris::ui::pair_sheet {

// "MACHO" / "FÊMEA" with the bird's name, ring, species, variety, birth and
// status; "-" for an empty value (the name excepted) and everywhere for a bird
// that is gone.
QWidget* bird_card(QWidget* parent, const QString& title, const std::optional<Bird>& bird,
                   const char* name);

// A titled card with one bold value; *value receives the value's label.
QWidget* value_card(QWidget* parent, const QString& title, QLabel** value, const char* name);

// A list of `lines` visible lines.
QListWidget* event_list(QWidget* parent, const char* name, int lines);
// The entries' labels, each with its clutch; the grey line instead when empty.
void fill_event_list(QListWidget* list, const std::vector<ActivityEntry>& entries,
                     const QString& empty_line);
// The clutch of a line (nothing for the grey line).
std::optional<std::int64_t> clutch_of_line(QListWidget* list, int row);

// A success rate as the sheet shows it: "33.3%".
QString rate_text(double rate);

QGroupBox* group(QWidget* parent, const QString& caption, int margin = 12);
// "{label}:" in bold 9 and the value wrapped at `wrap` pixels, in a grid row.
void add_field_row(QWidget* parent, int row, const QString& label, const QString& value, int wrap);

}  // namespace plumaris::ui::pair_sheet
