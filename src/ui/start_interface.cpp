/*
 * Prepares the application object by installing translations, then the theme, then the button
 * keys.
 */
#include "ui/start_interface.h"

#include <QApplication>

#include "ui/button_keys.h"
#include "ui/theme.h"
#include "ui/translations.h"

namespace plumaris::ui {

void start_interface(QApplication& app) {
    install_translations(app);
    apply_theme();
    install_button_keys(app);
}

}  // namespace plumaris::ui
