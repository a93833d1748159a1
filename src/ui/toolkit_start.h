#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "ui/application.h"

namespace plumaris::ui {

// Says why the toolkit could not start: a Portuguese sentence for the breeder and
// the toolkit's own words for whoever helps.
using ToolkitFailure = std::function<void(const QString& sentence, const QString& detail)>;

// Creates the program's Application. When the toolkit cannot start (a display it
// cannot reach, no platform plugin) it would abort the process; instead
// `on_failure` is told why and the process ends with status 1.
std::unique_ptr<Application> start_application(int& argc, char** argv, ToolkitFailure on_failure);

// "O Plumaris não conseguiu ligar-se ao ecrã …", naming the display the
// environment asks for.
QString display_failure_sentence();

}  // namespace plumaris::ui
