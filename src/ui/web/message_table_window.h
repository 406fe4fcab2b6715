// The page's message table window: the shared presenter over the card the script
// (page/message_table.js) builds. The script reports each event through a qw_messages_ export.
#pragma once

#include "quillan/ui/message_table_presenter.h"

namespace quillan::web {

ui::MessageTablePresenter& MessageTableWindow();

} // namespace quillan::web
