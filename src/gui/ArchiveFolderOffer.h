#pragma once

namespace orvane::gui {

class TForm1;

// When the window's folder holds "message.arc" and no script (a game as
// installed), asks once whether to Extract and Unpack all mes, and on yes
// runs both. Called as the tool starts and after "Open game folder…".
// True when the two ran.
bool OfferToUnpackArchive(TForm1& window);

}  // namespace orvane::gui
