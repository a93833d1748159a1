/*
 * A line edit with a popup list of suggestions. Changed text and key releases lead to refresh,
 * which looks up the matches and shows or hides the popup. The keyboard focus stays in the entry
 * throughout, and in_list_ decides whether a key edits the text or moves through the list. Return
 * meets the application-wide KeyFilter first and the entry's own event filter second, and both go
 * through before_dialog_return. A chosen suggestion is written by set, which keeps its own change
 * from opening the list again.
 */
#include "screens/birds/autocomplete_entry.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/application.h"
#include "ui/flat_widgets.h"
#include "ui/text_labels.h"

namespace plumaris::ui {

namespace {

constexpr int LINE_HEIGHT = 24;
constexpr int MAX_POPUP_HEIGHT = 200;
constexpr int HIDE_DELAY_MS = 120;

bool is_return(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// Sees Return and Escape in the entry before the dialog's own shortcuts do (an
// application filter installed later runs earlier, so it is installed again
// whenever the entry takes the focus): the first match is in place when the
// dialog saves, a Return that takes a line of the list never saves, and an
// Escape that hides the list leaves the dialog open.
class AutocompleteEntry::KeyFilter final : public QObject {
  public:
    // Being a child of the owner, the filter is destroyed with it, and Qt then stops calling it.
    explicit KeyFilter(AutocompleteEntry& owner) : QObject(&owner), owner_(owner) {}
    void install() { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An application filter sees the events of every object, so all but this entry's key
        // presses pass through untouched.
        if (watched != owner_.entry_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        bool taken = false;
        if (is_return(key)) {
            // Taken only when a line of the list was chosen; otherwise Return goes on to the
            // dialog.
            run_guarded(owner_.entry_, [&] { taken = owner_.before_dialog_return(); });
        } else if (key == Qt::Key_Escape && owner_.suggestions_shown()) {
            run_guarded(owner_.entry_, [&] { owner_.hide_suggestions(); });
            taken = true;
        }
        return taken;
    }

  private:
    AutocompleteEntry& owner_;
};

AutocompleteEntry::AutocompleteEntry(QWidget* parent, std::vector<std::string> suggestions,
                                     std::size_t max_shown, int width_chars,
                                     const QString& object_name)
    : QWidget(parent),
      entry_(new QLineEdit(this)),
      // A tool-tip window: borderless, above the others, never taking the focus.
      popup_(new QFrame(parent ? parent->window() : nullptr,
                        Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)),
      list_(new QListWidget(popup_)),
      key_filter_(new KeyFilter(*this)),
      suggestions_(std::move(suggestions)),
      max_shown_(max_shown) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(entry_);
    if (!object_name.isEmpty()) {
        entry_->setObjectName(object_name);
        popup_->setObjectName(object_name + QStringLiteral("_suggestions"));
        list_->setObjectName(object_name + QStringLiteral("_list"));
    }
    entry_->setMinimumWidth(char_width(entry_, width_chars) + 14);

    // Showing the popup must not activate it, or the entry would lose the keyboard while the user
    // types.
    popup_->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* popup_layout = new QVBoxLayout(popup_);
    popup_layout->setContentsMargins(0, 0, 0, 0);
    list_->setFrameStyle(QFrame::Box | QFrame::Plain);
    list_->setLineWidth(1);
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    popup_layout->addWidget(list_);
    popup_->hide();

    // This filter is what sees the entry gain the focus, and so what installs key_filter_; until
    // the first focus, the application filter is not in place.
    entry_->installEventFilter(this);
    connect(entry_, &QLineEdit::textChanged, this, guarded(this, [this] {
                if (!setting_text_) {
                    schedule_refresh();
                }
            }));
    connect(list_, &QListWidget::itemClicked, this,
            guarded(this, [this](QListWidgetItem* item) { take_line(item); }));
}

// list_ is a child of the popup and is deleted with it.
AutocompleteEntry::~AutocompleteEntry() {
    // The popup belongs to the dialog's window, which may outlive the entry.
    delete popup_.data();
}

QString AutocompleteEntry::get() const {
    return entry_->text();
}

// textChanged is emitted during setText, so the flag has to be raised before that call and lowered
// after it. The cursor ends up behind the text, with nothing selected.
void AutocompleteEntry::set(const QString& text) {
    setting_text_ = true;
    entry_->setText(text);
    entry_->end(false);
    setting_text_ = false;
}

void AutocompleteEntry::focus_set() {
    entry_->setFocus(Qt::OtherFocusReason);
}

// A popup already on screen keeps its old lines until the next refresh.
void AutocompleteEntry::set_completion_values(std::vector<std::string> suggestions) {
    suggestions_ = birds::SuggestionList(std::move(suggestions));
}

bool AutocompleteEntry::suggestions_shown() const {
    return popup_->isVisible();
}

QWidget* AutocompleteEntry::popup() const {
    return popup_;
}

// Lowering the flag first cancels a refresh still queued by schedule_refresh. Blank text hides the
// list instead of offering every suggestion.
void AutocompleteEntry::refresh() {
    refresh_pending_ = false;
    const std::string typed = entry_->text().trimmed().toStdString();
    const auto matches =
        typed.empty() ? std::vector<std::string>() : suggestions_.matches(typed, max_shown_);
    if (matches.empty()) {
        hide_suggestions();
        return;
    }
    show_matches(matches);
}

// in_list_ must fall together with the popup, or the next keys would steer a list nobody sees.
void AutocompleteEntry::hide_suggestions() {
    in_list_ = false;
    popup_->hide();
}

// New lines end any move through the old ones, so keys edit the text again. clear() deletes the
// old items, and each new item adds itself to list_, which owns it.
void AutocompleteEntry::show_matches(const std::vector<std::string>& matches) {
    in_list_ = false;
    list_->clear();
    for (const std::string& match : matches) {
        auto* item = new QListWidgetItem(qs(match), list_);
        item->setSizeHint(QSize(0, LINE_HEIGHT));
    }
    place_popup(static_cast<int>(matches.size()));
    popup_->show();
    popup_->raise();
}

// The popup is a window of its own, so its place directly under the entry is given in global
// coordinates. Five lines take 24 * 5 + 4 = 124 pixels; ten would take 244 and are cut to 200.
// max_shown_ must be at least 1, as std::clamp needs its bounds in order.
void AutocompleteEntry::place_popup(int lines) {
    const int shown = std::clamp(lines, 1, static_cast<int>(max_shown_));
    const int height = std::min(LINE_HEIGHT * shown + 4, MAX_POPUP_HEIGHT);
    popup_->setGeometry(
        QRect(entry_->mapToGlobal(QPoint(0, entry_->height())), QSize(entry_->width(), height)));
}

void AutocompleteEntry::move_into_list() {
    in_list_ = true;
    list_->setCurrentRow(0);
}

// Accepts null, which is what item(0) gives for an empty list. The text is copied into the entry
// before the popup goes, and the focus is put back there in case a click moved it.
void AutocompleteEntry::take_line(QListWidgetItem* item) {
    if (!item) {
        return;
    }
    set(item->text());
    hide_suggestions();
    entry_->setFocus(Qt::OtherFocusReason);
}

// Looks the matches up again from the current text, because the visible list may lag behind it
// while a refresh is queued. With no match, the text stays as typed.
void AutocompleteEntry::take_first_match() {
    const auto matches = suggestions_.matches(entry_->text().toStdString(), max_shown_);
    if (!matches.empty()) {
        set(qs(matches.front()));
    }
    hide_suggestions();
}

// Several changes before the queued call runs cause a single refresh.
void AutocompleteEntry::schedule_refresh() {
    if (refresh_pending_) {
        return;
    }
    refresh_pending_ = true;
    later(0, this, [this] {
        // A key release may have refreshed in the meantime and lowered the flag; then nothing is
        // left to do.
        if (refresh_pending_) {
            refresh();
        }
    });
}

// The focus is checked when the delay ends, not when it was lost, so a click on the list can first
// be handled and return the focus to the entry.
void AutocompleteEntry::schedule_hide() {
    later(HIDE_DELAY_MS, this, [this] {
        if (!focus_inside()) {
            hide_suggestions();
        }
    });
}

bool AutocompleteEntry::focus_inside() const {
    QWidget* focus = QApplication::focusWidget();
    return focus == entry_ || focus == list_;
}

// True means a line of the list was taken and Return must go no further. False lets it reach the
// dialog, with the first match already in the entry if the list was showing.
bool AutocompleteEntry::before_dialog_return() {
    if (in_list_) {
        QListWidgetItem* item = list_->currentItem();
        // With no current line, the first one is taken.
        take_line(item ? item : list_->item(0));
        return true;
    }
    if (suggestions_shown()) {
        take_first_match();
    }
    return false;
}

// True keeps the key from the line edit; false lets it act there as usual.
bool AutocompleteEntry::entry_key(int key) {
    if (in_list_) {
        return list_key(key);
    }
    switch (key) {
        case Qt::Key_Down:
            if (!suggestions_shown()) {
                refresh();
            }
            // Tested again because refresh leaves the popup hidden when nothing matches; Down is
            // then not taken.
            if (suggestions_shown()) {
                move_into_list();
                return true;
            }
            return false;
        case Qt::Key_Escape:
            if (suggestions_shown()) {
                hide_suggestions();
                return true;  // the list goes; the dialog stays
            }
            return false;
        default:
            if (is_return(key)) {
                // If KeyFilter has already handled this Return, the popup is hidden and the call
                // changes nothing. The result can be ignored, since in_list_ is false here and it
                // is false too.
                before_dialog_return();  // where no dialog filter saw the key first
            }
            return false;
    }
}

// The ends do not wrap: with three lines, Down on row 2 stays on 2, and Up on row 0 stays on 0.
bool AutocompleteEntry::list_key(int key) {
    const int last = list_->count() - 1;
    switch (key) {
        case Qt::Key_Down:
            list_->setCurrentRow(std::min(list_->currentRow() + 1, last));
            return true;
        case Qt::Key_Up:
            list_->setCurrentRow(std::max(list_->currentRow() - 1, 0));
            return true;
        case Qt::Key_Escape:
            hide_suggestions();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            before_dialog_return();
            return true;
        default:
            // Typing goes on in the entry.
            in_list_ = false;
            // Row -1 clears the highlight, and returning false passes this same key to the entry,
            // so the first character typed is not lost.
            list_->setCurrentRow(-1);
            return false;
    }
}

bool AutocompleteEntry::eventFilter(QObject* watched, QEvent* event) {
    bool handled = false;
    run_guarded(this, [&] {
        switch (event->type()) {
            case QEvent::FocusIn:
                if (watched == entry_) {
                    key_filter_->install();
                }
                break;
            case QEvent::FocusOut:
                schedule_hide();
                break;
            case QEvent::KeyPress:
                if (watched == entry_) {
                    handled = entry_key(static_cast<QKeyEvent*>(event)->key());
                }
                break;
            case QEvent::KeyRelease: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // These keys must not refresh on release: Escape hides the list when pressed, and
                // a refresh on its release would show it again. A release while in_list_ is set is
                // skipped as well, since rebuilding the lines would lose the chosen row.
                const bool quiet = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Tab ||
                                   key == Qt::Key_Left || key == Qt::Key_Right ||
                                   key == Qt::Key_Escape || is_return(key);
                if (watched == entry_ && !quiet && !in_list_) {
                    refresh();
                }
                break;
            }
            default:
                break;
        }
    });
    return handled;
}

}  // namespace plumaris::ui
