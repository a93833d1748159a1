#pragma once

#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "domain/birds/suggestion_list.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace plumaris::ui {

// A text entry that offers the suggestions matching what is typed in a small
// borderless list under it: those equal to the text, then those starting with
// it, then those containing it, without regard to case.
//
// Down moves into the list and selects its first line; there Up and Down move,
// Return takes the line and Escape goes back to the entry and hides the list. A
// click on a line takes it too. In the entry, Escape hides the list; Return
// takes the first match only while the list is shown, and then goes on to the
// dialog (which saves); with the list hidden it only reaches the dialog. The
// list hides 120 ms after the focus leaves the entry and the list.
//
// The keyboard focus never leaves the dialog's window: while the list is being
// walked, the entry hands it its keys, so no window manager has to move the
// focus into the pop-up.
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
    // The list is being walked with the keyboard.
    bool in_list() const { return in_list_; }
    QListWidget* suggestion_list() const { return list_; }
    QWidget* popup() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class KeyFilter;

    bool entry_key(int key);
    bool list_key(int key);
    // Whether the Return that reaches the dialog was taken here.
    bool before_dialog_return();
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
    KeyFilter* key_filter_;
    birds::SuggestionList suggestions_;
    std::size_t max_shown_;
    bool setting_text_ = false;
    bool in_list_ = false;
    bool refresh_pending_ = false;
};

}  // namespace plumaris::ui
