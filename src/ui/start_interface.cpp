#include "shared/ui/start_interface.h"

#include <QApplication>

#include "shared/ui/button_keys.h"
#include "shared/ui/theme.h"
#include "shared/ui/translations.h"

namespace plumaris::ui {

void start_interface(QApplication& app) {
    install_translations(app);
    apply_theme();
    install_button_keys(app);
}

}  // namespace plumaris::ui
