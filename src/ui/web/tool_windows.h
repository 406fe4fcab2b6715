// The page's decode and per-character table windows: the shared presenters over the cards the
// script (page/decode.js, page/char_table.js) builds. The script reports each event through a qw_
// export.
#pragma once

#include "quillan/ui/char_table_presenter.h"
#include "quillan/ui/decode_presenter.h"

namespace quillan::web {

// The script's card for each, built on first use; the presenter then drives it.
ui::CharTablePresenter& BuildCharTableWindow();
ui::DecodePresenter& BuildDecodeWindow();

} // namespace quillan::web
