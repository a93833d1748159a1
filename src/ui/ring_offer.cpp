/*
 * Ties a changing list of offers to a line edit through a helper object that the entry owns. The
 * caller's function fills one string model, which feeds the completer's popup, and its first item
 * becomes the placeholder. That refresh runs at construction, at each focus, and whenever the
 * returned function is called.
 */
#include "ui/ring_offer.h"

#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStringListModel>

#include "ui/application.h"

namespace plumaris::ui {

namespace {

// Opens the offer when the empty entry takes the focus.
class RingOffer : public QObject {
  public:
    RingOffer(QLineEdit* entry, std::function<QStringList()> offers)
        : QObject(entry), entry_(entry), offers_(std::move(offers)) {
        model_ = new QStringListModel(this);
        completer_ = new QCompleter(model_, this);
        // Unfiltered, so the popup holds the whole list rather than the matches of the typed text.
        completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        completer_->setCaseSensitivity(Qt::CaseInsensitive);
        entry_->setCompleter(completer_);
        entry_->installEventFilter(this);
        update_placeholder();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == entry_ && event->type() == QEvent::FocusIn) {
            run_guarded(this, [this] { open(); });
        }
        // Returning false lets the entry handle the focus event itself as well.
        return false;
    }

    void update_placeholder() {
        const QStringList offered = offers_();
        model_->setStringList(offered);
        entry_->setPlaceholderText(offered.isEmpty() ? QString() : offered.front());
    }

  private:
    void open() {
        // Refreshing comes first, so the row count tested next is that of the current offers.
        update_placeholder();
        if (entry_->text().isEmpty() && model_->rowCount() > 0) {
            completer_->complete();
        }
    }

    QLineEdit* entry_;
    std::function<QStringList()> offers_;
    QStringListModel* model_ = nullptr;
    QCompleter* completer_ = nullptr;
};

}  // namespace

std::function<void()> offer_rings(QLineEdit* entry, std::function<QStringList()> offers) {
    // The pointer turns null when the entry deletes its child, so a later call of the returned
    // function does nothing.
    QPointer<RingOffer> offer = new RingOffer(entry, std::move(offers));
    return [offer] {
        if (offer) {
            offer->update_placeholder();
        }
    };
}

}  // namespace plumaris::ui
