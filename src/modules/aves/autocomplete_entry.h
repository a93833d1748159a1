#pragma once

#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "shared/birds/species_suggestions.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace plumaris::ui {

// A text entry that offers the suggestions matching what is typed in a small
// borderless list under it: those equal to the text, then those starting with
// it, then those containing it, without regard to case.
//
// Down moves into the list; a click or Return there takes the line; Escape hides
// the list. Return in the entry takes the first match only while the list is
// shown, and then goes on to the dialog (which saves); with the list hidden it
// only reaches the dialog. The list hides 120 ms after the focus leaves the entry
// and the list.
class AutocompleteEntry : public QWidget {
  public:
    AutocompleteEntry(QWidget* parent, std::vector<std::string> suggestions,
                      std::size_t max_shown = birds::MAX_SUGGESTIONS, int width_chars = 40,
                      const QString& object_name = {});
    ~AutocompleteEntry() override;

    QString get() const;
    // Replaces the text without opening the suggestions; the cursor goes to the end.
    void set(const QString& text);
    QLineEdit* entry() const { return entry_; }
    void focus_set();
    // Empty suggestions are dropped.
    void set_completion_values(std::vector<std::string> suggestions);

    // Shows the matches of the text, or hides the list when there are none.
    void refresh();
    void hide_suggestions();
    bool suggestions_shown() const;
    QListWidget* suggestion_list() const { return list_; }
    QWidget* popup() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class ReturnFilter;

    bool entry_key(int key);
    bool list_key(int key);
    void show_matches(const std::vector<std::string>& matches);
    void place_popup(int lines);
    void move_into_list();
    void take_line(QListWidgetItem* item);
    void take_first_match();
    void schedule_refresh();
    void schedule_hide();
    bool focus_inside() const;

    QLineEdit* entry_;
    QPointer<QFrame> popup_;
    QListWidget* list_;
    ReturnFilter* return_filter_;
    birds::SuggestionList suggestions_;
    std::size_t max_shown_;
    bool setting_text_ = false;
    bool refresh_pending_ = false;
};

}  // namespace plumaris::ui
