// The shell actions' outcomes as the windows report them; empty where there is nothing to say.
#pragma once

#include "quillan/shell_actions.h"

#include <string>

namespace quillan::ui {

std::string HomePageMessage(const OpenOutcome& outcome);
std::string MailMessage(const OpenOutcome& outcome);
std::string ShortcutMessage(const ShortcutOutcome& outcome);

} // namespace quillan::ui
