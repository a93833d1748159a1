/*
 * Creates a button under the header row's own parent widget, ties the caller's callback to its
 * click and slots it in ahead of the row's last item.
 */
#include "screens/pairs/cage_cards_button.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "screens/pairs/pairs_view.h"
#include "ui/application.h"
#include "ui/theme.h"

namespace plumaris::ui {

QPushButton* add_cage_cards_button(PairsView& view, std::function<void()> on_click) {
    QHBoxLayout& header = view.header_row();
    auto* button =
        new QPushButton(QStringLiteral("Cartões de gaiola (PDF)"), header.parentWidget());
    button->setObjectName(QStringLiteral("pairs.cage_cards"));
    button->setAutoDefault(false);
    set_role(button, "secondary");
    QObject::connect(button, &QPushButton::clicked, button,
                     guarded(button, [hook = std::move(on_click)] { hook(); }));
    // Between the stretch and "➕ Novo Casal", 8 pixels from it.
    const int before_new = header.count() - 1;
    // With 4 items in the row, the button goes in at 3 and the gap at 4, which leaves the former
    // last item at 5.
    header.insertWidget(before_new, button);
    header.insertSpacing(before_new + 1, 8);
    return button;
}

}  // namespace plumaris::ui
