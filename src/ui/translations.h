#pragma once

class QCoreApplication;

// Qt's own texts (context menus, file choosers, standard buttons) in European
// Portuguese, from the translation compiled into the program (i18n/qt_pt_PT.ts),
// and Qt's locale set to Portugal, so the dates and sizes Qt writes itself (a file
// chooser's columns) are Portuguese too.
namespace plumaris::ui {

inline constexpr const char* QT_TRANSLATION = ":/i18n/qt_pt_PT.qm";

// Installs the translation on the application (once; a second call does nothing).
// False when the compiled translation cannot be loaded; that is logged, and Qt's
// texts stay English.
bool install_translations(QCoreApplication& app);

}  // namespace plumaris::ui
