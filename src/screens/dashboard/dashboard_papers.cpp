#include "app/app_context.h"
#include "domain/paper/yearly_record.h"
#include "screens/dashboard/dashboard_controller.h"
#include "screens/dashboard/dashboard_view.h"
#include "ui/actions.h"
#include "ui/module_registry.h"
#include "ui/text_labels.h"
#include "util/clock.h"

namespace plumaris::ui {

// The licence and the yearly record concern the breeder, whichever species is
// shown: they are read on every refresh of any species.
void DashboardController::refresh_papers() {
    const auto notices = run_status_read(
        status_line(), [this] { return context_.yearly_record().due_notices(clock::today_iso()); });
    if (!notices) {
        return;
    }
    QStringList lines;
    for (const std::string& notice : *notices) {
        lines.append(QStringLiteral("📄 ") + qs(notice));
    }
    view_.set_papers_notices(lines);
}

}  // namespace plumaris::ui
