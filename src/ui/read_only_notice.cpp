/*
 * Words the read-only warning from the reason the database reports, marks the window's title and
 * then opens the box over it.
 */
#include "ui/read_only_notice.h"

#include <QWidget>

#include "app/app_context.h"
#include "store/database.h"
#include "ui/feedback.h"

namespace plumaris::ui {

QString read_only_title() {
    return QStringLiteral("Registo só de leitura");
}

QString read_only_text(const file_faults::ReadOnlyReason& reason) {
    // Both parts land inside sentences, after "porque" and before "e volta a abrir", so they must
    // be fragments without a closing full stop.
    return QStringLiteral(
               "O Plumaris abriu o registo só para leitura, porque %1.\n\nPodes ver e exportar "
               "os dados, mas nada pode ser gravado: cada alteração é recusada e o registo fica "
               "como está. Para voltar a gravar, %2 e volta a abrir o Plumaris.")
        .arg(QString::fromUtf8(reason.reason.c_str()), QString::fromUtf8(reason.advice.c_str()));
}

void announce_read_only(const AppContext& context, QWidget& window, Interaction& interaction) {
    const auto& read_only = context.db().read_only();
    if (!read_only) {
        return;
    }
    // The mark is appended to the title as it stands, so a second call would add it twice.
    window.setWindowTitle(window.windowTitle() + QString::fromUtf8(READ_ONLY_TITLE_MARK));
    show_warning(interaction, read_only_title(), read_only_text(*read_only), &window);
}

}  // namespace plumaris::ui
